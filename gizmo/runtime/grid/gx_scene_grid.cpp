/*
 * Keeps a scene grid on a plane that is moved along its normal, finds the cells under world
 * points, and draws the grid for each camera. The Y offset is the central state: the world plane
 * and matrix are derived from it, and through them cells, raycasts and rendering. Hotkeys change
 * it by steps, while a press or double tap with the snap hotkey held moves it to a mesh under the
 * pointer. Initialize_SystemCall subscribes to the double tap and OnDestroy undoes that; single
 * presses are polled in Update_SystemCall.
 */
#include "gizmo/runtime/grid/gx_scene_grid.h"

#include <cmath>
#include <limits>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/helpers/math_ex.h"
#include "gizmo/geometry/helpers/plane_ex.h"
#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/render/material_pool.h"
#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/objects/object_bounds.h"
#include "gizmo/runtime/scene/gx_scene.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/material.h"

namespace tv {

namespace {

// floor(v) as an int, clamped to the int range (NaN gives 0).
int FloorToIndex(float v) {
  // Converting NaN or an out-of-range value to int is undefined, hence this test and the clamp.
  // The clamp works in double because float cannot represent the largest int exactly.
  if (std::isnan(v)) return 0;
  const double f = std::floor(static_cast<double>(v));
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(f, lo, hi));
}

}  // namespace

// ---------------------------------------------------------------- cells and hits

XZGridCell XZGridCell::FromPoint(const Vector3& point, float cellSizeX, float cellSizeZ, const IXZGrid& grid) {
  const Matrix4x4 toWorld = grid.WorldMatrix();
  // Cells are counted in the grid's own frame, so the point goes through the inverse matrix first.
  const Vector3 local = Mat4::MultiplyPoint3x4(Mat4::Inverse(toWorld), point);
  XZGridCell cell;
  cell.ParentGrid = &grid;
  // Rounding down, not towards zero, keeps cells the same size on both sides of the origin: with a
  // cell size of 1, a local x of 2.7 lies in cell 2 and -0.3 in cell -1, which spans -1 to 0.
  cell.XIndex = FloorToIndex(local.x / cellSizeX);
  cell.ZIndex = FloorToIndex(local.z / cellSizeZ);
  // The local height is set to 0, so Min and Max lie on the grid plane even when the point was
  // above or below it.
  const Vector3 localMin(static_cast<float>(cell.XIndex) * cellSizeX, 0.0f, static_cast<float>(cell.ZIndex) * cellSizeZ);
  cell.Min = Mat4::MultiplyPoint3x4(toWorld, localMin);
  cell.Max = Mat4::MultiplyPoint3x4(toWorld, localMin + Vector3(cellSizeX, 0.0f, cellSizeZ));
  return cell;
}

std::vector<Vector3> XZGridCell::GetCenterAndCorners() const {
  // The centre comes first, then the corners in ring order, so neighbours in the list share an
  // edge of the cell.
  return {Center(), Min, Vector3(Min.x, Min.y, Max.z), Max, Vector3(Max.x, Min.y, Min.z)};
}

XZGridRayHit::XZGridRayHit(const Ray& ray, const XZGridCell& cell, float enter)
    : HitCell(cell), HitPoint(ray.GetPoint(enter)), HitEnter(enter) {
  // Without a parent grid the plane keeps its default value, and the normal below is copied from
  // that.
  if (cell.ParentGrid) HitPlane = cell.ParentGrid->WorldPlane();
  HitNormal = HitPlane.normal;
}

SceneGridHotkeys::SceneGridHotkeys() {
  GridUp.SetKey(KeyCode::RightBracket);
  GridDown.SetKey(KeyCode::LeftBracket);
  // Sets only the left Alt modifier and no key; the pointer press or double tap itself is tested
  // by the code that uses this hotkey.
  SnapToCursorPickPoint.SetLAlt(true);
}

// ---------------------------------------------------------------- frame

Plane GxSceneGrid::WorldPlane() const { return Plane(Normal(), Normal() * YOffset()); }

// Uses the same origin as WorldPlane and a scale of 1, so local lengths equal world lengths and
// cell sizes can be applied directly in the local frame.
Matrix4x4 GxSceneGrid::WorldMatrix() const { return Mat4::TRS(Normal() * YOffset(), Rotation(), Vector3(1.0f)); }

XZGridCell GxSceneGrid::CellFromWorldPoint(const Vector3& worldPoint) const {
  return XZGridCell::FromPoint(worldPoint, _settings.CellSizeX(), _settings.CellSizeZ(), *this);
}

bool GxSceneGrid::Raycast(const Ray& ray, float& t) const { return WorldPlane().Raycast(ray, t); }

bool GxSceneGrid::IsRenderIgnoreCamera(const Camera* camera) const {
  // A null camera is never reported as ignored, even when the list holds a reference that has
  // become empty.
  return camera && std::any_of(_renderIgnoreCameras.begin(), _renderIgnoreCameras.end(),
                               [camera](const Ref<Camera>& c) { return c == camera; });
}

