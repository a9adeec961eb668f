/*
 * Checks the reader and writer of string lists stored as .NET binary formatter streams.
 * Hand-written hex streams are turned into bytes by Hex and decoded, which tests the reader
 * independently of the writer; encoded lists then go through both. The shared text constants hold
 * a well-formed header and list class, so a refused stream can be built by changing one part of
 * them. Malformed input has to end in FormatError and never in a partial list.
 */
#include "platform/nrbf_list.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/base64.h"
#include "platform/errors.h"

namespace tv {
namespace {

using Bytes = std::vector<uint8_t>;

// Bytes from hex pairs (spaces ignored), then length-prefixed strings where
// "{text}" stands.
Bytes Hex(std::string_view s) {
  Bytes out;
  // The loop has no step of its own because the three branches move i by different amounts: one
  // for a space, past the brace for a string, two for a hex pair.
  for (size_t i = 0; i < s.size();) {
    if (s[i] == ' ') {
      ++i;
    } else if (s[i] == '{') {
      size_t end = s.find('}', i);
      std::string_view text = s.substr(i + 1, end - i - 1);
      // The length counts bytes and takes a single prefix byte, so "{ab}" becomes 02 61 62 and
      // "{}" becomes 00.
      out.push_back(static_cast<uint8_t>(text.size()));  // all fixture strings are shorter than 128
      out.insert(out.end(), text.begin(), text.end());
      i = end + 1;
    } else {
      // Takes exactly two characters, so a number is written byte by byte with the lowest byte
      // first: 3 is "03000000".
      out.push_back(static_cast<uint8_t>(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)));
      i += 2;
    }
  }
  return out;
}

// After the record byte come four 32-bit fields. The malformed cases below change the first to get
// a wrong root id and the third to get a wrong format version.
const std::string kHeader = "00 01000000 FFFFFFFF 01000000 00000000 ";
// The three member names, followed by their type bytes. The names and the types both have to
// match, as the "other member" and "size as a string" cases show.
const std::string kMembers = "03000000 {_items} {_size} {_version} 06 00 00 08 08 ";
const std::string kSystemList =
    "04 01000000 {System.Collections.Generic.List`1[[System.String, mscorlib, Version=2.0.0.0]]} " + kMembers;

// A list of three ("ab", "", "") in a capacity of 8: the repeated empty
// string by reference, five nulls in one run, and the writer's zero tail.
const Bytes kFixture = Hex(kHeader + kSystemList +
                           "09 02000000 03000000 07000000 "  // _items -> 2, _size 3, _version 7
                           "11 02000000 08000000 "           // string array 2 of 8
                           "06 03000000 {ab} 06 04000000 {} 09 04000000 0D 05 "
                           "0B 00 00 00 00 00 00");

TEST(NrbfListTest, ReadsHandMadeStreams) {
  // Three written slots and a run of five nulls fill the eight slots of the array, and _size 3
  // keeps the first three. The third slot refers back to string 4, the empty one.
  EXPECT_EQ(DecodeNrbfStringList(kFixture), (std::vector<std::string>{"ab", "", ""}));

  // A class record with its library, the array inline, single nulls and a
  // long null run, and a null slot inside the list.
  Bytes with_library = Hex(kHeader + "0C 02000000 {mscorlib} " +
                           "05 01000000 {System.Collections.Generic.List`1[[System.String]]} " + kMembers +
                           "02000000 "
                           "11 03000000 05010000 0A 06 04000000 {x} 0E 03010000 "  // null, "x", 259 nulls
                           "02000000 02000000 0B");
  EXPECT_EQ(DecodeNrbfStringList(with_library), (std::vector<std::string>{"", "x"}));

  // An empty list (no slots at all).
  EXPECT_TRUE(DecodeNrbfStringList(Hex(kHeader + kSystemList + "09 02000000 00000000 00000000 11 02000000 00000000 0B"))
                  .empty());
}

TEST(NrbfListTest, RoundTrips) {
  // Covers no items, empty and repeated strings, text whose byte count differs from its character
  // count, a string too long for a one-byte length prefix, and a list of 300 items.
  const std::vector<std::vector<std::string>> lists = {
      {},
      {""},
      {"{\"muscles\":[0,1]}", "", "", "Wave", "Wave"},
      {"Jürgen", "ぽーず", std::string(300, 'x')},
      std::vector<std::string>(300, "same"),
  };
  for (const auto& list : lists) {
    EXPECT_EQ(DecodeNrbfStringList(EncodeNrbfStringList(list)), list);
    // The base64 form has to carry the same list as the raw bytes.
    EXPECT_EQ(DecodeNrbfStringListBase64(EncodeNrbfStringListBase64(list)), list);
  }
  // Readers of the stored form ignore a zero tail after the end record.
  Bytes tailed = EncodeNrbfStringList({"a", "b"});
  tailed.resize(tailed.size() + 200, 0);
  EXPECT_EQ(DecodeNrbfStringListBase64(Base64Encode(tailed)), (std::vector<std::string>{"a", "b"}));
  // The byte FF cannot occur in UTF-8, so the writer refuses the string instead of producing a
  // stream its own reader would reject.
  EXPECT_THROW(EncodeNrbfStringList({"\xff"}), FormatError);
}

TEST(NrbfListTest, RefusesEveryTruncation) {
  Bytes full = EncodeNrbfStringList({"ab", "", "cd"});
  // Stops one byte short of the full stream, so even a missing end record has to be refused. The
  // length is printed to show which cut was let through.
  for (size_t n = 0; n < full.size(); ++n)
    EXPECT_THROW(DecodeNrbfStringList(std::span(full.data(), n)), FormatError) << n;
}

TEST(NrbfListTest, RefusesMalformedStreams) {
  // A list of one: the reference to array 2, _size 1, _version 1, then the array with one slot. A
  // case that uses it adds the slot and the end byte 0B itself.
  const std::string items = "09 02000000 01000000 01000000 11 02000000 01000000 ";
  // Each row pairs a label with a whole stream. Where a fault concerns sizes or ids, the rest of
  // the stream is kept consistent: "string id used twice" has an array of two, so both strings fit
  // and only the repeated id is wrong. In "huge array" the length FFFFFF7F is 2147483647, far more
  // than the bytes that follow can fill.
  const std::pair<const char*, std::string> cases[] = {
      {"no header", "01" + kHeader.substr(2) + kSystemList + items + "06 03000000 {a} 0B"},
      {"format version 2", "00 01000000 FFFFFFFF 02000000 00000000 " + kSystemList + items + "06 03000000 {a} 0B"},
      {"root id not the list", "00 05000000 FFFFFFFF 01000000 00000000 " + kSystemList + items + "06 03000000 {a} 0B"},
      {"other class", kHeader + "04 01000000 {System.Collections.Hashtable} " + kMembers + items + "06 03000000 {a} 0B"},
      {"list of ints", kHeader + "04 01000000 {System.Collections.Generic.List`1[[System.Int32, mscorlib]]} " +
                           kMembers + items + "06 03000000 {a} 0B"},
      {"nested type argument", kHeader +
                                   "04 01000000 {System.Collections.Generic.List`1[[System.String, "
                                   "x[[System.Object]]]]} " +
                                   kMembers + items + "06 03000000 {a} 0B"},
      {"other member", kHeader + "04 01000000 {System.Collections.Generic.List`1[[System.String]]} " +
                           "03000000 {_items} {_count} {_version} 06 00 00 08 08 " + items + "06 03000000 {a} 0B"},
      {"size as a string", kHeader + "04 01000000 {System.Collections.Generic.List`1[[System.String]]} " +
                               "03000000 {_items} {_size} {_version} 06 01 00 08 " + items + "06 03000000 {a} 0B"},
      {"library never given", kHeader + "05 01000000 {System.Collections.Generic.List`1[[System.String]]} " +
                                  kMembers + "07000000 " + items + "06 03000000 {a} 0B"},
      {"size above the array", kHeader + kSystemList + "09 02000000 02000000 01000000 11 02000000 01000000 "
                                                         "06 03000000 {a} 0B"},
      {"negative size", kHeader + kSystemList + "09 02000000 FFFFFFFF 01000000 11 02000000 01000000 "
                                                  "06 03000000 {a} 0B"},
      {"array not the one referenced", kHeader + kSystemList + "09 02000000 01000000 01000000 "
                                                                 "11 09000000 01000000 06 03000000 {a} 0B"},
      {"huge array", kHeader + kSystemList + "09 02000000 01000000 01000000 11 02000000 FFFFFF7F 06 03000000 {a} 0B"},
      {"string length past the end", kHeader + kSystemList + items + "06 03000000 7F 61 62 0B"},
      {"string length of six bytes", kHeader + kSystemList + items + "06 03000000 FF FF FF FF FF 01 0B"},
      {"string not UTF-8", kHeader + kSystemList + items + "06 03000000 02 C3 28 0B"},
      {"reference to no string", kHeader + kSystemList + items + "09 07000000 0B"},
      {"reference to the list itself", kHeader + kSystemList + items + "09 01000000 0B"},
      {"string id used twice", kHeader + kSystemList + "09 02000000 02000000 01000000 11 02000000 02000000 "
                                                         "06 03000000 {a} 06 03000000 {b} 0B"},
      {"unknown record in the array", kHeader + kSystemList + items + "08 08 01000000 0B"},
      {"null run past the array", kHeader + kSystemList + items + "0D 02 0B"},
      {"empty null run", kHeader + kSystemList + items + "0E 00000000 06 03000000 {a} 0B"},
      {"binary array for the items", kHeader + kSystemList + "07 02000000 01000000 01000000 0B"},
      {"no end record", kHeader + kSystemList + items + "06 03000000 {a}"},
      {"second object after the list", kHeader + kSystemList + items + "06 03000000 {a} 06 04000000 {b} 0B"},
  };
  // The label is printed on failure, because the hex alone would not tell which rule was missed.
  for (const auto& [what, hex] : cases) EXPECT_THROW(DecodeNrbfStringList(Hex(hex)), FormatError) << what;
  // Text that is not base64 gives the same error type as a bad stream, so callers need to catch
  // only one.
  EXPECT_THROW(DecodeNrbfStringListBase64("not base64!"), FormatError);
  // The well-formed twin of the cases decodes, so each case fails for its own fault.
  EXPECT_EQ(DecodeNrbfStringList(Hex(kHeader + kSystemList + items + "06 03000000 {a} 0B")),
            std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace tv
