#pragma once
// The VRM records of a model in VRM 1.0 terms: meta, humanoid, expressions,
// look-at, first person and spring bones. VRM 0.x files are migrated into
// the same records when read (see vrm_reader.cpp for the mapping).
//
// Node, mesh and material numbers index the GltfAsset the model came with;
// vectors are already in the engine's frame (the asset's mirror applied).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace tv {

enum class VrmVersion { V0, V1 };

// The VRM 1.0 humanoid bones, in the order of the VRM 1.0 list.
enum class VrmBone : int {
  Hips, Spine, Chest, UpperChest, Neck, Head, LeftEye, RightEye, Jaw,
  LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,
  RightUpperLeg, RightLowerLeg, RightFoot, RightToes,
  LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
  RightShoulder, RightUpperArm, RightLowerArm, RightHand,
  LeftThumbMetacarpal, LeftThumbProximal, LeftThumbDistal,
  LeftIndexProximal, LeftIndexIntermediate, LeftIndexDistal,
  LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal,
  LeftRingProximal, LeftRingIntermediate, LeftRingDistal,
  LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal,
  RightThumbMetacarpal, RightThumbProximal, RightThumbDistal,
  RightIndexProximal, RightIndexIntermediate, RightIndexDistal,
  RightMiddleProximal, RightMiddleIntermediate, RightMiddleDistal,
  RightRingProximal, RightRingIntermediate, RightRingDistal,
  RightLittleProximal, RightLittleIntermediate, RightLittleDistal,
};
constexpr int kVrmBoneCount = 55;

// "hips", "leftThumbMetacarpal", ... (VRM 1.0 spelling).
std::string_view VrmBoneName(VrmBone bone);
// -1 when `name` is not a VRM 1.0 bone name.
int VrmBoneFromName(std::string_view name);
// The bone a VRM 1.0 humanoid cannot do without.
bool VrmBoneRequired(VrmBone bone);
// The nearest humanoid ancestor in the VRM bone tree (Hips for the spine and
// legs, Chest for the upper chest, ...); -1 for Hips.
int VrmBoneParent(VrmBone bone);

struct VrmHumanoid {
  std::array<int, kVrmBoneCount> nodes;  // glTF node per bone, -1 when absent
  VrmHumanoid() { nodes.fill(-1); }
  int Node(VrmBone b) const { return nodes[static_cast<size_t>(b)]; }
  bool Has(VrmBone b) const { return Node(b) >= 0; }
  int Count() const;
};

// ---------------------------------------------------------------- meta
enum class AvatarPermission { OnlyAuthor, OnlySeparatelyLicensedPerson, Everyone };
enum class CommercialUsage { PersonalNonProfit, PersonalProfit, Corporation };
enum class CreditNotation { Required, Unnecessary };
enum class Modification { Prohibited, AllowModification, AllowModificationRedistribution };

// The value names as VRM 1.0 spells them ("required", "allowModification", ...).
std::string_view ToString(AvatarPermission v);
std::string_view ToString(CommercialUsage v);
std::string_view ToString(CreditNotation v);
std::string_view ToString(Modification v);

struct VrmMeta {
  std::string name;
  std::string version;
  std::vector<std::string> authors;
  std::string copyright_information;
  std::string contact_information;
  std::vector<std::string> references;
  std::string third_party_licenses;
  int thumbnail_image = -1;  // index into the asset's images
  std::string license_url;
  AvatarPermission avatar_permission = AvatarPermission::OnlyAuthor;
  bool allow_excessively_violent_usage = false;
  bool allow_excessively_sexual_usage = false;
  CommercialUsage commercial_usage = CommercialUsage::PersonalNonProfit;
  bool allow_political_or_religious_usage = false;
  bool allow_antisocial_or_hate_usage = false;
  CreditNotation credit_notation = CreditNotation::Required;
  bool allow_redistribution = false;
  Modification modification = Modification::Prohibited;
  std::string other_license_url;
  // VRM 0.x only: the licence name as the file gave it ("CC_BY", ...).
  std::string legacy_license_name;
};

// ---------------------------------------------------------------- expressions
// The VRM 1.0 preset expressions, in the order the runtime lists them.
enum class ExpressionPreset : int {
  Happy, Angry, Sad, Relaxed, Surprised,
  Aa, Ih, Ou, Ee, Oh,
  Blink, BlinkLeft, BlinkRight,
  LookUp, LookDown, LookLeft, LookRight,
  Neutral,
  Custom,
};
constexpr int kExpressionPresetCount = 18;

std::string_view ExpressionPresetName(ExpressionPreset p);  // "happy", "blinkLeft", ...; "custom"
// The preset whose standard name is exactly `name`; Custom otherwise.
ExpressionPreset ExpressionPresetFromName(std::string_view name);

// The runtime's key of one expression: a preset, or a custom expression by name.
struct ExpressionKey {
  ExpressionPreset preset = ExpressionPreset::Custom;
  std::string name;  // the preset's standard name, or the custom name

