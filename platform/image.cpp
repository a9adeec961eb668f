/*
 * Holds an RGBA8 pixel buffer with basic edits and scaling, and reads and writes it as PNG and
 * JPEG; WebP is only read. Loading runs from LoadImageFile through DecodeImage, which picks a
 * decoder by the leading bytes. Each decoder reads the size from the header, tests it with
 * CheckLimits and only then allocates pixels; a picture longer than fit_side is shrunk during or
 * after decoding. libpng and libjpeg report errors by longjmp, so their calls sit in helpers that
 * return false, and the callers turn that into FormatError. The default limits are shared state
 * behind a mutex.
 */
#include "platform/image.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <webp/decode.h>

#include <algorithm>
#include <cassert>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

#include "platform/context.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace tv {

// ---------------------------------------------------------------------------
// Image

namespace {
size_t CheckedBytes(int w, int h) {
  if (w < 0 || h < 0) throw FormatError("image size " + std::to_string(w) + " x " + std::to_string(h) + " is negative");
  // Two int sides times 4 stay below 2^64, since (2^31 - 1)^2 * 4 = 2^64 - 2^34 + 4, so the
  // product cannot wrap before the test.
  const uint64_t bytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
  if (bytes > static_cast<uint64_t>(std::numeric_limits<ptrdiff_t>::max() / 2))
    throw FormatError("image size " + std::to_string(w) + " x " + std::to_string(h) + " is too large");
  return static_cast<size_t>(bytes);
}
}  // namespace

// CheckedBytes runs before the buffer is allocated, so a bad size throws without allocating. New
// pixels are zero in all four channels, alpha included.
Image::Image(int width, int height) : width_(width), height_(height), pixels_(CheckedBytes(width, height), 0) {}

Image::Image(int width, int height, Rgba8 fill) : Image(width, height) { Fill(fill); }

Rgba8 Image::At(int x, int y) const {
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  const uint8_t* p = Row(y) + static_cast<size_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 c) {
  assert(x >= 0 && y >= 0 && x < width_ && y < height_);
  uint8_t* p = Row(y) + static_cast<size_t>(x) * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::Fill(Rgba8 c) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
}

void Image::Resize(int width, int height) {
  // The buffer goes first: if the size is refused or memory runs out, the old width and height
  // still match it. Existing bytes are not rearranged, so after a width change they no longer line
  // up with their old rows.
  pixels_.resize(CheckedBytes(width, height));
  width_ = width;
  height_ = height;
}

void Image::FlipVertical() {
  const size_t stride = Stride();
  std::vector<uint8_t> tmp(stride);
  // With 5 rows this swaps 0 with 4 and 1 with 3 and leaves row 2 alone; an image of height 0 has
  // bottom = -1 and skips the loop.
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::memcpy(tmp.data(), Row(top), stride);
    std::memcpy(Row(top), Row(bottom), stride);
    std::memcpy(Row(bottom), tmp.data(), stride);
  }
}

Image Image::Crop(int x, int y, int w, int h) const {
  // Added in 64 bits because x + w can exceed the int range. A zero width or height inside the
  // image is allowed and gives an empty result.
  if (x < 0 || y < 0 || w < 0 || h < 0 || static_cast<int64_t>(x) + w > width_ ||
      static_cast<int64_t>(y) + h > height_)
    throw FormatError("crop " + std::to_string(w) + " x " + std::to_string(h) + " at (" + std::to_string(x) + ", " +
                      std::to_string(y) + ") is outside the " + std::to_string(width_) + " x " +
                      std::to_string(height_) + " image");
  Image out(w, h);
  for (int j = 0; j < h; ++j) std::memcpy(out.Row(j), Row(y + j) + static_cast<size_t>(x) * 4, out.Stride());
  return out;
}

