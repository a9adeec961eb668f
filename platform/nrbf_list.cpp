/*
 * Turns a list of strings into a .NET remoting byte stream and back, also as Base64 text. Decoding
 * goes once from front to back: Decoder::Run walks the records in the order they must appear,
 * taking each value from one Reader whose position only moves forward and whose Fail throws at the
 * first surprise. Encoding writes the whole stream in one function through Writer, whose integers
 * and strings mirror the Reader's. Both directions share the record constants and kMaxItems, so a
 * change of layout on one side must be matched on the other.
 */
#include "platform/nrbf_list.h"

#include <map>
#include <optional>

#include "platform/base64.h"
#include "platform/errors.h"
#include "platform/json.h"

namespace tv {

namespace {

// These values are the bytes as they stand in the stream, so renumbering one would make stored
// lists unreadable.
enum Record : uint8_t {
  kHeader = 0,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySingleString = 17,
};
enum BinaryType : uint8_t { kPrimitive = 0, kStringArray = 6 };
constexpr uint8_t kInt32 = 8;

// Ends right after the element type, so that IsListClass can judge what follows, with or without
// an assembly.
constexpr std::string_view kListClass = "System.Collections.Generic.List`1[[System.String";
// Must keep passing IsListClass, or lists written here could not be read back.
constexpr std::string_view kWrittenClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// As a power of two this is also the highest capacity the encoder's doubling can reach, so the
// arrays it writes stay within the limit that Array checks.
constexpr int32_t kMaxItems = 1 << 16;
constexpr size_t kMaxText = size_t{16} << 20;

bool IsListClass(std::string_view name) {
  if (name.substr(0, kListClass.size()) != kListClass) return false;
  // The remainder tells String from longer type names: "System.StringComparer]]" leaves
  // "Comparer]]", which starts with neither a comma nor "]]" and is refused.
  std::string_view rest = name.substr(kListClass.size());
  if (rest == "]]") return true;
  // ", <assembly>, Version=..., ...]]" with no further type arguments.
  return rest.size() > 3 && rest[0] == ',' && rest.substr(rest.size() - 2) == "]]" &&
         rest.find('[') == std::string_view::npos && rest.find(']') == rest.size() - 2;
}

class Reader {
public:
  explicit Reader(std::span<const uint8_t> b) : b_(b) {}

  // The offset is where reading stopped, so for a value that was read whole and then refused it
  // points just past that value.
  [[noreturn]] void Fail(const std::string& what) const {
    throw FormatError("Stored list refused at byte " + std::to_string(pos_) + ": " + what);
  }
  size_t Left() const { return b_.size() - pos_; }
  uint8_t Byte() {
    if (Left() < 1) Fail("the data ends early");
    return b_[pos_++];
  }
  int32_t Int() {
    if (Left() < 4) Fail("the data ends early");
    uint32_t v = uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 | uint32_t(b_[pos_ + 2]) << 16 |
                 uint32_t(b_[pos_ + 3]) << 24;
    pos_ += 4;
    return static_cast<int32_t>(v);
  }
  // The length comes in groups of seven bits, lowest first, with the high bit set while more
  // follow: C8 01 gives 72 + (1 << 7) = 200.
  std::string String() {
    uint32_t len = 0;
    for (int i = 0;; ++i) {
      uint8_t c = Byte();
      // The fifth group lands at bit 28, so a value up to 7 keeps the length within 31 bits.
      if (i == 4 && c > 0x07) Fail("a string length out of range");
      len |= uint32_t(c & 0x7f) << (7 * i);
      if (!(c & 0x80)) break;
      if (i == 4) Fail("a string length out of range");
    }
    // Checked before the string is built, so an invented length cannot cause a large allocation.
    if (len > Left()) Fail("a string longer than the data");
    std::string s(reinterpret_cast<const char*>(b_.data() + pos_), len);
    pos_ += len;
    if (!IsValidUtf8(s)) Fail("a string that is not UTF-8");
    return s;
  }
  // Ids are positive, which leaves 0 free to mean "no reference" in Run and "any id" in Array.
  int32_t Id() {
    int32_t id = Int();
    if (id <= 0) Fail("an object id that is not positive");
    return id;
  }
  void Expect(bool ok, const std::string& what) const {
    if (!ok) Fail(what);
  }

private:
  std::span<const uint8_t> b_;
  size_t pos_ = 0;
};

// Decodes one stream per object, as nothing here is reset. The methods share the Reader and must
// run in stream order; ClassRecord has to set list_id before Array compares ids with it.
struct Decoder {
  Reader r;
  std::map<int32_t, std::string> strings;  // strings read so far, by id
  std::optional<int32_t> library;
  int32_t list_id = 0;

