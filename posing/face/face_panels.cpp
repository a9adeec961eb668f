/*
 * Connects the eye and expression panels to the active character, which is looked up through
 * AppStatic on each use rather than kept. The eye side moves a target object under the head with a
 * gizmo and points the VRM look-at at that object or at the main camera. The emote side builds one
 * slider for each expression and blend shape, whose listeners write the weights through
 * vrm_bridge. Awake publishes each handler in AppStatic and Start creates the gizmo; before that,
 * toggling or hiding it does nothing.
 */
#include "posing/face/face_panels.h"

#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "platform/render/camera.h"
#include "platform/vrm/vrm_instance.h"
#include "platform/ui.h"
#include "posing/face/face_per_frame.h"
#include "stage/characters/app_static.h"
#include "stage/shell/button_toggler.h"
#include "stage/shell/main_camera_handler.h"
#include "stage/shell/panel_switcher.h"
#include "stage/characters/vrm_bridge.h"

namespace tv {

void EyePosHandler::Awake() { AppStatic::EyePosHandler = this; }

void EyePosHandler::Start() {
  GxGizmosEngine* engine = GxGizmosEngine::Get();
  _eyeHandle = engine ? engine->CreateObjectMoveGizmo() : nullptr;
  Gizmo* g = _eyeHandle ? _eyeHandle->Gizmo() : nullptr;
  if (!g) return;
  // Main camera motion stops for the length of a drag, so that dragging the eye target does not
  // also move the view.
  g->PreDragBegin.Subscribe([](Gizmo*, int) {
    if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->StopMainCameraMotion();
  });
  g->PostDragEnd.Subscribe([](Gizmo*, int) {
    if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->StartMainCameraMotion();
  });
  // The gizmo starts hidden. Its enabled flag is the shown state itself: the toggle, hide and
  // query methods all read it, and no second flag has to be kept in step.
  g->SetEnabled(false);
}

void EyePosHandler::ToggleEyePosGizmo() {
  Gizmo* g = _eyeHandle ? _eyeHandle->Gizmo() : nullptr;
  if (!g) return;
  // The target is set up only on the way to shown. Without a head or VRM instance the method
  // returns before the flip at the end, so the gizmo stays hidden.
  if (!g->IsEnabled()) {
    Transform* head = AppStatic::HeadTransform.Get();
    VrmInstance* vrm = AppStatic::TargetVrmInstance.Get();
    if (!head || !vrm) return;
    // The eyes are about to follow the eye target instead of the camera, so the camera mark goes
    // off.
    if (LookAtCameraCheck) LookAtCameraCheck->SetActive(false);
    Transform* node = nullptr;
    // A target made earlier is found by name among the head's direct children and used again, so
    // it keeps the place the user dragged it to.
    for (int i = 0; i < head->ChildCount() && !node; ++i)
      if (head->GetChild(i)->Owner()->Name() == "eyepos") node = head->GetChild(i);
    if (!node) {
      Scene* scene = GetScene();
      SceneObject* o = EyePosTargetTemplate ? scene->Instantiate(EyePosTargetTemplate.Get()) : scene->CreateObject("eyepos");
      o->SetActive(true);
      node = o->GetTransform();
      // Puts the target 0.3 units along the head's forward axis, before it is parented. A head at
      // (0, 1.5, 0) facing (0, 0, 1) gives (0, 1.5, 0.3).
      node->SetPosition(head->Position() + 0.3f * head->Forward());
      node->SetParent(head, true);
      // The search above goes by this name, so a copy of the template must be renamed too;
      // otherwise the next showing would not find it and would make another.
      o->SetName("eyepos");
    }
    _eyeHandle->SetTargetObject(node->Owner());
    vrm->SetLookAtMode(LookAtTargetMode::Target);
    vrm->SetLookAtTarget(node);
  }
  g->SetEnabled(!g->IsEnabled());
}

bool EyePosHandler::EyeGizmoShown() const {
  Gizmo* g = _eyeHandle ? _eyeHandle->Gizmo() : nullptr;
  return g && g->IsEnabled();
}

void EyePosHandler::HideEyePosGizmo() {
  Gizmo* g = _eyeHandle ? _eyeHandle->Gizmo() : nullptr;
  // When the gizmo is already hidden, the toolbar button is left as it is.
  if (!g || !g->IsEnabled()) return;
  g->SetEnabled(false);
  if (Toggler) Toggler->Passivate();
}

// The check mark holds the on/off state: it is flipped first and then read back to choose the
// target. When it is off, or there is no check object or main camera, the look-at target becomes
// null.
void EyePosHandler::LookAtCamera() {
  HideEyePosGizmo();
  if (LookAtCameraCheck) LookAtCameraCheck->SetActive(!LookAtCameraCheck->ActiveSelf());
  VrmInstance* vrm = AppStatic::TargetVrmInstance.Get();
  if (!vrm) return;
  Camera* cam = Camera::Main();
  bool on = LookAtCameraCheck && LookAtCameraCheck->ActiveSelf();
  vrm->SetLookAtMode(LookAtTargetMode::Target);
  vrm->SetLookAtTarget(on && cam ? cam->GetTransform() : nullptr);
}

// Loads the panel from the active character. The camera mark comes from the actual look-at target,
// not from the last click, and the sliders are set without notification so that showing a value
// does not run the handlers that write it back.
void EyePosHandler::SwitchEyeUI() {
  if (LookAtCameraCheck) LookAtCameraCheck->SetActive(vrm_bridge::LookAtTargetIsMainCamera(AppStatic::CharSceneObject.Get()));
  if (FacePerFrame* f = AppStatic::FacePerFrame.Get()) {
    if (AutoBlinkCheck) AutoBlinkCheck->SetActive(f->BlinkFlag);
    if (BlinkIntervalSlider) BlinkIntervalSlider->SetValueWithoutNotify(f->BlinkInterval);
    if (ClosingTimeSlider) ClosingTimeSlider->SetValueWithoutNotify(f->ClosingTime);
    if (SpeedSlider) SpeedSlider->SetValueWithoutNotify(f->Speed);
  }
}

void EyePosHandler::ToggleAutoBlink() {
  FacePerFrame* f = AppStatic::FacePerFrame.Get();
  if (!f) return;
  f->ToggleAutoBlink();
  if (AutoBlinkCheck) AutoBlinkCheck->SetActive(f->BlinkFlag);
}

// FacePerFrame reads its timing fields on each Update, so a new slider value takes effect at once,
// even in the middle of a blink.
void EyePosHandler::HandleBlinkIntervalSlider() {
  if (FacePerFrame* f = AppStatic::FacePerFrame.Get(); f && BlinkIntervalSlider) f->BlinkInterval = BlinkIntervalSlider->Value();
}

void EyePosHandler::HandleClosingTimeSlider() {
  if (FacePerFrame* f = AppStatic::FacePerFrame.Get(); f && ClosingTimeSlider) f->ClosingTime = ClosingTimeSlider->Value();
}

void EyePosHandler::HandleSpeedSlider() {
  if (FacePerFrame* f = AppStatic::FacePerFrame.Get(); f && SpeedSlider) f->Speed = SpeedSlider->Value();
}

void EmoteHandler::Awake() { AppStatic::EmoteHandler = this; }

namespace {

// Entries may refer to objects that are already gone, hence the checks. Destroying a slider's
// owner removes its whole scene object, not just the component.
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
  // The label is an object of its own beside the slider, so it is recorded separately for
  // ClearSliders to destroy.
  labels.push_back(label);
  SceneObject* o = scene->CreateObject(name, parent);
  auto* s = o->AddComponent<Slider>();
  s->SetRange(lo, hi);
  s->caption = name;
  return s;
}

}  // namespace