Image Image::Scaled(int w, int h) const {
  Image out(w, h);
  if (out.Empty() || Empty()) return out;
  if (w == width_ && h == height_) return *this;
  for (int oy = 0; oy < h; ++oy) {
    for (int ox = 0; ox < w; ++ox) {
      uint8_t* d = out.Row(oy) + static_cast<size_t>(ox) * 4;
      // The box filter is used only when neither side grows; if just one does, both axes go
      // through the bilinear branch.
      if (w <= width_ && h <= height_) {
        // Box filter over the source pixels this output pixel covers.
        const int x0 = static_cast<int>(static_cast<int64_t>(ox) * width_ / w);
        // The end of one box is the start of the next, so each source column counts once: 5
        // columns to 2 gives 0..1 and 2..4.
        const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<int64_t>(ox + 1) * width_ / w));
        const int y0 = static_cast<int>(static_cast<int64_t>(oy) * height_ / h);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(oy + 1) * height_ / h));
        uint64_t sum[4] = {0, 0, 0, 0};
        for (int sy = y0; sy < y1; ++sy) {
          const uint8_t* s = Row(sy) + static_cast<size_t>(x0) * 4;
          for (int sx = x0; sx < x1; ++sx, s += 4)
            for (int c = 0; c < 4; ++c) sum[c] += s[c];
        }
        const uint64_t n = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
        // Adding n / 2 rounds to nearest: a sum of 5 over 2 pixels gives 3, not 2.
        for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
      } else {
        // Bilinear, sampling at pixel centres.
        const float fx = std::clamp((ox + 0.5f) * width_ / w - 0.5f, 0.0f, static_cast<float>(width_ - 1));
        const float fy = std::clamp((oy + 0.5f) * height_ / h - 0.5f, 0.0f, static_cast<float>(height_ - 1));
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
        const float tx = fx - x0, ty = fy - y0;
        const uint8_t* a = Row(y0) + static_cast<size_t>(x0) * 4;
        const uint8_t* b = Row(y0) + static_cast<size_t>(x1) * 4;
        const uint8_t* c = Row(y1) + static_cast<size_t>(x0) * 4;
        const uint8_t* e = Row(y1) + static_cast<size_t>(x1) * 4;
        for (int k = 0; k < 4; ++k) {
          const float top = a[k] + (b[k] - a[k]) * tx;
          const float bot = c[k] + (e[k] - c[k]) * tx;
          d[k] = static_cast<uint8_t>(std::clamp(top + (bot - top) * ty + 0.5f, 0.0f, 255.0f));
        }
      }
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Limits

