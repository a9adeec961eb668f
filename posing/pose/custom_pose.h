#pragma once
// The posing controller of the active character. While custom pose mode is
// open every humanoid bone carries a tappable joint marker (and, in
// all-bones mode, every other skinned bone too); a tap selects the bone and
// puts the rotation gizmo (the universal gizmo for the hips) on it. Bone
// edits are mirrored onto the symmetric bone while the mirror mark is shown,
// and every finished edit goes into the pose history with undo and redo.
// The IK target and bend markers of the hands, feet and head are made and
// placed here as well.
#include <memory>
#include <string>
#include <vector>

#include "platform/humanoid.h"
#include "platform/humanoid_pose.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

class Gizmo;
class GxGizmosEngine;
class ObjectTransformGizmo;
class PoseUI;
class JointHandler;

class CustomPose final : public Component {
public:
  // Scene content.
  Ref<SceneObject> JointTemplate;     // a marker: JointHandler, renderer, sphere collider
  Ref<tv::PoseUI> PoseUI;             // the selected-bone panel
  Ref<Slider> JointSlider;            // marker size factor (1 when none)
  Ref<SceneObject> MirrorCheck;       // mirroring is on while shown
  Ref<SceneObject> UndoButton, RedoButton;
  Ref<SceneObject> IKJointTemplate;   // an IK target or bend marker
  Ref<SceneObject> FixedIKCheck;      // hands and feet stay pinned while shown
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

  // IK switches the bone drags use.
  void DisableIK();
  void JudgeAllIKEnable();
  void SyncIKJointPos();

  const std::vector<std::string>& PoseHistory() const { return _poseHistory; }
  int HistoryIndex() const { return _historyIndex; }
  const std::vector<Ref<SceneObject>>& AllBonesJoints() const { return _allBonesJointsList; }
  const std::vector<Ref<SceneObject>>& IKJoints() const { return _ikJoints; }
  Transform* SymmetryBone() const { return _symmetryBoneTransform.Get(); }
  // None without a gizmo engine (or once it is gone).
  ObjectTransformGizmo* JointGizmo() const { return _gizmoEngine ? _jointGizmo : nullptr; }
  ObjectTransformGizmo* HipGizmo() const { return _gizmoEngine ? _hipGizmo : nullptr; }

private:
  SceneObject* MakeMarker(SceneObject* tmpl, const std::string& name, Transform* bone, int boneId);
  void MakeIKJoints();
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
  // IK markers and the bone each follows.
  std::vector<Ref<SceneObject>> _ikJoints;
  std::vector<HumanoidBone> _ikBones;
  std::unique_ptr<HumanPoseHandler> _posehandler;
};

}  // namespace tv
