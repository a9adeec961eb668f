// Bone numbering helpers of the posing controller: partners, finger bones,
// the mirror rule and the L/R name rule.
#include "posing/pose/custom_pose.h"

namespace tv {

int CustomPose::GetSymmetryBone(int id) {
  using B = HumanoidBone;
  constexpr int kNone = ToInt(B::LastBone);
  if (id < 1 || id > 53) return kNone;
  if (id >= 24) return id <= 38 ? id + 15 : id - 15;  // fingers: same finger, other hand
  switch (static_cast<B>(id)) {
    case B::Spine:
    case B::Chest:
    case B::Neck:
    case B::Head:
    case B::LeftEye:
    case B::RightEye:
    case B::Jaw:
      return kNone;
    default:
      break;
  }
  // Legs, arms, shoulders, toes: left and right ids are neighbours, left odd.
  return id % 2 == 1 ? id + 1 : id - 1;
}

bool CustomPose::IsFingerBone(int id) { return id >= 24 && id <= 53; }

void CustomPose::HandleSpecificMirror(const Quaternion& from, Transform* to) {
  if (to) to->SetLocalRotation(MirrorRotation(from));
}

Transform* CustomPose::FindPartnerByName(const std::string& name, const std::vector<Transform*>& bones) {
  auto replaced = [&](char from, char to) {
    std::string s = name;
    for (char& c : s)
      if (c == from) c = to;
    return s;
  };
  auto find = [&](const std::string& wanted) -> Transform* {
    for (Transform* b : bones)
      if (b && b->Owner()->Name() == wanted) return b;
    return nullptr;
  };
  Transform* partner = nullptr;
  if (name.find('L') != std::string::npos)
    if (Transform* t = find(replaced('L', 'R'))) partner = t;
  if (name.find('R') != std::string::npos)
    if (Transform* t = find(replaced('R', 'L'))) partner = t;
  return partner;
}

Vector3 CustomPose::RoundEular(const Vector3& angles) {
  Vector3 out = angles;
  for (int i = 0; i < 3; ++i)
    if (out[i] > 180.0f) out[i] -= 360.0f;
  return out;
}

void CustomPose::GetChildren(Transform* root, std::vector<Transform*>& list) {
  if (!root) return;
  for (Transform* c : root->Children()) {
    list.push_back(c);
    GetChildren(c, list);
  }
}

}  // namespace tv