void EmoteHandler::GenerateBlendeShapeSlider() {
  // Clearing comes before the character check, so without a character the panel ends up empty
  // instead of keeping sliders bound to the previous one.
  ClearSliders(GetScene(), _sliderList, _expressionLabels);
  SceneObject* ch = AppStatic::CharSceneObject.Get();
  VrmInstance* vrm = AppStatic::TargetVrmInstance.Get();
  if (!ch || !vrm) return;
  Transform* parent = SliderParent ? SliderParent.Get() : GetTransform();
  auto keys = vrm->ExpressionKeys();
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    const ExpressionKey& key = keys[static_cast<size_t>(i)];
    Slider* s = MakeSlider(GetScene(), parent, key.name, 0.0f, 1.0f, _expressionLabels);
    // The current weight is shown before the listener is attached, and without notification, so
    // building the panel changes no weight.
    s->SetValueWithoutNotify(vrm->GetWeight(key));
    s->onValueChanged.AddListener(vrm_bridge::ExpressionWeightSetter(ch, i));
    _sliderList.push_back(s);
  }
}

void EmoteHandler::GenerateSkinnedMeshBlendshapeSlider() {
  ClearSliders(GetScene(), _blendshapeList, _blendShapeLabels);
  Transform* parent = BlendshapeParent ? BlendshapeParent.Get() : GetTransform();
  for (auto& r : AppStatic::WithBlendShapeSkinnedMeshRendererList) {
    if (!r) continue;
    auto names = vrm_bridge::BlendShapeNames(r.Get());
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      // Blend-shape sliders run from 0 to 100, expression sliders from 0 to 1. The index restarts
      // at 0 for each renderer, so the setter is given the renderer as well.
      Slider* s = MakeSlider(GetScene(), parent, names[static_cast<size_t>(i)], 0.0f, 100.0f, _blendShapeLabels);
      s->onValueChanged.AddListener(vrm_bridge::BlendShapeWeightSetter(r.Get(), i));
      _blendshapeList.push_back(s);
    }
  }
}

