/*
 * Checks the JSON layer by converting small structs to text and back. The TV_JSON macros list the
 * fields of a struct or the range of an enum; ToJson writes from that list and FromJson reads by
 * it, throwing FormatError with the path of the member that did not fit. Record gathers the
 * supported kinds of field, so most tests go through it, while Inner is enough for the float
 * tests. Bad text, excessive nesting and values that JSON has no form for are refused with the
 * same exception type.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <random>

#include "platform/json_math.h"

using namespace tv;

namespace {

struct Inner {
  float x = 0;
  float y = 0;
};
TV_JSON_FIELDS(Inner, x, y)

enum class Easing { Linear = 0, In, Out, InOut };
// The last two arguments are the lowest and highest accepted values, so 0 to 3 are read and both
// -1 and 4 are refused.
TV_JSON_ENUM(Easing, Easing::Linear, Easing::InOut)

struct Record {
  std::string zeta = "z";  // declared first: written first, not sorted
  // Not zero on purpose of the checks below: a member missing from the text must still be 7 after
  // reading, which tells it from one that was cleared.
  int count = 7;
  bool on = false;
  double big = 0;
  std::vector<float> muscles;
  Inner inner;
  std::vector<Inner> list;
  Vector3 bodyPosition{0, 0, 0};
  Quaternion bodyRotation = Quat::Make(0, 0, 0, 1);
  Color tint = Color::White();
  Easing easing = Easing::Linear;
  std::array<int, 2> pair{0, 0};
  uint8_t alpha = 255;
};
TV_JSON_FIELDS(Record, zeta, count, on, big, muscles, inner, list, bodyPosition, bodyRotation, tint, easing, pair,
               alpha)

class Private {
public:
  Private() = default;
  explicit Private(int v) : secret_(v) {}
  int Secret() const { return secret_; }

private:
  int secret_ = 0;
  // Placed inside the class, which lets the conversion reach the private member.
  TV_JSON_FRIEND_FIELDS(Private, secret_)
};

// The prefix {"x": is 5 characters long, so the value starts at index 5 and runs to the first
// comma. For 0.1 the comma is at index 8, which gives the 3 characters "0.1".
std::string FloatText(float f) {
  Inner in{f, 0};
  std::string s = ToJson(in);  // {"x":<text>,"y":0.0}
  return s.substr(5, s.find(',') - 5);
}

std::string RefusalOf(std::string_view text) {
  try {
    FromJson<Record>(text);
  } catch (const FormatError& e) {
    return e.what();
  }
  // Matches none of the fragments the tests look for, so input accepted by mistake fails their
  // search.
  return "(accepted)";
}

}  // namespace

TEST(Json, WritesCompactTextInDeclarationOrder) {
  Record r;
  r.zeta = "a\"b\n";
  r.muscles = {0.5f, -1.0f};
  r.list = {{1, 2}};
  r.bodyPosition = {0.1f, 2, -3};
  r.easing = Easing::Out;
  // Whole floats keep a ".0", the enum is written as its number, and the uint8_t comes out as 255
  // and not as a character.
  EXPECT_EQ(ToJson(r),
            R"({"zeta":"a\"b\n","count":7,"on":false,"big":0.0,"muscles":[0.5,-1.0],"inner":{"x":0.0,"y":0.0},)"
            R"("list":[{"x":1.0,"y":2.0}],"bodyPosition":{"x":0.1,"y":2.0,"z":-3.0},)"
            R"("bodyRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"tint":{"r":1.0,"g":1.0,"b":1.0,"a":1.0},)"
            R"("easing":2,"pair":[0,0],"alpha":255})");
  EXPECT_EQ(FromJson<Private>(ToJson(Private(42))).Secret(), 42);
}

TEST(Json, FloatsUseTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},
      {1e-7f, "1e-07"},
      {3.4028235e38f, "3.4028235e+38"},
      {3.0f, "3.0"},
      {-0.0f, "-0.0"},
      {123456792.0f, "123456792.0"},
      {1.1872045e20f, "1.1872045e+20"},  // a double printer that is not shortest gives 1.1872044999999999e+20
      {1e-45f, "1e-45"},
      {0.3f, "0.3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatText(c.value), c.text);
    // -0.0 equals 0.0 in this comparison; the sign is covered by the text check above and by the
    // bit comparison below.
    EXPECT_EQ(FromJson<Inner>(std::string("{\"x\":") + c.text + "}").x, c.value) << c.text;
  }

  // Across many bit patterns: the text is the float's own shortest form and
  // reads back to the same bits.
  std::mt19937 rng(7);
  // The fixed seed gives the same patterns on each run, so a failure can be repeated.
  for (int i = 0; i < 200000; ++i) {
    uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Random bits also form infinities and NaNs, which JSON cannot express.
    if (!std::isfinite(f)) continue;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    std::string shortest(buf, r.ptr);
    // to_chars writes 3 as "3", while ToJson writes "3.0". A text with an exponent, such as 1e-45,
    // already reads as a float and gets nothing added.
    if (shortest.find_first_of(".e") == std::string::npos) shortest += ".0";
    std::string text = FloatText(f);
    ASSERT_EQ(text, shortest);
    float back = FromJson<Inner>("{\"x\":" + text + "}").x;
    uint32_t back_bits;
    std::memcpy(&back_bits, &back, sizeof back);
    ASSERT_EQ(back_bits, bits) << text;
  }
}

TEST(Json, ReadsMembersInAnyOrderAndKeepsDefaultsForMissingOnes) {
  // Unknown members are skipped whatever they contain. A partial object changes only what it
  // names: bodyPosition has just z, so x and y keep their default of 0.
  Record r = FromJson<Record>(
      R"({"unknown":{"deep":[1]},"muscles":[1,2.5],"bodyPosition":{"z":4},"zeta":"q","easing":3,"alpha":0})");
  EXPECT_EQ(r.zeta, "q");
  EXPECT_EQ(r.count, 7);
  EXPECT_EQ(r.muscles, (std::vector<float>{1.0f, 2.5f}));
  EXPECT_EQ(r.bodyPosition, Vector3(0, 0, 4));
  EXPECT_EQ(r.bodyRotation.w, 1.0f);
  EXPECT_EQ(r.easing, Easing::InOut);
  EXPECT_EQ(r.alpha, 0);

  // Round trip, and integral floats accepted for integers.
  Record full = FromJson<Record>(ToJson(r));
  EXPECT_EQ(ToJson(full), ToJson(r));
  // A fraction of zero is fine for an integer, whereas the 1.5 in the next test is refused.
  EXPECT_EQ(FromJson<Record>(R"({"count":3.0})").count, 3);
  // The largest float is accepted, just above half an ulp beyond it is not.
  EXPECT_EQ(FromJson<Inner>(R"({"x":3.4028235e38})").x, 3.4028235e38f);
}

TEST(Json, RefusesBadMembersNamingThem) {
  struct Case {
    const char* text;
    const char* member;
  };
  // Nested members are named by their path, with dots for objects and indices for arrays, as in
  // list[1].y. Numbers are checked against the target type: -2147483649 is one below the smallest
  // int, and 1e300 fits a double but not the float it is meant for. A wrong type at the top level
  // has no member to name, so the message says "JSON value".
  const Case cases[] = {
      {R"({"count":"7"})", "\"count\""},
      {R"({"count":1.5})", "\"count\""},
      {R"({"count":3000000000})", "\"count\""},
      {R"({"count":-2147483649})", "\"count\""},
      {R"({"count":null})", "\"count\""},
      {R"({"on":1})", "\"on\""},
      {R"({"zeta":5})", "\"zeta\""},
      {R"({"big":"1"})", "\"big\""},
      {R"({"muscles":{}})", "\"muscles\""},
      {R"({"muscles":[0,1,2,"x"]})", "\"muscles[3]\""},
      {R"({"muscles":[0,1,2,1e39]})", "\"muscles[3]\""},
      {R"({"muscles":[3.4028236e38]})", "\"muscles[0]\""},
      {R"({"inner":{"x":true}})", "\"inner.x\""},
      {R"({"inner":[]})", "\"inner\""},
      {R"({"list":[{"x":0},{"y":null}]})", "\"list[1].y\""},
      {R"({"bodyPosition":{"x":"a"}})", "\"bodyPosition.x\""},
      {R"({"bodyRotation":{"w":1e300}})", "\"bodyRotation.w\""},
      {R"({"tint":{"r":[]}})", "\"tint.r\""},
      {R"({"easing":4})", "\"easing\""},
      {R"({"easing":-1})", "\"easing\""},
      {R"({"pair":[1]})", "\"pair\""},
      {R"({"alpha":256})", "\"alpha\""},
      {R"({"alpha":-1})", "\"alpha\""},
      {R"([1,2])", "JSON value"},
  };
  for (const auto& c : cases) {
    std::string message = RefusalOf(c.text);
    EXPECT_NE(message.find(c.member), std::string::npos) << c.text << " -> " << message;
  }
}

TEST(Json, RefusesBadTextWithThePosition) {
  const char* cases[] = {"", "{", R"({"count": tru})", "{} x", R"({"count":1,})", "\"\xff\"", "{'a':1}"};
  for (const char* text : cases) {
    std::string message = RefusalOf(text);
    EXPECT_NE(message.find("Bad JSON text"), std::string::npos) << message;
    EXPECT_NE(message.find("line 1, column"), std::string::npos) << message;
  }
  // Valid as JSON grammar but too large for a double, so the message quotes the number itself.
  EXPECT_NE(RefusalOf(R"({"big":1e400})").find("1e400"), std::string::npos);

  // Nesting beyond what any file of ours has is refused before parsing, and
  // brackets inside strings do not count.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_NO_THROW(ParseJson(nested(kMaxJsonDepth)));
  // The limit is inclusive: 512 levels parse and 513 do not.
  EXPECT_NE(RefusalOf(nested(kMaxJsonDepth + 1)).find("nested deeper than 512 levels"), std::string::npos);
  // A parser that recurses per level could run out of stack on two million brackets, which is why
  // depth is checked first.
  EXPECT_NE(RefusalOf(nested(2'000'000)).find("nested deeper"), std::string::npos);
  // The escaped quote after the brackets does not end the string, so the depth check has to follow
  // escapes too.
  EXPECT_NO_THROW(ParseJson("[\"" + std::string(1000, '[') + "\\\"\"]"));
}

TEST(Json, RefusesValuesJsonCannotHold) {
  Record nan_muscle;
  nan_muscle.muscles = {0, NAN};
  try {
    ToJson(nan_muscle);
    ADD_FAILURE() << "NaN written";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("\"muscles[1]\""), std::string::npos) << e.what();
  }
  Record bad_text;
  // The first byte of a two-byte UTF-8 sequence with the second one missing.
  bad_text.zeta = "\xc3";
  EXPECT_THROW(ToJson(bad_text), FormatError);
  // Built directly as a Json value, so the check in DumpJson is tested without the struct
  // conversion.
  EXPECT_THROW(DumpJson(Json(INFINITY)), FormatError);
  EXPECT_TRUE(IsValidUtf8("日本語 ok"));
  EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));  // a UTF-16 surrogate
  EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));      // overlong '/'
}