void GxSceneGrid::AddRenderIgnoreCamera(Camera* camera) {
  // The test for an existing entry keeps the list free of duplicates.
  if (camera && !IsRenderIgnoreCamera(camera)) _renderIgnoreCameras.emplace_back(camera);
}

void GxSceneGrid::RemoveRenderIgnoreCamera(Camera* camera) {
  // Also sweeps out references that have become empty, whichever camera was asked for.
  std::erase_if(_renderIgnoreCameras, [camera](const Ref<Camera>& c) { return !c || c == camera; });
}

void GxSceneGrid::MoveUp() {
  // A hidden grid keeps its height, so calls made while it is invisible have no effect.
  if (_settings.IsVisible()) SetYOffset(YOffset() + _settings.UpDownStep());
}

void GxSceneGrid::MoveDown() {
  if (_settings.IsVisible()) SetYOffset(YOffset() - _settings.UpDownStep());
}

// ---------------------------------------------------------------- snaps

void GxSceneGrid::SnapToObjectHitPoint(const SceneObjectRayHit& hit, SnapToPointMode mode) {
  Vector3 point = hit.HitPoint;
  if (mode == SnapToPointMode::ClosestExtremity) {
    SceneObject* object = hit.HitObject.Get();
    // When the object is gone or has no valid mesh bounds, the grid stays where it is.
    if (!object) return;
    ObjectBounds::QueryConfig meshes;
    meshes.ObjectTypes = static_cast<uint32_t>(SceneObjectType::Mesh);
    const OBB box = ObjectBounds::CalcWorldOBB(*object, meshes);
    if (!box.IsValid()) return;
    const Plane middle(Normal(), box.Center());
    const std::vector<Vector3> corners = BoxMath::CalcBoxCornerPoints(box.Center(), box.Size(), box.Rotation());
    // The side of the box centre that was hit decides between top and bottom. With the normal
    // along +y and a box from y 0 to 2, a hit at 1.5 picks a corner at 2 and a hit at 0.4 one at
    // 0; a hit level with the centre counts as the front side.
    const int i = middle.GetDistanceToPoint(hit.HitPoint) >= 0.0f ? PlaneEx::GetFurthestPtInFront(middle, corners)
                                                                 : PlaneEx::GetFurthestPtBehind(middle, corners);
    // A negative index means no corner was found on that side, and the centre is used instead.
    point = i >= 0 ? corners[static_cast<size_t>(i)] : box.Center();
  }
  // Only the point's distance along the normal matters; the grid never shifts sideways to meet it.
  SetYOffset(glm::dot(Normal(), point));
}

bool GxSceneGrid::PickMeshUnderPointer(IInputDevice& device, SceneObjectRayHit& hit) const {
  GxScene* scene = GxScene::Get();
  KitFocusCamera* focus = KitFocusCamera::Get();
  Camera* camera = focus ? focus->TargetCamera() : nullptr;
  // Picking needs a scene, a focus camera with a target and a device that has a pointer. The hit
  // argument is written only on success, so callers must check the result before using it.
  if (!scene || !camera || !device.HasPointer()) return false;
  SceneRaycastFilter meshesOnly;
  meshesOnly.AllowedObjectTypes.push_back(SceneObjectType::Mesh);
  SceneRaycastHit found = scene->Raycast(device.GetRay(*camera), SceneRaycastPrecision::BestFit, &meshesOnly);
  if (!found.WasAnObjectHit()) return false;
  hit = *found.ObjectHit;
  return true;
}

void GxSceneGrid::OnDoubleTap(IInputDevice* device) {
  // The double tap snaps to the nearer end of the object, whereas a plain press in
  // Update_SystemCall snaps to the exact hit point.
  if (!device || !_hotkeys.SnapToCursorPickPoint.IsActive(false)) return;
  SceneObjectRayHit hit;
  if (PickMeshUnderPointer(*device, hit)) SnapToObjectHitPoint(hit, SnapToPointMode::ClosestExtremity);
}

// ---------------------------------------------------------------- loop

void GxSceneGrid::Initialize_SystemCall() {
  GxInputDevice* holder = GxInputDevice::Get();
  // The stored device doubles as a marker of the subscription, so a repeated call does not
  // register a second handler.
  if (!holder || _subscribedDevice) return;
  _subscribedDevice = &holder->Device();
  // The handler captures this Ref and not the bare pointer, so it can test whether the grid is
  // still there before calling it.
  Ref<GxSceneGrid> self = this;
  _doubleTapToken = _subscribedDevice->SubscribeDoubleTap([self](IInputDevice* device, Vector2) {
    if (self) self->OnDoubleTap(device);
  });
}

