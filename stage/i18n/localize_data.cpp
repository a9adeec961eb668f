/*
 * Builds the localised texts from a folder of JSON files and looks them up by key or by default
 * text. LoadFolder first reads the files in language-number order, then joins them key by key into
 * one LocalizeData each. The position of a string in langStrList therefore matches Languages(),
 * and the master's list must have that same order for Resolve to pick the right string.
 */
#include "stage/i18n/localize_data.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/json.h"

namespace tv::Lexilane {

namespace {

// 4 shifted left by 20 is 4,194,304 bytes, or 4 MiB, the limit passed for each file.
constexpr uint64_t kMaxTableBytes = 4u << 20;

std::map<std::string, std::string> ReadTableFile(const std::filesystem::path& file) {
  std::string text;
  {
    auto bytes = Files::ReadBytes(file, kMaxTableBytes);
    text.assign(bytes.begin(), bytes.end());
  }
  try {
    return FromJson<std::map<std::string, std::string>>(text);
  } catch (const FormatError& e) {
    throw FormatError(file.filename().string() + ": " + e.what());
  }
}

}  // namespace

const std::string& LocalizeData::Resolve(const LocalizeMaster& master) const {
  return ResolveEntry(langStrList, master.SelectedIndex(), defaultText);
}

LocalizeStringTable LocalizeStringTable::LoadFolder(const std::filesystem::path& dir, Language defaultLanguage) {
  LocalizeStringTable table;
  std::vector<std::map<std::string, std::string>> files;
  int default_pos = -1;
  for (int n = 0; n < kLanguageCount; ++n) {
    Language l = static_cast<Language>(n);
    auto file = dir / (std::string(LanguageName(l)) + ".json");
    if (!Files::Exists(file)) continue;
    // Taken before the push, so the current size is the index this file is about to get.
    if (l == defaultLanguage) default_pos = static_cast<int>(files.size());
    files.push_back(ReadTableFile(file));
    table.langs_.push_back(l);
  }
  if (default_pos < 0)
    throw FileError("no " + std::string(LanguageName(defaultLanguage)) + ".json string table in " + dir.string());

  const auto& defaults = files[static_cast<size_t>(default_pos)];
  for (const auto& [key, text] : defaults) {
    auto data = std::make_shared<LocalizeData>();
    data->defaultText = text;
    data->langStrList.reserve(files.size());
    for (const auto& f : files) {
      auto it = f.find(key);
      // Every key gets one string per file, with no gaps, so that positions stay aligned. If the
      // second of three files lacks the key, entry 1 holds the default text and entry 2 is still
      // the third language's.
      data->langStrList.push_back(it != f.end() ? it->second : text);
    }
    table.entries_[key] = data;
    table.by_default_.emplace(text, data);  // the first key with this text wins
  }
  return table;
}

std::shared_ptr<const LocalizeData> LocalizeStringTable::Get(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second;
}

std::shared_ptr<const LocalizeData> LocalizeStringTable::FindByDefaultText(const std::string& text) const {
  auto it = by_default_.find(text);
  return it == by_default_.end() ? nullptr : it->second;
}

std::string Caption(const LocalizeStringTable* table, const LocalizeMaster* master, const std::string& key,
                    const std::string& detail, const std::string& fallback) {
  auto data = table ? table->Get(key) : nullptr;
  if (!data || !master) return fallback;
  // A copy, because Resolve returns a reference into the shared table and the replacement below
  // must not alter it. Only the first "{0}" is replaced; one inside the detail stays as it is.
  std::string text = data->Resolve(*master);
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, detail);
  return text;
}

}  // namespace tv::Lexilane
