#pragma once
// The borders of a 3D plane slider, one per area shape: a thin outline or a
// frame of eight boxes around the quad, a thin outline around the
// right-angled triangle, a thin circle, a torus or a cylindrical torus (a
// ring of rectangular cross-section) around the circle. Their shapes sit on
// the slider's own handle, so hovering or dragging a border is hovering or
// dragging the slider; the rotation gizmo's rings are circle borders.
//
// Each border picks its shape by the border type of the slider's effective
// look: one controller per type shows, sizes and sets the hover tolerance of
// its shape. A type outside its enumeration shows, lays out and draws
// nothing. Sizes, colours and modes come from the slider's look, tolerances
// from its settings, the zoom factor from the slider.
//
// A border follows the gizmo's updates before the slider's own handler.
#include <array>
#include <memory>
#include <vector>

#include "gizmo/geometry/shapes/box_shape_3d.h"
#include "gizmo/geometry/shapes/circle_shape_3d.h"
#include "gizmo/geometry/shapes/cyl_torus_shape_3d.h"
#include "gizmo/geometry/shapes/quad_shape_3d.h"
#include "gizmo/geometry/shapes/right_ang_triangle_3d.h"
#include "gizmo/geometry/shapes/torus_shape_3d.h"
#include "gizmo/sliders/gizmo_plane_border.h"

namespace tv {

class Camera;
class GizmoPlaneSlider3D;
class GizmoQuad3DBorder;
class GizmoRATriangle3DBorder;
class GizmoCircle3DBorder;

// The 3D handle's calls for the borders of a 3D plane slider, sized by the
// slider's zoom factor.
struct GizmoBorder3DKind {
  using Slider = GizmoPlaneSlider3D;
  using Shape = Shape3D;
  static int AddShape(GizmoHandle& handle, Shape3D& shape) { return handle.Add3DShape(&shape); }
  static void SetShapeVisible(GizmoHandle& handle, int index, bool visible) {
    handle.Set3DShapeVisible(index, visible);
  }
  static void SetShapeHoverable(GizmoHandle& handle, int index, bool hoverable) {
    handle.Set3DShapeHoverable(index, hoverable);
  }
  static float ZoomFactor(const GizmoPlaneSlider3D& slider, const Camera& camera);
  static tv::Color BorderColor(const GizmoPlaneSlider3D& slider, bool hovered);
};

// The base of the three 3D borders.
using Gizmo3DBorder = GizmoPlaneBorder<GizmoBorder3DKind>;

// ---------------------------------------------------------------- quad

struct GizmoQuad3DBorderControllerData {
  GizmoPlaneSlider3D* PlaneSlider = nullptr;
  GizmoQuad3DBorder* Border = nullptr;
  QuadShape3D* TargetQuad = nullptr;
  QuadShape3D* BorderQuad = nullptr;
  BoxShape3D *TopBox = nullptr, *RightBox = nullptr, *BottomBox = nullptr, *LeftBox = nullptr;
  BoxShape3D *TopLeftBox = nullptr, *TopRightBox = nullptr, *BottomRightBox = nullptr, *BottomLeftBox = nullptr;
  int BorderQuadIndex = -1;
  int TopBoxIndex = -1, RightBoxIndex = -1, BottomBoxIndex = -1, LeftBoxIndex = -1;
  int TopLeftBoxIndex = -1, TopRightBoxIndex = -1, BottomRightBoxIndex = -1, BottomLeftBoxIndex = -1;
};

using GizmoQuad3DBorderController = GizmoBorderController<GizmoQuad3DBorderControllerData>;

// The quad's outline, hit only near its edges.
class GizmoThinQuad3DBorderController final : public GizmoQuad3DBorderController {
public:
  using GizmoBorderController::GizmoBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons(float zoomFactor) override;
  void UpdateTransforms(float zoomFactor) override;
};

// Eight boxes inside the quad's outline, flush with its edges: four corner
// squares and the four edges between them.
class GizmoBoxQuad3DBorderController final : public GizmoQuad3DBorderController {
public:
  using GizmoBorderController::GizmoBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons(float zoomFactor) override;
  void UpdateTransforms(float zoomFactor) override;
};

class GizmoQuad3DBorder final : public Gizmo3DBorder {
public:
  GizmoQuad3DBorder(GizmoPlaneSlider3D& planeSlider, GizmoHandle& targetHandle, QuadShape3D& targetQuad);
  ~GizmoQuad3DBorder() override;

  // Look sizes x zoom x scale.
  float GetRealBoxHeight(float zoomFactor) const;
  float GetRealBoxDepth(float zoomFactor) const;
  // Run by the slider after it laid the quad out.
  void OnQuadShapeChanged() { LayOut(); }
  // Thin: the outline as wire. Box: the eight boxes far to near for the
  // camera, solid or wire by the look's border fill mode.
  void Render(const Camera& camera);

