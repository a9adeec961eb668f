/*
 * Builds pictures in memory, encodes them, and checks either the pixels that decoding gives back
 * or the text of the FormatError it throws. Pattern serves the exact comparisons, Gradient the
 * lossy and scaled ones, and ErrorOf turns an expected exception into text that can be searched.
 * Several tests damage valid files at known byte offsets; PutBe32 and Crc32 then keep the PNG
 * header consistent, so that the size checks are what refuses it. One test changes the
 * program-wide ImageLimits default and must put it back, because other tests decode with it.
 */
#include "platform/image.h"

#include <gtest/gtest.h>

#include <webp/encode.h>

#include <cstring>
#include <string_view>

#include "platform/errors.h"
#include "tests/common/temp_dir.h"

namespace tv {
namespace {

// A picture with every channel varying, so row or channel mix-ups show.
Image Pattern(int w, int h) {
  Image img(w, h);
  // The casts keep the low 8 bits, so larger pictures wrap: at x = 63, y = 32 red is 473 and is
  // stored as 217. Alpha varies too, so a codec that loses it fails an exact comparison.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.Set(x, y, {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x ^ y),
                     static_cast<uint8_t>(255 - x - y)});
  return img;
}

// Smooth colours (JPEG keeps these close).
Image Gradient(int w, int h) {
  // Both sides must be at least 2, or the divisions by w - 1 and h - 1 below divide by zero. Red
  // runs from 0 at the left edge to 255 at the right; with w = 64, x = 32 gives 129.
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.Set(x, y, {static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)), 128, 255});
  return img;
}

// Other exception types pass through and fail the test. If fn returns normally, the placeholder
// text contains none of the words the tests look for, so a missing refusal fails as well.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const FormatError& e) {
    return e.what();
  }
  return "(no FormatError)";
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table. The four bytes "IEND"
// give 0xae426082, and empty input gives 0.
uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
  }
  return ~c;
}

// PNG stores its integers with the high byte first: 200000 (0x00030d40) becomes 00 03 0d 40. The
// caller must own four writable bytes at p.
void PutBe32(uint8_t* p, uint32_t v) {
  p[0] = v >> 24;
  p[1] = v >> 16;
  p[2] = v >> 8;
  p[3] = v;
}

TEST(ImageTest, PngRoundTripIsExactForEverySize) {
  for (auto [w, h] : {std::pair{1, 1}, {3, 7}, {64, 33}, {257, 2}}) {
    const Image src = Pattern(w, h);
    for (bool fast : {true, false}) {
      // The fast setting may change the bytes of the file but never the pixels read back.
      const auto bytes = EncodePng(src, fast);
      EXPECT_EQ(DetectImageFormat(bytes), ImageFileFormat::Png);
      EXPECT_EQ(DecodePng(bytes), src) << w << "x" << h << " fast=" << fast;
      EXPECT_EQ(DecodeImage(bytes), src);
    }
  }
}

TEST(ImageTest, PngOfAViewEncodesTheRectangleInPlaceAlsoFromBottomUpRows) {
  const Image src = Pattern(40, 30);
  // The 12 x 9 rectangle at (5, 4), read downwards and, from a flipped copy, upwards.
  const Image want = src.Crop(5, 4, 12, 9);
  // The view starts 5 pixels of 4 bytes into row 4 and steps by the full row length of the source,
  // so each step skips the pixels outside the rectangle.
  const ImageView down(src.Row(4) + 5 * 4, 12, 9, static_cast<std::ptrdiff_t>(src.Stride()));
  EXPECT_EQ(DecodePng(EncodePng(down)), want);
  Image flipped = src;
  flipped.FlipVertical();
  // Row y of the picture lies at row 29 - y of the flipped copy. The rectangle's top row 4 is
  // therefore at row 25, and the negative stride walks up in memory to row 17, which is picture
  // row 12.
  const ImageView up(flipped.Row(30 - 1 - 4) + 5 * 4, 12, 9, -static_cast<std::ptrdiff_t>(flipped.Stride()));
  EXPECT_EQ(DecodePng(EncodePng(up)), want);
  EXPECT_THROW(EncodePng(ImageView()), FormatError);
}

