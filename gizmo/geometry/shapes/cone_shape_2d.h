#pragma once
// A screen cone: the triangle from the two ends of its base to its tip, the
// base centred on the base centre along Right, the tip along Up.
#include <vector>

#include "gizmo/geometry/shapes/shape_2d.h"

namespace tv {

class ConeShape2D final : public RotatedShape2D {
public:
  void RenderArea(const Camera& camera) override;
  void RenderBorder(const Camera& camera) override;
  // Inside the triangle, no tolerance.
  bool ContainsPoint(const Vector2& point) override;
  Rect GetEncapsulatingRect() override;

  Vector2 BaseCenter() const { return _baseCenter; }
  void SetBaseCenter(const Vector2& c) { _baseCenter = c; }
  // Stored modulo 360, the sign kept.
  void SetRotationDegrees(float d) { _rotationDegrees = std::fmod(d, 360.0f); }
  Vector2 CentralAxis() const { return Up(); }
  float BaseRadius() const { return _baseRadius; }
  void SetBaseRadius(float r) { _baseRadius = std::fabs(r); }
  float Height() const { return _height; }
  void SetHeight(float h) { _height = std::fabs(h); }

  Vector2 BaseLeft() const { return _baseCenter - Right() * _baseRadius; }
  Vector2 BaseRight() const { return _baseCenter + Right() * _baseRadius; }
  Vector2 Tip() const { return _baseCenter + Up() * _height; }
  // Each moves the base centre so that the point lands on the value.
  void SetBaseLeft(const Vector2& p) { _baseCenter = p + Right() * _baseRadius; }
  void SetBaseRight(const Vector2& p) { _baseCenter = p - Right() * _baseRadius; }
  void SetTip(const Vector2& p) { _baseCenter = p - Up() * _height; }
  // BaseLeft, Tip, BaseRight.
  std::vector<Vector2> GetPoints() const { return {BaseLeft(), Tip(), BaseRight()}; }

private:
  Vector2 _baseCenter{0.0f};
  float _baseRadius = 15.0f;
  float _height = 15.0f;
};

}  // namespace tv
