/*
 * Checks language selection from the stored numbers and JSON up to the texts on screen. The
 * fixture gives each test its own preferences folder and a fixed system locale. Binders and
 * choosers are wired to a shared LocalizeMaster first, and app.Step() then brings them up to date.
 * A choice made in either chooser goes through that master, which refreshes the bound texts and
 * the other chooser and stores the selection. The last tests load string tables from folders of
 * JSON files, one for each language.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app.h"
#include "platform/app_services.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "stage/i18n/localize_binders.h"
#include "stage/i18n/localize_choosers.h"
#include "stage/i18n/localize_data.h"
#include "stage/i18n/localize_master.h"
#include "tests/common/temp_dir.h"

namespace tv::Lexilane {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the file is complete on return.
// Earlier content is replaced, and binary mode keeps the bytes as given.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(LanguageTable, NumbersAndDisplayNames) {
  struct Case {
    int number;
    const char* name;
    const char* display;
  } cases[] = {{0, "Afrikaans", "Afrikane"},     {1, "Arabic", "عربى"},
               {10, "English", "English"},       {13, "Finnish", "Suomen kieli, Suomi"},
               {22, "Japanese", "日本語"},       {23, "Korean", "조선말"},
               {31, "SerboCroatian", "srpskohrvatski / српскохрватски"},
               {40, "ChineseSimplified", "中国语 简体字"}, {41, "ChineseTraditional", "中国语 繁體字"},
               {42, "Unknown", "Unknown"}};
  for (const Case& c : cases) {
    auto l = LanguageFromNumber(c.number);
    // ASSERT rather than EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(l) << c.number;
    EXPECT_EQ(LanguageName(*l), c.name);
    EXPECT_EQ(LocalizeMaster::MappingValueNam(*l), c.display);
  }
  // Valid numbers run from 0 to 42, so these are the nearest ones outside on either side.
  EXPECT_FALSE(LanguageFromNumber(-1));
  EXPECT_FALSE(LanguageFromNumber(43));
}

TEST(LocalizeSaveDataJson, StoredFormAndRefusedValues) {
  LocalizeSaveData d{{10, 22}, 22};
  EXPECT_EQ(LocalizeSaveDataToJson(d), R"({"langs":[10,22],"selectedLang":22})");
  // Key order and unknown members do not matter. Language 14 is taken although langs holds only
  // 10: the selection has to be a valid number, not a listed one.
  auto back = LocalizeSaveDataFromJson(R"({"selectedLang":14,"other":1,"langs":[10]})");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->selectedLang, 14);
  EXPECT_EQ(back->langs, std::vector<int>{10});

  // Each text must give an empty optional, not an exception. Here 43 and -1 lie just outside the
  // range, 22.5 is not a whole number and 1e30 does not fit an int. The 99 shows that the entries
  // of langs are range-checked too, even beside a good selectedLang.
  for (const char* bad : {"", "{", "[]", "null", R"({"selectedLang":43})", R"({"selectedLang":-1})",
                          R"({"selectedLang":"22"})", R"({"selectedLang":22.5})", R"({"langs":[99],"selectedLang":10})",
                          R"({"langs":10,"selectedLang":10})", R"({"selectedLang":1e30})"})
    EXPECT_FALSE(LocalizeSaveDataFromJson(bad)) << bad;
}

// ------------------------------------------------------------ scene fixture

struct LocalizeFixture : ::testing::Test {
  // Members are destroyed in reverse order, so the app goes before the scene it refers to and the
  // folder goes last.
  test::TempDir dir{"tolvane-i18n"};
  Scene scene;
  Application app{scene};
  std::shared_ptr<LocalizeMaster> master = std::make_shared<LocalizeMaster>();
  std::shared_ptr<LocalizeData> hello = std::make_shared<LocalizeData>();

  void SetUp() override {
    Log::SetQuiet(true);
    Prefs::UseFolder(dir.Path());
    AppServices::SetSystemLocaleOverride("en_US.UTF-8");
    master->langs = {Language::English, Language::Japanese};
    // Runs parallel to master->langs: the string at index 1 belongs to the language at index 1,
    // Japanese.
    hello->langStrList = {"Hello", "こんにちは"};
    // Differs from the English string so that a test can tell the fallback from a real English
    // match.
    hello->defaultText = "Hello (default)";
  }

  // The asset loaded on a device set to `locale`.
  std::shared_ptr<LocalizeMaster> LoadMaster(const char* locale) {
    // Must come before Load(), which takes the system language when nothing is stored. The
    // override stays in force after this returns.
    AppServices::SetSystemLocaleOverride(locale);
    auto m = std::make_shared<LocalizeMaster>();
    m->langs = master->langs;
    m->Load();
    return m;
  }

  // The returned Text stays empty until its binder has run, so a test has to call app.Step()
  // before reading it.
  Text* BoundText(std::shared_ptr<LocalizeMaster> m, std::shared_ptr<const LocalizeData> data,
                  const std::string& name = "Label") {
    SceneObject* o = scene.CreateObject(name);
    Text* t = o->AddComponent<Text>();
    auto* b = o->AddComponent<LocalizeUIText>();
    b->LocalizeMaster = std::move(m);
    b->LocalizeScritableObject = std::move(data);
    return t;
  }
  Dropdown* Chooser(std::shared_ptr<LocalizeMaster> m) {
    SceneObject* o = scene.CreateObject("Languages");
    Dropdown* d = o->AddComponent<Dropdown>();
    o->AddComponent<LocalizeDropdown>()->lm = std::move(m);
    return d;
  }
  // A radio group with a row template: a check-box image, a label and a button.
  LocalizeRadioGroup* Radio(std::shared_ptr<LocalizeMaster> m) {
    // The group makes one row from this template for each language. Every row needs its own box
    // and label, since the tests expect different colours and captions in RadioList[0] and
    // RadioList[1].
    SceneObject* row = scene.CreateTemplate("Row");
    auto* child = row->AddComponent<LocalizeRadioChild>();
    SceneObject* box = scene.CreateObject("Box", row->GetTransform());
    child->ThisCheckBoxImg = box->AddComponent<UIImage>();
    SceneObject* label = scene.CreateObject("Label", row->GetTransform());
    child->ThisText = label->AddComponent<Text>();
    row->AddComponent<Button>()->Bind("LocalizeRadioChild.ChangeLang", child, &LocalizeRadioChild::ChangeLang);
    auto* group = scene.CreateObject("RadioGroup")->AddComponent<LocalizeRadioGroup>();
    group->lm = std::move(m);
    group->RadioChildTemplate = row;
    return group;
  }
  static Color Lit() { return Color32(80, 220, 255, 255).ToColor(); }
};

TEST_F(LocalizeFixture, ResolutionRule) {
  struct Case {
    const char* what;
    Language selected;
    std::vector<std::string> list;
    std::string expected;
  } cases[] = {
      {"listed language", Language::Japanese, {"Hello", "こんにちは"}, "こんにちは"},
      {"first language", Language::English, {"Hello", "こんにちは"}, "Hello"},
      {"language not in langs", Language::French, {"Hello", "こんにちは"}, "Hello (default)"},
      {"binder list shorter than langs", Language::Japanese, {"Hello"}, "Hello (default)"},
      {"empty binder list", Language::English, {}, "Hello (default)"},
  };
  // Resolving finds the position of the selected language in langs and takes the string at that
  // position. Japanese is at 1, so a list with one string has nothing there and the default text
  // is used; French has no position at all and ends the same way.
  for (const Case& c : cases) {
    master->selectedLang = c.selected;
    hello->langStrList = c.list;
    EXPECT_EQ(hello->Resolve(*master), c.expected) << c.what;
  }
}

TEST_F(LocalizeFixture, FirstRunTakesTheSystemLanguageAndStoresNothing) {
  auto ja = LoadMaster("ja_JP.UTF-8");
  EXPECT_EQ(ja->GetSelectedLang(), Language::Japanese);
  Text* t = BoundText(ja, hello);
  app.Step();
  EXPECT_EQ(t->text, "こんにちは");
  // The system language is used but not stored. Until the user makes a choice, each start follows
  // the device again.
  EXPECT_FALSE(Prefs::HasKey("Lexilane"));
}

TEST_F(LocalizeFixture, UnlistedSystemLanguageShowsDefaults) {
  auto fr = LoadMaster("fr_FR.UTF-8");
  EXPECT_EQ(fr->GetSelectedLang(), Language::French);
  Text* t = BoundText(fr, hello);
  SceneObject* pic = scene.CreateObject("Flag");
  UIImage* img = pic->AddComponent<UIImage>();
  auto* ib = pic->AddComponent<LocalizeUIImage>();
  ib->LocalizeMaster = fr;
  ib->langSpriteList = {nullptr, nullptr};
  Dropdown* d = Chooser(fr);
  LocalizeRadioGroup* g = Radio(fr);
  app.Step();
  EXPECT_EQ(t->text, "Hello (default)");
  EXPECT_EQ(img->sprite, nullptr);  // the default sprite (none here)
  // French has no row, so the dropdown rests at 0 although English is not selected. The radio
  // group can show this state properly: no row is lit.
  EXPECT_EQ(d->Value(), 0);
  ASSERT_EQ(d->Options().size(), 2u);
  EXPECT_EQ(d->Options()[1].text, "日本語");
  ASSERT_EQ(g->RadioList.size(), 2u);
  for (auto& row : g->RadioList) EXPECT_EQ(row->ThisCheckBoxImg->color, Color::White());
  EXPECT_EQ(g->RadioList[1]->ThisText->text, "日本語");
  EXPECT_FALSE(Prefs::HasKey("Lexilane"));
}

TEST_F(LocalizeFixture, SwitchingChangesEveryBoundTextAndSurvivesARestart) {
  auto m = LoadMaster("en_US.UTF-8");
  auto bye = std::make_shared<LocalizeData>();
  bye->langStrList = {"Bye", "さようなら"};
  Text* a = BoundText(m, hello, "A");
  Text* b = BoundText(m, bye, "B");
  // A control's caption and a panel's title bind too.
  SceneObject* btn = scene.CreateObject("Button");
  Button* button = btn->AddComponent<Button>("x");
  auto* bb = btn->AddComponent<LocalizeUIText>();
  bb->LocalizeMaster = m;
  bb->LocalizeScritableObject = bye;
  // An inactive binder catches up when it is activated.
  Text* hidden = BoundText(m, hello, "Hidden");
  // Deactivated before the first step, so this binder has not run yet and its text is still empty.
  hidden->Owner()->SetActive(false);
  Dropdown* d = Chooser(m);
  LocalizeRadioGroup* g = Radio(m);
  app.Step();
  EXPECT_EQ(a->text, "Hello");
  EXPECT_EQ(button->caption, "Bye");
  ASSERT_EQ(g->RadioList.size(), 2u);
  EXPECT_EQ(g->RadioList[0]->ThisCheckBoxImg->color, Lit());

  // Takes effect at once: there is no app.Step() between this call and the checks below.
  d->SetValue(1);  // the user picks Japanese
  EXPECT_EQ(m->GetSelectedLang(), Language::Japanese);
  EXPECT_EQ(a->text, "こんにちは");
  EXPECT_EQ(b->text, "さようなら");
  EXPECT_EQ(button->caption, "さようなら");
  EXPECT_EQ(g->RadioList[0]->ThisCheckBoxImg->color, Color::White());
  EXPECT_EQ(g->RadioList[1]->ThisCheckBoxImg->color, Lit());
  EXPECT_EQ(Prefs::GetString("Lexilane"), R"({"langs":[10,22],"selectedLang":22})");
  // The switch does not reach an inactive binder. Activating the object is enough to update it,
  // again without a step.
  EXPECT_EQ(hidden->text, "");
  hidden->Owner()->SetActive(true);
  EXPECT_EQ(hidden->text, "こんにちは");

  // Back to English through a radio row's button.
  ASSERT_TRUE(g->RadioList[0]->GetComponent<Button>());
  // Calls the method that the row's button is bound to.
  g->RadioList[0]->ChangeLang();
  EXPECT_EQ(a->text, "Hello");
  // The dropdown follows a choice made in the radio group because both use the same master.
  EXPECT_EQ(d->Value(), 0);
  // Leaves Japanese as the stored choice for the restart below.
  d->SetValue(1);

  // A restart on an English device starts in Japanese.
  Prefs::Reload();
  // A new master stands for the restarted app. The device is set to English, so Japanese can only
  // come from the stored value.
  auto again = LoadMaster("en_US.UTF-8");
  EXPECT_EQ(again->GetSelectedLang(), Language::Japanese);
}

TEST_F(LocalizeFixture, PickingTheSelectedRowDoesNothing) {
  auto m = LoadMaster("ja_JP.UTF-8");
  Text* t = BoundText(m, hello);
  LocalizeRadioGroup* g = Radio(m);
  app.Step();
  ASSERT_EQ(g->RadioList.size(), 2u);
  // A marker that any refresh of the binder would overwrite; finding it intact proves that no
  // change was announced.
  t->text = "changed";
  g->RadioList[1]->ChangeLang();  // Japanese again
  EXPECT_EQ(t->text, "changed");
  EXPECT_FALSE(Prefs::HasKey("Lexilane"));
  // Indices outside the list change nothing either.
  g->RadioValueChanged(2);
  g->RadioValueChanged(-1);
  EXPECT_FALSE(Prefs::HasKey("Lexilane"));
  EXPECT_EQ(m->GetSelectedLang(), Language::Japanese);
}

TEST_F(LocalizeFixture, UnreadableOrOutOfRangeStoredValueChangesNothing) {
  for (const char* stored : {"not json", R"({"langs":[10,22],"selectedLang":77})", R"({"selectedLang":"ja"})"}) {
    Prefs::SetString("Lexilane", stored);
    // The device is Japanese so that the two fallbacks can be told apart. A refused value does not
    // count as a first run: the system language is not consulted and the master keeps the
    // selection it had before loading.
    auto m = LoadMaster("ja_JP.UTF-8");
    EXPECT_EQ(m->GetSelectedLang(), Language::English) << stored;  // as the asset holds it
    EXPECT_EQ(Prefs::GetString("Lexilane"), stored);  // left alone
  }
}

TEST_F(LocalizeFixture, ChoosersWithoutAMasterLogAndStayEmpty) {
  Dropdown* d = Chooser(nullptr);
  // An option already present shows that the chooser gives up before it clears or fills the list.
  d->AddOptions(std::vector<std::string>{"keep"});
  LocalizeRadioGroup* g = Radio(master);
  // This group has a master but no template, so it reports a different message from the
  // dropdown's.
  g->RadioChildTemplate = nullptr;
  app.Step();
  EXPECT_TRUE(Log::Contains("lm (LocalizeMaster) must be setted."));
  EXPECT_TRUE(Log::Contains("RadioChildTemplate must be setted."));
  EXPECT_EQ(d->Options().size(), 1u);
  EXPECT_TRUE(g->RadioList.empty());
}

// ------------------------------------------------------------ string tables

TEST(LocalizeStringTableTest, AppTablesHaveEnglishAndJapaneseForEveryText) {
  auto table = LocalizeStringTable::LoadFolder(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "i18n");
  ASSERT_EQ(table.Languages(), (std::vector<Language>{Language::English, Language::Japanese}));
  ASSERT_FALSE(table.Entries().empty());
  // Every key of the Japanese file is a key of the English one, and back.
  auto ja = FromJson<std::map<std::string, std::string>>(
      Files::ReadText(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "i18n/Japanese.json"));
  // Equal sizes, together with every table key being found in the Japanese file, mean that the two
  // key sets are the same.
  EXPECT_EQ(ja.size(), table.Entries().size());
  for (const auto& [key, data] : table.Entries()) {
    EXPECT_TRUE(ja.count(key)) << key << " has no Japanese text";
    ASSERT_EQ(data->langStrList.size(), 2u);
    EXPECT_EQ(data->langStrList[0], data->defaultText);
    EXPECT_FALSE(data->langStrList[1].empty()) << key;
  }
}

TEST(LocalizeStringTableTest, MissingKeysFallBackAndBadFilesAreRefused) {
  test::TempDir dir{"tolvane-i18n"};
  WriteFile(dir.Path() / "English.json", R"({"save":"Save","load":"Load"})");
  WriteFile(dir.Path() / "Japanese.json", R"({"save":"保存"})");
  WriteFile(dir.Path() / "notes.txt", "ignored");
  auto table = LocalizeStringTable::LoadFolder(dir.Path());
  EXPECT_EQ(table.Get("save")->langStrList, (std::vector<std::string>{"Save", "保存"}));
  // A key missing from Japanese takes the English text, which keeps the list as long as the list
  // of languages.
  EXPECT_EQ(table.Get("load")->langStrList, (std::vector<std::string>{"Load", "Load"}));
  // Compares pointers: both lookups must lead to the same entry, not to equal copies.
  EXPECT_EQ(table.FindByDefaultText("Load"), table.Get("load"));
  EXPECT_EQ(table.Get("nothing"), nullptr);

  WriteFile(dir.Path() / "Japanese.json", R"({"save":3})");
  try {
    LocalizeStringTable::LoadFolder(dir.Path());
    FAIL() << "a number as a text was taken";
  } catch (const FormatError& e) {
    // The message has to name the file, since a folder holds several.
    EXPECT_NE(std::string(e.what()).find("Japanese.json"), std::string::npos) << e.what();
  }
  // Japanese is made valid again first, so only the missing English file can cause the error. That
  // is a FileError, unlike the FormatError for bad content.
  WriteFile(dir.Path() / "Japanese.json", R"({"save":"保存"})");
  fs::remove(dir.Path() / "English.json");
  EXPECT_THROW(LocalizeStringTable::LoadFolder(dir.Path()), FileError);
}

}  // namespace
}  // namespace tv::Lexilane
