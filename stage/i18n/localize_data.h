#pragma once
// A localised text: one string per language of the master's list, and the
// default text shown when the selected language is not in the list. String
// tables load from a folder of per-language JSON files.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stage/i18n/localize_master.h"

namespace tv::Lexilane {

struct LocalizeData {
  std::vector<std::string> langStrList;  // same order as LocalizeMaster::langs
  std::string defaultText;

  // The text for the master's selected language: entry i for the selected
  // language's position i, the default text when it is not in the list or
  // this list has no entry i.
  const std::string& Resolve(const LocalizeMaster& master) const;
};

// Picks entry `index` of a per-language list, `fallback` when there is none.
template <typename T>
const T& ResolveEntry(const std::vector<T>& list, int index, const T& fallback) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return fallback;
  return list[static_cast<size_t>(index)];
}

// The string tables of a folder: "<Language name>.json" files ("English.json",
// "Japanese.json"), each one JSON object of text keys to strings.
class LocalizeStringTable {
public:
  // Reads every language file of `dir`. The default language's file must be
  // there; its strings become the default texts and its keys the table's
  // keys. A key missing from another language's file gets the default text
  // there. FileError or FormatError (naming the file) on a bad file.
  static LocalizeStringTable LoadFolder(const std::filesystem::path& dir, Language defaultLanguage = Language::English);

  // The languages found, in table-number order (the master's list).
  const std::vector<Language>& Languages() const { return langs_; }
  // The text asset of a key; none for an unknown key.
  std::shared_ptr<const LocalizeData> Get(const std::string& key) const;
  // The text asset whose default text is `text`; none when no key has it.
  std::shared_ptr<const LocalizeData> FindByDefaultText(const std::string& text) const;
  const std::map<std::string, std::shared_ptr<const LocalizeData>>& Entries() const { return entries_; }

private:
  std::vector<Language> langs_;
  std::map<std::string, std::shared_ptr<const LocalizeData>> entries_;
  std::map<std::string, std::shared_ptr<const LocalizeData>> by_default_;
};

// The caption of `key` in `master`'s selected language with "{0}" replaced
// by `detail`; `fallback` without a table or master, or when the table has
// no such key. For texts made as they happen (messages, refusal reasons).
std::string Caption(const LocalizeStringTable* table, const LocalizeMaster* master, const std::string& key,
                    const std::string& detail, const std::string& fallback);

}  // namespace tv::Lexilane
