#pragma once
// The VRM runtime instance: the component on a loaded character's root.
//
// It holds the model's meta record, drives its expressions (input weights ->
// override rules -> morph-target, material-colour and texture-transform
// binds), its look-at (a target node or yaw and pitch values, applied to the
// eye bones or to the look expressions), its spring bones and its control
// rig, late in each frame in that order: animation, control rig, node
// constraints, look-at, expressions, spring bones.
//
// Character space is the root's local space; the model faces +Z there.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/humanoid.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"
#include "platform/humanoid_clip.h"
#include "platform/vrm/vrm_model.h"

namespace tv {

// The humanoid bone that plays a VRM 1.0 bone (the VRM thumb metacarpal is
// the humanoid thumb proximal, and so on); LastBone for none.
HumanoidBone ToHumanoidBone(VrmBone bone);

// Spring-bone updating, one switch for every character: simulated late in
// each frame, or manual, where no step runs unless asked for.
enum class SpringBoneUpdateMode { LateUpdate, Manual };

class VrmSpringBoneService {
public:
  static SpringBoneUpdateMode UpdateMode() { return mode_; }
  static void SetUpdateMode(SpringBoneUpdateMode m) { mode_ = m; }

private:
  static inline SpringBoneUpdateMode mode_ = SpringBoneUpdateMode::LateUpdate;
};

// The normalized control rig: every humanoid bone gets a rotation in a frame
// aligned with the character (identity at rest), applied to the model's
// bones as rest_local * inverse(rest) * q * rest, where rest is the bone's
// rest rotation in character space.
class VrmControlRig {
public:
  // The text in the names of generated control-rig bones. This rig works on
  // the model's own bones and makes no objects, so no scene node carries it;
  // code that skips generated rig bones by name may still test for it.
  static constexpr std::string_view kBoneMarker = "_ControlRig";

  VrmControlRig() = default;
  // Takes the bones' current pose as the rest pose.
  VrmControlRig(const Transform& root, const HumanDescription& bones);

  bool HasBone(HumanoidBone b) const;
  Quaternion LocalRotation(HumanoidBone b) const;
  void SetLocalRotation(HumanoidBone b, const Quaternion& q);
  // The hips position in character space; the rest position until set.
  Vector3 HipsPosition() const { return hips_position_; }
  void SetHipsPosition(const Vector3& p) { hips_position_ = p; }
  Vector3 RestHipsPosition() const;
  float HipsHeight() const;
  // Back to rest (identity rotations, rest hips position).
  void Reset();
  // Writes the rig onto the model's bones.
  void Apply() const;

private:
  struct Bone {
    Ref<Transform> node;
    Quaternion rest_local = Quat::Identity();
    Quaternion rest = Quat::Identity();  // in character space
    Quaternion q = Quat::Identity();
  };
  Ref<Transform> root_;
  std::array<Bone, kHumanoidBoneCount> bones_{};
  Vector3 rest_hips_local_{0.0f};
  Vector3 rest_hips_position_{0.0f};
  Vector3 hips_position_{0.0f};
};

// One simulated joint of a spring chain.
struct SpringJointState {
  Ref<Transform> node;
  Ref<Transform> tail_node;  // none for a virtual tail
  SpringJoint settings;
  Quaternion rest_local = Quat::Identity();
  Vector3 bone_axis{0, -1, 0};  // in the joint's rest local frame
  float length = 0;              // world units
  Vector3 current_tail{0.0f};    // world, or centre space with a centre
  Vector3 prev_tail{0.0f};
};

struct SpringChainState {
  std::string name;
  std::vector<SpringJointState> joints;
  std::vector<int> collider_groups;
  Ref<Transform> center;
};

enum class LookAtTargetMode { Target, YawPitch };

// Where a character's glTF materials are drawn: per material, the renderer
// slots that used it at set-up. Bound properties are written through the
// renderers at apply time, so whatever material a slot holds then (a copy
// made later by another component too) is the one changed. A copy made while
// instantiating gives the new character's renderers their own materials.
class VrmMaterialSlots {
public:
  struct Slot {
    Ref<Renderer> renderer;
    int index = 0;
  };
  VrmMaterialSlots() = default;
  VrmMaterialSlots(const VrmMaterialSlots& o);
  VrmMaterialSlots& operator=(const VrmMaterialSlots&) = delete;

