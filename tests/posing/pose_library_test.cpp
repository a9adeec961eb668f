// The pose library: favourites kept across restarts (names, rename,
// delete, damaged stored values), pose files exported and imported, presets.
#include <gtest/gtest.h>

#include <regex>

#include "platform/base64.h"
#include "platform/json.h"
#include "platform/nrbf_list.h"
#include "posing/library/favorite_pose.h"
#include "posing/library/pose_presets.h"
#include "posing/library/pose_share.h"
#include "posing/library/prefs_utility.h"
#include "tests/stage/stage_fixture.h"

namespace tv::test {
namespace {

using Fav = FavoritePoseHandler;

// Reads the preset file itself, not the app's loaded copy, so the tests compare against what is on
// disk.
HumanoidPose Preset(const char* name) {
  return HumanoidPoseFromJson(Files::ReadText(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "poses" / "presets" / name));
}

// Reads the pose back from the character's bones, not from any stored target, so a comparison
// shows what was really applied. It uses the active animator unchecked: a character must be
// loaded, which Launch sees to by running frames.
HumanoidPose CurrentPose() {
  Animator* a = AppStatic::ActiveCharAnimator.Get();
  HumanPoseHandler h(a, a->GetTransform());
  return CharManager::ReadPoseAtOrigin(a->Owner(), h);
}

// The largest difference of any one muscle, not a sum or an average: {0.1, 0.5} against {0.1, 0.2}
// gives 0.3.
float MuscleDistance(const HumanoidPose& a, const HumanoidPose& b) {
  float worst = 0;
  for (size_t i = 0; i < a.muscles.size() && i < b.muscles.size(); ++i)
    worst = std::max(worst, std::fabs(a.muscles[i] - b.muscles[i]));
  // Lists of different length get a huge distance, so a shortened pose can't pass as a close match
  // on the muscles both have.
  return a.muscles.size() == b.muscles.size() ? worst : 1e9f;
}

// The raw pointers belong to the scene of the latest Launch, which looks them all up again.
// Nothing taken from tiles or the dialog before a relaunch may be used after it.
struct LibraryTest : StageTest {
  Fav* fav = nullptr;
  PoseShare* share = nullptr;
  InputField* nameField = nullptr;
  SceneObject* modal = nullptr;

