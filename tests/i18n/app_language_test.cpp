// The language area of the app's scene: every text of the capture, VMC and
// language panels has its strings, and choosing a language in the panel
// changes them all and survives a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/app_scene.h"
#include "platform/app.h"
#include "platform/app_services.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "stage/characters/app_static.h"
#include "stage/i18n/localize_binders.h"
#include "stage/i18n/localize_choosers.h"
#include "stage/i18n/localize_data.h"
#include "tests/common/app_folders.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using namespace Lexilane;

// The app's scene with the shell and the areas of this package.
struct AppScene {
  Scene scene;
  Application app{scene};
  app::AppContext ctx{scene, app};

  AppScene() {
    scene.MakeCurrent();
    ctx.width = 540;
    ctx.height = 960;
    app::BuildShell(ctx);
    app::BuildCapture(ctx);
    app::BuildVmc(ctx);
    app::BuildLanguage(ctx);
    app.Step();
    // Open every panel: inactive binders and choosers catch up when shown.
    for (const char* panel : {"Canvas/PhotoPanel", "Canvas/VideoPanel", "Canvas/VmcPanel", "Canvas/LanguagePanel"})
      if (SceneObject* o = UI::FindByPath(panel)) o->SetActive(true);
    app.Step();
  }

  template <typename T>
  T* Find(const char* path) {
    SceneObject* o = UI::FindByPath(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

// What an object shows: its Text, its control's caption or its panel's title.
std::string Shown(SceneObject* o) {
  if (auto* t = o->GetComponent<Text>()) return t->text;
  if (auto* c = o->GetComponent<Selectable>()) return c->caption;
  if (auto* p = o->GetComponent<Panel>()) return p->title;
  return {};
}

// Every object under the canvas that shows a text, with the text; not the
// language rows, which show each language's own name.
void Collect(Transform* t, std::map<SceneObject*, std::string>& out) {
  SceneObject* o = t->Owner();
  if (o->Name() == "Languages") return;
  if (std::string s = Shown(o); !s.empty()) out[o] = s;
  for (Transform* c : t->Children()) Collect(c, out);
}

const LocalizeStringTable& Table() {
  static const LocalizeStringTable table =
      LocalizeStringTable::LoadFolder(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "i18n");
  return table;
}

// The Japanese string of an English text.
std::string Japanese(const std::string& english) {
  auto data = Table().FindByDefaultText(english);
  return data ? data->langStrList.at(1) : "(none)";
}

TEST(AppLanguage, EveryTextIsBoundAndChoosingALanguageChangesThemAndIsKept) {
  Log::SetQuiet(true);
  test::AppFolders folders;
  AppServices::SetSystemLocaleOverride("en_GB.UTF-8");
  ASSERT_EQ(Table().Languages(), (std::vector<Language>{Language::English, Language::Japanese}));

  std::map<SceneObject*, std::string> english;
  {
    AppScene s;
    SceneObject* canvas = UI::FindByPath("Canvas");
    ASSERT_TRUE(canvas);
    Collect(canvas->GetTransform(), english);
    ASSERT_GT(english.size(), 20u);
    for (auto& [obj, text] : english) {
      if (text == "Tolvane") continue;  // the app's name
      EXPECT_TRUE(obj->GetComponent<LocalizeUIText>()) << UI::PathOf(obj) << " \"" << text << "\" has no strings";
    }

    // Japanese from the panel's dropdown.
    auto* dropdown = s.Find<Dropdown>("Canvas/LanguagePanel/Dropdown");
    ASSERT_TRUE(dropdown);
    ASSERT_EQ(dropdown->Options().size(), 2u);
    EXPECT_EQ(dropdown->Value(), 0);
    SceneObject* panel = UI::FindByPath("Canvas/LanguagePanel");
    panel->SetActive(true);
    dropdown->SetValue(1);
    EXPECT_FALSE(panel->ActiveSelf()) << "a choice closes the language panel";
    EXPECT_EQ(Prefs::GetString("Lexilane"), R"({"langs":[10,22],"selectedLang":22})");
    for (auto& [obj, text] : english)
      if (obj->GetComponent<LocalizeUIText>() && obj->ActiveInHierarchy()) {
        EXPECT_EQ(Shown(obj), Japanese(text)) << UI::PathOf(obj);
      }
    // A hidden text catches up when it is shown.
    SceneObject* stop = UI::FindByPath("Canvas/VmcPanel/Stop");
    ASSERT_FALSE(stop->ActiveSelf());
    EXPECT_EQ(Shown(stop), "Stop");
    stop->SetActive(true);
    s.app.Step();
    EXPECT_EQ(Shown(stop), Japanese("Stop"));
    EXPECT_EQ(s.Find<Button>("Canvas/PhotoPanel/Gallery")->caption, "ギャラリーに保存");

    // The English row of the language list brings English back, and lights only itself.
    auto* rows = UI::FindByPath("Canvas/LanguagePanel/Languages");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->GetTransform()->ChildCount(), 2);
    panel->SetActive(true);
    ASSERT_TRUE(rows->GetTransform()->GetChild(0)->Owner()->GetComponent<Button>()->Press());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(s.Find<Button>("Canvas/PhotoPanel/Gallery")->caption, "Save to gallery");
    EXPECT_EQ(dropdown->Value(), 0);
    auto lit = [&](int i) {
      return rows->GetTransform()->GetChild(i)->Owner()->GetComponent<LocalizeRadioChild>()->ThisCheckBoxImg->color;
    };
    EXPECT_EQ(lit(0), Color32(80, 220, 255, 255).ToColor());
    EXPECT_EQ(lit(1), Color32(255, 255, 255, 255).ToColor());

    dropdown->SetValue(1);
  }

  // A restart starts in Japanese, whatever the device's language.
  Prefs::Reload();
  AppScene s;
  EXPECT_EQ(s.Find<Button>("Canvas/PhotoPanel/Gallery")->caption, "ギャラリーに保存");
  EXPECT_EQ(s.Find<Button>("Canvas/VmcPanel/Send")->caption, Japanese("Send"));
  EXPECT_EQ(s.Find<Dropdown>("Canvas/LanguagePanel/Dropdown")->Value(), 1);
  AppServices::SetSystemLocaleOverride(std::nullopt);
}

}  // namespace
}  // namespace tv
