#pragma once
// Helpers over screen rectangles (x min, y min, width, height; y up).
#include <vector>

#include "platform/math.h"
#include "platform/screen.h"

namespace tv::RectEx {

// (x min, y max), (x max, y max), (x max, y min), (x min, y min).
std::vector<Vector2> GetCornerPoints(const Rect& rect);
inline Rect FromCenterAndSize(const Vector2& center, const Vector2& size) {
  return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}
// A rect of rect's size centred horizontally on `other`, touching it from below.
Rect PlaceBelowCenterHrz(const Rect& rect, const Rect& other);
// Same size, centre y mirrored to screenHeight - 1 - centre y (bottom-up
// screen space to top-down GUI space and back).
Rect InvertScreenY(const Rect& rect, float screenHeight);
inline Rect InvertScreenY(const Rect& rect) { return InvertScreenY(rect, static_cast<float>(Screen::Height())); }
// The bounding rectangle of the points; all zero for no points.
Rect FromPoints(const std::vector<Vector2>& points);
inline Rect FromTextureSize(int width, int height) {
  return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}
// (0, 0, width, height) of anything with width and height.
template <typename Texture>
Rect FromTexture2D(const Texture& texture) {
  return FromTextureSize(texture.Width(), texture.Height());
}
// Same centre; each size component grows by the amount (shrinks for a
// negative component, so an inverted rect grows the same way).
Rect Inflate(const Rect& rect, float amount);
// Every point inside (inverted rectangles allowed); true for no points.
bool ContainsAllPoints(const Rect& rect, const std::vector<Vector2>& points);

}  // namespace tv::RectEx