namespace {
struct State {
  std::mutex limits_mutex;
  ImageLimits limits;
};
State& S() { return PlatformContext::Current().Get<State>(); }

void CheckLimits(const char* kind, uint64_t w, uint64_t h, const ImageLimits& lim) {
  if (w == 0 || h == 0)
    throw FormatError(std::string(kind) + " image has an empty size (" + std::to_string(w) + " x " +
                      std::to_string(h) + ")");
  if (w > static_cast<uint64_t>(lim.max_side) || h > static_cast<uint64_t>(lim.max_side))
    throw FormatError(std::string(kind) + " image is " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels; the limit is " + std::to_string(lim.max_side) + " per side");
  // The callers pass 32-bit sizes, so this product fits 64 bits.
  if (w * h > lim.max_pixels)
    throw FormatError(std::string(kind) + " image is " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels; the limit is " + std::to_string(lim.max_pixels) + " pixels");
}
}  // namespace

ImageLimits ImageLimits::Default() {
  // The copy is made while the lock is still held, so a concurrent SetDefault cannot be seen half
  // done.
  std::lock_guard lock(S().limits_mutex);
  return S().limits;
}

void ImageLimits::SetDefault(const ImageLimits& limits) {
  std::lock_guard lock(S().limits_mutex);
  S().limits = limits;
}

ImageFileFormat DetectImageFormat(std::span<const uint8_t> b) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return ImageFileFormat::Png;
  if (b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) return ImageFileFormat::Jpeg;
  if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WEBP", 4) == 0)
    return ImageFileFormat::Webp;
  return ImageFileFormat::Unknown;
}

// ---------------------------------------------------------------------------
// PNG

namespace {
// libpng reports errors by longjmp; these C-style helpers keep C++ objects
// with destructors out of the frames it jumps across.
struct PngWriteState {
  std::vector<uint8_t>* out;
  char message[200];
};

// libpng requires that its error callback does not return. The text is copied into the state
// first, cut to 199 characters, because the caller reads it after the jump.
void PngError(png_structp png, png_const_charp msg) {
  auto* st = static_cast<PngWriteState*>(png_get_error_ptr(png));
  std::snprintf(st->message, sizeof st->message, "%s", msg);
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngWrite(png_structp png, png_bytep data, size_t len) {
  auto* st = static_cast<PngWriteState*>(png_get_io_ptr(png));
  try {
    st->out->insert(st->out->end(), data, data + len);
  } catch (...) {
    png_error(png, "out of memory");
  }
}

void PngFlush(png_structp) {}

bool EncodePngInto(const ImageView& image, bool fast, PngWriteState* st) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, st, PngError, PngWarning);
  if (!png) {
    std::snprintf(st->message, sizeof st->message, "cannot create the PNG writer");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(st->message, sizeof st->message, "cannot create the PNG writer");
    return false;
  }
  // An error in the calls below makes setjmp return again, this time with a non-zero value. png
  // and info are set before this point and not changed after it, so both still hold their values
  // for the cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, st, PngWrite, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Fast mode trades size for time: the lowest compression effort above none and the single Sub
  // filter, instead of level 6 with libpng's own filter choice.
  if (fast) {
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  } else {
    png_set_compression_level(png, 6);
  }
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) png_write_row(png, image.Row(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

std::vector<uint8_t> EncodePng(ImageView image, bool fast) {
  if (image.Empty() || !image.data) throw FormatError("cannot encode an empty image as PNG");
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) + 1024);
  auto st = std::make_unique<PngWriteState>();
  st->out = &out;
  st->message[0] = '\0';
  if (!EncodePngInto(image, fast, st.get())) throw FormatError(std::string("PNG encoding failed: ") + st->message);
  return out;
}

namespace {
// Most significant byte first: 00 00 01 00 reads as 256. The casts come before the shifts, as a
// byte of 0x80 or more shifted by 24 would not fit an int.
uint32_t ReadBe32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// The size of a w x h picture scaled down so that its longer side is `fit`.
std::pair<int, int> FitSize(uint64_t w, uint64_t h, int fit) {
  // 4000 x 3000 with fit 1024 gives s = 0.256 and 1024 x 768. The lower clamp matters for narrow
  // pictures: 10000 x 3 with fit 1000 would round to a height of 0.
  const double s = static_cast<double>(fit) / static_cast<double>(std::max(w, h));
  return {std::clamp(static_cast<int>(std::lround(static_cast<double>(w) * s)), 1, fit),
          std::clamp(static_cast<int>(std::lround(static_cast<double>(h) * s)), 1, fit)};
}

// A fit_side of 0 or less turns fitting off, and a longer side equal to fit_side needs no scaling.
bool NeedsFit(uint64_t w, uint64_t h, const ImageLimits& lim) {
  return lim.fit_side > 0 && std::max(w, h) > static_cast<uint64_t>(lim.fit_side);
}

// Deflate packs at most about 1032 bytes into one.
constexpr uint64_t kMaxDeflateRatio = 1100;
// Interlaced pictures are decoded whole before they are scaled to fit.
constexpr uint64_t kMaxInterlacedFitPixels = 32ull << 20;

// Walks the chunks before libpng does: every chunk must lie inside the file
// and the image data must be long enough for the size the header claims.
void CheckPngChunks(std::span<const uint8_t> b) {
  size_t pos = 8;
  uint64_t w = 0, h = 0, bits_per_pixel = 0, data_bytes = 0;
  bool header = false;
  while (pos < b.size()) {
    // A chunk has 12 bytes around its data: length, type and checksum, 4 each. Testing this first
    // keeps the subtraction in the length test from wrapping below zero.
    if (b.size() - pos < 12) throw FormatError("truncated PNG image: the last chunk is cut short");
    const uint32_t len = ReadBe32(b.data() + pos);
    const std::string type(reinterpret_cast<const char*>(b.data() + pos + 4), 4);
    if (len > 0x7fffffffu || len > b.size() - pos - 12)
      throw FormatError("truncated PNG image: chunk " + type + " claims " + std::to_string(len) +
                        " bytes, past the end of the file");
    const uint8_t* data = b.data() + pos + 8;
    if (!header) {
      if (type != "IHDR" || len < 13) throw FormatError("damaged PNG image: it does not start with its header");
      header = true;
      w = ReadBe32(data);
      h = ReadBe32(data + 4);
      // Channels per colour type. Types 1 and 5 are not defined and count 0, as do values above 6;
      // raw then becomes 0, the length test passes and the judgement is left to libpng.
      static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
      const int colour = data[9];
      bits_per_pixel = static_cast<uint64_t>(data[8]) * (colour < 7 ? kChannels[colour] : 0);
    } else if (type == "IDAT") {
      data_bytes += len;
    } else if (type == "IEND") {
      break;
    }
    pos += 12 + static_cast<size_t>(len);
  }
  if (!header) throw FormatError("truncated PNG image: no header");
  const uint64_t raw = h * ((w * bits_per_pixel + 7) / 8);
  // For 1000 x 1000 pixels of 8-bit RGBA, raw is 4000000, so 3635 bytes of image data are refused
  // and 3636 pass. Filter bytes are left out of raw, which keeps the estimate low.
  if (w <= 0x7fffffff && h <= 0x7fffffff && data_bytes * kMaxDeflateRatio + 1024 < raw)
    throw FormatError("truncated PNG image: " + std::to_string(data_bytes) + " bytes of image data cannot hold " +
                      std::to_string(w) + " x " + std::to_string(h) + " pixels");
}

struct PngReadState {
  std::span<const uint8_t> in;
  size_t pos;
  char message[200];
};

void PngReadError(png_structp png, png_const_charp msg) {
  auto* st = static_cast<PngReadState*>(png_get_error_ptr(png));
  std::snprintf(st->message, sizeof st->message, "%s", msg);
  png_longjmp(png, 1);
}

void PngReadBytes(png_structp png, png_bytep out, size_t len) {
  auto* st = static_cast<PngReadState*>(png_get_io_ptr(png));
  // pos does not exceed the size, so the subtraction cannot wrap; png_error does not return, so
  // the copy below runs only when enough bytes are left.
  if (len > st->in.size() - st->pos) png_error(png, "the file ends early");
  std::memcpy(out, st->in.data() + st->pos, len);
  st->pos += len;
}

// Step 1: the header, with RGBA8 output set up. Text chunks are skipped
// unread, and no chunk may make libpng take more than a few megabytes.
bool PngReadHeader(png_structp png, png_infop info, png_uint_32* w, png_uint_32* h, int* interlace) {
  // Each step sets its own jump point, because one set in a function that has returned may no
  // longer be jumped to.
  if (setjmp(png_jmpbuf(png))) return false;
  // Names of five bytes each, terminator included, in the layout libpng expects; the 3 passed
  // below is their number.
  static const png_byte kSkipped[] = "tEXt\0zTXt\0iTXt\0";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, 3);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_read_info(png, info);
  *w = png_get_image_width(png, info);
  *h = png_get_image_height(png, info);
  *interlace = png_get_interlace_type(png, info);
  // Together these bring each colour type and depth to 8-bit RGBA: palettes and low depths are
  // expanded, 16 bits become 8, grey becomes RGB, and a missing alpha is filled with 255. They
  // must be set before png_read_update_info, which computes the new row size.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  if (*interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Rows are later written into buffers of w * 4 bytes, so any other layout has to stop here.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(*w) * 4) png_error(png, "unexpected row layout");
  return true;
}

// Step 2: every row into `rows`.
bool PngReadWhole(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

// Step 2, scaled: each source row is read into `row` and summed into the
// box of output pixels it falls in (`sums`: one output row of RGBA).
bool PngReadFitted(png_structp png, png_uint_32 w, png_uint_32 h, png_bytep row, const uint32_t* column_box,
                   uint64_t* sums, uint64_t* counts, Image* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  const int ow = out->Width(), oh = out->Height();
  int band = 0;
  uint32_t rows_in_band = 0;
  for (png_uint_32 y = 0; y < h; ++y) {
    png_read_row(png, row, nullptr);
    for (png_uint_32 x = 0; x < w; ++x) {
      uint64_t* d = sums + static_cast<size_t>(column_box[x]) * 4;
      const png_byte* p = row + static_cast<size_t>(x) * 4;
      d[0] += p[0], d[1] += p[1], d[2] += p[2], d[3] += p[3];
    }
    ++rows_in_band;
    // Output row of the next source row. For 5 rows to 2, next is 0, 0, 1, 1 and then 2, so rows 0
    // to 2 are written as band 0 and rows 3 to 4 as band 1. The last row uses oh, which differs
    // from band and so flushes the final one.
    const int next = y + 1 < h ? static_cast<int>(static_cast<uint64_t>(y + 1) * oh / h) : oh;
    if (next != band) {
      uint8_t* o = out->Row(band);
      for (int x = 0; x < ow; ++x) {
        // n is not zero: fitting does not enlarge a side, so each output column received at least
        // one source column.
        const uint64_t n = counts[x] * rows_in_band;
        for (int c = 0; c < 4; ++c) o[x * 4 + c] = static_cast<uint8_t>((sums[x * 4 + c] + n / 2) / n);
      }
      std::memset(sums, 0, static_cast<size_t>(ow) * 4 * sizeof(uint64_t));
      band = next;
      rows_in_band = 0;
    }
  }
  return true;
}
}  // namespace

Image DecodePng(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  if (DetectImageFormat(bytes) != ImageFileFormat::Png) throw FormatError("not a PNG image (bad signature)");
  CheckPngChunks(bytes);
  auto st = std::make_unique<PngReadState>();
  st->in = bytes;
  st->pos = 0;
  st->message[0] = '\0';
  // Frees the libpng objects on each way out, exceptions included. It is declared after st, so it
  // is destroyed first, while the state libpng points to still exists.
  struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
  } r;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, st.get(), PngReadError, PngWarning);
  if (r.png) r.info = png_create_info_struct(r.png);
  if (!r.png || !r.info) throw FormatError("cannot create the PNG reader");
  png_set_read_fn(r.png, st.get(), PngReadBytes);
  png_uint_32 w = 0, h = 0;
  int interlace = 0;
  if (!PngReadHeader(r.png, r.info, &w, &h, &interlace)) throw FormatError(std::string("damaged PNG image: ") + st->message);
  CheckLimits("PNG", w, h, limits);
  const bool fit = NeedsFit(w, h, limits);
  // An interlaced picture arrives in passes over the whole area, so its rows cannot be summed one
  // at a time; the full picture has to be held, and that is capped at 33554432 pixels.
  if (fit && interlace != PNG_INTERLACE_NONE && static_cast<uint64_t>(w) * h > kMaxInterlacedFitPixels)
    throw FormatError("interlaced PNG image of " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels is too large to scale down");
  if (fit && interlace == PNG_INTERLACE_NONE) {
    auto [ow, oh] = FitSize(w, h, limits.fit_side);
    Image out(ow, oh);
    std::vector<png_byte> row(static_cast<size_t>(w) * 4);
    // Only one source row and one output row of sums are held besides the result, so these buffers
    // do not grow with the source height.
    std::vector<uint64_t> sums(static_cast<size_t>(ow) * 4, 0), counts(static_cast<size_t>(ow), 0);
    std::vector<uint32_t> column_box(w);
    for (png_uint_32 x = 0; x < w; ++x) {
      // Column x falls in box x * ow / w: 5 columns to 2 give 0, 0, 0, 1, 1 and counts of 3 and 2.
      column_box[x] = static_cast<uint32_t>(static_cast<uint64_t>(x) * ow / w);
      ++counts[column_box[x]];
    }
    if (!PngReadFitted(r.png, w, h, row.data(), column_box.data(), sums.data(), counts.data(), &out))
      throw FormatError(std::string("damaged or truncated PNG image: ") + st->message);
    return out;
  }
  Image out(static_cast<int>(w), static_cast<int>(h));
  std::vector<png_bytep> rows(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.Row(static_cast<int>(y));
  if (!PngReadWhole(r.png, rows.data())) throw FormatError(std::string("damaged or truncated PNG image: ") + st->message);
  if (fit) {
    auto [ow, oh] = FitSize(w, h, limits.fit_side);
    return out.Scaled(ow, oh);
  }
  return out;
}

// ---------------------------------------------------------------------------
// JPEG

namespace {
constexpr int kMaxJpegScans = 500;

struct JpegError {
  // Has to stay the first member: the callbacks cast the jpeg_error_mgr pointer back to JpegError.
  jpeg_error_mgr mgr;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  longjmp(err->jump, 1);
}

// Warnings about damaged data (a truncated file is one) are fatal: a picture
// with grey filler is no picture. Stray bytes between markers are tolerated.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
  // Level -1 marks a warning; levels of 0 and up are trace messages and are dropped.
  if (level == -1 && cinfo->err->msg_code != JWRN_EXTRANEOUS_DATA) JpegErrorExit(cinfo);
}

struct JpegProgress {
  jpeg_progress_mgr mgr;
  j_decompress_ptr cinfo;
};

// Progressive files with very many scans cost time without end; refuse them.
void JpegProgressCheck(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->is_decompressor && d->progressive_mode && d->input_scan_number > kMaxJpegScans) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "more than %d progressive scans", kMaxJpegScans);
    longjmp(err->jump, 1);
  }
}

