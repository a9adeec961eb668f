/*
 * Trims and classifies strings by looking at single bytes.
 */
#include "gizmo/geometry/helpers/string_ex.h"

#include <cctype>

namespace tv::StringEx {

std::string RemoveTrailingSlashes(std::string_view str) {
  while (!str.empty() && (str.back() == '/' || str.back() == '\\')) str.remove_suffix(1);
  return std::string(str);
}

bool ContainsOnlyWhiteSpace(std::string_view str) {
  // The character tests of <cctype> are undefined for negative values other than EOF, so bytes
  // above 127 must go through unsigned char first, here and below.
  for (char c : str)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

bool IsSingleDigit(std::string_view str) {
  return str.size() == 1 && std::isdigit(static_cast<unsigned char>(str[0]));
}

bool IsSingleLetter(std::string_view str) {
  return str.size() == 1 && std::isalpha(static_cast<unsigned char>(str[0]));
}

}  // namespace tv::StringEx
