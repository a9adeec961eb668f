#pragma once
// A screen polygon from a clockwise point list (a closed list repeats its
// first point), with a thin border (the outline) or a thick one (a band
// between the points and their offset outline).
#include <memory>
#include <vector>

#include "gizmo/geometry/shapes/shape_2d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class PolygonShape2D final : public Shape2D {
public:
  enum class ThickBorderFillMode { Filled = 0, Border = 1 };
  // How the border is drawn and tested; shared with whoever reads it.
  // Changing it does not rebuild the thick border: the owner sets the points
  // again.
  class BorderRenderDescriptor {
  public:
    Shape2DBorderType BorderType() const { return _borderType; }
    void SetBorderType(Shape2DBorderType t) { _borderType = t; }
    float Thickness() const { return _thickness; }
    void SetThickness(float t) { _thickness = std::fabs(t); }
    Shape2DBorderDirection Direction() const { return _direction; }
    void SetDirection(Shape2DBorderDirection d) { _direction = d; }
    ThickBorderFillMode FillMode() const { return _fillMode; }
    void SetFillMode(ThickBorderFillMode m) { _fillMode = m; }

  private:
    Shape2DBorderType _borderType = Shape2DBorderType::Thin;
    float _thickness = 5.0f;
    Shape2DBorderDirection _direction = Shape2DBorderDirection::Outward;
    ThickBorderFillMode _fillMode = ThickBorderFillMode::Filled;
  };

  PolygonShape2D();

  // Triangle fan from the centre of the bounding rectangle over the points.
  void RenderArea(const Camera& camera) override;
  void RenderBorder(const Camera& camera) override;
  // InsideArea: inside with AreaEps; OnBorder: within WireEps of the outline
  // (thin) or on the band grown by ThickWireEps (thick). Fewer than 3 points
  // contain nothing.
  bool ContainsPoint(const Vector2& point) override;
  Rect GetEncapsulatingRect() override;

  const std::shared_ptr<BorderRenderDescriptor>& BorderRenderDesc() const { return _borderRenderDesc; }
  int NumPoints() const { return static_cast<int>(_cwPolyPoints.size()); }
  bool IsClosed() const { return _isClosed; }
  std::vector<Vector2> GetPoints() const { return _cwPolyPoints; }
  void SetClockwisePoints(const std::vector<Vector2>& cwBorderPoints, bool isClosed);
  void CopyPoints(const PolygonShape2D& sourcePoly);
  // The screen silhouette of a sphere, closed.
  void MakeSphereBorder(const Vector3& sphereCenter, float sphereRadius, int numPoints, const Camera& camera);
  void CalculateRect();
  void CalculateThickBorderPoints();
  // Mid-points of the bounding rectangle's sides.
  Vector2 GetExtentPoint(Shape2DExtentPoint extentPt);

  const PolygonEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const PolygonEpsilon& e) { _epsilon = e; }
  float AreaEps() const { return _epsilon.AreaEps(); }
  void SetAreaEps(float v) { _epsilon.SetAreaEps(v); }
  float WireEps() const { return _epsilon.WireEps(); }
  void SetWireEps(float v) { _epsilon.SetWireEps(v); }
  float ThickWireEps() const { return _epsilon.ThickWireEps(); }
  void SetThickWireEps(float v) { _epsilon.SetThickWireEps(v); }
  Shape2DPtContainMode PtContainMode() const { return _ptContainMode; }
  void SetPtContainMode(Shape2DPtContainMode m) { _ptContainMode = m; }

private:
  void MarkDirty() { _isRectDirty = _isThickBorderDirty = true; }

  Rect _rect;
  bool _isRectDirty = true;
  bool _isClosed = false;
  std::vector<Vector2> _cwPolyPoints;
  std::vector<Vector2> _thickCwBorderPoints;
  bool _isThickBorderDirty = true;
  PolygonEpsilon _epsilon;
  Shape2DPtContainMode _ptContainMode = Shape2DPtContainMode::InsideArea;
  std::shared_ptr<BorderRenderDescriptor> _borderRenderDesc = std::make_shared<BorderRenderDescriptor>();
};

}  // namespace tv
