/*
 * Turns the VRM extension JSON of a parsed glTF document into a VrmModel, for VRM 1.0 and for 0.x,
 * which is migrated on the way. ReadVrmFile loads bytes, ReadVrm parses the glTF, and
 * ReadVrmExtensions picks the one version branch to run; a 1.0 record wins when both are present.
 * The readers share a Ctx of references to the JSON, the asset and the model being filled, so the
 * asset must be parsed first. The 0.x branch also rewrites materials in the asset. Faults in the
 * humanoid or in a constraint throw through Fail, while most optional values fall back to defaults
 * or are dropped.
 */
#include "platform/vrm/vrm_reader.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/numbers.h"

namespace tv {

namespace {

// Never returns, so callers may use a pointer right after a failed test that calls this. `why`
// sorts the error for the caller and `detail` carries the bare subject, such as a bone name, apart
// from the sentence.
[[noreturn]] void Fail(const std::string& what, Refusal why = Refusal::Damaged, std::string detail = {}) {
  throw FormatError("VRM: " + what, why, std::move(detail));
}

// ---------------------------------------------------------------- lenient JSON access
const Json* Get(const Json* obj, const char* key) {
  // A null or non-object parent gives null instead of an error, so lookups can be nested:
  // Get(Get(&ext, "humanoid"), "humanBones") is null when either level is missing.
  if (!obj || !obj->is_object()) return nullptr;
  auto it = obj->find(key);
  // Points into the JSON tree itself, so the result lasts only as long as the document does.
  return it == obj->end() ? nullptr : &*it;
}

std::string Str(const Json* obj, const char* key, std::string def = {}) {
  // A value of the wrong type counts as absent: a number under a text key gives the default.
  const Json* v = Get(obj, key);
  return v && v->is_string() ? v->get<std::string>() : def;
}

bool Bool(const Json* obj, const char* key, bool def) {
  const Json* v = Get(obj, key);
  return v && v->is_boolean() ? v->get<bool>() : def;
}

float Num(const Json* obj, const char* key, float def) {
  // An absent member and one that CheckedNumber gives no value for both end up as `def`. The range
  // is the caller's business, hence the clamps around many calls.
  const Json* v = Get(obj, key);
  return v ? CheckedNumber<float>(*v).value_or(def) : def;
}

// An index member; -1 when absent or not a whole number.
int64_t Index(const Json* obj, const char* key) {
  // Stays 64-bit so that the bounds checks see the value as written. Narrowed first, 4294967296
  // would become 0 and pass as a real index.
  const Json* v = Get(obj, key);
  return v ? CheckedNumber<int64_t>(*v).value_or(-1) : -1;
}

Vector3 Vec3Array(const Json* v, Vector3 def) {
  // Fewer than three entries give the whole default, and entries past the third are ignored.
  if (!v || !v->is_array() || v->size() < 3) return def;
  Vector3 r = def;
  for (int i = 0; i < 3; ++i) {
    const Json& e = (*v)[static_cast<size_t>(i)];
    // The fallback is per component: [1, "x", 3] with the default {0, -1, 0} gives {1, -1, 3}.
    r[i] = CheckedNumber<float>(e).value_or(r[i]);
  }
  return r;
}

Vector3 Vec3Object(const Json* v, Vector3 def) {
  // The {x, y, z} object form, as the 0.x records store vectors. Missing components take their own
  // default, so {"y": 2} over a zero default gives {0, 2, 0}.
  if (!v || !v->is_object()) return def;
  return {Num(v, "x", def.x), Num(v, "y", def.y), Num(v, "z", def.z)};
}

const Json* Array(const Json* obj, const char* key) {
  const Json* v = Get(obj, key);
  return v && v->is_array() ? v : nullptr;
}

std::vector<std::string> StrList(const Json* obj, const char* key) {
  // Entries that are not strings are left out, so the positions in the result need not match those
  // in the file.
  std::vector<std::string> out;
  if (const Json* a = Array(obj, key))
    for (const Json& e : *a)
      if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

ExpressionOverride ToOverride(const std::string& s) {
  // Absent, empty and unknown words all mean no override.
  if (s == "block") return ExpressionOverride::Block;
  if (s == "blend") return ExpressionOverride::Blend;
  return ExpressionOverride::None;
}

// ---------------------------------------------------------------- shared checks
struct Ctx {
  // References only: a Ctx must not outlive what it was built from. The asset is not const because
  // ReadMaterials0 writes migrated materials into it.
  const Json& root;
  GltfAsset& asset;
  VrmModel& vrm;
  // Takes the 64-bit index so that it can be called before narrowing; the casts to int elsewhere
  // rely on this having passed.
  bool NodeOk(int64_t n) const { return n >= 0 && static_cast<size_t>(n) < asset.nodes.size(); }
  bool MaterialOk(int64_t m) const { return m >= 0 && static_cast<size_t>(m) < asset.materials.size(); }
  // `node` must have passed NodeOk, as it is used as an index unchecked. A node without a mesh has
  // 0 targets, so no morph index can be valid for it.
  int TargetCountOfNode(int node) const {
    int mesh = asset.nodes[static_cast<size_t>(node)].mesh;
    return mesh < 0 ? 0 : static_cast<int>(asset.meshes[static_cast<size_t>(mesh)].TargetCount());
  }
  // Strict: a node is not its own ancestor. AddSpring relies on this to stop a chain that names
  // the same node twice in a row.
  bool IsAncestor(int ancestor, int node) const {
    int steps = 0;
    // The step limit ends the walk even if the parent links form a loop; with 3 nodes at most 4
    // parents are visited.
    for (int p = asset.nodes[static_cast<size_t>(node)].parent; p >= 0 && steps <= static_cast<int>(asset.nodes.size());
         p = asset.nodes[static_cast<size_t>(p)].parent, ++steps)
      if (p == ancestor) return true;
    return false;
  }
};

void SetBone(Ctx& c, int bone, int64_t node, const std::string& name) {
  // A name that maps to no bone is ignored rather than refused.
  if (bone < 0) return;
  // Has to come before the sharing test below: absent bones hold -1, so a node of -1 would match
  // them and be reported as shared.
  if (!c.NodeOk(node)) Fail("humanoid bone \"" + name + "\" refers to a node that does not exist", Refusal::BoneNodeMissing, name);
  // The 0.x humanoid is a list, so a bone name can occur in it more than once.
  if (c.vrm.humanoid.nodes[static_cast<size_t>(bone)] >= 0) Fail("humanoid bone \"" + name + "\" is given twice");
  for (int other : c.vrm.humanoid.nodes)
    if (other == node) Fail("humanoid bone \"" + name + "\" shares its node with another bone");
  c.vrm.humanoid.nodes[static_cast<size_t>(bone)] = static_cast<int>(node);
}

void CheckHumanoid(const VrmHumanoid& h) {
  // Gathers the names of all missing bones before failing, so one error tells the whole story. The
  // same text, for example "hips, head", is passed on as the detail.
  std::string missing;
  for (int b = 0; b < kVrmBoneCount; ++b)
    if (VrmBoneRequired(static_cast<VrmBone>(b)) && !h.Has(static_cast<VrmBone>(b))) {
      if (!missing.empty()) missing += ", ";
      missing += VrmBoneName(static_cast<VrmBone>(b));
    }
  if (!missing.empty()) Fail("missing humanoid bones: " + missing, Refusal::MissingBones, missing);
}

// Puts presets first (in preset order), then custom expressions in file
// order; later duplicates of a key are dropped.
void SortExpressions(std::vector<VrmExpression>& list) {
  // Makes one pass over the list per preset value. The upper bound is inclusive because Custom has
  // the value 18, equal to kExpressionPresetCount, so the last pass collects the custom
  // expressions.
  std::vector<VrmExpression> out;
  std::set<ExpressionKey> seen;
  for (int p = 0; p <= kExpressionPresetCount; ++p)
    for (auto& e : list) {
      if (static_cast<int>(e.key.preset) != p) continue;
      // The first entry of a key wins. Moving an entry out leaves its preset value as it was, so
      // no later pass picks it up again.
      if (!seen.insert(e.key).second) continue;
      out.push_back(std::move(e));
    }
  list = std::move(out);
}

// Adds a chain, cut where a joint is not below the previous one or is already
// part of another chain.
void AddSpring(Ctx& c, Spring s, std::set<int>& used) {
  // `used` is shared by all chains of one model: the chain added first keeps a node, and a later
  // one is cut where it reaches that node.
  std::vector<SpringJoint> kept;
  for (auto& j : s.joints) {
    // Stops instead of skipping, since joints after a gap would hang from the wrong parent. With
    // joints 4, 5, 9, 10 and node 9 already taken, 4 and 5 remain.
    if (!c.NodeOk(j.node) || used.count(j.node)) break;
    // Any ancestor will do, not just the direct parent, so a chain may pass over nodes that lie
    // between two joints.
    if (!kept.empty() && !c.IsAncestor(kept.back().node, j.node)) break;
    kept.push_back(j);
  }
  // A joint needs something to swing towards. One joint alone has no tail unless the virtual tail
  // supplies it.
  if (kept.empty() || (kept.size() < 2 && !s.virtual_tail)) return;
  // Nodes are claimed only once the chain is accepted, so a chain rejected above leaves its nodes
  // free for a later one.
  for (auto& j : kept) used.insert(j.node);
  s.joints = std::move(kept);
  if (s.center >= 0 && !c.NodeOk(s.center)) s.center = -1;
  c.vrm.springs.push_back(std::move(s));
}

// ---------------------------------------------------------------- VRM 1.0
void ReadMeta1(Ctx& c, const Json* m) {
  // Unlike in 0.x, a missing meta record ends the read here.
  if (!m || !m->is_object()) Fail("the meta record is missing");
  VrmMeta& meta = c.vrm.meta;
  meta.name = Str(m, "name");
  meta.version = Str(m, "version");
  meta.authors = StrList(m, "authors");
  meta.copyright_information = Str(m, "copyrightInformation");
  meta.contact_information = Str(m, "contactInformation");
  meta.references = StrList(m, "references");
  meta.third_party_licenses = Str(m, "thirdPartyLicenses");
  int64_t thumb = Index(m, "thumbnailImage");
  // The index refers to images directly, without the step through a texture that 0.x needs. A bad
  // one costs the thumbnail, not the model.
  meta.thumbnail_image = thumb >= 0 && static_cast<size_t>(thumb) < c.asset.images.size() ? static_cast<int>(thumb) : -1;
  meta.license_url = Str(m, "licenseUrl");
  std::string ap = Str(m, "avatarPermission");
  // An absent or unknown word gives the strictest permission. The same holds for commercial use,
  // credit and modification below, so a misspelt value never grants more than the file says.
  meta.avatar_permission = ap == "everyone"                       ? AvatarPermission::Everyone
                           : ap == "onlySeparatelyLicensedPerson" ? AvatarPermission::OnlySeparatelyLicensedPerson
                                                                  : AvatarPermission::OnlyAuthor;
  meta.allow_excessively_violent_usage = Bool(m, "allowExcessivelyViolentUsage", false);
  meta.allow_excessively_sexual_usage = Bool(m, "allowExcessivelySexualUsage", false);
  std::string cu = Str(m, "commercialUsage");
  meta.commercial_usage = cu == "corporation"      ? CommercialUsage::Corporation
                          : cu == "personalProfit" ? CommercialUsage::PersonalProfit
                                                   : CommercialUsage::PersonalNonProfit;
  meta.allow_political_or_religious_usage = Bool(m, "allowPoliticalOrReligiousUsage", false);
  meta.allow_antisocial_or_hate_usage = Bool(m, "allowAntisocialOrHateUsage", false);
  meta.credit_notation = Str(m, "creditNotation") == "unnecessary" ? CreditNotation::Unnecessary : CreditNotation::Required;
  meta.allow_redistribution = Bool(m, "allowRedistribution", false);
  std::string mod = Str(m, "modification");
  meta.modification = mod == "allowModification"                 ? Modification::AllowModification
                      : mod == "allowModificationRedistribution" ? Modification::AllowModificationRedistribution
                                                                 : Modification::Prohibited;
  meta.other_license_url = Str(m, "otherLicenseUrl");
}

VrmExpression ReadExpression1(Ctx& c, const ExpressionKey& key, const Json& e) {
  // Bad binds are dropped one at a time. The expression itself is kept even if no bind is left, so
  // its key and overrides still reach the model.
  VrmExpression x;
  x.key = key;
  x.is_binary = Bool(&e, "isBinary", false);
  x.override_blink = ToOverride(Str(&e, "overrideBlink"));
  x.override_look_at = ToOverride(Str(&e, "overrideLookAt"));
  x.override_mouth = ToOverride(Str(&e, "overrideMouth"));
  if (const Json* binds = Array(&e, "morphTargetBinds"))
    for (const Json& b : *binds) {
      int64_t node = Index(&b, "node"), index = Index(&b, "index");
      // The order matters: TargetCountOfNode indexes the nodes without a check, so NodeOk has to
      // reject the node first.
      if (!c.NodeOk(node) || index < 0 || index >= c.TargetCountOfNode(static_cast<int>(node))) {
        Log::Info("VRM: expression \"" + key.name + "\" has a morph bind that does not exist; ignored");
        continue;
      }
      // Weights are 0..1 here, unlike the 0..100 of 0.x blend shapes; a missing weight means fully
      // applied.
      x.morph_target_binds.push_back({static_cast<int>(node), static_cast<int>(index), std::clamp(Num(&b, "weight", 1), 0.0f, 1.0f)});
    }
  if (const Json* binds = Array(&e, "materialColorBinds"))
    for (const Json& b : *binds) {
      // Material indices refer to the asset's own list; 0.x names its materials instead.
      int64_t mat = Index(&b, "material");
      if (!c.MaterialOk(mat)) continue;
      std::string t = Str(&b, "type");
      MaterialColorBind mb;
      mb.material = static_cast<int>(mat);
      if (t == "color") mb.type = MaterialColorType::Color;
      else if (t == "emissionColor") mb.type = MaterialColorType::EmissionColor;
      else if (t == "shadeColor") mb.type = MaterialColorType::ShadeColor;
      else if (t == "matcapColor") mb.type = MaterialColorType::MatcapColor;
      else if (t == "rimColor") mb.type = MaterialColorType::RimColor;
      else if (t == "outlineColor") mb.type = MaterialColorType::OutlineColor;
      else continue;
      const Json* tv = Array(&b, "targetValue");
      // Three components are enough; the alpha is filled in below. An entry that is not a number
      // keeps the 0 it started with.
      if (!tv || tv->size() < 3) continue;
      for (size_t i = 0; i < 4 && i < tv->size(); ++i)
        mb.target[static_cast<int>(i)] = CheckedNumber<float>((*tv)[i]).value_or(mb.target[static_cast<int>(i)]);
      // A colour given without alpha is opaque: [0.5, 0, 0] becomes {0.5, 0, 0, 1}.
      if (tv->size() < 4) mb.target.w = 1;
      x.material_color_binds.push_back(mb);
    }
  if (const Json* binds = Array(&e, "textureTransformBinds"))
    for (const Json& b : *binds) {
      int64_t mat = Index(&b, "material");
      if (!c.MaterialOk(mat)) continue;
      TextureTransformBind tb;
      tb.material = static_cast<int>(mat);
      // Both numbers must be usable or the scale stays at 1, 1. The offset is judged on its own,
      // so one bad member does not cost the other.
      if (const Json* s = Array(&b, "scale"); s && s->size() >= 2 && (*s)[0].is_number() && (*s)[1].is_number())
        tb.scale = {static_cast<float>((*s)[0].get<double>()), static_cast<float>((*s)[1].get<double>())};
      if (const Json* o = Array(&b, "offset"); o && o->size() >= 2 && (*o)[0].is_number() && (*o)[1].is_number())
        tb.offset = {static_cast<float>((*o)[0].get<double>()), static_cast<float>((*o)[1].get<double>())};
      x.texture_transform_binds.push_back(tb);
    }
  return x;
}

LookAtRangeMap ReadRangeMap1(const Json* r, LookAtRangeMap def) {
  // A missing map takes `def` whole, while a map that is present takes defaults member by member.
  if (!r) return def;
  LookAtRangeMap m;
  m.input_max_value = Num(r, "inputMaxValue", def.input_max_value);
  m.output_scale = Num(r, "outputScale", def.output_scale);
  // The mapping divides by the input maximum, so zero and negative values give way to the default.
  // Written as a negated test it catches NaN too, which `<= 0` would let through.
  if (!(m.input_max_value > 0)) m.input_max_value = def.input_max_value;
  return m;
}

void ReadVrm1(Ctx& c, const Json& ext) {
  // The mirror brings the file's vectors into the engine's frame.
  const Mirror mir = c.asset.GetMirror();
  c.vrm.version = VrmVersion::V1;
  c.vrm.spec_version = Str(&ext, "specVersion");
  // Meta and humanoid faults end the read; the records after them are optional and fall back piece
  // by piece.
  ReadMeta1(c, Get(&ext, "meta"));

  const Json* bones = Get(Get(&ext, "humanoid"), "humanBones");
  // In 1.0 the bones are an object keyed by bone name, in 0.x an array of records.
  if (!bones || !bones->is_object()) Fail("the humanoid record is missing", Refusal::NoHumanoid);
  for (auto it = bones->begin(); it != bones->end(); ++it) {
    int b = VrmBoneFromName(it.key());
    if (b < 0) continue;
    // An entry without a usable node gives -1, which SetBone refuses: a known bone must point
    // somewhere, while an unknown name was skipped above.
    SetBone(c, b, Index(&it.value(), "node"), it.key());
  }
  CheckHumanoid(c.vrm.humanoid);

  if (const Json* ex = Get(&ext, "expressions")) {
    if (const Json* preset = Get(ex, "preset"); preset && preset->is_object())
      for (auto it = preset->begin(); it != preset->end(); ++it) {
        ExpressionPreset p = ExpressionPresetFromName(it.key());
        // A name under "preset" that is no preset is dropped, not turned into a custom expression.
        if (p == ExpressionPreset::Custom || !it->is_object()) continue;
        c.vrm.expressions.push_back(ReadExpression1(c, ExpressionKey(p), *it));
      }
    if (const Json* custom = Get(ex, "custom"); custom && custom->is_object())
      for (auto it = custom->begin(); it != custom->end(); ++it) {
        // A custom expression may not carry a preset's name: ExpressionKey::FromName would resolve
        // that name to the preset. Such entries are skipped here, whereas Preset0 renames them.
        if (!it->is_object() || ExpressionPresetFromName(it.key()) != ExpressionPreset::Custom) continue;
        c.vrm.expressions.push_back(ReadExpression1(c, ExpressionKey::Custom(it.key()), *it));
      }
  }
  // Also runs on an empty list, and settles the order that VrmModel promises for its expressions.
  SortExpressions(c.vrm.expressions);

  if (const Json* la = Get(&ext, "lookAt")) {
    VrmLookAt& l = c.vrm.look_at;
    // The type must be known before the range maps are read, as it decides their default output.
    l.type = Str(la, "type") == "expression" ? LookAtType::Expression : LookAtType::Bone;
    l.offset_from_head_bone = mir.Point(Vec3Array(Get(la, "offsetFromHeadBone"), {0, 0.06f, 0}));
    LookAtRangeMap def;
    // The output is degrees for bones but a weight for expressions. The general default of 10
    // would make no sense as a weight, so full weight is used.
    if (l.type == LookAtType::Expression) def.output_scale = 1;
    l.horizontal_inner = ReadRangeMap1(Get(la, "rangeMapHorizontalInner"), def);
    l.horizontal_outer = ReadRangeMap1(Get(la, "rangeMapHorizontalOuter"), def);
    l.vertical_down = ReadRangeMap1(Get(la, "rangeMapVerticalDown"), def);
    l.vertical_up = ReadRangeMap1(Get(la, "rangeMapVerticalUp"), def);
  }

  if (const Json* anns = Array(Get(&ext, "firstPerson"), "meshAnnotations"))
    for (const Json& a : *anns) {
      int64_t node = Index(&a, "node");
      // An annotation for a node that does not exist is dropped; an unknown type, by contrast, is
      // kept as Auto.
      if (!c.NodeOk(node)) continue;
      std::string t = Str(&a, "type");
      FirstPersonType ft = t == "both"              ? FirstPersonType::Both
                           : t == "thirdPersonOnly" ? FirstPersonType::ThirdPersonOnly
                           : t == "firstPersonOnly" ? FirstPersonType::FirstPersonOnly
                                                    : FirstPersonType::Auto;
      c.vrm.first_person.push_back({static_cast<int>(node), ft});
    }
}

void ReadSpringBone1(Ctx& c, const Json& sb) {
  const Mirror mir = c.asset.GetMirror();
  // Colliders, groups and springs are read in this order because each step checks its indices
  // against the size of the list filled before it.
  if (const Json* cols = Array(&sb, "colliders"))
    for (const Json& col : *cols) {
      SpringCollider sc;
      int64_t node = Index(&col, "node");
      sc.node = c.NodeOk(node) ? static_cast<int>(node) : -1;  // kept so indices stay, inert without a node
      const Json* shape = Get(&col, "shape");
      // If a shape holds both forms, the sphere is taken.
      if (const Json* sph = Get(shape, "sphere")) {
        sc.offset = mir.Point(Vec3Array(Get(sph, "offset"), Vector3(0.0f)));
        sc.radius = std::max(0.0f, Num(sph, "radius", 0));
      } else if (const Json* cap = Get(shape, "capsule")) {
        sc.capsule = true;
        sc.offset = mir.Point(Vec3Array(Get(cap, "offset"), Vector3(0.0f)));
        sc.radius = std::max(0.0f, Num(cap, "radius", 0));
        sc.tail = mir.Point(Vec3Array(Get(cap, "tail"), Vector3(0.0f)));
      } else {
        // With no known shape the collider stays as an inert entry, for the same reason as one
        // without a node.
        sc.node = -1;
      }
      c.vrm.colliders.push_back(sc);
    }
  if (const Json* groups = Array(&sb, "colliderGroups"))
    for (const Json& g : *groups) {
      SpringColliderGroup grp;
      grp.name = Str(&g, "name");
      if (const Json* list = Array(&g, "colliders"))
        for (const Json& i : *list)
          if (i.is_number_integer() && i.get<int64_t>() >= 0 && static_cast<size_t>(i.get<int64_t>()) < c.vrm.colliders.size())
            grp.colliders.push_back(static_cast<int>(i.get<int64_t>()));
      // Groups are stored even when they end up empty, because springs refer to them by position.
      // Dropping group 0 would make a reference to group 1 hit the wrong one.
      c.vrm.collider_groups.push_back(std::move(grp));
    }
  // One set for all springs, so a node swings in one chain at most.
  std::set<int> used;
  if (const Json* springs = Array(&sb, "springs"))
    for (const Json& s : *springs) {
      Spring sp;
      sp.name = Str(&s, "name");
      int64_t center = Index(&s, "center");
      sp.center = c.NodeOk(center) ? static_cast<int>(center) : -1;
      // References to groups that do not exist are dropped and the spring keeps the rest.
      if (const Json* groups = Array(&s, "colliderGroups"))
        for (const Json& i : *groups)
          if (i.is_number_integer() && i.get<int64_t>() >= 0 &&
              static_cast<size_t>(i.get<int64_t>()) < c.vrm.collider_groups.size())
            sp.collider_groups.push_back(static_cast<int>(i.get<int64_t>()));
      if (const Json* joints = Array(&s, "joints"))
        for (const Json& j : *joints) {
          SpringJoint sj;
          int64_t node = Index(&j, "node");
          // A joint with a bad node stays in the list as -1 so that AddSpring cuts the chain
          // there. Leaving it out would join the two halves: 3, bad, 5 would become 3, 5.
          sj.node = c.NodeOk(node) ? static_cast<int>(node) : -1;
          sj.hit_radius = std::max(0.0f, Num(&j, "hitRadius", 0));
          sj.stiffness = std::max(0.0f, Num(&j, "stiffness", 1));
          sj.gravity_power = std::max(0.0f, Num(&j, "gravityPower", 0));
          // Brought to unit length because the strength of the pull is held separately in
          // gravity_power.
          sj.gravity_dir = Vec3::Normalize(mir.Point(Vec3Array(Get(&j, "gravityDir"), {0, -1, 0})));
          sj.drag_force = std::clamp(Num(&j, "dragForce", 0.5f), 0.0f, 1.0f);
          sp.joints.push_back(sj);
        }
      AddSpring(c, std::move(sp), used);
    }
}

// ---------------------------------------------------------------- VRM 0.x
//
// Migration of VRM 0.x records into the VRM 1.0 ones.
//
// Meta (0.x value -> 1.0 value):
//   title -> name; version -> version; author -> authors[0]; contactInformation
//   -> contactInformation; reference -> references[0]; texture (a texture
//   index) -> thumbnailImage (that texture's picture).
//   allowedUserName: "OnlyAuthor" -> onlyAuthor, "ExplicitlyLicensedPerson" ->
//   onlySeparatelyLicensedPerson, "Everyone" -> everyone.
//   violentUssageName / sexualUssageName: "Allow" -> true, else false.
//   commercialUssageName: "Allow" -> personalProfit, else personalNonProfit; a
//   non-commercial licence (CC_BY_NC, CC_BY_NC_SA, CC_BY_NC_ND) forces
//   personalNonProfit. 0.x never grants corporation use.
//   allowPoliticalOrReligiousUsage, allowAntisocialOrHateUsage: not in 0.x ->
//   false.
//   licenseName -> creditNotation: "CC0" -> unnecessary, anything else ->
//   required.
//   licenseName -> allowRedistribution: "Redistribution_Prohibited" and
//   "Other" -> false; the CC licences -> true.
//   licenseName -> modification: "CC0", "CC_BY", "CC_BY_NC", "CC_BY_SA",
//   "CC_BY_NC_SA" -> allowModificationRedistribution; "CC_BY_ND",
//   "CC_BY_NC_ND", "Redistribution_Prohibited", "Other" -> prohibited.
//   otherLicenseUrl (else otherPermissionUrl) -> otherLicenseUrl; licenseUrl
//   is left empty (0.x has none); the 0.x licence name is kept as
//   legacy_license_name.
// Humanoid: humanBones[{bone, node}]; the thumb bones move one place:
//   thumbProximal -> thumbMetacarpal, thumbIntermediate -> thumbProximal,
//   thumbDistal -> thumbDistal.
// Blend-shape groups -> expressions: presetName joy/angry/sorrow/fun ->
//   happy/angry/sad/relaxed; a/i/u/e/o -> aa/ih/ou/ee/oh; blink, blink_l,
//   blink_r -> blink, blinkLeft, blinkRight; lookup/lookdown/lookleft/lookright
//   -> lookUp/lookDown/lookLeft/lookRight; neutral -> neutral; unknown -> a
//   custom expression named after the group. Mesh binds (mesh, index, weight
//   0..100) bind every node using that mesh at weight / 100. Material values:
//   _Color, _ShadeColor, _EmissionColor, _RimColor, _OutlineColor -> colour
//   binds (sRGB values made linear); _MainTex_ST -> a texture-transform bind
//   (v flipped into glTF's UV space). No overrides (0.x has none).
// Secondary animation -> springs: each bone group root spans its whole
//   subtree; every node there swings towards its first child, a leaf towards a
//   virtual tail 7 cm out. The subtree is cut into chains along first
//   children, a further child starting a new chain with the group's settings
//   (stiffiness -> stiffness, dragForce, gravityPower, gravityDir, hitRadius,
//   center). Collider groups {node, colliders[{offset, radius}]} -> one sphere
//   collider per entry and one group per 0.x group. 0.x stores these vectors
//   (and firstPersonBoneOffset) in the exporter's frame, whose z is the
//   negated glTF z.
// First person: firstPersonBoneOffset -> lookAt.offsetFromHeadBone;
//   meshAnnotations {mesh, firstPersonFlag Auto/Both/ThirdPersonOnly/
//   FirstPersonOnly} -> one annotation per node using the mesh.
//   lookAtTypeName "Bone"/"BlendShape" -> bone/expression; lookAtHorizontal-
//   Inner/Outer, lookAtVerticalDown/Up {xRange, yRange} -> range maps
//   {inputMaxValue = xRange, outputScale = yRange}.
// Materials: "VRM/MToon" material properties -> the toon parameters (shade
//   toony and shift converted to the 1.0 shading ramp; outline width from
//   centimetres to metres, or from hundredths of half the screen height to
//   screen heights; vectorProperties "_MainTex" [offset x, offset y, scale x,
//   scale y] -> every texture's transform but the matcap's; _CullMode 1
//   culls front faces); "VRM/Unlit*" -> unlit.

struct Vrm0Meta {
  // Anything but the two listed words, an empty string included, means the author alone.
  static AvatarPermission Avatar(const std::string& s) {
    if (s == "Everyone") return AvatarPermission::Everyone;
    if (s == "ExplicitlyLicensedPerson") return AvatarPermission::OnlySeparatelyLicensedPerson;
    return AvatarPermission::OnlyAuthor;
  }
};

void ReadMeta0(Ctx& c, const Json* m) {
  // `m` may be null: each lookup then yields its default, and the permissions come out at their
  // strictest.
  VrmMeta& meta = c.vrm.meta;
  meta.name = Str(m, "title");
  meta.version = Str(m, "version");
  // An empty author adds no entry, so the list stays empty instead of holding one blank name. The
  // reference below is handled alike.
  if (std::string a = Str(m, "author"); !a.empty()) meta.authors.push_back(a);
  meta.contact_information = Str(m, "contactInformation");
  if (std::string r = Str(m, "reference"); !r.empty()) meta.references.push_back(r);
  int64_t tex = Index(m, "texture");
  // The 0.x number is a texture index, so the picture is found through that texture.
  if (tex >= 0 && static_cast<size_t>(tex) < c.asset.textures.size())
    meta.thumbnail_image = c.asset.textures[static_cast<size_t>(tex)].image;
  meta.avatar_permission = Vrm0Meta::Avatar(Str(m, "allowedUserName"));
  // The double s in "Ussage" is how 0.x spells these keys; with the usual spelling the lookups
  // would miss and give false.
  meta.allow_excessively_violent_usage = Str(m, "violentUssageName") == "Allow";
  meta.allow_excessively_sexual_usage = Str(m, "sexualUssageName") == "Allow";
  std::string lic = Str(m, "licenseName");
  meta.legacy_license_name = lic;
  bool non_commercial = lic == "CC_BY_NC" || lic == "CC_BY_NC_SA" || lic == "CC_BY_NC_ND";
  // The licence outranks the separate flag: "Allow" together with "CC_BY_NC" still gives
  // PersonalNonProfit.
  meta.commercial_usage = (Str(m, "commercialUssageName") == "Allow" && !non_commercial) ? CommercialUsage::PersonalProfit
                                                                                          : CommercialUsage::PersonalNonProfit;
  meta.credit_notation = lic == "CC0" ? CreditNotation::Unnecessary : CreditNotation::Required;
  // A prefix test: "CC0" and the "CC_BY" family begin with CC, while "Other" and
  // "Redistribution_Prohibited" do not. "CC_BY_ND" thus allows redistribution although the
  // modification below stays prohibited.
  meta.allow_redistribution = lic.rfind("CC", 0) == 0;
  meta.modification = (lic == "CC0" || lic == "CC_BY" || lic == "CC_BY_NC" || lic == "CC_BY_SA" || lic == "CC_BY_NC_SA")
                          ? Modification::AllowModificationRedistribution
                          : Modification::Prohibited;
  meta.other_license_url = Str(m, "otherLicenseUrl");
  if (meta.other_license_url.empty()) meta.other_license_url = Str(m, "otherPermissionUrl");
}

int Bone0FromName(const std::string& name) {
  // Both versions have three thumb bones but name them one place apart, so "leftThumbProximal"
  // means a different bone in each. The distal names agree and go through the common lookup at the
  // end.
  if (name == "leftThumbProximal") return static_cast<int>(VrmBone::LeftThumbMetacarpal);
  if (name == "leftThumbIntermediate") return static_cast<int>(VrmBone::LeftThumbProximal);
  if (name == "rightThumbProximal") return static_cast<int>(VrmBone::RightThumbMetacarpal);
  if (name == "rightThumbIntermediate") return static_cast<int>(VrmBone::RightThumbProximal);
  // These names do not exist in 0.x. Let through, one would claim the bone that
  // "leftThumbProximal" or its right twin already maps to.
  if (name == "leftThumbMetacarpal" || name == "rightThumbMetacarpal") return -1;
  return VrmBoneFromName(name);
}

ExpressionKey Preset0(const std::string& preset, const std::string& name) {
  // The preset name decides first and the group's own name counts only when no preset matches.
  // "surprised" has no row because 0.x has no such preset.
  static const std::pair<const char*, ExpressionPreset> kMap[] = {
      {"joy", ExpressionPreset::Happy},        {"angry", ExpressionPreset::Angry},
      {"sorrow", ExpressionPreset::Sad},       {"fun", ExpressionPreset::Relaxed},
      {"a", ExpressionPreset::Aa},             {"i", ExpressionPreset::Ih},
      {"u", ExpressionPreset::Ou},             {"e", ExpressionPreset::Ee},
      {"o", ExpressionPreset::Oh},             {"blink", ExpressionPreset::Blink},
      {"blink_l", ExpressionPreset::BlinkLeft}, {"blink_r", ExpressionPreset::BlinkRight},
      {"lookup", ExpressionPreset::LookUp},    {"lookdown", ExpressionPreset::LookDown},
      {"lookleft", ExpressionPreset::LookLeft}, {"lookright", ExpressionPreset::LookRight},
      {"neutral", ExpressionPreset::Neutral},
  };
  std::string p = preset;
  // Matching ignores case, so "Blink_L" finds "blink_l". The unsigned char parameter matters:
  // std::tolower is undefined for negative values, which plain char can give for non-ASCII bytes.
  std::transform(p.begin(), p.end(), p.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  for (const auto& [k, v] : kMap)
    if (p == k) return ExpressionKey(v);
  // With preset "unknown" and name "Wink" the key is the custom "Wink". Without a name the preset
  // text stands in, and with name "happy" the result is "happy_".
  std::string custom = name.empty() ? preset : name;
  // A custom name equal to a preset's would read back as the preset.
  if (ExpressionPresetFromName(custom) != ExpressionPreset::Custom) custom += "_";
  // Groups with neither name nor preset text share the key "expression", so SortExpressions keeps
  // just the first of them.
  return ExpressionKey::Custom(custom.empty() ? std::string("expression") : custom);
}

int MaterialIndexByName(const GltfAsset& asset, const std::string& name) {
  // Names need not be unique; the first match is returned. An absent name in the record arrives as
  // an empty string and matches a material without a name.
  for (size_t i = 0; i < asset.materials.size(); ++i)
    if (asset.materials[i].name == name) return static_cast<int>(i);
  return -1;
}

void ReadBlendShapes0(Ctx& c, const Json* master) {
  const Json* groups = Array(master, "blendShapeGroups");
  if (!groups) return;
  for (const Json& g : *groups) {
    VrmExpression x;
    // Several groups can map to the same key, for example two with the preset "joy". The sort at
    // the end keeps the first.
    x.key = Preset0(Str(&g, "presetName"), Str(&g, "name"));
    x.is_binary = Bool(&g, "isBinary", false);
    if (const Json* binds = Array(&g, "binds"))
      for (const Json& b : *binds) {
        int64_t mesh = Index(&b, "mesh"), index = Index(&b, "index");
        // The mesh is checked before its target count is read, since the index is used directly.
        if (mesh < 0 || static_cast<size_t>(mesh) >= c.asset.meshes.size() || index < 0 ||
            static_cast<size_t>(index) >= c.asset.meshes[static_cast<size_t>(mesh)].TargetCount())
          continue;
        // 0.x weights are percentages: 50 becomes 0.5, a missing weight counts as 100, and 150 is
        // cut to 1.
        float w = std::clamp(Num(&b, "weight", 100) / 100.0f, 0.0f, 1.0f);
        // 0.x binds a mesh, but MorphTargetBind wants a node, so a mesh shown by two nodes gives
        // two binds.
        for (int node : c.asset.NodesWithMesh(static_cast<int>(mesh)))
          x.morph_target_binds.push_back({node, static_cast<int>(index), w});
      }
    if (const Json* values = Array(&g, "materialValues"))
      for (const Json& v : *values) {
        int mat = MaterialIndexByName(c.asset, Str(&v, "materialName"));
        if (mat < 0) continue;
        std::string prop = Str(&v, "propertyName");
        const Json* tv = Array(&v, "targetValue");
        // Four numbers are required here, unlike in 1.0: the same array holds either a colour with
        // alpha or a scale and offset pair.
        if (!tv || tv->size() < 4) continue;
        float t[4];
        for (size_t i = 0; i < 4; ++i) t[i] = (*tv)[i].is_number() ? static_cast<float>((*tv)[i].get<double>()) : 0.0f;
        if (prop == "_MainTex_ST") {
          TextureTransformBind tb;
          tb.material = mat;
          // This property is ordered scale x, scale y, offset x, offset y, the reverse of
          // "_MainTex" in the material records.
          tb.scale = {t[0], t[1]};
          // Flipping v turns v * s + o into v * s + (1 - s - o). With scale 0.5 and offset 0.5 the
          // new offset is 0; with scale 1 and offset 0 it stays 0.
          tb.offset = {t[2], 1.0f - t[1] - t[3]};
          x.texture_transform_binds.push_back(tb);
          continue;
        }
        MaterialColorBind mb;
        mb.material = mat;
        if (prop == "_Color") mb.type = MaterialColorType::Color;
        else if (prop == "_ShadeColor") mb.type = MaterialColorType::ShadeColor;
        else if (prop == "_EmissionColor") mb.type = MaterialColorType::EmissionColor;
        else if (prop == "_RimColor") mb.type = MaterialColorType::RimColor;
        else if (prop == "_OutlineColor") mb.type = MaterialColorType::OutlineColor;
        else continue;
        // Alpha is not gamma-coded, so it is passed on unchanged.
        mb.target = {GammaToLinear(t[0]), GammaToLinear(t[1]), GammaToLinear(t[2]), t[3]};
        x.material_color_binds.push_back(mb);
      }
    c.vrm.expressions.push_back(std::move(x));
  }
  SortExpressions(c.vrm.expressions);
}

// 0.x vectors are stored in a frame whose z is the negated glTF z.
Vector3 FromVrm0Frame(const Mirror& mir, Vector3 v) { return mir.Point({v.x, v.y, -v.z}); }

void ReadSecondary0(Ctx& c, const Json* sec) {
  const Mirror mir = c.asset.GetMirror();
  std::vector<std::vector<int>> group_colliders;
  if (const Json* groups = Array(sec, "colliderGroups"))
    for (const Json& g : *groups) {
      // In 0.x the node belongs to the group, so the colliders listed in it share one node; a bad
      // node leaves them in place but inert.
      int64_t node = Index(&g, "node");
      SpringColliderGroup grp;
      if (const Json* cols = Array(&g, "colliders"))
        for (const Json& col : *cols) {
          SpringCollider sc;
          sc.node = c.NodeOk(node) ? static_cast<int>(node) : -1;
          sc.offset = FromVrm0Frame(mir, Vec3Object(Get(&col, "offset"), Vector3(0.0f)));
          sc.radius = std::max(0.0f, Num(&col, "radius", 0));
          // The index is taken before the push, when the list's size equals the position the new
          // collider will get.
          grp.colliders.push_back(static_cast<int>(c.vrm.colliders.size()));
          c.vrm.colliders.push_back(sc);
        }
      c.vrm.collider_groups.push_back(std::move(grp));
    }
  std::set<int> used;
  const Json* bone_groups = Array(sec, "boneGroups");
  if (!bone_groups) return;
  for (const Json& bg : *bone_groups) {
    // The settings are given once per bone group. Each joint starts as a copy of this one and
    // differs only in its node.
    SpringJoint proto;
    // "stiffiness" is the 0.x spelling of the key and has to stay as it is.
    proto.stiffness = std::max(0.0f, Num(&bg, "stiffiness", 1));
    // The fallbacks for drag (0.4) and for hit radius (0.02) differ from the 0.5 and 0 used for
    // 1.0 joints.
    proto.drag_force = std::clamp(Num(&bg, "dragForce", 0.4f), 0.0f, 1.0f);
    proto.gravity_power = std::max(0.0f, Num(&bg, "gravityPower", 0));
    proto.gravity_dir = Vec3::Normalize(FromVrm0Frame(mir, Vec3Object(Get(&bg, "gravityDir"), {0, -1, 0})));
    proto.hit_radius = std::max(0.0f, Num(&bg, "hitRadius", 0.02f));
    int64_t center = Index(&bg, "center");
    std::vector<int> groups;
    if (const Json* gl = Array(&bg, "colliderGroups"))
      for (const Json& i : *gl)
        if (i.is_number_integer() && i.get<int64_t>() >= 0 && static_cast<size_t>(i.get<int64_t>()) < c.vrm.collider_groups.size())
          groups.push_back(static_cast<int>(i.get<int64_t>()));
    const Json* roots = Array(&bg, "bones");
    if (!roots) continue;
    std::string comment = Str(&bg, "comment");
    for (const Json& r : *roots) {
      if (!r.is_number_integer() || !c.NodeOk(r.get<int64_t>())) continue;
      // Chains along first children; further children start their own.
      std::vector<int> starts{static_cast<int>(r.get<int64_t>())};
      // `starts` is a stack of nodes that still need a chain. For a root A with children B and C,
      // where B has a child D, the first round builds A, B, D and leaves C, which becomes the next
      // chain.
      while (!starts.empty()) {
        int start = starts.back();
        starts.pop_back();
        Spring sp;
        sp.name = comment;
        sp.center = c.NodeOk(center) ? static_cast<int>(center) : -1;
        sp.collider_groups = groups;
        // Needed for a leaf that starts a chain of its own: AddSpring would drop a single joint
        // without it.
        sp.virtual_tail = true;
        int guard = 0;
        // Walks down first children until a leaf. `guard` ends the walk if the child links should
        // loop.
        for (int n = start; n >= 0 && guard <= static_cast<int>(c.asset.nodes.size()); ++guard) {
          SpringJoint j = proto;
          j.node = n;
          sp.joints.push_back(j);
          const auto& ch = c.asset.nodes[static_cast<size_t>(n)].children;
          // Pushes children from the last down to the second, so those of one node are popped in
          // file order: children 1, 2, 3 push 3 then 2, and 2 comes off first. With no child or
          // one child nothing is pushed.
          for (size_t k = ch.size(); k-- > 1;) starts.push_back(ch[k]);
          n = ch.empty() ? -1 : ch[0];
        }
        // A root listed twice, or lying inside another root's subtree, finds its nodes in `used`,
        // so its chain is cut or dropped.
        AddSpring(c, std::move(sp), used);
      }
    }
  }
}

LookAtRangeMap RangeMap0(const Json* r, LookAtRangeMap def) {
  if (!r) return def;
  LookAtRangeMap m;
  // xRange is the input limit and yRange the output scale. The fallback rules are those of
  // ReadRangeMap1, including the refusal of limits that are not above zero.
  m.input_max_value = Num(r, "xRange", def.input_max_value);
  m.output_scale = Num(r, "yRange", def.output_scale);
  if (!(m.input_max_value > 0)) m.input_max_value = def.input_max_value;
  return m;
}

void ReadFirstPerson0(Ctx& c, const Json* fp) {
  const Mirror mir = c.asset.GetMirror();
  VrmLookAt& l = c.vrm.look_at;
  // `fp` may be null; the eye offset then falls back to 0.06 straight up, which the negated z
  // leaves untouched.
  l.offset_from_head_bone = FromVrm0Frame(mir, Vec3Object(Get(fp, "firstPersonBoneOffset"), {0, 0.06f, 0}));
  l.type = Str(fp, "lookAtTypeName") == "BlendShape" ? LookAtType::Expression : LookAtType::Bone;
  LookAtRangeMap def;
  // Depends on the type read just above: expression look-at outputs a weight, so its default scale
  // is 1, not 10.
  if (l.type == LookAtType::Expression) def.output_scale = 1;
  l.horizontal_inner = RangeMap0(Get(fp, "lookAtHorizontalInner"), def);
  l.horizontal_outer = RangeMap0(Get(fp, "lookAtHorizontalOuter"), def);
  l.vertical_down = RangeMap0(Get(fp, "lookAtVerticalDown"), def);
  l.vertical_up = RangeMap0(Get(fp, "lookAtVerticalUp"), def);
  if (const Json* anns = Array(fp, "meshAnnotations"))
    for (const Json& a : *anns) {
      int64_t mesh = Index(&a, "mesh");
      if (mesh < 0 || static_cast<size_t>(mesh) >= c.asset.meshes.size()) continue;
      std::string f = Str(&a, "firstPersonFlag");
      FirstPersonType t = f == "Both"              ? FirstPersonType::Both
                          : f == "ThirdPersonOnly" ? FirstPersonType::ThirdPersonOnly
                          : f == "FirstPersonOnly" ? FirstPersonType::FirstPersonOnly
                                                   : FirstPersonType::Auto;
      // The annotation names a mesh, but the record is per node, so it is repeated for the nodes
      // that show the mesh.
      for (int node : c.asset.NodesWithMesh(static_cast<int>(mesh))) c.vrm.first_person.push_back({node, t});
    }
}

GltfTextureRef TexProp(const Json* props, const char* name, const GltfAsset& asset) {
  // An absent or out-of-range index leaves the reference as constructed, with no texture set.
  GltfTextureRef r;
  int64_t t = Index(props, name);
  if (t >= 0 && static_cast<size_t>(t) < asset.textures.size()) r.texture = static_cast<int>(t);
  return r;
}

void ReadMaterials0(Ctx& c, const Json* props_list) {
  if (!props_list || !props_list->is_array()) return;
  for (size_t i = 0; i < props_list->size(); ++i) {
    const Json& p = (*props_list)[i];
    std::string name = Str(&p, "name");
    // Position is tried before name because names can repeat. With two materials called "Skin" at
    // 2 and 5, entry 5 finds 5; by name alone it would overwrite 2.
    int mi = (i < c.asset.materials.size() && c.asset.materials[i].name == name) ? static_cast<int>(i)
                                                                                 : MaterialIndexByName(c.asset, name);
    // An entry that matches no material is skipped; materials without an entry keep what the glTF
    // gave them.
    if (mi < 0) continue;
    GltfMaterial& mat = c.asset.materials[static_cast<size_t>(mi)];
    std::string shader = Str(&p, "shader");
    const Json* f = Get(&p, "floatProperties");
    const Json* v = Get(&p, "vectorProperties");
    const Json* t = Get(&p, "textureProperties");
    auto vec = [&](const char* key, Vector4 def) {
      const Json* a = Array(v, key);
      // Too short an array gives the default whole; in a full one, a bad component falls back by
      // itself.
      if (!a || a->size() < 4) return def;
      Vector4 r = def;
      for (size_t k = 0; k < 4; ++k)
        r[static_cast<int>(k)] = CheckedNumber<float>((*a)[k]).value_or(r[static_cast<int>(k)]);
      return r;
    };
    auto lin3 = [](Vector4 c4) { return Vector3(GammaToLinear(c4.x), GammaToLinear(c4.y), GammaToLinear(c4.z)); };
    // Unlit materials need just the flag and perhaps an alpha mode, hence the early exit. A name
    // with neither Cutout nor Transparent keeps the alpha mode read from the glTF.
    if (shader.rfind("VRM/Unlit", 0) == 0) {
      mat.unlit = true;
      if (shader == "VRM/UnlitCutout") mat.alpha_mode = GltfAlphaMode::Mask;
      else if (shader.find("Transparent") != std::string::npos) mat.alpha_mode = GltfAlphaMode::Blend;
      continue;
    }
    // Other shaders leave the glTF material as it was.
    if (shader != "VRM/MToon") continue;
    mat.has_mtoon = true;
    MToonParams& m = mat.mtoon;
    // Mode switches sit among the float properties but are compared as whole numbers below. The
    // limits are far wider than the modes tested for.
    auto whole = [&](const char* key, int def) {
      const Json* v = Get(f, key);
      return v ? ClampedNumber<int>(*v, -1000, 1000, def) : def;
    };
    Vector4 color = vec("_Color", {1, 1, 1, 1});
    // Replaces the colour from the glTF material. Alpha stays as given, as it is not gamma-coded.
    mat.base_color = {GammaToLinear(color.x), GammaToLinear(color.y), GammaToLinear(color.z), color.w};
    // Every texture but the matcap takes the main texture's transform, kept
    // as [offset x, offset y, scale x, scale y] in Unity's UV space (v up).
    Vector4 st = vec("_MainTex", {0, 0, 1, 1});
    // Relies on `st` being read first. It holds the offset in x, y and the scale in z, w, so
    // {0.25, 0, 0.5, 0.5} gives the scale {0.5, 0.5} and the offset {0.25, 0.5} after the v flip.
    auto tex = [&](const char* name) {
      GltfTextureRef r = TexProp(t, name, c.asset);
      r.scale = {st.z, st.w};
      r.offset = {st.x, 1.0f - st.w - st.y};
      return r;
    };
    mat.base_color_texture = tex("_MainTex");
    m.shade_color = lin3(vec("_ShadeColor", {0.97f, 0.81f, 0.86f, 1}));
    m.shade_multiply_texture = tex("_ShadeTexture");
    float toony0 = std::clamp(Num(f, "_ShadeToony", 0.9f), 0.0f, 1.0f);
    float shift0 = std::clamp(Num(f, "_ShadeShift", 0.0f), -1.0f, 1.0f);
    // 0.x lit range in N.L terms: [shift, lerp(1, shift, toony)]; 1.0 uses
    // [-1 + toony - shift, 1 - toony - shift].
    float lo = shift0, hi = 1.0f + (shift0 - 1.0f) * toony0;
    // Solves the 1.0 range for its two unknowns: hi - lo = 2 - 2 * toony and hi + lo = -2 * shift.
    // The defaults 0.9 and 0 give lo 0 and hi 0.1, hence toony 0.95 and shift -0.05, which put the
    // 1.0 range back at 0..0.1.
    m.shading_toony = std::clamp((2.0f - (hi - lo)) * 0.5f, 0.0f, 1.0f);
    m.shading_shift = std::clamp(-(hi + lo) * 0.5f, -1.0f, 1.0f);
    // The two scales run opposite ways: an indirect light intensity of 0.1 becomes an equalization
    // of 0.9.
    m.gi_equalization = std::clamp(1.0f - Num(f, "_IndirectLightIntensity", 0.1f), 0.0f, 1.0f);
    mat.normal_texture = tex("_BumpMap");
    // Set after the texture, because tex() returns a fresh reference that would overwrite the
    // amount.
    mat.normal_texture.amount = Num(f, "_BumpScale", 1);
    mat.emissive = lin3(vec("_EmissionColor", {0, 0, 0, 1}));
    mat.emissive_texture = tex("_EmissionMap");
    // The sphere-add texture is added as it is: a white matcap factor.
    m.matcap_texture = TexProp(t, "_SphereAdd", c.asset);
    // Without the texture the factor is black, so the matcap adds nothing.
    m.matcap = m.matcap_texture.Valid() ? Vector3(1.0f) : Vector3(0.0f);
    m.rim_color = lin3(vec("_RimColor", {0, 0, 0, 1}));
    m.rim_multiply_texture = tex("_RimTexture");
    m.rim_lighting_mix = std::clamp(Num(f, "_RimLightingMix", 0), 0.0f, 1.0f);
    m.rim_fresnel_power = std::max(0.0f, Num(f, "_RimFresnelPower", 1));
    m.rim_lift = Num(f, "_RimLift", 0);
    // Outline width: centimetres in the world, or hundredths of half the
    // screen height on screen (1.0 measures whole screen heights).
    int outline_mode = whole("_OutlineWidthMode", 0);
    float width = std::max(0.0f, Num(f, "_OutlineWidth", 0));
    // Decided before the width is converted, since the unit of the width depends on the mode.
    // Values other than 1 and 2 mean no outline.
    m.outline_mode = outline_mode == 1 ? MToonOutlineMode::World : outline_mode == 2 ? MToonOutlineMode::Screen : MToonOutlineMode::None;
    // A world width of 0.5 is 0.5 cm, so 0.005 m. A screen width of 1 is 0.01 of half the height,
    // so 0.005 of the whole.
    m.outline_width = width * (m.outline_mode == MToonOutlineMode::Screen ? 0.005f : 0.01f);
    m.outline_width_texture = tex("_OutlineWidthTexture");
    m.outline_color = lin3(vec("_OutlineColor", {0, 0, 0, 1}));
    // Fixed colour (mode 0), or mixed with the lit surface by the mix.
    m.outline_lighting_mix = whole("_OutlineColorMode", 0) == 1 ? std::clamp(Num(f, "_OutlineLightingMix", 1), 0.0f, 1.0f) : 0.0f;
    m.uv_animation_mask_texture = tex("_UvAnimMaskTexture");
    m.uv_scroll_x = Num(f, "_UvAnimScrollX", 0);
    // Unity's v runs up, glTF's down.
    m.uv_scroll_y = -Num(f, "_UvAnimScrollY", 0);
    // From turns to radians: 0.25 becomes half of pi.
    m.uv_rotation = Num(f, "_UvAnimRotation", 0) * 2.0f * kPi;
    int blend = whole("_BlendMode", 0);
    // Modes 2 and 3 both blend; they differ in the depth write, which the next line turns on for
    // 3.
    mat.alpha_mode = blend == 1 ? GltfAlphaMode::Mask : blend >= 2 ? GltfAlphaMode::Blend : GltfAlphaMode::Opaque;
    m.transparent_with_z_write = blend == 3;
    mat.alpha_cutoff = Num(f, "_Cutoff", 0.5f);
    int cull = whole("_CullMode", 2);
    // The default of 2 sets neither flag. 0 shows both faces and 1 hides the front ones.
    mat.double_sided = cull == 0;
    m.cull_front = cull == 1;
  }
}

void ReadVrm0(Ctx& c, const Json& ext) {
  c.vrm.version = VrmVersion::V0;
  c.vrm.spec_version = Str(&ext, "specVersion", "0.0");
  ReadMeta0(c, Get(&ext, "meta"));
  // `bones` is null when either the humanoid record or its list is missing, or when the list is
  // not an array.
  const Json* bones = Array(Get(&ext, "humanoid"), "humanBones");
  if (!bones) Fail("the humanoid record is missing", Refusal::NoHumanoid);
  for (const Json& b : *bones) {
    std::string name = Str(&b, "bone");
    int bone = Bone0FromName(name);
    if (bone < 0) continue;
    SetBone(c, bone, Index(&b, "node"), name);
  }
  // Must follow the whole loop, as bones may come in any order. The records read after it are
  // optional and accept null.
  CheckHumanoid(c.vrm.humanoid);
  ReadMaterials0(c, Get(&ext, "materialProperties"));
  ReadBlendShapes0(c, Get(&ext, "blendShapeMaster"));
  ReadFirstPerson0(c, Get(&ext, "firstPerson"));
  ReadSecondary0(c, Get(&ext, "secondaryAnimation"));
}

// ---------------------------------------------------------------- node constraints
// VRMC_node_constraint on nodes. Axes are in the file's frame and mirrored
// like every other vector (a roll axis may flip sign, which leaves the roll
// unchanged). Constraints are ordered so that each one runs after those whose
// results it reads; a cycle is refused.
void ReadConstraints1(Ctx& c) {
  // Constraints hang on the nodes themselves, so the raw JSON is walked. Entry i is taken to be
  // node i of the asset.
  const Json* nodes = Array(&c.root, "nodes");
  if (!nodes) return;
  const Mirror mir = c.asset.GetMirror();
  std::vector<NodeConstraint> found;
  // Maps a node to the position of its constraint in `found`, -1 for none; the dependency search
  // below relies on it.
  std::vector<int> of_node(c.asset.nodes.size(), -1);
  for (size_t i = 0; i < nodes->size() && i < c.asset.nodes.size(); ++i) {
    const Json* ext = Get(Get(&(*nodes)[i], "extensions"), "VRMC_node_constraint");
    if (!ext) continue;
    const std::string where = "node " + std::to_string(i) + ": the constraint";
    const Json* con = Get(ext, "constraint");
    const Json* roll = Get(con, "roll");
    const Json* aim = Get(con, "aim");
    const Json* rot = Get(con, "rotation");
    // The comparisons count as 0 or 1, so the sum tells how many kinds are present. None is
    // refused as well as two.
    if ((roll != nullptr) + (aim != nullptr) + (rot != nullptr) != 1)
      Fail(where + " must have exactly one of roll, aim and rotation");
    const Json* body = roll ? roll : aim ? aim : rot;
    NodeConstraint nc;
    nc.node = static_cast<int>(i);
    int64_t src = Index(body, "source");
    // A broken constraint is refused rather than skipped, unlike a bad morph bind or spring joint.
    if (!c.NodeOk(src)) Fail(where + " has a source that does not exist");
    if (src == static_cast<int64_t>(i)) Fail(where + " uses its own node as the source");
    nc.source = static_cast<int>(src);
    nc.weight = Mathf::Clamp01(Num(body, "weight", 1));
    if (roll) {
      nc.kind = NodeConstraintKind::Roll;
      std::string a = Str(roll, "rollAxis");
      if (a != "X" && a != "Y" && a != "Z") Fail(where + " has an unknown roll axis \"" + a + "\"");
      Vector3 v(0.0f);
      // The check above leaves a single letter, so X, Y and Z give the indices 0, 1 and 2.
      v[a[0] - 'X'] = 1;
      nc.axis = mir.Point(v);
    } else if (aim) {
      nc.kind = NodeConstraintKind::Aim;
      std::string a = Str(aim, "aimAxis");
      static const char* const kAxes[] = {"PositiveX", "NegativeX", "PositiveY", "NegativeY", "PositiveZ", "NegativeZ"};
      int k = -1;
      for (int j = 0; j < 6; ++j)
        if (a == kAxes[j]) k = j;
      if (k < 0) Fail(where + " has an unknown aim axis \"" + a + "\"");
      Vector3 v(0.0f);
      // The table lists each axis as a positive and negative pair, so k / 2 is the axis and k % 2
      // the sign: "NegativeY" is 3, giving axis 1 and -1. Reordering the names would break this.
      v[k / 2] = k % 2 ? -1.0f : 1.0f;
      nc.axis = mir.Point(v);
    } else {
      nc.kind = NodeConstraintKind::Rotation;
    }
    // Taken before the push, when the size equals the new entry's position.
    of_node[i] = static_cast<int>(found.size());
    found.push_back(nc);
  }
  if (found.empty()) return;

  // What a constraint reads: its source's local rotation; an aim also reads
  // the world placement of its source and of its own parent.
  auto deps = [&](const NodeConstraint& nc) {
    std::vector<int> out;
    auto add = [&](int node) {
      // Nodes without a constraint do not change during evaluation order and so add no dependency.
      // One constraint may be listed twice, which does no harm: the waiting count and the reader
      // list both get it twice.
      if (node >= 0 && of_node[static_cast<size_t>(node)] >= 0) out.push_back(of_node[static_cast<size_t>(node)]);
    };
    add(nc.source);
    if (nc.kind == NodeConstraintKind::Aim) {
      // Collects the constrained ancestors of both ends. If the node is itself an ancestor of its
      // source, the constraint ends up depending on itself and is refused as a cycle.
      for (int start : {nc.source, nc.node}) {
        int steps = 0;
        for (int p = c.asset.nodes[static_cast<size_t>(start)].parent; p >= 0 && steps <= static_cast<int>(c.asset.nodes.size());
             p = c.asset.nodes[static_cast<size_t>(p)].parent, ++steps)
          add(p);
      }
    }
    return out;
  };
  // `waiting` counts the results a constraint still needs, and `readers` lists who needs each
  // result.
  std::vector<int> waiting(found.size(), 0);
  std::vector<std::vector<int>> readers(found.size());
  for (size_t k = 0; k < found.size(); ++k)
    for (int d : deps(found[k])) {
      readers[static_cast<size_t>(d)].push_back(static_cast<int>(k));
      ++waiting[k];
    }
  std::vector<int> ready;
  // Filled from the back so that the lowest index is popped first: constraints that depend on
  // nothing and release nothing come out in node order.
  for (size_t k = found.size(); k-- > 0;)
    if (waiting[k] == 0) ready.push_back(static_cast<int>(k));
  std::vector<NodeConstraint> ordered;
  while (!ready.empty()) {
    int k = ready.back();
    ready.pop_back();
    ordered.push_back(found[static_cast<size_t>(k)]);
    // A reader becomes ready when its last open dependency is placed, so it lands after everything
    // it reads.
    for (int r : readers[static_cast<size_t>(k)])
      if (--waiting[static_cast<size_t>(r)] == 0) ready.push_back(r);
  }
  // Members of a cycle, and constraints that read from one, never get down to zero, so they are
  // missing from the ordered list.
  if (ordered.size() != found.size()) Fail("node constraints depend on each other in a cycle");
  c.vrm.constraints = std::move(ordered);
}

}  // namespace

VrmModel ReadVrmExtensions(const Json& json, GltfAsset& asset, const VrmReadOptions& options) {
  VrmModel vrm;
  Ctx c{json, asset, vrm};
  const Json* ext = Get(&json, "extensions");
  const Json* v1 = Get(ext, "VRMC_vrm");
  const Json* v0 = Get(ext, "VRM");
  // A file with both extensions is read as 1.0, so accept_vrm0 does not matter for it.
  if (v1 && v1->is_object()) {
    ReadVrm1(c, *v1);
    // In 1.0 springs and constraints are separate extensions, and a model without them is valid.
    // In 0.x the springs are part of the main record.
    if (const Json* sb = Get(ext, "VRMC_springBone"); sb && sb->is_object()) ReadSpringBone1(c, *sb);
    ReadConstraints1(c);
  } else if (v0 && v0->is_object()) {
    if (!options.accept_vrm0) Fail("VRM 0.x files are not accepted here", Refusal::Vrm0NotAccepted);
    ReadVrm0(c, *v0);
  } else {
    Fail("the file has no VRM extension (not a VRM model)", Refusal::NotVrm);
  }
  return vrm;
}

VrmDocument ReadVrm(std::span<const uint8_t> bytes, const VrmReadOptions& options) {
  GltfDocument doc = ReadGltf(bytes, options.gltf);
  VrmDocument out;
  // Must run before the asset is moved out: the reader checks indices against it and, for 0.x,
  // changes its materials in place.
  out.vrm = ReadVrmExtensions(doc.json, doc.asset, options);
  out.asset = std::move(doc.asset);
  return out;
}

VrmDocument ReadVrmFile(const std::filesystem::path& path, const VrmReadOptions& options) {
  // The glTF size limit is handed to the file read itself, before any parsing starts.
  std::vector<uint8_t> bytes = Files::ReadBytes(path, kMaxGltfFileBytes);
  return ReadVrm(bytes, options);
}

}  // namespace tv
