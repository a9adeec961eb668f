/*
 * Animates a loaded VRM character: it captures the rest pose once, then on each frame turns clips,
 * rig rotations, constraints, gaze, expression weights and springs into node transforms and
 * material values. Set-up has to run while the skeleton is in its rest pose, because later steps
 * measure their turns from what it recorded. In a frame, animation and rig pose the skeleton
 * first, constraints follow, gaze comes next and may set expression weights, expressions are then
 * resolved, and springs swing from the finished pose. Requested weights are kept apart from the
 * resolved ones, so overrides never alter what the caller set.
 */
#include "platform/vrm/vrm_instance.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/app.h"
#include "platform/vrm/gltf_scene.h"

namespace tv {

// Body bones are mapped by name and fingers by distance from the thumb's first bone. LastBone
// means the VRM bone has no humanoid counterpart, and callers test for it before indexing.
HumanoidBone ToHumanoidBone(VrmBone b) {
  using V = VrmBone;
  using H = HumanoidBone;
  switch (b) {
    case V::Hips: return H::Hips;
    case V::Spine: return H::Spine;
    case V::Chest: return H::Chest;
    case V::UpperChest: return H::UpperChest;
    case V::Neck: return H::Neck;
    case V::Head: return H::Head;
    case V::LeftEye: return H::LeftEye;
    case V::RightEye: return H::RightEye;
    case V::Jaw: return H::Jaw;
    case V::LeftUpperLeg: return H::LeftUpperLeg;
    case V::LeftLowerLeg: return H::LeftLowerLeg;
    case V::LeftFoot: return H::LeftFoot;
    case V::LeftToes: return H::LeftToes;
    case V::RightUpperLeg: return H::RightUpperLeg;
    case V::RightLowerLeg: return H::RightLowerLeg;
    case V::RightFoot: return H::RightFoot;
    case V::RightToes: return H::RightToes;
    case V::LeftShoulder: return H::LeftShoulder;
    case V::LeftUpperArm: return H::LeftUpperArm;
    case V::LeftLowerArm: return H::LeftLowerArm;
    case V::LeftHand: return H::LeftHand;
    case V::RightShoulder: return H::RightShoulder;
    case V::RightUpperArm: return H::RightUpperArm;
    case V::RightLowerArm: return H::RightLowerArm;
    case V::RightHand: return H::RightHand;
    default: break;
  }
  // Fingers: three per finger in the same order on both sides; the VRM
  // thumb metacarpal, proximal and distal are the humanoid thumb proximal,
  // intermediate and distal.
  int n = static_cast<int>(b);
  int left0 = static_cast<int>(V::LeftThumbMetacarpal), right0 = static_cast<int>(V::RightThumbMetacarpal);
  // Relies on both enums listing the fingers in one unbroken run. For example, the left thumb's
  // second VRM bone has n - left0 = 1 and becomes LeftThumbProximal + 1, the intermediate bone.
  if (n >= left0 && n < right0) return static_cast<H>(ToInt(H::LeftThumbProximal) + (n - left0));
  if (n >= right0 && n < kVrmBoneCount) return static_cast<H>(ToInt(H::RightThumbProximal) + (n - right0));
  return H::LastBone;
}

namespace {

// Gives null for an index outside the list, including the negative "no node", as well as for an
// empty reference, so callers need one test.
Transform* NodeAt(const std::vector<Ref<Transform>>& nodes, int i) {
  return i >= 0 && static_cast<size_t>(i) < nodes.size() ? nodes[static_cast<size_t>(i)].Get() : nullptr;
}
// The rotation as seen from the root, which makes it independent of where the character stands or
// faces in the world.
Quaternion RotationIn(const Transform& root, const Transform& t) {
  return Quat::Normalize(Quat::Inverse(root.Rotation()) * t.Rotation());
}

// Group 0 is blink, 1 is look-at, and any other number is mouth. ApplyExpressions fills its
// override array in this same order, so the two must change together.
bool InGroup(ExpressionPreset p, int group) {
  using P = ExpressionPreset;
  switch (group) {
    case 0: return p == P::Blink || p == P::BlinkLeft || p == P::BlinkRight;
    case 1: return p == P::LookUp || p == P::LookDown || p == P::LookLeft || p == P::LookRight;
    default: return p == P::Aa || p == P::Ih || p == P::Ou || p == P::Ee || p == P::Oh;
  }
}

// Initialize stores these names with the base colours and ApplyExpressions compares against them,
// so both must get them from here.
const char* ColorProperty(MaterialColorType t) {
  switch (t) {
    case MaterialColorType::Color: return "_Color";
    case MaterialColorType::EmissionColor: return "_EmissionColor";
    case MaterialColorType::ShadeColor: return "_ShadeColor";
    case MaterialColorType::MatcapColor: return "_MatcapColor";
    case MaterialColorType::RimColor: return "_RimColor";
    case MaterialColorType::OutlineColor: return "_OutlineColor";
  }
  return "_Color";
}

const Material* MaterialAt(const std::vector<std::shared_ptr<Material>>& materials, int i) {
  return i >= 0 && static_cast<size_t>(i) < materials.size() ? materials[static_cast<size_t>(i)].get() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- material slots
VrmMaterialSlots::VrmMaterialSlots(const VrmMaterialSlots& o) : slots_(o.slots_), renderers_(o.renderers_) {
  // An ordinary copy just shares the slots; the rest is needed when a character is being cloned.
  if (!detail::Cloning()) return;
  // Once the whole character is copied, its renderers (found through the
  // copy map, so the order of reference fixes does not matter) take copies
  // of the materials they share with the original.
  std::vector<const Renderer*> originals;
  // Raw pointers are collected now because the clone map is keyed by the addresses of the
  // originals.
  for (const Ref<Renderer>& r : o.renderers_)
    if (Renderer* p = r.Get()) originals.push_back(p);
  detail::TrackRefForClone([originals](const std::unordered_map<const void*, void*>& map) {
    for (const Renderer* orig : originals) {
      auto it = map.find(static_cast<const void*>(static_cast<const Object*>(orig)));
      if (it == map.end()) continue;  // not part of this copy
      // Called for its effect, not its result. The casts pass through Object both ways because the
      // map's void pointers are Object addresses, and a direct cast from void to Renderer could
      // give a wrong address.
      static_cast<Renderer*>(static_cast<Object*>(it->second))->GetMaterials();
    }
  });
}

// Records, for each model material, the renderer slots that hold it. A slot is kept as renderer
// plus index, not as a material pointer, so that Resolve later finds whatever material the slot
// then contains.
void VrmMaterialSlots::Build(const std::vector<std::shared_ptr<Material>>& materials,
                             const std::vector<Renderer*>& renderers) {
  slots_.assign(materials.size(), {});
  renderers_.clear();
  for (Renderer* r : renderers) {
    if (!r) continue;
    renderers_.emplace_back(r);
    const auto& shared = r->SharedMaterials();
    for (size_t slot = 0; slot < shared.size(); ++slot)
      for (size_t m = 0; m < materials.size(); ++m)
        if (shared[slot] && shared[slot] == materials[m]) slots_[m].push_back({r, static_cast<int>(slot)});
  }
}

// Looks up the materials now in the recorded slots. A bad index gives an empty list, and vanished
// renderers, slots past the end and empty slots are passed over.
std::vector<Material*> VrmMaterialSlots::Resolve(int material) const {
  std::vector<Material*> out;
  if (material < 0 || static_cast<size_t>(material) >= slots_.size()) return out;
  for (const Slot& s : slots_[static_cast<size_t>(material)]) {
    Renderer* r = s.renderer.Get();
    if (!r) continue;
    const auto& shared = r->SharedMaterials();
    if (s.index < 0 || static_cast<size_t>(s.index) >= shared.size() || !shared[static_cast<size_t>(s.index)]) continue;
    Material* m = shared[static_cast<size_t>(s.index)].get();
    // Several slots can share one material; listing it once avoids writing the same values
    // repeatedly.
    if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
  }
  return out;
}

// ---------------------------------------------------------------- control rig
VrmControlRig::VrmControlRig(const Transform& root, const HumanDescription& bones) {
  root_ = const_cast<Transform*>(&root);
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    Transform* t = bones.bones[static_cast<size_t>(i)];
    // A missing bone keeps an empty node reference, which HasBone reports as absent and Apply
    // skips.
    if (!t) continue;
    Bone& b = bones_[static_cast<size_t>(i)];
    b.node = t;
    b.rest_local = t->LocalRotation();
    // Two rest rotations are kept: the local one is the base for writing back, the root-relative
    // one converts turns between root axes and bone axes.
    b.rest = RotationIn(root, *t);
  }
  if (Transform* h = bones[HumanoidBone::Hips]) {
    rest_hips_local_ = h->LocalPosition();
    rest_hips_position_ = root.InverseTransformPoint(h->Position());
  }
  hips_position_ = rest_hips_position_;
}

bool VrmControlRig::HasBone(HumanoidBone b) const {
  int i = ToInt(b);
  return i >= 0 && i < kHumanoidBoneCount && bones_[static_cast<size_t>(i)].node;
}

Quaternion VrmControlRig::LocalRotation(HumanoidBone b) const {
  return HasBone(b) ? bones_[static_cast<size_t>(ToInt(b))].q : Quat::Identity();
}

// Ignores absent bones and non-finite input, leaving the previous rotation. Normalizing here means
// Apply can multiply without drifting in length.
void VrmControlRig::SetLocalRotation(HumanoidBone b, const Quaternion& q) {
  if (HasBone(b) && Quat::IsFinite(q)) bones_[static_cast<size_t>(ToInt(b))].q = Quat::Normalize(q);
}

Vector3 VrmControlRig::RestHipsPosition() const { return rest_hips_position_; }
// Falls back to 1 when the rest hips are at or barely above the root's level, so the scale taken
// from it in ApplyAnimation does not collapse to zero.
float VrmControlRig::HipsHeight() const { return rest_hips_position_.y > 1e-4f ? rest_hips_position_.y : 1.0f; }

// Changes the stored pose alone; the transforms follow at the next Apply.
void VrmControlRig::Reset() {
  for (auto& b : bones_) b.q = Quat::Identity();
  hips_position_ = rest_hips_position_;
}

void VrmControlRig::Apply() const {
  Transform* root = root_.Get();
  if (!root) return;
  for (const Bone& b : bones_) {
    Transform* t = b.node.Get();
    if (!t) continue;
    // Turns q from root axes into the bone's parent axes at rest. With q at identity,
    // inverse(rest) and rest cancel and the bone returns to rest_local. Since the base is the rest
    // pose and not the current one, repeated calls do not add up.
    t->SetLocalRotation(b.rest_local * Quat::Inverse(b.rest) * b.q * b.rest);
  }
  const Bone& hips = bones_[static_cast<size_t>(ToInt(HumanoidBone::Hips))];
  // The hips are the one bone that gets a position as well, converted from root space to world; a
  // non-finite position leaves them where they are.
  if (Transform* h = hips.node.Get(); h && Vec3::IsFinite(hips_position_)) h->SetPosition(root->TransformPoint(hips_position_));
}

// ---------------------------------------------------------------- set-up
void VrmInstance::Initialize(const Setup& s) {
  // Must come first, since BoneNode and the loops below read the model. The transforms have to be
  // in the rest pose until this method ends.
  model_ = s.model;
  nodes_.assign(s.nodes.begin(), s.nodes.end());
  morph_of_node_.assign(s.morph_of_node.begin(), s.morph_of_node.end());
  material_slots_.Build(s.materials, s.renderers);
  thumbnail_ = s.thumbnail;
  // Both weight lists run parallel to the model's expressions and are indexed by the same
  // position.
  input_.assign(model_->expressions.size(), 0.0f);
  actual_.assign(model_->expressions.size(), 0.0f);
  Transform* root = GetTransform();

  // Base values of every bound material property.
  for (const auto& e : model_->expressions) {
    for (const auto& b : e.material_color_binds) {
      const Material* m = MaterialAt(s.materials, b.material);
      if (!m) continue;
      std::string prop = ColorProperty(b.type);
      bool known = false;
      // One base per material and property, however many expressions bind it. It is read before
      // any expression has changed the material, so later frames can blend from the untouched
      // colour.
      for (const auto& cb : color_bases_) known |= cb.material == b.material && cb.property == prop;
      if (!known) color_bases_.push_back({b.material, prop, m->GetColor(prop)});
    }
    for (const auto& b : e.texture_transform_binds) {
      const Material* m = MaterialAt(s.materials, b.material);
      if (!m) continue;
      bool known = false;
      for (const auto& ub : uv_bases_) known |= ub.material == b.material;
      if (!known) uv_bases_.push_back({b.material, m->GetTextureScale("_MainTex"), m->GetTextureOffset("_MainTex")});
    }
  }

  // Character axes from the rest pose.
  Transform* l = BoneNode(VrmBone::LeftUpperLeg);
  Transform* r = BoneNode(VrmBone::RightUpperLeg);
  if (l && r && root) {
    // The right axis runs from the left hip joint to the right one, flattened to the horizontal:
    // joints at x = -0.1 and x = 0.1 give (1, 0, 0). If the legs are missing or nearly coincide,
    // right_ keeps its earlier value.
    Vector3 right = root->InverseTransformPoint(r->Position()) - root->InverseTransformPoint(l->Position());
    right.y = 0;
    if (Vec3::Magnitude(right) > 1e-5f) right_ = Vec3::Normalize(right);
  }
  // Derived after right_ is final. With right (1, 0, 0) and up (0, 1, 0) the cross product is (0,
  // 0, 1).
  forward_ = Vec3::Normalize(Vec3::Cross(right_, up_));
  if (Transform* h = Head(); h && root) head_rest_ = RotationIn(*root, *h);
  for (int e = 0; e < 2; ++e)
    if (Transform* t = BoneNode(e == 0 ? VrmBone::LeftEye : VrmBone::RightEye); t && root) {
      eye_rest_local_[e] = t->LocalRotation();
      eye_rest_[e] = RotationIn(*root, *t);
    }

  for (const NodeConstraint& c : model_->constraints) {
    // An entry is added even when a node is missing, because ApplyConstraints pairs rests and
    // constraints by index.
    ConstraintRest r;
    if (Transform* t = NodeAt(nodes_, c.node)) r.node = t->LocalRotation();
    if (Transform* t = NodeAt(nodes_, c.source)) r.source = t->LocalRotation();
    constraint_rest_.push_back(r);
  }

  if (s.control_rig && root) {
    HumanDescription desc;
    for (int b = 0; b < kVrmBoneCount; ++b) {
      HumanoidBone hb = ToHumanoidBone(static_cast<VrmBone>(b));
      // LastBone has to be filtered out before it is used as an index. A null node is fine here,
      // as the rig treats it as an absent bone.
      if (hb != HumanoidBone::LastBone) desc[hb] = BoneNode(static_cast<VrmBone>(b));
    }
    rig_.emplace(*root, desc);
  }
  // Comes after the nodes are stored and before anything moves them, as the springs take their
  // lengths and axes from this pose.
  BuildSprings();
}

Transform* VrmInstance::BoneNode(VrmBone b) const {
  if (!model_) return nullptr;
  int n = model_->humanoid.Node(b);
  return n >= 0 && static_cast<size_t>(n) < nodes_.size() ? nodes_[static_cast<size_t>(n)].Get() : nullptr;
}

// Searches the forward mapping for the VRM bone that leads here, which keeps ToHumanoidBone the
// single source of the pairing.
Transform* VrmInstance::BoneNode(HumanoidBone b) const {
  for (int i = 0; i < kVrmBoneCount; ++i)
    if (ToHumanoidBone(static_cast<VrmBone>(i)) == b) return BoneNode(static_cast<VrmBone>(i));
  return nullptr;
}

std::vector<SkinnedMeshRenderer*> VrmInstance::SkinnedRenderers() const {
  return Owner() ? Owner()->GetComponentsInChildren<SkinnedMeshRenderer>(true) : std::vector<SkinnedMeshRenderer*>{};
}

// ---------------------------------------------------------------- expressions
std::vector<ExpressionKey> VrmInstance::ExpressionKeys() const {
  std::vector<ExpressionKey> keys;
  if (model_)
    for (const auto& e : model_->expressions) keys.push_back(e.key);
  return keys;
}

bool VrmInstance::HasExpression(const ExpressionKey& key) const { return model_ && model_->FindExpression(key); }

// Stores the requested weight clamped to 0..1. Unknown keys and non-finite weights are ignored.
void VrmInstance::SetWeight(const ExpressionKey& key, float weight) {
  if (!model_ || !std::isfinite(weight)) return;
  for (size_t i = 0; i < model_->expressions.size(); ++i)
    if (model_->expressions[i].key == key) {
      float w = std::clamp(weight, 0.0f, 1.0f);
      // Raised on a real change alone, so a caller repeating the same weight each frame does not
      // force the morph targets to be rewritten.
      if (input_[i] != w) expressions_dirty_ = true;
      input_[i] = w;
      return;
    }
}

// Returns the requested weight before overrides; ActualWeight gives the resolved one.
float VrmInstance::GetWeight(const ExpressionKey& key) const {
  if (!model_) return 0;
  for (size_t i = 0; i < model_->expressions.size(); ++i)
    if (model_->expressions[i].key == key) return input_[i];
  return 0;
}

std::map<ExpressionKey, float> VrmInstance::GetKeysAndWeightsFromOutside() const {
  std::map<ExpressionKey, float> out;
  if (model_)
    for (size_t i = 0; i < model_->expressions.size(); ++i) out[model_->expressions[i].key] = input_[i];
  return out;
}

// As of the last ApplyExpressions run, so a weight set since then does not show yet.
float VrmInstance::ActualWeight(const ExpressionKey& key) const {
  if (!model_) return 0;
  for (size_t i = 0; i < model_->expressions.size(); ++i)
    if (model_->expressions[i].key == key) return actual_[i];
  return 0;
}

// Resolves requested weights into actual ones and writes them out. With morph_targets false the
// blend shapes are left as they are, while material values are still written.
void VrmInstance::ApplyExpressions(bool morph_targets) {
  if (!model_) return;
  const auto& ex = model_->expressions;
  std::vector<float> w(ex.size());
  // Works on a copy so the caller's weights survive. A binary expression needs more than 0.5 to
  // switch on; exactly 0.5 counts as off.
  for (size_t i = 0; i < ex.size(); ++i) w[i] = ex[i].is_binary ? (input_[i] > 0.5f ? 1.0f : 0.0f) : input_[i];
  // Override rules: an expression with weight > 0 blocks (sets to 0) or
  // blends (scales by 1 - its weight) the blink, look-at or mouth group;
  // a binary expression overrides with its rounded weight and is hidden
  // by any override at all.
  float factor[3] = {1, 1, 1};
  for (size_t i = 0; i < ex.size(); ++i) {
    if (w[i] <= 0) continue;
    const ExpressionOverride ov[3] = {ex[i].override_blink, ex[i].override_look_at, ex[i].override_mouth};
    for (int g = 0; g < 3; ++g) {
      // An expression does not weaken its own group, otherwise a blink that overrides blinking
      // would cancel itself.
      if (InGroup(ex[i].key.preset, g)) continue;
      // Zero is final, since later blends multiply it. Blends stack: two expressions at 0.5 leave
      // a factor of 0.25.
      if (ov[g] == ExpressionOverride::Block) factor[g] = 0;
      else if (ov[g] == ExpressionOverride::Blend) factor[g] *= 1.0f - w[i];
    }
  }
  for (size_t i = 0; i < ex.size(); ++i) {
    float f = 1;
    for (int g = 0; g < 3; ++g)
      if (InGroup(ex[i].key.preset, g)) f = std::min(f, factor[g]);
    // A group factor of 0.5 turns a weight of 0.8 into 0.4, but switches a binary expression off
    // completely.
    actual_[i] = ex[i].is_binary && f < 1 ? 0.0f : w[i] * f;
  }

  // Morph targets: the sum of every bound expression's share, clamped.
  if (morph_targets) {
    // Keyed by node and shape index, so binds from different expressions to one shape are summed
    // before the single write instead of overwriting each other.
    std::map<std::pair<int, int>, float> morph;
    for (size_t i = 0; i < ex.size(); ++i)
      for (const auto& b : ex[i].morph_target_binds) morph[{b.node, b.index}] += actual_[i] * b.weight;
    for (const auto& [k, v] : morph) {
      if (k.first < 0 || static_cast<size_t>(k.first) >= morph_of_node_.size()) continue;
      // The sum is clamped before it is scaled to the renderer's 0..100 range: 0.7 plus 0.6 gives
      // 1.3, which is written as 100.
      if (SkinnedMeshRenderer* r = morph_of_node_[static_cast<size_t>(k.first)].Get())
        r->SetBlendShapeWeight(k.second, std::clamp(v, 0.0f, 1.0f) * 100.0f);
    }
  }

  // Material colours: the base moved towards each target by its weight.
  for (const auto& cb : color_bases_) {
    Vector4 v = cb.base.ToVector4();
    for (size_t i = 0; i < ex.size(); ++i)
      for (const auto& b : ex[i].material_color_binds)
        if (b.material == cb.material && ColorProperty(b.type) == cb.property && actual_[i] > 0) {
          // The target's red, green and blue are brought to gamma values before being compared
          // with the base; alpha is used as it is.
          Vector4 t(LinearToGamma(b.target.x), LinearToGamma(b.target.y), LinearToGamma(b.target.z), b.target.w);
          // Adds the distance from the base, not from the running sum, so the order of expressions
          // does not matter. A base of 0.2 with a target of 1.0 at weight 0.5 gives 0.6.
          v += (t - cb.base.ToVector4()) * actual_[i];
        }
    // Written even when no expression contributes, which brings the material back to its base once
    // the weights fall to zero.
    for (Material* m : material_slots_.Resolve(cb.material)) m->SetColor(cb.property, Color(v.x, v.y, v.z, v.w));
  }
  for (const auto& ub : uv_bases_) {
    Vector2 sc = ub.scale, off = ub.offset;
    for (size_t i = 0; i < ex.size(); ++i)
      for (const auto& b : ex[i].texture_transform_binds)
        if (b.material == ub.material && actual_[i] > 0) {
          Vector2 bo, bs;
          // The binds hold glTF texture transforms, so they are converted to the engine's form
          // before the base scale and offset are subtracted.
          GltfToEngineUvTransform(b.offset, b.scale, bo, bs);
          sc += (bs - ub.scale) * actual_[i];
          off += (bo - ub.offset) * actual_[i];
        }
    for (Material* m : material_slots_.Resolve(ub.material)) {
      m->SetTextureScale("_MainTex", sc);
      m->SetTextureOffset("_MainTex", off);
    }
  }
  // Cleared last; the next real change in SetWeight raises it again.
  expressions_dirty_ = false;
}

// ---------------------------------------------------------------- look-at
void VrmInstance::SetLookAtYawPitch(float yaw, float pitch) {
  if (!std::isfinite(yaw) || !std::isfinite(pitch)) return;
  yaw_ = yaw;
  pitch_ = pitch;
}

// Brings yaw and pitch up to date in target mode, then applies them either to the eye bones or to
// the look expressions. Without a head or a target, the last angles stay in use.
void VrmInstance::ApplyLookAt() {
  if (!model_) return;
  Transform* head = Head();
  if (look_mode_ == LookAtTargetMode::Target && head) {
    if (Transform* target = look_target_.Get()) {
      // The head's rotation with its rest rotation taken out. In this frame the character's rest
      // axes apply again, so forward_, right_ and up_ can be used however the head is turned.
      Quaternion aligned = head->Rotation() * Quat::Inverse(head_rest_);
      Vector3 origin = head->Position() + aligned * model_->look_at.offset_from_head_bone;
      Vector3 d = Quat::Inverse(aligned) * (target->Position() - origin);
      float f = Vec3::Dot(d, forward_), r = Vec3::Dot(d, right_), u = Vec3::Dot(d, up_);
      // A target right at the origin has no direction, so the previous angles are kept.
      if (Vec3::Magnitude(d) > 1e-6f) {
        yaw_ = std::atan2(r, f) * kRad2Deg;
        // Pitch is positive downwards and yaw positive to the right. A target one unit ahead and
        // one unit below gives yaw 0 and pitch 45.
        pitch_ = std::atan2(-u, std::sqrt(f * f + r * r)) * kRad2Deg;
      }
    }
  }
  const VrmLookAt& la = model_->look_at;
  if (la.type == LookAtType::Bone) {
    for (int e = 0; e < 2; ++e) {
      Transform* eye = BoneNode(e == 0 ? VrmBone::LeftEye : VrmBone::RightEye);
      if (!eye) continue;
      // Turning right moves the left eye inwards and the right eye outwards.
      bool inner = (yaw_ > 0) == (e == 0);
      float y = (inner ? la.horizontal_inner : la.horizontal_outer).Map(yaw_) * (yaw_ < 0 ? -1.0f : 1.0f);
      // Up and down have separate range maps. Upward pitch is negative, so its size goes into the
      // map and the result is negated again.
      float p = pitch_ > 0 ? la.vertical_down.Map(pitch_) : -la.vertical_up.Map(-pitch_);
      // Pitch is applied first and yaw second, so the yaw turns about the character's own up axis
      // whatever the pitch.
      Quaternion n = Quat::AngleAxis(y, up_) * Quat::AngleAxis(p, right_);
      // Like the control rig's formula, this carries a turn in root axes into the eye's local
      // axes. It starts from the rest rotation and so replaces whatever the rig or a constraint
      // gave the eye this frame.
      eye->SetLocalRotation(eye_rest_local_[e] * Quat::Inverse(eye_rest_[e]) * n * eye_rest_[e]);
    }
  } else {
    // Opposite directions are set together, one of them to zero, so the old side is cleared when
    // the gaze crosses the centre. These are plain weights, which is why ApplyExpressions has to
    // run afterwards.
    auto set = [&](ExpressionPreset p, float v) { SetWeight(ExpressionKey(p), v); };
    set(ExpressionPreset::LookRight, yaw_ > 0 ? la.horizontal_outer.Map(yaw_) : 0.0f);
    set(ExpressionPreset::LookLeft, yaw_ < 0 ? la.horizontal_outer.Map(-yaw_) : 0.0f);
    set(ExpressionPreset::LookDown, pitch_ > 0 ? la.vertical_down.Map(pitch_) : 0.0f);
    set(ExpressionPreset::LookUp, pitch_ < 0 ? la.vertical_up.Map(-pitch_) : 0.0f);
  }
}

// ---------------------------------------------------------------- spring bones
size_t VrmInstance::SpringJointCount() const {
  size_t n = 0;
  for (const auto& c : chains_) n += c.joints.size();
  return n;
}

// Measures a joint from the current pose: rest rotation, length, and the axis towards its tail in
// the joint's own space. The tails are left in world space for ResetSpringBones to convert.
void VrmInstance::InitJoint(SpringJointState& j) {
  Transform* t = j.node.Get();
  if (!t) return;
  j.rest_local = t->LocalRotation();
  Vector3 tail;
  if (Transform* tn = j.tail_node.Get()) {
    tail = tn->Position();
  } else {
    // A joint without a tail node gets a virtual tail 0.07 further along the line from its parent.
    // With no parent, or a parent at the same spot, the joint's own downward axis is used.
    Vector3 delta = t->Parent() ? t->Position() - t->Parent()->Position() : t->Rotation() * Vector3(0, -1, 0);
    if (Vec3::Magnitude(delta) < 1e-6f) delta = t->Rotation() * Vector3(0, -1, 0);
    tail = t->Position() + Vec3::Normalize(delta) * 0.07f;
  }
  Vector3 d = tail - t->Position();
  j.length = Vec3::Magnitude(d);
  j.bone_axis = j.length > 1e-6f ? Vec3::Normalize(Quat::Inverse(t->Rotation()) * d) : Vector3(0, -1, 0);
  // Equal current and previous tails mean no velocity, so the joint starts at rest.
  j.current_tail = j.prev_tail = tail;
}

void VrmInstance::BuildSprings() {
  chains_.clear();
  for (const Spring& s : model_->springs) {
    SpringChainState c;
    c.name = s.name;
    c.collider_groups = s.collider_groups;
    if (s.center >= 0 && static_cast<size_t>(s.center) < nodes_.size()) c.center = nodes_[static_cast<size_t>(s.center)];
    size_t count = s.joints.size();
    // The last joint serves merely as the tail of the one before it unless a virtual tail is asked
    // for: four joints give three simulated ones, or four with the virtual tail.
    size_t simulated = s.virtual_tail ? count : count - 1;
    for (size_t i = 0; i < simulated; ++i) {
      SpringJointState j;
      j.settings = s.joints[i];
      int n = s.joints[i].node;
      j.node = n >= 0 && static_cast<size_t>(n) < nodes_.size() ? nodes_[static_cast<size_t>(n)].Get() : nullptr;
      if (i + 1 < count) {
        int tn = s.joints[i + 1].node;
        j.tail_node = tn >= 0 && static_cast<size_t>(tn) < nodes_.size() ? nodes_[static_cast<size_t>(tn)].Get() : nullptr;
      }
      // A joint whose node is missing is dropped without giving up the rest of the chain.
      if (!j.node) continue;
      c.joints.push_back(std::move(j));
    }
    if (!c.joints.empty()) chains_.push_back(std::move(c));
  }
  ResetSpringBones();
}

// Puts the springs back to rest with no velocity: first the rotations, then the tails computed
// from the restored pose.
void VrmInstance::ResetSpringBones() {
  // Restore rest rotations first (children's tails depend on them).
  for (auto& c : chains_)
    for (auto& j : c.joints)
      if (Transform* t = j.node.Get(); t && j.length > 0) t->SetLocalRotation(j.rest_local);
  for (auto& c : chains_)
    for (auto& j : c.joints) {
      // Length 0 marks a joint not measured yet. Others keep their length and axis and just have
      // the tail recomputed.
      if (j.length == 0) InitJoint(j);
      else if (Transform* t = j.node.Get()) {
        Vector3 tail = t->Position() + t->Rotation() * j.bone_axis * j.length;
        j.current_tail = j.prev_tail = tail;
      }
      // Must follow both branches above, which leave the tail in world space. A chain with a
      // center stores tails relative to it.
      if (Transform* center = c.center.Get()) {
        j.current_tail = center->InverseTransformPoint(j.current_tail);
        j.prev_tail = j.current_tail;
      }
    }
}

// Moves a tail out of the chain's colliders, one after another, each working on the point as the
// previous one left it. The caller has to restore the bone length afterwards.
Vector3 VrmInstance::ColliderPush(const SpringChainState& chain, const Vector3& p, float radius) const {
  Vector3 out = p;
  for (int gi : chain.collider_groups) {
    if (gi < 0 || static_cast<size_t>(gi) >= model_->collider_groups.size()) continue;
    for (int ci : model_->collider_groups[static_cast<size_t>(gi)].colliders) {
      const SpringCollider& col = model_->colliders[static_cast<size_t>(ci)];
      if (col.node < 0 || static_cast<size_t>(col.node) >= nodes_.size()) continue;
      Transform* t = nodes_[static_cast<size_t>(col.node)].Get();
      if (!t) continue;
      Vector3 s = t->LossyScale();
      // The largest axis scale is used, so a collider on an unevenly scaled node stays round and
      // covers the widest axis.
      float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
      Vector3 c = t->TransformPoint(col.offset);
      if (col.capsule) {
        Vector3 e = t->TransformPoint(col.tail);
        Vector3 seg = e - c;
        float len2 = Vec3::SqrMagnitude(seg);
        // Finds the nearest point on the capsule's segment, with 0 at one end and 1 at the other.
        // A segment of almost no length stays at 0 and acts as a sphere.
        float k = len2 > 1e-12f ? std::clamp(Vec3::Dot(out - c, seg) / len2, 0.0f, 1.0f) : 0.0f;
        c += seg * k;
      }
      float r = col.radius * scale + radius;
      Vector3 d = out - c;
      float dist = Vec3::Magnitude(d);
      // With a collider radius of 0.1 and a joint radius of 0.02, a tail 0.05 from the centre is
      // moved out to 0.12. A tail on the centre itself has no direction and is pushed along up_.
      if (dist < r) out = c + (dist > 1e-6f ? d / dist : up_) * r;
    }
  }
  return out;
}

void VrmInstance::StepSpringBones(float dt) {
  // Written as !(dt > 0) so that NaN is refused along with zero and negative steps.
  if (!model_ || !(dt > 0) || !std::isfinite(dt)) return;
  for (auto& c : chains_) {
    Transform* center = c.center.Get();
    // Tails kept in the center's space move along with it, so motion of the center itself adds no
    // swing.
    auto to_world = [&](const Vector3& v) { return center ? center->TransformPoint(v) : v; };
    auto from_world = [&](const Vector3& v) { return center ? center->InverseTransformPoint(v) : v; };
    for (auto& j : c.joints) {
      Transform* t = j.node.Get();
      if (!t || j.length <= 0) continue;
      const SpringJoint& s = j.settings;
      // Read afresh for each joint, because an earlier joint in the chain may just have turned
      // this one's parent.
      Quaternion parent_rot = t->Parent() ? t->Parent()->Rotation() : Quat::Identity();
      Vector3 pos = t->Position();
      Vector3 cur = to_world(j.current_tail), prev = to_world(j.prev_tail);
      // Where the bone would point in world space if it kept its rest rotation under the parent's
      // present one; stiffness pulls towards it.
      Vector3 axis = parent_rot * j.rest_local * j.bone_axis;
      // Velocity is implied by the last two tails. A drag of 0.4 carries over 0.6 of the previous
      // movement, and stiffness, gravity and the external force are added in proportion to dt.
      Vector3 next = cur + (cur - prev) * (1.0f - std::clamp(s.drag_force, 0.0f, 1.0f)) + axis * (dt * s.stiffness) +
                     (s.gravity_dir * s.gravity_power + external_force_) * dt;
      Vector3 dir = Vec3::Normalize(next - pos);
      if (dir == Vector3(0.0f)) dir = axis;
      next = pos + dir * j.length;
      next = ColliderPush(c, next, s.hit_radius);
      dir = Vec3::Normalize(next - pos);
      if (dir == Vector3(0.0f)) dir = axis;
      // The collider push can change the distance to the joint, so the bone length is imposed a
      // second time.
      next = pos + dir * j.length;
      // Checked before anything is stored, so one bad step leaves the joint with its last good
      // tail and rotation.
      if (!Vec3::IsFinite(next)) continue;
      // Saves the old tail before it is overwritten; both stay in the same space, so no conversion
      // is needed.
      j.prev_tail = j.current_tail;
      j.current_tail = from_world(next);
      // Built from the rest rotation and not the present one, so twist does not build up over many
      // steps.
      t->SetRotation(Quat::FromToRotation(axis, dir) * parent_rot * j.rest_local);
    }
  }
}

// ---------------------------------------------------------------- animation
void VrmInstance::SetCurrentAnimation(std::shared_ptr<const HumanoidClip> clip, HumanoidClipPlayer* player) {
  animation_ = std::move(clip);
  player_ = player;
}

// Samples the clip at the player's time and feeds rig, expressions and gaze. Nothing changes
// unless there is a clip, a playing player and a control rig.
void VrmInstance::ApplyAnimation() {
  HumanoidClipPlayer* p = player_.Get();
  if (!animation_ || !p || !p->IsPlaying() || !rig_) return;
  const HumanoidClip& c = *animation_;
  const float t = p->Time();
  // Bones without a curve keep the rotation the rig already holds.
  for (int b = 0; b < kHumanoidBoneCount; ++b)
    if (const auto& curve = c.rotations[static_cast<size_t>(b)]; curve && !curve->times.empty())
      rig_->SetLocalRotation(static_cast<HumanoidBone>(b), SampleCurve(*curve, t));
  if (c.hipsPosition && !c.hipsPosition->times.empty()) {
    // Fits the hips path to the character's size: a rig height of 1.2 against a clip height of 0.8
    // gives 1.5, so a key at y = 0.8 lands at 1.2.
    float scale = c.hipsHeight > 0 ? rig_->HipsHeight() / c.hipsHeight : 1.0f;
    rig_->SetHipsPosition(SampleCurve(*c.hipsPosition, t) * scale);
  }
  rig_->Apply();
  // Going through SetWeight gives clamping and change tracking, and skips names this model does
  // not have.
  for (const auto& [name, curve] : c.curves)
    if (!curve.times.empty()) SetWeight(ExpressionKey::FromName(name), SampleCurve(curve, t));
  if (c.lookAtTarget && !c.lookAtTarget->times.empty()) {
    // The sample is used as a direction in the character's axes, so the head's present rotation
    // does not enter into it.
    Vector3 d = SampleCurve(*c.lookAtTarget, t);
    float f = Vec3::Dot(d, forward_), r = Vec3::Dot(d, right_), u = Vec3::Dot(d, up_);
    if (Vec3::Magnitude(d) > 1e-6f) {
      // Without the switch, ApplyLookAt would recompute the angles from its target later in the
      // same frame.
      look_mode_ = LookAtTargetMode::YawPitch;
      yaw_ = std::atan2(r, f) * kRad2Deg;
      pitch_ = std::atan2(-u, std::sqrt(f * f + r * r)) * kRad2Deg;
    }
  }
}

// ---------------------------------------------------------------- node constraints
void VrmInstance::ApplyConstraints() {
  // Runs in list order, so a constraint whose source was driven by an earlier one sees the new
  // rotation.
  for (size_t i = 0; i < model_->constraints.size() && i < constraint_rest_.size(); ++i) {
    const NodeConstraint& c = model_->constraints[i];
    Transform* dst = NodeAt(nodes_, c.node);
    Transform* src = NodeAt(nodes_, c.source);
    if (!dst || !src) continue;
    const Quaternion dst_rest = constraint_rest_[i].node, src_rest = constraint_rest_[i].source;
    Quaternion target = dst_rest;
    switch (c.kind) {
      case NodeConstraintKind::Rotation:
        // Takes the source's turn since rest in its own local axes and repeats it on top of the
        // node's rest rotation.
        target = dst_rest * (Quat::Inverse(src_rest) * src->LocalRotation());
        break;
      case NodeConstraintKind::Roll: {
        // The source's turn from rest, seen in the node's rest frame, less
        // the swing that moves the roll axis: the twist about the axis.
        Quaternion in_parent = src->LocalRotation() * Quat::Inverse(src_rest);
        Quaternion in_dst = Quat::Inverse(dst_rest) * in_parent * dst_rest;
        // A pure turn about the axis leaves the axis in place, so the swing is the identity and
        // the whole turn passes. A turn that just tilts the axis equals its swing and is removed
        // completely.
        Quaternion swing = Quat::FromToRotation(c.axis, in_dst * c.axis);
        target = dst_rest * Quat::Inverse(swing) * in_dst;
        break;
      }
      case NodeConstraintKind::Aim: {
        Quaternion parent = dst->Parent() ? dst->Parent()->Rotation() : Quat::Identity();
        // The direction the aim axis would have in world space with the node at rest under its
        // parent's current rotation.
        Vector3 from = parent * dst_rest * c.axis;
        Vector3 to = src->Position() - dst->Position();
        // If source and node coincide there is nothing to aim at, and the target stays the rest
        // rotation.
        if (Vec3::Magnitude(to) > 1e-6f)
          target = Quat::Inverse(parent) * Quat::FromToRotation(from, Vec3::Normalize(to)) * parent * dst_rest;
        break;
      }
    }
    // Blends from rest, not from the current pose: weight 0 gives the rest rotation and weight 1
    // the full target.
    dst->SetLocalRotation(Quat::Normalize(Quat::Slerp(dst_rest, target, c.weight)));
  }
}

// ---------------------------------------------------------------- frame
void VrmInstance::SetUpdateWhenOffscreen(bool on) {
  for (auto* r : SkinnedRenderers()) r->SetUpdateWhenOffscreen(on);
}

void VrmInstance::ShowMeshes(bool show) {
  if (!Owner()) return;
  for (auto* r : Owner()->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(show);
}

// Runs one frame in a fixed order. Constraints need the posed skeleton, expressions need the
// weights that animation and gaze set, and springs hang from the final pose. Does nothing before
// Initialize has supplied a model.
void VrmInstance::Process(float dt, bool simulate_springs) {
  if (!model_) return;
  bool animated = animation_ && player_ && player_->IsPlaying();
  ApplyAnimation();
  // ApplyAnimation has already applied the rig when a clip plays. With drive_rig_ off, the bones
  // are left as they were posed elsewhere.
  if (rig_ && drive_rig_ && !animated) rig_->Apply();
  ApplyConstraints();
  ApplyLookAt();
  // The flag is read after animation and gaze have set their weights, so morph targets are
  // rewritten in the same frame in which a weight changes.
  ApplyExpressions(expressions_dirty_);
  if (simulate_springs) StepSpringBones(dt);
}

void VrmInstance::LateUpdate() {
  // Springs are stepped here in LateUpdate mode alone; in other modes this call poses the
  // character and leaves them untouched.
  Process(Time::DeltaTime(), VrmSpringBoneService::UpdateMode() == SpringBoneUpdateMode::LateUpdate);
}

}  // namespace tv