  void Library() {
    r.Expect(!library, "a second library record");
    library = r.Id();
    r.String();  // its name is not used
  }

  void ClassRecord(uint8_t kind) {
    list_id = r.Id();
    r.Expect(IsListClass(r.String()), "the root is not a list of strings");
    r.Expect(r.Int() == 3, "the list does not have three members");
    for (std::string_view m : {"_items", "_size", "_version"}) r.Expect(r.String() == m, "an unexpected member");
    r.Expect(r.Byte() == kStringArray && r.Byte() == kPrimitive && r.Byte() == kPrimitive,
             "members of unexpected types");
    // Only the two primitive members carry this extra type byte; _items has none.
    r.Expect(r.Byte() == kInt32 && r.Byte() == kInt32, "members of unexpected types");
    // Only this kind of class record ends with a library id. It must match a library record
    // already read.
    if (kind == kClassWithMembersAndTypes) r.Expect(library && r.Int() == *library, "an unknown library");
  }

  // The array's slots once its record kind was read.
  std::vector<std::optional<std::string>> Array(int32_t expected_id) {
    int32_t id = r.Id();
    r.Expect(expected_id == 0 || id == expected_id, "the items are not the array referenced");
    r.Expect(id != list_id, "an object id used twice");
    int32_t length = r.Int();
    // The length needs a cap of its own: a null run of five bytes can fill thousands of slots, so
    // the bytes left do not bound it.
    r.Expect(length >= 0 && length <= kMaxItems, "an array length out of range");
    std::vector<std::optional<std::string>> slots;
    slots.reserve(static_cast<size_t>(length));
    while (static_cast<int32_t>(slots.size()) < length) {
      uint8_t kind = r.Byte();
      int32_t nulls = 0;
      switch (kind) {
        case kObjectString: {
          int32_t sid = r.Id();
          // Without this a repeated id would overwrite an earlier string, and later references
          // would change meaning.
          r.Expect(sid != list_id && sid != id && !strings.count(sid), "an object id used twice");
          slots.emplace_back(strings[sid] = r.String());
          break;
        }
        case kMemberReference: {
          auto it = strings.find(r.Id());
          r.Expect(it != strings.end(), "a reference to no string read before");
          slots.emplace_back(it->second);
          break;
        }
        case kObjectNull: nulls = 1; break;
        case kObjectNullMultiple256: nulls = r.Byte(); break;
        case kObjectNullMultiple: nulls = r.Int(); break;
        default: r.Fail("an unexpected record in the array");
      }
      if (kind == kObjectNull || kind == kObjectNullMultiple256 || kind == kObjectNullMultiple) {
        // A run of at least one makes every turn of the loop add a slot, so it must end. With 3 of
        // 8 slots filled, a run of 5 passes and 6 is refused.
        r.Expect(nulls >= 1 && nulls <= length - static_cast<int32_t>(slots.size()), "a null run past the array");
        slots.resize(slots.size() + static_cast<size_t>(nulls));
      }
    }
    return slots;
  }

