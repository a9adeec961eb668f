/*
 * Holds the selected language, stores it and spreads a change through the current scene. Load sets
 * the selection at startup. A chooser later calls SetSelectedLang, which only stores the choice,
 * and then ChangeLang, which makes the active components read it again through SelectedIndex. The
 * name table is indexed by language number, and numbers from the store are range-checked before
 * they become a Language.
 */
#include "stage/i18n/localize_master.h"

#include <algorithm>
#include <array>

#include "platform/errors.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "stage/i18n/localize_binders.h"
#include "stage/i18n/localize_choosers.h"

namespace tv::Lexilane {

namespace {

// The name is also the file name of a string table, while display is what the choosers show. Rows
// must stay in number order: row 10 is English and row 22 Japanese.
struct LanguageRow {
  std::string_view name;
  std::string_view display;
};

// Indexed by the language number.
constexpr std::array<LanguageRow, kLanguageCount> kLanguages = {{
    {"Afrikaans", "Afrikane"},
    {"Arabic", "عربى"},
    {"Basque", "Euskara"},
    {"Belarusian", "Беларуская"},
    {"Bulgarian", "български"},
    {"Catalan", "Català"},
    {"Chinese", "中国语"},
    {"Czech", "Český jazyk"},
    {"Danish", "dansk"},
    {"Dutch", "Nederlands"},
    {"English", "English"},
    {"Estonian", "Eestlane"},
    {"Faroese", "Føroyskt"},
    {"Finnish", "Suomen kieli, Suomi"},
    {"French", "français"},
    {"German", "Deutsch"},
    {"Greek", "Ελληνικά"},
    {"Hebrew", "עברית"},
    {"Hungarian", "magyar nyelv"},
    {"Icelandic", "íslenska"},
    {"Indonesian", "Bahasa Indonesia"},
    {"Italian", "Italiano"},
    {"Japanese", "日本語"},
    {"Korean", "조선말"},
    {"Latvian", "Latviešu"},
    {"Lithuanian", "lietuvių kalba"},
    {"Norwegian", "norsk"},
    {"Polish", "język polski"},
    {"Portuguese", "Português"},
    {"Romanian", "limba română"},
    {"Russian", "русский язык"},
    {"SerboCroatian", "srpskohrvatski / српскохрватски"},
    {"Slovak", "Slovenčina"},
    {"Slovenian", "slovenščina"},
    {"Spanish", "español"},
    {"Swedish", "svenska"},
    {"Thai", "ภาษาไทย"},
    {"Turkish", "Türkçe"},
    {"Ukrainian", "українська мова"},
    {"Vietnamese", "Tiếng Việt"},
    {"ChineseSimplified", "中国语 简体字"},
    {"ChineseTraditional", "中国语 繁體字"},
    {"Unknown", "Unknown"},
}};

const LanguageRow* RowOf(Language l) {
  int n = LanguageNumber(l);
  // The range check comes first because a Language can be cast from any int; callers turn the null
  // into an empty name.
  return n >= 0 && n < kLanguageCount ? &kLanguages[static_cast<size_t>(n)] : nullptr;
}

// Calls one method on each active, enabled component of type T. Binders skipped here catch up by
// themselves, as their OnEnable applies the current selection.
template <typename T>
void ApplyActive(Scene& scene, void (T::*apply)()) {
  for (T* c : scene.FindObjectsOfType<T>())
    if (c->IsActiveAndEnabled()) (c->*apply)();
}

}  // namespace

std::optional<Language> LanguageFromNumber(int number) {
  if (number < 0 || number >= kLanguageCount) return std::nullopt;
  return static_cast<Language>(number);
}

std::string_view LanguageName(Language l) {
  const LanguageRow* r = RowOf(l);
  return r ? r->name : std::string_view();
}

std::string LocalizeSaveDataToJson(const LocalizeSaveData& data) { return ToJson(data); }

std::optional<LocalizeSaveData> LocalizeSaveDataFromJson(std::string_view text) {
  try {
    auto data = FromJson<LocalizeSaveData>(text);
    // One bad number rejects the whole record, so that Load can cast selectedLang without a check
    // of its own. A selectedLang of 43 gives none, and so does a 43 in langs.
    if (!LanguageFromNumber(data.selectedLang)) return std::nullopt;
    for (int l : data.langs)
      if (!LanguageFromNumber(l)) return std::nullopt;
    return data;
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

void LocalizeMaster::Load() {
  if (Prefs::HasKey(DATA_KEY)) {
    // Only the selection is taken from the record; the stored list does not replace langs.
    if (auto data = ReadData())
      selectedLang = static_cast<Language>(data->selectedLang);
    else
      Log::Error("The stored UI language cannot be read; keeping " + std::string(LanguageName(selectedLang)) + ".");
    return;
  }
  // The system language may be missing from langs. SelectedIndex is then -1, and texts and images
  // fall back to their defaults.
  selectedLang = AppServices::SystemLanguage();
}

// Nothing on screen changes until the caller also runs ChangeLang.
void LocalizeMaster::SetSelectedLang(Language nextLang) {
  selectedLang = nextLang;
  LocalizeSaveData data;
  data.langs.reserve(langs.size());
  for (Language l : langs) data.langs.push_back(LanguageNumber(l));
  data.selectedLang = LanguageNumber(nextLang);
  SaveData(data);
}

void LocalizeMaster::SaveData(const LocalizeSaveData& data) {
  Prefs::SetString(DATA_KEY, LocalizeSaveDataToJson(data));
  Prefs::Save();
}

std::optional<LocalizeSaveData> LocalizeMaster::ReadData() const {
  if (!Prefs::HasKey(DATA_KEY)) return std::nullopt;
  return LocalizeSaveDataFromJson(Prefs::GetString(DATA_KEY));
}

int LocalizeMaster::SelectedIndex() const {
  // The first match counts. With langs of English and Japanese, selecting Japanese gives 1 and
  // selecting German gives -1.
  auto it = std::find(langs.begin(), langs.end(), selectedLang);
  return it == langs.end() ? -1 : static_cast<int>(it - langs.begin());
}

void LocalizeMaster::ChangeLang() {
  Scene* scene = Scene::Current();
  // Without a current scene the call ends here, and LanguageChanged is not raised either.
  if (!scene) return;
  ApplyActive(*scene, &LocalizeUIText::Apply);
  ApplyActive(*scene, &Localize3DText::Apply);
  ApplyActive(*scene, &LocalizeRadioGroup::ApplyRadioChiild);
  ApplyActive(*scene, &LocalizeDropdown::ApplyDropdownValue);
  ApplyActive(*scene, &LocalizeUIImage::Apply);
  // Raised last, so listeners run when the scene's binders already show the new language.
  LanguageChanged.Raise(selectedLang);
}

std::string LocalizeMaster::MappingValueNam(Language lang) {
  const LanguageRow* r = RowOf(lang);
  return r ? std::string(r->display) : std::string();
}

}  // namespace tv::Lexilane
