#pragma once
// The base of the plane sliders' borders, 2D and 3D alike: the flags, the
// shapes a border put on its slider's handle, and the layout steps, run
// through the controller of the current border type. Before each gizmo
// update a border sets its shapes' visibility and tolerances; the slider's
// controller lays the area out and then calls the border's shape-changed
// step (LayOut).
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "gizmo/runtime/core/gizmo.h"
#include "platform/events.h"

namespace tv {

class Camera;

// What every border controller does, in this order of calls. The zoom
// factor scales what a 3D border sizes in world units; 2D borders, laid out
// in pixels, get 1.
class IGizmoBorderController {
public:
  virtual ~IGizmoBorderController() = default;
  // Shows the controller's shapes while the border is visible, hides the
  // border's other shapes.
  virtual void UpdateHandles() = 0;
  virtual void UpdateEpsilons(float zoomFactor) = 0;
  virtual void UpdateTransforms(float zoomFactor) = 0;
};

// A controller over the data its border fills in.
template <typename Data>
class GizmoBorderController : public IGizmoBorderController {
public:
  explicit GizmoBorderController(const Data& data) : _data(data) {}

protected:
  const Data& _data;
};

// `Kind` names the slider and shape types and makes the handle's calls for
// that shape kind: AddShape, SetShapeVisible, SetShapeHoverable, plus the
// slider's ZoomFactor for a camera and its BorderColor, hovered or not.
template <typename Kind>
class GizmoPlaneBorder {
public:
  using Slider = typename Kind::Slider;
  using Shape = typename Kind::Shape;

  GizmoPlaneBorder(const GizmoPlaneBorder&) = delete;
  GizmoPlaneBorder& operator=(const GizmoPlaneBorder&) = delete;
  virtual ~GizmoPlaneBorder() = default;

  bool IsVisible() const { return _isVisible; }
  bool IsHoverable() const { return _isHoverable; }
  tv::Gizmo& Gizmo() const { return _targetHandle->Gizmo(); }
  Slider& PlaneSlider() const { return *_planeSlider; }
  float GetZoomFactor(const Camera& camera) const { return Kind::ZoomFactor(*_planeSlider, camera); }

  // Stores the flag and updates the shapes' visibility; a border that is now
  // visible also gets its tolerances and layout for the work camera.
  void SetVisible(bool visible) {
    _isVisible = visible;
    UpdateHandles();
    if (!visible) return;
    if (IGizmoBorderController* c = CurrentController()) {
      float zoom = ZoomOf(Gizmo().GetWorkCamera());
      c->UpdateEpsilons(zoom);
      c->UpdateTransforms(zoom);
    }
  }
  // Stores the flag on the border and on every one of its shapes, whatever
  // the border type.
  void SetHoverable(bool hoverable) {
    _isHoverable = hoverable;
    for (int index : _shapeIndices) Kind::SetShapeHoverable(*_targetHandle, index, hoverable);
  }
  // Visible border shapes the controller names, all others of the border
  // hidden. For the controllers.
  void ShowOnly(std::initializer_list<int> shapeIndices) const {
    for (int index : _shapeIndices) {
      bool listed = std::find(shapeIndices.begin(), shapeIndices.end(), index) != shapeIndices.end();
      Kind::SetShapeVisible(*_targetHandle, index, listed && _isVisible);
    }
  }

protected:
  GizmoPlaneBorder(Slider& planeSlider, GizmoHandle& targetHandle)
      : _planeSlider(&planeSlider), _targetHandle(&targetHandle) {}

  // None for a border type outside the enumeration.
  virtual IGizmoBorderController* CurrentController() const = 0;
  // Puts the shape on the slider's handle and returns its index.
  int AddShape(Shape& shape) {
    int index = Kind::AddShape(*_targetHandle, shape);
    _shapeIndices.push_back(index);
    return index;
  }
  // Subscribes the border's own step to the gizmo's PreUpdateBegin; derived
  // borders stop following first thing when they go.
  void FollowGizmoUpdates() {
    _subscriptions.Add(Gizmo().PreUpdateBegin, [this](tv::Gizmo* gizmo) {
      float zoom = ZoomOf(gizmo->FocusCamera());
      UpdateHandles();
      if (IGizmoBorderController* c = CurrentController()) c->UpdateEpsilons(zoom);
    });
  }
  void StopFollowingGizmo() { _subscriptions.Clear(); }
  // The current controller's layout with the zoom factor of the work camera.
  void LayOut() {
    if (IGizmoBorderController* c = CurrentController()) c->UpdateTransforms(ZoomOf(Gizmo().GetWorkCamera()));
  }
  // The colour of the border: hovered while the gizmo hovers the handle.
  tv::Color CurrentColor() const {
    const tv::Gizmo& gizmo = Gizmo();
    return Kind::BorderColor(*_planeSlider, gizmo.IsHovered() && gizmo.HoverHandleId() == _targetHandle->Id());
  }
  GizmoHandle& TargetHandle() const { return *_targetHandle; }

private:
  void UpdateHandles() {
    if (IGizmoBorderController* c = CurrentController()) c->UpdateHandles();
    else ShowOnly({});
  }
  float ZoomOf(const Camera* camera) const { return camera ? GetZoomFactor(*camera) : 1.0f; }

  Slider* _planeSlider;
  GizmoHandle* _targetHandle;
  bool _isVisible = true;
  bool _isHoverable = true;
  std::vector<int> _shapeIndices;
  EventSubscriptions _subscriptions;
};

}  // namespace tv
