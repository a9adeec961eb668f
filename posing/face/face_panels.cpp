#include "posing/face/face_panels.h"

#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "platform/ui.h"
#include "posing/face/face_per_frame.h"
#include "posing/loops/loop_pose.h"
#include "stage/characters/app_static.h"
#include "stage/shell/button_toggler.h"
#include "stage/characters/vrm_bridge.h"

namespace tv {

void EyePosHandler::Awake() { AppStatic::EyePosHandler = this; }

void EyePosHandler::HideEyePosGizmo() {
  if (!EyeGizmo || !EyeGizmo->Gizmo() || !EyeGizmo->Gizmo()->IsEnabled()) return;
  EyeGizmo->Gizmo()->SetEnabled(false);
  if (EyeGizmoButton) EyeGizmoButton->Passivate();
}

void EyePosHandler::SwitchEyeUI() {
  if (LookAtCameraCheck) LookAtCameraCheck->SetActive(vrm_bridge::LookAtTargetIsMainCamera(AppStatic::CharSceneObject.Get()));
  if (FacePerFrame* f = AppStatic::FacePerFrame.Get()) {
    if (AutoBlinkCheck) AutoBlinkCheck->SetActive(f->BlinkFlag);
    if (BlinkIntervalSlider) BlinkIntervalSlider->SetValueWithoutNotify(f->BlinkInterval);
    if (ClosingTimeSlider) ClosingTimeSlider->SetValueWithoutNotify(f->ClosingTime);
    if (SpeedSlider) SpeedSlider->SetValueWithoutNotify(f->Speed);
  }
}

void EmoteHandler::Awake() { AppStatic::EmoteHandler = this; }

namespace {

void ClearSliders(Scene* scene, std::vector<Ref<Slider>>& list, std::vector<Ref<SceneObject>>& labels) {
  for (auto& s : list)
    if (s) scene->Destroy(s->Owner());
  for (auto& l : labels)
    if (l) scene->Destroy(l.Get());
  list.clear();
  labels.clear();
}

// A slider named after its key, with a label above it.
Slider* MakeSlider(Scene* scene, Transform* parent, const std::string& name, float lo, float hi,
                   std::vector<Ref<SceneObject>>& labels) {
  SceneObject* label = scene->CreateObject(name + " label", parent);
  label->AddComponent<Text>(name)->fontSize = 12;
  labels.push_back(label);
  SceneObject* o = scene->CreateObject(name, parent);
  auto* s = o->AddComponent<Slider>();
  s->SetRange(lo, hi);
  s->caption = name;
  return s;
}

}  // namespace

void EmoteHandler::GenerateBlendeShapeSlider() {
  ClearSliders(GetScene(), _expressionSliders, _expressionLabels);
  SceneObject* ch = AppStatic::CharSceneObject.Get();
  if (!ch) return;
  Transform* parent = ExpressionSliderParent ? ExpressionSliderParent.Get() : GetTransform();
  auto names = vrm_bridge::ExpressionNames(ch);
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    Slider* s = MakeSlider(GetScene(), parent, names[static_cast<size_t>(i)], 0.0f, 1.0f, _expressionLabels);
    s->onValueChanged.AddListener(vrm_bridge::ExpressionWeightSetter(ch, i));
    _expressionSliders.push_back(s);
  }
}

void EmoteHandler::GenerateSkinnedMeshBlendshapeSlider() {
  ClearSliders(GetScene(), _blendShapeSliders, _blendShapeLabels);
  Transform* parent = BlendShapeSliderParent ? BlendShapeSliderParent.Get() : GetTransform();
  for (auto& r : AppStatic::WithBlendShapeSkinnedMeshRendererList) {
    if (!r) continue;
    auto names = vrm_bridge::BlendShapeNames(r.Get());
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      Slider* s = MakeSlider(GetScene(), parent, names[static_cast<size_t>(i)], 0.0f, 100.0f, _blendShapeLabels);
      s->onValueChanged.AddListener(vrm_bridge::BlendShapeWeightSetter(r.Get(), i));
      _blendShapeSliders.push_back(s);
    }
  }
}

void HandChanger::Awake() { AppStatic::HandChanger = this; }

void HandChanger::GetFingers() {
  Animator* a = AppStatic::ActiveCharAnimator.Get();
  if (!a) return;
  for (int i = 0; i < 30; ++i)
    _fingers[static_cast<size_t>(i)] = a->GetBoneTransform(ToInt(HumanoidBone::LeftThumbProximal) + i);
}

void LoopPoseHandler::Awake() { AppStatic::LoopPoseHandler = this; }

void LoopPoseHandler::SwichActiveLoop() {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  bool playing = loop && loop->IsPlaying;
  bool has_keys = loop && !loop->Keyframes.empty();
  if (PlayIcon) PlayIcon->SetActive(!playing);
  if (PauseIcon) PauseIcon->SetActive(playing);
  if (ClearButton) ClearButton->SetInteractable(has_keys);
  if (ExportButton) ExportButton->SetInteractable(has_keys);
  if (AnimationSlider) {
    AnimationSlider->SetInteractable(has_keys);
    AnimationSlider->SetValueWithoutNotify(0.0f);
  }
  if (ExpressionToggle) ExpressionToggle->SetIsOnWithoutNotify(loop && loop->UseExpression);
  // A VRM animation needs the character's control rig.
  if (VrmaImportButton) VrmaImportButton->SetInteractable(vrm_bridge::HasControlRig(AppStatic::CharSceneObject.Get()));
}

}  // namespace tv
