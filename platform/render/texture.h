#pragma once
// Textures: pictures in CPU memory that the device uploads on use, and render
// textures that cameras draw into.
//
// Pixel rows are counted from the bottom (row 0 is the bottom of the picture),
// as the device and screen read-backs count them. tv::Image counts from the
// top; FromImage and ToImage convert.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/render/render_types.h"
#include "platform/scene.h"

namespace tv {

class Texture : public Object {
public:
  ~Texture() override;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Vector2 TexelSize() const { return {width_ ? 1.0f / width_ : 0.0f, height_ ? 1.0f / height_ : 0.0f}; }

  FilterMode GetFilterMode() const { return filter_; }
  void SetFilterMode(FilterMode f) { filter_ = f; Touch(); }
  TextureWrapMode WrapMode() const { return wrap_; }
  void SetWrapMode(TextureWrapMode w) { wrap_ = w; Touch(); }

  // Releases the texture; Ref-style holders see IsAlive() false afterwards.
  void Destroy();

  // Bumped on every change that needs a new upload.
  uint64_t Version() const { return version_; }
  virtual bool IsRenderTexture() const { return false; }

  // The largest side the device accepts (the GL limit once a device exists).
  static int MaxSize();
  static void SetMaxSize(int side);

protected:
  Texture() = default;
  void Touch() { ++version_; }
  // Throws RenderError when a side is not positive or past MaxSize().
  static void CheckSize(int w, int h, std::string_view what);
  int width_ = 0;
  int height_ = 0;
  FilterMode filter_ = FilterMode::Bilinear;
  TextureWrapMode wrap_ = TextureWrapMode::Repeat;
  std::string name_;
  uint64_t version_ = 1;
};

class Texture2D final : public Texture {
public:
  // A w x h texture of transparent black. `linear`: colour values are not
  // sRGB-encoded (normal maps, masks). RenderError past the device limit.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = true,
            bool linear = false);

  struct Options {
    bool mipmaps = true;
    bool linear = false;
    bool readable = true;   // keep the CPU copy readable after upload
    int max_size = 0;       // >0: scaled down so the longer side fits
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
  };
  // From an image (rows from the top, as image files store them).
  static std::shared_ptr<Texture2D> FromImage(const Image& image, const Options& options);
  static std::shared_ptr<Texture2D> FromImage(const Image& image) { return FromImage(image, Options{}); }
  // PNG or JPEG bytes / file; FormatError or FileError when unreadable,
  // RenderError when past the device limit.
  static std::shared_ptr<Texture2D> FromEncoded(std::span<const uint8_t> bytes, const Options& options);
  static std::shared_ptr<Texture2D> FromEncoded(std::span<const uint8_t> bytes) { return FromEncoded(bytes, Options{}); }
  static std::shared_ptr<Texture2D> FromFile(const std::filesystem::path& path, const Options& options);
  static std::shared_ptr<Texture2D> FromFile(const std::filesystem::path& path) { return FromFile(path, Options{}); }
  // Decodes into this texture, which takes the picture's size. False (and a
  // log line) when the bytes are not a picture.
  bool LoadImage(std::span<const uint8_t> bytes, bool mark_non_readable = false);

  // Built-in 4 x 4 textures.
  static std::shared_ptr<Texture2D> White();
  static std::shared_ptr<Texture2D> Black();
  static std::shared_ptr<Texture2D> Gray();
  // Flat normal (0.5, 0.5, 1).
  static std::shared_ptr<Texture2D> Bump();

  TextureFormat Format() const { return format_; }
  bool HasMipmaps() const { return mipmaps_; }
  int MipmapCount() const;
  bool IsLinear() const { return linear_; }
  bool IsReadable() const { return readable_; }

  // Pixel access (x from the left, y from the bottom). Reads and writes of a
  // non-readable texture throw RenderError.
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  // Bilinear sample at normalised coordinates, wrapping per WrapMode().
  Color GetPixelBilinear(float u, float v) const;
  void SetPixel(int x, int y, const Color& c);
  void SetPixel32(int x, int y, Color32 c);
  const std::vector<Color32>& GetPixels32() const;
  void SetPixels32(std::vector<Color32> pixels);  // width*height, rows from the bottom
  // Copies a block; the rectangle must lie inside the texture.
  void SetPixels32(int x, int y, int w, int h, std::span<const Color32> block);
  std::vector<Color32> GetPixels32(int x, int y, int w, int h) const;
  // Changes the size; contents become transparent black.
  void Reinitialize(int width, int height);
  // Marks the pixels changed (the next draw uploads them).
  void Apply(bool update_mipmaps = true, bool make_no_longer_readable = false);

  // Copies `source` (pixels of the active read target: RenderTexture::Active(),
  // else the screen) into this texture at (dest_x, dest_y). RGB24 textures
  // get alpha 255. Needs a current device.
  void ReadPixels(const RectInt& source, int dest_x, int dest_y);

  // The picture as an image, rows from the top.
  Image ToImage() const;
  // The CPU copy whether readable or not, rows from the bottom (devices).
  const std::vector<Color32>& PixelData() const { return pixels_; }
  // The rectangle (which must lie inside) of the CPU copy read in place,
  // rows from the top; valid until the texture's pixels change.
  ImageView View(const RectInt& r) const;
  ImageView View() const { return View(RectInt(0, 0, width_, height_)); }
  std::vector<uint8_t> EncodeToPNG() const;
  std::vector<uint8_t> EncodeToJPG(int quality = 75) const;

private:
  struct Filled {};
  // Takes `pixels` (width*height, rows from the bottom) as they are.
  Texture2D(Filled, int width, int height, std::vector<Color32> pixels, bool mipmaps, bool linear);
  void CheckReadable() const;
  TextureFormat format_;
  bool mipmaps_;
  bool linear_;
  bool readable_ = true;
  std::vector<Color32> pixels_;
};

// A texture that cameras render into. The device makes its storage on first
// use (or Create()); a size change releases it.
class RenderTexture final : public Texture {
public:
  RenderTexture(int width, int height, int depth_bits = 24, TextureFormat format = TextureFormat::ARGB32);

  bool IsRenderTexture() const override { return true; }
  int DepthBits() const { return depth_bits_; }
  TextureFormat Format() const { return format_; }
  void SetWidth(int w);
  void SetHeight(int h);
  void SetSize(int w, int h);
  bool Create();
  void Release();
  bool IsCreated() const { return created_; }
  // Anti-aliasing samples (1 = off).
  int AntiAliasing() const { return aa_; }
  void SetAntiAliasing(int samples) { aa_ = samples < 1 ? 1 : samples; Touch(); }

  // The texture Texture2D::ReadPixels reads from; none = the screen.
  static RenderTexture* Active();
  static void SetActive(RenderTexture* rt);

  // Read-back of the whole texture, rows from the top.
  Image ReadBack(bool with_alpha = true);

private:
  int depth_bits_;
  TextureFormat format_;
  int aa_ = 1;
  bool created_ = false;
};

}  // namespace tv
