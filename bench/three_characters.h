/*
 * Builds a scene from character files read out of the source tree and gathers the upper-arm
 * transforms and skinned renderers found in it, for a benchmark to pose and inspect. DrawnStage
 * puts that scene behind an Application whose renderer draws on a headless device. A character
 * that fails to load with a PlatformError does not throw out of either constructor: the text lands
 * in `error` and setup stops there. A caller therefore has to read `error` before it touches
 * `app`, which stays null on failure.
 */
#pragma once
// The benchmarks' stage: a camera, the sun with its shadow, a shadow-catching
// ground and three built-in characters whose arms Move() swings each frame
// (so skinning runs every frame).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/humanoid.h"
#include "platform/render/camera.h"
#include "platform/render/gl_device.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/vrm/vrm_loader.h"

namespace tv::bench {

namespace fs = std::filesystem;

// Two parent_path() steps lead from this header's own path to the folder above bench/. If the
// compiler was given a relative path, the result depends on the working directory.
inline fs::path CharacterDir() { return fs::path(__FILE__).parent_path().parent_path() / "assets" / "characters"; }

struct Stage {
  Scene scene;
  std::vector<Transform*> arms;
  std::vector<SkinnedMeshRenderer*> skinned;
  Camera* cam = nullptr;
  std::string error;

  // The first failed load ends the constructor, so characters loaded before it stay in the scene
  // and in the lists.
  Stage() {
    scene.MakeCurrent();
    SceneObject* co = scene.CreateObject("Main Camera");
    cam = co->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0.3f, 0.35f, 0.4f, 0));
    cam->SetFieldOfView(30);
    co->GetTransform()->SetPosition({0, 1.0f, -5.5f});
    SceneObject* so = scene.CreateObject("Sun");
    Light* sun = so->AddComponent<Light>();
    sun->SetShadowStrength(0.5f);
    so->GetTransform()->SetEulerAngles({120, 0, 90});
    SceneObject* ground = scene.CreateObject("Ground");
    ground->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreatePlane(1));
    auto catcher = std::make_shared<Material>(Shaders::kTransparentShadow);
    catcher->SetColor("_Color", Color(0, 0, 0, 0.6f));
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(catcher);
    // Three characters come from two files, as the first file is loaded twice.
    const char* files[] = {"tolva.vrm", "vane.vrm", "tolva.vrm"};
    for (int i = 0; i < 3; ++i) {
      VrmInstance* vrm = nullptr;
      try {
        vrm = VrmLoader::Load(scene, CharacterDir() / files[i]);
      } catch (const PlatformError& e) {
        error = e.what();
        return;
      }
      Transform* root = vrm->Owner()->GetTransform();
      // Puts the characters at x = -0.9, 0 and 0.9.
      root->SetPosition({(i - 1) * 0.9f, 0, 0});
      // A character without an Animator or an arm bone adds nothing, so `arms` can hold fewer than
      // six entries.
      if (auto* anim = vrm->Owner()->GetComponent<Animator>()) {
        if (Transform* a = anim->GetBoneTransform(HumanoidBone::LeftUpperArm)) arms.push_back(a);
        if (Transform* a = anim->GetBoneTransform(HumanoidBone::RightUpperArm)) arms.push_back(a);
      }
      for (auto* smr : vrm->Owner()->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        smr->SetUpdateWhenOffscreen(true);
        skinned.push_back(smr);
      }
    }
  }

  // The angle depends on `frame` alone: frame 0 gives -30 degrees, 30 gives 0, 59 gives 29, and
  // frame 60 jumps back to -30.
  void Move(int frame) {
    float a = static_cast<float>(frame % 60) - 30.0f;
    for (Transform* t : arms) t->SetLocalEulerAngles({0, 0, a});
  }
};

// The stage drawn at width x height on the headless OpenGL device, with the
// allocator tuned as the program tunes it; `error` says why not.
struct DrawnStage {
  // Members are destroyed in reverse order, so the order here matters: `app` goes before the stage
  // and renderer it was given, and the device outlives the renderer built on it.
  std::unique_ptr<GlDevice> device;
  std::unique_ptr<SceneRenderer> renderer;
  std::unique_ptr<Stage> stage;
  std::unique_ptr<Application> app;
  std::string error;

  DrawnStage(int width, int height) {
    std::string why;
    if (!GlDevice::HeadlessAvailable(&why)) {
      error = "no headless OpenGL: " + why;
      return;
    }
    Application::TuneAllocator();
    Screen::SetSize(width, height);
    RenderSettings::Reset();
    device = GlDevice::CreateHeadless();
    renderer = std::make_unique<SceneRenderer>(*device);
    stage = std::make_unique<Stage>();
    if (!stage->error.empty()) {
      error = stage->error;
      return;
    }
    app = std::make_unique<Application>(stage->scene);
    app->SetFixedStep(true);
    app->SetRenderer(renderer.get());
  }
};

}  // namespace tv::bench
