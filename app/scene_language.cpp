// The language area: the language master (loaded before any component is
// created), a text binder on every UI text, caption and panel title that
// the string tables know, and the language panel with a dropdown and a
// list of language rows. Runs after every other area, so that their texts
// exist.
#include <filesystem>
#include <functional>
#include <memory>

#include "app/app_scene.h"
#include "app/ui_build.h"
#include "browser/models/routes.h"
#include "platform/errors.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "stage/characters/vrm_runtime_loader.h"
#include "stage/i18n/localize_binders.h"
#include "stage/i18n/localize_choosers.h"
#include "stage/i18n/localize_data.h"
#include "stage/i18n/localize_master.h"
#include "stage/shell/file_list_panel.h"

namespace tv::app {

namespace {

using namespace tv::Lexilane;

// The text an object shows: its Text, else its control's caption, else its
// panel's title (the order the text binder takes them in).
const std::string* ShownText(SceneObject* o) {
  if (auto* t = o->GetComponent<Text>()) return &t->text;
  if (auto* c = o->GetComponent<Selectable>()) return &c->caption;
  if (auto* p = o->GetComponent<Panel>()) return &p->title;
  return nullptr;
}

void BindTexts(Transform* node, const std::shared_ptr<LocalizeMaster>& master, const LocalizeStringTable& table) {
  SceneObject* o = node->Owner();
  if (!o->GetComponent<LocalizeUIText>())
    if (const std::string* s = ShownText(o); s && !s->empty())
      if (auto data = table.FindByDefaultText(*s)) {
        auto* binder = o->AddComponent<LocalizeUIText>();
        binder->LocalizeMaster = master;
        binder->LocalizeScritableObject = data;
      }
  for (Transform* child : node->Children()) BindTexts(child, master, table);
}

// The master over the languages of the string tables, with the stored (or
// the system's) language selected.
std::shared_ptr<LocalizeMaster> MakeMaster(const std::filesystem::path& stringsDir,
                                                    std::shared_ptr<const LocalizeStringTable>* tableOut) {
  auto master = std::make_shared<LocalizeMaster>();
  auto table = std::make_shared<LocalizeStringTable>();
  try {
    *table = LocalizeStringTable::LoadFolder(stringsDir);
    master->langs = table->Languages();
  } catch (const PlatformError& e) {
    Log::Error(std::string("The UI strings cannot be read: ") + e.what());
    master->langs = {Language::English};
  }
  master->Load();
  if (tableOut) *tableOut = table;
  return master;
}

}  // namespace

void BuildLanguage(AppContext& ctx) {
  Scene& scene = ctx.scene;
  std::shared_ptr<const LocalizeStringTable> table;
  auto master = MakeMaster(std::filesystem::path(TOLVANE_DEFAULT_ASSETS_DIR) / "i18n", &table);

  SceneObject* panelObj = CenterPanel(scene, ctx.canvas, "LanguagePanel", "Language", 260.0f);
  Transform* p = panelObj->GetTransform();

  // A choice closes the panel.
  Ref<SceneObject> panelRef(panelObj);
  auto close = [panelRef] {
    if (SceneObject* o = panelRef.Get()) o->SetActive(false);
  };

  auto* dropdownObj = scene.CreateObject("Dropdown", p);
  dropdownObj->AddComponent<Dropdown>()->Bind("LanguagePanel.Close", std::function<void(int)>([close](int) { close(); }));
  dropdownObj->AddComponent<LocalizeDropdown>()->lm = master;

  // One row per language, made at start from a template (the group holds
  // only its rows).
  SceneObject* rowTemplate = scene.CreateTemplate("LanguageRow");
  auto* rowButton = rowTemplate->AddComponent<Button>();
  auto* row = rowTemplate->AddComponent<LocalizeRadioChild>();
  auto* check = Add<UIImage>(scene, "Check", rowTemplate->GetTransform());
  check->preferredWidth = 18.0f;  // a mark at the row's leading edge
  auto* label = Add<Text>(scene, "Label", rowTemplate->GetTransform());
  row->ThisCheckBoxImg = check;
  row->ThisText = label;
  rowButton->Bind("LocalizeRadioChild.ChangeLang", row, &LocalizeRadioChild::ChangeLang);
  rowButton->Bind("LanguagePanel.Close", close);

  SceneObject* groupObj = scene.CreateObject("Languages", p);
  groupObj->AddComponent<Panel>();
  auto* group = groupObj->AddComponent<LocalizeRadioGroup>();
  group->lm = master;
  group->RadioChildTemplate = rowTemplate;

  Add<Button>(scene, "Close", p, "Close")->Bind("LanguagePanel.Close", close);
  Add<Button>(scene, "Language", ButtonBar(ctx, "LanguageBar"), "Language")->Bind("LanguagePanel.Open", [panelRef] {
    if (SceneObject* o = panelRef.Get()) o->SetActive(true);
  });

  BindTexts(ctx.canvas, master, *table);
  // The service browser has English and Japanese captions of its own: it
  // follows the UI language, in English unless that is Japanese.
  if (auto* routes = scene.FindObjectOfType<browser::Routes>()) {
    auto follow = [rt = Ref<browser::Routes>(routes)](Language lang) {
      if (rt) rt->LocalizeChanged(lang == Language::Japanese ? 0 : 1);
    };
    master->LanguageChanged.Subscribe(follow);
    follow(master->GetSelectedLang());
  }
  // Refusal reasons and the file list's status are captions looked up as they happen.
  if (auto* loader = scene.FindObjectOfType<VRMRuntimeLoader>()) {
    loader->Strings = table;
    loader->Language = master;
  }
  if (auto* list = scene.FindObjectOfType<FileListPanel>(true)) {
    list->Strings = table;
    list->Language = master;
  }
}

}  // namespace tv::app