  // The slots of `renderers` whose shared material is one of `materials`;
  // `renderers` are the character's own (copied along with it).
  void Build(const std::vector<std::shared_ptr<Material>>& materials, const std::vector<Renderer*>& renderers);
  size_t MaterialCount() const { return slots_.size(); }
  // Every material drawn for glTF material `material` now (each once).
  std::vector<Material*> Resolve(int material) const;

private:
  std::vector<std::vector<Slot>> slots_;  // per glTF material
  std::vector<Ref<Renderer>> renderers_;  // every renderer of the character
};

class VrmInstance final : public Component {
public:
  VrmInstance() = default;
  VrmInstance(const VrmInstance& o) = default;

  // Set up by the loader after the character's objects exist.
  struct Setup {
    std::shared_ptr<const VrmModel> model;
    std::vector<Transform*> nodes;  // per glTF node
    std::vector<SkinnedMeshRenderer*> morph_of_node;
    std::vector<std::shared_ptr<Material>> materials;  // per glTF material
    std::vector<Renderer*> renderers;                  // that draw them
    std::shared_ptr<Texture2D> thumbnail;
    bool control_rig = true;
  };
  void Initialize(const Setup& setup);

  const VrmModel& Model() const { return *model_; }
  const VrmMeta& Meta() const { return model_->meta; }
  // The meta thumbnail, none when the model has none.
  const std::shared_ptr<Texture2D>& Thumbnail() const { return thumbnail_; }
  // The bone node, none when the model lacks it.
  Transform* BoneNode(VrmBone b) const;
  Transform* BoneNode(HumanoidBone b) const;
  Transform* Head() const { return BoneNode(VrmBone::Head); }
  Transform* Hips() const { return BoneNode(VrmBone::Hips); }
  // Every skinned (or morphed) mesh renderer of the character.
  std::vector<SkinnedMeshRenderer*> SkinnedRenderers() const;
  // The materials drawn now for glTF material `material` (none when out of
  // range or unused). Instantiated characters draw their own copies.
  std::vector<Material*> DrawnMaterials(int material) const { return material_slots_.Resolve(material); }

  // ---- expressions
  // Presets in preset order, then custom ones in file order.
  std::vector<ExpressionKey> ExpressionKeys() const;
  bool HasExpression(const ExpressionKey& key) const;
  // Keys the model lacks are ignored; weights are clamped to [0, 1].
  void SetWeight(const ExpressionKey& key, float weight);
  float GetWeight(const ExpressionKey& key) const;
  // Every key of the model with its input weight (0 when never set).
  std::map<ExpressionKey, float> GetKeysAndWeightsFromOutside() const;
  // The weight after isBinary and the override rules, as last applied.
  float ActualWeight(const ExpressionKey& key) const;
  // Applies the expressions now. Late in each frame the bound material
  // values are applied again, the bound morph targets only after a weight
  // changed, so a blend shape set directly stays until then.
  void ApplyExpressions() { ApplyExpressions(true); }

  // ---- look-at
  LookAtTargetMode LookAtMode() const { return look_mode_; }
  void SetLookAtMode(LookAtTargetMode m) { look_mode_ = m; }
  Transform* LookAtTarget() const { return look_target_.Get(); }
  void SetLookAtTarget(Transform* t) { look_target_ = t; }
  // Degrees: yaw > 0 turns the eyes to the character's right, pitch > 0 down.
  void SetLookAtYawPitch(float yaw, float pitch);
  float LookAtYaw() const { return yaw_; }
  float LookAtPitch() const { return pitch_; }
  // Takes the target's direction into yaw and pitch (target mode) and turns
  // the eyes or sets the look expressions; also done late in each frame.
  void ApplyLookAt();