  ExpressionKey() = default;
  ExpressionKey(ExpressionPreset p);  // NOLINT: a preset reads as its key
  static ExpressionKey Custom(std::string name);
  // A preset's key when `name` is a preset's standard name, else a custom key.
  static ExpressionKey FromName(std::string_view name);
  bool IsPreset() const { return preset != ExpressionPreset::Custom; }
  friend bool operator==(const ExpressionKey& a, const ExpressionKey& b) {
    return a.preset == b.preset && a.name == b.name;
  }
  friend bool operator<(const ExpressionKey& a, const ExpressionKey& b) {
    return a.preset != b.preset ? a.preset < b.preset : a.name < b.name;
  }
};

enum class ExpressionOverride { None, Block, Blend };

struct MorphTargetBind {
  int node = -1;   // a node with a mesh
  int index = 0;   // morph target index of that mesh
  float weight = 1;  // 0..1
};

enum class MaterialColorType { Color, EmissionColor, ShadeColor, MatcapColor, RimColor, OutlineColor };

struct MaterialColorBind {
  int material = -1;
  MaterialColorType type = MaterialColorType::Color;
  Vector4 target{0.0f};  // linear colour
};

struct TextureTransformBind {
  int material = -1;
  Vector2 scale{1.0f};
  Vector2 offset{0.0f};  // glTF UV space (v down)
};

struct VrmExpression {
  ExpressionKey key;
  bool is_binary = false;
  std::vector<MorphTargetBind> morph_target_binds;
  std::vector<MaterialColorBind> material_color_binds;
  std::vector<TextureTransformBind> texture_transform_binds;
  ExpressionOverride override_blink = ExpressionOverride::None;
  ExpressionOverride override_look_at = ExpressionOverride::None;
  ExpressionOverride override_mouth = ExpressionOverride::None;
};

// ---------------------------------------------------------------- look-at
enum class LookAtType { Bone, Expression };

struct LookAtRangeMap {
  float input_max_value = 90;  // degrees
  float output_scale = 10;     // degrees (bone) or weight (expression)
  // min(|value|, input max) / input max * output scale.
  float Map(float value) const;
};

// Yaw and pitch are degrees in the look-at space (the head's rest frame):
// yaw > 0 turns the eyes to the character's right, pitch > 0 turns them down.
struct VrmLookAt {
  LookAtType type = LookAtType::Bone;
  Vector3 offset_from_head_bone{0, 0.06f, 0};
  LookAtRangeMap horizontal_inner;
  LookAtRangeMap horizontal_outer;
  LookAtRangeMap vertical_down;
  LookAtRangeMap vertical_up;
};

// ---------------------------------------------------------------- first person
enum class FirstPersonType { Auto, Both, ThirdPersonOnly, FirstPersonOnly };

struct MeshAnnotation {
  int node = -1;
  FirstPersonType type = FirstPersonType::Auto;
};

// ---------------------------------------------------------------- spring bones
struct SpringCollider {
  int node = -1;
  bool capsule = false;
  Vector3 offset{0.0f};  // in the node's local frame
  float radius = 0;
  Vector3 tail{0.0f};  // capsule only
};

struct SpringColliderGroup {
  std::string name;
  std::vector<int> colliders;  // indices into VrmModel::colliders
};

struct SpringJoint {
  int node = -1;
  float hit_radius = 0;
  float stiffness = 1;
  float gravity_power = 0;
  Vector3 gravity_dir{0, -1, 0};
  float drag_force = 0.5f;
};

// A chain: joints[i] swings with joints[i + 1] as its tail. With
// `virtual_tail` the last joint swings too, towards a point 7 cm out along its
// bone (VRM 0.x chains end that way).
struct Spring {
  std::string name;
  std::vector<SpringJoint> joints;
  std::vector<int> collider_groups;
  int center = -1;  // node whose space inertia is measured in, -1 = world
  bool virtual_tail = false;
};

// ---------------------------------------------------------------- node constraints
// VRMC_node_constraint: a node's rotation follows another node's. Roll takes
// the source's turn about `axis`; aim turns `axis` towards the source; rotation
// copies the source's turn from its rest. `weight` slerps from the node's rest.
enum class NodeConstraintKind { Roll, Aim, Rotation };

struct NodeConstraint {
  int node = -1;
  int source = -1;
  NodeConstraintKind kind = NodeConstraintKind::Rotation;
  Vector3 axis{1, 0, 0};  // unit, in the node's local frame (engine frame)
  float weight = 1;       // 0..1
};

struct VrmModel {
  VrmVersion version = VrmVersion::V1;
  std::string spec_version;
  VrmMeta meta;
  VrmHumanoid humanoid;
  std::vector<VrmExpression> expressions;  // presets first (preset order), then custom (file order)
  VrmLookAt look_at;
  std::vector<MeshAnnotation> first_person;
  std::vector<SpringCollider> colliders;
  std::vector<SpringColliderGroup> collider_groups;
  std::vector<Spring> springs;
  std::vector<NodeConstraint> constraints;  // in evaluation order: a constraint after those it reads

  const VrmExpression* FindExpression(const ExpressionKey& key) const;
  size_t SpringJointCount() const;
};

}  // namespace tv
