#pragma once
// A screen line segment.
#include "gizmo/geometry/shapes/segment_points.h"
#include "gizmo/geometry/shapes/shape_2d.h"

namespace tv {

class SegmentShape2D final : public Shape2D, public SegmentPoints<Vector2> {
public:
  // Both draw the line from start to end.
  void RenderArea(const Camera& camera) override;
  void RenderBorder(const Camera& camera) override;
  // Within PtOnSegmentEps of the segment.
  bool ContainsPoint(const Vector2& point) override;
  Rect GetEncapsulatingRect() override;
};

}  // namespace tv
