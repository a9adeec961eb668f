#include "posing/ik/ik_bundler.h"

#include <cmath>

namespace tv {

namespace {

Quaternion FromTo(const Vector3& a, const Vector3& b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return Quat::Identity();
  return Quat::FromToRotation(a / la, b / lb);
}

}  // namespace

bool TwoBoneIK::Solve() {
  Transform *u = Upper.Get(), *l = Lower.Get(), *e = End.Get(), *t = Target.Get();
  if (!u || !l || !e || !t) return false;
  Vector3 a = u->Position(), b = l->Position(), c = e->Position(), goal = t->Position();
  float lab = glm::length(b - a), lbc = glm::length(c - b);
  if (lab < 1e-6f || lbc < 1e-6f) return false;
  Vector3 to_goal = goal - a;
  float dist = Mathf::Clamp(glm::length(to_goal), std::fabs(lab - lbc) + 1e-5f, lab + lbc - 1e-5f);
  if (glm::length(to_goal) < 1e-6f) return false;

  // Bend plane: the current one, or the one through the bend goal.
  Vector3 bend_dir = b - a - glm::dot(b - a, glm::normalize(to_goal)) * glm::normalize(to_goal);
  if (Transform* g = BendGoal.Get()) {
    Vector3 d = g->Position() - a;
    bend_dir = d - glm::dot(d, glm::normalize(to_goal)) * glm::normalize(to_goal);
  }
  if (glm::length(bend_dir) < 1e-6f) bend_dir = glm::cross(glm::normalize(to_goal), Vector3(0, 0, 1));
  if (glm::length(bend_dir) < 1e-6f) bend_dir = Vector3(0, 1, 0);
  bend_dir = glm::normalize(bend_dir);

  // Elbow position from the law of cosines.
  float cos_a = Mathf::Clamp((lab * lab + dist * dist - lbc * lbc) / (2 * lab * dist), -1.0f, 1.0f);
  float sin_a = std::sqrt(std::max(0.0f, 1 - cos_a * cos_a));
  Vector3 axis = glm::normalize(to_goal);
  Vector3 elbow = a + axis * (lab * cos_a) + bend_dir * (lab * sin_a);
  Quaternion end_rot = e->Rotation();

  u->SetRotation(FromTo(b - a, elbow - a) * u->Rotation());
  Vector3 nb = l->Position(), nc = e->Position();
  Vector3 want_c = a + axis * dist;
  l->SetRotation(FromTo(nc - nb, want_c - nb) * l->Rotation());
  e->SetRotation(MatchEndRotation ? t->Rotation() : end_rot);
  return true;
}

void TwoBoneIK::LateUpdate() {
  if (IsActive) Solve();
}

bool LookAtIK::Solve() {
  Transform *h = Head.Get(), *t = Target.Get();
  if (!h || !t) return false;
  std::vector<Transform*> chain;
  for (auto& r : Spine)
    if (r) chain.push_back(r.Get());
  chain.push_back(h);
  int n = static_cast<int>(chain.size());
  for (int i = 0; i < n; ++i) {
    Vector3 fwd = h->Forward();
    Vector3 want = t->Position() - h->Position();
    if (glm::length(want) < 1e-6f) return false;
    Quaternion full = FromTo(fwd, want);
    // Each remaining bone takes its share of what is left.
    Quaternion part = Quat::Slerp(Quat::Identity(), full, 1.0f / static_cast<float>(n - i));
    chain[static_cast<size_t>(i)]->SetRotation(part * chain[static_cast<size_t>(i)]->Rotation());
  }
  return true;
}

void LookAtIK::LateUpdate() {
  if (IsActive) Solve();
}

void IKBundler::CreateIK(Animator* animator) {
  for (auto* s : LimbSolvers()) GetScene()->Destroy(s);
  if (HeadIK) GetScene()->Destroy(HeadIK.Get());
  LeftHandIK = RightHandIK = LeftFootIK = RightFootIK = nullptr;
  HeadIK = nullptr;
  if (!animator || !animator->IsHuman()) return;

  auto limb = [&](HumanoidBone up, HumanoidBone low, HumanoidBone end) -> Ref<TwoBoneIK> {
    Transform *u = animator->GetBoneTransform(up), *l = animator->GetBoneTransform(low),
              *e = animator->GetBoneTransform(end);
    if (!u || !l || !e) return nullptr;
    auto* ik = Owner()->AddComponent<TwoBoneIK>();
    ik->Upper = u;
    ik->Lower = l;
    ik->End = e;
    return ik;
  };
  LeftHandIK = limb(HumanoidBone::LeftUpperArm, HumanoidBone::LeftLowerArm, HumanoidBone::LeftHand);
  RightHandIK = limb(HumanoidBone::RightUpperArm, HumanoidBone::RightLowerArm, HumanoidBone::RightHand);
  LeftFootIK = limb(HumanoidBone::LeftUpperLeg, HumanoidBone::LeftLowerLeg, HumanoidBone::LeftFoot);
  RightFootIK = limb(HumanoidBone::RightUpperLeg, HumanoidBone::RightLowerLeg, HumanoidBone::RightFoot);

  if (Transform* head = animator->GetBoneTransform(HumanoidBone::Head)) {
    auto* look = Owner()->AddComponent<LookAtIK>();
    for (HumanoidBone b : {HumanoidBone::Chest, HumanoidBone::UpperChest, HumanoidBone::Neck})
      if (Transform* t = animator->GetBoneTransform(b)) look->Spine.push_back(t);
    look->Head = head;
    HeadIK = look;
  }
}

void IKBundler::DetachTargets() {
  for (auto* s : LimbSolvers()) {
    s->Target = nullptr;
    s->BendGoal = nullptr;
    s->IsActive = false;
  }
  if (HeadIK) {
    HeadIK->Target = nullptr;
    HeadIK->IsActive = false;
  }
}

std::vector<TwoBoneIK*> IKBundler::LimbSolvers() const {
  std::vector<TwoBoneIK*> out;
  for (auto* r : {&LeftHandIK, &RightHandIK, &LeftFootIK, &RightFootIK})
    if (*r) out.push_back(r->Get());
  return out;
}

}  // namespace tv
