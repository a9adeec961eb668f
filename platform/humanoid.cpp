/*
 * Translates between the joint rotations of one skeleton and a pose of muscle values that fits any
 * humanoid skeleton. Avatar::Build checks the bone assignment and records each bone's rest pose
 * and muscle axes; Animator keeps that avatar with the bone references, and HumanPoseHandler takes
 * both over to read and write poses. Reading turns a local rotation into a normalized one, then
 * into angles, then into muscle values; writing goes the other way. Build takes the current
 * transforms as the rest pose, so the character must stand in it at that moment, and BuildAvatar
 * must come before the handler is constructed.
 */
#include "platform/humanoid.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/errors.h"

namespace tv {

namespace {

using B = HumanoidBone;
using A = MuscleAxis;

// Indexed by the numeric value of HumanoidBone, so the order must follow the enum. The extra last
// entry gives LastBone a printable name.
constexpr std::string_view kBoneNames[kHumanoidBoneCount + 1] = {
    "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine",
    "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw",
    "LeftThumbProximal", "LeftThumbIntermediate", "LeftThumbDistal", "LeftIndexProximal", "LeftIndexIntermediate",
    "LeftIndexDistal", "LeftMiddleProximal", "LeftMiddleIntermediate", "LeftMiddleDistal", "LeftRingProximal",
    "LeftRingIntermediate", "LeftRingDistal", "LeftLittleProximal", "LeftLittleIntermediate", "LeftLittleDistal",
    "RightThumbProximal", "RightThumbIntermediate", "RightThumbDistal", "RightIndexProximal",
    "RightIndexIntermediate", "RightIndexDistal", "RightMiddleProximal", "RightMiddleIntermediate",
    "RightMiddleDistal", "RightRingProximal", "RightRingIntermediate", "RightRingDistal", "RightLittleProximal",
    "RightLittleIntermediate", "RightLittleDistal", "UpperChest", "LastBone"};

// The position in this table is the muscle's index in HumanoidPose::muscles, so reordering entries
// changes what stored poses mean. The two numbers are the degrees reached at -1 and at +1. The
// first must stay below zero and the second above it, because DegreesToMuscle divides by them. A
// bone and axis pair appears once at most; BoneMuscle would find only the first of two.
const MuscleInfo kMuscles[kHumanoidMuscleCount] = {
    {"Spine Front-Back", B::Spine, A::Primary, -40.0f, 40.0f},  // 0
    {"Spine Left-Right", B::Spine, A::Secondary, -40.0f, 40.0f},  // 1
    {"Spine Twist Left-Right", B::Spine, A::Twist, -40.0f, 40.0f},  // 2
    {"Chest Front-Back", B::Chest, A::Primary, -40.0f, 40.0f},  // 3
    {"Chest Left-Right", B::Chest, A::Secondary, -40.0f, 40.0f},  // 4
    {"Chest Twist Left-Right", B::Chest, A::Twist, -40.0f, 40.0f},  // 5
    {"UpperChest Front-Back", B::UpperChest, A::Primary, -20.0f, 20.0f},  // 6
    {"UpperChest Left-Right", B::UpperChest, A::Secondary, -20.0f, 20.0f},  // 7
    {"UpperChest Twist Left-Right", B::UpperChest, A::Twist, -20.0f, 20.0f},  // 8
    {"Neck Nod Down-Up", B::Neck, A::Primary, -40.0f, 40.0f},  // 9
    {"Neck Tilt Left-Right", B::Neck, A::Secondary, -40.0f, 40.0f},  // 10
    {"Neck Turn Left-Right", B::Neck, A::Twist, -40.0f, 40.0f},  // 11
    {"Head Nod Down-Up", B::Head, A::Primary, -40.0f, 40.0f},  // 12
    {"Head Tilt Left-Right", B::Head, A::Secondary, -40.0f, 40.0f},  // 13
    {"Head Turn Left-Right", B::Head, A::Twist, -40.0f, 40.0f},  // 14
    {"Left Eye Down-Up", B::LeftEye, A::Primary, -10.0f, 15.0f},  // 15
    {"Left Eye In-Out", B::LeftEye, A::Secondary, -20.0f, 20.0f},  // 16
    {"Right Eye Down-Up", B::RightEye, A::Primary, -10.0f, 15.0f},  // 17
    {"Right Eye In-Out", B::RightEye, A::Secondary, -20.0f, 20.0f},  // 18
    {"Jaw Close", B::Jaw, A::Primary, -10.0f, 10.0f},  // 19
    {"Jaw Left-Right", B::Jaw, A::Secondary, -10.0f, 10.0f},  // 20
    {"Left Upper Leg Front-Back", B::LeftUpperLeg, A::Primary, -90.0f, 50.0f},  // 21
    {"Left Upper Leg In-Out", B::LeftUpperLeg, A::Secondary, -60.0f, 60.0f},  // 22
    {"Left Upper Leg Twist In-Out", B::LeftUpperLeg, A::Twist, -60.0f, 60.0f},  // 23
    {"Left Lower Leg Stretch", B::LeftLowerLeg, A::Primary, -80.0f, 80.0f},  // 24
    {"Left Lower Leg Twist In-Out", B::LeftLowerLeg, A::Twist, -90.0f, 90.0f},  // 25
    {"Left Foot Up-Down", B::LeftFoot, A::Primary, -50.0f, 50.0f},  // 26
    {"Left Foot Twist In-Out", B::LeftFoot, A::Twist, -30.0f, 30.0f},  // 27
    {"Left Toes Up-Down", B::LeftToes, A::Primary, -50.0f, 50.0f},  // 28
    {"Right Upper Leg Front-Back", B::RightUpperLeg, A::Primary, -90.0f, 50.0f},  // 29
    {"Right Upper Leg In-Out", B::RightUpperLeg, A::Secondary, -60.0f, 60.0f},  // 30
    {"Right Upper Leg Twist In-Out", B::RightUpperLeg, A::Twist, -60.0f, 60.0f},  // 31
    {"Right Lower Leg Stretch", B::RightLowerLeg, A::Primary, -80.0f, 80.0f},  // 32
    {"Right Lower Leg Twist In-Out", B::RightLowerLeg, A::Twist, -90.0f, 90.0f},  // 33
    {"Right Foot Up-Down", B::RightFoot, A::Primary, -50.0f, 50.0f},  // 34
    {"Right Foot Twist In-Out", B::RightFoot, A::Twist, -30.0f, 30.0f},  // 35
    {"Right Toes Up-Down", B::RightToes, A::Primary, -50.0f, 50.0f},  // 36
    {"Left Shoulder Down-Up", B::LeftShoulder, A::Primary, -15.0f, 30.0f},  // 37
    {"Left Shoulder Front-Back", B::LeftShoulder, A::Secondary, -15.0f, 15.0f},  // 38
    {"Left Arm Down-Up", B::LeftUpperArm, A::Primary, -60.0f, 100.0f},  // 39
    {"Left Arm Front-Back", B::LeftUpperArm, A::Secondary, -100.0f, 100.0f},  // 40
    {"Left Arm Twist In-Out", B::LeftUpperArm, A::Twist, -90.0f, 90.0f},  // 41
    {"Left Forearm Stretch", B::LeftLowerArm, A::Primary, -80.0f, 80.0f},  // 42
    {"Left Forearm Twist In-Out", B::LeftLowerArm, A::Twist, -90.0f, 90.0f},  // 43
    {"Left Hand Down-Up", B::LeftHand, A::Primary, -80.0f, 80.0f},  // 44
    {"Left Hand In-Out", B::LeftHand, A::Secondary, -40.0f, 40.0f},  // 45
    {"Right Shoulder Down-Up", B::RightShoulder, A::Primary, -15.0f, 30.0f},  // 46
    {"Right Shoulder Front-Back", B::RightShoulder, A::Secondary, -15.0f, 15.0f},  // 47
    {"Right Arm Down-Up", B::RightUpperArm, A::Primary, -60.0f, 100.0f},  // 48
    {"Right Arm Front-Back", B::RightUpperArm, A::Secondary, -100.0f, 100.0f},  // 49
    {"Right Arm Twist In-Out", B::RightUpperArm, A::Twist, -90.0f, 90.0f},  // 50
    {"Right Forearm Stretch", B::RightLowerArm, A::Primary, -80.0f, 80.0f},  // 51
    {"Right Forearm Twist In-Out", B::RightLowerArm, A::Twist, -90.0f, 90.0f},  // 52
    {"Right Hand Down-Up", B::RightHand, A::Primary, -80.0f, 80.0f},  // 53
    {"Right Hand In-Out", B::RightHand, A::Secondary, -40.0f, 40.0f},  // 54
    {"LeftHand.Thumb.1 Stretched", B::LeftThumbProximal, A::Primary, -20.0f, 20.0f},  // 55
    {"LeftHand.Thumb.Spread", B::LeftThumbProximal, A::Secondary, -25.0f, 25.0f},  // 56
    {"LeftHand.Thumb.2 Stretched", B::LeftThumbIntermediate, A::Primary, -40.0f, 35.0f},  // 57
    {"LeftHand.Thumb.3 Stretched", B::LeftThumbDistal, A::Primary, -40.0f, 35.0f},  // 58
    {"LeftHand.Index.1 Stretched", B::LeftIndexProximal, A::Primary, -50.0f, 50.0f},  // 59
    {"LeftHand.Index.Spread", B::LeftIndexProximal, A::Secondary, -20.0f, 20.0f},  // 60
    {"LeftHand.Index.2 Stretched", B::LeftIndexIntermediate, A::Primary, -45.0f, 45.0f},  // 61
    {"LeftHand.Index.3 Stretched", B::LeftIndexDistal, A::Primary, -45.0f, 45.0f},  // 62
    {"LeftHand.Middle.1 Stretched", B::LeftMiddleProximal, A::Primary, -50.0f, 50.0f},  // 63
    {"LeftHand.Middle.Spread", B::LeftMiddleProximal, A::Secondary, -7.5f, 7.5f},  // 64
    {"LeftHand.Middle.2 Stretched", B::LeftMiddleIntermediate, A::Primary, -45.0f, 45.0f},  // 65
    {"LeftHand.Middle.3 Stretched", B::LeftMiddleDistal, A::Primary, -45.0f, 45.0f},  // 66
    {"LeftHand.Ring.1 Stretched", B::LeftRingProximal, A::Primary, -50.0f, 50.0f},  // 67
    {"LeftHand.Ring.Spread", B::LeftRingProximal, A::Secondary, -7.5f, 7.5f},  // 68
    {"LeftHand.Ring.2 Stretched", B::LeftRingIntermediate, A::Primary, -45.0f, 45.0f},  // 69
    {"LeftHand.Ring.3 Stretched", B::LeftRingDistal, A::Primary, -45.0f, 45.0f},  // 70
    {"LeftHand.Little.1 Stretched", B::LeftLittleProximal, A::Primary, -50.0f, 50.0f},  // 71
    {"LeftHand.Little.Spread", B::LeftLittleProximal, A::Secondary, -20.0f, 20.0f},  // 72
    {"LeftHand.Little.2 Stretched", B::LeftLittleIntermediate, A::Primary, -45.0f, 45.0f},  // 73
    {"LeftHand.Little.3 Stretched", B::LeftLittleDistal, A::Primary, -45.0f, 45.0f},  // 74
    {"RightHand.Thumb.1 Stretched", B::RightThumbProximal, A::Primary, -20.0f, 20.0f},  // 75
    {"RightHand.Thumb.Spread", B::RightThumbProximal, A::Secondary, -25.0f, 25.0f},  // 76
    {"RightHand.Thumb.2 Stretched", B::RightThumbIntermediate, A::Primary, -40.0f, 35.0f},  // 77
    {"RightHand.Thumb.3 Stretched", B::RightThumbDistal, A::Primary, -40.0f, 35.0f},  // 78
    {"RightHand.Index.1 Stretched", B::RightIndexProximal, A::Primary, -50.0f, 50.0f},  // 79
    {"RightHand.Index.Spread", B::RightIndexProximal, A::Secondary, -20.0f, 20.0f},  // 80
    {"RightHand.Index.2 Stretched", B::RightIndexIntermediate, A::Primary, -45.0f, 45.0f},  // 81
    {"RightHand.Index.3 Stretched", B::RightIndexDistal, A::Primary, -45.0f, 45.0f},  // 82
    {"RightHand.Middle.1 Stretched", B::RightMiddleProximal, A::Primary, -50.0f, 50.0f},  // 83
    {"RightHand.Middle.Spread", B::RightMiddleProximal, A::Secondary, -7.5f, 7.5f},  // 84
    {"RightHand.Middle.2 Stretched", B::RightMiddleIntermediate, A::Primary, -45.0f, 45.0f},  // 85
    {"RightHand.Middle.3 Stretched", B::RightMiddleDistal, A::Primary, -45.0f, 45.0f},  // 86
    {"RightHand.Ring.1 Stretched", B::RightRingProximal, A::Primary, -50.0f, 50.0f},  // 87
    {"RightHand.Ring.Spread", B::RightRingProximal, A::Secondary, -7.5f, 7.5f},  // 88
    {"RightHand.Ring.2 Stretched", B::RightRingIntermediate, A::Primary, -45.0f, 45.0f},  // 89
    {"RightHand.Ring.3 Stretched", B::RightRingDistal, A::Primary, -45.0f, 45.0f},  // 90
    {"RightHand.Little.1 Stretched", B::RightLittleProximal, A::Primary, -50.0f, 50.0f},  // 91
    {"RightHand.Little.Spread", B::RightLittleProximal, A::Secondary, -20.0f, 20.0f},  // 92
    {"RightHand.Little.2 Stretched", B::RightLittleIntermediate, A::Primary, -45.0f, 45.0f},  // 93
    {"RightHand.Little.3 Stretched", B::RightLittleDistal, A::Primary, -45.0f, 45.0f},  // 94
};

constexpr int Id(B b) { return static_cast<int>(b); }

// Goes by the name's prefix, so centre bones such as Hips and Jaw count as not left, like the
// right ones.
bool IsLeft(B b) { return HumanoidBoneName(b).starts_with("Left"); }

// Relies on the finger bones being consecutive in the enum: five fingers of three joints for the
// left hand, then the same for the right. RightIndexProximal lies 18 after LeftThumbProximal, so
// its joint is 18 % 3 = 0 and its finger (18 % 15) / 3 = 1.
bool IsFinger(B b) { return Id(b) >= Id(B::LeftThumbProximal) && Id(b) <= Id(B::RightLittleDistal); }
// 0 proximal, 1 intermediate, 2 distal.
int FingerJoint(B b) { return (Id(b) - Id(B::LeftThumbProximal)) % 3; }
// 0 thumb, 1 index, 2 middle, 3 ring, 4 little.
int FingerIndex(B b) { return ((Id(b) - Id(B::LeftThumbProximal)) % 15) / 3; }

// The bone that carries a missing bone's muscles, LastBone for none.
B CarrierBone(B b) {
  // Callers follow this as a chain: UpperChest goes to Chest, then to Spine. The chains end at
  // Spine, Head or an upper arm, which are required bones, so these muscles find a carrier in a
  // built avatar. Bones that fall to the default, such as toes, fingers, eyes and jaw, pass
  // nothing on, and their muscles have no effect when they are missing.
  switch (b) {
    case B::Chest: return B::Spine;
    case B::UpperChest: return B::Chest;
    case B::Neck: return B::Head;
    case B::LeftShoulder: return B::LeftUpperArm;
    case B::RightShoulder: return B::RightUpperArm;
    default: return B::LastBone;
  }
}

// Body directions the muscle axes are made from. O is the side's outward
// direction (the body's right for centre and right bones, its left for left
// bones); Thumb is the thumb's curl axis O + U - F.
enum class Nom : uint8_t { O, U, F, Thumb };

// A recipe for a bone's axes before its real direction is known. Build makes the primary and
// secondary directions perpendicular to the bone and takes the twist axis from the bone's
// direction itself.
struct FrameDef {
  Nom primary;
  float primary_sign;
  Nom secondary;
  float secondary_sign;
  float twist_sign;  // 0: the bone has no twist muscle
};

// Axes for the right side and the centre; the left side takes them mirrored.
FrameDef FrameFor(B b) {
  if (IsFinger(b)) {
    // Index and middle finger get the opposite spread sign to ring and little finger, so equal
    // spread values turn the two pairs in opposite directions.
    int finger = FingerIndex(b);
    if (finger == 0) return {Nom::Thumb, 1, Nom::U, -1, 0};
    // Curl toward the palm; spread away from the middle of the hand.
    return {Nom::F, -1, Nom::U, finger <= 2 ? -1.0f : 1.0f, 0};
  }
  switch (b) {
    case B::Spine:
    case B::Chest:
    case B::UpperChest:
    case B::Neck:
    // With right = +x, up = +y and forward = +z, the primary axis is -x. A positive turn about it
    // moves the top of the spine toward (-x) × (+y) = -z, backward, which matches the order in
    // "Front-Back": front is negative, back positive.
    case B::Head: return {Nom::O, -1, Nom::F, -1, 1};
    case B::LeftEye:
    case B::RightEye: return {Nom::O, -1, Nom::U, 1, 0};
    case B::Jaw: return {Nom::O, 1, Nom::U, 1, 0};
    case B::LeftUpperLeg:
    case B::RightUpperLeg:
    case B::LeftLowerLeg:
    case B::RightLowerLeg: return {Nom::O, 1, Nom::F, 1, -1};
    case B::LeftFoot:
    case B::RightFoot: return {Nom::O, 1, Nom::U, 1, -1};
    case B::LeftToes:
    case B::RightToes: return {Nom::O, 1, Nom::U, 1, 0};
    case B::LeftShoulder:
    case B::RightShoulder: return {Nom::F, 1, Nom::U, 1, 0};
    case B::LeftUpperArm:
    case B::RightUpperArm: return {Nom::F, 1, Nom::U, 1, -1};
    case B::LeftLowerArm:
    case B::RightLowerArm: return {Nom::U, -1, Nom::F, 1, -1};
    case B::LeftHand:
    case B::RightHand: return {Nom::F, 1, Nom::U, 1, 0};
    default: return {Nom::O, 1, Nom::U, 1, 0};
  }
}

// Bones whose position gives a bone's direction, first present one wins.
struct Children {
  // In order of preference; only the first count entries are meaningful.
  B list[4];
  int count;
};

Children ChildrenFor(B b) {
  if (IsFinger(b)) {
    int j = FingerJoint(b);
    // The distal joint stands in when the intermediate one is missing. Adding to the id works
    // because the joints of a finger are consecutive.
    if (j == 0) return {{static_cast<B>(Id(b) + 1), static_cast<B>(Id(b) + 2)}, 2};
    if (j == 1) return {{static_cast<B>(Id(b) + 1)}, 1};
    return {{}, 0};
  }
  switch (b) {
    case B::Hips: return {{B::Spine}, 1};
    // Chest, UpperChest and Neck are optional, so the list reaches up to the required Head.
    case B::Spine: return {{B::Chest, B::UpperChest, B::Neck, B::Head}, 4};
    case B::Chest: return {{B::UpperChest, B::Neck, B::Head}, 3};
    case B::UpperChest: return {{B::Neck, B::Head}, 2};
    case B::Neck: return {{B::Head}, 1};
    case B::LeftUpperLeg: return {{B::LeftLowerLeg}, 1};
    case B::RightUpperLeg: return {{B::RightLowerLeg}, 1};
    case B::LeftLowerLeg: return {{B::LeftFoot}, 1};
    case B::RightLowerLeg: return {{B::RightFoot}, 1};
    case B::LeftFoot: return {{B::LeftToes}, 1};
    case B::RightFoot: return {{B::RightToes}, 1};
    case B::LeftShoulder: return {{B::LeftUpperArm}, 1};
    case B::RightShoulder: return {{B::RightUpperArm}, 1};
    case B::LeftUpperArm: return {{B::LeftLowerArm}, 1};
    case B::RightUpperArm: return {{B::RightLowerArm}, 1};
    case B::LeftLowerArm: return {{B::LeftHand}, 1};
    case B::RightLowerArm: return {{B::RightHand}, 1};
    case B::LeftHand:
      // The middle finger comes first because it lies nearest the hand's centre line; the others
      // serve when it is missing.
      return {{B::LeftMiddleProximal, B::LeftIndexProximal, B::LeftRingProximal, B::LeftLittleProximal}, 4};
    case B::RightHand:
      return {{B::RightMiddleProximal, B::RightIndexProximal, B::RightRingProximal, B::RightLittleProximal}, 4};
    default: return {{}, 0};
  }
}

// Direction of a bone that has no present child: a body direction for the
// head and the forward-pointing bones, else (zero) the parent's direction.
Vector3 EndDirection(B b, const Vector3& up, const Vector3& forward) {
  // The zero vector means "no answer" to Build, which then asks the parent. This happens for a
  // distal finger joint, or for a hand without finger bones.
  switch (b) {
    case B::Head: return up;
    case B::LeftEye:
    case B::RightEye:
    case B::Jaw:
    case B::LeftFoot:
    case B::RightFoot:
    case B::LeftToes:
    case B::RightToes: return forward;
    default: return Vector3(0.0f);
  }
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) { return Finite(Vector3(q.x, q.y, q.z)) && std::isfinite(q.w); }

// Any unit vector perpendicular to unit `d`.
Vector3 Perpendicular(const Vector3& d) {
  // The cross product shrinks to nothing when both vectors are parallel, so a nearly vertical d is
  // crossed with z instead of y: d = (0, 1, 0) gives (1, 0, 0).
  Vector3 c = glm::cross(d, std::fabs(d.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1));
  return glm::normalize(c);
}

}  // namespace

// ------------------------------------------------------------------ bones

std::string_view HumanoidBoneName(HumanoidBone bone) {
  int i = ToInt(bone);
  // The upper bound is inclusive on purpose: LastBone has a name, while anything beyond yields an
  // empty view.
  if (i < 0 || i > kHumanoidBoneCount) return {};
  return kBoneNames[i];
}

std::optional<HumanoidBone> HumanoidBoneFromName(std::string_view name) {
  // The comparison is exact, case included, and stops before "LastBone", so that text is not
  // accepted as a bone.
  for (int i = 0; i < kHumanoidBoneCount; ++i)
    if (kBoneNames[i] == name) return static_cast<HumanoidBone>(i);
  return std::nullopt;
}

// Gives the parent in the full skeleton, whether or not a character has that bone;
// Avatar::PresentParent skips the missing ones. LastBone for Hips is what ends such upward walks.
HumanoidBone HumanoidBoneParent(HumanoidBone b) {
  if (IsFinger(b)) {
    if (FingerJoint(b) > 0) return static_cast<B>(Id(b) - 1);
    // Only proximal joints get here. The left hand's fingers all have ids below
    // RightThumbProximal.
    return Id(b) < Id(B::RightThumbProximal) ? B::LeftHand : B::RightHand;
  }
  switch (b) {
    case B::LeftUpperLeg:
    case B::RightUpperLeg:
    case B::Spine: return B::Hips;
    case B::LeftLowerLeg: return B::LeftUpperLeg;
    case B::RightLowerLeg: return B::RightUpperLeg;
    case B::LeftFoot: return B::LeftLowerLeg;
    case B::RightFoot: return B::RightLowerLeg;
    case B::LeftToes: return B::LeftFoot;
    case B::RightToes: return B::RightFoot;
    case B::Chest: return B::Spine;
    case B::UpperChest: return B::Chest;
    case B::Neck:
    case B::LeftShoulder:
    case B::RightShoulder: return B::UpperChest;
    case B::Head: return B::Neck;
    case B::LeftEye:
    case B::RightEye:
    case B::Jaw: return B::Head;
    case B::LeftUpperArm: return B::LeftShoulder;
    case B::RightUpperArm: return B::RightShoulder;
    case B::LeftLowerArm: return B::LeftUpperArm;
    case B::RightLowerArm: return B::RightUpperArm;
    case B::LeftHand: return B::LeftLowerArm;
    case B::RightHand: return B::RightLowerArm;
    default: return B::LastBone;
  }
}

// Build refuses a character that lacks one of these. Chest, UpperChest, Neck and the shoulders are
// optional because CarrierBone can redirect their muscles.
bool IsRequiredHumanoidBone(HumanoidBone b) {
  switch (b) {
    case B::Hips:
    case B::Spine:
    case B::Head:
    case B::LeftUpperLeg:
    case B::RightUpperLeg:
    case B::LeftLowerLeg:
    case B::RightLowerLeg:
    case B::LeftFoot:
    case B::RightFoot:
    case B::LeftUpperArm:
    case B::RightUpperArm:
    case B::LeftLowerArm:
    case B::RightLowerArm:
    case B::LeftHand:
    case B::RightHand: return true;
    default: return false;
  }
}

// ------------------------------------------------------------------ muscles

const MuscleInfo& GetMuscleInfo(int index) {
  if (index < 0 || index >= kHumanoidMuscleCount) throw std::out_of_range("muscle index " + std::to_string(index));
  return kMuscles[index];
}

int MuscleIndexFromName(std::string_view name) {
  for (int i = 0; i < kHumanoidMuscleCount; ++i)
    if (kMuscles[i].name == name) return i;
  return -1;
}

// Returns -1 when the bone has no muscle on that axis, as for LeftFoot and Secondary. It scans the
// whole table, so Build stores the results in each bone's muscle array for the pose code.
int BoneMuscle(HumanoidBone bone, MuscleAxis axis) {
  for (int i = 0; i < kHumanoidMuscleCount; ++i)
    if (kMuscles[i].bone == bone && kMuscles[i].axis == axis) return i;
  return -1;
}

// Each side of zero has its own scale. For "Left Arm Down-Up" (-60 to 100), 0.5 gives 50 degrees
// and -0.5 gives 0.5 * -60 = -30. Values beyond 1 are not clamped and go past the limit. The index
// is not checked here, unlike in GetMuscleInfo.
float MuscleToDegrees(int index, float value) {
  const MuscleInfo& m = kMuscles[index];
  return value >= 0.0f ? value * m.high : -value * m.low;
}

// Exact counterpart of MuscleToDegrees: for limits -60 and 100, -30 degrees gives 30 / -60 = -0.5.
float DegreesToMuscle(int index, float degrees) {
  const MuscleInfo& m = kMuscles[index];
  return degrees >= 0.0f ? degrees / m.high : -degrees / m.low;
}

// ------------------------------------------------------------------ avatar

const Avatar::Bone& Avatar::bone(HumanoidBone b) const {
  // Throws only for an id out of range. A bone the character lacks still returns its entry, so
  // callers must look at present or ask HasBone.
  int i = ToInt(b);
  if (i < 0 || i >= kHumanoidBoneCount) throw std::out_of_range("humanoid bone " + std::to_string(i));
  return bones_[static_cast<size_t>(i)];
}

bool Avatar::HasBone(HumanoidBone b) const {
  int i = ToInt(b);
  return i >= 0 && i < kHumanoidBoneCount && bones_[static_cast<size_t>(i)].present;
}

// On a character without Neck, UpperChest and Chest, the Head's present parent is Spine.
HumanoidBone Avatar::PresentParent(HumanoidBone b) const {
  for (B p = HumanoidBoneParent(b); p != B::LastBone; p = HumanoidBoneParent(p))
    if (HasBone(p)) return p;
  return B::LastBone;
}

// Uses the muscle's own bone, not its carrier, and does not check that the bone is present.
Vector3 Avatar::MuscleAxisVector(int muscle) const {
  const MuscleInfo& m = GetMuscleInfo(muscle);
  return bone(m.bone).axis[static_cast<int>(m.axis)];
}

// The inverse of NormalizedFromLocal. An identity n gives back the rest rotation, because
// inverse(to_normalized) * rest_rot equals rest_local.
Quaternion Avatar::LocalFromNormalized(HumanoidBone b, const Quaternion& n) const {
  const Bone& e = bone(b);
  return glm::inverse(e.to_normalized) * n * e.rest_rot;
}

// Expresses the bone's turn away from rest in the root's axes, so differently oriented joints
// become comparable. In the rest pose, to_normalized * rest_local is rest_rot, and multiplying by
// its inverse leaves identity.
Quaternion Avatar::NormalizedFromLocal(HumanoidBone b, const Quaternion& local) const {
  const Bone& e = bone(b);
  return e.to_normalized * local * e.rest_rot_inv;
}

Quaternion Avatar::RotationFromAngles(HumanoidBone b, const Vector3& angles) const {
  const Bone& e = bone(b);
  // The first two angles form one rotation vector rather than two successive turns, so neither
  // comes before the other: 30 and 40 degrees make a single 50 degree turn about 0.6 * axis[0] +
  // 0.8 * axis[1].
  Vector3 v = (angles.x * e.axis[0] + angles.y * e.axis[1]) * kDeg2Rad;
  float a = glm::length(v);
  Quaternion swing = Quat::Identity();
  // Dividing by a length of zero would give NaN; a swing this small stays identity.
  if (a > 1e-9f) {
    float s = std::sin(0.5f * a) / a;
    swing = Quaternion(std::cos(0.5f * a), v.x * s, v.y * s, v.z * s);
  }
  if (angles.z == 0.0f) return swing;
  float h = 0.5f * angles.z * kDeg2Rad;
  float s = std::sin(h);
  const Vector3& t = e.axis[2];
  // The right factor acts first: the bone twists about its rest direction and is then swung.
  // AnglesFromRotation must take the parts off in the matching order.
  return swing * Quaternion(std::cos(h), t.x * s, t.y * s, t.z * s);
}

// Undoes RotationFromAngles by splitting the rotation into swing * twist. This depends on the
// three axes being unit length and perpendicular to each other, as Build makes them. The input
// need not be normalized, since only ratios of its components are used.
Vector3 Avatar::AnglesFromRotation(HumanoidBone b, const Quaternion& n_in) const {
  const Bone& e = bone(b);
  Quaternion n = n_in;
  float len2 = n.w * n.w + n.x * n.x + n.y * n.y + n.z * n.z;
  // Written as a negated comparison so that NaN is caught too. A zero or non-finite quaternion
  // reads as no rotation.
  if (!(len2 > 0.0f) || !std::isfinite(len2)) return Vector3(0.0f);
  // q and -q are the same rotation. Choosing w >= 0 keeps the twist between -180 and 180 degrees.
  if (n.w < 0.0f) n = -n;
  const Vector3& t = e.axis[2];
  // Twist about t, then the swing that is left.
  float p = n.x * t.x + n.y * t.y + n.z * t.z;
  float twist = 0.0f;
  Quaternion swing = n;
  float tl = std::sqrt(n.w * n.w + p * p);
  // For a half turn about an axis perpendicular to t, both w and p vanish and the twist is
  // undefined. It then stays 0 and the whole rotation counts as swing.
  if (tl > 1e-9f) {
    twist = 2.0f * std::atan2(p, n.w);
    Quaternion tq(n.w / tl, t.x * p / tl, t.y * p / tl, t.z * p / tl);
    // From n = swing * twist, multiplying by the inverse twist on the right leaves the swing;
    // conjugating is enough because tq has unit length.
    swing = n * glm::conjugate(tq);
  }
  if (swing.w < 0.0f) swing = -swing;
  Vector3 sv(swing.x, swing.y, swing.z);
  float sl = glm::length(sv);
  Vector3 rot(0.0f);
  // Rebuilds the rotation vector, axis times angle in radians, so that the dot products below
  // return the two swing angles that were combined in RotationFromAngles.
  if (sl > 1e-9f) rot = sv * (2.0f * std::atan2(sl, swing.w) / sl);
  return Vector3(glm::dot(rot, e.axis[0]), glm::dot(rot, e.axis[1]), twist) * kRad2Deg;
}

// Throws FormatError at the first problem, so a caller gets either a complete avatar or none. The
// steps depend on each other: presence flags, rest poses, body axes, bone directions and muscle
// axes, then carriers.
std::shared_ptr<const Avatar> Avatar::Build(const Transform& root, const HumanDescription& desc) {
  auto fail = [](const std::string& what) { throw FormatError("humanoid avatar: " + what); };
  std::shared_ptr<Avatar> av(new Avatar());

  // Presence is settled for all bones before the next loop, whose PresentParent calls may look at
  // bones with a higher number: UpperChest comes after the fingers in the enum, yet it is the
  // parent of Neck.
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    B b = static_cast<B>(i);
    Transform* t = desc.bones[static_cast<size_t>(i)];
    if (!t) {
      if (IsRequiredHumanoidBone(b)) fail("missing required bone " + std::string(HumanoidBoneName(b)));
      continue;
    }
    if (t == &root || !t->IsChildOf(&root))
      fail("bone " + std::string(HumanoidBoneName(b)) + " is not below the character root");
    // Comparing with the earlier bones only is enough to test each pair once.
    for (int j = 0; j < i; ++j)
      if (desc.bones[static_cast<size_t>(j)] == t)
        fail("node " + t->Owner()->Name() + " plays both " + std::string(kBoneNames[j]) + " and " +
             std::string(HumanoidBoneName(b)));
    av->bones_[static_cast<size_t>(i)].present = true;
  }