  // ---- spring bones
  const std::vector<SpringChainState>& SpringChains() const { return chains_; }
  std::vector<SpringChainState>& MutableSpringChains() { return chains_; }
  size_t SpringJointCount() const;
  // World-space force added to gravity on every joint (wind).
  Vector3 ExternalForce() const { return external_force_; }
  void SetExternalForce(const Vector3& f) { external_force_ = f; }
  // One simulation step of `dt` seconds, whatever the update mode.
  void StepSpringBones(float dt);
  // Puts every joint back to rest.
  void ResetSpringBones();

  // ---- control rig
  bool HasControlRig() const { return rig_.has_value(); }
  VrmControlRig* ControlRig() { return rig_ ? &*rig_ : nullptr; }
  // While true the rig is written onto the bones late in each frame.
  bool DriveControlRig() const { return drive_rig_; }
  void SetDriveControlRig(bool d) { drive_rig_ = d; }

  // ---- VRM animation
  // The current animation and the clip player that plays it. Only while the
  // player plays does the runtime pose the character from the clip at the
  // player's time (through the control rig), set its expression weights and
  // take its look-at as yaw and pitch; otherwise all three are left to the
  // app. None clears.
  void SetCurrentAnimation(std::shared_ptr<const HumanoidClip> clip, HumanoidClipPlayer* player);
  const std::shared_ptr<const HumanoidClip>& CurrentAnimation() const { return animation_; }
  HumanoidClipPlayer* AnimationPlayer() const { return player_.Get(); }

  // ---- renderers
  void SetUpdateWhenOffscreen(bool on);
  void ShowMeshes(bool show);

  void LateUpdate() override;
  // Everything late-frame work does, with `dt` for the spring bones
  // (`simulate_springs` false: no spring step).
  void Process(float dt, bool simulate_springs);

private:
  void BuildSprings();
  void InitJoint(SpringJointState& j);
  void ApplyExpressions(bool morph_targets);
  void ApplyAnimation();
  void ApplyConstraints();
  Vector3 ColliderPush(const SpringChainState& chain, const Vector3& p, float radius) const;

  std::shared_ptr<const VrmModel> model_;
  std::vector<Ref<Transform>> nodes_;
  std::vector<Ref<SkinnedMeshRenderer>> morph_of_node_;
  VrmMaterialSlots material_slots_;
  std::shared_ptr<Texture2D> thumbnail_;

  std::vector<float> input_;   // per model expression
  std::vector<float> actual_;  // per model expression, after overrides
  // Base values of bound material properties, captured at set-up.
  struct ColorBase {
    int material;
    std::string property;
    Color base;
  };
  std::vector<ColorBase> color_bases_;
  struct UvBase {
    int material;
    Vector2 scale, offset;  // engine UV space
  };
  std::vector<UvBase> uv_bases_;
  bool expressions_dirty_ = true;

  LookAtTargetMode look_mode_ = LookAtTargetMode::YawPitch;
  Ref<Transform> look_target_;
  float yaw_ = 0, pitch_ = 0;
  Quaternion eye_rest_local_[2] = {Quat::Identity(), Quaternion(1, 0, 0, 0)};
  Quaternion eye_rest_[2] = {Quat::Identity(), Quat::Identity()};
  Quaternion head_rest_ = Quat::Identity();
  Vector3 right_{1, 0, 0}, up_{0, 1, 0}, forward_{0, 0, 1};

  std::vector<SpringChainState> chains_;
  Vector3 external_force_{0.0f};

  std::optional<VrmControlRig> rig_;
  bool drive_rig_ = false;

  // Rest local rotations of each constraint's node and source.
  struct ConstraintRest {
    Quaternion node = Quat::Identity(), source = Quat::Identity();
  };
  std::vector<ConstraintRest> constraint_rest_;

  std::shared_ptr<const HumanoidClip> animation_;
  Ref<HumanoidClipPlayer> player_;
};

}  // namespace tv
