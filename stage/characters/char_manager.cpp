/*
 * Puts characters on stage and poses them. The three show paths share one order: PreShow,
 * AppStatic::CharSceneObject set to the new object, CommonProcessWhenShowChar, then PostShow. The
 * later steps read the character from AppStatic rather than from an argument, so that assignment
 * has to come before them. SetPose prepares start, target and per-frame rates in members, and the
 * SmoothPose routine uses them up, so only one run can exist at a time. Switch states and the last
 * shown character go to Prefs, which Awake and Start read back.
 */
#include "stage/characters/char_manager.h"

#include <cmath>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/renderer.h"
#include "platform/ui.h"
#include "posing/pose/custom_pose.h"
#include "posing/face/face_panels.h"
#include "posing/loops/loop_pose_handler.h"
#include "posing/hands/hand_changer.h"
#include "posing/face/face_per_frame.h"
#include "posing/ik/ik_bundler.h"
#include "posing/loops/loop_pose.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_view_list_handler.h"
#include "stage/shell/main_camera_handler.h"
#include "stage/shell/panel_switcher.h"
#include "stage/characters/vrm_bridge.h"
#include "stage/characters/vrm_runtime_loader.h"

namespace tv {

namespace {

// The count is tested before the values. One NaN or infinite muscle would otherwise pass into the
// per-frame rates of SetPose and from there into each step of the run.
bool IsUsablePose(const HumanoidPose& p) {
  if (p.muscles.size() != static_cast<size_t>(kHumanoidMuscleCount)) return false;
  for (float m : p.muscles)
    if (!std::isfinite(m)) return false;
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(p.bodyPosition[i])) return false;
  return std::isfinite(p.bodyRotation.x) && std::isfinite(p.bodyRotation.y) && std::isfinite(p.bodyRotation.z) &&
         std::isfinite(p.bodyRotation.w);
}

}  // namespace

void CharManager::Awake() {
  AppStatic::CharManager = this;
  int index = Prefs::GetInt(CHAR_ACTIVE_INDEX_KEY, 0);
  // The stored index may not fit the present list: with five entries, 5 and -1 both become 0. An
  // empty list also gives 0, which ShowBuiltInCharacter tests again before it uses the entry.
  if (index < 0 || index >= static_cast<int>(CharList.size())) index = 0;
  AppStatic::ActiveCharIndex = index;

  // A target has to exist before the first show, because PostShow applies it. Default text that
  // does not parse gives the rest pose instead.
  if (auto pose = ParsePoseText(DefaultPose.Pose, "default pose")) AppStatic::TargetHumanPose = *pose;
  else AppStatic::TargetHumanPose = HumanoidPose::Rest();

  // With no stored value the checkmark and the two toggles keep the state they have in the scene.
  if (Prefs::HasKey(SPRING_BONE_STATUS_KEY) && EnableSpringBoneCheckmark)
    EnableSpringBoneCheckmark->SetActive(Prefs::GetInt(SPRING_BONE_STATUS_KEY) == 1);
  if (Prefs::HasKey(DISABLE_SHADOW_TOGGLE) && DisableShadowToggle)
    DisableShadowToggle->SetIsOn(Prefs::GetInt(DISABLE_SHADOW_TOGGLE) == 1);
  if (Prefs::HasKey(DISABLE_RIMLIGHT_TOGGLE) && DisableRimLightToggle)
    DisableRimLightToggle->SetIsOn(Prefs::GetInt(DISABLE_RIMLIGHT_TOGGLE) == 1);
}

void CharManager::Start() {
  if (Steps.SetupWindGizmo) Steps.SetupWindGizmo();
  // A stored file path takes precedence over the stored built-in index. An empty path, a file that
  // is gone or an unset loader leads to ShowCharacter, which also deletes the path.
  if (Prefs::HasKey(AppStatic::VRM_PATH)) {
    std::string path = Prefs::GetString(AppStatic::VRM_PATH);
    if (!path.empty() && Files::Exists(path) && VRMRuntimeLoader) {
      // A stored file that no longer loads falls back to the built-in
      // character; the key stays, so the next start tries the file again.
      Ref<CharManager> self = this;
      // The callback tests its Ref before use, so a load that reports back after the manager is
      // gone does nothing.
      VRMRuntimeLoader->UseVRM(path, [self](bool ok) {
        if (!ok && self) self->ShowBuiltInCharacter(false);
      });
      // Without this return the built-in character would be shown in addition to the one from the
      // file.
      return;
    }
  }
  ShowCharacter();
}

