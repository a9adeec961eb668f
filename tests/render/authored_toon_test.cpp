// A VRM 0.x avatar made with the toon material, drawn as its author set it
// (godette.vrm of the shared assets): its face texture, blue hair and a thin
// outline darker than the body beside it, in a small picture under the
// stage's start light. Skips itself without the shared assets or GL.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app.h"
#include "platform/image.h"
#include "platform/render/camera.h"
#include "platform/render/gl_device.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"
#include "platform/vrm/vrm_loader.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv {
namespace {

constexpr int kSize = 128;

float Lum(Rgba8 p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; }

TEST(AuthoredToon, GodetteShowsHerFaceBlueHairAndAThinDarkOutline) {
  const std::filesystem::path dir = test::SharedAssets();
  if (dir.empty()) GTEST_SKIP() << "shared test assets are absent";
  std::string why;
  if (!GlDevice::HeadlessAvailable(&why)) GTEST_SKIP() << "no headless OpenGL: " << why;
  Screen::SetSize(kSize, kSize);
  RenderSettings::SetAmbientIntensity(0.85f);  // the stage's at intensity 1
  auto device = GlDevice::CreateHeadless();
  SceneRenderer renderer(*device);
  renderer.ApplyQuality(1);
  {
    Scene scene;
    scene.MakeCurrent();
    VrmInstance* vrm = VrmLoader::Load(scene, dir / "corpus" / "godette.vrm");
    vrm->Process(0, false);
    SceneObject* sun = scene.CreateObject("Sun");
    sun->AddComponent<Light>()->SetType(LightType::Directional);
    sun->GetTransform()->SetRotation(Quat::Euler(120, 0, 90));  // the start light
    SceneObject* c = scene.CreateObject("Camera");
    Camera* cam = c->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0, 0, 0, 1));
    cam->SetFieldOfView(20);
    const Vector3 head = vrm->Head()->Position();
    c->GetTransform()->SetPositionAndRotation(head + Vector3(0, 0.05f, 1.6f), Quat::Euler(0, 180, 0));

    auto at = [&](const Image& im, const Vector3& world) {
      Vector3 s = cam->WorldToScreenPoint(world);
      return im.At(static_cast<int>(s.x), kSize - 1 - static_cast<int>(s.y));
    };
    Image img = renderer.RenderToImage(scene, *cam, kSize, kSize, false);

    // The face texture: an eye differs from the cheek below it. (The model
    // has no eye bones; its eyes are painted 15 cm above the head bone.)
    const Vector3 e = head + Vector3(0.062f, 0.146f, 0.1f);
    const Rgba8 iris = at(img, e), cheek = at(img, e + Vector3(0, -0.05f, 0));
    EXPECT_GT(std::abs(Lum(iris) - Lum(cheek)), 30.0f) << "eye " << int(iris.r) << "," << int(iris.g) << "," << int(iris.b)
                                                        << " cheek " << int(cheek.r) << "," << int(cheek.g) << "," << int(cheek.b);
    EXPECT_GT(cheek.r, cheek.b) << "skin, not a flat grey";
    // The hair, above the eyes: much of what is drawn there is blue.
    const int eye_row = kSize - 1 - static_cast<int>(cam->WorldToScreenPoint(e).y);
    int above = 0, blue = 0;
    for (int y = 0; y < eye_row - 10; ++y)
      for (int x = 0; x < kSize; ++x) {
        Rgba8 p = img.At(x, y);
        if (p.r + p.g + p.b == 0) continue;
        ++above;
        blue += p.b > p.r + 40;
      }
    ASSERT_GT(above, 100);
    EXPECT_GT(blue, above / 4) << blue << " of " << above;

    // The outline: what drawing it adds to the picture.
    std::vector<std::pair<Material*, int>> modes;
    for (Renderer* r : vrm->Owner()->GetComponentsInChildren<Renderer>(true))
      for (const auto& m : r->SharedMaterials())
        if (m && m->HasProperty("_OutlineWidthMode")) modes.emplace_back(m.get(), m->GetInt("_OutlineWidthMode"));
    int outlined = 0;
    for (auto& [m, mode] : modes) outlined += mode != 0;
    ASSERT_GT(outlined, 0) << "the file's toon materials have outlines";
    for (auto& [m, mode] : modes) m->SetInt("_OutlineWidthMode", 0);
    Image bare = renderer.RenderToImage(scene, *cam, kSize, kSize, false);
    for (auto& [m, mode] : modes) m->SetInt("_OutlineWidthMode", mode);
    int covered = 0, changed = 0;
    float line = 0, body = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        Rgba8 a = img.At(x, y), b = bare.At(x, y);
        if (b.r + b.g + b.b > 0) {
          ++covered;
          body += Lum(b);
        }
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) {
          ++changed;
          line += Lum(a);
        }
      }
    ASSERT_GT(covered, 500);
    ASSERT_GT(changed, 0) << "the outline draws";
    EXPECT_LT(changed, covered / 8) << "a thin line, not a band";
    EXPECT_LT(line / changed, body / covered) << "darker than the body";
  }
}

}  // namespace
}  // namespace tv
