#pragma once
// One pickable part of a gizmo: an id unique within the gizmo, screen-space
// and world-space shapes (not owned: the slider or cap that made them keeps
// and moves them), three hover priorities, the drag session that dragging it
// starts, visibility and hoverability switches and a hover veto.
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gizmo/geometry/base/priority.h"
#include "gizmo/geometry/base/yes_no_answer.h"
#include "gizmo/geometry/shapes/shape_2d.h"
#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/runtime/core/gizmo_transform.h"
#include "platform/events.h"
#include "platform/math.h"

namespace tv {

class Camera;
class Gizmo;
class GizmoHandle;
class IGizmoDragSession;

// The kit's fixed handle ids, unique within one gizmo.
namespace GizmoHandleId {
inline constexpr int None = 0;
inline constexpr int SceneGizmoMidCap = 1, SceneGizmoPositiveXAxis = 2, SceneGizmoPositiveYAxis = 3,
                     SceneGizmoPositiveZAxis = 4, SceneGizmoNegativeXAxis = 5, SceneGizmoNegativeYAxis = 6,
                     SceneGizmoNegativeZAxis = 7, SceneGizmoCamPrjSwitchLabel = 8;
inline constexpr int PXSlider = 20, PYSlider = 21, PZSlider = 22, NXSlider = 23, NYSlider = 24, NZSlider = 25;
inline constexpr int PXCap = 26, PYCap = 27, PZCap = 28, NXCap = 29, NYCap = 30, NZCap = 31;
inline constexpr int XRotationSlider = 32, YRotationSlider = 33, ZRotationSlider = 34;
inline constexpr int XYDblSlider = 35, YZDblSlider = 36, ZXDblSlider = 37;
inline constexpr int PCamXSlider = 38, PCamYSlider = 39, NCamXSlider = 40, NCamYSlider = 41;
inline constexpr int PCamXCap = 42, PCamYCap = 43, NCamXCap = 44, NCamYCap = 45;
inline constexpr int CamXYSlider = 46, CamXYRotation = 47, CamZRotation = 48;
inline constexpr int VertSnap = 200, MidScaleCap = 201, MidDisplayCap = 202, MidSnapCap = 203;
// Reserved: nothing makes handles with these ids.
inline constexpr int BoxTickLeftCenter = 300, BoxTickRightCenter = 301, BoxTickFrontCenter = 302,
                     BoxTickBackCenter = 303, BoxTickTopCenter = 304, BoxTickBottomCenter = 305;
inline constexpr int ExtrudeSliderLeft = 400, ExtrudeSliderRight = 401, ExtrudeSliderFront = 402,
                     ExtrudeSliderBack = 403, ExtrudeSliderTop = 404, ExtrudeSliderBottom = 405;
inline constexpr int ExtrudeCapLeft = 500, ExtrudeCapRight = 501, ExtrudeCapFront = 502, ExtrudeCapBack = 503,
                     ExtrudeCapTop = 504, ExtrudeCapBottom = 505;
inline constexpr int MirrorPlane = 600, SafeClientId = 10000;
}  // namespace GizmoHandleId

// One hover hit of a handle.
class GizmoHandleHoverData {
public:
  // A 2D hit at a screen point: the hover point is (x, y, 0).
  GizmoHandleHoverData(const Ray& hoverRay, GizmoHandle& handle, const Vector2& screenPoint);
  // A 3D hit at ray parameter t.
  GizmoHandleHoverData(const Ray& hoverRay, GizmoHandle& handle, float hoverEnter3D);

