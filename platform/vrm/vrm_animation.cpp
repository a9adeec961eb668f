/*
 * Turns a parsed glTF document with the VRMC_vrm_animation extension into a humanoid clip, and
 * places such clips on scene objects. The extension is read first, giving tables from node index
 * to bone, expression name and look-at role; the channels of the first animation are then sorted
 * through those tables into curves. The byte and file readers funnel into the document reader, so
 * the same checks apply to all three. Loading in the background splits the work: the file is read
 * in the job, and the scene is touched in its completion step.
 */
#include "platform/vrm/vrm_animation.h"

#include <atomic>
#include <cmath>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/jobs.h"
#include "platform/vrm/vrm_instance.h"

namespace tv {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw FormatError("VRM animation: " + what); }

// Accepts null and non-objects, so lookups can be nested without checks in between: a missing
// outer key makes the inner lookup return null too. The result points into the document and lives
// as long as it does.
const Json* Get(const Json* o, const char* k) {
  if (!o || !o->is_object()) return nullptr;
  auto it = o->find(k);
  return it == o->end() ? nullptr : &*it;
}

// Returns -1 for a missing, non-integer or out-of-range index, so a result of 0 or more can index
// the per-node tables directly.
int NodeOf(const Json* o, size_t node_count) {
  const Json* n = Get(o, "node");
  if (!n || !n->is_number_integer()) return -1;
  int64_t v = n->get<int64_t>();
  return v >= 0 && static_cast<size_t>(v) < node_count ? static_cast<int>(v) : -1;
}

CurveInterpolation ToCurve(GltfInterpolation i) {
  switch (i) {
    case GltfInterpolation::Step: return CurveInterpolation::Step;
    case GltfInterpolation::CubicSpline: return CurveInterpolation::CubicSpline;
    default: return CurveInterpolation::Linear;
  }
}

// Cubic-spline keys hold in-tangent, value, out-tangent: values at 1 mod 3.
bool IsTangent(const GltfAnimChannel& ch, size_t element) {
  // With cubic keys, elements 0, 1, 2 are the first key and 3, 4, 5 the second, so elements 1 and
  // 4 are values and the rest tangents.
  return ch.interpolation == GltfInterpolation::CubicSpline && element % 3 != 1;
}

}  // namespace

