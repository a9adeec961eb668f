// The stage as the app builds it, drawn on the headless GL device: the start
// light comes from in front of the character, who faces the camera.
#include <gtest/gtest.h>

#include "app/app_scene.h"
#include "platform/app.h"
#include "platform/image.h"
#include "platform/render/camera.h"
#include "platform/render/gl_device.h"
#include "platform/render/light.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"
#include "platform/vrm/vrm_instance.h"
#include "stage/characters/app_static.h"
#include "tests/common/app_folders.h"

namespace tv {
namespace {

constexpr int kSize = 128;

float Luminance(const Image& im, Vector2 at) {
  float sum = 0;
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int x = static_cast<int>(at.x) + dx, y = kSize - 1 - static_cast<int>(at.y) + dy;
      if (x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
      Rgba8 p = im.At(x, y);
      sum += 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
      ++n;
    }
  return n ? sum / static_cast<float>(n) : 0.0f;
}

TEST(StartLight, LightsTheFrontOfTheCharacterTheCameraSees) {
  std::string why;
  if (!GlDevice::HeadlessAvailable(&why)) GTEST_SKIP() << "no headless OpenGL: " << why;
  test::AppFolders folders;
  Screen::SetSize(kSize, kSize);
  auto device = GlDevice::CreateHeadless();
  SceneRenderer renderer(*device);
  {
    // The inner scope destroys the scene and the app before the renderer and device they draw
    // with.
    Scene scene;
    scene.MakeCurrent();
    Application app(scene);
    app.SetFixedStep(true);
    app.SetRenderer(&renderer);
    app::AppContext ctx(scene, app);
    ctx.width = ctx.height = kSize;
    ctx.dataDir = folders.Data();
    app::BuildAppScene(ctx);
    for (int i = 0; i < 10; ++i) app.Step();

    VrmInstance* vrm = AppStatic::TargetVrmInstance.Get();
    ASSERT_NE(vrm, nullptr);
    // Chest is an optional bone in a VRM model and Spine a required one, so Spine is the fallback.
    Transform* chest = vrm->BoneNode(VrmBone::Chest) ? vrm->BoneNode(VrmBone::Chest) : vrm->BoneNode(VrmBone::Spine);
    Transform* head = vrm->Head();
    // The character faces the start camera, which looks towards -Z.
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    Transform* ct = cam->GetTransform();
    // The camera must stand over 5 units ahead of the head, measured along the way the character
    // faces.
    EXPECT_GT(Vec3::Dot(ct->Position() - head->Position(), vrm->GetTransform()->Forward()), 5.0f);
    EXPECT_GT(Vec3::Dot(ct->Forward(), Vector3(0, 0, -1)), 0.99f);

    auto chest_light = [&] {
      Image im = renderer.RenderToImage(scene, *cam, kSize, kSize, false);
      Vector3 sp = cam->WorldToScreenPoint(chest->Position());
      return Luminance(im, {sp.x, sp.y});
    };
    const float front = chest_light();
    // Half way round the character: the camera sees its back.
    const Quaternion half = Quat::AngleAxis(180, Vector3(0, 1, 0));
    const Vector3 pivot = chest->Position();
    // Turning offset and rotation by the same half turn keeps the chest at the same spot in the
    // view: an offset (x, y, z) becomes (-x, y, -z).
    ct->SetPositionAndRotation(pivot + half * (ct->Position() - pivot), half * ct->Rotation());
    const float back = chest_light();
    // The margin is 20 on the 0 to 255 scale.
    EXPECT_GT(front, back + 20.0f) << "front " << front << ", back " << back;
  }
}

}  // namespace
}  // namespace tv
