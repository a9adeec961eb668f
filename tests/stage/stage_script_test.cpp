// The stage driven as a person would: the built program run headless with
// a script that adds, switches and deletes built-in characters and loads VRM
// files through the picker, checking control values and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/json.h"
#include "platform/render/resources.h"
#include "platform/scene.h"
#include "stage/characters/vrm_bridge.h"
#include "tests/common/program_run.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// The name the first built-in character has on stage ("" when there is none).
std::string FirstBuiltInName() {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Resources::Root() / "characters", ec))
    if (e.path().extension() == ".vrm") files.push_back(e.path());
  if (files.empty()) return "";
  std::sort(files.begin(), files.end());
  Scene scene;
  return vrm_bridge::LoadCharacterTemplate(scene, files[0])->Name();
}

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

struct StageScriptTest : ProgramTest {
  ProgramRun Run(const Json& steps) {
    return RunScript(steps.dump(1), {"--size", "270x480", "--data-dir", (dir / "data").string()});
  }
};

// Steps that wait for a VRM load: the load runs on a worker beside the
// frames (a small file takes a few frames; 60 leave room on a slow machine).
Json WaitForLoad() { return Json{{"wait", 60}}; }
Json Expect(const std::string& path, const std::string& text) { return Json{{"expect", path}, {"value", text}}; }
Json ExpectActive(const std::string& path, bool active) { return Json{{"expect", path}, {"active", active}}; }
Json Press(const std::string& path) { return Json{{"press", path}}; }

const std::string kCount = "Canvas/Stage/Status/Count";
const std::string kActive = "Canvas/Stage/Active";
const std::string kBox = "Canvas/Stage/BoxesPanel/Boxes/ChangeCharacterBox/";