void EmoteHandler::SetEmoteToSlider(const ExpressionKey& key, float weight) {
  if (VrmInstance* vrm = AppStatic::TargetVrmInstance.Get()) vrm->SetWeight(key, weight);
}

// Weights are written directly and the sliders then moved without notification, so the listeners
// do not write the same zeros again.
void EmoteHandler::ResetEmote() {
  if (VrmInstance* vrm = AppStatic::TargetVrmInstance.Get())
    for (const ExpressionKey& key : vrm->ExpressionKeys()) vrm->SetWeight(key, 0.0f);
  for (auto& s : _sliderList)
    if (s) s->SetValueWithoutNotify(0.0f);
  for (auto& r : AppStatic::WithBlendShapeSkinnedMeshRendererList) {
    if (!r) continue;
    int n = static_cast<int>(vrm_bridge::BlendShapeNames(r.Get()).size());
    for (int i = 0; i < n; ++i) vrm_bridge::SetBlendShapeWeight(r.Get(), i, 0.0f);
  }
  for (auto& s : _blendshapeList)
    if (s) s->SetValueWithoutNotify(0.0f);
}

void EmoteHandler::SwitchEmoteType(int index) {
  SwitchTabs(SwitchButtonList, BlendshapeScrollList, index, Color32{40, 83, 147, 255}, Color32{0, 0, 0, 255});
}

// The reset has to come first: it clears the previous expression, which would otherwise mix with
// this one, and run afterwards it would wipe the preset just set.
void EmoteButton::SetEmote() {
  EmoteHandler* emote = AppStatic::EmoteHandler.Get();
  if (emote) emote->ResetEmote();
  if (VrmInstance* vrm = AppStatic::TargetVrmInstance.Get()) vrm->SetWeight(ThisEmote, 1.0f);
}

}  // namespace tv
