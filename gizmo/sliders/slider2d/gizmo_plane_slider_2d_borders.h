#pragma once
// The borders of a 2D plane slider, one per area shape: a thin outline of
// the quad, of the circle, and a thin outline or a thick band (reaching out
// from the polygon by a pixel thickness) of the polygon. Their shapes sit on
// the slider's own handle, so hovering or dragging a border is hovering or
// dragging the slider; the rotation gizmo's camera-look ring is a polygon
// border.
//
// Each border picks its shape by the border type of the slider's effective
// look: one controller per type shows it, sets its hover tolerance and lays
// it out. A type outside its enumeration shows and draws nothing.
#include <array>
#include <memory>

#include "gizmo/geometry/shapes/circle_shape_2d.h"
#include "gizmo/geometry/shapes/polygon_shape_2d.h"
#include "gizmo/geometry/shapes/quad_shape_2d.h"
#include "gizmo/sliders/gizmo_plane_border.h"

namespace tv {

class Camera;
class GizmoPlaneSlider2D;
class GizmoQuad2DBorder;
class GizmoCircle2DBorder;
class GizmoPolygon2DBorder;

// The 2D handle's calls for the borders of a 2D plane slider, which lay out
// in pixels (a zoom factor of 1).
struct GizmoBorder2DKind {
  using Slider = GizmoPlaneSlider2D;
  using Shape = Shape2D;
  static int AddShape(GizmoHandle& handle, Shape2D& shape) { return handle.Add2DShape(&shape); }
  static void SetShapeVisible(GizmoHandle& handle, int index, bool visible) {
    handle.Set2DShapeVisible(index, visible);
  }
  static void SetShapeHoverable(GizmoHandle& handle, int index, bool hoverable) {
    handle.Set2DShapeHoverable(index, hoverable);
  }
  static float ZoomFactor(const GizmoPlaneSlider2D&, const Camera&) { return 1.0f; }
  static tv::Color BorderColor(const GizmoPlaneSlider2D& slider, bool hovered);
};

// The base of the three 2D borders, each of which draws one outline, the
// current type's.
class Gizmo2DBorder : public GizmoPlaneBorder<GizmoBorder2DKind> {
public:
  // The current outline's border in the look's border colour (hovered while
  // the gizmo hovers the slider's handle), with the line material.
  void Render(const Camera& camera);

protected:
  using GizmoPlaneBorder::GizmoPlaneBorder;
  // The handle index of the outline the current type draws.
  virtual int CurrentShapeIndex() const = 0;
};

// ---------------------------------------------------------------- quad

struct GizmoQuad2DBorderControllerData {
  GizmoPlaneSlider2D* PlaneSlider = nullptr;
  GizmoQuad2DBorder* Border = nullptr;
  QuadShape2D* TargetQuad = nullptr;
  QuadShape2D* BorderQuad = nullptr;
  int BorderQuadIndex = -1;
};

using GizmoQuad2DBorderController = GizmoBorderController<GizmoQuad2DBorderControllerData>;

class GizmoThinQuad2DBorderController final : public GizmoQuad2DBorderController {
public:
  using GizmoBorderController::GizmoBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons(float) override;
  void UpdateTransforms(float) override;
};

class GizmoQuad2DBorder final : public Gizmo2DBorder {
public:
  GizmoQuad2DBorder(GizmoPlaneSlider2D& planeSlider, GizmoHandle& targetHandle, QuadShape2D& targetQuad);
  ~GizmoQuad2DBorder() override;
  // Run by the slider after it laid the quad out.
  void OnQuadShapeChanged() { LayOut(); }
  const QuadShape2D& BorderQuad() const { return _borderQuad; }
  int BorderQuadIndex() const { return _borderQuadIndex; }

protected:
  IGizmoBorderController* CurrentController() const override;
  int CurrentShapeIndex() const override { return _borderQuadIndex; }

private:
  int _borderQuadIndex = -1;
  QuadShape2D _borderQuad;
  GizmoQuad2DBorderControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoBorderController>, 1> _controllers;
};

// ---------------------------------------------------------------- circle

struct GizmoCircle2DBorderControllerData {
  GizmoPlaneSlider2D* PlaneSlider = nullptr;
  GizmoCircle2DBorder* Border = nullptr;
  CircleShape2D* TargetCircle = nullptr;
  CircleShape2D* BorderCircle = nullptr;
  int BorderCircleIndex = -1;
};

using GizmoCircle2DBorderController = GizmoBorderController<GizmoCircle2DBorderControllerData>;

class GizmoThinCircle2DBorderController final : public GizmoCircle2DBorderController {
public:
  using GizmoBorderController::GizmoBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons(float) override;
  void UpdateTransforms(float) override;
};

class GizmoCircle2DBorder final : public Gizmo2DBorder {
public:
  GizmoCircle2DBorder(GizmoPlaneSlider2D& planeSlider, GizmoHandle& targetHandle, CircleShape2D& targetCircle);
  ~GizmoCircle2DBorder() override;
  void OnCircleShapeChanged() { LayOut(); }
  const CircleShape2D& BorderCircle() const { return _borderCircle; }
  int BorderCircleIndex() const { return _borderCircleIndex; }

protected:
  IGizmoBorderController* CurrentController() const override;
  int CurrentShapeIndex() const override { return _borderCircleIndex; }

private:
  int _borderCircleIndex = -1;
  CircleShape2D _borderCircle;
  GizmoCircle2DBorderControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoBorderController>, 1> _controllers;
};

// ---------------------------------------------------------------- polygon

struct GizmoPolygon2DBorderControllerData {
  GizmoPlaneSlider2D* PlaneSlider = nullptr;
  GizmoPolygon2DBorder* Border = nullptr;
  PolygonShape2D* TargetPolygon = nullptr;
  PolygonShape2D* BorderPolygon = nullptr;
  PolygonShape2D* ThickBorderPolygon = nullptr;
  int BorderPolygonIndex = -1, ThickBorderPolygonIndex = -1;
};

using GizmoPolygon2DBorderController = GizmoBorderController<GizmoPolygon2DBorderControllerData>;

// A line through the polygon's points.
class GizmoThinPolygon2DBorderController final : public GizmoPolygon2DBorderController {
public:
  using GizmoBorderController::GizmoBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons(float) override;
  void UpdateTransforms(float) override;
};

// The band between the polygon's points and the points moved outward by the
// look's thickness.
class GizmoThickPolygon2DBorderController final : public GizmoPolygon2DBorderController {
public:
  using GizmoBorderController::GizmoBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons(float) override;
  void UpdateTransforms(float) override;
};

class GizmoPolygon2DBorder final : public Gizmo2DBorder {
public:
  GizmoPolygon2DBorder(GizmoPlaneSlider2D& planeSlider, GizmoHandle& targetHandle, PolygonShape2D& targetPolygon);
  ~GizmoPolygon2DBorder() override;
  void OnPolygonShapeChanged() { LayOut(); }
  const PolygonShape2D& BorderPolygon() const { return _borderPolygon; }
  const PolygonShape2D& ThickBorderPolygon() const { return _thickBorderPolygon; }
  int BorderPolygonIndex() const { return _borderPolygonIndex; }
  int ThickBorderPolygonIndex() const { return _thickBorderPolygonIndex; }

protected:
  IGizmoBorderController* CurrentController() const override;
  int CurrentShapeIndex() const override;

private:
  int _borderPolygonIndex = -1, _thickBorderPolygonIndex = -1;
  PolygonShape2D _borderPolygon;
  PolygonShape2D _thickBorderPolygon;
  GizmoPolygon2DBorderControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoBorderController>, 2> _controllers;
};

}  // namespace tv