struct JpegDecodeState {
  jpeg_decompress_struct cinfo;
  JpegError err;
  JpegProgress progress;
  unsigned width, height;
  uint64_t min_blocks;
};

// Step 1: header only. Returns false with err.message set.
bool JpegReadHeader(JpegDecodeState* st, const uint8_t* data, size_t size) {
  st->cinfo.err = jpeg_std_error(&st->err.mgr);
  st->err.mgr.error_exit = JpegErrorExit;
  st->err.mgr.emit_message = JpegEmitMessage;
  st->err.message[0] = '\0';
  jpeg_create_decompress(&st->cinfo);
  if (setjmp(st->err.jump)) return false;
  // Set after jpeg_create_decompress, which clears most of the struct and would wipe the progress
  // pointer.
  st->progress.mgr.progress_monitor = JpegProgressCheck;
  st->cinfo.progress = &st->progress.mgr;
  // The bytes are not copied; they have to stay valid until decoding ends.
  jpeg_mem_src(&st->cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&st->cinfo, TRUE);
  st->width = st->cinfo.image_width;
  st->height = st->cinfo.image_height;
  // Every block of at least one component takes a bit or more of data.
  st->min_blocks = UINT64_MAX;
  for (int c = 0; c < st->cinfo.num_components; ++c) {
    const jpeg_component_info& ci = st->cinfo.comp_info[c];
    st->min_blocks = std::min<uint64_t>(st->min_blocks, static_cast<uint64_t>(ci.width_in_blocks) * ci.height_in_blocks);
  }
  return true;
}