void GxSceneGrid::OnDestroy() {
  GxInputDevice* holder = GxInputDevice::Get();
  // The stored pointer is compared before it is used: if the engine's device has been replaced,
  // the old one may no longer exist and must not be called.
  if (holder && _subscribedDevice == &holder->Device()) _subscribedDevice->UnsubscribeDoubleTap(_doubleTapToken);
  _subscribedDevice = nullptr;
}

void GxSceneGrid::Update_SystemCall() {
  if (!_settings.IsVisible()) return;
  // Up wins when both hotkeys fire in the same frame.
  if (_hotkeys.GridUp.IsActiveInFrame(false)) MoveUp();
  else if (_hotkeys.GridDown.IsActiveInFrame(false)) MoveDown();

  GxInputDevice* holder = GxInputDevice::Get();
  if (!holder) return;
  IInputDevice& device = holder->Device();
  // Frames with a double tap are left to OnDoubleTap; otherwise the exact snap here could compete
  // with its snap to the object's extremity.
  if (device.DidDoubleTap() || !device.WasButtonPressedInCurrentFrame(0) ||
      !_hotkeys.SnapToCursorPickPoint.IsActive(false))
    return;
  SceneObjectRayHit hit;
  if (PickMeshUnderPointer(device, hit)) SnapToObjectHitPoint(hit, SnapToPointMode::Exact);
}

GxSceneGrid::FadePasses GxSceneGrid::CalcFadePasses(float distance, float lineAlpha) {
  // The cap is applied in double before the conversion, since a very large distance would not fit
  // in an int.
  const double truncated = std::min(std::trunc(static_cast<double>(distance)),
                                    static_cast<double>(std::numeric_limits<int>::max()));
  const int digits = MathEx::GetNumDigits(static_cast<int>(truncated));
  const float lo = std::pow(10.0f, static_cast<float>(digits - 1));
  const float hi = lo * 10.0f;
  // Blends between two cell sizes a factor of ten apart. A distance of 25 gives lo 10, hi 100 and
  // t about 0.83, so cells scaled by 10 get 83% of the alpha and cells scaled by 100 the rest.
  // Just below 100 the coarse cells carry nearly all of it, and at 100 the same size becomes the
  // fine pass at full alpha, so nothing jumps.
  const float t = (hi - distance) / (hi - lo);
  return {lo, t * lineAlpha, (1.0f - t) * lineAlpha};
}

void GxSceneGrid::Render_SystemCall(Camera& camera) {
  if (!_settings.IsVisible() || IsRenderIgnoreCamera(&camera)) return;
  const std::shared_ptr<Material>& material = MaterialPool::Get().XZGrid_Plane();
  const std::shared_ptr<Mesh>& quad = MeshPool::Get().UnitQuadXZ();
  if (!material || !quad) return;
  const Plane plane = WorldPlane();
  const AABB volume = CameraEx::CalculateVolumeAABB(camera);
  // The quad is centred on the camera's volume and sized from it at each render, so a finite mesh
  // can stand in for an endless grid.
  const Vector3 center = PlaneEx::ProjectPoint(plane, volume.Center());
  const Matrix4x4 m = Mat4::TRS(center, Rotation(), Vector3(2.0f * volume.Size().x, 1.0f, 2.0f * volume.Size().z));
  const Transform& eye = *camera.GetTransform();

  material->SetFloat("_CamFarPlaneDist", camera.FarClipPlane());
  material->SetVector("_CamWorldPos", Vector4(eye.Position(), 0.0f));
  material->SetVector("_GridOrigin", Vector4(0.0f));
  material->SetVector("_GridRight", Vector4(Right(), 0.0f));
  material->SetVector("_GridLook", Vector4(Look(), 0.0f));
  material->SetMatrix("_TransformMatrix", m);

  const Color line = _lookAndFeel.LineColor();
  // Sets just the values that differ between passes; those set above are shared by both. The
  // material is reused, so each pass has to draw before the next one changes the cell size and
  // colour.
  auto pass = [&](float cellScale, float alpha) {
    material->SetFloat("_CellSizeX", cellScale * _settings.CellSizeX());
    material->SetFloat("_CellSizeZ", cellScale * _settings.CellSizeZ());
    material->SetColor("_LineColor", Color(line.r, line.g, line.b, alpha));
    material->SetPass(0);
    Graphics::DrawMeshNow(*quad, m);
  };
  if (!_lookAndFeel.UseCellFading()) {
    pass(1.0f, line.a);
    return;
  }
  const FadePasses f = CalcFadePasses(PlaneEx::GetAbsDistanceToPoint(plane, eye.Position()), line.a);
  // A pass with zero alpha is skipped as it would show nothing: at a distance of exactly 10, t is
  // 1 and only the fine cells are drawn.
  if (f.FineAlpha != 0.0f) pass(f.CellScale, f.FineAlpha);
  if (f.CoarseAlpha != 0.0f) pass(f.CellScale * 10.0f, f.CoarseAlpha);
}

}  // namespace tv