std::shared_ptr<HumanoidClip> ReadVrmAnimation(const GltfDocument& doc) {
  const GltfAsset& a = doc.asset;
  const Json* ext = Get(Get(&doc.json, "extensions"), "VRMC_vrm_animation");
  if (!ext || !ext->is_object()) Fail("the file has no VRMC_vrm_animation extension");
  const size_t nc = a.nodes.size();
  // LastBone stands for "no bone" in this table, which has one entry per node.
  std::vector<HumanoidBone> bone_of(nc, HumanoidBone::LastBone);
  int hips = -1, head = -1;
  if (const Json* bones = Get(Get(ext, "humanoid"), "humanBones"); bones && bones->is_object())
    for (auto it = bones->begin(); it != bones->end(); ++it) {
      int vb = VrmBoneFromName(it.key());
      int node = NodeOf(&it.value(), nc);
      // Unknown bone names and bad node indices are skipped rather than treated as damage; a
      // missing hips bone is what fails, further down.
      if (vb < 0 || node < 0) continue;
      HumanoidBone hb = ToHumanoidBone(static_cast<VrmBone>(vb));
      // The first bone to claim a node keeps it, so a rotation channel feeds at most one bone.
      if (hb == HumanoidBone::LastBone || bone_of[static_cast<size_t>(node)] != HumanoidBone::LastBone) continue;
      bone_of[static_cast<size_t>(node)] = hb;
      if (hb == HumanoidBone::Hips) hips = node;
      if (hb == HumanoidBone::Head) head = node;
    }
  if (hips < 0) Fail("the humanoid has no hips");
  if (a.animations.empty()) Fail("the file has no animation");

  std::vector<std::string> expr_of(nc);
  const Json* ex = Get(ext, "expressions");
  for (const char* group : {"preset", "custom"})
    if (const Json* g = Get(ex, group); g && g->is_object())
      for (auto it = g->begin(); it != g->end(); ++it) {
        int node = NodeOf(&it.value(), nc);
        if (node < 0) continue;
        bool preset = std::string(group) == "preset";
        // Preset names must be presets; custom names must not look like one.
        if (preset != (ExpressionPresetFromName(it.key()) != ExpressionPreset::Custom)) continue;
        // Indexed by node with an empty string for "no expression". If two keys name the same node
        // the later one stays, and custom names are read after presets.
        expr_of[static_cast<size_t>(node)] = it.key();
      }
  const Json* look_json = Get(ext, "lookAt");
  int look = NodeOf(look_json, nc);
  Vector3 look_offset(0, 0.06f, 0);
  if (const Json* off = Get(look_json, "offsetFromHeadBone"); off && off->is_array() && off->size() == 3) {
    Vector3 v(0.0f);
    for (size_t i = 0; i < 3; ++i)
      v[static_cast<int>(i)] = CheckedNumber<float>((*off)[i]).value_or(0.0f);
    // A non-finite offset leaves the default in place. A usable one is mirrored like the rest of
    // the document, because it is added to mirrored node positions below.
    if (Vec3::IsFinite(v)) look_offset = a.GetMirror().Point(v);
  }

  // Translation keys are relative to the parent, so the parent's rest matrix carries them to model
  // space. A root node has no parent and gets the identity.
  auto parent_model = [&](int node) {
    int p = a.nodes[static_cast<size_t>(node)].parent;
    return p >= 0 ? a.ModelMatrix(p) : Mat4::Identity();
  };
  // Multiplies the rest rotations from the node up to its root, putting each parent on the left.
  // Scale plays no part, unlike in ModelMatrix.
  auto model_rot = [&](int node) {
    Quaternion q = Quat::Identity();
    for (int n = node; n >= 0; n = a.nodes[static_cast<size_t>(n)].parent) q = a.nodes[static_cast<size_t>(n)].rotation * q;
    return Quat::Normalize(q);
  };
  const Vector3 look_origin =
      (head >= 0 ? Mat4::GetPosition(a.ModelMatrix(head)) : Mat4::GetPosition(a.ModelMatrix(hips))) + look_offset;

  auto clip = std::make_shared<HumanoidClip>();
  const GltfAnimation& src = a.animations.front();
  // The look-at track is the lookAt node's rotation; a translation-only
  // track (the older form) gives the target's place instead.
  bool look_rotation = false;
  for (const auto& ch : src.channels)
    look_rotation |= ch.node == look && look >= 0 && ch.path == GltfAnimPath::Rotation && !ch.times.empty();
  clip->name = src.name;
  // The floor keeps the height above zero, since VrmInstance::ApplyAnimation divides by it to
  // scale the hips motion to the character.
  clip->hipsHeight = std::max(1e-4f, Mat4::GetPosition(a.ModelMatrix(hips)).y);
  for (const auto& ch : src.channels) {
    const size_t node = static_cast<size_t>(ch.node);
    if (ch.times.empty()) continue;
    if (ch.path == GltfAnimPath::Rotation && bone_of[node] != HumanoidBone::LastBone) {
      // Normalized local rotation: P * r(t) * inverse(P * r0), P the parent's
      // rest rotation and r0 the node's rest rotation.
      Quaternion P = a.nodes[node].parent >= 0 ? model_rot(a.nodes[node].parent) : Quat::Identity();
      // The inverse of the node's rest rotation in model space. A key equal to the rest rotation
      // gives P * r0 * inverse(P * r0), the identity, so an unmoved bone does not turn the target
      // model either.
      Quaternion W = Quat::Inverse(Quat::Normalize(P * a.nodes[node].rotation));
      RotationCurve c;
      c.interpolation = ToCurve(ch.interpolation);
      c.times = ch.times;
      // Four floats make one rotation, and an incomplete group at the end is ignored.
      for (size_t i = 0; i + 3 < ch.values.size(); i += 4) {
        Quaternion q = P * Quat::Make(ch.values[i], ch.values[i + 1], ch.values[i + 2], ch.values[i + 3]) * W;
        // Tangents are rates of change, not unit rotations; normalizing them would alter the slope
        // of the curve.
        c.values.push_back(IsTangent(ch, i / 4) ? q : Quat::Normalize(q));
      }
      clip->rotations[static_cast<size_t>(ToInt(bone_of[node]))] = std::move(c);
    } else if (ch.path == GltfAnimPath::Translation && static_cast<int>(node) == hips) {
      Matrix4x4 pm = parent_model(hips);
      PositionCurve c;
      c.interpolation = ToCurve(ch.interpolation);
      c.times = ch.times;
      for (size_t i = 0; i + 2 < ch.values.size(); i += 3) {
        Vector3 v(ch.values[i], ch.values[i + 1], ch.values[i + 2]);
        // A tangent is a direction, so it takes the parent's rotation and scale but not its
        // position. Adding the position would bend the curve between keys.
        c.values.push_back(IsTangent(ch, i / 3) ? Mat4::MultiplyVector(pm, v) : Mat4::MultiplyPoint3x4(pm, v));
      }
      clip->hipsPosition = std::move(c);
    } else if (ch.path == GltfAnimPath::Translation && !expr_of[node].empty()) {
      FloatCurve c;
      c.interpolation = ToCurve(ch.interpolation);
      c.times = ch.times;
      // The weight is the node's x translation (undone from an X mirror).
      for (size_t i = 0; i + 2 < ch.values.size(); i += 3)
        c.values.push_back(a.mirror == MirrorAxis::X ? -ch.values[i] : ch.values[i]);
      // The first track for a name is kept. Curves are played back by name, so a second one would
      // overwrite the first one's weight on each frame.
      bool dup = false;
      for (const auto& [n, cv] : clip->curves) dup |= n == expr_of[node];
      if (!dup) clip->curves.emplace_back(expr_of[node], std::move(c));
    } else if (ch.path == GltfAnimPath::Rotation && static_cast<int>(node) == look) {
      // The look direction: the node's forward turned by the track, in
      // model space. Cubic-spline tangents are dropped (directions between
      // keys run linearly).
      Quaternion P = a.nodes[node].parent >= 0 ? model_rot(a.nodes[node].parent) : Quat::Identity();
      PositionCurve c;
      c.interpolation = ch.interpolation == GltfInterpolation::Step ? CurveInterpolation::Step : CurveInterpolation::Linear;
      c.times = ch.times;
      const size_t per_key = ch.interpolation == GltfInterpolation::CubicSpline ? 12 : 4;
      // Skips the in-tangent of a cubic key. With 12 floats per key the first value sits at floats
      // 4 to 7 and the second at 16 to 19.
      const size_t at = ch.interpolation == GltfInterpolation::CubicSpline ? 4 : 0;
      for (size_t i = 0; i + at + 3 < ch.values.size(); i += per_key) {
        Quaternion q = Quat::Normalize(Quat::Make(ch.values[i + at], ch.values[i + at + 1], ch.values[i + at + 2], ch.values[i + at + 3]));
        // Stores a unit direction rather than a point, which is why no look-at origin is
        // subtracted here.
        c.values.push_back(P * q * Vector3(0, 0, 1));
      }
      look_rotation = true;
      clip->lookAtTarget = std::move(c);
    } else if (ch.path == GltfAnimPath::Translation && static_cast<int>(node) == look && !look_rotation) {
      Matrix4x4 pm = parent_model(look);
      PositionCurve c;
      c.interpolation = ToCurve(ch.interpolation);
      c.times = ch.times;
      for (size_t i = 0; i + 2 < ch.values.size(); i += 3) {
        Vector3 v(ch.values[i], ch.values[i + 1], ch.values[i + 2]);
        // The subtraction belongs to the value branch alone: moving a whole curve by a constant
        // leaves its tangents unchanged.
        c.values.push_back(IsTangent(ch, i / 3) ? Mat4::MultiplyVector(pm, v) : Mat4::MultiplyPoint3x4(pm, v) - look_origin);
      }
      clip->lookAtTarget = std::move(c);
    }
  }
  clip->Check();
  return clip;
}

