#pragma once
// A list of strings in the .NET binary remoting format (MS-NRBF): one
// stream whose root is System.Collections.Generic.List`1 of System.String
// with the members _items (a string array as long as the list's capacity,
// unused slots null), _size and _version.
//
// The reader takes only that shape: the stream header, the list's class
// record (system class, or class with a library record before it), its
// array inline or by a member reference, strings inline or by a reference
// to a string read before, null slots one at a time or in runs, and the end
// record. Everything after the end record is ignored. Lengths are bounded by
// the bytes left, strings must be UTF-8, _size must fit in the array, and no
// name read from the bytes is ever looked up or instantiated: the class name
// is only compared with the list's. Anything else is a FormatError naming
// the fault and its byte offset.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The first _size items; a null item within them reads as "".
std::vector<std::string> DecodeNrbfStringList(std::span<const uint8_t> bytes);

// The stream for `items`: capacity rounded up as the list grows (4, 8,
// 16, ...), equal strings written once and referenced after, unused slots
// as null runs. No tail after the end record.
std::vector<uint8_t> EncodeNrbfStringList(const std::vector<std::string>& items);

// The same wrapped in Base64 (standard alphabet, padded), the stored form.
std::vector<std::string> DecodeNrbfStringListBase64(std::string_view text);
std::string EncodeNrbfStringListBase64(const std::vector<std::string>& items);

}  // namespace tv
