#pragma once
// A look-at solver over a spine chain: turns the spine bones, the head and
// optionally the eyes toward a target node, late in each frame while it is
// enabled and has a target.
//
// The turn is measured from the character's facing: at SetChain each chain
// bone learns which of its local directions is the character's forward and
// up (from the humanoid avatar's reference pose when the chain belongs to
// one, else from the bones as they stand). A solve then
//   1. aims at the target from the head, the direction limited to
//      (1 - clampWeight) * 180 degrees from the body's forward (the root's);
//   2. turns the spine bones, root side first, each by an equal share so that
//      together they take bodyWeight of the head's turn;
//   3. turns the head by headWeight of what is left (1: it faces the target,
//      upright relative to the body);
//   4. turns each eye by eyesWeight toward the target, limited to
//      (1 - eyesClampWeight) * 180 degrees from the head's forward.
// All weights are scaled by `weight`; weight 0 does nothing. Each solve
// starts from the pose the bones had before the solver's previous solve when
// nothing else has moved them since, so a solve every frame does not build
// up; the last solve's pose stays when the solver is switched off.
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class LookAtSolver final : public Component {
public:
  // Settings, each used clamped to [0, 1].
  float weight = 1.0f;
  float bodyWeight = 0.5f;
  float headWeight = 1.0f;
  float eyesWeight = 0.0f;
  float clampWeight = 0.0f;
  float eyesClampWeight = 1.0f;
  // What to look at; none leaves the bones alone.
  Ref<Transform> target;

  // The chain: spine bones from the root side toward the head (may be
  // empty), the head, the eyes (may be empty) and the root whose forward is
  // the body's (the hips). Null entries are skipped. Without a head or root
  // the solver does nothing.
  void SetChain(const std::vector<Transform*>& spine, Transform* head, const std::vector<Transform*>& eyes,
                Transform* root);

  // The head's forward and the body's forward in world space (zero without
  // a chain).
  Vector3 HeadForward() const;
  Vector3 BodyForward() const;

  // One solve now, whatever the enabled flag (the frame runs it late).
  void Solve();

  void LateUpdate() override;
  void OnDisable() override { has_written_ = false; }

private:
  struct Link {
    Ref<Transform> node;
    Vector3 forward{0, 0, 1};  // the character's forward and up in the node's local axes
    Vector3 up{0, 1, 0};
    Quaternion base = Quat::Identity();     // local rotation before the last solve
    Quaternion written = Quat::Identity();  // local rotation the last solve left
  };
  static Vector3 Forward(const Link& l);
  static Vector3 Up(const Link& l);

  std::vector<Link> spine_;
  std::vector<Link> eyes_;
  Link head_;
  Link root_;
  bool has_chain_ = false;
  bool has_written_ = false;
};

}  // namespace tv