  int HandleId() const { return _handleId; }
  tv::Gizmo* Gizmo() const { return _gizmo; }
  GizmoHandle& Handle() const { return *_handle; }
  GizmoDimension HandleDimension() const { return _handleDimension; }
  const Ray& HoverRay() const { return _hoverRay; }
  Vector3 HoverPoint() const { return _hoverPoint; }
  float HoverEnter3D() const { return _hoverEnter3D; }

private:
  int _handleId;
  tv::Gizmo* _gizmo;
  GizmoHandle* _handle;
  GizmoDimension _handleDimension;
  Ray _hoverRay;
  Vector3 _hoverPoint{0.0f};
  float _hoverEnter3D = 0.0f;
};

template <typename S>
class GizmoHandleShape {
public:
  explicit GizmoHandleShape(S* shape) : _shape(shape) {}
  S* Shape() const { return _shape; }
  bool IsVisible() const { return _isVisible; }
  void SetVisible(bool v) { _isVisible = v; }
  bool IsHoverable() const { return _isHoverable; }
  void SetHoverable(bool v) { _isHoverable = v; }

private:
  bool _isVisible = true;
  bool _isHoverable = true;
  S* _shape;
};
using GizmoHandleShape3D = GizmoHandleShape<Shape3D>;
using GizmoHandleShape2D = GizmoHandleShape<Shape2D>;

class GizmoHandle {
public:
  // (handle id, owner gizmo, the hit, answer): any No drops the hit.
  Event<int, tv::Gizmo*, const GizmoHandleHoverData&, YesNoAnswer&> CanHover;

  GizmoHandle(tv::Gizmo& gizmo, int id);
  GizmoHandle(const GizmoHandle&) = delete;
  GizmoHandle& operator=(const GizmoHandle&) = delete;

  int Id() const { return _id; }
  tv::Gizmo& Gizmo() const { return *_gizmo; }
  IGizmoDragSession* DragSession() const { return _dragSession; }
  void SetDragSession(IGizmoDragSession* session) { _dragSession = session; }
  Priority& GenericHoverPriority() { return _genericHoverPriority; }
  Priority& HoverPriority2D() { return _hoverPriority2D; }
  Priority& HoverPriority3D() { return _hoverPriority3D; }
  const Priority& GenericHoverPriority() const { return _genericHoverPriority; }
  const Priority& HoverPriority2D() const { return _hoverPriority2D; }
  const Priority& HoverPriority3D() const { return _hoverPriority3D; }

  int Num3DShapes() const { return static_cast<int>(_3DShapes.size()); }
  int Num2DShapes() const { return static_cast<int>(_2DShapes.size()); }
  bool Has3DShapes() const { return !_3DShapes.empty(); }
  bool Has2DShapes() const { return !_2DShapes.empty(); }
  bool Is2DHoverable() const { return _is2DHoverable; }
  void SetIs2DHoverable(bool v) { _is2DHoverable = v; }
  bool Is3DHoverable() const { return _is3DHoverable; }
  void SetIs3DHoverable(bool v) { _is3DHoverable = v; }
  bool Is2DVisible() const { return _is2DVisible; }
  void SetIs2DVisible(bool v) { _is2DVisible = v; }
  bool Is3DVisible() const { return _is3DVisible; }
  void SetIs3DVisible(bool v) { _is3DVisible = v; }
  void SetHoverable(bool hoverable) { _is2DHoverable = _is3DHoverable = hoverable; }
  void SetVisible(bool visible) { _is2DVisible = _is3DVisible = visible; }

  // The camera's zoom factor at the zoom-factor transform's position.
  float GetZoomFactor(const Camera& camera) const;
  // None goes back to the gizmo's own transform.
  void SetZoomFactorTransform(GizmoTransform* transform);