// A destroyed character can still be listed as a child of CharParent for a while. Leaving it out
// keeps counts and indexes right within the frame of the deletion.
std::vector<SceneObject*> CharManager::LiveCharacters() const {
  std::vector<SceneObject*> out;
  if (!CharParent) return out;
  for (Transform* t : CharParent->Children())
    if (!t->Owner()->IsDestroyPending()) out.push_back(t->Owner());
  return out;
}

// ---------------------------------------------------------------- show pipeline

void CharManager::PreShow() {
  // Custom pose mode ends before any show, so no marker stays behind.
  if (CustomPose* cp = AppStatic::CustomPose.Get()) cp->DestroyJoints();
  // Cleared on each show, so that a transform from an earlier switch is not taken for the
  // character being replaced now. Null sends CommonProcessWhenShowChar into its add branch.
  _prevTransform = nullptr;
  SceneObject* current = AppStatic::CharSceneObject.Get();
  if (current && !current->IsDestroyPending() && NowLoadType == VrmLoadType::SWITCH) {
    // The old transform is kept because CommonProcessWhenShowChar copies its place later in this
    // same show, while the object is only pending destruction.
    _prevTransform = current->GetTransform();
    GetScene()->Destroy(current);
  }
  if (EyePosHandler* e = AppStatic::EyePosHandler.Get()) e->HideEyePosGizmo();
}

void CharManager::ShowCharacter() { ShowBuiltInCharacter(true); }

void CharManager::ShowBuiltInCharacter(bool forgetVrmPath) {
  int index = AppStatic::ActiveCharIndex;
  // Tested before PreShow, so an index out of range or an entry with no template leaves the
  // present character on stage.
  if (index < 0 || index >= static_cast<int>(CharList.size()) || !CharList[static_cast<size_t>(index)].CharacterTemplate) {
    Log::Error("No built-in character " + std::to_string(index));
    return;
  }
  PreShow();
  SceneObject* obj =
      GetScene()->Instantiate(CharList[static_cast<size_t>(index)].CharacterTemplate.Get(), CharParent.Get());
  obj->SetActive(true);
  AppStatic::CharSceneObject = obj;
  CommonProcessWhenShowChar();
  // With the path gone, the next start shows this built-in character. The fallback from a failed
  // load passes false to keep the path.
  if (forgetVrmPath) Prefs::DeleteKey(AppStatic::VRM_PATH);
  Prefs::SetInt(CHAR_ACTIVE_INDEX_KEY, index);
  Prefs::Save();
  AppStatic::UsingVrmrFlag = false;
  PostShow();
}

void CharManager::PlaceUnderParent(SceneObject* obj) {
  obj->GetTransform()->SetParent(CharParent.Get(), true);
  // In switch mode this is only provisional: CommonProcessWhenShowChar then copies the rotation of
  // the replaced character over it.
  obj->GetTransform()->SetLocalRotation(Quat::Identity());
  AppStatic::CharSceneObject = obj;
}

// A null object returns before PreShow, so the present character and the stored path both stay.
// The built-in index in Prefs is not touched, so it still applies once the path is deleted.
void CharManager::UseVrm(SceneObject* sceneObject, const std::string& path) {
  if (!sceneObject) return;
  PreShow();
  PlaceUnderParent(sceneObject);
  CommonProcessWhenShowChar();
  Prefs::SetString(AppStatic::VRM_PATH, path);
  Prefs::Save();
  AppStatic::UsingVrmrFlag = true;
  PostShow();
  if (Steps.HideCharMeta) Steps.HideCharMeta();
}

// Same order as UseVrm, but no path is written: the next start goes by whatever VRM_PATH and the
// built-in index already hold.
void CharManager::UseVroidCharacter(SceneObject* sceneObject, const std::string&) {
  if (!sceneObject) return;
  PreShow();
  PlaceUnderParent(sceneObject);
  CommonProcessWhenShowChar();
  Prefs::Save();
  AppStatic::UsingVrmrFlag = true;
  PostShow();
  if (Steps.HideCharMeta) Steps.HideCharMeta();
}