  std::vector<std::string> Run() {
    r.Expect(r.Byte() == kHeader, "no stream header");
    int32_t root = r.Int();
    r.Int();  // header id
    r.Expect(r.Int() == 1 && r.Int() == 0, "an unknown format version");
    uint8_t kind = r.Byte();
    if (kind == kLibrary) {
      Library();
      kind = r.Byte();
    }
    r.Expect(kind == kSystemClassWithMembersAndTypes || kind == kClassWithMembersAndTypes, "the root is not a class");
    ClassRecord(kind);
    r.Expect(root == list_id, "the root is not the list");

    std::vector<std::optional<std::string>> slots;
    int32_t items_ref = 0;
    // An inline array stands here, before the size; a referenced one comes only after the list's
    // last member. The id is kept until then, and Array checks that the right array arrived.
    uint8_t items = r.Byte();
    if (items == kArraySingleString) slots = Array(0);
    else if (items == kMemberReference) items_ref = r.Id();
    else r.Fail("the items are not a string array");
    int32_t size = r.Int();
    r.Int();  // version
    if (items_ref) {
      r.Expect(r.Byte() == kArraySingleString, "the items are not a string array");
      slots = Array(items_ref);
    }
    r.Expect(r.Byte() == kMessageEnd, "no end record after the list");
    r.Expect(size >= 0 && size <= static_cast<int32_t>(slots.size()), "a list size larger than its array");

    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i) out.push_back(slots[static_cast<size_t>(i)].value_or(""));
    return out;
  }
};

class Writer {
public:
  std::vector<uint8_t> bytes;
  void Byte(uint8_t v) { bytes.push_back(v); }
  void Int(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  // Do-while, so that an empty string still gets its length byte 0. A length of 200 becomes C8 01,
  // as Reader::String expects.
  void String(std::string_view s) {
    auto len = static_cast<uint32_t>(s.size());
    do {
      uint8_t c = len & 0x7f;
      len >>= 7;
      Byte(len ? (c | 0x80) : c);
    } while (len);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
};

}  // namespace

std::vector<std::string> DecodeNrbfStringList(std::span<const uint8_t> bytes) {
  Decoder d{Reader(bytes)};
  return d.Run();
}

std::vector<uint8_t> EncodeNrbfStringList(const std::vector<std::string>& items) {
  if (items.size() > static_cast<size_t>(kMaxItems)) throw FormatError("A stored list holds at most 65536 items");
  for (const std::string& s : items)
    if (!IsValidUtf8(s)) throw FormatError("A stored list item is not UTF-8");
  auto size = static_cast<int32_t>(items.size());
  int32_t capacity = 0;
  // Five items give 4, then 8; an empty list keeps capacity 0.
  if (size > 0)
    for (capacity = 4; capacity < size;) capacity *= 2;

  Writer w;
  w.Byte(kHeader);
  w.Int(1);   // root id
  w.Int(-1);  // header id
  w.Int(1);
  w.Int(0);
  w.Byte(kSystemClassWithMembersAndTypes);
  // The same id as the root in the header, which Run insists on. The array takes 2 and the strings
  // count up from 3.
  w.Int(1);
  w.String(kWrittenClass);
  w.Int(3);
  for (std::string_view m : {"_items", "_size", "_version"}) w.String(m);
  for (uint8_t t : {kStringArray, kPrimitive, kPrimitive}) w.Byte(t);
  w.Byte(kInt32);
  w.Byte(kInt32);
  w.Byte(kMemberReference);
  w.Int(2);
  w.Int(size);
  w.Int(size);  // one change per item added

  w.Byte(kArraySingleString);
  w.Int(2);
  w.Int(capacity);
  // The keys are views into items, which outlives this map. For "a", "b", "a" the records are
  // string 3, string 4 and a reference to 3, then one null to fill the capacity of 4.
  std::map<std::string_view, int32_t> written;
  int32_t next_id = 3;
  for (const std::string& s : items) {
    auto [it, fresh] = written.emplace(s, next_id);
    if (fresh) {
      w.Byte(kObjectString);
      w.Int(next_id++);
      w.String(s);
    } else {
      w.Byte(kMemberReference);
      w.Int(it->second);
    }
  }
  int32_t nulls = capacity - size;
  // The run length must fit the record: one byte holds up to 255, beyond that four bytes are used.
  // 300 items leave 512 - 300 = 212 nulls, 600 leave 424.
  if (nulls == 1) {
    w.Byte(kObjectNull);
  } else if (nulls > 1 && nulls < 256) {
    w.Byte(kObjectNullMultiple256);
    w.Byte(static_cast<uint8_t>(nulls));
  } else if (nulls >= 256) {
    w.Byte(kObjectNullMultiple);
    w.Int(nulls);
  }
  w.Byte(kMessageEnd);
  // A member is not moved implicitly on return, so without std::move the whole buffer would be
  // copied.
  return std::move(w.bytes);
}

std::vector<std::string> DecodeNrbfStringListBase64(std::string_view text) {
  // Refused before decoding, so the size of the decoded copy is bounded too.
  if (text.size() > kMaxText) throw FormatError("Stored list refused: larger than 16 MiB");
  std::vector<uint8_t> bytes = Base64Decode(text);
  return DecodeNrbfStringList(bytes);
}

std::string EncodeNrbfStringListBase64(const std::vector<std::string>& items) {
  return Base64Encode(EncodeNrbfStringList(items));
}

}  // namespace tv
