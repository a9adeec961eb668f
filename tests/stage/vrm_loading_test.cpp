// Picking and loading VRM files: the extension check, the avatar copy that a
// damaged file never replaces, the busy picker, and the stored file at start.
#include <sys/stat.h>

#include <cmath>
#include <fstream>

#include "tests/stage/stage_fixture.h"
#include "platform/vrm/glb_writer.h"
#include "platform/vrm/vrm_instance.h"
#include "stage/characters/pose_scriptable.h"
#include "stage/i18n/localize_data.h"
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

TEST_F(VrmLoadingTest, ARefusedFileShowsWhyInTheUsersLanguage) {
  MiniVrm needs = MakeMiniVrm();
  needs.writer.Doc()["extensionsRequired"] = {"KHR_texture_basisu"};
  MiniVrm lost = MakeMiniVrm();
  lost.writer.Doc()["extensions"]["VRMC_vrm"]["humanoid"]["humanBones"]["hips"]["node"] = 999;
  GlbWriter plain;
  const std::vector<Vector3> tri = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  plain.Push("meshes", {{"primitives", Json::array({{{"attributes", {{"POSITION", plain.AddVec3(tri, true)}}}}})}});
  plain.Push("nodes", {{"mesh", 0}});
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    const char* english;
  };
  const Case cases[] = {
      {"cut.vrm", DamagedVrm(), "The file is cut off before its end:"},
      {"empty.vrm", {}, "The file is empty:"},
      {"text.vrm", {'h', 'e', 'l', 'l', 'o'}, "Not a VRM or glTF file:"},
      {"needs.vrm", needs.Bytes(), "The file needs KHR_texture_basisu, which this app does not read:"},
      {"lost.vrm", lost.Bytes(), "The humanoid bone hips points at a part that does not exist:"},
      {"prop.vrm", plain.Bytes(), "A 3D model without VRM avatar data:"},
  };
  // The app's loader, with its message line and the app's string table.
  StageScene& s = Start();
  Text* reason = s.loader->ErrorReason.Get();
  auto language = s.loader->Language;
  ASSERT_TRUE(reason && s.loader->Strings && language);
  s.Frames(1);
  for (const Case& c : cases) {
    Pick(s, WriteFile(folders.Root() / "picked" / c.file, c.bytes).string());
    EXPECT_TRUE(s.errorArea->ActiveSelf()) << c.file;
    EXPECT_EQ(s.errorText->text, c.file);
    EXPECT_EQ(reason->text, c.english) << c.file;
  }
  EXPECT_EQ(s.Characters().size(), 1u);
  language->SetSelectedLang(Lexilane::Language::Japanese);
  Pick(s, WriteFile(folders.Root() / "picked" / "model.VRM", GoodVrm()).string());
  EXPECT_EQ(reason->text, "VRMファイルではありません:");
  Pick(s, (folders.Root() / "picked" / "needs.vrm").string());
  EXPECT_EQ(reason->text, "このアプリが読めない KHR_texture_basisu が必要なファイルです:");
}

TEST_F(VrmLoadingTest, APipeOrAFolderPickedAsAModelIsRefusedWithoutWaitingAndNamedAsPicked) {
  StageScene& s = Start();
  s.Frames(1);
  fs::create_directories(folders.Root() / "picked" / "folder.vrm");
  const fs::path pipe = folders.Root() / "picked" / "pipe.vrm";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const char* name : {"pipe.vrm", "folder.vrm"}) {
    Log::Clear();
    const fs::path picked = folders.Root() / "picked" / name;
    Pick(s, picked.string());
    EXPECT_TRUE(s.errorArea->ActiveSelf()) << name;
    EXPECT_EQ(s.errorText->text, name);
    EXPECT_TRUE(Log::Contains(picked.string() + ": not a regular file")) << name;
    EXPECT_FALSE(Log::Contains(".loading-")) << "messages name the user's file, not the internal copy";
    EXPECT_EQ(s.Characters().size(), 1u);
    EXPECT_FALSE(Files::Exists(Copy()));
  }
  // A file refused by the model reader is named as picked too.
  Log::Clear();
  const fs::path cut = WriteFile(folders.Root() / "picked" / "cut.vrm", DamagedVrm());
  Pick(s, cut.string());
  EXPECT_TRUE(Log::Contains(cut.string() + ": ")) << "the reader's message names the picked file";
  EXPECT_FALSE(Log::Contains(".loading-"));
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
  EXPECT_NE(s.Characters()[0]->Name().rfind(s.BuiltInName(0), 0), 0u);

  WriteFile(Copy(), DamagedVrm());
  Prefs::SetInt("CHAR_ACTIVE_INDEX_KEY", 1);
  StageScene& again = Start();
  again.Frames(1);
  again.FinishLoads();
  ASSERT_EQ(again.Characters().size(), 1u);
  EXPECT_FALSE(AppStatic::UsingVrmrFlag);
  EXPECT_EQ(again.Characters()[0]->Name().rfind(again.BuiltInName(1), 0), 0u) << "the built-in one of the stored index";
  EXPECT_EQ(Prefs::GetString("VRM_PATH"), Copy().string()) << "the next start tries the file again";
}

}  // namespace
}  // namespace tv::test

