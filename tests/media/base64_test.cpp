#include "platform/base64.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace tv {
namespace {

TEST(Base64Test, KnownVectorsRoundTrip) {
  const std::pair<std::string, std::string> table[] = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xff\xfe", 3), "AP/+"},
  };
  for (const auto& [plain, coded] : table) {
    EXPECT_EQ(Base64Encode(plain), coded);
    const auto back = Base64Decode(coded);
    EXPECT_EQ(std::string(back.begin(), back.end()), plain) << coded;
  }
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(Base64Test, StrictDecoderRefusesNonCanonicalText) {
  const char* bad[] = {
      "Zg=",       // length not a multiple of 4
      "Zg",        // no padding
      "Z===",      // too much padding
      "=Zg=",      // padding first
      "Zg==Zm8=",  // padding before the end
      "Zm9v\n",    // whitespace
      "Zm 9",      // space
      "Zm-v",      // URL-safe alphabet
      "Zh==",      // unused bits set
      "Zm9=",      // unused bits set
      "Zg=a",      // data after padding
  };
  for (const char* s : bad) EXPECT_THROW(Base64Decode(s), FormatError) << s;
}

}  // namespace
}  // namespace tv