TEST(ImageTest, JpegRoundTripKeepsSizeAndColourAndDropsAlpha) {
  const Image src = Gradient(64, 48);
  const auto bytes = EncodeJpeg(src, 90);
  EXPECT_EQ(DetectImageFormat(bytes), ImageFileFormat::Jpeg);
  const Image back = DecodeImage(bytes);
  ASSERT_EQ(back.Width(), 64);
  ASSERT_EQ(back.Height(), 48);
  int worst = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const Rgba8 a = src.At(x, y), b = back.At(x, y);
      // uint8_t operands are widened to int before the subtraction, so a negative difference is
      // kept and std::abs sees it.
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      EXPECT_EQ(b.a, 255);
    }
  EXPECT_LE(worst, 12);
  // Green grows downwards: rows are not flipped.
  EXPECT_LT(back.At(0, 0).g, 30);
  // The source green is 0 in row 0 and 255 in row 47, so a flipped result would fail both bounds.
  EXPECT_GT(back.At(0, 47).g, 225);
  // Lower quality gives a smaller file.
  EXPECT_LT(EncodeJpeg(src, 20).size(), bytes.size());
}

TEST(ImageTest, WebpDecodesExactlyAndRefusesDamage) {
  // Alpha runs from 237 to 255 here. That matters for the exact comparison: the lossless encoder
  // may alter colours under fully transparent pixels.
  const Image src = Pattern(13, 7);
  uint8_t* out = nullptr;
  size_t n = WebPEncodeLosslessRGBA(src.Data(), src.Width(), src.Height(), src.Width() * 4, &out);
  ASSERT_GT(n, 0u);
  // libwebp allocated the output, so it is copied first and then released with WebPFree.
  std::vector<uint8_t> webp(out, out + n);
  WebPFree(out);
  EXPECT_EQ(DetectImageFormat(webp), ImageFileFormat::Webp);
  Image back = DecodeImage(webp);
  ASSERT_EQ(back.Width(), 13);
  ASSERT_EQ(back.Height(), 7);
  EXPECT_EQ(std::memcmp(back.Data(), src.Data(), 13 * 7 * 4), 0);
  std::vector<uint8_t> cut(webp.begin(), webp.begin() + static_cast<long>(webp.size() / 2));
  EXPECT_NE(ErrorOf([&] { DecodeImage(cut); }).find("WebP"), std::string::npos);
  // 13 x 7 breaks both limits: 13 is over 8 per side and 91 pixels are over 64.
  EXPECT_NE(ErrorOf([&] { DecodeWebp(webp, ImageLimits{8, 64}); }).find("limit"), std::string::npos);
}

TEST(ImageTest, TruncatedGarbageAndEmptyInputAreRefusedClearly) {
  const auto png = EncodePng(Pattern(40, 30));
  const auto jpg = EncodeJpeg(Gradient(40, 30));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* expect;
  };
  // The cut files keep their first bytes, so the format is still recognised and the message must
  // name it. Twelve bytes of PNG are just the 8-byte signature and the length of the first chunk.
  std::vector<Case> cases = {
      {"png cut in the data", {png.begin(), png.begin() + png.size() / 2}, "PNG"},
      {"png cut after the signature", {png.begin(), png.begin() + 12}, "PNG"},
      {"jpeg cut in the scan", {jpg.begin(), jpg.begin() + jpg.size() / 2}, "JPEG"},
      {"jpeg cut in the header", {jpg.begin(), jpg.begin() + 20}, "JPEG"},
      {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG, JPEG or WebP"},
      {"empty", {}, "empty"},
  };
  // A damaged chunk: flip one byte of the image data.
  auto bad_crc = png;
  // XOR with a nonzero value changes the byte whatever it was, so the checksum stored with the
  // chunk no longer matches.
  bad_crc[png.size() / 2] ^= 0x55;
  cases.push_back({"png with a damaged chunk", bad_crc, "PNG"});
  for (const auto& c : cases) {
    const std::string msg = ErrorOf([&] { DecodeImage(c.bytes); });
    EXPECT_NE(msg.find(c.expect), std::string::npos) << c.name << ": " << msg;
  }
}

