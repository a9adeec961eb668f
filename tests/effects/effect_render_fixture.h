/*
 * Draws a fixed 64 by 64 scene and hands back its pixels, so a derived test can compare one frame
 * with another. SetUp builds the device, then the renderer on it, then the application that draws
 * through that renderer, and fills the scene with a camera and four boxes. Frame steps the
 * application and reads the picture, and the static helpers compare two such pictures channel by
 * channel.
 */
#pragma once
// A small stage drawn through the OpenGL device on the headless context
// (Mesa's software renderer without a GPU): a grey-blue backdrop, a white,
// a red, a dark blue and a green box. Tests skip when no EGL device opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/app.h"
#include "platform/image.h"
#include "platform/render/camera.h"
#include "platform/render/gl_device.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"

namespace tv::testing {

class EffectRenderFixture : public ::testing::Test {
protected:
  static constexpr int kSize = 64;

  void SetUp() override {
    std::string why;
    // The skip returns from this SetUp only and leaves device, renderer and app null, so a derived
    // SetUp has to test IsSkipped() before it uses them.
    if (!GlDevice::HeadlessAvailable(&why)) GTEST_SKIP() << "no headless OpenGL: " << why;
    Screen::SetSize(kSize, kSize);
    device = GlDevice::CreateHeadless();
    renderer = std::make_unique<SceneRenderer>(*device);
    renderer->ApplyQuality(1);
    scene.MakeCurrent();
    app = std::make_unique<Application>(scene);
    app->SetFixedStep(true);
    app->SetRenderer(renderer.get());
    cam_obj = scene.CreateObject("Main Camera");
    cam_obj->SetTag("MainCamera");
    cam = cam_obj->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0.35f, 0.4f, 0.5f, 1));
    cam_obj->GetTransform()->SetPosition({0, 0, -6});
    AddBox(Color(0.85f, 0.15f, 0.1f, 1), {1.1f, 0.7f, 0}, {1.4f, 1.0f, 1});
    AddBox(Color(1, 1, 1, 1), {-1.1f, 0.9f, 0}, {1.2f, 1.2f, 1});
    AddBox(Color(0.1f, 0.12f, 0.35f, 1), {-0.3f, -1.1f, 0}, {2.6f, 0.9f, 1});
    AddBox(Color(0.2f, 0.7f, 0.25f, 1), {1.5f, -1.2f, 0}, {0.8f, 0.8f, 1});
  }
  void TearDown() override {
    // Reverse of the build order: the application holds a plain pointer to the renderer, and the
    // renderer was built on a reference to the device.
    app.reset();
    renderer.reset();
    device.reset();
  }

  void AddBox(const Color& c, Vector3 pos, Vector3 scale) {
    // Each box has its own material, so setting one colour leaves the others alone, while the cube
    // mesh is shared.
    auto m = std::make_shared<Material>(Shaders::kUnlitColor);
    m->SetColor("_Color", c);
    SceneObject* o = scene.CreateObject("Box");
    o->AddComponent<MeshFilter>()->SetSharedMesh(cube);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    o->GetTransform()->SetPosition(pos);
    o->GetTransform()->SetLocalScale(scale);
  }

  // Each call moves the application on by one step, so two calls give successive frames.
  Image Frame() {
    app->Step();
    return renderer->ReadScreen(true);
  }

  // Pixels whose colour moved by more than `tolerance` in some channel.
  static int ChangedPixels(const Image& a, const Image& b, int tolerance = 6) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) {
        Rgba8 p = a.At(x, y), q = b.At(x, y);
        // The comparison is strict: with a tolerance of 6, a channel going from 100 to 106 does
        // not count and one going to 107 does. Alpha is not compared, and b must be at least as
        // large as a, whose size sets the loops.
        if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance) ++n;
      }
    return n;
  }
  static bool SamePixels(const Image& a, const Image& b) { return ChangedPixels(a, b, 0) == 0; }

  Scene scene;
  std::unique_ptr<GlDevice> device;
  std::unique_ptr<SceneRenderer> renderer;
  std::unique_ptr<Application> app;
  SceneObject* cam_obj = nullptr;
  Camera* cam = nullptr;
  std::shared_ptr<Mesh> cube = Mesh::CreateCube();
};

}  // namespace tv::testing
