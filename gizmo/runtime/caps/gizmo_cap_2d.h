#pragma once
// A 2D cap: the screen-space counterpart of the 3D cap. A quad, a circle
// and an arrow head (all in pixels, independent of the camera) sit on the
// cap's handle, and the effective look's cap type shows one of them. It
// draws a filled area, a border or both, each with its own override
// colour; whoever switches an override on switches it off again (disabling
// the gizmo does not).
#include <array>
#include <memory>

#include "gizmo/geometry/shapes/circle_shape_2d.h"
#include "gizmo/geometry/shapes/cone_shape_2d.h"
#include "gizmo/geometry/shapes/quad_shape_2d.h"
#include "gizmo/runtime/caps/gizmo_cap.h"
#include "gizmo/runtime/caps/gizmo_cap_2d_look_and_feel.h"

namespace tv {

class GizmoCap2D;

struct GizmoCap2DControllerData {
  tv::Gizmo* Gizmo = nullptr;
  GizmoCap2D* Cap = nullptr;
  GizmoHandle* CapHandle = nullptr;
  QuadShape2D* Quad = nullptr;
  CircleShape2D* Circle = nullptr;
  ConeShape2D* Arrow = nullptr;
  int QuadIndex = -1, CircleIndex = -1, ArrowIndex = -1;
};

class IGizmoCap2DController {
public:
  virtual ~IGizmoCap2DController() = default;
  virtual void UpdateHandles() = 0;
  virtual void UpdateTransforms() = 0;
  virtual void CapSlider2D(const Vector2& sliderDirection, const Vector2& sliderEndPt) = 0;
  virtual void CapSlider2DInvert(const Vector2& sliderDirection, const Vector2& sliderEndPt) = 0;
  virtual float GetSliderAlignedRealLength() const = 0;
};

class GizmoCap2DController : public IGizmoCap2DController {
public:
  explicit GizmoCap2DController(const GizmoCap2DControllerData& data) : _data(data) {}
  void UpdateHandles() override;

protected:
  virtual int ShapeIndex() const = 0;
  const GizmoCap2DControllerData& _data;
};

// Centred half its width past the slider's end.
class GizmoQuadCap2DController final : public GizmoCap2DController {
public:
  using GizmoCap2DController::GizmoCap2DController;
  void UpdateTransforms() override;
  void CapSlider2D(const Vector2& sliderDirection, const Vector2& sliderEndPt) override;
  void CapSlider2DInvert(const Vector2& sliderDirection, const Vector2& sliderEndPt) override;
  float GetSliderAlignedRealLength() const override;

protected:
  int ShapeIndex() const override { return _data.QuadIndex; }
};

class GizmoCircleCap2DController final : public GizmoCap2DController {
public:
  using GizmoCap2DController::GizmoCap2DController;
  void UpdateTransforms() override;
  void CapSlider2D(const Vector2& sliderDirection, const Vector2& sliderEndPt) override;
  void CapSlider2DInvert(const Vector2& sliderDirection, const Vector2& sliderEndPt) override;
  float GetSliderAlignedRealLength() const override;

protected:
  int ShapeIndex() const override { return _data.CircleIndex; }
};

// Base on the slider's end, tip outward; inverted, tip on the end.
class GizmoArrowCap2DController final : public GizmoCap2DController {
public:
  using GizmoCap2DController::GizmoCap2DController;
  void UpdateTransforms() override;
  void CapSlider2D(const Vector2& sliderDirection, const Vector2& sliderEndPt) override;
  void CapSlider2DInvert(const Vector2& sliderDirection, const Vector2& sliderEndPt) override;
  float GetSliderAlignedRealLength() const override;

protected:
  int ShapeIndex() const override { return _data.ArrowIndex; }
};

class GizmoCap2D final : public GizmoCap {
public:
  // std::invalid_argument when the gizmo has a handle with that id.
  GizmoCap2D(tv::Gizmo& gizmo, int handleId);

  // The cap transform's 2D pose (pixels; degrees, or the matching rotation
  // about +Z).
  Vector2 Position() const { return Transform().Position2D(); }
  void SetPosition(const Vector2& position) { Transform().SetPosition2D(position); }
  float RotationDegrees() const { return Transform().Rotation2DDegrees(); }
  void SetRotationDegrees(float degrees) { Transform().SetRotation2DDegrees(degrees); }
  Quaternion Rotation() const { return Transform().Rotation2D(); }
  GizmoOverrideColor& OverrideFillColor() { return _overrideFillColor; }
  GizmoOverrideColor& OverrideBorderColor() { return _overrideBorderColor; }

  const GizmoCap2DLookAndFeel& LookAndFeel() const { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  GizmoCap2DLookAndFeel& LookAndFeel() { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  GizmoCap2DLookAndFeel* SharedLookAndFeel() const { return _sharedLookAndFeel; }
  void SetSharedLookAndFeel(GizmoCap2DLookAndFeel* look) { _sharedLookAndFeel = look; }

  // Look size x look scale.
  float GetRealQuadWidth() const { return LookAndFeel().QuadWidth() * LookAndFeel().Scale(); }
  float GetRealQuadHeight() const { return LookAndFeel().QuadHeight() * LookAndFeel().Scale(); }
  float GetRealCircleRadius() const { return LookAndFeel().CircleRadius() * LookAndFeel().Scale(); }
  float GetRealArrowHeight() const { return LookAndFeel().ArrowHeight() * LookAndFeel().Scale(); }
  float GetRealArrowBaseRadius() const { return LookAndFeel().ArrowBaseRadius() * LookAndFeel().Scale(); }

  void CapSlider2D(const Vector2& sliderDirection, const Vector2& sliderEndPt);
  void CapSlider2DInvert(const Vector2& sliderDirection, const Vector2& sliderEndPt);
  float GetSliderAlignedRealLength() const;
  void AlignTransformAxis(int axisIndex, AxisSign axisSign, const Vector2& axis) {
    Transform().AlignAxis2D(axisIndex, axisSign, axis);
  }
  void Refresh();
  // The area, then the border, as the fill mode asks: each in its override
  // colour when that is active, else its hovered colour while the gizmo's
  // hover names the cap, else its look colour.
  void Render(const Camera& camera) override;

  const QuadShape2D& Quad() const { return _quad; }
  const CircleShape2D& Circle() const { return _circle; }
  const ConeShape2D& Arrow() const { return _arrow; }

protected:
  void OnVisibilityStateChanged() override { Refresh(); }
  void OnHoverableStateChanged() override { Handle().SetHoverable(IsHoverable()); }

private:
  IGizmoCap2DController& Controller() const;

  QuadShape2D _quad;
  CircleShape2D _circle;
  ConeShape2D _arrow;
  GizmoOverrideColor _overrideFillColor;
  GizmoOverrideColor _overrideBorderColor;
  GizmoCap2DControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoCap2DController>, kNumGizmoCap2DTypes> _controllers;
  GizmoCap2DLookAndFeel _lookAndFeel;
  GizmoCap2DLookAndFeel* _sharedLookAndFeel = nullptr;
};

class GizmoCap2DCollection : public GizmoCapCollection<GizmoCap2D> {
public:
  void Make2DHoverPriorityLowerThan(const Priority& priority);
  void Make2DHoverPriorityHigherThan(const Priority& priority);
  // Only caps whose flag differs change.
  void SetHoverable(bool hoverable);
  void SetDragSession(IGizmoDragSession* session);
  // In list order.
  void Render(const Camera& camera);
};

}  // namespace tv
