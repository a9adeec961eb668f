#pragma once
// A glTF 2.0 asset read into plain, validated engine values.
//
// Everything here is already in the engine's left-handed frame: the reader
// mirrors one axis of the file's right-handed data (X for models that face +Z
// there, as VRM 1.0 and plain glTF do; Z for VRM 0.x models, which face -Z)
// so that the model faces +Z with its left on -X, towards the default camera.
// Every index in these records has been checked against the array it points
// into.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/math.h"

namespace tv {

// The axis the reader mirrored to turn the file's right-handed data into the
// engine's left-handed frame.
enum class MirrorAxis { X, Z };

// Conversion helpers for one mirror axis.
struct Mirror {
  MirrorAxis axis = MirrorAxis::X;
  Vector3 Point(const Vector3& p) const {
    return axis == MirrorAxis::X ? Vector3(-p.x, p.y, p.z) : Vector3(p.x, p.y, -p.z);
  }
  // Rotations conjugated by the mirror: S R S.
  Quaternion Rotation(const Quaternion& q) const {
    return axis == MirrorAxis::X ? Quat::Make(q.x, -q.y, -q.z, q.w) : Quat::Make(-q.x, -q.y, q.z, q.w);
  }
  Matrix4x4 Matrix(const Matrix4x4& m) const;
};

struct GltfTextureRef {
  int texture = -1;  // index into GltfAsset::textures, -1 when unset
  int tex_coord = 0;
  // KHR_texture_transform, as glTF writes it (UVs with v down).
  Vector2 offset{0.0f};
  Vector2 scale{1.0f};
  float rotation = 0;
  // normalTexture.scale, occlusionTexture.strength, shadingShiftTexture.scale.
  float amount = 1;
  bool Valid() const { return texture >= 0; }
};

enum class GltfAlphaMode { Opaque, Mask, Blend };
enum class MToonOutlineMode { None, World, Screen };

// The VRM toon material's parameters (VRMC_materials_mtoon 1.0 terms; colour
// factors linear as the file stores them). VRM 0.x materials are migrated
// into this form.
struct MToonParams {
  bool transparent_with_z_write = false;
  int render_queue_offset = 0;
  Vector3 shade_color{1.0f};
  GltfTextureRef shade_multiply_texture;
  float shading_shift = 0;
  GltfTextureRef shading_shift_texture;
  float shading_toony = 0.9f;
  float gi_equalization = 0.9f;
  Vector3 matcap{1.0f};
  GltfTextureRef matcap_texture;
  Vector3 rim_color{0.0f};
  GltfTextureRef rim_multiply_texture;
  float rim_lighting_mix = 1;
  float rim_fresnel_power = 5;
  float rim_lift = 0;
  MToonOutlineMode outline_mode = MToonOutlineMode::None;
  float outline_width = 0;  // metres (world) or a screen-height fraction
  GltfTextureRef outline_width_texture;
  Vector3 outline_color{0.0f};
  float outline_lighting_mix = 1;
  GltfTextureRef uv_animation_mask_texture;
  float uv_scroll_x = 0;
  float uv_scroll_y = 0;
  float uv_rotation = 0;
  // VRM 0.x only: the front faces are culled (glTF cannot say so).
  bool cull_front = false;
};

struct GltfMaterial {
  std::string name;
  Color base_color{1, 1, 1, 1};  // linear
  GltfTextureRef base_color_texture;
  float metallic = 1;
  float roughness = 1;
  GltfTextureRef metallic_roughness_texture;
  GltfTextureRef normal_texture;
  GltfTextureRef occlusion_texture;
  Vector3 emissive{0.0f};  // linear
  GltfTextureRef emissive_texture;
  GltfAlphaMode alpha_mode = GltfAlphaMode::Opaque;
  float alpha_cutoff = 0.5f;
  bool double_sided = false;
  bool unlit = false;             // KHR_materials_unlit
  bool has_mtoon = false;         // VRMC_materials_mtoon or a migrated VRM 0.x toon material
  MToonParams mtoon;
};

enum class GltfWrap { Repeat, Clamp, Mirror };
enum class GltfFilter { Nearest, Linear };

struct GltfTexture {
  std::string name;
  int image = -1;  // index into GltfAsset::images, -1 when the texture has no picture
  GltfWrap wrap_s = GltfWrap::Repeat;
  GltfWrap wrap_t = GltfWrap::Repeat;
  GltfFilter mag_filter = GltfFilter::Linear;
  GltfFilter min_filter = GltfFilter::Linear;
  bool mipmaps = true;
};

struct GltfImage {
  std::string name;
  std::string mime_type;
  std::shared_ptr<const Image> pixels;  // decoded, rows from the top
};

struct GltfMorphTarget {
  std::string name;
  std::vector<Vector3> positions;  // deltas; empty when the target has none
  std::vector<Vector3> normals;
  std::vector<Vector3> tangents;
};

enum class GltfTopology { Points, Lines, Triangles };

struct GltfPrimitive {
  GltfTopology topology = GltfTopology::Triangles;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;   // empty when absent
  std::vector<Vector4> tangents;  // empty when absent; w is the bitangent sign
  std::vector<Vector2> uv0;       // glTF UVs (v down), empty when absent
  std::vector<Vector2> uv1;
  std::vector<Color> colors;      // linear, empty when absent
  std::vector<glm::u16vec4> joints;
  std::vector<Vector4> weights;
  // Triangle lists (strips and fans are expanded), line lists or points; every
  // index is below positions.size().
  std::vector<uint32_t> indices;
  int material = -1;
  std::vector<GltfMorphTarget> targets;
};

struct GltfMesh {
  std::string name;
  std::vector<GltfPrimitive> primitives;
  std::vector<float> default_weights;    // one per morph target
  std::vector<std::string> target_names;  // one per morph target ("" when unnamed)
  size_t TargetCount() const { return target_names.size(); }
};

struct GltfSkin {
  std::string name;
  std::vector<int> joints;  // node indices
  std::vector<Matrix4x4> inverse_bind;  // one per joint (identity when absent)
  int skeleton = -1;
};

struct GltfNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  Vector3 translation{0.0f};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1.0f};
  int mesh = -1;
  int skin = -1;
  std::vector<float> weights;  // morph weights of this instance, empty = the mesh's
};

