#pragma once
// The stored language choice: the language list and the selected language, by
// their numbers. Its JSON form is the string value of the "Lexilane" key:
// {"langs":[10,22],"selectedLang":22}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"

namespace tv::Lexilane {

struct LocalizeSaveData {
  std::vector<int> langs;
  int selectedLang = 10;
};
TV_JSON_FIELDS(LocalizeSaveData, langs, selectedLang)

// The compact JSON text of `data`.
std::string LocalizeSaveDataToJson(const LocalizeSaveData& data);
// None when `text` is not a record of this form or holds a language number
// outside the table (0 to 42).
std::optional<LocalizeSaveData> LocalizeSaveDataFromJson(std::string_view text);

}  // namespace tv::Lexilane
