#pragma once
// A 3D cap: one solid of each kind (cone, pyramid, box, sphere, triangular
// prism) on the cap's handle, of which the effective look's cap type is
// shown and hit. Sizes are real sizes, look size x look scale x the zoom
// factor (when the look uses it), so the cap keeps its size on screen. One
// controller per cap type lays its solid out and places the cap at a
// slider's end.
//
// The layout follows every update of the gizmo (the look's type takes
// effect there), its enabling and every 3D move of the cap transform;
// disabling the gizmo switches the override colour off.
#include <array>
#include <memory>
#include <vector>

#include "gizmo/geometry/shapes/box_shape_3d.h"
#include "gizmo/geometry/shapes/cone_shape_3d.h"
#include "gizmo/geometry/shapes/pyramid_shape_3d.h"
#include "gizmo/geometry/shapes/sphere_shape_3d.h"
#include "gizmo/geometry/shapes/triang_prism_shape_3d.h"
#include "gizmo/runtime/caps/gizmo_cap.h"
#include "gizmo/runtime/caps/gizmo_cap_3d_look_and_feel.h"

namespace tv {

class GizmoCap3D;

struct GizmoCap3DControllerData {
  tv::Gizmo* Gizmo = nullptr;
  GizmoCap3D* Cap = nullptr;
  GizmoHandle* CapHandle = nullptr;
  ConeShape3D* Cone = nullptr;
  PyramidShape3D* Pyramid = nullptr;
  BoxShape3D* Box = nullptr;
  SphereShape3D* Sphere = nullptr;
  TriangPrismShape3D* TrPrism = nullptr;
  int ConeIndex = -1, PyramidIndex = -1, BoxIndex = -1, SphereIndex = -1, TrPrismIndex = -1;
};

class IGizmoCap3DController {
public:
  virtual ~IGizmoCap3DController() = default;
  // Shows this controller's solid (when the cap is visible), hides the rest.
  virtual void UpdateHandles() = 0;
  virtual void UpdateTransforms(float zoomFactor) = 0;
  // Turns and places the cap at a slider's end, outward or pointing back.
  virtual void CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) = 0;
  virtual void CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) = 0;
  // The cap's extent along the slider.
  virtual float GetSliderAlignedRealLength(float zoomFactor) const = 0;
};

class GizmoCap3DController : public IGizmoCap3DController {
public:
  explicit GizmoCap3DController(const GizmoCap3DControllerData& data) : _data(data) {}
  void UpdateHandles() override;

protected:
  virtual int ShapeIndex() const = 0;
  const GizmoCap3DControllerData& _data;
};

// Base on the cap position, tip along the cap's Y axis.
class GizmoConeCap3DController final : public GizmoCap3DController {
public:
  using GizmoCap3DController::GizmoCap3DController;
  void UpdateTransforms(float zoomFactor) override;
  void CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) override;
  void CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) override;
  float GetSliderAlignedRealLength(float zoomFactor) const override;

protected:
  int ShapeIndex() const override { return _data.ConeIndex; }
};

class GizmoPyramidCap3DController final : public GizmoCap3DController {
public:
  using GizmoCap3DController::GizmoCap3DController;
  void UpdateTransforms(float zoomFactor) override;
  void CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) override;
  void CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) override;
  float GetSliderAlignedRealLength(float zoomFactor) const override;

protected:
  int ShapeIndex() const override { return _data.PyramidIndex; }
};

// Centred on the cap position, width along the cap's X axis.
class GizmoBoxCap3DController final : public GizmoCap3DController {
public:
  using GizmoCap3DController::GizmoCap3DController;
  void UpdateTransforms(float zoomFactor) override;
  void CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) override;
  void CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) override;
  float GetSliderAlignedRealLength(float zoomFactor) const override;

protected:
  int ShapeIndex() const override { return _data.BoxIndex; }
};

class GizmoSphereCap3DController final : public GizmoCap3DController {
public:
  using GizmoCap3DController::GizmoCap3DController;
  void UpdateTransforms(float zoomFactor) override;
  void CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) override;
  void CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) override;
  float GetSliderAlignedRealLength(float zoomFactor) const override;

protected:
  int ShapeIndex() const override { return _data.SphereIndex; }
};

// Front face centre on the cap position, depth along the cap's Z axis.
class GizmoTriPrismCap3DController final : public GizmoCap3DController {
public:
  using GizmoCap3DController::GizmoCap3DController;
  void UpdateTransforms(float zoomFactor) override;
  void CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) override;
  void CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt, float zoomFactor) override;
  float GetSliderAlignedRealLength(float zoomFactor) const override;

protected:
  int ShapeIndex() const override { return _data.TrPrismIndex; }
};

class GizmoCap3D final : public GizmoCap {
public:
  // std::invalid_argument when the gizmo has a handle with that id.
  GizmoCap3D(tv::Gizmo& gizmo, int handleId);

  // The cap transform's world pose.
  Vector3 Position() const { return Transform().Position3D(); }
  void SetPosition(const Vector3& position) { Transform().SetPosition3D(position); }
  Quaternion Rotation() const { return Transform().Rotation3D(); }
  void SetRotation(const Quaternion& rotation) { Transform().SetRotation3D(rotation); }
  GizmoOverrideColor& OverrideColor() { return _overrideColor; }

