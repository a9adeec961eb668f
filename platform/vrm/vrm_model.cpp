/*
 * Holds the name tables and the stateless rules for VRM model data. Bones and expression presets
 * are translated both ways through one table each, indexed by enum value, so table order and enum
 * order must agree. Expression keys are built on the preset lookup, and a model finds its
 * expressions by comparing those keys. The remaining functions answer questions about the
 * skeleton, the licence values, the look-at ranges and the spring joints without changing the
 * model.
 */
#include "platform/vrm/vrm_model.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Each finger takes three entries in a row from the hand outwards, the thumb starting at its
// metacarpal; VrmBoneParent's arithmetic needs the same layout in the enum.
constexpr std::string_view kBoneNames[kVrmBoneCount] = {
    "hips", "spine", "chest", "upperChest", "neck", "head", "leftEye", "rightEye", "jaw",
    "leftUpperLeg", "leftLowerLeg", "leftFoot", "leftToes",
    "rightUpperLeg", "rightLowerLeg", "rightFoot", "rightToes",
    "leftShoulder", "leftUpperArm", "leftLowerArm", "leftHand",
    "rightShoulder", "rightUpperArm", "rightLowerArm", "rightHand",
    "leftThumbMetacarpal", "leftThumbProximal", "leftThumbDistal",
    "leftIndexProximal", "leftIndexIntermediate", "leftIndexDistal",
    "leftMiddleProximal", "leftMiddleIntermediate", "leftMiddleDistal",
    "leftRingProximal", "leftRingIntermediate", "leftRingDistal",
    "leftLittleProximal", "leftLittleIntermediate", "leftLittleDistal",
    "rightThumbMetacarpal", "rightThumbProximal", "rightThumbDistal",
    "rightIndexProximal", "rightIndexIntermediate", "rightIndexDistal",
    "rightMiddleProximal", "rightMiddleIntermediate", "rightMiddleDistal",
    "rightRingProximal", "rightRingIntermediate", "rightRingDistal",
    "rightLittleProximal", "rightLittleIntermediate", "rightLittleDistal",
};

// Custom has no entry here; lookups fall back to it when the table has no match.
constexpr std::string_view kPresetNames[kExpressionPresetCount] = {
    "happy", "angry", "sad", "relaxed", "surprised", "aa", "ih", "ou", "ee", "oh",
    "blink", "blinkLeft", "blinkRight", "lookUp", "lookDown", "lookLeft", "lookRight", "neutral",
};

}  // namespace

std::string_view VrmBoneName(VrmBone bone) {
  int i = static_cast<int>(bone);
  return i >= 0 && i < kVrmBoneCount ? kBoneNames[i] : std::string_view("");
}

// The match is exact and case-sensitive: "hips" gives an index that can be cast to VrmBone, "Hips"
// gives -1.
int VrmBoneFromName(std::string_view name) {
  for (int i = 0; i < kVrmBoneCount; ++i)
    if (kBoneNames[i] == name) return i;
  return -1;
}

// Chest, upper chest, neck, shoulders, toes, eyes, jaw and fingers are optional, so code must cope
// without them.
bool VrmBoneRequired(VrmBone b) {
  switch (b) {
    case VrmBone::Hips: case VrmBone::Spine: case VrmBone::Head:
    case VrmBone::LeftUpperLeg: case VrmBone::LeftLowerLeg: case VrmBone::LeftFoot:
    case VrmBone::RightUpperLeg: case VrmBone::RightLowerLeg: case VrmBone::RightFoot:
    case VrmBone::LeftUpperArm: case VrmBone::LeftLowerArm: case VrmBone::LeftHand:
    case VrmBone::RightUpperArm: case VrmBone::RightLowerArm: case VrmBone::RightHand:
      return true;
    default:
      return false;
  }
}