TEST_F(StageScriptTest, AddSwitchDeleteAndLoadFilesThroughThePicker) {
  std::string first = FirstBuiltInName();
  if (first.empty()) GTEST_SKIP() << "no built-in characters";
  WriteBytes(dir / "model.VRM", MakeMiniVrm().Bytes());
  auto broken = MakeMiniVrm().Bytes();
  broken.resize(broken.size() / 2);
  WriteBytes(dir / "broken.vrm", broken);
  WriteBytes(dir / "mini.vrm", MakeMiniVrm(MiniVersion::V0).Bytes());

  Json steps = Json::array();
  auto add = [&](Json j) { steps.push_back(std::move(j)); };
  // The screen is narrow: the stage panel is folded behind its button.
  add(ExpectActive("Canvas/Stage", false));
  add(Press("Canvas/AppBar/StagePanel"));
  add(Json{{"wait", 3}});
  add(Expect(kCount, "1 on stage"));
  add(Expect("Canvas/Stage/Status/Mode", "mode: add"));
  add(ExpectActive("Canvas/Stage/DeleteCharacter", false));

  // A second built-in character in add mode; position mode comes on.
  add(Press("Canvas/Stage/Mode/AddCharacter"));
  add(Press(kBox + "Character1"));
  add(Json{{"wait", 3}});
  add(Expect(kCount, "2 on stage"));
  add(ExpectActive("Canvas/Stage/DeleteCharacter", true));
  add(ExpectActive("Canvas/Camera/Actions/CharPosDone", true));

  // Switch mode replaces the active character: still two on stage.
  add(Press("Canvas/Stage/Mode/ChangeCharacter"));
  add(Expect("Canvas/Stage/Status/Mode", "mode: switch"));
  add(Press(kBox + "Character0"));
  add(Json{{"wait", 3}});
  add(Expect(kCount, "2 on stage"));
  add(ExpectActive("Canvas/Camera/Actions/CharPosDone", false));

  // Deleting one leaves one, and the delete button goes.
  add(Press("Canvas/Stage/DeleteCharacter"));
  add(Json{{"wait", 3}});
  add(Expect(kCount, "1 on stage"));
  add(Expect(kActive, "active: 1 (" + first + ")"));
  add(ExpectActive("Canvas/Stage/DeleteCharacter", false));

  // A wrong extension names the file and loads nothing.
  add(Press("Canvas/Stage/Mode/AddCharacter"));
  add(Press("Canvas/Stage/LoadVrm"));
  add(Json{{"pick", (dir / "model.VRM").string()}});
  add(Json{{"wait", 3}});
  add(ExpectActive("Canvas/Stage/VrmError", true));
  add(Expect("Canvas/Stage/VrmError/FileName", "model.VRM"));
  add(Expect(kCount, "1 on stage"));
  add(Press("Canvas/Stage/VrmError/Close"));
  add(ExpectActive("Canvas/Stage/VrmError", false));

  // A good file joins the stage.
  add(Press("Canvas/Stage/LoadVrm"));
  add(Json{{"pick", (dir / "mini.vrm").string()}});
  add(WaitForLoad());
  add(Json{{"expect_log", "Picked file: " + (dir / "mini.vrm").string()}});
  add(Expect(kCount, "2 on stage"));
  add(ExpectActive("Canvas/Stage/VrmError", false));

  // A damaged one is refused; the stage keeps what it had.
  add(Press("Canvas/Stage/LoadVrm"));
  add(Json{{"pick", (dir / "broken.vrm").string()}});
  add(WaitForLoad());
  add(Json{{"expect_log", "VRM load failed."}});
  add(ExpectActive("Canvas/Stage/VrmError", true));
  add(Expect("Canvas/Stage/VrmError/FileName", "broken.vrm"));
  add(Expect(kCount, "2 on stage"));

  // A file made by another tool, when the shared assets are there.
  fs::path shared = SharedAssets();
  int want = 2;
  if (!shared.empty() && fs::exists(shared / "cryptovoxels.vrm")) {
    add(Press("Canvas/Stage/LoadVrm"));
    add(Json{{"pick", (shared / "cryptovoxels.vrm").string()}});
    add(WaitForLoad());
    add(Expect(kCount, "3 on stage"));
    want = 3;
  }
  // Settings over the normal UI: a quality level that the next start keeps.
  add(Press("Canvas/Camera/Actions/Settings"));
  add(Json{{"expect", "Canvas/Settings"}, {"active", true}});
  add(Json{{"expect", "Canvas/Stage/LoadVrm"}, {"shown", false}});
  add(Json{{"toggle", "Canvas/Settings/Quality/Level1"}, {"value", true}});
  add(Json{{"expect", "Canvas/Settings/Quality/Level3"}, {"value", false}});
  add(Press("Canvas/Settings/Close"));
  add(Json{{"expect", "Canvas/Stage/LoadVrm"}, {"shown", true}});

  // Hidden-UI mode, left by a double tap on the stage.
  add(Press("Canvas/Camera/Actions/HideUI"));
  add(Json{{"wait", 2}});
  add(ExpectActive("HiddenUi", true));
  add(Json{{"expect", "Canvas/Stage/LoadVrm"}, {"shown", false}});
  add(Json{{"tap", Json::array({200, 300})}});
  add(Json{{"wait", 2}});
  add(Json{{"tap", Json::array({200, 300})}});
  add(Json{{"wait", 12}});
  add(ExpectActive("HiddenUi", false));
  add(Json{{"expect", "Canvas/Stage/LoadVrm"}, {"shown", true}});
  add(Json{{"quit", 0}});

  ProgramRun r = Run(steps);
  EXPECT_EQ(r.status, 0) << r.output;
  // The good copy survived the damaged pick and is what the next start shows.
  auto copy = dir / "data" / "vrm" / "vroid.vrm";
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_GT(fs::file_size(copy), 0u);

  Json again = Json::array({Press("Canvas/AppBar/StagePanel"), Json{{"wait", 60}}, Expect(kCount, "1 on stage"),
                            Expect(kActive, want == 3 ? "active: 1 (cryptovoxels)" : "active: 1 (Mini0)"),
                            Json{{"expect", "Canvas/Settings/Quality/Level1"}, {"value", true}},
                            Json{{"quit", 0}}});
  ProgramRun r2 = Run(again);
  EXPECT_EQ(r2.status, 0) << r2.output;
}

}  // namespace
}  // namespace tv::test
