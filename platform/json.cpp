/*
 * Turns JSON text into Json values and back, and converts numbers and strings for the record
 * codecs, with a FormatError for whatever does not fit. Text coming in is measured for nesting and
 * then parsed; the codecs pull typed values out, carrying a JsonPath so that a failure can name
 * its member. On the way out the codecs fill a Json value and Dump walks it recursively, appending
 * to one string. Strings and non-finite numbers are checked both in the codecs, where the path is
 * known, and again in Dump, which also sees object keys and values that went through no codec.
 */
#include "platform/json.h"

#include <charconv>
#include <cstdio>

#include "platform/numbers.h"

namespace tv {

// Recurses up to the root, whose empty text keeps a leading dot away: members a, b and index 2
// give "a.b[2]", and an index directly under the root gives "[2]".
std::string JsonPath::ToString() const {
  if (kind_ == Kind::Root) return {};
  std::string parent = parent_ ? parent_->ToString() : std::string();
  if (kind_ == Kind::Index) return parent + "[" + std::to_string(index_) + "]";
  if (parent.empty()) return std::string(name_);
  return parent + "." + std::string(name_);
}

// Must throw on every path: callers go on after a failed check as if it had passed, with no return
// of their own.
void JsonFail(const JsonPath& path, std::string_view what) {
  if (path.IsRoot()) throw FormatError("JSON value: " + std::string(what));
  throw FormatError("JSON member \"" + path.ToString() + "\": " + std::string(what));
}

std::string JsonKindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "binary data";
  }
}