  // The shared look when one is set, else the own one.
  const GizmoCap3DLookAndFeel& LookAndFeel() const { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  GizmoCap3DLookAndFeel& LookAndFeel() { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  GizmoCap3DLookAndFeel* SharedLookAndFeel() const { return _sharedLookAndFeel; }
  void SetSharedLookAndFeel(GizmoCap3DLookAndFeel* look) { _sharedLookAndFeel = look; }

  // With the zoom factor of the gizmo's work camera.
  void CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt);
  void CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt);
  float GetSliderAlignedRealLength(float zoomFactor) const;
  // The handle's zoom factor for the camera when the look uses it, else 1.
  float GetZoomFactor(const Camera& camera) const;
  // The handle takes its zoom factor at that transform's position (none:
  // the gizmo's).
  void SetZoomFactorTransform(GizmoTransform* transform) { Handle().SetZoomFactorTransform(transform); }

  float GetRealConeHeight(float zoomFactor) const { return Real(LookAndFeel().ConeHeight(), zoomFactor); }
  float GetRealConeRadius(float zoomFactor) const { return Real(LookAndFeel().ConeRadius(), zoomFactor); }
  float GetRealPyramidWidth(float zoomFactor) const { return Real(LookAndFeel().PyramidWidth(), zoomFactor); }
  float GetRealPyramidDepth(float zoomFactor) const { return Real(LookAndFeel().PyramidDepth(), zoomFactor); }
  float GetRealPyramidHeight(float zoomFactor) const { return Real(LookAndFeel().PyramidHeight(), zoomFactor); }
  float GetRealBoxWidth(float zoomFactor) const { return Real(LookAndFeel().BoxWidth(), zoomFactor); }
  float GetRealBoxHeight(float zoomFactor) const { return Real(LookAndFeel().BoxHeight(), zoomFactor); }
  float GetRealBoxDepth(float zoomFactor) const { return Real(LookAndFeel().BoxDepth(), zoomFactor); }
  Vector3 GetRealBoxSize(float zoomFactor) const {
    return {GetRealBoxWidth(zoomFactor), GetRealBoxHeight(zoomFactor), GetRealBoxDepth(zoomFactor)};
  }
  float GetRealSphereRadius(float zoomFactor) const { return Real(LookAndFeel().SphereRadius(), zoomFactor); }
  float GetRealTriPrismWidth(float zoomFactor) const { return Real(LookAndFeel().TrPrismWidth(), zoomFactor); }
  float GetRealTriPrismHeight(float zoomFactor) const { return Real(LookAndFeel().TrPrismHeight(), zoomFactor); }
  float GetRealTriPrismDepth(float zoomFactor) const { return Real(LookAndFeel().TrPrismDepth(), zoomFactor); }

  // Lays the cap out for the camera when the look uses the zoom factor
  // (gizmos call it per render camera when there are several).
  void ApplyZoomFactor(const Camera& camera);
  // Shape visibility, then the layout for the work camera.
  void Refresh();
  // Turns the cap so that its signed axis points along the direction.
  void AlignTransformAxis(int axisIndex, AxisSign axisSign, const Vector3& axis) {
    Transform().AlignAxis3D(axisIndex, axisSign, axis);
  }
  // In the override colour when it is active, else the hovered colour while
  // the gizmo's hover names the cap, else the look's colour; a sphere cap
  // with a visible border gets its silhouette circle after its solid.
  void Render(const Camera& camera) override;

  const ConeShape3D& Cone() const { return _cone; }
  const PyramidShape3D& Pyramid() const { return _pyramid; }
  const BoxShape3D& Box() const { return _box; }
  const SphereShape3D& Sphere() const { return _sphere; }
  const TriangPrismShape3D& TrPrism() const { return _trPrism; }

protected:
  void OnVisibilityStateChanged() override { Refresh(); }
  void OnHoverableStateChanged() override { Handle().SetHoverable(IsHoverable()); }

private:
  IGizmoCap3DController& Controller() const;
  float Real(float size, float zoomFactor) const {
    return size * LookAndFeel().Scale() * (LookAndFeel().UseZoomFactor() ? zoomFactor : 1.0f);
  }
  // The zoom factor of the camera, 1 without one.
  float ZoomOf(const Camera* camera) const { return camera ? GetZoomFactor(*camera) : 1.0f; }

  ConeShape3D _cone;
  PyramidShape3D _pyramid;
  BoxShape3D _box;
  SphereShape3D _sphere;
  TriangPrismShape3D _trPrism;
  GizmoCap3DControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoCap3DController>, kNumGizmoCap3DTypes> _controllers;
  GizmoOverrideColor _overrideColor;
  GizmoCap3DLookAndFeel _lookAndFeel;
  GizmoCap3DLookAndFeel* _sharedLookAndFeel = nullptr;
};

class GizmoCap3DCollection : public GizmoCapCollection<GizmoCap3D> {
public:
  void ApplyZoomFactor(const Camera& camera);
  void SetZoomFactorTransform(GizmoTransform* transform);
  // Every cap's 3D hover priority one step below (above) the given one.
  void Make3DHoverPriorityLowerThan(const Priority& priority);
  void Make3DHoverPriorityHigherThan(const Priority& priority);
  // A new list, the caps farthest from the camera first.
  std::vector<GizmoCap3D*> GetRenderSortedCaps(const Camera& renderCamera) const;
};

}  // namespace tv