  // A start (or restart) over the same data folder.
  StageScene& Launch() {
    StageScene& s = Start();
    fav = At<Fav>("Stage/Logic");
    share = At<PoseShare>("Stage/Logic");
    modal = fav->UpdateFavNameModal.Get();
    nameField = fav->UpdateFavNameInputField.Get();
    // Gives the new character time to load and reach its first pose before a test reads or changes
    // it.
    s.Frames(7);
    return s;
  }
  void Pose(const HumanoidPose& p) {
    stage->manager->SetPose(p);
    // The bones are read by CurrentPose, so frames have to run between setting a pose and
    // measuring it.
    stage->Frames(6);
  }
  // Goes through the dialog as a user would: the tile opens it, the text is set without firing the
  // field's change callback, and closing it is what stores the name. The ASSERT leaves only this
  // helper, not the calling test.
  void Rename(int tile, const std::string& name) {
    fav->Tiles()[static_cast<size_t>(tile)]->EditThisItem();
    ASSERT_TRUE(modal->ActiveSelf());
    nameField->SetTextWithoutNotify(name);
    fav->HideUpdatePoseNameModal();
    EXPECT_FALSE(modal->ActiveSelf());
  }
  // Takes the text shown on the tiles, which differs from the stored name when that is empty: the
  // tile then shows its position, counted from 1.
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (auto& t : fav->Tiles()) out.push_back(t->ThisText->text);
    return out;
  }
};

TEST_F(LibraryTest, FavouritesComeBackAfterARestartWithNamesRenamesAndDeletes) {
  Launch();
  EXPECT_TRUE(fav->Tiles().empty());
  EXPECT_FALSE(Prefs::HasKey(Fav::FAV_LIST_KEY)) << "a first start stores nothing";
  const char* files[] = {"wave.json", "bow.json", "cheer.json"};
  std::vector<HumanoidPose> saved;
  for (const char* f : files) {
    Pose(Preset(f));
    // Away from the origin and turned: the favourite is the body pose alone.
    AppStatic::CharSceneObject->GetTransform()->SetPositionAndRotation(Vector3(1, 0, 2), Quat::Euler(0, 70, 0));
    // Measured before saving and after the move, so it is the reference for what each tile must
    // bring back.
    saved.push_back(CurrentPose());
    fav->SaveNowPoseToFav();
  }
  Rename(0, "Wave");
  Rename(1, "Bow");
  Rename(2, "Cheer");

  Launch();
  ASSERT_EQ(Labels(), (std::vector<std::string>{"Wave", "Bow", "Cheer"}));
  // Not the order of saving, so a tile that applied its neighbour's pose or the last one would
  // show up.
  for (int i : {2, 0, 1}) {
    fav->Tiles()[static_cast<size_t>(i)]->ChangePoseToThis();
    stage->Frames(6);
    EXPECT_LT(MuscleDistance(CurrentPose(), saved[static_cast<size_t>(i)]), 2e-3f) << files[i];
  }

  // An empty name is allowed. It is stored as "" and the tile falls back to its number, here "1".
  Rename(0, "");
  // Deletes the middle favourite, so "Cheer" moves from index 2 to index 1 and its name and pose
  // must move together.
  fav->Tiles()[1]->HandleDelete();
  stage->Frames(1);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "Cheer"}));
  Launch();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "Cheer"}));
  // The "1" on the tile is made for display and must not leak into the stored names.
  EXPECT_EQ(PrefsUtility::LoadList(Fav::FAV_NAME_LIST_KEY), (std::vector<std::string>{"", "Cheer"}));
  fav->Tiles()[1]->ChangePoseToThis();
  stage->Frames(6);
  // Tile 1 now has to give the third saved pose. If the delete had dropped the name and the pose
  // at different indices, the label would be right and this pose wrong.
  EXPECT_LT(MuscleDistance(CurrentPose(), saved[2]), 2e-3f);

  // Out-of-range deletes and a dialog closed with no tile change nothing.
  fav->DeleteFavItem(2);
  // Two favourites are left, so the valid indices are 0 and 1; 2 is the first past the end and -1
  // the first before the start.
  fav->DeleteFavItem(-1);
  fav->HideUpdatePoseNameModal();
  EXPECT_EQ(fav->Poses().size(), 2u);
  EXPECT_EQ(PrefsUtility::LoadList(Fav::FAV_LIST_KEY).size(), 2u);
}

TEST_F(LibraryTest, UnequalAndDamagedStoredListsKeepTheAppWorkingAndTheRawValue) {
  const std::string pose = HumanoidPoseToJson(Preset("wave.json"));
  {
    // Names shorter than the poses (and a zero tail after the end record).
    Prefs::Reload();
    // Three poses against a single name, so the two lists can't be paired index by index as they
    // stand.
    PrefsUtility::SaveList(Fav::FAV_LIST_KEY, {pose, pose, pose});
    std::vector<uint8_t> names = EncodeNrbfStringList({"First"});
    // The padding comes after the complete list, so a reader that stops at the end record still
    // gets "First".
    names.resize(names.size() + 64, 0);
    Prefs::SetString(Fav::FAV_NAME_LIST_KEY, Base64Encode(names));
    Prefs::Save();
  }
  Launch();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"First", "2", "3"}));
  // The start also writes the evened-out list back: one stored name becomes three, the added ones
  // empty.
  EXPECT_EQ(PrefsUtility::LoadList(Fav::FAV_NAME_LIST_KEY), (std::vector<std::string>{"First", "", ""}));

  Prefs::SetString(Fav::FAV_LIST_KEY, "AAEAAAD/////AQAAAAAAAAAE");  // a stream cut short
  Prefs::Save();
  // Taken before the launch, because that launch sets the names aside too. They are readable
  // themselves, but they pair with the poses by index and mean nothing without them.
  const std::string names_before = Prefs::GetString(Fav::FAV_NAME_LIST_KEY);
  Launch();
  EXPECT_TRUE(fav->Tiles().empty());
  // The copy must be the same text character for character, so that the user's data isn't lost
  // when the list is next saved.
  EXPECT_EQ(Prefs::GetString(Fav::DamagedKey(Fav::FAV_LIST_KEY)), "AAEAAAD/////AQAAAAAAAAAE");
  EXPECT_EQ(Prefs::GetString(Fav::DamagedKey(Fav::FAV_NAME_LIST_KEY)), names_before);
  // The app keeps working: a new favourite is saved and comes back.
  fav->SaveNowPoseToFav();
  Launch();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1"}));
  // Neither saving a new favourite nor another start may replace the copy set aside earlier.
  EXPECT_EQ(Prefs::GetString(Fav::DamagedKey(Fav::FAV_LIST_KEY)), "AAEAAAD/////AQAAAAAAAAAE");
}

