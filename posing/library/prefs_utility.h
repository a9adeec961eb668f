#pragma once
// Lists of strings in the preferences store, each kept as one string value:
// the Base64 text of the binary list format of platform/nrbf_list.h.
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class PrefsUtility {
public:
  PrefsUtility() = delete;
  // Stores the list under `key` (written through; Prefs::Save flushes).
  static void SaveList(std::string_view key, const std::vector<std::string>& list);
  // The stored list, empty when the key is absent. FormatError when the
  // stored value is not such a list (another type, damaged text).
  static std::vector<std::string> LoadList(std::string_view key);
};

}  // namespace tv