TEST(ImageTest, OversizedImagesAreRefusedBeforeDecoding) {
  // The first number limits each side, the second the pixel total. The 100 x 10 picture has only
  // 1000 of the 4096 pixels allowed, so its width alone is what refuses it.
  const ImageLimits small{64, 64 * 64};
  const auto wide = EncodePng(Pattern(100, 10));
  EXPECT_NE(ErrorOf([&] { DecodePng(wide, small); }).find("limit is 64 per side"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { DecodeJpeg(EncodeJpeg(Gradient(65, 8)), small); }).find("65 x 8"), std::string::npos);
  // The reverse case: 30 fits within 1000 per side, but 900 pixels are over 500.
  const ImageLimits few{1000, 500};
  EXPECT_NE(ErrorOf([&] { DecodePng(EncodePng(Pattern(30, 30)), few); }).find("limit is 500 pixels"),
            std::string::npos);

  // Headers that claim a huge picture are refused under the default limits
  // without taking its memory.
  auto png = EncodePng(Pattern(8, 8));
  PutBe32(&png[16], 200000);  // IHDR width
  PutBe32(&png[20], 200000);  // IHDR height
  // The checksum covers the 4 type bytes and 13 data bytes of IHDR, which start at offset 12. With
  // the old value left in place, the file could be refused for damage before its size is looked
  // at.
  PutBe32(&png[29], Crc32(&png[12], 17));
  EXPECT_NE(ErrorOf([&] { DecodePng(png); }).find("200000 x 200000"), std::string::npos);

  auto jpg = EncodeJpeg(Gradient(16, 16));
  // Starts after the two-byte start marker; the bound keeps the writes up to i + 8 inside the
  // file.
  for (size_t i = 2; i + 9 < jpg.size(); ++i) {
    if (jpg[i] == 0xff && jpg[i + 1] == 0xc0) {  // SOF0: length, precision, height, width
      // 50000 is 0xc350, high byte first. Nothing else needs repair, as JPEG headers have no
      // checksum.
      jpg[i + 5] = 0xc3, jpg[i + 6] = 0x50;
      jpg[i + 7] = 0xc3, jpg[i + 8] = 0x50;
      break;
    }
  }
  EXPECT_NE(ErrorOf([&] { DecodeJpeg(jpg); }).find("50000 x 50000"), std::string::npos);

  // The program-wide default is settable.
  const ImageLimits before = ImageLimits::Default();
  ImageLimits::SetDefault(small);
  EXPECT_NE(ErrorOf([&] { DecodeImage(wide); }).find("limit"), std::string::npos);
  // Put back before the last check, which needs the 100-pixel width to be allowed again.
  ImageLimits::SetDefault(before);
  EXPECT_NO_THROW(DecodeImage(wide));
}

// `png` with a chunk of `type` and `data` put after its header, its length
// field saying `claimed`.
std::vector<uint8_t> WithChunk(std::vector<uint8_t> png, const char* type, std::string_view data, uint32_t claimed) {
  // Length, type and checksum take 4 bytes each around the data.
  std::vector<uint8_t> chunk(12 + data.size());
  // Kept apart from data.size() so that a test can make the length field lie.
  PutBe32(chunk.data(), claimed);
  std::memcpy(&chunk[4], type, 4);
  std::memcpy(&chunk[8], data.data(), data.size());
  PutBe32(&chunk[8 + data.size()], Crc32(&chunk[4], 4 + data.size()));
  // Offset 33 is the first byte after IHDR: 8 of signature, then 4 + 4 + 13 + 4. Since png is a
  // copy, the caller's file stays whole.
  png.insert(png.begin() + 33, chunk.begin(), chunk.end());
  return png;
}

TEST(ImageTest, FilesTooShortForWhatTheyClaimAreRefusedBeforeAnyPixelMemory) {
  const auto png = EncodePng(Pattern(8, 8));
  // A text chunk is read past, never kept: one that claims 2^31 bytes is cut off.
  EXPECT_NE(ErrorOf([&] { DecodePng(WithChunk(png, "tEXt", std::string("Comment\0x", 9), 0x80000000u)); })
                .find("chunk tEXt claims 2147483648 bytes, past the end of the file"),
            std::string::npos);
  // The explicit length 13 keeps the zero byte and what follows it; a plain C string would end at
  // "Comment". With an honest length the chunk must not disturb the pixels.
  const Image with_text = DecodePng(WithChunk(png, "tEXt", std::string("Comment\0hello", 13), 13));
  EXPECT_EQ(with_text, Pattern(8, 8));

  // 16000 x 16000 is within the default limits; a few bytes cannot hold it.
  auto claims = png;
  // At 4 bytes a pixel this claims 1,024,000,000 bytes, while the file holds data for 8 x 8.
  PutBe32(&claims[16], 16000);
  PutBe32(&claims[20], 16000);
  PutBe32(&claims[29], Crc32(&claims[12], 17));
  EXPECT_NE(ErrorOf([&] { DecodePng(claims); }).find("truncated PNG image: "), std::string::npos);

  auto jpg = EncodeJpeg(Gradient(16, 16));
  for (size_t i = 2; i + 9 < jpg.size(); ++i) {
    if (jpg[i] == 0xff && jpg[i + 1] == 0xc0) {
      // 16000 is 0x3e80, stored as 3e 80 for the height and again for the width.
      jpg[i + 5] = 16000 >> 8, jpg[i + 6] = 16000 & 0xff, jpg[i + 7] = 16000 >> 8, jpg[i + 8] = 16000 & 0xff;
      break;
    }
  }
  EXPECT_NE(ErrorOf([&] { DecodeJpeg(jpg); }).find("truncated JPEG image: "), std::string::npos);
}