// Between the steps: decode at num/8 of the size.
bool JpegSetScale(JpegDecodeState* st, unsigned num) {
  if (setjmp(st->err.jump)) return false;
  st->cinfo.scale_num = num;
  st->cinfo.scale_denom = 8;
  st->cinfo.out_color_space = JCS_EXT_RGBA;
  // Works out the scaled size without starting to decode, so that the caller can allocate the
  // image for it.
  jpeg_calc_output_dimensions(&st->cinfo);
  st->width = st->cinfo.output_width;
  st->height = st->cinfo.output_height;
  return true;
}

// Step 2: pixels into `out` (already sized width x height).
bool JpegReadPixels(JpegDecodeState* st, Image* out) {
  if (setjmp(st->err.jump)) return false;
  st->cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&st->cinfo);
  // The image was sized from st, and the loop writes whole rows into it, so another size or pixel
  // width would not fit the buffer.
  if (st->cinfo.output_width != st->width || st->cinfo.output_height != st->height ||
      st->cinfo.output_components != 4) {
    std::snprintf(st->err.message, sizeof st->err.message, "unexpected output layout");
    return false;
  }
  while (st->cinfo.output_scanline < st->cinfo.output_height) {
    JSAMPROW row = out->Row(static_cast<int>(st->cinfo.output_scanline));
    jpeg_read_scanlines(&st->cinfo, &row, 1);
  }
  jpeg_finish_decompress(&st->cinfo);
  return true;
}

