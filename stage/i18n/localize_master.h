#pragma once
// The language master of the UI localisation: the ordered list of supported
// languages and the selected one. It restores the selection from the
// preferences store when loaded, stores every change there, and re-applies
// the active binders and choosers of the current scene on a change.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app_services.h"
#include "platform/events.h"
#include "stage/i18n/localize_save_data.h"

namespace tv::Lexilane {

// The 43 languages; the numbers are the stored values.
using Language = tv::SystemLanguage;
inline constexpr int kLanguageCount = tv::kSystemLanguageCount;

// The language with that stored number, none outside 0 to 42.
std::optional<Language> LanguageFromNumber(int number);
inline int LanguageNumber(Language l) { return static_cast<int>(l); }
// The language's name in English ("English", "SerboCroatian", ...).
std::string_view LanguageName(Language l);

class LocalizeMaster {
public:
  // Position i of this list is the index into every binder's per-language list.
  std::vector<Language> langs;
  Language selectedLang = Language::English;
  static constexpr std::string_view DATA_KEY = "Lexilane";

  // The asset's load step, run before the scene's components are created:
  // the stored selection when "Lexilane" is stored (a value that cannot be
  // read is ignored and the selection stays), else the system language.
  void Load();

  // Selects `nextLang` and stores the list with it.
  void SetSelectedLang(Language nextLang);
  // Stores the record's JSON form under DATA_KEY (written through at once).
  void SaveData(const LocalizeSaveData& data);
  // The stored record; none when nothing is stored or it cannot be read.
  std::optional<LocalizeSaveData> ReadData() const;
  Language GetSelectedLang() const { return selectedLang; }
  // Position of the selected language in `langs`, -1 when it is not there.
  int SelectedIndex() const;

  // Re-applies every active binder and chooser of the current scene: UI
  // texts, 3D texts, radio groups, dropdowns, UI images, in that order.
  void ChangeLang();
  // Raised at the end of ChangeLang with the selected language, for code
  // that follows the language without binders (the service browser).
  Event<Language> LanguageChanged;
  // The name the choosers show for a language.
  static std::string MappingValueNam(Language lang);
  void UpdateSelectedLanguage() {}
};

}  // namespace tv::Lexilane
