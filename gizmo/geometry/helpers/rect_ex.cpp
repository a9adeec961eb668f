/*
 * Places, flips, grows and tests rectangles, mostly by computing a new centre or size and
 * rebuilding through FromCenterAndSize.
 */
#include "gizmo/geometry/helpers/rect_ex.h"

namespace tv::RectEx {

std::vector<Vector2> GetCornerPoints(const Rect& rect) {
  float x0 = rect.xMin(), x1 = rect.xMax(), y0 = rect.yMin(), y1 = rect.yMax();
  return {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
}

Rect PlaceBelowCenterHrz(const Rect& rect, const Rect& other) {
  Vector2 oc = other.center();
  // Y grows upwards, so below means subtracting: centre y 100, heights 20 and 10 give 85, and both
  // rects meet at 90.
  Vector2 c(oc.x, oc.y - other.height * 0.5f - rect.height * 0.5f);
  return FromCenterAndSize(c, rect.size());
}

Rect InvertScreenY(const Rect& rect, float screenHeight) {
  Vector2 c = rect.center();
  // The -1 maps pixel row 0 to the last row: with height 100, centre 10 becomes 89, and a second
  // call returns 10.
  c.y = screenHeight - 1.0f - c.y;
  return FromCenterAndSize(c, rect.size());
}

Rect FromPoints(const std::vector<Vector2>& points) {
  if (points.empty()) return {};
  // Seeded from the first point, since starting at zero would pull the origin into the bounds.
  Vector2 mn = points[0], mx = points[0];
  for (const auto& p : points) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
}

Rect Inflate(const Rect& rect, float amount) {
  Vector2 size = rect.size();
  // The amount is the total growth, so each edge moves by half of it; a width of -10 grown by 4
  // becomes -14.
  size.x += size.x < 0.0f ? -amount : amount;
  size.y += size.y < 0.0f ? -amount : amount;
  return FromCenterAndSize(rect.center(), size);
}

bool ContainsAllPoints(const Rect& rect, const std::vector<Vector2>& points) {
  for (const auto& p : points)
    if (!rect.Contains(p)) return false;
  return true;
}

}  // namespace tv::RectEx
