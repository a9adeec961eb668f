// Picture-effect costs: one frame of a small stage at 1080 x 1920 on the
// headless OpenGL device (Mesa's software renderer without a GPU), with all
// effects off (the plain frame) and with each effect on alone, at its
// default settings. Times are whole frames including the device finishing.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/effects/camera_filters.h"
#include "platform/render/effects/post_process_stack.h"
#include "platform/render/gl_device.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"

namespace {

using namespace tv;

// Members are destroyed in reverse order, so the application goes before the renderer it draws
// with, and the renderer before its device.
struct Stage {
  Scene scene;
  std::unique_ptr<GlDevice> device;
  std::unique_ptr<SceneRenderer> renderer;
  std::unique_ptr<Application> app;
  PostProcessStack* stack = nullptr;
  std::vector<std::pair<std::string, CameraFilter*>> filters;

  Stage() {
    Log::SetQuiet(true);
    Screen::SetSize(1080, 1920);
    device = GlDevice::CreateHeadless();
    renderer = std::make_unique<SceneRenderer>(*device);
    renderer->ApplyQuality(1);
    scene.MakeCurrent();
    app = std::make_unique<Application>(scene);
    app->SetFixedStep(true);
    app->SetRenderer(renderer.get());
    SceneObject* cam_obj = scene.CreateObject("Main Camera");
    cam_obj->SetTag("MainCamera");
    auto* cam = cam_obj->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0.35f, 0.4f, 0.5f, 1));
    cam_obj->GetTransform()->SetPosition({0, 0, -6});
    auto cube = Mesh::CreateCube();
    const std::pair<Color, Vector3> boxes[] = {{Color(1, 1, 1, 1), {-1.1f, 0.9f, 0}},
                                               {Color(0.85f, 0.15f, 0.1f, 1), {1.1f, 0.7f, 0}},
                                               {Color(0.1f, 0.12f, 0.35f, 1), {-0.3f, -1.1f, 0}},
                                               {Color(0.2f, 0.7f, 0.25f, 1), {1.5f, -1.2f, 0}}};
    for (auto& [c, p] : boxes) {
      // Each box gets a material of its own because the colour is set on the material; the cube
      // mesh is shared by all of them.
      auto m = std::make_shared<Material>(Shaders::kUnlitColor);
      m->SetColor("_Color", c);
      SceneObject* o = scene.CreateObject("Box");
      o->AddComponent<MeshFilter>()->SetSharedMesh(cube);
      o->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
      o->GetTransform()->SetPosition(p);
    }
    stack = cam_obj->AddComponent<PostProcessStack>();
    // These names are the keys by which Effects() finds a filter again. A name spelled differently
    // in the two lists raises no error: nothing is switched on, and the plain frame is timed under
    // the effect's name.
    Add<SigmoidFilter>(cam_obj, "Sigmoid");
    Add<MangaFilter>(cam_obj, "Manga");
    Add<MangaFlashFilter>(cam_obj, "MangaFlash");
    Add<EightBitsFilter>(cam_obj, "EightBits");
    Add<RGBFilter>(cam_obj, "RGB");
    Add<SepiaFilter>(cam_obj, "Sepia");
    Add<AsciiFilter>(cam_obj, "Ascii");
    Add<OilPaintFilter>(cam_obj, "OilPaint");
    Add<LinesFilter>(cam_obj, "Lines");
    Add<CrosshatchFilter>(cam_obj, "Crosshatch");
    Add<VintageFilter>(cam_obj, "Vintage");
    Add<OldMovieFilter>(cam_obj, "OldMovie");
    Add<BrokenScreenFilter>(cam_obj, "BrokenScreen");
    Add<BlizzardFilter>(cam_obj, "Blizzard");
    Add<RainFilter>(cam_obj, "Rain");
    Add<GlitchFilter>(cam_obj, "Glitch");
    Add<ChromaticalFilter>(cam_obj, "Chromatical");
    // Draws one frame with the filters off, so first-frame work on the scene falls outside the
    // measurements.
    app->Step();
  }
  template <typename F>
  void Add(SceneObject* o, const char* name) {
    auto* f = o->AddComponent<F>();
    // Switched off as soon as it is added, so a benchmark turns on just the one it measures.
    f->SetEnabled(false);
    filters.emplace_back(name, f);
  }
};

