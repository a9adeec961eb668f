#pragma once
// Humanoid avatars: the bone numbering, the avatar (bone map and reference
// pose), the Animator component and the 95-muscle pose model with its
// reader/writer.
//
// Character space is the character root's local space: +X right, +Y up, +Z
// forward. The avatar measures its own body axes at build time (right = from
// the left to the right upper leg), so a character may face either way.
//
// The muscle model. Each bone that has muscles carries, in the reference
// (T-)pose, three axes: the twist axis along the bone (toward its child) and
// two swing axes across it. A muscle value m turns its bone about one of them
// by m * high degrees (m >= 0) or -m * low degrees (m < 0; low is negative).
// The bone's rotation relative to the reference pose, expressed in character
// space (its "normalized" rotation), is
//     swing(primary angle * P + secondary angle * S) * twist(angle about T)
// where swing(v) turns by |v| about v: the twist is applied first. Reading
// inverts this exactly by a swing-twist split about T; nothing is clamped,
// so an out-of-range rotation reads back beyond [-1, 1]. A rotation part a
// bone has no muscle for (a twist of a finger, say) is not representable and
// is dropped by the read.
//
// Signs. For two-word muscles ("Down-Up", "Front-Back", "In-Out",
// "Left-Right") +1 moves toward the second word, -1 toward the first: Arm
// Down-Up +1 raises the arm, Upper Leg Front-Back -1 swings the leg forward,
// Spine Front-Back -1 bends forward, Head Turn Left-Right +1 turns toward the
// character's right, In-Out +1 turns outward (away from the body's middle).
// "Stretch"/"Stretched" muscles flex at +1: the elbow and knee bend and the
// fingers curl toward the palm. "Spread" +1 spreads a finger away from the
// middle of the hand (the middle finger toward the thumb). Jaw Close +1 opens
// the mouth. Left and right bones use mirrored axes, so one value gives
// mirrored motion: on an avatar whose reference local rotations are the
// identity, the left bone's local rotation is (x, -y, -z, w) of the right's.
//
// Body. bodyPosition is the hips' position relative to the root divided by
// the hips height at rest (so (0, 1, 0) at rest); bodyRotation is the hips'
// rotation relative to the root and to its rest rotation. Both are measured
// against the character root, so they do not depend on where the character
// stands or how it is turned, and in the body frame (+X the character's
// right, +Z its forward), so they mean the same on a model whose data faces
// another way.
//
// Bones the avatar lacks. Chest and UpperChest hand their muscles to the
// next present bone below them (UpperChest to Chest, else Spine), Neck to
// Head and a shoulder to its upper arm: writing adds the missing bone's angle
// to that bone's matching muscle and reading gives all of it to the present
// bone (the missing one reads 0). Other missing bones (toes, eyes, jaw,
// fingers) have no stand-in: their muscles read 0 and writing them does
// nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/humanoid_pose.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

// The humanoid bone numbering. UpperChest is 54 (not in chain order).
enum class HumanoidBone : int {
  Hips = 0,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LeftToes,
  RightToes,
  LeftEye,
  RightEye,
  Jaw,
  LeftThumbProximal,
  LeftThumbIntermediate,
  LeftThumbDistal,
  LeftIndexProximal,
  LeftIndexIntermediate,
  LeftIndexDistal,
  LeftMiddleProximal,
  LeftMiddleIntermediate,
  LeftMiddleDistal,
  LeftRingProximal,
  LeftRingIntermediate,
  LeftRingDistal,
  LeftLittleProximal,
  LeftLittleIntermediate,
  LeftLittleDistal,
  RightThumbProximal,
  RightThumbIntermediate,
  RightThumbDistal,
  RightIndexProximal,
  RightIndexIntermediate,
  RightIndexDistal,
  RightMiddleProximal,
  RightMiddleIntermediate,
  RightMiddleDistal,
  RightRingProximal,
  RightRingIntermediate,
  RightRingDistal,
  RightLittleProximal,
  RightLittleIntermediate,
  RightLittleDistal,
  UpperChest,
  LastBone,  // 55: no bone
};