struct JpegEncodeState {
  jpeg_compress_struct cinfo;
  JpegError err;
  unsigned char* buffer;
  unsigned long size;
};

bool JpegEncodeInto(JpegEncodeState* st, const Image& image, int quality) {
  st->cinfo.err = jpeg_std_error(&st->err.mgr);
  st->err.mgr.error_exit = JpegErrorExit;
  st->err.message[0] = '\0';
  st->buffer = nullptr;
  st->size = 0;
  jpeg_create_compress(&st->cinfo);
  if (setjmp(st->err.jump)) return false;
  // libjpeg allocates the output buffer with malloc, which is why EncodeJpeg releases it with
  // free.
  jpeg_mem_dest(&st->cinfo, &st->buffer, &st->size);
  st->cinfo.image_width = static_cast<JDIMENSION>(image.Width());
  st->cinfo.image_height = static_cast<JDIMENSION>(image.Height());
  st->cinfo.input_components = 4;
  st->cinfo.in_color_space = JCS_EXT_RGBA;
  // The defaults are derived from the input colour space, so that has to be set first.
  jpeg_set_defaults(&st->cinfo);
  jpeg_set_quality(&st->cinfo, quality, TRUE);
  jpeg_start_compress(&st->cinfo, TRUE);
  while (st->cinfo.next_scanline < st->cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.Row(static_cast<int>(st->cinfo.next_scanline)));
    jpeg_write_scanlines(&st->cinfo, &row, 1);
  }
  jpeg_finish_compress(&st->cinfo);
  return true;
}
}  // namespace

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
  if (image.Empty()) throw FormatError("cannot encode an empty image as JPEG");
  if (image.Width() > JPEG_MAX_DIMENSION || image.Height() > JPEG_MAX_DIMENSION)
    throw FormatError("image too large for JPEG");
  auto st = std::make_unique<JpegEncodeState>();
  const bool ok = JpegEncodeInto(st.get(), image, std::clamp(quality, 1, 100));
  std::vector<uint8_t> out;
  std::string msg = st->err.message;
  if (ok) {
    try {
      // Copying can throw; the encoder and the C buffer have no destructors, so they are released
      // here before the exception goes on.
      out.assign(st->buffer, st->buffer + st->size);
    } catch (...) {
      jpeg_destroy_compress(&st->cinfo);
      std::free(st->buffer);
      throw;
    }
  }
  jpeg_destroy_compress(&st->cinfo);
  std::free(st->buffer);
  if (!ok) throw FormatError("JPEG encoding failed: " + msg);
  return out;
}

