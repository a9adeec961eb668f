// The app in Japanese, through the built program: in each panel a user
// opens on the way through posing and capture, no control shows a text that
// is English: neither its English string nor a text without a Japanese one
// (texts that read the same in both languages, such as numbers, "IK" or
// names, aside).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/json.h"
#include "tests/common/controls_listing.h"
#include "tests/common/program_run.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

struct Strings {
  std::map<std::string, std::string> english;  // English text -> key, where the Japanese differs
  std::set<std::string> japanese;
};

Strings LoadStrings() {
  const fs::path dir = fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "i18n";
  Json en = ParseJson(ReadWholeFile(dir / "English.json"));
  Json ja = ParseJson(ReadWholeFile(dir / "Japanese.json"));
  Strings out;
  for (auto& [key, text] : ja.items()) out.japanese.insert(text.get<std::string>());
  for (auto& [key, text] : en.items())
    if (!ja.contains(key) || ja[key] != text) out.english[text.get<std::string>()] = key;
  return out;
}

// Latin letters and nothing but ASCII: text written in English.
bool Latin(const std::string& s) {
  bool letter = false;
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
    letter |= std::isalpha(c) != 0;
  }
  return letter;
}

// Controls that show names from a file (the character's, its expressions',
// the preset poses'): the same in every language.
const char* const kNamed[] = {"Canvas/Stage/Strip/", "Canvas/Stage/BoxesPanel/Boxes/EmoteBox/Expressions/",
                              "Canvas/Stage/BoxesPanel/Boxes/SelectPoseBox/Presets/"};
bool Named(const std::string& path) {
  for (const char* n : kNamed)
    if (path.rfind(n, 0) == 0) return true;
  return false;
}

struct PanelState {
  const char* name;
  std::vector<Json> steps;  // from the state before
  std::string under;        // the controls checked: those whose path starts so
};

const std::string kPose = "Canvas/Stage/CustomPosePanel";
const std::string kArm = "Stage/Characters/Tolva/Root/Hips/Spine/Chest/UpperChest/LeftShoulder/LeftUpperArm/LeftUpperArm";

std::vector<PanelState> Panels() {
  return {
      {"stage", {}, "Canvas/Stage/"},
      {"custom pose",
       {{{"press", "Canvas/Stage/HomeInner/CustomPose"}}, {{"wait", 1}}, {{"tap", kArm}}, {{"wait", 2}}},
       kPose + "/"},
      {"hands", {{{"press", kPose + "/HandsOpen/Toggle"}}, {{"wait", 2}}}, kPose + "/"},
      {"expressions", {{{"press", kPose + "/Done"}}, {{"press", "Canvas/Stage/Face/ShowEmote"}}, {{"wait", 2}}},
       "Canvas/Stage/"},
      {"eyes", {{{"press", "Canvas/Stage/Face/ShowEyePos"}}, {{"wait", 2}}}, "Canvas/Stage/"},
      {"poses", {{{"press", "Canvas/Stage/ShowSelectPose"}}, {{"wait", 2}}}, "Canvas/Stage/"},
      {"photo", {{{"press", "Canvas/Stage/BoxesPanel/CloseBox"}}, {{"press", "Canvas/AppBar/Photo"}}, {{"wait", 4}}},
       "Canvas/PhotoPanel/"},
      {"video", {{{"press", "Canvas/PhotoPanel/Close"}}, {{"press", "Canvas/AppBar/Video"}}, {{"wait", 2}}},
       "Canvas/VideoPanel/"},
  };
}

TEST_F(ProgramTest, InJapaneseNoPanelOnTheMainRoadShowsAnEnglishText) {
  const Strings strings = LoadStrings();
  ASSERT_FALSE(strings.english.empty());
  Json steps = Json::array({{{"wait", 8}}});
  for (const PanelState& p : Panels()) {
    for (const Json& j : p.steps) steps.push_back(j);
    steps.push_back({{"controls", (dir / (std::string(p.name) + ".txt")).string()}});
  }
  steps.push_back({{"quit", 0}});
  ProgramRun r = RunScript(steps.dump(1), {"--size", "540x960", "--data-dir", (dir / "data").string()},
                           {{"HOME", dir.string()}, {"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "ja_JP.UTF-8"},
                            {"ASAN_OPTIONS", "detect_leaks=0"}});
  if (r.NoDrawing()) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_EQ(r.status, 0) << r.output;
  for (const PanelState& p : Panels()) {
    SCOPED_TRACE(p.name);
    size_t checked = 0;
    for (const Listed& l : ReadListing(dir / (std::string(p.name) + ".txt"))) {
      if (!l.shown || l.path.rfind(p.under, 0) != 0) continue;
      ++checked;
      std::vector<std::string> texts = l.drawn;
      texts.push_back(l.caption);
      for (const std::string& t : texts) {
        if (auto it = strings.english.find(t); it != strings.english.end())
          ADD_FAILURE() << l.path << " shows \"" << t << "\" (" << it->second << ") in English";
        else if (Latin(t) && !strings.japanese.count(t) && !Named(l.path))
          ADD_FAILURE() << l.path << " shows \"" << t << "\", which has no Japanese string";
      }
    }
    EXPECT_GT(checked, 2u) << "the panel shows no controls";
  }
}

}  // namespace
}  // namespace tv::test
