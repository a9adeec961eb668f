#pragma once
// The IK bundle of a character: an analytic two-bone solver on each arm and
// leg and the platform's look-at solver on the head over the spine chain.
// Everything starts off and without targets.
#include <vector>

#include "platform/humanoid.h"
#include "platform/look_at_solver.h"
#include "platform/scene.h"

namespace tv {

// Pulls the end bone (hand or foot) to `target`, bending the middle joint
// toward `bendGoal`. Runs in the frame's update step while enabled. Bone
// lengths are measured each frame; nothing is scaled.
class TwoBoneIK final : public Component {
public:
  Ref<Transform> target;
  Ref<Transform> bendGoal;
  Ref<Transform> boneParent, boneChild, boneEnd;

  void InitIK(Transform* parent, Transform* child, Transform* end);

  // Where the middle joint goes for the current bones, target and bend goal
  // (the child's position when a reference is missing).
  Vector3 GetJointPosition() const;
  // The shortest arc turning (current - origin) toward (target - origin);
  // the identity when origin and target meet or a direction is too short.
  static Quaternion GetDeltaRotation(const Vector3& origin, const Vector3& current, const Vector3& target);

  // One solve now; false (bones unchanged) when a reference is missing, the
  // target sits on the parent or a bone has no length.
  bool Solve();
  void Update() override { Solve(); }
};

class IKBundler final : public Component {
public:
  // None where the avatar lacks the end bone.
  Ref<TwoBoneIK> LeftHandIK, RightHandIK, LeftFootIK, RightFootIK;
  // None without a head.
  Ref<LookAtSolver> LookAt;

  // Adds the solvers for the bones the avatar has, then CleanIK. Calling it
  // again replaces the earlier solvers.
  void CreateIK(Animator* animator);
  // Every solver off, every target and bend goal cleared.
  void CleanIK();
  // Switches all five solvers on or off together.
  void HandleIKStatus(bool active);

  // The limb solvers that exist, in the order left hand, right hand, left
  // foot, right foot.
  std::vector<TwoBoneIK*> LimbSolvers() const;
  // The look-at chain: [chest, upper chest, neck], [chest, neck] or [neck]
  // as present, else empty.
  const std::vector<Ref<Transform>>& SpineChain() const { return _spineTransformArray; }
  Transform* Head() const { return _head.Get(); }

private:
  Ref<Transform> _leftHand, _rightHand, _leftFoot, _rightFoot;
  Ref<Transform> _head, _neck, _upperChest, _chest;
  std::vector<Ref<Transform>> _spineTransformArray;
};

}  // namespace tv