TEST_F(LibraryTest, PoseFilesExportAndImportAndBadFilesChangeNothing) {
  StageScene& s = Launch();
  Pose(Preset("point.json"));
  const HumanoidPose exported = CurrentPose();
  share->ExportPoseJson();
  s.Frames(2);
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(FilePicker::ExportsDir())) out.push_back(e.path());
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(std::regex_match(out[0].filename().string(), std::regex("pose[0-9]+\\.json")));
  EXPECT_TRUE(Log::Contains("File exported: True"));
  EXPECT_TRUE(Log::Contains("Permission result: Granted"));

  // Moves away from the exported pose first; otherwise an import that did nothing would pass.
  Pose(Preset("bow.json"));
  // The answer is queued before the import asks for a file, since no one is there to pick one.
  FilePicker::PushAnswer(out[0].string());
  share->ImportPoseJson();
  s.Frames(8);
  EXPECT_TRUE(Log::Contains("Picked file: " + out[0].string()));
  EXPECT_LT(MuscleDistance(CurrentPose(), exported), 2e-3f);

  const std::string good = Files::ReadText(out[0]);
  Json j = ParseJson(good);
  j["muscles"].erase(j["muscles"].end() - 1);
  const std::string short_muscles = DumpJson(j);
  j = ParseJson(good);
  j["muscles"][3] = 0.123456;
  std::string nan = DumpJson(j);
  // JSON has no NaN, so a recognisable number is written first and its eight characters are
  // swapped in the text.
  nan.replace(nan.find("0.123456"), 8, "NaN");
  // Each file has one reason to be refused. The text of upper.JSON is a good pose, so just its
  // extension counts against it, and big.json is the same pose behind enough blanks to pass the
  // size limit.
  const std::pair<const char*, std::string> bad[] = {
      {"m94.json", short_muscles},
      {"nan.json", nan},
      {"text.json", "not a pose"},
      {"upper.JSON", good},
      {"big.json", std::string(PoseShare::kMaxPoseFileBytes + 1, ' ') + good},
  };
  const HumanoidPose before = CurrentPose();
  // Checked besides the bones, because a refused file could leave a changed target that shows
  // later.
  const HumanoidPose target = AppStatic::TargetHumanPose;
  for (const auto& [name, text] : bad) {
    fs::path f = folders.Root() / "bad" / name;
    fs::create_directories(f.parent_path());
    Files::WriteAtomic(f, text);
    FilePicker::PushAnswer(f.string());
    share->ImportPoseJson();
    s.Frames(8);
    // Much tighter than the 2e-3 used after an import: here the pose shouldn't move at all.
    EXPECT_LT(MuscleDistance(CurrentPose(), before), 1e-5f) << name;
    EXPECT_EQ(AppStatic::TargetHumanPose, target) << name;
  }
  FilePicker::PushCancel();
  share->ImportPoseJson();
  s.Frames(2);
  EXPECT_TRUE(Log::Contains("Operation cancelled"));
}

TEST_F(LibraryTest, PresetCategoriesHoldEveryPresetAndApplyIt) {
  auto categories = LoadPoseCategories(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "poses");
  size_t count = 0;
  for (const auto& c : categories) count += c.poses.size();
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "poses" / "presets"))
    files += e.path().extension() == ".json";
  // The default pose lies outside the presets folder, hence the one extra: 10 preset files would
  // mean 11 poses over all categories.
  EXPECT_EQ(count, files + 1) << "every preset and the default pose in a tab";

  StageScene& s = Launch();
  // The app's own preset button of the wave (named after its file).
  SelectPoseButton* button = nullptr;
  for (SelectPoseButton* b : s.scene.FindObjectsOfType<SelectPoseButton>(true))
    if (b->Owner()->Name() == "wave") button = b;
  ASSERT_NE(button, nullptr) << "the wave's preset button";
  button->ChangePoseToThis();
  s.Frames(6);
  EXPECT_LT(MuscleDistance(CurrentPose(), Preset("wave.json")), 2e-3f);
}

}  // namespace
}  // namespace tv::test
