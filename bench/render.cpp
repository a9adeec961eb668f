// Frame cost of the stage on the OpenGL device (Mesa's software renderer on
// machines without a GPU): three built-in characters with toon shading,
// outlines and the directional shadow on a shadow-catching ground, their arms
// moving every frame so skinning runs each time.
//
// BM_StageFrame/<width>/<height>/<quality level>: milliseconds per frame, the
//   scene renderer's own CPU time ("cpu_ms"), draw calls and triangles per
//   frame. Level 3 is the app's default (2x anti-aliasing, 1024 shadow map),
//   level 1 has no anti-aliasing and a 512 shadow map. On a software renderer
//   the screen is never multisampled, so levels differ by the shadow map.
// BM_Skinning: deforming the three characters' skinned meshes alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/humanoid.h"
#include "platform/render/camera.h"
#include "platform/render/gl_device.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"
#include "platform/vrm/vrm_loader.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

fs::path CharacterDir() { return fs::path(__FILE__).parent_path().parent_path() / "assets" / "characters"; }

struct Stage {
  Scene scene;
  std::vector<Transform*> arms;
  std::vector<SkinnedMeshRenderer*> skinned;
  Camera* cam = nullptr;
  std::string error;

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
      root->SetPosition({(i - 1) * 0.9f, 0, 0});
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

  void Move(int frame) {
    float a = static_cast<float>(frame % 60) - 30.0f;
    for (Transform* t : arms) t->SetLocalEulerAngles({0, 0, a});
  }
};

void BM_StageFrame(benchmark::State& state) {
  std::string why;
  if (!GlDevice::HeadlessAvailable(&why)) {
    state.SkipWithError(("no headless OpenGL: " + why).c_str());
    return;
  }
  Screen::SetSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  RenderSettings::Reset();
  auto device = GlDevice::CreateHeadless();
  SceneRenderer renderer(*device);
  renderer.ApplyQuality(static_cast<int>(state.range(2)));
  Stage stage;
  if (!stage.error.empty()) {
    state.SkipWithError(stage.error.c_str());
    return;
  }
  Application app(stage.scene);
  app.SetFixedStep(true);
  app.SetRenderer(&renderer);
  app.Step();  // uploads and compiles outside the timing
  int frame = 0;
  double cpu = 0, draws = 0, tris = 0;
  for (auto _ : state) {
    stage.Move(frame++);
    app.Step();
    const FrameStats& st = renderer.LastFrameStats();
    cpu += st.cpu_ms;
    draws += st.draw_calls;
    tris += static_cast<double>(st.triangles);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / n;
  state.counters["draw_calls"] = draws / n;
  state.counters["triangles"] = tris / n;
  state.SetLabel(device->Name());
}
BENCHMARK(BM_StageFrame)
    ->Args({540, 960, 3})
    ->Args({1080, 1920, 3})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Skinning(benchmark::State& state) {
  Stage stage;
  if (!stage.error.empty()) {
    state.SkipWithError(stage.error.c_str());
    return;
  }
  int frame = 0;
  size_t vertices = 0;
  for (auto _ : state) {
    stage.Move(frame++);
    vertices = 0;
    for (auto* smr : stage.skinned) vertices += smr->Deform().positions.size();
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_Skinning)->Unit(benchmark::kMillisecond);

}  // namespace