TEST(ImageTest, PicturesLargerThanTheFitAreScaledDownWhileDecoding) {
  ImageLimits fit = ImageLimits::Default();
  // Only the fit is changed; the refusal limits stay at their defaults. The longer side becomes 64
  // and the other follows the proportions: 100 * 64 / 300 is 21.33, hence 21 rows.
  fit.fit_side = 64;
  const Image pattern = Gradient(300, 100);
  uint8_t* webp = nullptr;
  const size_t webp_size = WebPEncodeLosslessRGBA(pattern.Data(), 300, 100, static_cast<int>(pattern.Stride()), &webp);
  ASSERT_GT(webp_size, 0u);
  const std::vector<uint8_t> webp_bytes(webp, webp + webp_size);
  WebPFree(webp);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    // Largest difference allowed in red and green; JPEG gets the widest margin because it is
    // lossy.
    int tolerance;
  };
  const Case cases[] = {
      {"png", EncodePng(pattern), 2},
      {"jpeg", EncodeJpeg(pattern, 95), 12},
      {"webp", webp_bytes, 6},
  };
  const Image want = pattern.Scaled(64, 21);
  for (const Case& c : cases) {
    const Image got = DecodeImage(c.bytes, fit);
    ASSERT_EQ(got.Width(), 64) << c.name;
    ASSERT_EQ(got.Height(), 21) << c.name;
    for (int y : {0, 10, 20})
      for (int x : {0, 31, 63}) {
        const Rgba8 a = got.At(x, y), b = want.At(x, y);
        EXPECT_NEAR(a.r, b.r, c.tolerance) << c.name << " " << x << "," << y;
        EXPECT_NEAR(a.g, b.g, c.tolerance) << c.name << " " << x << "," << y;
      }
  }
  // A picture within the fit comes out as it is.
  EXPECT_EQ(DecodePng(EncodePng(Pattern(40, 30)), fit), Pattern(40, 30));
}

TEST(ImageTest, FlipCropAndScale) {
  Image img = Pattern(5, 4);
  Image flipped = img;
  flipped.FlipVertical();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(flipped.At(x, y), img.At(x, 3 - y));

  const Image crop = img.Crop(1, 2, 3, 2);
  ASSERT_EQ(crop.Width(), 3);
  ASSERT_EQ(crop.Height(), 2);
  EXPECT_EQ(crop.At(0, 0), img.At(1, 2));
  EXPECT_EQ(crop.At(2, 1), img.At(3, 3));
  // Columns 3 to 5 are asked for, but the last column is 4.
  EXPECT_THROW(img.Crop(3, 0, 3, 1), FormatError);
  EXPECT_THROW(img.Crop(-1, 0, 1, 1), FormatError);

  // Halving averages 2 x 2 blocks.
  Image quad(2, 2);
  quad.Set(0, 0, {0, 0, 0, 255});
  quad.Set(1, 0, {100, 0, 0, 255});
  quad.Set(0, 1, {0, 200, 0, 255});
  quad.Set(1, 1, {100, 200, 40, 255});
  // Red is (0 + 100 + 0 + 100) / 4 = 50, green 400 / 4 = 100 and blue 40 / 4 = 10.
  EXPECT_EQ(quad.Scaled(1, 1).At(0, 0), (Rgba8{50, 100, 10, 255}));
  const Image big = quad.Scaled(8, 8);
  // Enlarging must leave the corners exact, so nothing from beyond the edge may be blended in.
  EXPECT_EQ(big.At(0, 0), quad.At(0, 0));
  EXPECT_EQ(big.At(7, 7), quad.At(1, 1));
}

TEST(ImageTest, FilesRoundTripAndUnreadableFilesFail) {
  test::TempDir dir{"tolvane-media"};
  const Image src = Pattern(20, 10);
  SavePng(src, dir.Path() / "a.png");
  EXPECT_EQ(LoadImageFile(dir.Path() / "a.png"), src);
  SaveJpeg(Gradient(20, 10), dir.Path() / "b.jpg", 80);
  EXPECT_EQ(LoadImageFile(dir.Path() / "b.jpg").Width(), 20);
  // A file that cannot be opened is a FileError, whereas one with unusable content is a
  // FormatError.
  EXPECT_THROW(LoadImageFile(dir.Path() / "missing.png"), FileError);
  {
    FILE* f = std::fopen((dir.Path() / "c.png").c_str(), "wb");
    std::fputs("not really", f);
    std::fclose(f);
  }
  const std::string msg = ErrorOf([&] { LoadImageFile(dir.Path() / "c.png"); });
  // The message has to name the file, which the decoder alone cannot know from the bytes.
  EXPECT_NE(msg.find("c.png"), std::string::npos) << msg;
}

}  // namespace
}  // namespace tv