void CharManager::CommonProcessWhenShowChar() {
  SceneObject* ch = AppStatic::CharSceneObject.Get();
  // LoopPose and FacePerFrame must be on the character before SwitchCharStaticInfo, which fetches
  // both again with GetComponent and would store null if they were missing.
  AppStatic::ActiveLoopPose = ch->AddComponent<LoopPose>();
  AppStatic::FacePerFrame = ch->AddComponent<FacePerFrame>();
  AppStatic::FacePerFrame->SetBlinkWeight = vrm_bridge::BlinkSetter(ch);
  SwitchCharStaticInfo();
  if (Steps.InitWind) Steps.InitWind();

  Transform* prev = _prevTransform.Get();
  // The newcomer takes the world position and local rotation of the character it replaces. The
  // strip needs only a rebuild here, since the number of characters stays the same.
  if (NowLoadType == VrmLoadType::SWITCH && prev) {
    if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->HideFocusGizmo();
    if (PanelSwitcher* ps = AppStatic::PanelSwitcher.Get()) ps->HandleCharPos(false);
    ch->GetTransform()->SetPosition(prev->Position());
    ch->GetTransform()->SetLocalRotation(prev->LocalRotation());
    if (CharViewListHandler* strip = AppStatic::CharViewListHandler.Get()) strip->RebuildList();
  } else {
    // Add mode, and switch mode with nothing to replace.
    if (CharViewListHandler* strip = AppStatic::CharViewListHandler.Get()) strip->AddCharacter();
    // The new character is already under CharParent and counts itself: the first one gives 1 and
    // skips this call, the second gives 2 and makes it.
    if (LiveCharacters().size() > 1)
      if (PanelSwitcher* ps = AppStatic::PanelSwitcher.Get()) ps->HandleCharPos(true);
  }

  // Comes last because CreateIK needs the animator that SwitchCharStaticInfo stored. That method
  // also set ActiveIKBundler before this component was added, so the field is assigned again
  // below.
  _bundler = ch->AddComponent<IKBundler>();
  _bundler->CreateIK(AppStatic::ActiveCharAnimator.Get());
  AppStatic::ActiveIKBundler = _bundler;
}

// A new character starts without the stage's settings, so the target pose, spring-bone state and
// disabled rim light or shadow are applied again on each show. SetPose relies on the animator
// already being in AppStatic.
void CharManager::PostShow() {
  SetPose(AppStatic::TargetHumanPose);
  HandleAllCharSpringBone();
  if (DisableRimLightToggle && DisableRimLightToggle->IsOn() && Steps.RimLightOFF) Steps.RimLightOFF();
  if (DisableShadowToggle && DisableShadowToggle->IsOn() && Steps.ShadowOFF) Steps.ShadowOFF();
  StartRoutine(RebuildWindsAtEndOfFrame());
}

Routine CharManager::RebuildWindsAtEndOfFrame() {
  // The wait lets the show that started this routine finish before the wind list is gathered.
  co_await EndOfFrame{};
  if (Steps.GetWinds) Steps.GetWinds();
}

// Also called by the character strip when another character becomes active. It reads everything
// from AppStatic::CharSceneObject, so the caller sets that first; with none set, the old state
// stays as it is.
void CharManager::SwitchCharStaticInfo() {
  SceneObject* ch = AppStatic::CharSceneObject.Get();
  if (!ch) return;
  int char_layer = Layers::NameToLayer("Char");
  // A project without a "Char" layer gives a negative number; the character then keeps the layer
  // it has.
  if (char_layer >= 0) ch->SetLayer(char_layer);

  AppStatic::ActiveCharAnimator = ch->GetComponent<Animator>();
  AppStatic::ActiveIKBundler = ch->GetComponent<IKBundler>();
  AppStatic::TargetVrmInstance = vrm_bridge::FindInstance(ch);

  // The bones come from the animator stored just above. A character without one gets null for
  // both, so no bone of the former character stays behind.
  Animator* a = AppStatic::ActiveCharAnimator.Get();
  AppStatic::HeadTransform = a ? a->GetBoneTransform(HumanoidBone::Head) : nullptr;
  AppStatic::CharCenterTransform = a ? a->GetBoneTransform(HumanoidBone::Hips) : nullptr;

  // Emptied before collecting, so renderers of the former character do not stay in the lists.
  AppStatic::SkinnedMeshRendererList = {};
  AppStatic::WithBlendShapeSkinnedMeshRendererList = {};
  vrm_bridge::CollectCharacterRenderers(ch, char_layer, AppStatic::SkinnedMeshRendererList,
                                        AppStatic::WithBlendShapeSkinnedMeshRendererList);

  EmoteHandler* emote = AppStatic::EmoteHandler.Get();
  if (emote) {
    emote->GenerateBlendeShapeSlider();
    emote->GenerateSkinnedMeshBlendshapeSlider();
  }
  EyePosHandler* eye = AppStatic::EyePosHandler.Get();
  if (eye && eye->LookAtCameraCheck) {
    eye->LookAtCameraCheck->SetActive(vrm_bridge::LookAtTargetIsMainCamera(ch));
  }
  AppStatic::FacePerFrame = ch->GetComponent<FacePerFrame>();
  if (eye) eye->SwitchEyeUI();
  if (HandChanger* hands = AppStatic::HandChanger.Get()) hands->GetFingers();
  AppStatic::SetSymmetryHumanBones();
  if (Steps.RetargetVmcModel) Steps.RetargetVmcModel();
  if (Steps.SetMeta) Steps.SetMeta();
  // Stored before SwichActiveLoop runs, so that AppStatic already names the new character's loop
  // component at that point.
  AppStatic::ActiveLoopPose = ch->GetComponent<LoopPose>();
  if (LoopPoseHandler* loops = AppStatic::LoopPoseHandler.Get()) loops->SwichActiveLoop();
}