namespace tv::test {
namespace {

TEST_F(VrmLoadingTest, AFileThatArrivesWithTheRestoredAvatarLeavesBothInTheStagesPose) {
  WriteFile(Copy(), GoodVrm());
  Prefs::SetString("VRM_PATH", Copy().string());
  StageScene& s = Start();
  s.Frames(1);  // the stored avatar is being restored
  FilePicker::PushAnswer(WriteFile(folders.Root() / "picked" / "other.vrm", GoodVrm(MiniVersion::V0)).string());
  s.loader->LoadVRM();
  // Both parses finish before the next frame, so both arrive in one frame.
  for (int i = 0; i < 200 && VrmLoader::PendingLoads() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (i == 100) s.Frames(1);
  }
  s.FinishLoads(8);
  ASSERT_EQ(s.Characters().size(), 2u);
  const HumanoidPose want = *ParsePoseText(DefaultPoseText(), "default");
  for (SceneObject* ch : s.Characters()) {
    HumanPoseHandler handler(ch->GetComponent<Animator>());
    HumanoidPose got, posed;
    handler.GetHumanPose(got);
    // The stage's pose as this avatar can hold it.
    handler.SetHumanPose(want);
    handler.GetHumanPose(posed);
    float worst = 0;
    for (size_t i = 0; i < got.muscles.size(); ++i) worst = std::max(worst, std::fabs(got.muscles[i] - posed.muscles[i]));
    EXPECT_LT(worst, 2e-3f) << ch->Name() << " is not in the stage's pose";
  }
}

TEST_F(VrmLoadingTest, TheFacePanelsFollowTheLoadedCharacter) {
  StageScene& s = Start();
  s.Frames(1);
  // One slider per expression of the active character, named after it.
  auto slider_names = [] {
    std::vector<std::string> out;
    for (const auto& sl : AppStatic::EmoteHandler->ExpressionSliders()) out.push_back(sl->Owner()->Name());
    return out;
  };
  const auto built_in = vrm_bridge::ExpressionNames(AppStatic::CharSceneObject.Get());
  EXPECT_EQ(slider_names(), built_in);
  Pick(s, WriteFile(folders.Root() / "picked" / "face.vrm", GoodVrm()).string());
  SceneObject* ch = AppStatic::CharSceneObject.Get();
  auto names = vrm_bridge::ExpressionNames(ch);
  ASSERT_FALSE(names.empty());
  ASSERT_NE(names, built_in);
  EXPECT_EQ(slider_names(), names);
  const auto& sliders = AppStatic::EmoteHandler->ExpressionSliders();
  ASSERT_EQ(sliders.size(), names.size());
  sliders.back()->SetValue(0.75f);
  VrmInstance* vrm = AppStatic::TargetVrmInstance.Get();
  ASSERT_TRUE(vrm);
  EXPECT_FLOAT_EQ(vrm->GetWeight(vrm->ExpressionKeys().back()), 0.75f);
  EXPECT_FALSE(AppStatic::WithBlendShapeSkinnedMeshRendererList.empty());
  EXPECT_FALSE(AppStatic::EmoteHandler->BlendShapeSliders().empty());

  // Back to the first character: its panels replace these.
  s.strip->SwitchActiveCharacter(0);
  s.Frames(1);
  EXPECT_EQ(slider_names(), built_in);
}

}  // namespace
}  // namespace tv::test
