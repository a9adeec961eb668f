/*
 * Keeps texture pixels in CPU memory and tells the device when they changed through a version
 * counter. Texture2D stores its picture as one array of 32-bit pixels with the bottom row first,
 * so pictures are flipped on the way in from an Image and on the way out. Pixel writes only alter
 * that array; Apply() then bumps the version, while loading, resizing and destroying bump it
 * themselves. RenderTexture holds no pixels here, just a size, settings and a created flag, and is
 * read back through the current RenderDevice. A file-wide active render texture selects what
 * Texture2D::ReadPixels copies from.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/log.h"
#include "platform/render/device.h"

namespace tv {

namespace {
std::atomic<int> g_max_size{16384};
RenderTexture* g_active_rt = nullptr;
// Life token of the active render texture. It is held instead of the texture itself, so being
// active does not keep a texture in existence, and Active() can tell that the raw pointer has gone
// stale.
std::shared_ptr<detail::Life> g_active_life;
}  // namespace

// ---------------------------------------------------------------- Texture

Texture::~Texture() = default;

int Texture::MaxSize() { return g_max_size.load(); }
// Zero or a negative side restores the 16384 default.
void Texture::SetMaxSize(int side) { g_max_size.store(side > 0 ? side : 16384); }

void Texture::CheckSize(int w, int h, std::string_view what) {
  if (w <= 0 || h <= 0)
    throw RenderError(std::string(what) + ": size " + std::to_string(w) + " x " + std::to_string(h) + " is not positive");
  // Read once so that the test and the message agree even if the limit is changed meanwhile. A
  // side equal to the limit passes.
  int limit = MaxSize();
  if (w > limit || h > limit)
    throw RenderError(std::string(what) + ": size " + std::to_string(w) + " x " + std::to_string(h) +
                      " is past the device limit of " + std::to_string(limit) + " pixels per side");
}

// The object and its CPU pixels stay allocated until the last owner lets go; only the alive state
// and the version change here.
void Texture::Destroy() {
  MarkDead();
  Touch();
}

// ---------------------------------------------------------------- Texture2D

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps, bool linear)
    : format_(format), mipmaps_(mipmaps), linear_(linear) {
  CheckSize(width, height, "texture");
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(0, 0, 0, 0));
}

Texture2D::Texture2D(Filled, int width, int height, std::vector<Color32> pixels, bool mipmaps, bool linear)
    : format_(TextureFormat::RGBA32), mipmaps_(mipmaps), linear_(linear), pixels_(std::move(pixels)) {
  // Checks the sides only. The caller must pass exactly width * height pixels, because the
  // accessors index by width_ and height_ without looking at the vector's size.
  CheckSize(width, height, "texture");
  width_ = width;
  height_ = height;
}

std::shared_ptr<Texture2D> Texture2D::FromImage(const Image& src, const Options& o) {
  if (src.Empty()) throw RenderError("texture from an empty image");
  const Image* img = &src;
  Image scaled;
  int w = src.Width(), h = src.Height();
  // Only shrinks. With max_size 1024, a 4000 x 1000 picture gets s = 0.256 and becomes 1024 x 256.
  // The max(1, ...) keeps a very thin picture from rounding to a zero side, which CheckSize would
  // reject.
  if (o.max_size > 0 && std::max(w, h) > o.max_size) {
    float s = static_cast<float>(o.max_size) / static_cast<float>(std::max(w, h));
    w = std::max(1, static_cast<int>(std::lround(w * s)));
    h = std::max(1, static_cast<int>(std::lround(h * s)));
    scaled = src.Scaled(w, h);
    img = &scaled;
  }
  // Rows turned on the way in, with no cleared buffer in between.
  std::vector<Color32> pixels;
  pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    // Image rows are read as Color32 directly, which relies on four bytes per pixel in the same
    // channel order. Output row 0 comes from image row h - 1.
    const auto* row = reinterpret_cast<const Color32*>(img->Row(h - 1 - y));
    pixels.insert(pixels.end(), row, row + w);
  }
  // The constructor is private, so make_shared cannot reach it. The device limit is checked here,
  // against the size after scaling.
  std::shared_ptr<Texture2D> t(new Texture2D(Filled{}, w, h, std::move(pixels), o.mipmaps, o.linear));
  t->filter_ = o.filter;
  t->wrap_ = o.wrap;
  t->readable_ = o.readable;
  return t;
}

std::shared_ptr<Texture2D> Texture2D::FromEncoded(std::span<const uint8_t> bytes, const Options& o) {
  ImageLimits lim = ImageLimits::Default();
  // Without a max_size the picture keeps its size, so one too big for the device is refused while
  // decoding. With a max_size the larger source is let through, since FromImage shrinks it
  // afterwards.
  if (o.max_size <= 0) lim.max_side = std::min(lim.max_side, MaxSize());
  Image img = DecodeImage(bytes, lim);
  return FromImage(img, o);
}

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::filesystem::path& path, const Options& o) {
  ImageLimits lim = ImageLimits::Default();
  if (o.max_size <= 0) lim.max_side = std::min(lim.max_side, MaxSize());
  Image img = LoadImageFile(path, lim);
  auto t = FromImage(img, o);
  t->SetName(path.stem().string());
  return t;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, bool mark_non_readable) {
  try {
    ImageLimits lim = ImageLimits::Default();
    lim.max_side = std::min(lim.max_side, MaxSize());
    // Decoding finishes before any member changes, so bytes that fail to decode leave the old
    // picture, size and version in place.
    Image img = DecodeImage(bytes, lim);
    width_ = img.Width();
    height_ = img.Height();
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y)
      std::memcpy(&pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_)], img.Row(height_ - 1 - y),
                  static_cast<size_t>(width_) * 4);
    // Also works the other way: with the flag false, a texture that was non-readable becomes
    // readable again.
    readable_ = !mark_non_readable;
    Touch();
    return true;
  } catch (const PlatformError& e) {
    Log::Error(std::string("texture: ") + e.what());
    return false;
  }
}

namespace {
std::shared_ptr<Texture2D> Solid(Color32 c, const char* name, bool linear) {
  auto t = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false, linear);
  // The 16 must match the 4 x 4 size above, or SetPixels32 throws.
  t->SetPixels32(std::vector<Color32>(16, c));
  t->SetName(name);
  return t;
}
}  // namespace

// Built on the first call and shared by all callers, as are the three below, so writing to the
// returned texture changes it for everyone who holds it.
std::shared_ptr<Texture2D> Texture2D::White() {
  static auto t = Solid({255, 255, 255, 255}, "white", false);
  return t;
}
std::shared_ptr<Texture2D> Texture2D::Black() {
  static auto t = Solid({0, 0, 0, 255}, "black", false);
  return t;
}
std::shared_ptr<Texture2D> Texture2D::Gray() {
  static auto t = Solid({128, 128, 128, 255}, "gray", false);
  return t;
}
std::shared_ptr<Texture2D> Texture2D::Bump() {
  // Marked linear because the bytes encode a direction, which sRGB decoding would bend.
  static auto t = Solid({128, 128, 255, 255}, "bump", true);
  return t;
}

// Counts halvings of the longer side down to 1, plus the full-size level: 256 x 64 gives 9, and 5
// x 3 gives 3 (5, 2, 1).
int Texture2D::MipmapCount() const {
  if (!mipmaps_) return 1;
  int n = 1, s = std::max(width_, height_);
  while (s > 1) {
    s /= 2;
    ++n;
  }
  return n;
}

void Texture2D::CheckReadable() const {
  if (!readable_) throw RenderError("texture '" + name_ + "' is not readable");
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  CheckReadable();
  // Reads outside the texture return the nearest edge pixel, whereas SetPixel32 ignores writes
  // there.
  x = Mathf::Clamp(x, 0, width_ - 1);
  y = Mathf::Clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  CheckReadable();
  auto wrap = [&](int i, int n) {
    switch (wrap_) {
      case TextureWrapMode::Clamp:
        return Mathf::Clamp(i, 0, n - 1);
      case TextureWrapMode::Mirror: {
        // The pattern repeats every 2n pixels, its second half reversed. The extra + 2 * n is
        // needed because % keeps the sign of a negative index. With n = 4, -1 becomes 7 and then
        // 0, and 4 becomes 3, so edge pixels appear twice in a row.
        int p = ((i % (2 * n)) + 2 * n) % (2 * n);
        return p < n ? p : 2 * n - 1 - p;
      }
      default:
        return ((i % n) + n) % n;
    }
  };
  // Pixel centres sit at half positions, hence the - 0.5. At width 4, u = 0.5 gives fx = 1.5, an
  // even mix of pixels 1 and 2. At u = 0, fx is -0.5 and floor gives -1, which wrap() then maps by
  // mode; a plain cast would give 0 and a negative weight.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) {
    return pixels_[static_cast<size_t>(wrap(y, height_)) * static_cast<size_t>(width_) + static_cast<size_t>(wrap(x, width_))]
        .ToColor();
  };
  Color a = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
  Color b = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return Color::Lerp(a, b, ty);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  // Clamps first so the cast cannot wrap around, then rounds to nearest: 0.5 becomes 128.
  auto q = [](float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
  SetPixel32(x, y, Color32(q(c.r), q(c.g), q(c.b), q(c.a)));
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  CheckReadable();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // RGB24 pixels still occupy four bytes here, so the missing alpha is kept as opaque on each
  // pixel setter.
  if (format_ == TextureFormat::RGB24) c.a = 255;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

// Returns the live array, not a copy; later writes show through the reference.
const std::vector<Color32>& Texture2D::GetPixels32() const {
  CheckReadable();
  return pixels_;
}

void Texture2D::SetPixels32(std::vector<Color32> p) {
  CheckReadable();
  // Tested before the move, so a wrong count leaves the old pixels untouched.
  if (p.size() != pixels_.size())
    throw RenderError("SetPixels32: " + std::to_string(p.size()) + " pixels for a texture of " + std::to_string(pixels_.size()));
  pixels_ = std::move(p);
  if (format_ == TextureFormat::RGB24)
    for (auto& c : pixels_) c.a = 255;
}

void Texture2D::SetPixels32(int x, int y, int w, int h, std::span<const Color32> block) {
  CheckReadable();
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_)
    throw RenderError("SetPixels32: block outside the texture");
  // The block is tightly packed, w pixels per row from the bottom. A zero w or h is accepted with
  // an empty block and writes nothing.
  if (block.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) throw RenderError("SetPixels32: wrong block size");
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Color32 c = block[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)];
      if (format_ == TextureFormat::RGB24) c.a = 255;
      pixels_[static_cast<size_t>(y + j) * static_cast<size_t>(width_) + static_cast<size_t>(x + i)] = c;
    }
}

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int w, int h) const {
  CheckReadable();
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_)
    throw RenderError("GetPixels32: block outside the texture");
  std::vector<Color32> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      out[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)] =
          pixels_[static_cast<size_t>(y + j) * static_cast<size_t>(width_) + static_cast<size_t>(x + i)];
  return out;
}

void Texture2D::Reinitialize(int width, int height) {
  // Checked before anything is assigned, so a refused size keeps the old contents.
  CheckSize(width, height, "texture");
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(0, 0, 0, 0));
  Touch();
}

void Texture2D::Apply(bool update_mipmaps, bool make_no_longer_readable) {
  (void)update_mipmaps;  // mipmaps are rebuilt on every upload
  // Only bars the checked accessors. The pixel array is kept, so PixelData() and View() go on
  // working for the upload.
  if (make_no_longer_readable) readable_ = false;
  Touch();
}

void Texture2D::ReadPixels(const RectInt& src, int dx, int dy) {
  CheckReadable();
  RenderDevice* d = RenderDevice::Current();
  if (!d) throw RenderError("ReadPixels: no render device");
  // The final true asks for rows from the bottom, matching pixels_, so row j lands at dy + j
  // without a flip. ReadBack passes false for rows from the top.
  Image img = d->ReadPixels(RenderTexture::Active(), src, format_ != TextureFormat::RGB24, true);
  for (int j = 0; j < img.Height(); ++j) {
    int ty = dy + j;
    // Parts that fall outside this texture are dropped, so a destination may hang over an edge or
    // be negative.
    if (ty < 0 || ty >= height_) continue;
    const uint8_t* row = img.Row(j);
    for (int i = 0; i < img.Width(); ++i) {
      int tx = dx + i;
      if (tx < 0 || tx >= width_) continue;
      const uint8_t* p = row + static_cast<size_t>(i) * 4;
      pixels_[static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)] =
          Color32(p[0], p[1], p[2], format_ == TextureFormat::RGB24 ? 255 : p[3]);
    }
  }
}

Image Texture2D::ToImage() const {
  CheckReadable();
  Image img(width_, height_);
  for (int y = 0; y < height_; ++y)
    std::memcpy(img.Row(height_ - 1 - y), &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_)],
                static_cast<size_t>(width_) * 4);
  return img;
}

ImageView Texture2D::View(const RectInt& r) const {
  if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.xMax() > width_ || r.yMax() > height_)
    throw RenderError("texture view outside the texture");
  const auto stride = static_cast<std::ptrdiff_t>(width_) * 4;
  // Points at the highest row of the rectangle and walks down through memory with a negative
  // stride, giving top-first rows without a copy. For a whole 4 x 4 texture the stride is 16
  // bytes, so rows start at offsets 48, 32, 16 and 0.
  const uint8_t* top = reinterpret_cast<const uint8_t*>(pixels_.data()) + (r.yMax() - 1) * stride + r.x * 4;
  return ImageView(top, r.width, r.height, -stride);
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  // View() does not test readability, so it is tested here; EncodeToJPG gets the same test from
  // ToImage().
  CheckReadable();
  return EncodePng(View());
}
std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const { return EncodeJpeg(ToImage(), quality); }

// ---------------------------------------------------------------- RenderTexture

RenderTexture::RenderTexture(int width, int height, int depth_bits, TextureFormat format)
    : depth_bits_(depth_bits), format_(format) {
  CheckSize(width, height, "render texture");
  width_ = width;
  height_ = height;
  filter_ = FilterMode::Bilinear;
  // Replaces the Repeat default of the base class.
  wrap_ = TextureWrapMode::Clamp;
}

void RenderTexture::SetWidth(int w) { SetSize(w, height_); }
void RenderTexture::SetHeight(int h) { SetSize(width_, h); }

void RenderTexture::SetSize(int w, int h) {
  // Setting the current size again keeps the storage and the version.
  if (w == width_ && h == height_) return;
  // Comes before Release(), so a refused size leaves the existing target usable.
  CheckSize(w, h, "render texture");
  Release();
  width_ = w;
  height_ = h;
  Touch();
}

bool RenderTexture::Create() {
  // Only records the request; no device call is made here.
  created_ = true;
  return true;
}

void RenderTexture::Release() {
  created_ = false;
  Touch();
}

// The token is tested before the pointer is handed out, so a destroyed active texture reads as
// none, which means the screen.
RenderTexture* RenderTexture::Active() { return g_active_life && g_active_life->alive ? g_active_rt : nullptr; }

void RenderTexture::SetActive(RenderTexture* rt) {
  g_active_rt = rt;
  g_active_life = rt ? rt->LifeToken() : nullptr;
}

Image RenderTexture::ReadBack(bool with_alpha) {
  RenderDevice* d = RenderDevice::Current();
  if (!d) throw RenderError("render texture read-back: no render device");
  // Reads this texture whichever one is active.
  return d->ReadPixels(this, RectInt(0, 0, width_, height_), with_alpha, false);
}

}  // namespace tv