// ---------------------------------------------------------------- poses

HumanoidPose CharManager::ReadPoseAtOrigin(SceneObject* root, const HumanPoseHandler& handler) {
  // Position is saved in world space and rotation in local space, and each is put back through the
  // matching setter. Reading at the origin makes the pose independent of where the character
  // stands, so it can be applied to another one.
  Transform* t = root->GetTransform();
  Vector3 pos = t->Position();
  Quaternion rot = t->LocalRotation();
  t->SetPosition(Vector3(0.0f));
  t->SetLocalRotation(Quat::Identity());
  HumanoidPose pose;
  handler.GetHumanPose(pose);
  t->SetPosition(pos);
  t->SetLocalRotation(rot);
  return pose;
}

void CharManager::SetPose(const HumanoidPose& target) {
  if (!IsUsablePose(target)) {
    Log::Error("Pose refused: it needs 95 finite muscle values and finite body values");
    return;
  }
  // Stored before the animator is tested: with no humanoid character active the pose is not lost,
  // and PostShow applies it to the next character shown.
  AppStatic::TargetHumanPose = target;
  Animator* a = AppStatic::ActiveCharAnimator.Get();
  SceneObject* ch = a ? a->Owner() : nullptr;
  if (!a || !a->IsHuman() || !ch) return;

  // A run still under way on another character (two shows in one frame, as
  // when a picked file and the avatar restored at start arrive together)
  // ends on its target at once instead of being left half way.
  if (IsSmoothing() && _smoothTarget && _smoothTarget.Get() != ch && !_smoothTarget->IsDestroyPending() && _posehandler &&
      _posehandler->IsValid())
    _posehandler->SetHumanPose(_targetPose);
  _posehandler = std::make_unique<HumanPoseHandler>(a, a->GetTransform());
  _smoothTarget = ch;
  // The run starts from the pose the character has now. A call in the middle of a run on the same
  // character therefore carries on from the half-way pose without a jump.
  _pose = ReadPoseAtOrigin(ch, *_posehandler);
  _pose.bodyRotation = NormalizeBodyRotation(_pose.bodyRotation);
  _prevPoseBodyRotation = _pose.bodyRotation;
  _targetPose = target;
  _targetPose.bodyRotation = NormalizeBodyRotation(_targetPose.bodyRotation);

  // SmoothPose sets this to 0 when it finishes, so each run has to set it again. It must match the
  // divisor 5 of the rates below.
  LoopCount = 5;
  _musclesRate.assign(_pose.muscles.size(), 0.0f);
  // A fifth of the distance per step: a muscle going from 0.0 to 0.5 gets a rate of 0.1 and reads
  // 0.1, 0.2, 0.3, 0.4, 0.5 over the run.
  for (size_t i = 0; i < _pose.muscles.size() && i < _targetPose.muscles.size(); ++i)
    _musclesRate[i] = (_targetPose.muscles[i] - _pose.muscles[i]) / 5.0f;
  _smoothPoseCounter = 0;
  _bodyPositionRate = (_targetPose.bodyPosition - _pose.bodyPosition) / 5.0f;

  // The old routine works on the same members. If it kept running, the pose would advance twice
  // per frame and the counter would reach its end too early.
  if (_smoothPoseRoutine) StopRoutine(_smoothPoseRoutine);
  _smoothPoseRoutine = StartRoutine(SmoothPose());
}

bool CharManager::IsSmoothing() const { return _smoothPoseRoutine && IsRoutineRunning(_smoothPoseRoutine); }