namespace {

// The library starts its messages with a bracketed id such as "[json.exception.parse_error.101] ";
// text without that prefix is returned whole.
std::string StripExceptionId(const char* what) {
  std::string_view w(what);
  if (!w.empty() && w.front() == '[') {
    size_t end = w.find("] ");
    if (end != std::string_view::npos) w.remove_prefix(end + 2);
  }
  return std::string(w);
}

// Shortest text that reads back to `d`, always recognisable as a non-integer
// number (3 -> "3.0").
void AppendDouble(std::string& out, double d) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  std::string_view t(buf, static_cast<size_t>(r.ptr - buf));
  out += t;
  // Without the suffix 3.0 would be written as 3 and parse back as an integer. Exponent forms such
  // as 1e+05 already read as floating point.
  if (t.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendString(std::string& out, std::string_view s) {
  if (!IsValidUtf8(s)) throw FormatError("JSON text: a string is not valid UTF-8");
  out += '"';
  for (char c : s) {
    // Compared as unsigned because bytes from 0x80 up are negative where char is signed and would
    // be taken for control characters; they are copied as they are.
    auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", u);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// The root has depth 0, so a value inside 512 nested arrays is still written. Text accepted at
// ParseJson's default limit therefore stays within this one.
constexpr int kMaxDumpDepth = 512;

// A throw leaves `out` partly written, so callers must discard or replace it.
void Dump(const Json& j, std::string& out, int depth) {
  if (depth > kMaxDumpDepth) throw FormatError("JSON text: nested too deeply to write");
  switch (j.type()) {
    case Json::value_t::null: out += "null"; break;
    case Json::value_t::boolean: out += j.get<bool>() ? "true" : "false"; break;
    case Json::value_t::number_integer: out += std::to_string(j.get<int64_t>()); break;
    case Json::value_t::number_unsigned: out += std::to_string(j.get<uint64_t>()); break;
    case Json::value_t::number_float: {
      double d = j.get<double>();
      if (!std::isfinite(d)) throw FormatError("JSON text: cannot write a non-finite number");
      AppendDouble(out, d);
      break;
    }
    case Json::value_t::string: AppendString(out, j.get_ref<const std::string&>()); break;
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& item : j) {
        if (!first) out += ',';
        first = false;
        Dump(item, out, depth + 1);
      }
      out += ']';
      break;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ',';
        first = false;
        AppendString(out, it.key());
        out += ':';
        Dump(it.value(), out, depth + 1);
      }
      out += '}';
      break;
    }
    default: throw FormatError("JSON text: cannot write binary data");
  }
}

// Used while another error message is being built, so Dump's refusal of infinity or NaN is caught;
// otherwise it would replace the message that names the member.
std::string NumberText(const Json& j) {
  std::string out;
  try {
    Dump(j, out, 0);
  } catch (const FormatError&) {
    out = "(not finite)";
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII, so
    // two-byte sequences need no minimum check below.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), values past the Unicode range
    // (F4 90 80 80 gives 0x110000) and surrogates (ED A0 80 gives 0xD800).
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

// A flat scan without recursion, so hostile depth costs no stack. "[[1]]" passes with a limit of 2
// and is refused with 1.
bool JsonNestedDeeperThan(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false, escape = false;
  for (char c : text) {
    if (in_string) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and expose the brackets after it to the count.
      if (escape) escape = false;
      else if (c == '\\') escape = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > max_depth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

Json ParseJson(std::string_view text, int max_depth) {
  if (JsonNestedDeeperThan(text, max_depth))
    throw FormatError("Bad JSON text: nested deeper than " + std::to_string(max_depth) + " levels");
  try {
    return Json::parse(text.data(), text.data() + text.size());
  } catch (const Json::exception& e) {
    throw FormatError("Bad JSON text: " + StripExceptionId(e.what()));
  }
}

std::string DumpJson(const Json& value) {
  std::string out;
  Dump(value, out, 0);
  return out;
}

// Goes through the float's shortest text: 0.1f becomes the double 0.1, which Dump writes as 0.1.
// Widening it directly would give 0.10000000149011612.
Json JsonFromFloat(float f) {
  if (!std::isfinite(f)) throw FormatError("JSON text: cannot write a non-finite number");
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return Json(d);
}

namespace json_detail {

void ExpectObject(const Json& in, const JsonPath& path) {
  if (!in.is_object()) JsonFail(path, "expected an object, found " + JsonKindName(in));
}

// Sets `s` when is_signed and `u` otherwise, never both. `digits` counts value bits without the
// sign: 7 for int8_t, 8 for uint8_t. At 64 the maximum is given directly, since shifting by the
// full width is undefined.
void ReadInteger(const Json& in, const JsonPath& path, bool is_signed, int digits, int64_t& s, uint64_t& u) {
  auto out_of_range = [&] { JsonFail(path, "integer " + NumberText(in) + " is out of range"); };
  // Largest magnitude: 2^digits - 1 above zero, 2^digits below (signed).
  const uint64_t max_positive = digits >= 64 ? UINT64_MAX : (uint64_t(1) << digits) - 1;
  auto take_positive = [&](uint64_t v) {
    if (v > max_positive) out_of_range();
    if (is_signed)
      s = static_cast<int64_t>(v);
    else
      u = v;
  };
  // Tested first because is_number_integer is also true for unsigned values, and one above
  // INT64_MAX would turn negative if read as int64_t.
  if (in.is_number_unsigned()) {
    take_positive(in.get<uint64_t>());
  } else if (in.is_number_integer()) {
    int64_t v = in.get<int64_t>();
    if (v >= 0) {
      take_positive(static_cast<uint64_t>(v));
    } else {
      if (!is_signed) out_of_range();
      // With 7 digits -128 passes and -129 fails. With 63 every int64_t fits, and the shift itself
      // would overflow.
      if (digits < 63 && v < -(int64_t(1) << digits)) out_of_range();
      s = v;
    }
  } else if (in.is_number_float()) {
    // Whole numbers in floating form are accepted, so 3.0 reads as 3 while 2.5 is refused.
    double d = in.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d))
      JsonFail(path, "expected an integer, found " + NumberText(in));
    // The bound is exclusive because 2^63 is exact as a double while 2^63 - 1 is not. It has to be
    // checked before the casts, which are undefined for values out of range.
    const double limit = std::ldexp(1.0, digits);
    if (d >= limit || d < (is_signed ? -limit : 0.0)) out_of_range();
    if (is_signed)
      s = static_cast<int64_t>(d);
    else
      u = static_cast<uint64_t>(d);
  } else {
    JsonFail(path, "expected an integer, found " + JsonKindName(in));
  }
}

}  // namespace json_detail

// Checked here as well as in JsonFromFloat, whose error could not name the member.
void JsonCodec<float>::Write(Json& out, float v, const JsonPath& path) {
  if (!std::isfinite(v)) JsonFail(path, "cannot write a non-finite number");
  out = JsonFromFloat(v);
}

// Integers are accepted too. `v` is assigned last, so a refused number leaves the old value in
// place.
void JsonCodec<float>::Read(const Json& in, float& v, const JsonPath& path) {
  if (!in.is_number()) JsonFail(path, "expected a number, found " + JsonKindName(in));
  double d = in.get<double>();
  if (!std::isfinite(d)) JsonFail(path, "not a finite number");
  std::optional<float> f = CheckedNumber<float>(d);
  if (!f) JsonFail(path, "number " + NumberText(in) + " is out of range for a float");
  v = *f;
}

void JsonCodec<double>::Write(Json& out, double v, const JsonPath& path) {
  if (!std::isfinite(v)) JsonFail(path, "cannot write a non-finite number");
  out = v;
}

void JsonCodec<double>::Read(const Json& in, double& v, const JsonPath& path) {
  if (!in.is_number()) JsonFail(path, "expected a number, found " + JsonKindName(in));
  double d = in.get<double>();
  if (!std::isfinite(d)) JsonFail(path, "not a finite number");
  v = d;
}

// Refusing bad text now lets the error name the member; Dump would report it without a path.
void JsonCodec<std::string>::Write(Json& out, const std::string& v, const JsonPath& path) {
  if (!IsValidUtf8(v)) JsonFail(path, "text is not valid UTF-8");
  out = v;
}

void JsonCodec<std::string>::Read(const Json& in, std::string& v, const JsonPath& path) {
  if (!in.is_string()) JsonFail(path, "expected a string, found " + JsonKindName(in));
  v = in.get_ref<const std::string&>();
}

}  // namespace tv
