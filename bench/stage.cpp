// The stage's own work per frame with three built-in characters on stage
// (no drawing): the frame loop with spring bones, auto-blink, loop players
// and IK bundles, with and without a pose smoothing run in progress; and
// the cost of showing one more character (instantiate, state refill, IK
// build, first smoothing step).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/resources.h"
#include "platform/screen.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/characters/pose_scriptable.h"
#include "stage/characters/vrm_bridge.h"

namespace {

using namespace tv;
namespace fs = std::filesystem;

struct Stage {
  Scene scene;
  Application app{scene};
  CharManager* manager = nullptr;
  fs::path data;

  Stage() {
    Log::SetQuiet(true);
    Screen::SetSize(540, 960);
    data = fs::temp_directory_path() / "tolvane-bench-stage";
    fs::create_directories(data);
    Files::SetPersistentDir(data);
    Prefs::UseFolder(data);
    AppStatic::Reset();
    scene.MakeCurrent();
    Transform* chars = scene.CreateObject("Characters")->GetTransform();
    manager = scene.CreateObject("Logic")->AddComponent<CharManager>();
    manager->CharParent = chars;
    manager->DefaultPose = PoseScriptable::FromFile(Resources::Root() / "poses" / "default.json");
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Resources::Root() / "characters", ec))
      if (e.path().extension() == ".vrm")
        manager->CharList.push_back(CharacterData{vrm_bridge::LoadCharacterTemplate(scene, e.path()), "", "", nullptr});
    app.RunFrames(1);  // the first character
  }
  ~Stage() {
    AppStatic::Reset();
    Prefs::UseFolder({});
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  bool Ready() const { return !manager->CharList.empty(); }
  void ShowMore(int n) {
    for (int i = 0; i < n; ++i) {
      AppStatic::ActiveCharIndex = i % static_cast<int>(manager->CharList.size());
      manager->ShowCharacter();
      app.RunFrames(1);
    }
    app.RunFrames(10);  // smoothing runs done
  }
};

void BM_StageFrameThreeCharacters(benchmark::State& state) {
  Stage s;
  if (!s.Ready()) return state.SkipWithError("no built-in characters");
  s.ShowMore(2);
  bool smoothing = state.range(0) != 0;
  int frame = 0;
  for (auto _ : state) {
    if (smoothing && frame % 5 == 0) s.manager->SetPose(AppStatic::TargetHumanPose);
    s.app.Step();
    ++frame;
  }
  state.SetLabel(smoothing ? "a smoothing run always in progress" : "idle");
}
BENCHMARK(BM_StageFrameThreeCharacters)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ShowCharacter(benchmark::State& state) {
  Stage s;
  if (!s.Ready()) return state.SkipWithError("no built-in characters");
  s.manager->NowLoadType = VrmLoadType::SWITCH;
  for (auto _ : state) {
    s.manager->ShowCharacter();
    s.app.Step();
  }
}
BENCHMARK(BM_ShowCharacter)->Unit(benchmark::kMillisecond);

}  // namespace
