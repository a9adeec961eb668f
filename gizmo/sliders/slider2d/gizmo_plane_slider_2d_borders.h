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
// it out. A type outside its enumeration shows and draws nothing. Before
// each gizmo update a border sets its shapes' visibility and tolerances; the
// slider's controller lays the area out and then calls the border's
// shape-changed step.
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "gizmo/geometry/shapes/circle_shape_2d.h"
#include "gizmo/geometry/shapes/polygon_shape_2d.h"
#include "gizmo/geometry/shapes/quad_shape_2d.h"
#include "gizmo/runtime/core/gizmo.h"
#include "platform/events.h"

namespace tv {

class Camera;
class GizmoPlaneSlider2D;
class GizmoQuad2DBorder;
class GizmoCircle2DBorder;
class GizmoPolygon2DBorder;

// What every 2D border controller does, in this order of calls.
class IGizmo2DBorderController {
public:
  virtual ~IGizmo2DBorderController() = default;
  // Shows the controller's outline while the border is visible, hides the
  // border's other shapes.
  virtual void UpdateHandles() = 0;
  virtual void UpdateEpsilons() = 0;
  virtual void UpdateTransforms() = 0;
};

// The base of the three borders: flags, the outlines it put on the slider's
// handle, the layout steps and the drawing, run through the controller of
// the current border type.
class Gizmo2DBorder {
public:
  Gizmo2DBorder(const Gizmo2DBorder&) = delete;
  Gizmo2DBorder& operator=(const Gizmo2DBorder&) = delete;
  virtual ~Gizmo2DBorder() = default;

  bool IsVisible() const { return _isVisible; }
  bool IsHoverable() const { return _isHoverable; }
  tv::Gizmo& Gizmo() const { return _targetHandle->Gizmo(); }
  GizmoPlaneSlider2D& PlaneSlider() const { return *_planeSlider; }
  // Stores the flag and updates the outlines' visibility; a border that is
  // now visible also gets its tolerances and layout.
  void SetVisible(bool visible);
  // Stores the flag on the border and on every one of its outlines.
  void SetHoverable(bool hoverable);
  // The current outline's border in the look's border colour (hovered while
  // the gizmo hovers the slider's handle), with the line material.
  void Render(const Camera& camera);

  // Visible outlines the controller names, all others hidden. For the
  // controllers.
  void ShowOnly(std::initializer_list<int> shapeIndices) const;

protected:
  Gizmo2DBorder(GizmoPlaneSlider2D& planeSlider, GizmoHandle& targetHandle);

  // None for a border type outside the enumeration.
  virtual IGizmo2DBorderController* CurrentController() const = 0;
  // The handle index of the outline the current type draws.
  virtual int CurrentShapeIndex() const = 0;
  // Puts the outline on the slider's handle and returns its index.
  int AddOutline(Shape2D& shape);
  // Subscribes the border's own step to the gizmo's PreUpdateBegin; derived
  // borders stop following first thing when they go.
  void FollowGizmoUpdates();
  void StopFollowingGizmo() { _subscriptions.Clear(); }
  // The current controller's layout.
  void LayOut();

private:
  void UpdateHandles();