  // Rest data is taken relative to the root, so the place and heading of the character in the
  // scene do not enter the avatar.
  Quaternion root_inv = glm::inverse(root.Rotation());
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    Bone& e = av->bones_[static_cast<size_t>(i)];
    if (!e.present) continue;
    B b = static_cast<B>(i);
    Transform* t = desc.bones[static_cast<size_t>(i)];
    B pb = av->PresentParent(b);
    if (pb != B::LastBone) {
      Transform* pt = desc[pb];
      // Other nodes may lie between the two bones; only the order of descent matters.
      if (t == pt || !t->IsChildOf(pt))
        fail("bone " + std::string(HumanoidBoneName(b)) + " is not below " + std::string(HumanoidBoneName(pb)));
    }
    e.rest_local = Quat::Normalize(t->LocalRotation());
    e.rest_rot = Quat::Normalize(root_inv * t->Rotation());
    e.rest_rot_inv = glm::inverse(e.rest_rot);
    // Since rest_rot = P * rest_local, where P is the rest rotation of the node's direct parent
    // relative to the root, this product is P. It therefore includes nodes between two humanoid
    // bones.
    e.to_normalized = e.rest_rot * glm::inverse(e.rest_local);
    e.rest_pos = root.InverseTransformPoint(t->Position());
    // Caught here because a single NaN would spread into the body axes and from there into the
    // muscle axes.
    if (!Finite(e.rest_local) || !Finite(e.rest_rot) || !Finite(e.rest_pos))
      fail("bone " + std::string(HumanoidBoneName(b)) + " has a pose that is not finite");
  }

  // Body axes.
  auto pos = [&](B b) { return av->bones_[static_cast<size_t>(Id(b))].rest_pos; };
  Vector3 up(0, 1, 0);
  // The sideways direction comes from the skeleton, so a model that faces backward in its root
  // still gets correct axes. With the right leg at x = -0.1 and the left at 0.1, right is (-1, 0,
  // 0) and forward becomes (0, 0, -1).
  Vector3 right = pos(B::RightUpperLeg) - pos(B::LeftUpperLeg);
  right.y = 0;
  // Upper legs that coincide seen from above give no direction; the upper arms are tried next,
  // then plain +x. This keeps normalize from dividing by zero.
  if (glm::length(right) < 1e-4f) {
    right = pos(B::RightUpperArm) - pos(B::LeftUpperArm);
    right.y = 0;
  }
  right = glm::length(right) < 1e-4f ? Vector3(1, 0, 0) : glm::normalize(right);
  Vector3 forward = glm::normalize(glm::cross(right, up));
  right = glm::cross(up, forward);
  av->right_ = right;
  av->up_ = up;
  av->forward_ = forward;
  av->body_frame_ = Quat::LookRotation(forward, up);
  float hips_y = pos(B::Hips).y;
  // The unit of length for body positions. Hips at or below the root's level would make it zero or
  // negative, so 1 is used instead.
  av->hips_height_ = hips_y > 1e-3f ? hips_y : 1.0f;

  // Bone directions (toward the first present child), computed on demand
  // because a bone without a child takes its parent's.
  std::array<Vector3, kHumanoidBoneCount> dir{};
  std::array<bool, kHumanoidBoneCount> done{};
  // A lambda cannot name itself, so it receives itself as self. Results are kept in dir and done.
  // The recursion only climbs to parents, and children contribute positions rather than
  // directions, so it cannot run in circles.
  auto direction = [&](auto&& self, B b) -> Vector3 {
    size_t i = static_cast<size_t>(Id(b));
    if (done[i]) return dir[i];
    Vector3 d(0.0f);
    Children ch = ChildrenFor(b);
    for (int k = 0; k < ch.count; ++k) {
      if (!av->HasBone(ch.list[k])) continue;
      Vector3 v = pos(ch.list[k]) - pos(b);
      // A child at the same place gives no direction, so the next candidate is tried.
      if (glm::length(v) > 1e-5f) {
        d = glm::normalize(v);
        break;
      }
    }
    // Comparing exactly with zero works because d is either a unit vector or still the untouched
    // initial value.
    if (d == Vector3(0.0f)) d = EndDirection(b, up, forward);
    if (d == Vector3(0.0f)) {
      B p = av->PresentParent(b);
      // A distal finger joint takes the direction of the joint before it. The climb stops below
      // Hips, where up is used.
      d = p != B::LastBone && p != B::Hips ? self(self, p) : up;
    }
    dir[i] = d;
    done[i] = true;
    return d;
  };

  // Starts after Hips, which has no muscles: bodyPosition and bodyRotation move it.
  for (int i = 1; i < kHumanoidBoneCount; ++i) {
    B b = static_cast<B>(i);
    Bone& e = av->bones_[static_cast<size_t>(i)];
    // Filled before the presence test, so missing bones know their muscle indices as well.
    for (int k = 0; k < 3; ++k) e.muscle[k] = BoneMuscle(b, static_cast<MuscleAxis>(k));
    if (!e.present) continue;
    // The sign s enters twice for axes built on O, once in outward and once below, and cancels:
    // both knees bend about the same axis. Axes built on U or F get it once and flip, so the same
    // positive value raises both arms.
    float s = IsLeft(b) ? -1.0f : 1.0f;
    Vector3 outward = s * right;
    auto nominal = [&](Nom n) -> Vector3 {
      switch (n) {
        case Nom::O: return outward;
        case Nom::U: return up;
        case Nom::F: return forward;
        case Nom::Thumb: return glm::normalize(outward + up - forward);
      }
      return up;
    };
    FrameDef f = FrameFor(b);
    Vector3 d = direction(direction, b);
    Vector3 p = s * f.primary_sign * nominal(f.primary);
    // Removes the part of p along the bone, leaving an axis perpendicular to it. With p = (0, 0,
    // 1) and d = (0.6, 0, 0.8) the dot product is 0.8, the rest is (-0.48, 0, 0.36), and
    // normalizing gives (-0.8, 0, 0.6).
    p -= glm::dot(p, d) * d;
    // Almost nothing is left when the bone points along its nominal axis; normalizing that would
    // amplify noise, so some other perpendicular is taken.
    p = glm::length(p) > 1e-3f ? glm::normalize(p) : Perpendicular(d);
    Vector3 q = s * f.secondary_sign * nominal(f.secondary);
    q -= glm::dot(q, d) * d + glm::dot(q, p) * p;
    // d and p are perpendicular unit vectors, so their cross product already has length 1.
    q = glm::length(q) > 1e-3f ? glm::normalize(q) : glm::cross(d, p);
    e.axis[0] = p;
    e.axis[1] = q;
    // A bone without a twist muscle still needs a unit vector here, because AnglesFromRotation
    // splits off a twist for every bone; a sign of 0 is therefore read as 1.
    e.axis[2] = s * (f.twist_sign != 0.0f ? f.twist_sign : 1.0f) * d;
  }

  for (int i = 0; i < kHumanoidMuscleCount; ++i) {
    const MuscleInfo& m = kMuscles[i];
    int c = -1;
    // For "UpperChest Left-Right" (7) on a character without UpperChest, the carrier is "Chest
    // Left-Right" (4), or "Spine Left-Right" (1) when Chest is missing too. A present bone carries
    // its own muscle.
    for (B b = m.bone; b != B::LastBone; b = CarrierBone(b)) {
      if (av->HasBone(b)) {
        c = BoneMuscle(b, m.axis);
        break;
      }
    }
    av->carrier_[static_cast<size_t>(i)] = c;
  }
  return av;
}

