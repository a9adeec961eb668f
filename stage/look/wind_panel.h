#pragma once
// The wind panel of the character manager: the on/off toggle, strength and
// interval sliders, two direction sliders and the direction gizmo. It keeps
// the wind components of all characters and pushes every change to them.
// It joins the character manager's show steps at creation.
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/look/vrm_wind.h"

namespace tv {

class CharManager;
class Gizmo;
class ObjectTransformGizmo;

class WindPanel final : public Component {
public:
  // Scene content. Manager: the character manager whose characters get wind
  // (found in the scene when not set).
  Ref<tv::CharManager> Manager;
  Ref<Toggle> WindToggle;
  Vector3 WindDirection{1.0f, 0.0f, 0.0f};
  Ref<Slider> WindStrengthSlider;
  Ref<Slider> WindIntervalSlider;
  Ref<Slider> WindXSlider, WindYSlider;
  // The direction node; its forward axis is the wind direction.
  Ref<Transform> WindGizmoTransform;

  void Awake() override;

  // A wind component on the character being shown (AppStatic::CharSceneObject).
  void InitWind();
  // The wind components under every character on stage.
  void GetWinds();
  void ToggleWind();
  void ChangeWindStrength();
  void ChangeWindInterval();
  void HandleWindSlider();
  void SyncWindSlider();
  void ReflectWindDirection();
  void ResetWind();

  // The direction gizmo: made at the character manager's start, hidden.
  void SetupWindGizmo();
  void HandleWindGizmoRotate(Gizmo* gizmo, int handleId);
  void HandleWindGizmoStart(Gizmo* gizmo, int handleId);
  void HandleWindGizmoEnd(Gizmo* gizmo, int handleId);
  void HadleWindGizmoVisible(bool visible);
  void ToggleWindGizmo();

  // Live wind components, in list order.
  std::vector<VRMWind*> Winds() const;
  ObjectTransformGizmo* WindHandle() const { return _windHandle; }
  Vector3 WindDirectionConverter() const { return _WindDirectionConverter; }

private:
  bool SpringBonesOn() const;
  std::vector<Ref<VRMWind>> _windList;
  ObjectTransformGizmo* _windHandle = nullptr;
  bool _preventWindSliderFlag = false;
  Vector3 _WindDirectionConverter{0.0f};
};

}  // namespace tv