  GizmoPlaneSlider2D* _planeSlider;
  GizmoHandle* _targetHandle;
  bool _isVisible = true;
  bool _isHoverable = true;
  std::vector<int> _shapeIndices;
  EventSubscriptions _subscriptions;
};

// ---------------------------------------------------------------- quad

struct GizmoQuad2DBorderControllerData {
  tv::Gizmo* Gizmo = nullptr;
  GizmoPlaneSlider2D* PlaneSlider = nullptr;
  GizmoQuad2DBorder* Border = nullptr;
  GizmoHandle* TargetHandle = nullptr;
  QuadShape2D* TargetQuad = nullptr;
  QuadShape2D* BorderQuad = nullptr;
  int BorderQuadIndex = -1;
};

class IGizmoQuad2DBorderController : public IGizmo2DBorderController {};

class GizmoQuad2DBorderController : public IGizmoQuad2DBorderController {
public:
  explicit GizmoQuad2DBorderController(const GizmoQuad2DBorderControllerData& data) : _data(data) {}

protected:
  const GizmoQuad2DBorderControllerData& _data;
};

class GizmoThinQuad2DBorderController final : public GizmoQuad2DBorderController {
public:
  using GizmoQuad2DBorderController::GizmoQuad2DBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons() override;
  void UpdateTransforms() override;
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
  IGizmo2DBorderController* CurrentController() const override;
  int CurrentShapeIndex() const override { return _borderQuadIndex; }

private:
  int _borderQuadIndex = -1;
  QuadShape2D _borderQuad;
  GizmoQuad2DBorderControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoQuad2DBorderController>, 1> _controllers;
};

// ---------------------------------------------------------------- circle

struct GizmoCircle2DBorderControllerData {
  tv::Gizmo* Gizmo = nullptr;
  GizmoPlaneSlider2D* PlaneSlider = nullptr;
  GizmoCircle2DBorder* Border = nullptr;
  GizmoHandle* TargetHandle = nullptr;
  CircleShape2D* TargetCircle = nullptr;
  CircleShape2D* BorderCircle = nullptr;
  int BorderCircleIndex = -1;
};

class IGizmoCircle2DBorderController : public IGizmo2DBorderController {};

class GizmoCircle2DBorderController : public IGizmoCircle2DBorderController {
public:
  explicit GizmoCircle2DBorderController(const GizmoCircle2DBorderControllerData& data) : _data(data) {}

protected:
  const GizmoCircle2DBorderControllerData& _data;
};

class GizmoThinCircle2DBorderController final : public GizmoCircle2DBorderController {
public:
  using GizmoCircle2DBorderController::GizmoCircle2DBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons() override;
  void UpdateTransforms() override;
};

class GizmoCircle2DBorder final : public Gizmo2DBorder {
public:
  GizmoCircle2DBorder(GizmoPlaneSlider2D& planeSlider, GizmoHandle& targetHandle, CircleShape2D& targetCircle);
  ~GizmoCircle2DBorder() override;
  void OnCircleShapeChanged() { LayOut(); }
  const CircleShape2D& BorderCircle() const { return _borderCircle; }
  int BorderCircleIndex() const { return _borderCircleIndex; }

protected:
  IGizmo2DBorderController* CurrentController() const override;
  int CurrentShapeIndex() const override { return _borderCircleIndex; }

private:
  int _borderCircleIndex = -1;
  CircleShape2D _borderCircle;
  GizmoCircle2DBorderControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoCircle2DBorderController>, 1> _controllers;
};

// ---------------------------------------------------------------- polygon

struct GizmoPolygon2DBorderControllerData {
  tv::Gizmo* Gizmo = nullptr;
  GizmoPlaneSlider2D* PlaneSlider = nullptr;
  GizmoPolygon2DBorder* Border = nullptr;
  GizmoHandle* TargetHandle = nullptr;
  PolygonShape2D* TargetPolygon = nullptr;
  PolygonShape2D* BorderPolygon = nullptr;
  PolygonShape2D* ThickBorderPolygon = nullptr;
  int BorderPolygonIndex = -1, ThickBorderPolygonIndex = -1;
};

class IGizmoPolygon2DBorderController : public IGizmo2DBorderController {};

class GizmoPolygon2DBorderController : public IGizmoPolygon2DBorderController {
public:
  explicit GizmoPolygon2DBorderController(const GizmoPolygon2DBorderControllerData& data) : _data(data) {}

protected:
  const GizmoPolygon2DBorderControllerData& _data;
};

// A line through the polygon's points.
class GizmoThinPolygon2DBorderController final : public GizmoPolygon2DBorderController {
public:
  using GizmoPolygon2DBorderController::GizmoPolygon2DBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons() override;
  void UpdateTransforms() override;
};

// The band between the polygon's points and the points moved outward by the
// look's thickness.
class GizmoThickPolygon2DBorderController final : public GizmoPolygon2DBorderController {
public:
  using GizmoPolygon2DBorderController::GizmoPolygon2DBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons() override;
  void UpdateTransforms() override;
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
  IGizmo2DBorderController* CurrentController() const override;
  int CurrentShapeIndex() const override;

private:
  int _borderPolygonIndex = -1, _thickBorderPolygonIndex = -1;
  PolygonShape2D _borderPolygon;
  PolygonShape2D _thickBorderPolygon;
  GizmoPolygon2DBorderControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoPolygon2DBorderController>, 2> _controllers;
};

}  // namespace tv