// ------------------------------------------------------------------ animator

void Animator::BuildAvatar(const HumanDescription& desc) {
  // Cleared first, so a build that throws leaves the animator without an avatar instead of with
  // the previous one.
  avatar_.reset();
  for (auto& r : bones_) r.Reset();
  Transform* root = GetTransform();
  if (!root) throw PlatformError("Animator::BuildAvatar: the animator is not on a scene object");
  auto av = Avatar::Build(*root, desc);
  for (int i = 0; i < kHumanoidBoneCount; ++i) bones_[static_cast<size_t>(i)] = desc.bones[static_cast<size_t>(i)];
  avatar_ = std::move(av);
}

void Animator::ClearAvatar() {
  avatar_.reset();
  for (auto& r : bones_) r.Reset();
}

Transform* Animator::GetBoneTransform(HumanoidBone bone) const {
  int i = ToInt(bone);
  // Without an avatar the answer is null for every bone, as it is for LastBone and other ids out
  // of range.
  if (!avatar_ || i < 0 || i >= kHumanoidBoneCount) return nullptr;
  return bones_[static_cast<size_t>(i)].Get();
}

// ------------------------------------------------------------------ pose handler

HumanPoseHandler::HumanPoseHandler(const Animator* animator, Transform* root) {
  // A handler made from such an animator stays empty: GetHumanPose then returns the rest pose and
  // SetHumanPose does nothing.
  if (!animator || !animator->IsHuman()) return;
  avatar_ = animator->GetAvatar();
  root_ = root ? root : animator->GetTransform();
  // The references are taken once, here. After another BuildAvatar on the animator, a new handler
  // is needed to reach the new bones.
  for (int i = 0; i < kHumanoidBoneCount; ++i)
    bones_[static_cast<size_t>(i)] = animator->GetBoneTransform(static_cast<HumanoidBone>(i));
}