  // Per-index operations throw std::out_of_range for an index outside the list.
  Shape3D* Get3DShape(int index) const { return Entry3D(index).Shape(); }
  Shape2D* Get2DShape(int index) const { return Entry2D(index).Shape(); }
  void SetAll3DShapesVisible(bool visible);
  void Set3DShapeVisible(int index, bool visible) { Entry3D(index).SetVisible(visible); }
  void Set3DShapeHoverable(int index, bool hoverable) { Entry3D(index).SetHoverable(hoverable); }
  void SetAll2DShapesVisible(bool visible);
  void Set2DShapeVisible(int index, bool visible) { Entry2D(index).SetVisible(visible); }
  void Set2DShapeHoverable(int index, bool hoverable) { Entry2D(index).SetHoverable(hoverable); }
  bool Is3DShapeVisible(int index) const { return Entry3D(index).IsVisible(); }
  bool Is2DShapeVisible(int index) const { return Entry2D(index).IsVisible(); }
  bool Contains3DShape(const Shape3D* shape) const;
  bool Contains2DShape(const Shape2D* shape) const;
  // The new index, or -1 when this very shape is on the handle already.
  int Add3DShape(Shape3D* shape);
  int Add2DShape(Shape2D* shape);
  // Removes every entry of the shape; later indices shift down.
  void Remove3DShape(const Shape3D* shape);
  void Remove2DShape(const Shape2D* shape);

  // Drawing with the material pass the caller has set; only visible shapes
  // of a visible handle draw.
  void Render3DSolid();
  void Render3DWire();
  void Render3DSolid(int index);
  void Render3DWire(int index);
  void Render2DSolid(const Camera& camera);
  void Render2DWire(const Camera& camera);
  void Render2DSolid(const Camera& camera, int index);
  void Render2DWire(const Camera& camera, int index);

  // The hover hit for the pointer's ray: a 2D shape holding the ray origin's
  // screen point first, else the nearest 3D shape hit; then the CanHover
  // veto (a vetoed 2D hit does not fall back to 3D).
  std::optional<GizmoHandleHoverData> GetHoverData(const Ray& ray);

private:
  GizmoHandleShape3D& Entry3D(int index) const;
  GizmoHandleShape2D& Entry2D(int index) const;

  int _id;
  tv::Gizmo* _gizmo;
  GizmoTransform* _zoomFactorTransform;
  Priority _genericHoverPriority{0}, _hoverPriority2D{0}, _hoverPriority3D{0};
  mutable std::vector<GizmoHandleShape3D> _3DShapes;
  mutable std::vector<GizmoHandleShape2D> _2DShapes;
  IGizmoDragSession* _dragSession = nullptr;
  bool _is2DHoverable = true, _is3DHoverable = true, _is2DVisible = true, _is3DVisible = true;
};

// A gizmo's handles in creation order, found by id too.
class GizmoHandleCollection {
public:
  explicit GizmoHandleCollection(tv::Gizmo& gizmo) : _gizmo(&gizmo) {}

  tv::Gizmo& Gizmo() const { return *_gizmo; }
  int Count() const { return static_cast<int>(_handles.size()); }
  // std::out_of_range for an index or id that is not there.
  GizmoHandle& operator[](int index) const { return *_handles.at(static_cast<size_t>(index)); }
  GizmoHandle& GetHandleById(int id) const { return *_idToHandle.at(id); }
  GizmoHandle* FindHandleById(int id) const;
  bool Contains(const GizmoHandle& handle) const { return Contains(handle.Id()); }
  bool Contains(int id) const { return _idToHandle.count(id) != 0; }
  // Takes the handle; refused (none) for a taken id or a handle of another
  // gizmo.
  GizmoHandle* Add(std::unique_ptr<GizmoHandle> handle);
  std::vector<GizmoHandle*> GetAll() const;
  // The non-empty hover hits of all handles, in creation order.
  std::vector<GizmoHandleHoverData> GetAllHandlesHoverData(const Ray& ray) const;
  void AppendAllHandlesHoverData(const Ray& ray, std::vector<GizmoHandleHoverData>& out) const;

private:
  tv::Gizmo* _gizmo;
  std::vector<std::unique_ptr<GizmoHandle>> _handles;
  std::unordered_map<int, GizmoHandle*> _idToHandle;
};

}  // namespace tv