Image DecodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  if (DetectImageFormat(bytes) != ImageFileFormat::Jpeg) throw FormatError("not a JPEG image (bad signature)");
  auto st = std::make_unique<JpegDecodeState>();
  // Zeroing lets jpeg_destroy_decompress run even if creation did not complete: it sees a null
  // memory manager and has nothing to free.
  std::memset(st.get(), 0, sizeof *st);
  struct Destroy {
    jpeg_decompress_struct* c;
    ~Destroy() { jpeg_destroy_decompress(c); }
  } destroy{&st->cinfo};
  if (!JpegReadHeader(st.get(), bytes.data(), bytes.size()))
    throw FormatError(std::string("damaged JPEG image: ") + st->err.message);
  CheckLimits("JPEG", st->width, st->height, limits);
  // A block needs at least one bit: 8000 x 8000 grey pixels are 1000 x 1000 blocks, so a file
  // below 125000 bytes cannot hold them. UINT64_MAX means that no component was seen.
  if (st->min_blocks != UINT64_MAX && st->min_blocks > static_cast<uint64_t>(bytes.size()) * 8)
    throw FormatError("truncated JPEG image: " + std::to_string(bytes.size()) + " bytes cannot hold " +
                      std::to_string(st->width) + " x " + std::to_string(st->height) + " pixels");
  const uint64_t full_w = st->width, full_h = st->height;
  const bool fit = NeedsFit(full_w, full_h, limits);
  // libjpeg can scale in eighths while decoding. For 4000 x 3000 and fit 1024, num 1 and 2 give
  // 500 and 1000, too small; 3 gives 1500 x 1125, which Scaled then brings to 1024 x 768.
  if (fit) {
    // The smallest eighths that still cover the fit; scaled the rest of the way below.
    unsigned num = 1;
    while (num < 8 && (std::max(full_w, full_h) * num + 7) / 8 < static_cast<uint64_t>(limits.fit_side)) ++num;
    if (!JpegSetScale(st.get(), num)) throw FormatError(std::string("damaged JPEG image: ") + st->err.message);
  }
  auto out = std::make_unique<Image>(static_cast<int>(st->width), static_cast<int>(st->height));
  if (!JpegReadPixels(st.get(), out.get()))
    throw FormatError(std::string("damaged or truncated JPEG image: ") + st->err.message);
  if (fit && NeedsFit(st->width, st->height, limits)) {
    auto [ow, oh] = FitSize(full_w, full_h, limits.fit_side);
    return out->Scaled(ow, oh);
  }
  return std::move(*out);
}

