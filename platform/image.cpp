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
  const uint64_t bytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
  if (bytes > static_cast<uint64_t>(std::numeric_limits<ptrdiff_t>::max() / 2))
    throw FormatError("image size " + std::to_string(w) + " x " + std::to_string(h) + " is too large");
  return static_cast<size_t>(bytes);
}
}  // namespace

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
  pixels_.resize(CheckedBytes(width, height));
  width_ = width;
  height_ = height;
}

void Image::FlipVertical() {
  const size_t stride = Stride();
  std::vector<uint8_t> tmp(stride);
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
    std::memcpy(tmp.data(), Row(top), stride);
    std::memcpy(Row(top), Row(bottom), stride);
    std::memcpy(Row(bottom), tmp.data(), stride);
  }
}

Image Image::Crop(int x, int y, int w, int h) const {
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
      if (w <= width_ && h <= height_) {
        // Box filter over the source pixels this output pixel covers.
        const int x0 = static_cast<int>(static_cast<int64_t>(ox) * width_ / w);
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
  if (w * h > lim.max_pixels)
    throw FormatError(std::string(kind) + " image is " + std::to_string(w) + " x " + std::to_string(h) +
                      " pixels; the limit is " + std::to_string(lim.max_pixels) + " pixels");
}
}  // namespace

ImageLimits ImageLimits::Default() {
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

bool EncodePngInto(const Image& image, bool fast, PngWriteState* st) {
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
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, st, PngWrite, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (fast) {
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  } else {
    png_set_compression_level(png, 6);
  }
  png_write_info(png, info);
  for (int y = 0; y < image.Height(); ++y) png_write_row(png, image.Row(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

std::vector<uint8_t> EncodePng(const Image& image, bool fast) {
  if (image.Empty()) throw FormatError("cannot encode an empty image as PNG");
  std::vector<uint8_t> out;
  out.reserve(image.SizeBytes() / 4 + 1024);
  auto st = std::make_unique<PngWriteState>();
  st->out = &out;
  st->message[0] = '\0';
  if (!EncodePngInto(image, fast, st.get())) throw FormatError(std::string("PNG encoding failed: ") + st->message);
  return out;
}

Image DecodePng(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  if (DetectImageFormat(bytes) != ImageFileFormat::Png) throw FormatError("not a PNG image (bad signature)");
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
    std::string msg = img.message;
    png_image_free(&img);
    throw FormatError("damaged PNG image: " + msg);
  }
  try {
    CheckLimits("PNG", img.width, img.height, limits);
  } catch (...) {
    png_image_free(&img);
    throw;
  }
  img.format = PNG_FORMAT_RGBA;
  Image out;
  try {
    out = Image(static_cast<int>(img.width), static_cast<int>(img.height));
  } catch (...) {
    png_image_free(&img);
    throw;
  }
  if (!png_image_finish_read(&img, nullptr, out.Data(), static_cast<png_int_32>(out.Stride()), nullptr)) {
    std::string msg = img.message;
    png_image_free(&img);
    throw FormatError("damaged or truncated PNG image: " + msg);
  }
  png_image_free(&img);
  return out;
}

// ---------------------------------------------------------------------------
// JPEG

namespace {
constexpr int kMaxJpegScans = 500;

struct JpegError {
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
};

// Step 1: header only. Returns false with err.message set.
bool JpegReadHeader(JpegDecodeState* st, const uint8_t* data, size_t size) {
  st->cinfo.err = jpeg_std_error(&st->err.mgr);
  st->err.mgr.error_exit = JpegErrorExit;
  st->err.mgr.emit_message = JpegEmitMessage;
  st->err.message[0] = '\0';
  jpeg_create_decompress(&st->cinfo);
  if (setjmp(st->err.jump)) return false;
  st->progress.mgr.progress_monitor = JpegProgressCheck;
  st->cinfo.progress = &st->progress.mgr;
  jpeg_mem_src(&st->cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&st->cinfo, TRUE);
  st->width = st->cinfo.image_width;
  st->height = st->cinfo.image_height;
  return true;
}

// Step 2: pixels into `out` (already sized width x height).
bool JpegReadPixels(JpegDecodeState* st, Image* out) {
  if (setjmp(st->err.jump)) return false;
  st->cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&st->cinfo);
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
  jpeg_mem_dest(&st->cinfo, &st->buffer, &st->size);
  st->cinfo.image_width = static_cast<JDIMENSION>(image.Width());
  st->cinfo.image_height = static_cast<JDIMENSION>(image.Height());
  st->cinfo.input_components = 4;
  st->cinfo.in_color_space = JCS_EXT_RGBA;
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
  std::memset(st.get(), 0, sizeof *st);
  struct Destroy {
    jpeg_decompress_struct* c;
    ~Destroy() { jpeg_destroy_decompress(c); }
  } destroy{&st->cinfo};
  if (!JpegReadHeader(st.get(), bytes.data(), bytes.size()))
    throw FormatError(std::string("damaged JPEG image: ") + st->err.message);
  CheckLimits("JPEG", st->width, st->height, limits);
  auto out = std::make_unique<Image>(static_cast<int>(st->width), static_cast<int>(st->height));
  if (!JpegReadPixels(st.get(), out.get()))
    throw FormatError(std::string("damaged or truncated JPEG image: ") + st->err.message);
  return std::move(*out);
}

// ---------------------------------------------------------------------------
// WebP

Image DecodeWebp(std::span<const uint8_t> bytes, const ImageLimits& limits) {
  int w = 0, h = 0;
  if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h)) throw FormatError("damaged WebP image");
  CheckLimits("WebP", static_cast<uint32_t>(w), static_cast<uint32_t>(h), limits);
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
  std::vector<uint8_t> bytes = Files::ReadBytes(path, MaxFileBytes(limits));
  try {
    return DecodeImage(bytes, limits);
  } catch (const FormatError& e) {
    throw FormatError(path.string() + ": " + e.what());
  }
}

void SavePng(const Image& image, const std::filesystem::path& path) {
  auto bytes = EncodePng(image);
  Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SaveJpeg(const Image& image, const std::filesystem::path& path, int quality) {
  auto bytes = EncodeJpeg(image, quality);
  Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace tv