// Built on the first call and then shared by every benchmark in the process. The constructor
// creates the headless device, so call this only after HeadlessAvailable has returned true.
Stage& TheStage() {
  static Stage s;
  return s;
}

// How each effect is switched on (with the app's start values) and off.
struct Effect {
  std::string name;
  // Called with true before the timed frames and with false after them. The false call has to undo
  // the true one, since the next benchmark draws the same stage.
  std::function<void(Stage&, bool)> set;
};

std::vector<Effect> Effects() {
  // AllOff changes nothing and gives the baseline the others are compared with. Effects set by an
  // amount have no switch here, so their off call writes a resting value instead, such as 1.0 for
  // contrast or 0.0 for saturation.
  std::vector<Effect> e = {
      {"AllOff", [](Stage&, bool) {}},
      {"ToneMappingACES",
       [](Stage& s, bool on) { s.stack->SetToneMapping(on ? ToneMappingMode::ACES : ToneMappingMode::Linear); }},
      {"Bloom", [](Stage& s, bool on) { s.stack->SetBloomEnabled(on); }},
      {"Vibrance", [](Stage& s, bool on) { s.stack->SetSaturation(on ? 0.5f : 0.0f); }},
      {"Contrast", [](Stage& s, bool on) { s.stack->SetContrast(on ? 1.2f : 1.0f); }},
      {"Brightness", [](Stage& s, bool on) { s.stack->SetBrightness(on ? 1.2f : 1.0f); }},
      {"Pixelate", [](Stage& s, bool on) { s.stack->SetPixelationAmount(on ? 8 : 1); }},
      {"ChromaticAberration", [](Stage& s, bool on) { s.stack->SetChromaticAberrationEnabled(on); }},
      {"LensDirt", [](Stage& s, bool on) { s.stack->SetLensDirtEnabled(on); }},
      {"Outline", [](Stage& s, bool on) { s.stack->SetOutlineEnabled(on); }},
  };
  for (const char* f : {"Sigmoid", "Manga", "MangaFlash", "EightBits", "RGB", "Sepia", "Ascii", "OilPaint", "Lines",
                        "Crosshatch", "Vintage", "OldMovie", "BrokenScreen", "Blizzard", "Rain", "Glitch",
                        "Chromatical"})
    e.push_back({f, [name = std::string(f)](Stage& s, bool on) {
                   // The filter is looked up when the effect is switched, not when the list is
                   // made, so building the list needs no stage. The search runs outside the timed
                   // loop.
                   for (auto& [n, filter] : s.filters)
                     if (n == name) filter->SetEnabled(on);
                 }});
  return e;
}

void BM_EffectFrame1080x1920(benchmark::State& state, Effect effect) {
  std::string why;
  if (!GlDevice::HeadlessAvailable(&why)) {
    state.SkipWithError(("no headless OpenGL: " + why).c_str());
    return;
  }
  Stage& s = TheStage();
  effect.set(s, true);
  s.app->Step();  // compiles the pass outside the timing
  for (auto _ : state) {
    s.app->Step();
    // The time reported is the renderer's own figure for the frame, not the wall time of Step. The
    // library wants seconds, so a 25 ms frame is passed as 0.025. This call counts only because
    // the registration asks for manual time.
    state.SetIterationTime(s.renderer->LastFrameStats().frame_ms / 1000.0);
  }
  // Without this the effect would stay on in the shared stage, and the next benchmark would time
  // both together. The early return above needs no such step, as nothing has been switched on by
  // then.
  effect.set(s, false);
  state.SetLabel(s.device->Name());
}

// Initialising this constant registers the benchmarks before main starts, one for each effect,
// under names such as BM_EffectFrame1080x1920/Bloom. It makes no device or stage; those wait until
// a benchmark runs. The half-second minimum is counted in manual time, so frames of 25 ms need
// about 20 iterations.
const bool registered = [] {
  for (const Effect& e : Effects())
    benchmark::RegisterBenchmark(("BM_EffectFrame1080x1920/" + e.name).c_str(), BM_EffectFrame1080x1920, e)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
  return true;
}();

}  // namespace
