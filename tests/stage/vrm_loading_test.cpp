// Picking and loading VRM files: the extension check, the avatar copy that a
// damaged file never replaces, the busy picker, and the stored file at start.
#include <fstream>

#include "tests/stage/stage_fixture.h"
#include "platform/vrm/vrm_instance.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv::test {
namespace {

std::vector<uint8_t> GoodVrm(MiniVersion v = MiniVersion::V1) { return MakeMiniVrm(v).Bytes(); }

std::vector<uint8_t> DamagedVrm() {
  auto b = GoodVrm();
  b.resize(b.size() / 2);  // cut inside the binary chunk
  return b;
}

fs::path WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::vector<uint8_t> ReadAll(const fs::path& p) { return Files::ReadBytes(p); }

int LogCount(std::string_view needle) {
  int n = 0;
  for (auto& l : Log::Lines())
    if (l.text.find(needle) != std::string::npos) ++n;
  return n;
}

// Files in the avatar folder besides the copy itself.
std::vector<std::string> StrayFiles(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec))
    if (e.path().filename() != "vroid.vrm") out.push_back(e.path().filename().string());
  return out;
}

struct VrmLoadingTest : StageTest {
  // Presses the load button, answers the picker and runs until the stage
  // settles (a load finished, or nothing more is coming).
  void Pick(StageScene& s, const std::string& answer) {
    FilePicker::PushAnswer(answer);
    s.loader->LoadVRM();
    s.Frames(1);
    s.FinishLoads();
  }
  fs::path Copy() const { return folders.Data() / "vrm" / "vroid.vrm"; }
};

TEST_F(VrmLoadingTest, RefusedPicksLoadNothingAndNameTheFile) {
  struct Case {
    const char* name;  // "" cancels
    bool error_shown;
  };
  for (Case c : {Case{"model.VRM", true}, Case{"avatar.vrm.txt", true}, Case{"noext", true}, Case{"", false}}) {
    Log::Clear();
    StageScene& s = Start();
    s.Frames(1);
    std::string path = *c.name ? WriteFile(folders.Root() / "picked" / c.name, GoodVrm()).string() : "";
    Pick(s, path);
    EXPECT_EQ(s.errorArea->ActiveSelf(), c.error_shown) << c.name;
    if (c.error_shown) EXPECT_EQ(s.errorText->text, c.name);
    else EXPECT_TRUE(Log::Contains("Operation cancelled"));
    EXPECT_EQ(s.Characters().size(), 1u) << c.name;
    EXPECT_FALSE(Files::Exists(Copy())) << c.name;
    EXPECT_FALSE(Prefs::HasKey("VRM_PATH")) << c.name;
  }
}

TEST_F(VrmLoadingTest, ADamagedFileKeepsTheLastGoodAvatarOnStageAndOnDisk) {
  StageScene& s = Start();
  s.Frames(1);
  auto good = GoodVrm();
  Pick(s, WriteFile(folders.Root() / "picked" / "good.vrm", good).string());
  ASSERT_EQ(s.Characters().size(), 2u) << "added beside the built-in one";
  SceneObject* avatar = AppStatic::CharSceneObject.Get();
  EXPECT_TRUE(AppStatic::UsingVrmrFlag);
  EXPECT_EQ(Prefs::GetString("VRM_PATH"), Copy().string());
  EXPECT_EQ(ReadAll(Copy()), good);

  Log::Clear();
  Pick(s, WriteFile(folders.Root() / "picked" / "broken.vrm", DamagedVrm()).string());
  EXPECT_TRUE(Log::Contains("VRM load failed."));
  EXPECT_TRUE(s.errorArea->ActiveSelf());
  EXPECT_EQ(s.errorText->text, "broken.vrm");
  EXPECT_EQ(s.Characters().size(), 2u);
  EXPECT_EQ(AppStatic::CharSceneObject.Get(), avatar);
  EXPECT_EQ(ReadAll(Copy()), good) << "the stored copy is untouched";
  EXPECT_EQ(Prefs::GetString("VRM_PATH"), Copy().string());
  EXPECT_TRUE(StrayFiles(Copy().parent_path()).empty());

  // A second good file replaces the copy under the same stored path.
  auto second = GoodVrm(MiniVersion::V0);
  ASSERT_NE(second, good);
  Pick(s, WriteFile(folders.Root() / "picked" / "second.vrm", second).string());
  EXPECT_EQ(s.Characters().size(), 3u);
  EXPECT_EQ(ReadAll(Copy()), second);
  EXPECT_EQ(Prefs::GetString("VRM_PATH"), Copy().string());
  EXPECT_FALSE(s.errorArea->ActiveSelf());

  // Picking the stored copy itself loads it again and copies nothing.
  Pick(s, Copy().string());
  EXPECT_EQ(s.Characters().size(), 4u);
  EXPECT_EQ(ReadAll(Copy()), second);
  EXPECT_TRUE(StrayFiles(Copy().parent_path()).empty());
}

