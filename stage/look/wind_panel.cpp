/*
 * Carries the wind settings of a panel to the wind components of the characters on stage. The
 * character manager calls in through steps hooked up at creation: InitWind makes a component for
 * the current character, and GetWinds rebuilds the list that later changes go to. The direction is
 * held as WindDirection, as the node's rotation and as two slider values; slider moves and gizmo
 * drags each update the other forms.
 */
#include "stage/look/wind_panel.h"

#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/shell/main_camera_handler.h"

namespace tv {

void WindPanel::Awake() {
  if (!Manager) Manager = GetScene()->FindObjectOfType<tv::CharManager>(true);
  tv::CharManager* cm = Manager.Get();
  if (!cm) return;
  Ref<WindPanel> self = this;
  cm->Steps.SetupWindGizmo = [self] {
    if (self) self->SetupWindGizmo();
  };
  cm->Steps.InitWind = [self] {
    if (self) self->InitWind();
  };
  cm->Steps.GetWinds = [self] {
    if (self) self->GetWinds();
  };
  cm->Steps.WindGizmoVisible = [self](bool v) {
    if (self) self->HadleWindGizmoVisible(v);
  };
}

// Without a manager or check mark the spring bones count as on.
bool WindPanel::SpringBonesOn() const {
  tv::CharManager* cm = Manager.Get();
  return !cm || !cm->EnableSpringBoneCheckmark || cm->EnableSpringBoneCheckmark->ActiveSelf();
}

std::vector<VRMWind*> WindPanel::Winds() const {
  std::vector<VRMWind*> out;
  // Leaves out components that are gone and those whose object is about to be destroyed, which may
  // still be in the list.
  for (const Ref<VRMWind>& w : _windList)
    if (VRMWind* p = w.Get(); p && !p->Owner()->IsDestroyPending()) out.push_back(p);
  return out;
}

// The new component is not put in _windList here, so panel changes reach it only after GetWinds
// has run.
void WindPanel::InitWind() {
  SceneObject* ch = AppStatic::CharSceneObject.Get();
  if (!ch) return;
  auto* wind = ch->AddComponent<VRMWind>();
  wind->LoadVrm(ch);
  if (WindToggle) wind->SetEnableWind(WindToggle->IsOn());
  wind->SetWindBaseOrientation(WindDirection);
  // The slider sets only the top of the range; the component's lower bound of 0.03 stays.
  if (WindStrengthSlider) wind->windStrengthRange.y = WindStrengthSlider->Value();
  wind->SetEnabled(SpringBonesOn());
}

void WindPanel::GetWinds() {
  _windList.clear();
  tv::CharManager* cm = Manager.Get();
  if (!cm || !cm->CharParent) return;
  for (Transform* t : cm->CharParent->Children())
    for (VRMWind* w : t->Owner()->GetComponentsInChildren<VRMWind>(false)) _windList.push_back(w);
}

void WindPanel::ToggleWind() {
  if (!WindToggle) return;
  bool on = WindToggle->IsOn();
  for (VRMWind* w : Winds()) {
    w->SetEnableWind(on);
    w->SetEnabled(on);
  }
  tv::CharManager* cm = Manager.Get();
  if (!cm) return;
  // Switches the spring bones with the wind. InitWind reads this check mark through SpringBonesOn,
  // so characters shown later follow it.
  if (cm->EnableSpringBoneCheckmark) cm->EnableSpringBoneCheckmark->SetActive(on);
  cm->HandleAllCharSpringBone();
}

void WindPanel::ChangeWindStrength() {
  if (!WindStrengthSlider) return;
  for (VRMWind* w : Winds()) w->windStrengthRange.y = WindStrengthSlider->Value();
}

void WindPanel::ChangeWindInterval() {
  if (!WindIntervalSlider) return;
  // Only the upper bound moves: at 1.0, with the component's other defaults, the gap between gusts
  // is drawn from 0.7 to 1.0 seconds.
  for (VRMWind* w : Winds()) w->windIntervalRange.y = WindIntervalSlider->Value();
}

void WindPanel::HandleWindSlider() {
  if (_preventWindSliderFlag) return;
  // A missing slider leaves its angle as it was, and z is not touched here.
  if (WindXSlider) _WindDirectionConverter.x = WindXSlider->Value();
  if (WindYSlider) _WindDirectionConverter.y = WindYSlider->Value();
  Quaternion rot = Quat::Euler(_WindDirectionConverter);
  if (Transform* node = WindGizmoTransform.Get()) {
    node->SetLocalRotation(rot);
    WindDirection = node->Forward();
  } else {
    WindDirection = rot * Vector3(0, 0, 1);
  }
  ReflectWindDirection();
}

void WindPanel::SyncWindSlider() {
  // Setting a slider can call HandleWindSlider. Without the flag it would run after the first
  // SetValue, with the new x and the old y, and turn the node to a wrong direction.
  _preventWindSliderFlag = true;
  if (Transform* node = WindGizmoTransform.Get()) {
    Vector3 e = node->EulerAngles();
    if (WindXSlider) WindXSlider->SetValue(e.x);
    if (WindYSlider) WindYSlider->SetValue(e.y);
  }
  _preventWindSliderFlag = false;
}

void WindPanel::ReflectWindDirection() {
  for (VRMWind* w : Winds()) w->SetWindBaseOrientation(WindDirection);
}

void WindPanel::ResetWind() {
  // The handlers run even where a slider already stood at its value.
  if (WindIntervalSlider) WindIntervalSlider->SetValue(1.0f);
  ChangeWindInterval();
  if (WindStrengthSlider) WindStrengthSlider->SetValue(0.5f);
  ChangeWindStrength();
  WindDirection = Vector3(1.0f, 0.0f, 0.0f);
  _WindDirectionConverter.x = 0.0f;
  // A turn of 90 degrees about y takes the forward axis (0, 0, 1) to (1, 0, 0), which matches
  // WindDirection above.
  _WindDirectionConverter.y = 90.0f;
  if (Transform* node = WindGizmoTransform.Get())
    node->SetLocalRotation(Quat::Euler(Vector3(0.0f, 90.0f, _WindDirectionConverter.z)));
  SyncWindSlider();
  ReflectWindDirection();
}

void WindPanel::SetupWindGizmo() {
  Transform* node = WindGizmoTransform.Get();
  // Turns the node to the configured direction first, since SyncWindSlider below reads the angles
  // from it.
  if (node) node->SetForward(WindDirection);
  if (GxGizmosEngine* engine = GxGizmosEngine::Get()) _windHandle = engine->CreateObjectRotationGizmo();
  if (_windHandle && _windHandle->Gizmo()) {
    _windHandle->SetTransformSpace(GizmoSpace::Local);
    _windHandle->SetCanAffectPosition(false);
    tv::Gizmo* g = _windHandle->Gizmo();
    Ref<WindPanel> self = this;
    g->PostDragUpdate.Subscribe([self](tv::Gizmo* gz, int id) {
      if (self) self->HandleWindGizmoRotate(gz, id);
    });
    g->PreDragBegin.Subscribe([self](tv::Gizmo* gz, int id) {
      if (self) self->HandleWindGizmoStart(gz, id);
    });
    g->PostDragEnd.Subscribe([self](tv::Gizmo* gz, int id) {
      if (self) self->HandleWindGizmoEnd(gz, id);
    });
    if (node) _windHandle->SetTargetObject(node->Owner());
    g->SetEnabled(false);
  }
  SyncWindSlider();
}

void WindPanel::HandleWindGizmoRotate(Gizmo*, int) {
  if (Transform* node = WindGizmoTransform.Get()) WindDirection = node->Forward();
  SyncWindSlider();
  ReflectWindDirection();
}

// Holds the camera still so that the drag turns only the gizmo; HandleWindGizmoEnd starts its
// motion again.
void WindPanel::HandleWindGizmoStart(Gizmo*, int) {
  if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->StopMainCameraMotion();
}

void WindPanel::HandleWindGizmoEnd(Gizmo*, int) {
  if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->StartMainCameraMotion();
}

void WindPanel::HadleWindGizmoVisible(bool visible) {
  if (_windHandle && _windHandle->Gizmo()) _windHandle->Gizmo()->SetEnabled(visible);
  if (Transform* node = WindGizmoTransform.Get()) node->Owner()->SetActive(visible);
}

void WindPanel::ToggleWindGizmo() {
  bool visible;
  // The gizmo's state decides when there is one, otherwise the node's.
  if (_windHandle && _windHandle->Gizmo()) visible = _windHandle->Gizmo()->IsEnabled();
  else visible = WindGizmoTransform && WindGizmoTransform->Owner()->ActiveSelf();
  HadleWindGizmoVisible(!visible);
}

}  // namespace tv