// Gives the parent in the full skeleton, whether or not a model has that bone. For a model without
// an upper chest, Neck still yields UpperChest, so a caller looking for a present ancestor has to
// keep climbing; -1 at the hips ends the climb.
int VrmBoneParent(VrmBone b) {
  using B = VrmBone;
  auto i = [](B x) { return static_cast<int>(x); };
  switch (b) {
    case B::Hips: return -1;
    case B::Spine: return i(B::Hips);
    case B::Chest: return i(B::Spine);
    case B::UpperChest: return i(B::Chest);
    case B::Neck: return i(B::UpperChest);
    case B::Head: return i(B::Neck);
    case B::LeftEye: case B::RightEye: case B::Jaw: return i(B::Head);
    case B::LeftUpperLeg: case B::RightUpperLeg: return i(B::Hips);
    case B::LeftLowerLeg: return i(B::LeftUpperLeg);
    case B::LeftFoot: return i(B::LeftLowerLeg);
    case B::LeftToes: return i(B::LeftFoot);
    case B::RightLowerLeg: return i(B::RightUpperLeg);
    case B::RightFoot: return i(B::RightLowerLeg);
    case B::RightToes: return i(B::RightFoot);
    case B::LeftShoulder: case B::RightShoulder: return i(B::UpperChest);
    case B::LeftUpperArm: return i(B::LeftShoulder);
    case B::LeftLowerArm: return i(B::LeftUpperArm);
    case B::LeftHand: return i(B::LeftLowerArm);
    case B::RightUpperArm: return i(B::RightShoulder);
    case B::RightLowerArm: return i(B::RightUpperArm);
    case B::RightHand: return i(B::RightLowerArm);
    default: break;
  }
  // Only finger bones should get here. The arithmetic relies on all left-hand fingers preceding
  // the right-hand ones without gaps.
  int n = static_cast<int>(b);
  bool left = n < i(B::RightThumbMetacarpal);
  int first = left ? i(B::LeftThumbMetacarpal) : i(B::RightThumbMetacarpal);
  int k = n - first;  // 0..14: three per finger
  // The first bone of each finger hangs on the hand, the others on the bone before.
  // LeftIndexProximal has k = 3 and yields LeftHand; LeftIndexIntermediate has k = 4 and yields
  // LeftIndexProximal.
  if (k % 3 == 0) return left ? i(B::LeftHand) : i(B::RightHand);
  return n - 1;
}

int VrmHumanoid::Count() const {
  // Node 0 is a valid glTF node, so only negative values count as unassigned.
  return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [](int n) { return n >= 0; }));
}

// In this and the other licence conversions the fallback is the strictest choice, so an unexpected
// value never reads as a wider permission.
std::string_view ToString(AvatarPermission v) {
  switch (v) {
    case AvatarPermission::OnlySeparatelyLicensedPerson: return "onlySeparatelyLicensedPerson";
    case AvatarPermission::Everyone: return "everyone";
    default: return "onlyAuthor";
  }
}

std::string_view ToString(CommercialUsage v) {
  switch (v) {
    case CommercialUsage::PersonalProfit: return "personalProfit";
    case CommercialUsage::Corporation: return "corporation";
    default: return "personalNonProfit";
  }
}

std::string_view ToString(CreditNotation v) { return v == CreditNotation::Unnecessary ? "unnecessary" : "required"; }

std::string_view ToString(Modification v) {
  switch (v) {
    case Modification::AllowModification: return "allowModification";
    case Modification::AllowModificationRedistribution: return "allowModificationRedistribution";
    default: return "prohibited";
  }
}

std::string_view ExpressionPresetName(ExpressionPreset p) {
  int i = static_cast<int>(p);
  return i >= 0 && i < kExpressionPresetCount ? kPresetNames[i] : std::string_view("custom");
}

ExpressionPreset ExpressionPresetFromName(std::string_view name) {
  for (int i = 0; i < kExpressionPresetCount; ++i)
    if (kPresetNames[i] == name) return static_cast<ExpressionPreset>(i);
  // An unknown name and the word "custom" give the same result; FromName keeps the text so the two
  // stay distinct.
  return ExpressionPreset::Custom;
}

ExpressionKey::ExpressionKey(ExpressionPreset p) : preset(p), name(ExpressionPresetName(p)) {}

// The name is not checked against the presets: Custom("happy") stays a custom key, whereas
// FromName("happy") gives the preset.
ExpressionKey ExpressionKey::Custom(std::string n) {
  ExpressionKey k;
  k.preset = ExpressionPreset::Custom;
  k.name = std::move(n);
  return k;
}

ExpressionKey ExpressionKey::FromName(std::string_view name) {
  ExpressionPreset p = ExpressionPresetFromName(name);
  if (p != ExpressionPreset::Custom) return ExpressionKey(p);
  return Custom(std::string(name));
}

// The sign is dropped, so the caller must choose the direction. With an input maximum of 90 and an
// output scale of 10, -45 gives 5, and 200 is capped at 90 and gives 10.
float LookAtRangeMap::Map(float value) const {
  // Written as a negated comparison so that NaN is caught along with zero and negative maxima,
  // before the division.
  if (!(input_max_value > 0)) return 0;
  return std::min(std::fabs(value), input_max_value) / input_max_value * output_scale;
}

// The first match wins if keys repeat. The pointer refers into the model's own list, so it must
// not outlive the model or a change to that list.
const VrmExpression* VrmModel::FindExpression(const ExpressionKey& key) const {
  for (const auto& e : expressions)
    if (e.key == key) return &e;
  return nullptr;
}

size_t VrmModel::SpringJointCount() const {
  size_t n = 0;
  // Joints are added up per spring, so a node listed in two springs counts twice.
  for (const auto& s : springs) n += s.joints.size();
  return n;
}

}  // namespace tv