inline constexpr int kHumanoidBoneCount = 55;

inline constexpr int ToInt(HumanoidBone b) { return static_cast<int>(b); }
// The bone with that id, or LastBone outside 0..54.
inline constexpr HumanoidBone HumanoidBoneFromId(int id) {
  return id >= 0 && id < kHumanoidBoneCount ? static_cast<HumanoidBone>(id) : HumanoidBone::LastBone;
}

// "Hips" ... "UpperChest" (the names the VMC wire uses); "LastBone" for 55;
// "" outside 0..55.
std::string_view HumanoidBoneName(HumanoidBone bone);
// Exact, case-sensitive; none for an unknown name or "LastBone".
std::optional<HumanoidBone> HumanoidBoneFromName(std::string_view name);
// The parent in the humanoid hierarchy when every bone is present (Neck's
// parent is UpperChest, UpperChest's is Chest); LastBone for Hips.
HumanoidBone HumanoidBoneParent(HumanoidBone bone);
// Hips, Spine, Head, and upper leg, lower leg, foot, upper arm, lower arm
// and hand on both sides.
bool IsRequiredHumanoidBone(HumanoidBone bone);

// ------------------------------------------------------------------ muscles

// Which of its bone's three axes a muscle turns about.
enum class MuscleAxis : uint8_t { Primary, Secondary, Twist };

struct MuscleInfo {
  std::string_view name;  // "Spine Front-Back", "LeftHand.Index.1 Stretched", ...
  HumanoidBone bone;
  MuscleAxis axis;
  float low;   // degrees at -1 (negative)
  float high;  // degrees at +1
};

// Muscle `index` (0..94); throws std::out_of_range outside.
const MuscleInfo& GetMuscleInfo(int index);
// -1 for an unknown name.
int MuscleIndexFromName(std::string_view name);
// The muscle of `bone` that turns about `axis`, -1 when it has none.
int BoneMuscle(HumanoidBone bone, MuscleAxis axis);
float MuscleToDegrees(int index, float value);
float DegreesToMuscle(int index, float degrees);

// ------------------------------------------------------------------ avatar

// Which scene node plays each humanoid bone (none where the avatar lacks it).
struct HumanDescription {
  std::array<Transform*, kHumanoidBoneCount> bones{};
  Transform*& operator[](HumanoidBone b) { return bones[static_cast<size_t>(ToInt(b))]; }
  Transform* operator[](HumanoidBone b) const { return bones[static_cast<size_t>(ToInt(b))]; }
};

// An avatar: which bones exist, the reference pose and the muscle frames.
// Immutable once built; shared by the copies of a character.
class Avatar {
public:
  // Takes the bones' current pose as the reference pose, measured relative to
  // `root`. FormatError when a required bone is missing, a node plays two
  // bones, a bone is not below the root or below its humanoid parent, or a
  // node's pose is not finite.
  static std::shared_ptr<const Avatar> Build(const Transform& root, const HumanDescription& desc);

  bool HasBone(HumanoidBone b) const;
  // Reference pose: local rotation, and rotation and position in character space.
  Quaternion RestLocalRotation(HumanoidBone b) const { return bone(b).rest_local; }
  Quaternion RestRotation(HumanoidBone b) const { return bone(b).rest_rot; }
  Vector3 RestPosition(HumanoidBone b) const { return bone(b).rest_pos; }
  // Hips height above the root at rest (1 when the hips are not above it).
  float HipsHeight() const { return hips_height_; }
  // Body axes in character space.
  Vector3 Right() const { return right_; }
  Vector3 Up() const { return up_; }
  Vector3 Forward() const { return forward_; }
  // The turn from the body frame (+X right, +Y up, +Z forward) into
  // character space: the identity for a character that faces +Z.
  Quaternion BodyFrame() const { return body_frame_; }
  // The axis a muscle turns about, in character space at rest.
  Vector3 MuscleAxisVector(int muscle) const;
  // The nearest present bone above `b` in the humanoid hierarchy; LastBone for Hips.
  HumanoidBone PresentParent(HumanoidBone b) const;