Routine CharManager::SmoothPose() {
  if (LoopCount > 0) {
    co_await NextFrame{};
    for (;;) {
      // The run ends with its character.
      if (!_smoothTarget || _smoothTarget->IsDestroyPending() || !_posehandler || !_posehandler->IsValid())
        co_return;
      _pose.bodyPosition += _bodyPositionRate;
      ++_smoothPoseCounter;
      // Interpolated from the fixed start rotation rather than from the last step, with fractions
      // 1/5, 2/5 and so on up to 5/5, so the turn is even.
      _pose.bodyRotation = Quat::Slerp(_prevPoseBodyRotation, _targetPose.bodyRotation,
                                       static_cast<float>(_smoothPoseCounter) / static_cast<float>(LoopCount));
      for (size_t i = 0; i < _pose.muscles.size() && i < _musclesRate.size(); ++i) _pose.muscles[i] += _musclesRate[i];
      _posehandler->SetHumanPose(_pose);
      // The fifth step leaves the loop without another wait, so the exact target below is written
      // in the same frame.
      if (_smoothPoseCounter >= LoopCount) {
        LoopCount = 0;
        _smoothPoseCounter = 0;
        break;
      }
      co_await NextFrame{};
    }
  }
  if (!_smoothTarget || _smoothTarget->IsDestroyPending() || !_posehandler || !_posehandler->IsValid()) co_return;
  // Adding a rate five times leaves small rounding errors; writing the target itself removes them.
  _posehandler->SetHumanPose(_targetPose);
  // Joint markers exist only while handlers are listed, and they have to follow a pose that was
  // not set by dragging them.
  if (!AppStatic::JointHandlerList.empty())
    if (CustomPose* cp = AppStatic::CustomPose.Get()) cp->SyncGizmoPosFromOutside();
}

// Uses a handler of its own, so a smoothing run in progress keeps its state. Called during such a
// run, it stores the half-way pose. Without a humanoid character the old target stays.
void CharManager::SavePrevPose() {
  Animator* a = AppStatic::ActiveCharAnimator.Get();
  if (!a || !a->IsHuman()) return;
  HumanPoseHandler handler(a, a->GetTransform());
  AppStatic::TargetHumanPose = ReadPoseAtOrigin(a->Owner(), handler);
}

void CharManager::SetPrevPose() { SetPose(AppStatic::TargetHumanPose); }
// Stores the active character's present pose as the target; no index is changed.
void CharManager::SetPrevCharIndex() { SavePrevPose(); }

void CharManager::GotoCustomPose() {
  if (CustomPose* cp = AppStatic::CustomPose.Get()) cp->SetJoints(AppStatic::ActiveCharAnimator.Get());
}

void CharManager::LeaveFromCustomPose(bool) {
  if (CustomPose* cp = AppStatic::CustomPose.Get()) cp->DestroyJoints();
}

// ---------------------------------------------------------------- switches

void CharManager::ToggleSpringBoneCheck() {
  // Flipped first, because HandleAllCharSpringBone reads the new state from the checkmark.
  if (EnableSpringBoneCheckmark) EnableSpringBoneCheckmark->SetActive(!EnableSpringBoneCheckmark->ActiveSelf());
  HandleAllCharSpringBone();
}

void CharManager::HandleAllCharSpringBone() {
  // Without a checkmark in the scene, spring bones count as enabled.
  ChangeSpringBoneStatus(!EnableSpringBoneCheckmark || EnableSpringBoneCheckmark->ActiveSelf());
}

void CharManager::ChangeSpringBoneStatus(bool active) {
  vrm_bridge::SetSpringBonesLateUpdate(active);
  // Switching on also sets the external force of each character to zero, so a force set earlier
  // does not go on pushing the bones.
  if (active && CharParent)
    for (Transform* t : CharParent->Children()) vrm_bridge::SetExternalForce(t->Owner(), Vector3(0.0f));
  Prefs::SetInt(SPRING_BONE_STATUS_KEY, active ? 1 : 0);
  Prefs::Save();
}

void CharManager::SaveDisableShadowStatus() {
  // A missing toggle is stored as 0, meaning shadows stay enabled.
  Prefs::SetInt(DISABLE_SHADOW_TOGGLE, DisableShadowToggle && DisableShadowToggle->IsOn() ? 1 : 0);
  Prefs::Save();
}

void CharManager::SaveDisableRimLightStatus() {
  Prefs::SetInt(DISABLE_RIMLIGHT_TOGGLE, DisableRimLightToggle && DisableRimLightToggle->IsOn() ? 1 : 0);
  Prefs::Save();
}

void CharManager::HadleWindGizmoVisible(bool visible) {
  if (Steps.WindGizmoVisible) Steps.WindGizmoVisible(visible);
}

}  // namespace tv
