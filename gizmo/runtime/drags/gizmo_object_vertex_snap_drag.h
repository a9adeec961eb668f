#pragma once
// Vertex snapping: moves the target objects of a move gizmo so that a
// chosen point of theirs (the snap pivot: a mesh vertex, or a sprite box's
// centre or corner, whichever lies nearest the pointer on screen) lands on
// the nearest such point of another object under the pointer, or, over no
// object, on the centre or a corner of the grid cell under the pointer.
// Each update jumps to the best destination; the session follows neither a
// plane nor the screen.
#include <array>
#include <vector>

#include "gizmo/geometry/base/settings.h"
#include "gizmo/runtime/drags/gizmo_drag_session.h"
#include "platform/scene.h"

namespace tv {

class Gizmo;

class GizmoObjectVertexSnapSettings : public Settings {
public:
  // Objects on layers whose bit is set can be destinations (all by default).
  int SnapDestinationLayers() const { return _snapDestinationLayers; }
  void SetSnapDestinationLayers(int layers) { _snapDestinationLayers = layers; }
  // Fall back to the grid's cell points.
  bool CanSnapToGrid() const { return _canSnapToGrid; }
  void SetCanSnapToGrid(bool v) { _canSnapToGrid = v; }
  bool CanSnapToObjectVerts() const { return _canSnapToObjectVerts; }
  void SetCanSnapToObjectVerts(bool v) { _canSnapToObjectVerts = v; }

  // Bit (layer and 31) of the mask.
  bool IsLayerSnapDestination(int layer) const;
  void SetLayerSnapDestination(int layer, bool isDestination);
  // Copies the mask and both flags.
  void Transfer(GizmoObjectVertexSnapSettings& destination) const;

private:
  int _snapDestinationLayers = -1;
  bool _canSnapToGrid = true;
  bool _canSnapToObjectVerts = true;
};

// What the vertex snap drag asks of the scene; the scene index answers
// when it implements this, or a source the owner sets.
class IGizmoVertexSnapSource {
public:
  virtual ~IGizmoVertexSnapSource() = default;
  // The objects visible to the camera whose screen rectangle holds the
  // point (pixels, y up), in the camera's visible-object order.
  virtual void GetObjectsUnderScreenPoint(const Camera& camera, const Vector2& screenPoint,
                                          std::vector<SceneObject*>& objects) = 0;
  // The visible grid's cell hit by the ray: the hit point and the cell's
  // centre and four corners; false when the grid is hidden or missed.
  virtual bool RaycastSceneGridCell(const Ray& ray, Vector3& hitPoint, std::array<Vector3, 5>& cellPoints) = 0;
};

class GizmoObjectVertexSnapDrag3D final : public GizmoDragSession {
public:
  bool IsActive() const override { return _isActive; }
  GizmoDragChannel DragChannel() const override { return GizmoDragChannel::Offset; }

  // Shares the given record instead of the own one; none is ignored.
  void SetSettings(GizmoObjectVertexSnapSettings* settings);
  const GizmoObjectVertexSnapSettings& SnapSettings() const { return _settings ? *_settings : _ownSettings; }
  // None: the scene index, when it is a source.
  void SetSnapSource(IGizmoVertexSnapSource* source) { _snapSource = source; }

  // The objects the drag moves; their points are the pivot candidates.
  // Ignored while active. Destroyed objects drop out on their own.
  void SetTargetObjects(const std::vector<SceneObject*>& objects);
  Vector3 SnapPivot() const { return _snapPivot; }
  // The target point nearest the pointer, seen from the gizmo's focus
  // camera, becomes the pivot (the origin when none is found). False with
  // no targets, while active, or when nothing is found.
  bool SelectSnapPivotPoint(const Gizmo& gizmo);
  bool CanUseObjectAsSnapDestination(const SceneObject& object) const;

  // The point of the objects nearest the pointer on screen: for a mesh the
  // nearest vertex of the vertex chunks under the pointer (or of the one
  // nearest chunk), for any other object the nearest of its sprite box's
  // corners and centre. The first of equals wins; false without a pointer
  // or a point (the point is then the origin).
  static bool GetWorldPointClosestToInputDevice(const Camera& camera, const std::vector<SceneObject*>& objects,
                                                Vector3& point);

protected:
  // False without target objects; the pivot is the one selected before.
  bool DoBeginSession() override;
  // Gathers the destinations under the pointer; always true.
  bool DoUpdateSession() override;
  void DoEndSession() override;
  // Jumps the pivot (and with it the totals) to the best destination.
  bool CalculateDragValues() override;

private:
  IGizmoVertexSnapSource* Source() const;
  std::vector<SceneObject*> AliveTargets() const;

  std::vector<Ref<SceneObject>> _targetObjects;
  Vector3 _snapPivot{0.0f};
  bool _isActive = false;
  // Gathered and read within one update.
  std::vector<SceneObject*> _destinationObjects;
  GizmoObjectVertexSnapSettings _ownSettings;
  GizmoObjectVertexSnapSettings* _settings = nullptr;
  IGizmoVertexSnapSource* _snapSource = nullptr;
  std::vector<SceneObject*> _visibleObjectBuffer;
};

}  // namespace tv