  // A bone's local rotation from its normalized rotation (its rotation
  // relative to the reference pose in character space) and back.
  Quaternion LocalFromNormalized(HumanoidBone b, const Quaternion& n) const;
  Quaternion NormalizedFromLocal(HumanoidBone b, const Quaternion& local) const;

  // The normalized rotation made by primary, secondary and twist angles
  // (degrees) about the bone's axes, and the split back into them.
  Quaternion RotationFromAngles(HumanoidBone b, const Vector3& angles) const;
  Vector3 AnglesFromRotation(HumanoidBone b, const Quaternion& n) const;

private:
  friend class HumanPoseHandler;
  struct Bone {
    bool present = false;
    Quaternion rest_local = Quat::Identity();
    Quaternion rest_rot = Quat::Identity();
    Quaternion rest_rot_inv = Quat::Identity();
    Quaternion to_normalized = Quat::Identity();  // rest_rot * inverse(rest_local)
    Vector3 rest_pos{0.0f};
    Vector3 axis[3]{};  // primary, secondary, twist (character space, unit)
    int muscle[3] = {-1, -1, -1};
  };
  const Bone& bone(HumanoidBone b) const;
  Avatar() = default;

  std::array<Bone, kHumanoidBoneCount> bones_{};
  // Where each muscle's angle goes on this avatar: the index of the muscle
  // that carries it (itself when its bone is present), -1 for none.
  std::array<int, kHumanoidMuscleCount> carrier_{};
  float hips_height_ = 1.0f;
  Vector3 right_{1, 0, 0}, up_{0, 1, 0}, forward_{0, 0, 1};
  Quaternion body_frame_ = Quat::Identity();
};

// The humanoid animator on a character root: the bone lookup and the avatar.
class Animator final : public Component {
public:
  // Builds the avatar with this node as the root and the bones' current pose
  // as the reference pose (call it while the character stands in T-pose).
  // FormatError as Avatar::Build; the animator keeps no avatar then.
  void BuildAvatar(const HumanDescription& desc);
  void ClearAvatar();
  // True while the animator has a valid avatar.
  bool IsHuman() const { return avatar_ != nullptr; }
  const std::shared_ptr<const Avatar>& GetAvatar() const { return avatar_; }
  // The node of `bone`; none for LastBone, a bone the avatar lacks or a
  // destroyed node.
  Transform* GetBoneTransform(HumanoidBone bone) const;
  Transform* GetBoneTransform(int id) const { return GetBoneTransform(HumanoidBoneFromId(id)); }

private:
  std::shared_ptr<const Avatar> avatar_;
  std::array<Ref<Transform>, kHumanoidBoneCount> bones_{};
};

// Reads and writes the HumanoidPose of one character: its animator's avatar
// and bones, measured against `root` (the animator's node by default).
class HumanPoseHandler {
public:
  explicit HumanPoseHandler(const Animator* animator, Transform* root = nullptr);

  // False without a human animator or root.
  bool IsValid() const { return avatar_ && root_; }
  const std::shared_ptr<const Avatar>& GetAvatar() const { return avatar_; }

  // The pose of the bones as they stand. Fills kHumanoidMuscleCount muscles
  // (reusing the pose's array). An invalid handler gives HumanoidPose::Rest().
  void GetHumanPose(HumanoidPose& pose) const;
  // Turns the bones and places the hips; the root does not move. Missing or
  // non-finite muscle values count as 0, a non-finite body position as the
  // rest position (0, 1, 0) and a body rotation shorter than the float
  // epsilon as the identity. Does nothing when invalid.
  void SetHumanPose(const HumanoidPose& pose) const;

private:
  std::shared_ptr<const Avatar> avatar_;
  Ref<Transform> root_;
  std::array<Ref<Transform>, kHumanoidBoneCount> bones_{};
};

}  // namespace tv
