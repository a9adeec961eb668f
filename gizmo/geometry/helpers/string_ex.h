#pragma once
// String helpers. An empty string has no last character: LastCharIndex
// gives -1 and LastChar '\0'.
#include <string>
#include <string_view>

namespace tv::StringEx {

inline int LastCharIndex(std::string_view str) { return static_cast<int>(str.size()) - 1; }
inline char LastChar(std::string_view str) { return str.empty() ? '\0' : str.back(); }
// Drops '/' and '\' from the end; a string of slashes only becomes empty.
std::string RemoveTrailingSlashes(std::string_view str);
// True when every character is white space (true for the empty string).
bool ContainsOnlyWhiteSpace(std::string_view str);
bool IsSingleDigit(std::string_view str);
bool IsSingleLetter(std::string_view str);
inline bool IsSingleChar(std::string_view str, char character) { return str.size() == 1 && str[0] == character; }

}  // namespace tv::StringEx