std::shared_ptr<HumanoidClip> ReadVrmAnimation(std::span<const uint8_t> bytes) {
  GltfReadOptions o;
  o.decode_images = false;
  // The mirror also flips the x translation that carries expression weights, and the document
  // reader undoes that sign for this axis.
  o.mirror = MirrorAxis::X;
  return ReadVrmAnimation(ReadGltf(bytes, o));
}

std::shared_ptr<HumanoidClip> ReadVrmAnimationFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = Files::ReadBytes(path, kMaxGltfFileBytes);
  return ReadVrmAnimation(bytes);
}

namespace {
SceneObject* MakeAnimationObject(Scene& scene, const std::filesystem::path& path, std::shared_ptr<const HumanoidClip> clip) {
  SceneObject* o = scene.CreateObject(path.stem().string());
  auto* inst = o->AddComponent<VrmAnimationInstance>();
  inst->clip = clip;
  inst->source = path.string();
  // The move comes last because the instance component above takes its own share of the clip
  // first.
  o->AddComponent<HumanoidClipPlayer>()->SetClip(std::move(clip));
  return o;
}
}  // namespace

SceneObject* VrmAnimationLoader::Load(Scene& scene, const std::filesystem::path& path) {
  return MakeAnimationObject(scene, path, ReadVrmAnimationFile(path));
}

void VrmAnimationLoader::LoadAsync(JobRequester requester, const std::filesystem::path& path, Done done) {
  struct Read {
    std::shared_ptr<HumanoidClip> clip;
    std::string error;
  };
  // The path is captured by value in both steps, since the job can outlive the caller's argument.
  Jobs::Submit(
      std::move(requester),
      [path](const CancelToken&) {
        Read r;
        try {
          r.clip = ReadVrmAnimationFile(path);
        } catch (const std::exception& e) {
          // The exception becomes text so that it can travel to the completion step; an empty
          // string there means the read succeeded.
          r.error = e.what();
        }
        return r;
      },
      [path, done = std::move(done)](Read r) {
        SceneObject* o = nullptr;
        if (r.error.empty()) {
          try {
            o = MakeAnimationObject(*Scene::Current(), path, r.clip);
          } catch (const std::exception& e) {
            r.error = e.what();
          }
        }
        // Runs after success and failure alike: on failure the object is null and the error text
        // is set. A caller may pass no callback.
        if (done) done(o, r.error);
      },
      JobOptions{"", "vrma"});
}

}  // namespace tv
