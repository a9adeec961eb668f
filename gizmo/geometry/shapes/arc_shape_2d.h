#pragma once
// A screen arc: a pie slice of the circle around its origin, from its start
// point through a signed angle (counter-clockwise when positive).
#include <memory>
#include <vector>

#include "gizmo/geometry/shapes/arc_points.h"
#include "gizmo/geometry/shapes/shape_2d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class ArcShape2D final : public Shape2D, public ArcPoints<Vector2> {
public:
  enum class BorderRenderFlags { None = 0, ExtremitiesBorder = 1, ArcBorder = 2, All = 3 };
  // Which borders RenderBorder draws; shared with whoever reads it.
  class BorderRenderDescriptor {
  public:
    BorderRenderFlags BorderFlags() const { return _borderFlags; }
    void SetBorderFlags(BorderRenderFlags f) { _borderFlags = f; }

  private:
    BorderRenderFlags _borderFlags = BorderRenderFlags::All;
  };

  // Triangle fan from the origin over the border points.
  void RenderArea(const Camera& camera) override;
  // ArcBorder: the curved border; ExtremitiesBorder: the two radii.
  void RenderBorder(const Camera& camera) override;
  bool ContainsPoint(const Vector2& point) override;
  // The rectangle around the border points.
  Rect GetEncapsulatingRect() override;

  const std::shared_ptr<BorderRenderDescriptor>& BorderRenderDesc() const { return _borderRenderDesc; }
  // Stores the start point, then sets the radius.
  void SetArcData(const Vector2& startPoint, float radius);

  const ArcEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const ArcEpsilon& e) { _epsilon = e; }
  float AreaEps() const { return _epsilon.AreaEps(); }
  void SetAreaEps(float v) { _epsilon.SetAreaEps(v); }

  // A copy of the border points (refreshed first when dirty).
  std::vector<Vector2> GetBorderPoints();

private:
  Vector2 TurnedFromStart(const Vector2& offset) const override;
  void RefreshBorderPoints();

  std::shared_ptr<BorderRenderDescriptor> _borderRenderDesc = std::make_shared<BorderRenderDescriptor>();
  Rect _rect;
  std::vector<Vector2> _borderPoints;
  ArcEpsilon _epsilon;
};

}  // namespace tv
