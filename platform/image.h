#pragma once
// In-memory RGBA8 images and their PNG and JPEG codecs.
//
// Pixel rows are stored top row first (row 0 is the top of the picture), as
// image files store them. Engine textures and screen read-backs count rows from
// the bottom; FlipVertical converts between the two.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tv {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Image {
public:
  Image() = default;
  // A width x height image of transparent black; FormatError when a side is
  // negative or the pixel count is beyond what fits in memory sizes.
  Image(int width, int height);
  Image(int width, int height, Rgba8 fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  size_t Stride() const { return static_cast<size_t>(width_) * 4; }
  size_t SizeBytes() const { return pixels_.size(); }

  uint8_t* Data() { return pixels_.data(); }
  const uint8_t* Data() const { return pixels_.data(); }
  uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * Stride(); }
  const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * Stride(); }

  // (x, y) with y counted from the top; no bounds check beyond a debug assert.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);
  void Fill(Rgba8 c);

  // Changes the size, keeping the buffer's capacity; contents are unspecified.
  void Resize(int width, int height);
  void FlipVertical();
  // The w x h rectangle at (x, y) (top-left origin); FormatError when it is
  // not inside the image.
  Image Crop(int x, int y, int w, int h) const;
  // A copy scaled to w x h (box filter when shrinking, bilinear when growing).
  Image Scaled(int w, int h) const;

  friend bool operator==(const Image&, const Image&) = default;

private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

// Rows of RGBA8 pixels held elsewhere, read in place: `data` is the top row
// and `stride` the bytes from a row to the one below it (negative for
// storage that runs from the bottom, as textures do).
struct ImageView {
  const uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;

  ImageView() = default;
  ImageView(const uint8_t* top_row, int w, int h, std::ptrdiff_t row_stride)
      : data(top_row), width(w), height(h), stride(row_stride) {}
  ImageView(const Image& image)
      : data(image.Data()), width(image.Width()), height(image.Height()),
        stride(static_cast<std::ptrdiff_t>(image.Stride())) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  const uint8_t* Row(int y) const { return data + y * stride; }
};

// Bounds on decoded images: refused before any pixel memory is taken. A
// file too short to hold the pixels its header claims is refused as
// truncated before any is taken too.
struct ImageLimits {
  int max_side = 16384;
  uint64_t max_pixels = 256ull * 1000 * 1000;
  // When positive, a picture with a longer side is scaled down while it is
  // decoded so that it fits; the full-size picture is never held.
  // (Interlaced PNG pictures cannot be decoded row by row and are refused.)
  int fit_side = 0;

  // The limits used when none are given; settable for the whole program.
  static ImageLimits Default();
  static void SetDefault(const ImageLimits& limits);
};

enum class ImageFileFormat { Unknown, Png, Jpeg, Webp };

// Sniffs the format from the first bytes.
ImageFileFormat DetectImageFormat(std::span<const uint8_t> bytes);

// Encoders. `fast` trades file size for speed (zlib level 1 instead of 6).
std::vector<uint8_t> EncodePng(ImageView image, bool fast = true);
// quality 1..100; alpha is dropped.
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 75);

// Decoders give RGBA8 whatever the stored layout. Truncated, damaged or
// oversized input -> FormatError naming what is wrong.
Image DecodePng(std::span<const uint8_t> bytes, const ImageLimits& limits = ImageLimits::Default());
Image DecodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits = ImageLimits::Default());
Image DecodeWebp(std::span<const uint8_t> bytes, const ImageLimits& limits = ImageLimits::Default());
// PNG, JPEG or WebP by content.
Image DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits = ImageLimits::Default());

// Files: LoadImageFile reads PNG or JPEG (FileError when unreadable,
// FormatError when not an image); SavePng/SaveJpeg write atomically.
Image LoadImageFile(const std::filesystem::path& path, const ImageLimits& limits = ImageLimits::Default());
void SavePng(const Image& image, const std::filesystem::path& path);
void SaveJpeg(const Image& image, const std::filesystem::path& path, int quality = 75);

}  // namespace tv
