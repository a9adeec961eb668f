#pragma once
// The IK bundle of a character: a two-bone solver on each arm and leg and a
// look-at solver on the head over the spine chain. Everything starts off.
#include <vector>

#include "platform/humanoid.h"
#include "platform/scene.h"

namespace tv {

// Turns an upper and a lower bone so that the end bone reaches the target;
// the bend goal (when set) picks the plane the joint bends in.
class TwoBoneIK final : public Component {
public:
  Ref<Transform> Upper, Lower, End;
  Ref<Transform> Target;
  Ref<Transform> BendGoal;
  bool IsActive = false;
  // Also turn the end bone to the target's rotation.
  bool MatchEndRotation = true;

  void LateUpdate() override;
  // One solve now; false when a bone or the target is missing.
  bool Solve();
};

// Turns the chain from the spine up to the head so that the head faces the
// target; each bone of the chain takes an equal share.
class LookAtIK final : public Component {
public:
  std::vector<Ref<Transform>> Spine;  // chest, upper chest, neck as present
  Ref<Transform> Head;
  Ref<Transform> Target;
  bool IsActive = false;

  void LateUpdate() override;
  bool Solve();
};

class IKBundler final : public Component {
public:
  // Per limb, none where the avatar lacks it.
  Ref<TwoBoneIK> LeftHandIK, RightHandIK, LeftFootIK, RightFootIK;
  Ref<LookAtIK> HeadIK;

  // Adds the solvers for the limbs the avatar has, all off with no targets.
  // Calling it again replaces the earlier solvers.
  void CreateIK(Animator* animator);
  // Clears every solver's target and switches them off.
  void DetachTargets();
  std::vector<TwoBoneIK*> LimbSolvers() const;
};

}  // namespace tv
