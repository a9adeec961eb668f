#pragma once
// The scene orientation gizmo: a cube with six cones around it in a screen
// corner, one cone per signed world axis (the positive ones coloured and
// lettered), and below it a label naming the projection. Tapping a cone
// turns the focus camera to look from that cone's side at the centre;
// tapping the cube or the label switches between perspective and
// orthographic. A cone whose axis points nearly into or out of the screen
// fades out and cannot be tapped until it has faded back in.
//
// The gizmo stands at its own camera's look-at point with world axes and is
// drawn only by that camera (GxSceneGizmoCamera); its hover priorities are
// the highest, so it wins over every other gizmo.
#include <array>
#include <memory>
#include <vector>

#include "gizmo/geometry/helpers/color_transition.h"
#include "gizmo/geometry/shapes/quad_shape_2d.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/scene_gizmo/gx_scene_gizmo_camera.h"
#include "gizmo/sliders/scene_gizmo/scene_gizmo_look_and_feel.h"

namespace tv {

class SceneGizmo;

class SceneGizmoCap {
public:
  SceneGizmoCap(SceneGizmo& sceneGizmo, int handleId);
  virtual ~SceneGizmoCap() = default;
  SceneGizmoCap(const SceneGizmoCap&) = delete;
  SceneGizmoCap& operator=(const SceneGizmoCap&) = delete;

  int HandleId() const { return _cap.HandleId(); }
  Vector3 Position() const { return _cap.Position(); }
  void SetHoverable(bool hoverable) { _cap.SetHoverable(hoverable); }
  GizmoCap3D& Cap() { return _cap; }
  const GizmoCap3D& Cap() const { return _cap; }
  virtual void Render(const Camera& camera) = 0;

protected:
  SceneGizmo& _sceneGizmo;
  GizmoCap3D _cap;
  EventSubscriptions _subscriptions;
};

// The cube: a tap switches the projection.
class SceneGizmoMidCap final : public SceneGizmoCap {
public:
  explicit SceneGizmoMidCap(SceneGizmo& sceneGizmo);
  void Render(const Camera& camera) override { _cap.Render(camera); }
};

// A cone on one face of the cube, pointing at it.
class SceneGizmoAxisCap final : public SceneGizmoCap {
public:
  SceneGizmoAxisCap(SceneGizmo& sceneGizmo, int handleId, AxisDescriptor axis);
  const AxisDescriptor& Axis() const { return _axisDesc; }
  Color CurrentColor() const { return _color->Value(); }
  const ColorTransition& Transition() const { return _colorTransition; }
  // The cone, then its letter for a positive axis.
  void Render(const Camera& camera) override;

private:
  void OnUpdateBegin();
  void OnPicked(int handleId);
  void RefreshColor();
  void RenderLabel(const Camera& camera);

  AxisDescriptor _axisDesc;
  BoxFace _midAxisBoxFace;
  GizmoTransform _zoomFactorTransform;
  std::shared_ptr<ColorRef> _color;
  ColorTransition _colorTransition;
  std::shared_ptr<Texture2D> _labelTexture;
};

// The projection label below the viewport (a screen-space handle).
class SceneGizmoCamPrjSwitchLabel {
public:
  explicit SceneGizmoCamPrjSwitchLabel(SceneGizmo& sceneGizmo);
  GizmoHandle& Handle() const { return *_handle; }
  int Id() const { return _handle->Id(); }
  const QuadShape2D& Quad() const { return _labelQuad; }
  // Draws the label of the current projection (cross-faded during a
  // switch) into the scene camera's picture.
  void Render(const Camera& sceneCamera);
  // The two labels' alphas during a projection switch at progress p (0..1)
  // with the tint's alpha: (source, destination).
  static std::pair<float, float> CrossFadeAlphas(float tintAlpha, float progress);

private:
  void OnUpdateBegin();
  void OnPicked(int handleId);

  SceneGizmo& _sceneGizmo;
  GizmoHandle* _handle = nullptr;
  QuadShape2D _labelQuad;
  EventSubscriptions _subscriptions;
};

// Places the gizmo camera's square viewport in the look's corner of the
// scene camera's picture, raised above the label in the bottom corners.
class SceneGizmoCamViewportUpdater final : public ISceneGizmoCamViewportUpdater {
public:
  explicit SceneGizmoCamViewportUpdater(SceneGizmo& sceneGizmo) : _sceneGizmo(sceneGizmo) {}
  void Update(GxSceneGizmoCamera& camera) override;

private:
  SceneGizmo& _sceneGizmo;
};

class SceneGizmo final : public GizmoBehaviour, public ISceneGizmo {
public:
  SceneGizmo();
  ~SceneGizmo() override;

  const SceneGizmoLookAndFeel& LookAndFeel() const { return _sharedLookAndFeel ? *_sharedLookAndFeel : *_lookAndFeel; }
  SceneGizmoLookAndFeel& LookAndFeel() { return _sharedLookAndFeel ? *_sharedLookAndFeel : *_lookAndFeel; }
  const std::shared_ptr<SceneGizmoLookAndFeel>& SharedLookAndFeel() const { return _sharedLookAndFeel; }
  void SetSharedLookAndFeel(std::shared_ptr<SceneGizmoLookAndFeel> look) { _sharedLookAndFeel = std::move(look); }

  tv::Gizmo* OwnerGizmo() const { return Gizmo(); }
  GxSceneGizmoCamera* GetSceneGizmoCamera() const { return _sceneGizmoCamera.Get(); }
  // Binds the gizmo camera to the scene camera it follows.
  void BindSceneCamera(Camera& sceneCamera);
  Camera* SceneCamera() const override;
  Camera* SceneGizmoCamera() const override;
  void UpdateSceneGizmoCamera_SystemCall() override;

  // The parts, once attached.
  SceneGizmoMidCap* MidCap() const { return _midAxisHandle.get(); }
  // +X, +Y, +Z, -X, -Y, -Z.
  SceneGizmoAxisCap* AxisCap(int axisIndex, AxisSign sign) const;
  SceneGizmoCamPrjSwitchLabel* PrjSwitchLabel() const { return _camPrjSwitchLabel.get(); }

  void OnAttached() override;
  void OnDetached() override;
  // Only into the gizmo camera, parts far to near.
  void OnGizmoRender(Camera& camera) override;

private:
  std::unique_ptr<SceneGizmoCamPrjSwitchLabel> _camPrjSwitchLabel;
  std::unique_ptr<SceneGizmoMidCap> _midAxisHandle;
  std::array<std::unique_ptr<SceneGizmoAxisCap>, 6> _axesHandles;
  std::vector<SceneGizmoCap*> _renderSortedHandles;
  Ref<GxSceneGizmoCamera> _sceneGizmoCamera;
  std::shared_ptr<SceneGizmoLookAndFeel> _lookAndFeel;
  std::shared_ptr<SceneGizmoLookAndFeel> _sharedLookAndFeel;
};

// The engine-wide scene-gizmo look (kept by the engine's scene).
const std::shared_ptr<SceneGizmoLookAndFeel>& EngineSceneGizmoLookAndFeel(GxGizmosEngine& engine);
// Adds a scene gizmo to the new gizmo for the scene camera, with the
// engine's look.
ISceneGizmo* MakeSceneGizmo(GxGizmosEngine& engine, Gizmo& gizmo, Camera& sceneCamera);
// Puts the scene-gizmo maker among the engine's makers, keeping the others.
void AddSceneGizmoMaker(GxGizmosEngine& engine);

}  // namespace tv
