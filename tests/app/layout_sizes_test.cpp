// The layout at four screen sizes (two phones, a large portrait screen and a
// desktop one), through the built program: in each of the app's usual
// states no control overlaps another, every slider shows its caption and
// value, no caption breaks inside a word, every control lies on the screen,
// and the two portrait screens of one shape show the same layout scaled.
// It reads `controls` listings (docs/scripting.md) and keeps screenshots
// when TOLVANE_KEEP_LAYOUT_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/math.h"
#include "tests/common/controls_listing.h"
#include "tests/common/program_run.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// The canvas panel a control belongs to ("Stage" for "Canvas/Stage/...").
std::string RootOf(const std::string& path) {
  std::vector<std::string> parts = Split(path, "/");
  return parts.size() > 1 ? parts[1] : path;
}

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

bool IsNumber(const std::string& s) {
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size();
}

struct State {
  const char* name;
  std::vector<Json> steps;
  // Only the controls of these canvas panels are checked against each
  // other (a panel open over the others); empty: all of them.
  std::vector<std::string> only;
};

std::vector<State> States() {
  const std::string boxes = "Canvas/Stage/BoxesPanel/Boxes/";
  return {
      {"start", {}, {}},
      {"photo", {{{"press", "Canvas/AppBar/Photo"}}, {{"wait", 4}}}, {"PhotoPanel"}},
      {"video",
       {{{"press", "Canvas/PhotoPanel/Close"}}, {{"press", "Canvas/AppBar/Video"}},
        {{"toggle", "Canvas/VideoPanel/AutoRotate"}, {"value", true}}, {{"wait", 2}}},
       {"VideoPanel"}},
      {"effects",
       {{{"toggle", "Canvas/VideoPanel/AutoRotate"}, {"value", false}}, {{"press", "Canvas/VideoPanel/Close"}},
        {{"press", "Canvas/AppBar/Effects"}}, {{"toggle", boxes + "EffectBox/VibranceToggle"}, {"value", true}},
        {{"wait", 2}}},
       {}},
      {"light", {{{"press", "Canvas/LookBar/Light"}}, {{"wait", 2}}}, {}},
      {"language", {{{"press", "Canvas/Stage/BoxesPanel/CloseBox"}}, {{"press", "Canvas/AppBar/Language"}}, {{"wait", 2}}},
       {"LanguagePanel"}},
  };
}

struct LayoutSizes : ProgramTest {
  // Runs `states` at one size; each state's listing is at <dir>/<size>/<state>.txt.
  bool RunAt(int w, int h, const std::vector<State>& states, std::string* output) {
    const fs::path out = dir / (std::to_string(w) + "x" + std::to_string(h));
    fs::create_directories(out);
    Json steps = Json::array({{{"wait", 10}}});
    for (const State& s : states) {
      for (const Json& j : s.steps) steps.push_back(j);
      steps.push_back({{"controls", (out / (std::string(s.name) + ".txt")).string()}});
      steps.push_back({{"screenshot", (out / (std::string(s.name) + ".png")).string()}});
    }
    steps.push_back({{"quit", 0}});
    ProgramRun r = RunScript(steps.dump(1), {"--size", std::to_string(w) + "x" + std::to_string(h), "--data-dir",
                                             (dir / "data").string()},
                             {{"HOME", dir.string()}, {"ASAN_OPTIONS", "detect_leaks=0"}});
    *output = r.output;
    if (const char* keep = std::getenv("TOLVANE_KEEP_LAYOUT_SHOTS"))
      for (const State& s : states) {
        fs::path shot = out / (std::string(s.name) + ".png");
        if (fs::exists(shot))
          fs::copy_file(shot, fs::path(keep) / (out.filename().string() + "-" + s.name + ".png"),
                        fs::copy_options::overwrite_existing);
      }
    return r.status == 0;
  }
  // The shown controls of a state's listing, by path, over the screen's size.
  std::map<std::string, Rect> Relative(int w, int h, const char* state) {
    std::map<std::string, Rect> out;
    for (const Listed& l : ReadListing(dir / (std::to_string(w) + "x" + std::to_string(h)) / (std::string(state) + ".txt")))
      if (l.shown)
        out[l.path] = Rect(l.rect.x / static_cast<float>(w), l.rect.y / static_cast<float>(h),
                           l.rect.width / static_cast<float>(w), l.rect.height / static_cast<float>(h));
    return out;
  }
};

