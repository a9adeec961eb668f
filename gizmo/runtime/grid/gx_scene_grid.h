#pragma once
// The kit's scene grid: a plane of square cells, horizontal by default,
// drawn after each camera's scene pass with two fading passes of cells ten
// times apart, that steps up and down on its hotkeys, snaps its height to a
// mesh point under the pointer, answers ray casts and tells which cell holds
// a world point.
#include <algorithm>
#include <vector>

#include "gizmo/geometry/base/settings.h"
#include "gizmo/runtime/app/hotkeys.h"
#include "gizmo/runtime/app/kit_systems.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class IInputDevice;
struct SceneObjectRayHit;

class IXZGrid;

struct XZGridCell {
  const IXZGrid* ParentGrid = nullptr;
  int XIndex = 0;
  int ZIndex = 0;
  // World corners at the cell's lowest and highest local x and z.
  Vector3 Min{0.0f};
  Vector3 Max{0.0f};
  Vector3 Center() const { return (Min + Max) * 0.5f; }

  // Indices round towards minus infinity (-0.5 lies in cell -1); indices of
  // points beyond the int range are clamped to it.
  static XZGridCell FromPoint(const Vector3& point, float cellSizeX, float cellSizeZ, const IXZGrid& grid);
  // The centre, Min, (Min.x, Min.y, Max.z), Max, (Max.x, Min.y, Min.z).
  std::vector<Vector3> GetCenterAndCorners() const;
};

class IXZGrid {
public:
  virtual ~IXZGrid() = default;
  virtual Plane WorldPlane() const = 0;
  virtual Matrix4x4 WorldMatrix() const = 0;
  virtual XZGridCell CellFromWorldPoint(const Vector3& worldPoint) const = 0;
  // The ray meets the plane ahead of its origin at distance t.
  virtual bool Raycast(const Ray& ray, float& t) const = 0;
};

struct XZGridRayHit {
  XZGridRayHit(const Ray& ray, const XZGridCell& cell, float enter);
  XZGridCell HitCell;
  Vector3 HitPoint{0.0f};
  float HitEnter = 0.0f;
  Vector3 HitNormal{0.0f, 1.0f, 0.0f};
  Plane HitPlane;
};

class XZGridSettings : public tv::Settings {
public:
  bool IsVisible() const { return _isVisible; }
  void SetIsVisible(bool v) { _isVisible = v; }
  float CellSizeX() const { return _cellSizeX; }
  void SetCellSizeX(float v) { _cellSizeX = std::max(v, 0.01f); }
  float CellSizeZ() const { return _cellSizeZ; }
  void SetCellSizeZ(float v) { _cellSizeZ = std::max(v, 0.01f); }
  // Signed distance from the world origin along the grid's normal.
  float YOffset() const { return _yOffset; }
  void SetYOffset(float v) { _yOffset = v; }
  // Degrees.
  const Vector3& RotationAngles() const { return _rotationAngles; }
  void SetRotationAngles(const Vector3& v) { _rotationAngles = v; }
  float UpDownStep() const { return _upDownStep; }
  void SetUpDownStep(float v) { _upDownStep = std::max(v, 1e-4f); }

private:
  bool _isVisible = true;
  float _cellSizeX = 1.0f;
  float _cellSizeZ = 1.0f;
  float _yOffset = 0.0f;
  Vector3 _rotationAngles{0.0f};
  float _upDownStep = 1.0f;
};

class XZGridLookAndFeel : public tv::Settings {
public:
  const Color& LineColor() const { return _lineColor; }
  void SetLineColor(const Color& c) { _lineColor = c; }
  bool UseCellFading() const { return _useCellFading; }
  void SetUseCellFading(bool v) { _useCellFading = v; }

private:
  Color _lineColor = Color32(128, 128, 128, 102).ToColor();
  bool _useCellFading = true;
};

struct SceneGridHotkeys {
  SceneGridHotkeys();
  Hotkeys GridUp{"Grid up"};
  Hotkeys GridDown{"Grid down"};
  Hotkeys SnapToCursorPickPoint{"Snap to cursor pick point"};
};

enum class SnapToPointMode { Exact = 0, ClosestExtremity = 1 };

class GxSceneGrid final : public KitSceneGrid, public IXZGrid {
public:
  // The scene's grid, or none.
  static GxSceneGrid* Get() { return dynamic_cast<GxSceneGrid*>(KitSceneGrid::Get()); }

  XZGridSettings& Settings() { return _settings; }
  const XZGridSettings& Settings() const { return _settings; }
  XZGridLookAndFeel& LookAndFeel() { return _lookAndFeel; }
  SceneGridHotkeys& Hotkeys() { return _hotkeys; }

  Quaternion Rotation() const { return Quat::Euler(_settings.RotationAngles()); }
  Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
  Vector3 Look() const { return Rotation() * Vector3(0, 0, 1); }
  Vector3 Normal() const { return Rotation() * Vector3(0, 1, 0); }
  float YOffset() const { return _settings.YOffset(); }
  void SetYOffset(float v) { _settings.SetYOffset(v); }

  Plane WorldPlane() const override;
  Matrix4x4 WorldMatrix() const override;
  XZGridCell CellFromWorldPoint(const Vector3& worldPoint) const override;
  bool Raycast(const Ray& ray, float& t) const override;

  bool IsRenderIgnoreCamera(const Camera* camera) const;
  void AddRenderIgnoreCamera(Camera* camera);
  void RemoveRenderIgnoreCamera(Camera* camera);

  // While visible: YOffset plus or minus UpDownStep.
  void MoveUp();
  void MoveDown();
  // Sets YOffset so that the grid passes through the hit point (Exact) or
  // the hit object's mesh box corner furthest along the grid's normal on
  // the hit's side of the box centre (ClosestExtremity).
  void SnapToObjectHitPoint(const SceneObjectRayHit& hit, SnapToPointMode mode);

  void Initialize_SystemCall() override;
  void Update_SystemCall() override;
  void Render_SystemCall(Camera& camera) override;
  void OnDestroy() override;

  // The alphas of the fine and coarse passes for a camera at `distance`
  // from the grid, and the cell scale of the fine pass (a power of ten).
  struct FadePasses {
    float CellScale = 1.0f;
    float FineAlpha = 0.0f;
    float CoarseAlpha = 0.0f;
  };
  static FadePasses CalcFadePasses(float distance, float lineAlpha);

private:
  void OnDoubleTap(IInputDevice* device);
  // The nearest mesh hit under the device's pointer.
  bool PickMeshUnderPointer(IInputDevice& device, SceneObjectRayHit& hit) const;

  SceneGridHotkeys _hotkeys;
  XZGridSettings _settings;
  XZGridLookAndFeel _lookAndFeel;
  std::vector<Ref<Camera>> _renderIgnoreCameras;
  IInputDevice* _subscribedDevice = nullptr;
  EventToken _doubleTapToken = 0;
};

}  // namespace tv
