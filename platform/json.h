#pragma once
// Plain records to and from JSON text.
//
// A record lists its fields once, after its definition and in the same
// namespace:
//
//   struct PoseData { Vector3 bodyPosition; std::vector<float> values; int frameSteps = 1; };
//   TV_JSON_FIELDS(PoseData, bodyPosition, values, frameSteps)
//
// The JSON member names are the field names as written; members are written
// in the listed order. ToJson gives compact text; FromJson takes members in
// any order, ignores unknown ones, leaves missing ones at their defaults and
// refuses (FormatError) a wrong type, an out-of-range or non-finite number,
// naming the member ("values[3]", "bodyPosition.x").
//
// Floats are written as the shortest text that reads back to the same 32-bit
// value: 0.1f -> 0.1, 1e-7f -> 1e-07, 3.4028235e38f -> 3.4028235e+38; a float
// with an integral value keeps a ".0" (3.0). Doubles are written as the
// shortest text that reads back to the same double.
//
// Other types get a JSON form by specialising tv::JsonCodec<T> (see below;
// platform/json_math.h does this for the maths types), by ADL functions
//   void TvJsonWrite(tv::Json& out, const T& v, const tv::JsonPath& path);
//   void TvJsonRead(const tv::Json& in, T& v, const tv::JsonPath& path);
// or, for an enum stored as its number, TV_JSON_ENUM(Type, lowest, highest).
// TvJsonVisit may also be written by hand for a record whose member names are
// not C++ names: it calls visit(name, field) for each member in order.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace tv {

using Json = nlohmann::ordered_json;

// Where a value sits in a document, for messages: "muscles[3]", "a.b".
// Children refer to their parent, so a path lives only while its parents do.
class JsonPath {
public:
  JsonPath() = default;
  JsonPath Member(std::string_view name) const { return JsonPath(this, name, 0, Kind::Member); }
  JsonPath Index(size_t i) const { return JsonPath(this, {}, i, Kind::Index); }
  bool IsRoot() const { return kind_ == Kind::Root; }
  std::string ToString() const;

private:
  enum class Kind { Root, Member, Index };
  JsonPath(const JsonPath* parent, std::string_view name, size_t index, Kind kind)
      : parent_(parent), name_(name), index_(index), kind_(kind) {}
  const JsonPath* parent_ = nullptr;
  std::string_view name_;
  size_t index_ = 0;
  Kind kind_ = Kind::Root;
};

// Throws FormatError: `JSON member "<path>": <what>` (or `JSON value: <what>`
// at the root).
[[noreturn]] void JsonFail(const JsonPath& path, std::string_view what);

// The deepest nesting of arrays and objects JSON text may have; no file of
// ours comes near it, and deeper values would overflow the stack of code
// that walks them.
constexpr int kMaxJsonDepth = 512;
// True when the text nests arrays and objects deeper than `max_depth`
// (strings are skipped; the text need not be valid JSON).
bool JsonNestedDeeperThan(std::string_view text, int max_depth);
// Parses JSON text; FormatError with the parser's line and column on bad
// text, or when it nests deeper than `max_depth`.
Json ParseJson(std::string_view text, int max_depth = kMaxJsonDepth);
// Compact text with the float forms above. FormatError on a non-finite
// number or a string that is not UTF-8.
std::string DumpJson(const Json& value);
// The JSON number whose text is the shortest form of `f`.
Json JsonFromFloat(float f);
bool IsValidUtf8(std::string_view text);

// "a number", "a string", ... for messages.
std::string JsonKindName(const Json& j);

// The JSON form of T. The primary template handles records (TV_JSON_FIELDS),
// ADL hooks and TV_JSON_ENUM enums; specialise it for other types.
template <typename T, typename Enable = void>
struct JsonCodec;

template <typename T>
void WriteJson(Json& out, const T& value, const JsonPath& path) {
  JsonCodec<T>::Write(out, value, path);
}
template <typename T>
void ReadJson(const Json& in, T& value, const JsonPath& path) {
  JsonCodec<T>::Read(in, value, path);
}

template <typename T>
Json ToJsonValue(const T& value) {
  Json out;
  WriteJson(out, value, JsonPath());
  return out;
}
template <typename T>
std::string ToJson(const T& value) {
  return DumpJson(ToJsonValue(value));
}
// Reads into `value`: members missing from `in` keep what `value` holds.
template <typename T>
void FromJsonValue(const Json& in, T& value) {
  ReadJson(in, value, JsonPath());
}
template <typename T>
T FromJsonValue(const Json& in) {
  T value{};
  ReadJson(in, value, JsonPath());
  return value;
}
template <typename T>
T FromJson(std::string_view text) {
  return FromJsonValue<T>(ParseJson(text));
}