enum class GltfInterpolation { Linear, Step, CubicSpline };
enum class GltfAnimPath { Translation, Rotation, Scale, Weights };

struct GltfAnimChannel {
  int node = -1;
  GltfAnimPath path = GltfAnimPath::Translation;
  GltfInterpolation interpolation = GltfInterpolation::Linear;
  std::vector<float> times;  // ascending, finite
  // Flat key values: 3 (translation, scale), 4 (rotation, x y z w) or the
  // mesh's target count (weights) per key, times 3 for cubic splines
  // (in-tangent, value, out-tangent). Already mirrored.
  std::vector<float> values;
  int components = 3;
};

struct GltfAnimation {
  std::string name;
  std::vector<GltfAnimChannel> channels;
  float Duration() const;
};

struct GltfAsset {
  MirrorAxis mirror = MirrorAxis::X;
  std::string generator;
  std::vector<GltfNode> nodes;
  std::vector<int> scene_roots;  // root nodes of the default scene, in order
  std::vector<GltfMesh> meshes;
  std::vector<GltfSkin> skins;
  std::vector<GltfMaterial> materials;
  std::vector<GltfTexture> textures;
  std::vector<GltfImage> images;
  std::vector<GltfAnimation> animations;
  std::vector<std::string> extensions_used;

  Mirror GetMirror() const { return Mirror{mirror}; }
  // Nodes that use mesh `mesh`, in node order.
  std::vector<int> NodesWithMesh(int mesh) const;
  // The node's rest transform relative to the asset's root (model space).
  Matrix4x4 ModelMatrix(int node) const;
  // Total bytes of decoded vertex, index and pixel data, for statistics.
  size_t DecodedBytes() const;
};

}  // namespace tv