// ---------------------------------------------------------------------------
// WebP

Image DecodeWebp(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  int w = 0, h = 0;
  if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h)) throw FormatError("damaged WebP image");
  CheckLimits("WebP", static_cast<uint32_t>(w), static_cast<uint32_t>(h), limits);
  if (NeedsFit(static_cast<uint64_t>(w), static_cast<uint64_t>(h), limits)) {
    auto [ow, oh] = FitSize(static_cast<uint64_t>(w), static_cast<uint64_t>(h), limits.fit_side);
    Image out(ow, oh);
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) throw FormatError("cannot create the WebP reader");
    config.options.use_scaling = 1;
    config.options.scaled_width = ow;
    config.options.scaled_height = oh;
    config.output.colorspace = MODE_RGBA;
    // libwebp writes straight into the pixels of out; stride and size tell it how far it may go.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = out.Data();
    config.output.u.RGBA.stride = static_cast<int>(out.Stride());
    config.output.u.RGBA.size = out.SizeBytes();
    const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
    // Leaves external memory alone, and runs before the status test so that both outcomes pass it.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) throw FormatError("damaged or truncated WebP image");
    return out;
  }
  Image out(w, h);
  const size_t stride = static_cast<size_t>(w) * 4;
  if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), out.Data(), stride * static_cast<size_t>(h), static_cast<int>(stride)))
    throw FormatError("damaged or truncated WebP image");
  return out;
}

Image DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  switch (DetectImageFormat(bytes)) {
    case ImageFileFormat::Png: return DecodePng(bytes, limits);
    case ImageFileFormat::Jpeg: return DecodeJpeg(bytes, limits);
    case ImageFileFormat::Webp: return DecodeWebp(bytes, limits);
    default: break;
  }
  throw FormatError(bytes.empty() ? "empty image data" : "not a PNG, JPEG or WebP image");
}

// ---------------------------------------------------------------------------
// Files

namespace {
// A file larger than the raw pixels it may hold (plus room for metadata) is
// refused before it is read.
uint64_t MaxFileBytes(const ImageLimits& lim) { return std::max<uint64_t>(lim.max_pixels * 4 + (1u << 20), 1u << 20); }
}  // namespace

Image LoadImageFile(const std::filesystem::path& path, const ImageLimits& limits) {
  // For max_pixels 1000000 the cap is 4000000 + 1048576 = 5048576 bytes. Reading stays outside the
  // try block, so only decoding errors get the path put in front here.
  std::vector<uint8_t> bytes = Files::ReadBytes(path, MaxFileBytes(limits));
  try {
    return DecodeImage(bytes, limits);
  } catch (const FormatError& e) {
    throw FormatError(path.string() + ": " + e.what());
  }
}

void SavePng(const Image& image, const std::filesystem::path& path) {
  // Encoding finishes before the file is touched, so an encoding error leaves an existing file as
  // it was.
  auto bytes = EncodePng(image);
  Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SaveJpeg(const Image& image, const std::filesystem::path& path, int quality) {
  auto bytes = EncodeJpeg(image, quality);
  Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace tv