// ------------------------------------------------------------ implementation
namespace json_detail {
struct Probe {
  template <typename F>
  void operator()(const char*, F&) const {}
};
template <typename T>
concept Record = requires(T& t, const T& c) {
  TvJsonVisit(t, Probe{});
  TvJsonVisit(c, Probe{});
};
template <typename T>
concept AdlHooks = requires(Json& out, const Json& in, T& t, const T& c, const JsonPath& p) {
  TvJsonWrite(out, c, p);
  TvJsonRead(in, t, p);
};
template <typename T>
concept RangedEnum = std::is_enum_v<T> && requires { TvJsonEnumRange(static_cast<const T*>(nullptr)); };
template <typename>
inline constexpr bool kNoForm = false;

void ExpectObject(const Json& in, const JsonPath& path);
void ReadInteger(const Json& in, const JsonPath& path, bool is_signed, int digits, int64_t& s, uint64_t& u);
}  // namespace json_detail

template <typename T, typename Enable>
struct JsonCodec {
  static void Write(Json& out, const T& v, const JsonPath& path) {
    if constexpr (json_detail::AdlHooks<T>) {
      TvJsonWrite(out, v, path);
    } else if constexpr (json_detail::Record<T>) {
      out = Json::object();
      TvJsonVisit(v, [&](const char* name, const auto& field) {
        Json& slot = out[name];
        WriteJson(slot, field, path.Member(name));
      });
    } else if constexpr (json_detail::RangedEnum<T>) {
      out = static_cast<int64_t>(v);
    } else {
      static_assert(json_detail::kNoForm<T>, "no JSON form: add TV_JSON_FIELDS or a JsonCodec specialisation");
    }
  }
  static void Read(const Json& in, T& v, const JsonPath& path) {
    if constexpr (json_detail::AdlHooks<T>) {
      TvJsonRead(in, v, path);
    } else if constexpr (json_detail::Record<T>) {
      json_detail::ExpectObject(in, path);
      TvJsonVisit(v, [&](const char* name, auto& field) {
        auto it = in.find(name);
        if (it != in.end()) ReadJson(*it, field, path.Member(name));
      });
    } else if constexpr (json_detail::RangedEnum<T>) {
      constexpr auto range = TvJsonEnumRange(static_cast<const T*>(nullptr));
      int64_t s = 0;
      uint64_t u = 0;
      json_detail::ReadInteger(in, path, true, 63, s, u);
      if (s < range.first || s > range.second)
        JsonFail(path, "value " + std::to_string(s) + " is not one of " + std::to_string(range.first) + " to " +
                           std::to_string(range.second));
      v = static_cast<T>(s);
    } else {
      static_assert(json_detail::kNoForm<T>, "no JSON form: add TV_JSON_FIELDS or a JsonCodec specialisation");
    }
  }
};

template <>
struct JsonCodec<bool> {
  static void Write(Json& out, bool v, const JsonPath&) { out = v; }
  static void Read(const Json& in, bool& v, const JsonPath& path) {
    if (!in.is_boolean()) JsonFail(path, "expected true or false, found " + JsonKindName(in));
    v = in.get<bool>();
  }
};

template <typename T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Write(Json& out, T v, const JsonPath&) {
    if constexpr (std::is_signed_v<T>)
      out = static_cast<int64_t>(v);
    else
      out = static_cast<uint64_t>(v);
  }
  static void Read(const Json& in, T& v, const JsonPath& path) {
    int64_t s = 0;
    uint64_t u = 0;
    json_detail::ReadInteger(in, path, std::is_signed_v<T>, std::numeric_limits<T>::digits, s, u);
    if constexpr (std::is_signed_v<T>)
      v = static_cast<T>(s);
    else
      v = static_cast<T>(u);
  }
};

template <>
struct JsonCodec<float> {
  static void Write(Json& out, float v, const JsonPath& path);
  static void Read(const Json& in, float& v, const JsonPath& path);
};

template <>
struct JsonCodec<double> {
  static void Write(Json& out, double v, const JsonPath& path);
  static void Read(const Json& in, double& v, const JsonPath& path);
};

template <>
struct JsonCodec<std::string> {
  static void Write(Json& out, const std::string& v, const JsonPath& path);
  static void Read(const Json& in, std::string& v, const JsonPath& path);
};

template <typename T, typename A>
struct JsonCodec<std::vector<T, A>> {
  static void Write(Json& out, const std::vector<T, A>& v, const JsonPath& path) {
    out = Json::array();
    auto& arr = out.get_ref<Json::array_t&>();
    arr.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) WriteJson(arr[i], static_cast<const T&>(v[i]), path.Index(i));
  }
  static void Read(const Json& in, std::vector<T, A>& v, const JsonPath& path) {
    if (!in.is_array()) JsonFail(path, "expected an array, found " + JsonKindName(in));
    std::vector<T, A> result;
    result.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      T item{};
      ReadJson(in[i], item, path.Index(i));
      result.push_back(std::move(item));
    }
    v = std::move(result);
  }
};

