#pragma once
// A screen arc: a pie slice of the circle around its origin, from its start
// point through a signed angle (counter-clockwise when positive).
#include <memory>
#include <vector>

#include "gizmo/geometry/shape_2d.h"
#include "gizmo/geometry/tolerance.h"

namespace tv {

class ArcShape2D final : public Shape2D {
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
  Vector2 Origin() const { return _origin; }
  // Keeps the start point's direction from the origin and its distance.
  void SetOrigin(const Vector2& origin);
  Vector2 StartPoint() const { return _startPoint; }
  Vector2 EndPoint() const { return _endPoint; }
  float Radius() const { return _radius; }
  // Stored as given; the start point moves to origin + dir x radius.
  void SetRadius(float radius);
  // Stores the start point, then sets the radius.
  void SetArcData(const Vector2& startPoint, float radius);
  float DegreeAngleFromStart() const { return _degreeAngleFromStart; }
  // Stored modulo 360, the sign kept.
  void SetDegreeAngleFromStart(float degrees);
  float AbsDegreeAngleFromStart() const { return std::fabs(_degreeAngleFromStart); }
  bool ForceShortestArc() const { return _forceShortestArc; }
  void SetForceShortestArc(bool force);
  int NumBorderPoints() const { return _numBorderPoints; }
  // At least 3.
  void SetNumBorderPoints(int n);
  // Whether the arc is drawn and tested the short way (at most 180 degrees).
  bool IsShort() const { return _forceShortestArc || std::fabs(_degreeAngleFromStart) <= 180.0f; }

  const ArcEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const ArcEpsilon& e) { _epsilon = e; }
  float AreaEps() const { return _epsilon.AreaEps(); }
  void SetAreaEps(float v) { _epsilon.SetAreaEps(v); }

  // A copy of the border points (refreshed first when dirty).
  std::vector<Vector2> GetBorderPoints();

private:
  void CalculateEndPoint();
  void RefreshBorderPoints();

  std::shared_ptr<BorderRenderDescriptor> _borderRenderDesc = std::make_shared<BorderRenderDescriptor>();
  Rect _rect;
  bool _forceShortestArc = false;
  float _radius = 0.0f;
  Vector2 _origin{0.0f};
  Vector2 _startPoint{0.0f};
  Vector2 _endPoint{0.0f};
  std::vector<Vector2> _borderPoints;
  float _degreeAngleFromStart = 0.0f;
  int _numBorderPoints = 100;
  bool _areBorderPointsDirty = true;
  ArcEpsilon _epsilon;
};

}  // namespace tv
