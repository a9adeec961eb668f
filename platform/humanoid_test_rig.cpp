/*
 * Builds a T-posed skeleton of scene objects from hard-coded joint positions, for tests.
 * RightSidePosition holds the table, TestHumanoidRestPosition mirrors it for left bones, and
 * Wanted turns the options into a yes or no per bone. BuildTestHumanoid walks the bone list,
 * creates each wanted bone below its nearest wanted ancestor and collects the transforms in a
 * HumanDescription. The avatar is built from that description at the very end, when the nodes are
 * in place.
 */
#include "platform/humanoid_test_rig.h"

#include <cmath>

namespace tv {

namespace {

using B = HumanoidBone;

// Right-side and centre positions; left bones mirror their right twin.
Vector3 RightSidePosition(B b) {
  // The finger joints are offsets from the hand, so moving it moves them along: the middle
  // proximal joint lands at x = 0.68 + 0.085 = 0.765. A left bone passed in here falls to the
  // default and yields the origin.
  const Vector3 hand(0.68f, 1.42f, 0.0f);
  const Vector3 thumb_dir = glm::normalize(Vector3(1.0f, -0.15f, 1.0f));
  switch (b) {
    case B::Hips: return {0, 1.00f, 0};
    case B::Spine: return {0, 1.10f, -0.01f};
    case B::Chest: return {0, 1.22f, -0.01f};
    case B::UpperChest: return {0, 1.34f, -0.01f};
    case B::Neck: return {0, 1.46f, -0.02f};
    case B::Head: return {0, 1.56f, -0.01f};
    case B::RightEye: return {0.03f, 1.63f, 0.08f};
    case B::Jaw: return {0, 1.58f, 0.03f};
    case B::RightUpperLeg: return {0.09f, 0.95f, 0};
    case B::RightLowerLeg: return {0.09f, 0.52f, 0.005f};
    case B::RightFoot: return {0.09f, 0.08f, -0.01f};
    case B::RightToes: return {0.09f, 0.02f, 0.12f};
    case B::RightShoulder: return {0.03f, 1.42f, -0.01f};
    case B::RightUpperArm: return {0.14f, 1.42f, -0.01f};
    case B::RightLowerArm: return {0.41f, 1.42f, -0.01f};
    case B::RightHand: return hand;
    case B::RightThumbProximal: return hand + Vector3(0.02f, -0.01f, 0.025f);
    case B::RightThumbIntermediate: return hand + Vector3(0.02f, -0.01f, 0.025f) + 0.035f * thumb_dir;
    case B::RightThumbDistal: return hand + Vector3(0.02f, -0.01f, 0.025f) + 0.065f * thumb_dir;
    case B::RightIndexProximal: return hand + Vector3(0.080f, 0, 0.03f);
    case B::RightIndexIntermediate: return hand + Vector3(0.120f, 0, 0.03f);
    case B::RightIndexDistal: return hand + Vector3(0.145f, 0, 0.03f);
    case B::RightMiddleProximal: return hand + Vector3(0.085f, 0, 0.01f);
    case B::RightMiddleIntermediate: return hand + Vector3(0.130f, 0, 0.01f);
    case B::RightMiddleDistal: return hand + Vector3(0.158f, 0, 0.01f);
    case B::RightRingProximal: return hand + Vector3(0.080f, 0, -0.01f);
    case B::RightRingIntermediate: return hand + Vector3(0.122f, 0, -0.01f);
    case B::RightRingDistal: return hand + Vector3(0.148f, 0, -0.01f);
    case B::RightLittleProximal: return hand + Vector3(0.070f, 0, -0.03f);
    case B::RightLittleIntermediate: return hand + Vector3(0.100f, 0, -0.03f);
    case B::RightLittleDistal: return hand + Vector3(0.120f, 0, -0.03f);
    default: return {0, 0, 0};
  }
}

bool Wanted(B b, const TestHumanoidOptions& o) {
  int id = ToInt(b);
  // Relies on the finger ids of both hands forming one unbroken range in the enum.
  if (id >= ToInt(B::LeftThumbProximal) && id <= ToInt(B::RightLittleDistal)) return o.fingers;
  switch (b) {
    case B::Chest: return o.chest;
    case B::UpperChest: return o.upper_chest;
    case B::Neck: return o.neck;
    case B::LeftShoulder:
    case B::RightShoulder: return o.shoulders;
    case B::LeftToes:
    case B::RightToes: return o.toes;
    case B::LeftEye:
    case B::RightEye: return o.eyes;
    case B::Jaw: return o.jaw;
    default: return true;
  }
}

// A fixed, arbitrary rotation per bone.
Quaternion SkewFor(int id) {
  // Deterministic, so a rig comes out the same in each run: id 3 gives a = 122, b = 188 mod 170 -
  // 85 = -67 and c = 218. The offset keeps b within [-85, 85).
  float a = std::fmod(37.0f * static_cast<float>(id) + 11.0f, 360.0f);
  float b = std::fmod(53.0f * static_cast<float>(id) + 29.0f, 170.0f) - 85.0f;
  float c = std::fmod(71.0f * static_cast<float>(id) + 5.0f, 360.0f);
  return Quat::Euler(b, a, c);
}

}  // namespace

Vector3 TestHumanoidRestPosition(HumanoidBone bone) {
  std::string_view name = HumanoidBoneName(bone);
  if (name.starts_with("Left")) {
    // Swaps the prefix, so "LeftHand" looks up "RightHand" and returns (-0.68, 1.42, 0). Each left
    // bone needs a right twin of that name, since the result is dereferenced directly.
    auto twin = HumanoidBoneFromName("Right" + std::string(name.substr(4)));
    Vector3 p = RightSidePosition(*twin);
    return {-p.x, p.y, p.z};
  }
  return RightSidePosition(bone);
}

SceneObject* BuildTestHumanoid(Scene& scene, const TestHumanoidOptions& options, const std::string& name) {
  SceneObject* root = scene.CreateObject(name);
  Transform* root_t = root->GetTransform();
  Transform* armature = root_t;
  if (options.extra_nodes) armature = scene.CreateObject("Armature", root_t)->GetTransform();

  HumanDescription desc;
  // Parents come before children in this walk: follow the humanoid parent
  // chain, skipping left-out bones.
  auto make = [&](auto&& self, B b) -> Transform* {
    // Already made, as the parent of an earlier bone; without this test it would be created twice.
    if (desc[b]) return desc[b];
    B p = HumanoidBoneParent(b);
    while (p != B::LastBone && !Wanted(p, options)) p = HumanoidBoneParent(p);
    // The recursive call finishes the parent's position and rotation before the child exists, so
    // later steps do not shift a child already placed.
    Transform* parent = p == B::LastBone ? armature : self(self, p);
    SceneObject* obj = scene.CreateObject(std::string(HumanoidBoneName(b)), parent);
    Transform* t = obj->GetTransform();
    t->SetPosition(TestHumanoidRestPosition(b) * options.scale);
    if (options.skewed_frames) t->SetRotation(SkewFor(ToInt(b)));
    desc[b] = t;
    return t;
  };
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    B b = static_cast<B>(i);
    if (Wanted(b, options)) make(make, b);
  }
  if (options.extra_nodes) {
    Transform* head = desc[B::Head];
    Transform* hair = scene.CreateObject("HairRoot", head)->GetTransform();
    hair->SetLocalPosition(Vector3(0, 0.1f, -0.05f));
    Transform* tip = scene.CreateObject("HairTip", hair)->GetTransform();
    tip->SetLocalPosition(Vector3(0, -0.1f, -0.02f));
  }
  root->AddComponent<Animator>()->BuildAvatar(desc);
  return root;
}

}  // namespace tv
