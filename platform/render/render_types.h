#pragma once
// Small value types and enumerations shared by the renderer's headers.
#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "platform/math.h"

namespace tv {

// A rendering failure: no device, a shader that would not compile, a texture
// past the device limit.
class RenderError : public PlatformError {
public:
  using PlatformError::PlatformError;
};

// A rectangle in whole pixels, from the bottom-left corner.
struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr RectInt() = default;
  constexpr RectInt(int x_, int y_, int w_, int h_) : x(x_), y(y_), width(w_), height(h_) {}
  int xMax() const { return x + width; }
  int yMax() const { return y + height; }
  bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  bool operator==(const RectInt&) const = default;
};

// What a camera does with its viewport before drawing.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Depth and stencil compare functions, numbered as the materials store them
// ("_ZTest": 8 always, 4 less-or-equal, 2 less).
enum class CompareFunction : int {
  Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8
};

// Face culling as the materials store it ("_CullMode": 0 off, 1 front, 2 back).
enum class CullMode : int { Off = 0, Front = 1, Back = 2 };

// Immediate-mode primitive codes (the OpenGL numbers).
enum class PrimitiveType : int { Lines = 1, LineStrip = 3, Triangles = 4, TriangleStrip = 5, Quads = 7 };

enum class MeshTopology { Triangles, Quads, Lines, LineStrip, Points };

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };
// Pixel formats of textures. Every format is kept as 8-bit RGBA on the CPU;
// RGB24 reads back with alpha 255.
enum class TextureFormat { RGBA32, RGB24, ARGB32, RGBAFloat, Alpha8 };

// Passes the renderer draws a mesh in.
enum class RenderPass { Main, Outline, ShadowCaster };

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };
enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Render queue bands.
namespace RenderQueue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kAlphaTest = 2450;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
}  // namespace RenderQueue

}  // namespace tv
