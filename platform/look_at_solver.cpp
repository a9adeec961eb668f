/*
 * Turns a chain of bones so that a character looks at a target. SetChain records, for each bone,
 * which local directions mean the character's forward and up, so the later maths does not depend
 * on how a bone's own axes are laid out. Solve restores the earlier pose if it may, then turns
 * spine, head and eyes in that order, because turning a parent moves its children. The rotations
 * it leaves are remembered and compared at the next solve.
 */
#include "platform/look_at_solver.h"

#include <cmath>

#include "platform/humanoid.h"

namespace tv {

namespace {

// `d` turned toward `from` so that it is at most `max_degrees` away from it.
Vector3 LimitDirection(const Vector3& from, const Vector3& d, float max_degrees) {
  // Takes part of the turn from `from` to `d`: 90 degrees apart with a limit of 45 gives a factor
  // of 0.5. Both callers pass unit directions.
  float angle = Vec3::Angle(from, d);
  if (angle <= max_degrees) return d;
  if (max_degrees <= 0.0f) return from;
  return Quat::SlerpUnclamped(Quat::Identity(), Quat::FromToRotation(from, d), max_degrees / angle) * from;
}

// Clamp01 would let NaN through, since its comparisons are false for NaN; any non-finite weight
// counts as 0 here.
float Weight(float w) { return Mathf::Clamp01(std::isfinite(w) ? w : 0.0f); }

// A quaternion and its negative are the same rotation, hence the absolute value.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return std::fabs(Quat::Dot(a, b)) > 1.0f - 1e-7f; }

}  // namespace

Vector3 LookAtSolver::Forward(const Link& l) {
  Transform* t = l.node.Get();
  return t ? t->Rotation() * l.forward : Vector3(0.0f);
}

Vector3 LookAtSolver::Up(const Link& l) {
  Transform* t = l.node.Get();
  return t ? t->Rotation() * l.up : Vector3(0.0f);
}

void LookAtSolver::SetChain(const std::vector<Transform*>& spine, Transform* head, const std::vector<Transform*>& eyes,
                        Transform* root) {
  spine_.clear();
  eyes_.clear();
  head_ = Link{};
  root_ = Link{};
  // Saved rotations belong to the old chain, so the next solve must take the current pose as its
  // start.
  has_written_ = false;
  has_chain_ = head && root;
  if (!has_chain_) return;

  // The character's facing: from the avatar when the chain is a humanoid's.
  const Animator* animator = nullptr;
  // The search starts at the head itself and climbs to the nearest humanoid Animator, passing over
  // any that are not human.
  for (Transform* t = head; t && !animator; t = t->Parent()) {
    const Animator* a = t->Owner()->GetComponent<Animator>();
    if (a && a->IsHuman()) animator = a;
  }
  Vector3 world_forward = root->Forward(), world_up = root->Up();
  if (animator) {
    Quaternion r = animator->GetTransform()->Rotation();
    world_forward = r * animator->GetAvatar()->Forward();
    world_up = r * animator->GetAvatar()->Up();
  }
  auto link = [&](Transform* t) {
    Link l;
    l.node = t;
    if (animator) {
      const Avatar& av = *animator->GetAvatar();
      for (int i = 0; i < kHumanoidBoneCount; ++i) {
        if (animator->GetBoneTransform(i) != t) continue;
        // Undoing the bone's rest rotation expresses the avatar's facing in the bone's own axes,
        // so the bone's pose at this moment does not matter.
        Quaternion inv = glm::inverse(av.RestRotation(static_cast<HumanoidBone>(i)));
        l.forward = inv * av.Forward();
        l.up = inv * av.Up();
        return l;
      }
    }
    // Without a humanoid match the present pose counts as the neutral one, so call SetChain while
    // the bones face the way the character does.
    Quaternion inv = glm::inverse(t->Rotation());
    l.forward = Vec3::Normalize(inv * world_forward);
    l.up = Vec3::Normalize(inv * world_up);
    return l;
  };
  for (Transform* t : spine)
    if (t) spine_.push_back(link(t));
  for (Transform* t : eyes)
    if (t) eyes_.push_back(link(t));
  head_ = link(head);
  root_ = link(root);
}

Vector3 LookAtSolver::HeadForward() const { return has_chain_ ? Forward(head_) : Vector3(0.0f); }
Vector3 LookAtSolver::BodyForward() const { return has_chain_ ? Forward(root_) : Vector3(0.0f); }

void LookAtSolver::LateUpdate() {
  if (target) Solve();
}

void LookAtSolver::Solve() {
  Transform* goal = target.Get();
  Transform* head = head_.node.Get();
  Transform* root = root_.node.Get();
  float w = Weight(weight);
  // An early return leaves the bones and the saved rotations as they are.
  if (!has_chain_ || !goal || !head || !root || w <= 0.0f) return;

  // Start again from the pose before the last solve when nobody moved the bones.
  auto for_each = [&](auto&& fn) {
    for (Link& l : spine_) fn(l);
    fn(head_);
    for (Link& l : eyes_) fn(l);
  };
  // One moved bone is enough to keep the whole current pose as the new start; restoring just some
  // bones would mix two poses.
  if (has_written_) {
    bool untouched = true;
    for_each([&](Link& l) {
      if (Transform* t = l.node.Get()) untouched = untouched && SameRotation(t->LocalRotation(), l.written);
    });
    if (untouched)
      for_each([&](Link& l) {
        if (Transform* t = l.node.Get()) t->SetLocalRotation(l.base);
      });
  }
  // Saved before any turning, so that the next solve can go back to exactly this pose.
  for_each([&](Link& l) {
    if (Transform* t = l.node.Get()) l.base = t->LocalRotation();
  });

  Vector3 goal_pos = goal->Position();
  // Taken once before any bone turns, so the direction limit and the upright reference stay fixed
  // during the solve.
  Vector3 body_forward = Forward(root_);
  Vector3 body_up = Up(root_);
  // 0 gives 180 degrees, which is no limit; 0.5 gives 90; 1 gives 0 and holds the aim on the
  // body's forward.
  float max_turn = (1.0f - Weight(clampWeight)) * 180.0f;
  // The head's turn to face the target, upright relative to the body.
  auto head_turn = [&]() -> Quaternion {
    Vector3 d = Vec3::Normalize(goal_pos - head->Position());
    if (d == Vector3(0.0f)) return Quat::Identity();
    d = LimitDirection(body_forward, d, max_turn);
    Quaternion now = Quat::LookRotation(Forward(head_), Up(head_));
    // Upright about the body's up; looking straight up or down, the top of
    // the head leans back or forward.
    Vector3 up = body_up;
    // Within about 0.06 degrees of the body's up axis the cross product is too short to define a
    // roll.
    if (glm::length2(glm::cross(up, d)) < 1e-6f) up = glm::dot(d, body_up) > 0.0f ? -body_forward : body_forward;
    Quaternion want = Quat::LookRotation(d, up);
    // A world-space turn from the present facing to the wanted one, so callers multiply it on the
    // left of a bone's world rotation.
    return Quat::Normalize(want * glm::inverse(now));
  };

  float wb = w * Weight(bodyWeight);
  if (!spine_.empty() && wb > 0.0f) {
    // Equal shares of what is left, so the chain takes wb of the whole turn.
    float share = wb >= 1.0f ? 1.0f : 1.0f - std::pow(1.0f - wb, 1.0f / static_cast<float>(spine_.size()));
    for (Link& l : spine_) {
      Transform* t = l.node.Get();
      if (!t) continue;
      t->SetRotation(Quat::Slerp(Quat::Identity(), head_turn(), share) * t->Rotation());
    }
  }
  float wh = w * Weight(headWeight);
  if (wh > 0.0f) head->SetRotation(Quat::Slerp(Quat::Identity(), head_turn(), wh) * head->Rotation());

  float we = w * Weight(eyesWeight);
  if (we > 0.0f) {
    float max_eye = (1.0f - Weight(eyesClampWeight)) * 180.0f;
    // Read after the head has turned, so the eyes are limited around its new facing.
    Vector3 head_forward = Forward(head_);
    for (Link& l : eyes_) {
      Transform* t = l.node.Get();
      if (!t) continue;
      Vector3 d = Vec3::Normalize(goal_pos - t->Position());
      if (d == Vector3(0.0f)) continue;
      d = LimitDirection(head_forward, d, max_eye);
      // The shortest turn is enough here; unlike the head, an eye is not set upright.
      Quaternion turn = Quat::FromToRotation(Forward(l), d);
      t->SetRotation(Quat::Slerp(Quat::Identity(), turn, we) * t->Rotation());
    }
  }

  // Read back once all turns are done, so the next comparison uses the local rotations as the
  // nodes report them.
  for_each([&](Link& l) {
    if (Transform* t = l.node.Get()) l.written = t->LocalRotation();
  });
  has_written_ = true;
}

}  // namespace tv