struct LayoutAtSize : LayoutSizes, ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LayoutAtSize, EveryControlIsWholeCaptionedAndApartFromTheOthers) {
  auto [w, h] = GetParam();
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  std::string output;
  bool ok = RunAt(w, h, States(), &output);
  if (output.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_TRUE(ok) << output;
  const Rect screen(0, 0, static_cast<float>(w), static_cast<float>(h));
  for (const State& st : States()) {
    SCOPED_TRACE(st.name);
    std::vector<Listed> all = ReadListing(dir / size / (std::string(st.name) + ".txt"));
    ASSERT_FALSE(all.empty());
    std::vector<const Listed*> shown;
    for (const Listed& l : all) {
      if (!l.shown) continue;
      if (!st.only.empty() && std::find(st.only.begin(), st.only.end(), RootOf(l.path)) == st.only.end()) continue;
      shown.push_back(&l);
    }
    ASSERT_GT(shown.size(), 3u);
    for (const Listed* l : shown) {
      const Rect& r = l->rect;
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.width + 0.5f && r.yMax() <= screen.height + 0.5f)
          << l->path << " off the screen";
      if (l->kind == "Slider") {
        // Its caption and its value, each on its own.
        bool value = false;
        for (auto& d : l->drawn) value |= IsNumber(d);
        EXPECT_TRUE(value) << l->path << " shows \"" << Joined(l->drawn) << "\"";
        EXPECT_FALSE(l->caption.empty()) << l->path << " has no caption";
        EXPECT_NE(std::find(l->drawn.begin(), l->drawn.end(), l->caption), l->drawn.end())
            << l->path << " shows \"" << Joined(l->drawn) << "\"";
      } else if ((l->kind == "Button" || l->kind == "Toggle") && !l->caption.empty()) {
        // Lines break between words only.
        EXPECT_EQ(Joined(l->drawn), l->caption) << l->path;
      }
      for (const Listed* o : shown) {
        if (o <= l) continue;
        float ix = std::min(r.xMax(), o->rect.xMax()) - std::max(r.x, o->rect.x);
        float iy = std::min(r.yMax(), o->rect.yMax()) - std::max(r.y, o->rect.y);
        EXPECT_FALSE(ix > 1.0f && iy > 1.0f) << l->path << " overlaps " << o->path;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FourScreens, LayoutAtSize,
                         ::testing::Values(std::pair{360, 640}, std::pair{540, 960}, std::pair{1080, 1920},
                                           std::pair{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// The same shape of screen, twice as large: the same layout, twice as large.
TEST_F(LayoutSizes, APortraitScreenTwiceAsLargeShowsTheLayoutTwiceAsLarge) {
  const std::vector<State> start = {States().front()};
  std::string output;
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    bool ok = RunAt(w, h, start, &output);
    if (output.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no headless OpenGL";
    ASSERT_TRUE(ok) << output;
  }
  std::map<std::string, Rect> small = Relative(540, 960, "start"), large = Relative(1080, 1920, "start");
  ASSERT_GT(small.size(), 10u);
  for (const auto& [path, r] : small) {
    auto it = large.find(path);
    ASSERT_NE(it, large.end()) << path << " is not shown on the large screen";
    EXPECT_NEAR(it->second.x, r.x, 0.01f) << path;
    EXPECT_NEAR(it->second.y, r.y, 0.01f) << path;
    EXPECT_NEAR(it->second.width, r.width, 0.01f) << path;
    EXPECT_NEAR(it->second.height, r.height, 0.01f) << path;
  }
}

}  // namespace
}  // namespace tv::test