void HumanPoseHandler::GetHumanPose(HumanoidPose& pose) const {
  Transform* root = root_.Get();
  Transform* hips = bones_[0].Get();
  if (!avatar_ || !root || !hips) {
    pose = HumanoidPose::Rest();
    return;
  }
  const Avatar& av = *avatar_;
  // Muscles of missing bones read as 0, because carriers are used only when writing. A value of 1
  // written to "UpperChest Front-Back" turns a lone Spine by 20 degrees and reads back as 20 / 40
  // = 0.5 on "Spine Front-Back".
  pose.muscles.assign(kHumanoidMuscleCount, 0.0f);
  for (int i = 1; i < kHumanoidBoneCount; ++i) {
    const Avatar::Bone& e = av.bones_[static_cast<size_t>(i)];
    if (!e.present) continue;
    Transform* t = bones_[static_cast<size_t>(i)].Get();
    if (!t) continue;
    B b = static_cast<B>(i);
    Vector3 angles = av.AnglesFromRotation(b, av.NormalizedFromLocal(b, t->LocalRotation()));
    for (int k = 0; k < 3; ++k) {
      int m = e.muscle[k];
      if (m >= 0) pose.muscles[static_cast<size_t>(m)] = DegreesToMuscle(m, angles[k]);
    }
  }
  const Quaternion body = av.body_frame_, body_inv = glm::inverse(body);
  // Dividing by the rest height makes the position independent of size: with a rest height of 0.9,
  // hips lowered to 0.45 above the root give y = 0.5.
  pose.bodyPosition = body_inv * root->InverseTransformPoint(hips->Position()) / av.hips_height_;
  Quaternion rel = glm::inverse(root->Rotation()) * hips->Rotation();
  // rel * rest_rot_inv is the turn away from rest in the root's axes; the body frame on both sides
  // restates it in the character's own axes. At rest the result is identity.
  pose.bodyRotation = Quat::Normalize(body_inv * rel * av.bones_[0].rest_rot_inv * body);
}