  const QuadShape3D& BorderQuad() const { return _borderQuad; }
  // Top, right, bottom, left, top-left, top-right, bottom-right, bottom-left.
  const BoxShape3D& Box(int i) const { return _boxes.at(static_cast<size_t>(i)); }
  int BorderQuadIndex() const { return _borderQuadIndex; }
  int BoxIndex(int i) const { return _boxIndices.at(static_cast<size_t>(i)); }

protected:
  IGizmoBorderController* CurrentController() const override;

private:
  QuadShape3D* _targetQuad;
  int _borderQuadIndex = -1;
  QuadShape3D _borderQuad;
  std::array<int, 8> _boxIndices{};
  std::array<BoxShape3D, 8> _boxes;
  std::vector<int> _sortedBoxIndices;
  GizmoQuad3DBorderControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoBorderController>, 2> _controllers;
};

// ---------------------------------------------------------------- right-angled triangle

struct GizmoRATriangle3DBorderControllerData {
  GizmoPlaneSlider3D* PlaneSlider = nullptr;
  GizmoRATriangle3DBorder* Border = nullptr;
  RightAngTriangle3D* TargetTriangle = nullptr;
  RightAngTriangle3D* BorderTriangle = nullptr;
  int BorderTriangleIndex = -1;
};

using GizmoRATriangle3DBorderController = GizmoBorderController<GizmoRATriangle3DBorderControllerData>;

// The triangle's outline, hit only near its edges.
class GizmoThinRATriangle3DBorderController final : public GizmoRATriangle3DBorderController {
public:
  using GizmoBorderController::GizmoBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons(float zoomFactor) override;
  void UpdateTransforms(float zoomFactor) override;
};

class GizmoRATriangle3DBorder final : public Gizmo3DBorder {
public:
  GizmoRATriangle3DBorder(GizmoPlaneSlider3D& planeSlider, GizmoHandle& targetHandle,
                          RightAngTriangle3D& targetTriangle);
  ~GizmoRATriangle3DBorder() override;

  void OnTriangleShapeChanged() { LayOut(); }
  // The outline as wire.
  void Render(const Camera& camera);

  const RightAngTriangle3D& BorderTriangle() const { return _borderTriangle; }
  int BorderTriangleIndex() const { return _borderTriangleIndex; }

protected:
  IGizmoBorderController* CurrentController() const override;

private:
  RightAngTriangle3D* _targetTriangle;
  int _borderTriangleIndex = -1;
  RightAngTriangle3D _borderTriangle;
  GizmoRATriangle3DBorderControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoBorderController>, 1> _controllers;
};

// ---------------------------------------------------------------- circle

struct GizmoCircle3DBorderControllerData {
  GizmoPlaneSlider3D* PlaneSlider = nullptr;
  GizmoCircle3DBorder* Border = nullptr;
  CircleShape3D* TargetCircle = nullptr;
  CircleShape3D* BorderCircle = nullptr;
  TorusShape3D* BorderTorus = nullptr;
  CylTorusShape3D* BorderCylTorus = nullptr;
  int BorderCircleIndex = -1, BorderTorusIndex = -1, BorderCylTorusIndex = -1;
};

using GizmoCircle3DBorderController = GizmoBorderController<GizmoCircle3DBorderControllerData>;

// The circle's outline, hit only near it.
class GizmoThinCircle3DBorderController final : public GizmoCircle3DBorderController {
public:
  using GizmoBorderController::GizmoBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons(float zoomFactor) override;
  void UpdateTransforms(float zoomFactor) override;
};

// A round tube inside the circle, its outer edge on the circle's radius.
class GizmoTorusCircle3DBorderController final : public GizmoCircle3DBorderController {
public:
  using GizmoBorderController::GizmoBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons(float zoomFactor) override;
  void UpdateTransforms(float zoomFactor) override;
  // The circle's radius less half the thickness.
  float GetTorusCoreRadius(float zoomFactor) const;
};

// A flat-sided ring inside the circle, its outer edge on the circle's radius.
class GizmoCylindricalTorusCircle3DBorderController final : public GizmoCircle3DBorderController {
public:
  using GizmoBorderController::GizmoBorderController;
  void UpdateHandles() override;
  void UpdateEpsilons(float zoomFactor) override;
  void UpdateTransforms(float zoomFactor) override;
  // The circle's radius less half the width.
  float GetTorusCoreRadius(float zoomFactor) const;
};

class GizmoCircle3DBorder final : public Gizmo3DBorder {
public:
  GizmoCircle3DBorder(GizmoPlaneSlider3D& planeSlider, GizmoHandle& targetHandle, CircleShape3D& targetCircle);
  ~GizmoCircle3DBorder() override;

  float GetRealTorusThickness(float zoomFactor) const;
  float GetRealCylTorusWidth(float zoomFactor) const;
  float GetRealCylTorusHeight(float zoomFactor) const;
  void OnCircleShapeChanged() { LayOut(); }
  // With the ring material, whose shaders fade the far half of the ring.
  void Render(const Camera& camera);

  const CircleShape3D& BorderCircle() const { return _borderCircle; }
  const TorusShape3D& BorderTorus() const { return _borderTorus; }
  const CylTorusShape3D& BorderCylTorus() const { return _borderCylTorus; }
  int BorderCircleIndex() const { return _borderCircleIndex; }
  int BorderTorusIndex() const { return _borderTorusIndex; }
  int BorderCylTorusIndex() const { return _borderCylTorusIndex; }

protected:
  IGizmoBorderController* CurrentController() const override;

private:
  CircleShape3D* _targetCircle;
  int _borderCircleIndex = -1, _borderTorusIndex = -1, _borderCylTorusIndex = -1;
  CircleShape3D _borderCircle;
  TorusShape3D _borderTorus;
  CylTorusShape3D _borderCylTorus;
  GizmoCircle3DBorderControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoBorderController>, 3> _controllers;
  GizmoTorusCircle3DBorderController* _torusController = nullptr;
  GizmoCylindricalTorusCircle3DBorderController* _cylTorusController = nullptr;
};

}  // namespace tv
