/*
 * Saves and loads string lists as one encoded preference value; the encoder and decoder are a
 * matched pair and must change together.
 */
#include "posing/library/prefs_utility.h"

#include "platform/nrbf_list.h"
#include "platform/prefs.h"

namespace tv {

void PrefsUtility::SaveList(std::string_view key, const std::vector<std::string>& list) {
  Prefs::SetString(key, EncodeNrbfStringListBase64(list));
}

std::vector<std::string> PrefsUtility::LoadList(std::string_view key) {
  if (!Prefs::HasKey(key)) return {};
  return DecodeNrbfStringListBase64(Prefs::GetString(key));
}

}  // namespace tv