void HumanPoseHandler::SetHumanPose(const HumanoidPose& pose) const {
  Transform* root = root_.Get();
  if (!avatar_ || !root) return;
  const Avatar& av = *avatar_;
  std::array<Vector3, kHumanoidBoneCount> angles{};
  // A shorter list leaves the remaining muscles at 0, and extra entries are ignored.
  size_t count = std::min(pose.muscles.size(), static_cast<size_t>(kHumanoidMuscleCount));
  for (size_t i = 0; i < count; ++i) {
    float v = pose.muscles[i];
    if (v == 0.0f || !std::isfinite(v)) continue;
    int c = av.carrier_[i];
    if (c < 0) continue;
    const MuscleInfo& cm = kMuscles[c];
    // Degrees are summed because several muscles may share a carrier, and each is scaled by its
    // own limits, not the carrier's. With Spine as the only trunk bone, 0.5 on Spine and 1 on
    // UpperChest add 20 + 20 = 40 degrees.
    angles[static_cast<size_t>(ToInt(cm.bone))][static_cast<int>(cm.axis)] += MuscleToDegrees(static_cast<int>(i), v);
  }
  for (int i = 1; i < kHumanoidBoneCount; ++i) {
    if (!av.bones_[static_cast<size_t>(i)].present) continue;
    Transform* t = bones_[static_cast<size_t>(i)].Get();
    if (!t) continue;
    B b = static_cast<B>(i);
    // Runs for bones with zero angles too, which returns them to rest; otherwise they would keep
    // the rotation of an earlier pose.
    t->SetLocalRotation(av.LocalFromNormalized(b, av.RotationFromAngles(b, angles[static_cast<size_t>(i)])));
  }
  if (Transform* hips = bones_[0].Get()) {
    Vector3 bp = pose.bodyPosition;
    // Stands for hips straight above the root at their rest height.
    if (!Finite(bp)) bp = Vector3(0, 1, 0);
    Quaternion br = NormalizeBodyRotation(pose.bodyRotation);
    const Quaternion body = av.body_frame_;
    hips->SetPosition(root->TransformPoint(body * bp * av.hips_height_));
    // Solves the formula in GetHumanPose for the hips' rotation, so the factors must keep this
    // order. With br as identity the body frame cancels and the hips take their rest rotation
    // under the root.
    hips->SetRotation(root->Rotation() * body * br * glm::inverse(body) * av.bones_[0].rest_rot);
  }
}

}  // namespace tv