TEST_F(VrmLoadingTest, TheLoadButtonDoesNothingWhileThePickerIsOpen) {
  StageScene& s = Start();
  s.Frames(1);
  s.loader->LoadVRM();  // no answer yet: the picker stays open
  ASSERT_TRUE(FilePicker::IsBusy());
  s.loader->LoadVRM();
  EXPECT_EQ(LogCount("Permission result: "), 1);
  FilePicker::PushAnswer(WriteFile(folders.Root() / "picked" / "a.vrm", GoodVrm()).string());
  s.Frames(1);
  s.FinishLoads();
  EXPECT_EQ(s.Characters().size(), 2u) << "one pick, one character";
}

TEST_F(VrmLoadingTest, TheStoredFileIsShownAtStartAndAFailingOneFallsBackKeepingTheKey) {
  WriteFile(Copy(), GoodVrm());
  Prefs::SetString("VRM_PATH", Copy().string());
  StageScene& s = Start();
  s.Frames(1);
  EXPECT_TRUE(s.Characters().empty()) << "the file arrives some frames later";
  s.FinishLoads();
  ASSERT_EQ(s.Characters().size(), 1u);
  EXPECT_TRUE(AppStatic::UsingVrmrFlag);
  EXPECT_NE(s.Characters()[0]->Name(), "CharA(Clone)");

  WriteFile(Copy(), DamagedVrm());
  Prefs::SetInt("CHAR_ACTIVE_INDEX_KEY", 1);
  StageScene& again = Start();
  again.Frames(1);
  again.FinishLoads();
  ASSERT_EQ(again.Characters().size(), 1u);
  EXPECT_FALSE(AppStatic::UsingVrmrFlag);
  EXPECT_EQ(again.Characters()[0]->Name().rfind("CharB", 0), 0u) << "the built-in one of the stored index";
  EXPECT_EQ(Prefs::GetString("VRM_PATH"), Copy().string()) << "the next start tries the file again";
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

TEST_F(VrmLoadingTest, TheFacePanelsFollowTheLoadedCharacter) {
  StageScene& s = Start();
  s.Frames(1);
  EXPECT_TRUE(AppStatic::EmoteHandler->ExpressionSliders().empty()) << "a plain humanoid has no expressions";
  Pick(s, WriteFile(folders.Root() / "picked" / "face.vrm", GoodVrm()).string());
  SceneObject* ch = AppStatic::CharSceneObject.Get();
  auto names = vrm_bridge::ExpressionNames(ch);
  ASSERT_FALSE(names.empty());
  const auto& sliders = AppStatic::EmoteHandler->ExpressionSliders();
  ASSERT_EQ(sliders.size(), names.size());
  sliders.back()->SetValue(0.75f);
  VrmInstance* vrm = AppStatic::TargetVrmInstance.Get();
  ASSERT_TRUE(vrm);
  EXPECT_FLOAT_EQ(vrm->GetWeight(vrm->ExpressionKeys().back()), 0.75f);
  EXPECT_FALSE(AppStatic::WithBlendShapeSkinnedMeshRendererList.empty());
  EXPECT_FALSE(AppStatic::EmoteHandler->BlendShapeSliders().empty());

  // Back to the first character: its (empty) panels replace these.
  s.strip->SwitchActiveCharacter(0);
  s.Frames(1);
  EXPECT_TRUE(AppStatic::EmoteHandler->ExpressionSliders().empty());
}

}  // namespace
}  // namespace tv::test