template <typename T, size_t N>
struct JsonCodec<std::array<T, N>> {
  static void Write(Json& out, const std::array<T, N>& v, const JsonPath& path) {
    out = Json::array();
    auto& arr = out.get_ref<Json::array_t&>();
    arr.resize(N);
    for (size_t i = 0; i < N; ++i) WriteJson(arr[i], v[i], path.Index(i));
  }
  static void Read(const Json& in, std::array<T, N>& v, const JsonPath& path) {
    if (!in.is_array()) JsonFail(path, "expected an array, found " + JsonKindName(in));
    if (in.size() != N)
      JsonFail(path, "expected " + std::to_string(N) + " elements, found " + std::to_string(in.size()));
    for (size_t i = 0; i < N; ++i) ReadJson(in[i], v[i], path.Index(i));
  }
};

// Empty is written as null; null reads as empty.
template <typename T>
struct JsonCodec<std::optional<T>> {
  static void Write(Json& out, const std::optional<T>& v, const JsonPath& path) {
    if (v)
      WriteJson(out, *v, path);
    else
      out = nullptr;
  }
  static void Read(const Json& in, std::optional<T>& v, const JsonPath& path) {
    if (in.is_null()) {
      v.reset();
      return;
    }
    T item = v.value_or(T{});
    ReadJson(in, item, path);
    v = std::move(item);
  }
};

// A JSON object with arbitrary member names.
template <typename T, typename C, typename A>
struct JsonCodec<std::map<std::string, T, C, A>> {
  static void Write(Json& out, const std::map<std::string, T, C, A>& v, const JsonPath& path) {
    out = Json::object();
    for (const auto& [k, item] : v) WriteJson(out[k], item, path.Member(k));
  }
  static void Read(const Json& in, std::map<std::string, T, C, A>& v, const JsonPath& path) {
    json_detail::ExpectObject(in, path);
    std::map<std::string, T, C, A> result;
    for (auto it = in.begin(); it != in.end(); ++it) {
      T item{};
      ReadJson(it.value(), item, path.Member(it.key()));
      result[it.key()] = std::move(item);
    }
    v = std::move(result);
  }
};

// The JSON value itself, unchecked.
template <>
struct JsonCodec<Json> {
  static void Write(Json& out, const Json& v, const JsonPath&) { out = v; }
  static void Read(const Json& in, Json& v, const JsonPath&) { v = in; }
};

}  // namespace tv

// ------------------------------------------------------------------ macros
#define TV_JSON_PARENS_ ()
#define TV_JSON_EXPAND_(...) TV_JSON_EXPAND3_(TV_JSON_EXPAND3_(TV_JSON_EXPAND3_(TV_JSON_EXPAND3_(__VA_ARGS__))))
#define TV_JSON_EXPAND3_(...) TV_JSON_EXPAND2_(TV_JSON_EXPAND2_(TV_JSON_EXPAND2_(TV_JSON_EXPAND2_(__VA_ARGS__))))
#define TV_JSON_EXPAND2_(...) TV_JSON_EXPAND1_(TV_JSON_EXPAND1_(TV_JSON_EXPAND1_(TV_JSON_EXPAND1_(__VA_ARGS__))))
#define TV_JSON_EXPAND1_(...) __VA_ARGS__
#define TV_JSON_FOR_EACH_(macro, ...) __VA_OPT__(TV_JSON_EXPAND_(TV_JSON_FOR_EACH_HELPER_(macro, __VA_ARGS__)))
#define TV_JSON_FOR_EACH_HELPER_(macro, a1, ...) \
  macro(a1) __VA_OPT__(TV_JSON_FOR_EACH_AGAIN_ TV_JSON_PARENS_(macro, __VA_ARGS__))
#define TV_JSON_FOR_EACH_AGAIN_() TV_JSON_FOR_EACH_HELPER_
#define TV_JSON_VISIT_FIELD_(f) tv_visit(#f, tv_obj.f);

#define TV_JSON_VISITORS_(prefix, Type, ...)                                              \
  template <typename TvVisit>                                                             \
  prefix void TvJsonVisit(Type& tv_obj, TvVisit&& tv_visit) {                             \
    TV_JSON_FOR_EACH_(TV_JSON_VISIT_FIELD_, __VA_ARGS__)                                  \
  }                                                                                       \
  template <typename TvVisit>                                                             \
  prefix void TvJsonVisit(const Type& tv_obj, TvVisit&& tv_visit) {                       \
    TV_JSON_FOR_EACH_(TV_JSON_VISIT_FIELD_, __VA_ARGS__)                                  \
  }

// After the record, in its namespace: TV_JSON_FIELDS(Type, field, ...)
#define TV_JSON_FIELDS(Type, ...) TV_JSON_VISITORS_(inline, Type, __VA_ARGS__)
// Inside the record's body, for records with private fields.
#define TV_JSON_FRIEND_FIELDS(Type, ...) TV_JSON_VISITORS_(friend, Type, __VA_ARGS__)
// After an enum, in its namespace: stored as its number, read back only when
// the number lies in [lowest, highest].
#define TV_JSON_ENUM(Type, lowest, highest)                                                    \
  [[maybe_unused]] constexpr std::pair<int64_t, int64_t> TvJsonEnumRange(const Type*) {        \
    return {static_cast<int64_t>(lowest), static_cast<int64_t>(highest)};                      \
  }
