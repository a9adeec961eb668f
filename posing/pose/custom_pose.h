#pragma once
// The posing controller of the active character. While custom pose mode is
// open every humanoid bone carries a tappable joint marker (and, in
// all-bones mode, every other skinned bone too); a tap selects the bone and
// puts the rotation gizmo (the universal gizmo for the hips) on it. Bone
// edits are mirrored onto the symmetric bone while the mirror mark is shown,
// and every finished edit goes into the pose history with undo and redo.
// The IK handles of the hands, feet, elbows, knees and head, their move
// gizmos and check marks live here as well.
#include <memory>
#include <string>
#include <vector>

#include "platform/humanoid.h"
#include "platform/humanoid_pose.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "posing/ik/ik_joint.h"

namespace tv {

class Camera;
class Gizmo;
class GxGizmosEngine;
class ObjectTransformGizmo;
class PoseUI;
class JointHandler;
class TwoBoneIK;

class CustomPose final : public Component {
public:
  // Scene content.
  Ref<SceneObject> JointTemplate;     // a marker: JointHandler, renderer, sphere collider
  Ref<tv::PoseUI> PoseUI;             // the selected-bone panel
  Ref<Slider> JointSlider;            // marker size factor (1 when none)
  Ref<SceneObject> MirrorCheck;       // mirroring is on while shown
  Ref<SceneObject> UndoButton, RedoButton;
  // IK handle templates: hand or foot target, bend goal, look-at target
  // (each an IKJoint with a collider on the "Joint" layer).
  Ref<SceneObject> IKJointTemplate, IKJointSmallTemplate, IKJointLookAtTemplate;
  Ref<SceneObject> IKCheck;           // IK handles shown while shown
  Ref<SceneObject> IKGizmoCheck;      // the handles' move gizmos on while shown
  Ref<SceneObject> FixedIKCheck;      // hands and feet stay pinned while shown
  Ref<Button> LookAtCameraButton;
  Ref<SceneObject> AllBonesCheck;     // all-bones mode while shown
  Ref<SceneObject> HipJointTemplate;  // the hips marker
  float FingerScaleRate = 0.38f;
  // Set while a bone gizmo is dragged.
  bool DisableIKJointFlag = false;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Enters posing mode for the character of `animator` (leaving it first
  // when it is on).
  void SetJoints(Animator* animator);
  // Leaves posing mode: markers, IK markers, selection and history go.
  void DestroyJoints();
  // Re-places the gizmos and IK markers and re-reads the sliders after the
  // pose was changed by other means.
  void SyncGizmoPosFromOutside();
  void SyncRotateGizomoPosOnCharPosChanged(Gizmo* gizmo, int handleId);
  void HandleJointScale();
  void ToogleAllBones();
  // Both bone gizmos off; every marker shown again.
  void HideCustomGizmo();
  bool IsHumanoidBone(const Transform* bone) const;
  void GetAllBone();
  void InitAllBones();
  static void GetChildren(Transform* root, std::vector<Transform*>& list);
  // Each angle above 180 becomes angle - 360.
  static Vector3 RoundEular(const Vector3& angles);

  // The tap picking (late in a frame in which the pointer went down).
  void GetTappedJoint();
  // Selects the bone of a humanoid or all-bones marker.
  void SelectJoint(JointHandler* joint);

  // Bone gizmo drags.
  void HandleGizmoStart(Gizmo* gizmo, int handleId);
  void HandleGizmoRotate(Gizmo* gizmo, int handleId);
  void HandleGizmoEnd(Gizmo* gizmo, int handleId);
  void HandleHipGizmoStart(Gizmo* gizmo, int handleId);
  void HandleHipGizmoMove(Gizmo* gizmo, int handleId);
  void SyncHipGizmo();

  // Symmetry (bone ids are HumanoidBone values; 55 means none).
  static int GetSymmetryBone(int id);
  static bool IsFingerBone(int id);
  // `to`'s local rotation = `from` mirrored through the local x = 0 plane.
  static void HandleSpecificMirror(const Quaternion& from, Transform* to);
  static Quaternion MirrorRotation(const Quaternion& q) { return Quat::Make(q.x, -q.y, -q.z, q.w); }
  // The partner of a bone named `name` among `bones` by the L/R name rule:
  // every "L" turned into "R", then every "R" into "L" (a later match wins).
  static Transform* FindPartnerByName(const std::string& name, const std::vector<Transform*>& bones);

  // Mirror, flip and history.
  void HandleMirror();
  void ToggleMirrorCheck();
  void FlipHorizontalPose();
  void AddPoseHistory();
  void Undo();
  void Redo();
  void ApplyPoseFromHistory();
  void SwitchHistoryButton();

  // IK handles and their check marks.
  static constexpr const char* IK_CHECK_UI_KEY = "IK_CHECK_UI_KEY";
  static constexpr const char* IK_GIZMO_UI_KEY = "IK_GIZMO_UI_KEY";
  void CheckIK();
  void ToggleIKCheck();
  void ToggleIKGizmoCheck();
  void ToggleFixedIKCheck();
  void HandleIKCheck(bool active);
  // The IK marks as stored (done at start; absent keys leave them).
  void RestoreIKChecks();
  // All five solvers off / all on while fixed IK is shown, else all off.
  void DisableIK();
  void JudgeAllIKEnable();
  bool FixedIK() const { return Shown(FixedIKCheck); }
  void SyncIKJointPos();
  void SyncIKPosHandR() { SyncIKPos(IKType::RIGHT_HAND); }
  void SyncIKPosHandL() { SyncIKPos(IKType::LEFT_HAND); }
  void SyncIKPosFootR() { SyncIKPos(IKType::RIGHT_FOOT); }
  void SyncIKPosFootL() { SyncIKPos(IKType::LEFT_FOOT); }
  void SyncLookAt();
  void HandleIKGizmoUpdate();

  // IK drags: a move gizmo's events, or a handle's touch drag.
  void HandleIKGizmoStartArmR(Gizmo*, int) { StartIKFromGizmo(IKType::RIGHT_HAND); }
  void HandleIKGizmoStartArmL(Gizmo*, int) { StartIKFromGizmo(IKType::LEFT_HAND); }
  void HandleIKGizmoStartLegR(Gizmo*, int) { StartIKFromGizmo(IKType::RIGHT_FOOT); }
  void HandleIKGizmoStartLegL(Gizmo*, int) { StartIKFromGizmo(IKType::LEFT_FOOT); }
  void HandleIKGizmoUpdateArmR(Gizmo* = nullptr, int = 0) { UpdateIK(IKType::RIGHT_HAND); }
  void HandleIKGizmoUpdateArmL(Gizmo* = nullptr, int = 0) { UpdateIK(IKType::LEFT_HAND); }
  void HandleIKGizmoUpdateLegR(Gizmo* = nullptr, int = 0) { UpdateIK(IKType::RIGHT_FOOT); }
  void HandleIKGizmoUpdateLegL(Gizmo* = nullptr, int = 0) { UpdateIK(IKType::LEFT_FOOT); }
  void HandleIKGizmoEnd(Gizmo*, int);
  void StartIKArmR() { StartIK(IKType::RIGHT_HAND); }
  void StartIKArmL() { StartIK(IKType::LEFT_HAND); }
  void StartIKFootR() { StartIK(IKType::RIGHT_FOOT); }
  void StartIKFootL() { StartIK(IKType::LEFT_FOOT); }
  void StartIKLookAt() { StartIK(IKType::LOOK_AT); }
  void StartIK(IKType type);
  void UpdateIK(IKType type);
  void HandleIKUpdateLookAt();
  // Turns head and spine toward the main camera once (at the end of the
  // frame) and records the pose.
  void LookAtIKToCamera();
  Routine WaitAndEndLookAtIKCamera();

  const std::vector<std::string>& PoseHistory() const { return _poseHistory; }
  int HistoryIndex() const { return _historyIndex; }
  const std::vector<Ref<SceneObject>>& AllBonesJoints() const { return _allBonesJointsList; }
  // A limb's target and bend-goal handles, the look-at handle (LOOK_AT,
  // no bend goal) and a limb's move gizmo; none where not made.
  SceneObject* IKTargetJoint(IKType type) const { return _ik[static_cast<int>(type)].target.Get(); }
  SceneObject* IKBendJoint(IKType type) const { return _ik[static_cast<int>(type)].bend.Get(); }
  ObjectTransformGizmo* IKGizmo(IKType type) const {
    return _gizmoEngine && type != IKType::LOOK_AT ? _ik[static_cast<int>(type)].gizmo : nullptr;
  }
  Transform* SymmetryBone() const { return _symmetryBoneTransform.Get(); }
  // None without a gizmo engine (or once it is gone).
  ObjectTransformGizmo* JointGizmo() const { return _gizmoEngine ? _jointGizmo : nullptr; }
  ObjectTransformGizmo* HipGizmo() const { return _gizmoEngine ? _hipGizmo : nullptr; }

  // The camera the picking and the handle drags see through.
  static Camera* PickCamera();

private:
  static void SetGizmoEnabled(ObjectTransformGizmo* g, bool on);
  static bool GizmoEnabled(ObjectTransformGizmo* g);
  static void FreezeCamera(bool frozen);
  SceneObject* MakeMarker(SceneObject* tmpl, const std::string& name, Transform* bone, int boneId);
  void MakeIKJoint(int boneId);
  SceneObject* MakeIKHandle(SceneObject* tmpl, const std::string& name, Transform* marker, IKType type);
  void SyncIKPos(IKType type);
  void PlaceBendGoal(IKType type);
  void StartIKFromGizmo(IKType type);
  bool Shown(const Ref<SceneObject>& mark) const { return mark && mark->ActiveSelf(); }
  float JointSize() const { return JointSlider ? JointSlider->Value() : 1.0f; }
  Transform* FingerBone(int id) const;

  Ref<Animator> _anim;
  float _jointbase = 1.0f;
  // The engine owns the gizmos.
  Ref<GxGizmosEngine> _gizmoEngine;
  ObjectTransformGizmo* _jointGizmo = nullptr;
  ObjectTransformGizmo* _hipGizmo = nullptr;
  Ref<Transform> _symmetryBoneTransform;
  std::vector<std::string> _poseHistory;
  HumanoidPose _tmpPose;
  int _historyIndex = 0;
  Vector3 _gizmoStartPos{0.0f};
  std::vector<Ref<SceneObject>> _allBonesJointsList;
  // Per IKType: the handles and (limbs) the move gizmo.
  struct IKSlot {
    Ref<SceneObject> target, bend;
    ObjectTransformGizmo* gizmo = nullptr;
  };
  IKSlot _ik[5];
  Ref<IKJoint> _ikJointScript;
  Vector3 _ikScale{0.2f, 0.2f, 0.2f};
  bool _prev_ik_gizmo_active = false;
  // The handle type of the running IK drag.
  IKType _ikDragType = IKType::LOOK_AT;
  std::unique_ptr<HumanPoseHandler> _posehandler;
};

}  // namespace tv
