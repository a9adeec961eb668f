/*
 * Solves two-bone limbs in closed form and equips a character with the solvers. CreateIK removes
 * the earlier solvers, puts a new one on each hand and foot bone and a look-at solver on the head,
 * and leaves them disabled without targets. A limb moves only once its target and bend goal are
 * set. Solve then turns the upper bone so that the middle joint reaches the point from
 * GetJointPosition, and the lower bone so that the end points at the target.
 */
#include "posing/ik/ik_bundler.h"

#include <cfloat>
#include <cmath>

namespace tv {

namespace {

// Unit vector, or zero for a vector of length 1e-5 or less.
Vector3 UnitOrZero(const Vector3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector3(0.0f);
}

constexpr float kMinLength = 1e-6f;

}  // namespace

void TwoBoneIK::InitIK(Transform* parent, Transform* child, Transform* end) {
  boneParent = parent;
  boneChild = child;
  boneEnd = end;
}

// The result is a world-space turn about origin, to be multiplied on the left of a bone's
// rotation. It is the identity when either direction is too short to define one.
Quaternion TwoBoneIK::GetDeltaRotation(const Vector3& origin, const Vector3& current, const Vector3& target) {
  glm::dvec3 gap = glm::dvec3(origin) - glm::dvec3(target);
  if (glm::length(gap) < 1e-6) return Quat::Identity();
  Vector3 from = UnitOrZero(current - origin), to = UnitOrZero(target - origin);
  if (from == Vector3(0.0f) || to == Vector3(0.0f)) return Quat::Identity();
  return Quat::FromToRotation(from, to);
}

Vector3 TwoBoneIK::GetJointPosition() const {
  Transform *pt = boneParent.Get(), *ct = boneChild.Get(), *et = boneEnd.Get(), *tt = target.Get();
  if (!pt || !ct || !et || !tt) return ct ? ct->Position() : Vector3(0.0f);
  Vector3 P = pt->Position(), C = ct->Position(), E = et->Position(), T = tt->Position();
  float d = glm::length(T - P), a = glm::length(C - P), b = glm::length(E - C);
  if (d < kMinLength) return C;
  Vector3 u = (T - P) / d;
  // No triangle exists when the target is out of reach or too close, so the joint goes on the line
  // towards the target, at the upper bone's length.
  if (d >= a + b || d <= std::fabs(b - a)) return P + a * u;

  // Law of cosines: x is how far along the line to the target the joint's perpendicular foot M
  // lies, and r below is its distance from that line. With a = 3, b = 4 and d = 5, x is 1.8 and r
  // is 2.4.
  float x = (d * d + a * a - b * b) / (2.0f * d);
  Vector3 M = P + x * u;
  Transform* gt = bendGoal.Get();
  Vector3 v = gt ? gt->Position() - M : Vector3(0.0f);
  float uu = glm::dot(u, u);
  // Removing the part along u leaves only the side to bend towards, so the goal's distance does
  // not matter. Without a goal, or with one on the line, the joint falls back to M.
  if (uu >= FLT_MIN) v -= u * (glm::dot(u, v) / uu);
  // Rounding can push the difference slightly below zero, which would make the root NaN.
  float r = std::sqrt(std::max(0.0f, a * a - x * x));
  float vl = glm::length(v);
  return vl > 1e-5f ? M + r * (v / vl) : M;
}

bool TwoBoneIK::Solve() {
  Transform *pt = boneParent.Get(), *ct = boneChild.Get(), *et = boneEnd.Get(), *tt = target.Get();
  if (!pt || !ct || !et || !tt || !bendGoal) return false;
  Vector3 P = pt->Position(), C = ct->Position(), E = et->Position(), T = tt->Position();
  // Degenerate limbs are refused before any bone has been turned.
  if (glm::length(T - P) < kMinLength || glm::length(C - P) < kMinLength || glm::length(E - C) < kMinLength)
    return false;
  Vector3 J = GetJointPosition();
  pt->SetRotation(GetDeltaRotation(P, C, J) * pt->Rotation());
  // Turning the upper bone has moved the end, so its position is read again; the E from above is
  // out of date. The middle joint is now at J, which serves as the pivot.
  Vector3 end = et->Position();
  ct->SetRotation(GetDeltaRotation(J, end, T) * ct->Rotation());
  return true;
}

void IKBundler::CreateIK(Animator* animator) {
  Scene* scene = GetScene();
  // Only the solver components are destroyed, not the bones that carry them. This must precede
  // clearing the references, since LimbSolvers reads them.
  for (TwoBoneIK* s : LimbSolvers()) scene->Destroy(s);
  if (LookAt) scene->Destroy(LookAt.Get());
  LeftHandIK = RightHandIK = LeftFootIK = RightFootIK = nullptr;
  LookAt = nullptr;
  _spineTransformArray.clear();
  if (!animator || !animator->IsHuman()) return;
  auto bone = [&](HumanoidBone b) { return animator->GetBoneTransform(b); };

  // The solver sits on the limb's end bone, so an avatar without that bone gets none. If an upper
  // or lower bone is missing the solver is still made, but its Solve returns false.
  auto limb = [&](HumanoidBone end, HumanoidBone parent, HumanoidBone child, Ref<Transform>& endField) {
    endField = bone(end);
    if (!endField) return Ref<TwoBoneIK>();
    auto* ik = endField->Owner()->AddComponent<TwoBoneIK>();
    ik->InitIK(bone(parent), bone(child), endField.Get());
    return Ref<TwoBoneIK>(ik);
  };
  using B = HumanoidBone;
  LeftHandIK = limb(B::LeftHand, B::LeftUpperArm, B::LeftLowerArm, _leftHand);
  RightHandIK = limb(B::RightHand, B::RightUpperArm, B::RightLowerArm, _rightHand);
  LeftFootIK = limb(B::LeftFoot, B::LeftUpperLeg, B::LeftLowerLeg, _leftFoot);
  RightFootIK = limb(B::RightFoot, B::RightUpperLeg, B::RightLowerLeg, _rightFoot);

  _head = bone(B::Head);
  _neck = bone(B::Neck);
  _upperChest = bone(B::UpperChest);
  _chest = bone(B::Chest);
  if (_head) {
    auto* look = _head->Owner()->AddComponent<LookAtSolver>();
    look->eyesClampWeight = 1.0f;
    look->bodyWeight = 0.5f;
    look->headWeight = 1.0f;
    look->eyesWeight = 0.0f;
    look->clampWeight = 0.0f;
    // The chain runs from the chest up to the neck. The upper chest is used only together with the
    // chest, and without a neck the chain stays empty.
    if (_neck && _upperChest && _chest)
      _spineTransformArray = {_chest, _upperChest, _neck};
    else if (_neck && _chest)
      _spineTransformArray = {_chest, _neck};
    else if (_neck)
      _spineTransformArray = {_neck};
    std::vector<Transform*> spine;
    for (auto& t : _spineTransformArray) spine.push_back(t.Get());
    look->SetChain(spine, _head.Get(), {}, bone(B::Hips));
    LookAt = look;
  }
  // Switches the new solvers off, so creating them does not alter the pose.
  CleanIK();
}

void IKBundler::HandleIKStatus(bool active) {
  for (TwoBoneIK* s : LimbSolvers()) s->SetEnabled(active);
  if (LookAt) LookAt->SetEnabled(active);
}

void IKBundler::CleanIK() {
  HandleIKStatus(false);
  for (TwoBoneIK* s : LimbSolvers()) {
    s->target = nullptr;
    s->bendGoal = nullptr;
  }
  if (LookAt) LookAt->target = nullptr;
}

// Limbs without a solver are left out, so callers can use the pointers without checking them.
std::vector<TwoBoneIK*> IKBundler::LimbSolvers() const {
  std::vector<TwoBoneIK*> out;
  for (auto* r : {&LeftHandIK, &RightHandIK, &LeftFootIK, &RightFootIK})
    if (*r) out.push_back(r->Get());
  return out;
}

}  // namespace tv
