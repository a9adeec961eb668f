// Favourites of the effect state: naming, saving, restoring at start and
// deleting, with their files under "postEffects".
#include <gtest/gtest.h>

#include <fstream>

#include "platform/errors.h"
#include "stage/effects/effect_preset_button.h"
#include "tests/effects/effects_scene_fixture.h"

namespace tv::testing {
namespace {

fs::path FavoritesDir(const test::AppFolders& f) { return f.Data() / "postEffects"; }

// Creates the folder first, because tests place files before any scene has been built. The
// temporary stream closes at the end of the statement, so the file is complete on return.
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a comparison with the expected JSON
// fails instead of throwing.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Three scenes run one after another over the same folder: the first saves, the second restores,
// applies and deletes, and the third shows that the deletion lasts. Each scene is destroyed before
// the next is built, so only the files carry anything over.
TEST(FavoritePostEffects, AFavouriteSurvivesARestartAndItsDeletionRemovesTheFile) {
  // Declared before the scenes, so the folder outlives them and is still there while an
  // EffectsScene destructor waits for file work.
  test::AppFolders folder;
  PostEffectsData saved;
  {
    EffectsScene s;
    ASSERT_TRUE(s.StepUntil([&] { return s.favorites->Restored(); }));
    EXPECT_TRUE(fs::is_directory(FavoritesDir(folder)));
    EffectHandler& h = *s.handler;
    h.ToneMappingACESToggle->SetIsOn(true);
    h.BlizzardToggle->SetIsOn(true);
    s.Control<Slider>("Canvas/EffectsPanel/BlizzardContent/SizeSlider").SetValue(2.5f);
    h.ContrastToggle->SetIsOn(true);
    // Taken after the last change to the effects and before the dialog opens; both the saved file
    // and the state applied after the restart are compared with this record.
    saved = h.GeneratePostEffectData();

    // The naming dialog: open, type, add.
    s.Control<Button>("Canvas/EffectsPanel/Favorites/OpenFavoriteModal").onClick.Invoke();
    auto& input = s.Control<InputField>("Canvas/EffectsPanel/Favorites/FavoriteModal/FavoriteNameInput");
    auto& add = s.Control<Button>("Canvas/EffectsPanel/Favorites/FavoriteModal/Buttons/AddButton");
    EXPECT_TRUE(s.favorites->FavoriteModal->ActiveSelf());
    EXPECT_FALSE(add.Interactable());
    input.SetText("Sunset");
    EXPECT_TRUE(add.Interactable());
    add.onClick.Invoke();
    EXPECT_FALSE(s.favorites->FavoriteModal->ActiveSelf());
    // The button appears only after the write has succeeded, so once its name shows the file can
    // be read.
    ASSERT_TRUE(s.StepUntil([&] { return s.FavoriteNames().size() == 1; }));
    EXPECT_EQ(s.FavoriteNames()[0], "Sunset");
    EXPECT_EQ(ReadFile(FavoritesDir(folder) / "Sunset.json"), PostEffectsDataToJson(saved));
    // Nothing but the favourite is left in the folder (no temporary file).
    EXPECT_EQ(std::distance(fs::directory_iterator(FavoritesDir(folder)), fs::directory_iterator()), 1);
  }
  {
    EffectsScene s;  // a restart over the same folder
    ASSERT_TRUE(s.StepUntil([&] { return s.favorites->Restored(); }));
    ASSERT_EQ(s.FavoriteNames(), std::vector<std::string>{"Sunset"});
    // A restart brings back the list of favourites but not the effects that were on, so the Apply
    // below is what switches Blizzard on.
    EXPECT_FALSE(s.handler->BlizzardToggle->IsOn());
    s.FavoriteButton(0)->Apply();
    EXPECT_EQ(PostEffectsDataToJson(s.handler->GeneratePostEffectData()), PostEffectsDataToJson(saved));
    // Checks the filter itself and not just the controls: the 2.5 set on the slider in the first
    // run has to reach it.
    EXPECT_EQ(s.handler->BlizzardFilter->Size(), 2.5f);
    // Delete through the button's own control.
    SceneObject* button = s.FavoriteButton(0)->Owner();
    button->GetTransform()->Find("Delete")->Owner()->GetComponent<Button>()->onClick.Invoke();
    s.app.Step();
    EXPECT_TRUE(s.FavoriteNames().empty());
    EXPECT_FALSE(fs::exists(FavoritesDir(folder) / "Sunset.json"));
  }
  {
    EffectsScene s;
    ASSERT_TRUE(s.StepUntil([&] { return s.favorites->Restored(); }));
    EXPECT_TRUE(s.FavoriteNames().empty());
  }
}

// The rule is tested twice: directly through IsUsableName for the whole list, then through the
// dialog for the names its text field keeps unchanged.
TEST(FavoritePostEffects, UnusableNamesKeepAddDisabledAndWriteNothing) {
  test::AppFolders folder;
  EffectsScene s;
  ASSERT_TRUE(s.StepUntil([&] { return s.favorites->Restored(); }));
  auto& input = s.Control<InputField>("Canvas/EffectsPanel/Favorites/FavoriteModal/FavoriteNameInput");
  auto& add = s.Control<Button>("Canvas/EffectsPanel/Favorites/FavoriteModal/Buttons/AddButton");
  // The explicit length 3 keeps the zero byte, since building from the plain literal would stop at
  // "a". The last name has 251 characters, and with the 5 of ".json" it makes 256, one more than
  // the 255 bytes common file systems allow for a name.
  const std::string names[] = {"", ".", "..", "a/b", "a\\b", "../up", std::string("a\0b", 3), "tab\there",
                               std::string(251, 'x')};
  for (const std::string& name : names) EXPECT_FALSE(s.favorites->IsUsableName(name)) << name;
  EXPECT_TRUE(s.favorites->IsUsableName("Sunset at 5"));
  // Typed into the dialog (the field keeps these as typed).
  for (const char* name : {"", ".", "..", "a/b", "a\\b", "../up"}) {
    SCOPED_TRACE(name);
    s.favorites->HandleFavoriteModal(true);
    // Opening the dialog has to clear what the previous round typed, or the disabled button would
    // prove nothing about an empty field.
    EXPECT_EQ(input.Text(), "");
    EXPECT_FALSE(add.Interactable());
    input.SetText(name);
    ASSERT_EQ(input.Text(), name);
    EXPECT_FALSE(add.Interactable());
    s.favorites->Add();  // refused even when called directly
  }
  // The condition is never true, so this runs all 200 frames and waits for file work in each,
  // giving a wrongly started write time to show up.
  s.StepUntil([] { return false; });
  EXPECT_TRUE(s.FavoriteNames().empty());
  EXPECT_TRUE(fs::is_empty(FavoritesDir(folder)));
  EXPECT_FALSE(fs::exists(folder.Root() / "up.json"));
}

TEST(FavoritePostEffects, RestoringTakesExactJsonFilesAndSkipsBrokenOnes) {
  test::AppFolders folder;
  PostEffectsData warm;
  warm.Sepia = {true, 0.5f};
  PostEffectsData cold;
  cold.RGB = {true, Color32(200, 220, 255, 255)};
  fs::path dir = FavoritesDir(folder);
  WriteFile(dir / "Warm.json", PostEffectsDataToJson(warm));
  WriteFile(dir / "Cool.json", PostEffectsDataToJson(cold));
  WriteFile(dir / "notes.txt", "not a favourite");
  // The content is valid, so only the upper-case extension can keep this file out.
  WriteFile(dir / "Cold.JSON", PostEffectsDataToJson(cold));
  // Cut off in the middle of "true", so the text does not parse at all.
  WriteFile(dir / "Broken.json", "{\"ToneMappingACES\":tru");
  // Well-formed JSON, but a red of 999 does not fit a colour channel, which ends at 255.
  WriteFile(dir / "Wrong.json", "{\"Outline\":{\"Active\":true,\"OutlineColor\":{\"r\":999}}}");
  // A folder whose name matches the pattern must be passed over as well.
  fs::create_directories(dir / "Folder.json");
  // Cleared before the scene is built, because restoring starts with the scene and its messages
  // are checked below.
  Log::Clear();
  EffectsScene s;
  ASSERT_TRUE(s.StepUntil([&] { return s.favorites->Restored(); }));
  std::vector<std::string> names = s.FavoriteNames();
  // Directory order is not specified, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Cool", "Warm"}));
  EXPECT_TRUE(Log::Contains("Broken.json"));
  EXPECT_TRUE(Log::Contains("Wrong.json"));
  // A button's record is the file's.
  for (size_t i = 0; i < 2; ++i)
    if (s.FavoriteButton(i)->ThisFileName == "Warm") {
      s.FavoriteButton(i)->Apply();
      EXPECT_TRUE(s.handler->SepiaToggle->IsOn());
      EXPECT_EQ(s.handler->SepiaFilter->Fade(), 0.5f);
    }
}

TEST(FavoritePostEffects, DeletingAFavouriteWhoseFileIsGoneStillRemovesTheButton) {
  test::AppFolders folder;
  WriteFile(FavoritesDir(folder) / "Gone.json", PostEffectsDataToJson(PostEffectsData{}));
  EffectsScene s;
  ASSERT_TRUE(s.StepUntil([&] { return s.FavoriteNames().size() == 1; }));
  // Removed behind the button's back, after the favourite was restored, so Delete finds no file.
  fs::remove(FavoritesDir(folder) / "Gone.json");
  s.FavoriteButton(0)->Delete();
  s.app.Step();
  EXPECT_TRUE(s.FavoriteNames().empty());
}

TEST(FavoritePostEffects, AFailedWriteMakesNoButtonAndKeepsTheOldFile) {
  test::AppFolders folder;
  PostEffectsData old;
  old.Glitch = {true, 0.5f};
  WriteFile(FavoritesDir(folder) / "Mine.json", PostEffectsDataToJson(old));
  EffectsScene s;
  ASSERT_TRUE(s.StepUntil([&] { return s.favorites->Restored(); }));
  ASSERT_EQ(s.FavoriteNames().size(), 1u);
  // Throws just before the new file would take the old one's name, the last moment at which a save
  // can fail with the old content still in place.
  Files::SetBeforeRenameHookForTests([](const fs::path&) { throw FileError("disk full"); });
  Log::Clear();
  // Makes the current state differ from the old record, which has only Glitch on, so an
  // overwritten file would show in the last comparison.
  s.handler->SepiaToggle->SetIsOn(true);
  s.favorites->HandleFavoriteModal(true);
  s.favorites->FavoriteNameInput->SetText("Mine");
  s.favorites->Add();
  bool logged = s.StepUntil([] { return Log::Contains("Favourite effects Mine not saved"); });
  // The hook is global and would make saves in later tests of the same process fail. The result is
  // therefore kept in a variable and checked only after the hook is gone.
  Files::SetBeforeRenameHookForTests({});
  EXPECT_TRUE(logged);
  // The one button is the one restored from the old file; the failed save added no second.
  EXPECT_EQ(s.FavoriteNames().size(), 1u);
  EXPECT_EQ(ReadFile(FavoritesDir(folder) / "Mine.json"), PostEffectsDataToJson(old));
}

TEST(EffectPresetButton, AppliesItsRecordAndIgnoresABrokenText) {
  test::AppFolders folder;
  EffectsScene s;
  auto& preset = s.Control<EffectPresetButton>("Canvas/EffectsPanel/Presets/Row0/Preset0");
  s.Control<Button>("Canvas/EffectsPanel/Presets/Row0/Preset0").onClick.Invoke();
  EXPECT_EQ(PostEffectsDataToJson(s.handler->GeneratePostEffectData()).substr(0, 40),
            PostEffectsDataToJson(preset.ThisData).substr(0, 40));
  EXPECT_TRUE(s.handler->ToneMappingACESToggle->IsOn());
  // A preset whose text does not parse changes nothing.
  SceneObject* o = s.scene.CreateObject("BadPreset");
  auto* bad = o->AddComponent<EffectPresetButton>("{not json");
  // Cleared after the component is added, so the message has to come from the step that follows.
  Log::Clear();
  s.app.Step();
  EXPECT_TRUE(Log::Contains("BadPreset"));
  // Tone mapping is still on from the good preset, so applying a record with everything off would
  // show here.
  bad->Apply();
  EXPECT_TRUE(s.handler->ToneMappingACESToggle->IsOn());
}

}  // namespace
}  // namespace tv::testing
