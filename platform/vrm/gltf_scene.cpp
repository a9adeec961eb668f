/*
 * Builds scene objects from a decoded glTF asset: one object per reachable node, then materials,
 * pictures and finally the renderers that tie them to meshes. The public entry point runs a
 * short-lived builder whose stages fill one result structure, and later stages index into what
 * earlier ones stored there. Textures and meshes are cached by key, so nodes and materials that
 * refer to the same source share one engine object. Along the way, texture coordinates are flipped
 * from glTF's downward v to the engine's upward v, and linear colours are converted to gamma.
 */
#include "platform/vrm/gltf_scene.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/errors.h"

namespace tv {

void GltfToEngineUvTransform(Vector2 gltf_offset, Vector2 gltf_scale, Vector2& offset, Vector2& scale) {
  // v_engine = 1 - v_gltf on both sides of uv' = offset + scale * uv.
  scale = gltf_scale;
  // The scale enters the offset because flipping swaps the two ends of the range. With offset.y
  // 0.25 and scale.y 0.5 the result is 1 - 0.25 - 0.5 = 0.25: engine v = 1 maps to 0.75, the same
  // point as glTF v = 0, which maps to 0.25 from the top. Offset 0 with scale 1 stays 0.
  offset = {gltf_offset.x, 1.0f - gltf_offset.y - gltf_scale.y};
}

namespace {

// Only the three colour channels are converted; alpha is passed through as given.
Color Gamma3(const Vector3& linear, float a = 1.0f) {
  return {LinearToGamma(linear.x), LinearToGamma(linear.y), LinearToGamma(linear.z), a};
}

// Good for one build only, since Run moves the result out. The scene, asset and options are held
// by reference and must outlive the builder.
class Builder {
public:
  Builder(Scene& scene, const GltfAsset& asset, const GltfSceneOptions& options)
      : scene_(scene), a_(asset), o_(options) {}

  // The order matters: MakeImages reuses textures that MakeMaterials put in the cache, and
  // MakeRenderers needs both the nodes and the materials. Every node is created below the root, so
  // when a stage throws, the root is destroyed and the exception goes on to the caller.
  GltfSceneObjects Run() {
    out_.root = o_.as_template ? scene_.CreateTemplate(o_.root_name) : scene_.CreateObject(o_.root_name, o_.parent);
    try {
      MakeNodes();
      MakeMaterials();
      MakeImages();
      MakeRenderers();
    } catch (...) {
      scene_.DestroyImmediate(out_.root);
      throw;
    }
    return std::move(out_);
  }

private:
  void MakeNodes() {
    out_.nodes.assign(a_.nodes.size(), nullptr);
    out_.morph_of_node.assign(a_.nodes.size(), nullptr);
    // Depth-first walk with an explicit stack, so deep hierarchies cost no call stack. Roots are
    // pushed in reverse so that the first comes off first: roots 3, 7 are stacked as 7, 3 and node
    // 3 is built before 7.
    std::vector<int> stack(a_.scene_roots.rbegin(), a_.scene_roots.rend());
    while (!stack.empty()) {
      int n = stack.back();
      stack.pop_back();
      // A node that already has a transform is skipped, so a node listed twice is built once and a
      // loop of links still ends.
      if (n < 0 || static_cast<size_t>(n) >= a_.nodes.size() || out_.nodes[static_cast<size_t>(n)]) continue;
      const GltfNode& node = a_.nodes[static_cast<size_t>(n)];
      Transform* parent = out_.root->GetTransform();
      // Parents are popped before their children, so the parent's transform already exists here. A
      // node whose parent was not built hangs directly from the root.
      if (node.parent >= 0 && out_.nodes[static_cast<size_t>(node.parent)]) parent = out_.nodes[static_cast<size_t>(node.parent)];
      SceneObject* o = scene_.CreateObject(node.name.empty() ? "node" + std::to_string(n) : node.name, parent);
      Transform* t = o->GetTransform();
      t->SetLocalPositionAndRotation(node.translation, node.rotation);
      t->SetLocalScale(node.scale);
      out_.nodes[static_cast<size_t>(n)] = t;
      for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) stack.push_back(*it);
    }
  }

  // The texture of glTF texture `index`, decoded as colour (sRGB) or data.
  std::shared_ptr<Texture2D> TextureOf(const GltfTextureRef& ref, bool linear) {
    // Returns null for an unset or out-of-range reference, and for a texture whose picture has no
    // decoded pixels.
    if (!ref.Valid() || static_cast<size_t>(ref.texture) >= a_.textures.size()) return nullptr;
    // The colour space is part of the key because it is fixed when the texture is created: a
    // texture used both as colour and as data becomes two engine textures.
    auto key = std::make_pair(ref.texture, linear);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    const GltfTexture& t = a_.textures[static_cast<size_t>(ref.texture)];
    std::shared_ptr<Texture2D> tex;
    if (t.image >= 0 && static_cast<size_t>(t.image) < a_.images.size() && a_.images[static_cast<size_t>(t.image)].pixels) {
      Texture2D::Options op;
      op.mipmaps = t.mipmaps;
      op.linear = linear;
      // Point sampling needs both filters to be nearest; any other mix is smoothed, trilinear if
      // the texture has mipmaps.
      op.filter = t.min_filter == GltfFilter::Nearest && t.mag_filter == GltfFilter::Nearest ? FilterMode::Point
                  : t.mipmaps                                                              ? FilterMode::Trilinear
                                                                                           : FilterMode::Bilinear;
      op.wrap = t.wrap_s == GltfWrap::Clamp ? TextureWrapMode::Clamp
                : t.wrap_s == GltfWrap::Mirror ? TextureWrapMode::Mirror
                                               : TextureWrapMode::Repeat;
      tex = Texture2D::FromImage(*a_.images[static_cast<size_t>(t.image)].pixels, op);
      tex->SetName(t.name.empty() ? a_.images[static_cast<size_t>(t.image)].name : t.name);
    }
    // A null result is cached as well, which is why users of the map test the pointer.
    textures_[key] = tex;
    return tex;
  }

  // One texture per picture: the colour texture the materials made of it,
  // else a new one (the thumbnail), so no picture is copied twice.
  void MakeImages() {
    // Entries keep the asset's image indices; a picture without pixels leaves a null entry.
    out_.images.resize(a_.images.size());
    for (const auto& [key, tex] : textures_) {
      if (!tex || key.second) continue;
      // Several textures can share one picture. The map runs in ascending texture index, so the
      // lowest-numbered colour texture is the one kept.
      const int image = a_.textures[static_cast<size_t>(key.first)].image;
      if (image >= 0 && static_cast<size_t>(image) < out_.images.size() && !out_.images[static_cast<size_t>(image)])
        out_.images[static_cast<size_t>(image)] = tex;
    }
    // Pictures used only as data, such as normal maps, also get here, since the loop above passes
    // over linear textures.
    for (size_t i = 0; i < a_.images.size(); ++i)
      if (a_.images[i].pixels && !out_.images[i]) {
        out_.images[i] = Texture2D::FromImage(*a_.images[i].pixels);
        out_.images[i]->SetName(a_.images[i].name);
      }
  }

  // Without a usable texture the material is left untouched, tiling and offset included.
  void SetTex(Material& m, const char* prop, const GltfTextureRef& ref, bool linear) {
    auto tex = TextureOf(ref, linear);
    if (!tex) return;
    m.SetTexture(prop, tex);
    Vector2 off, sc;
    GltfToEngineUvTransform(ref.offset, ref.scale, off, sc);
    m.SetTextureScale(prop, sc);
    m.SetTextureOffset(prop, off);
  }

  void SetNormalMap(Material& m, const GltfTextureRef& ref) {
    // The strength is set only together with a texture. The lookup repeated in SetTex is answered
    // from the cache.
    if (!ref.Valid() || !TextureOf(ref, true)) return;
    SetTex(m, "_BumpMap", ref, true);
    m.SetFloat("_BumpScale", ref.amount);
  }

  // Chooses one of three shader families. MToon data wins over the unlit flag, and everything else
  // becomes the standard shader. Textures holding colours are requested as sRGB, those holding
  // numbers (normals, shading shift, outline width, animation mask) as linear.
  std::shared_ptr<Material> Convert(const GltfMaterial& g) {
    std::shared_ptr<Material> m;
    const Color base = LinearToGamma(g.base_color);
    if (g.has_mtoon) {
      const MToonParams& t = g.mtoon;
      m = std::make_shared<Material>(Shaders::kToon);
      m->SetColor("_Color", base);
      SetTex(*m, "_MainTex", g.base_color_texture, false);
      m->SetColor("_ShadeColor", Gamma3(t.shade_color));
      SetTex(*m, "_ShadeTex", t.shade_multiply_texture, false);
      m->SetFloat("_ShadingShiftFactor", t.shading_shift);
      if (t.shading_shift_texture.Valid()) {
        SetTex(*m, "_ShadingShiftTex", t.shading_shift_texture, true);
        m->SetFloat("_ShadingShiftTexScale", t.shading_shift_texture.amount);
      }
      SetNormalMap(*m, g.normal_texture);
      m->SetFloat("_ShadingToonyFactor", t.shading_toony);
      m->SetFloat("_GiEqualization", t.gi_equalization);
      m->SetColor("_EmissionColor", Gamma3(g.emissive));
      SetTex(*m, "_EmissionMap", g.emissive_texture, false);
      m->SetColor("_MatcapColor", Gamma3(t.matcap));
      SetTex(*m, "_MatcapTex", t.matcap_texture, false);
      m->SetColor("_RimColor", Gamma3(t.rim_color));
      SetTex(*m, "_RimTex", t.rim_multiply_texture, false);
      m->SetFloat("_RimLightingMix", t.rim_lighting_mix);
      m->SetFloat("_RimFresnelPower", t.rim_fresnel_power);
      m->SetFloat("_RimLift", t.rim_lift);
      m->SetInt("_OutlineWidthMode", t.outline_mode == MToonOutlineMode::World    ? 1
                                     : t.outline_mode == MToonOutlineMode::Screen ? 2
                                                                                  : 0);
      m->SetFloat("_OutlineWidth", t.outline_width);
      SetTex(*m, "_OutlineWidthTex", t.outline_width_texture, true);
      m->SetColor("_OutlineColor", Gamma3(t.outline_color));
      m->SetFloat("_OutlineLightingMix", t.outline_lighting_mix);
      SetTex(*m, "_UvAnimMaskTex", t.uv_animation_mask_texture, true);
      m->SetFloat("_UvAnimScrollXSpeed", t.uv_scroll_x);
      // glTF scrolls v downwards; the engine's v runs up.
      m->SetFloat("_UvAnimScrollYSpeed", -t.uv_scroll_y);
      m->SetFloat("_UvAnimRotationSpeed", t.uv_rotation);
      // 0 is opaque, 1 is cutout, 2 is blended; the standard branch uses the same numbers for
      // _Mode.
      m->SetInt("_AlphaMode", g.alpha_mode == GltfAlphaMode::Blend ? 2 : g.alpha_mode == GltfAlphaMode::Mask ? 1 : 0);
      m->SetFloat("_Cutoff", g.alpha_cutoff);
      m->SetInt("_TransparentWithZWrite", t.transparent_with_z_write ? 1 : 0);
      m->SetInt("_RenderQueueOffset", t.render_queue_offset);
      // 0 draws both sides, 1 culls front faces, 2 culls back faces. Double-sided takes precedence
      // over cull_front.
      m->SetInt("_CullMode", g.double_sided ? 0 : t.cull_front ? 1 : 2);
    } else if (g.unlit) {
      // Here the alpha mode selects the shader itself, so no mode property is set, and the cutoff
      // is written only for the cutout shader.
      const char* shader = g.alpha_mode == GltfAlphaMode::Blend  ? Shaders::kUnlitTransparent
                           : g.alpha_mode == GltfAlphaMode::Mask ? Shaders::kUnlitCutout
                                                                 : Shaders::kUnlitTexture;
      m = std::make_shared<Material>(shader);
      m->SetColor("_Color", base);
      SetTex(*m, "_MainTex", g.base_color_texture, false);
      if (g.alpha_mode == GltfAlphaMode::Mask) m->SetFloat("_Cutoff", g.alpha_cutoff);
      m->SetInt("_CullMode", g.double_sided ? 0 : 2);
    } else {
      m = std::make_shared<Material>(Shaders::kStandard);
      m->SetColor("_Color", base);
      SetTex(*m, "_MainTex", g.base_color_texture, false);
      m->SetFloat("_Metallic", std::clamp(g.metallic, 0.0f, 1.0f));
      // Smoothness is the complement of roughness: 0.3 gives 0.7, and an out-of-range 1.2 is
      // clamped to 0.
      m->SetFloat("_Glossiness", std::clamp(1.0f - g.roughness, 0.0f, 1.0f));
      SetNormalMap(*m, g.normal_texture);
      m->SetColor("_EmissionColor", Gamma3(g.emissive));
      SetTex(*m, "_EmissionMap", g.emissive_texture, false);
      m->SetInt("_Mode", g.alpha_mode == GltfAlphaMode::Blend ? 2 : g.alpha_mode == GltfAlphaMode::Mask ? 1 : 0);
      m->SetFloat("_Cutoff", g.alpha_cutoff);
      m->SetInt("_CullMode", g.double_sided ? 0 : 2);
    }
    m->SetName(g.name);
    return m;
  }

  void MakeMaterials() {
    // One entry per asset material in the same order, so a primitive's material index can be used
    // directly.
    out_.materials.reserve(a_.materials.size());
    for (const auto& g : a_.materials) out_.materials.push_back(Convert(g));
  }

  // A primitive with no material, or an index outside the list, gets one shared default that is
  // created on first need.
  std::shared_ptr<Material> MaterialOf(int index) {
    if (index >= 0 && static_cast<size_t>(index) < out_.materials.size()) return out_.materials[static_cast<size_t>(index)];
    if (!default_material_) {
      default_material_ = std::make_shared<Material>(Shaders::kStandard);
      default_material_->SetName("Default");
    }
    return default_material_;
  }

  // Joins all primitives of a glTF mesh into one vertex buffer with one submesh per primitive. The
  // skin is part of the key because the bind poses are stored in the mesh, so the same mesh under
  // two skins becomes two meshes. The mesh index must be valid; callers pass only nodes that have
  // one.
  std::shared_ptr<Mesh> MeshOf(int mesh_index, int skin_index) {
    auto key = std::make_pair(mesh_index, skin_index);
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    const GltfMesh& g = a_.meshes[static_cast<size_t>(mesh_index)];
    auto mesh = std::make_shared<Mesh>(g.name.empty() ? "mesh" + std::to_string(mesh_index) : g.name);
    // Vertex streams must cover the whole joined buffer. If one primitive has a stream, the others
    // are padded to their vertex count; if none has it, the stream is omitted.
    bool any_normals = false, any_uv1 = false, any_colors = false, any_tangents = false, any_skin = false;
    size_t total = 0;
    for (const auto& p : g.primitives) {
      any_normals |= !p.normals.empty();
      any_uv1 |= !p.uv1.empty();
      any_colors |= !p.colors.empty();
      any_tangents |= !p.tangents.empty();
      any_skin |= !p.joints.empty();
      total += p.positions.size();
    }
    // Checked before anything is reserved; it also keeps the 32-bit index offsets below from
    // wrapping.
    if (total > (1u << 31)) throw FormatError("glTF: a mesh has too many vertices");
    std::vector<Vector3> pos, nrm;
    std::vector<Vector4> tan;
    std::vector<Vector2> uv, uv1;
    std::vector<Color> col;
    std::vector<BoneWeight> bw;
    pos.reserve(total);
    uv.reserve(total);
    if (any_normals) nrm.reserve(total);
    if (any_tangents) tan.reserve(total);
    if (any_uv1) uv1.reserve(total);
    if (any_colors) col.reserve(total);
    if (any_skin) bw.reserve(total);
    for (const auto& p : g.primitives) {
      size_t n = p.positions.size();
      pos.insert(pos.end(), p.positions.begin(), p.positions.end());
      if (any_normals) {
        // The padding is a fixed up vector. Normals are recalculated further down only when no
        // primitive brings its own.
        if (p.normals.empty()) nrm.resize(nrm.size() + n, Vector3(0, 1, 0));
        else nrm.insert(nrm.end(), p.normals.begin(), p.normals.end());
      }
      if (any_tangents) {
        if (p.tangents.empty()) tan.resize(tan.size() + n, Vector4(1, 0, 0, 1));
        else tan.insert(tan.end(), p.tangents.begin(), p.tangents.end());
      }
      // Flips v, so 0.25 becomes 0.75. Vertices without a coordinate get (0, 0).
      for (size_t i = 0; i < n; ++i) uv.push_back(i < p.uv0.size() ? Vector2(p.uv0[i].x, 1.0f - p.uv0[i].y) : Vector2(0.0f));
      if (any_uv1)
        for (size_t i = 0; i < n; ++i)
          uv1.push_back(i < p.uv1.size() ? Vector2(p.uv1[i].x, 1.0f - p.uv1[i].y) : Vector2(0.0f));
      if (any_colors) {
        for (size_t i = 0; i < n; ++i) col.push_back(i < p.colors.size() ? LinearToGamma(p.colors[i]) : Color::White());
      }
      if (any_skin) {
        for (size_t i = 0; i < n; ++i) {
          BoneWeight w;
          if (i < p.joints.size()) {
            // Negative weights count as zero and the rest are scaled to sum to 1: 2, 1, 1, 0
            // becomes 0.5, 0.25, 0.25, 0. An all-zero set is left alone to avoid dividing by zero.
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
              w.boneIndex[k] = p.joints[i][k];
              w.weight[k] = std::max(0.0f, p.weights[i][k]);
              sum += w.weight[k];
            }
            if (sum > 0)
              for (float& f : w.weight) f /= sum;
          }
          bw.push_back(w);
        }
      }
    }
    mesh->SetVertices(std::move(pos));
    if (any_normals) mesh->SetNormals(std::move(nrm));
    if (any_tangents) mesh->SetTangents(std::move(tan));
    mesh->SetUV(std::move(uv));
    if (any_uv1) mesh->SetUV2(std::move(uv1));
    if (any_colors) mesh->SetColors(std::move(col));
    // Joint data without a skin is dropped, as there are no bind poses to go with it.
    if (any_skin && skin_index >= 0) {
      mesh->SetBoneWeights(std::move(bw));
      mesh->SetBindPoses(a_.skins[static_cast<size_t>(skin_index)].inverse_bind);
    }
    mesh->SetSubMeshCount(static_cast<int>(g.primitives.size()));
    uint32_t base = 0;
    for (size_t pi = 0; pi < g.primitives.size(); ++pi) {
      const auto& p = g.primitives[pi];
      std::vector<uint32_t> idx(p.indices);
      // Indices are local to their primitive, so they are shifted by the vertices before it. After
      // a first primitive of 4 vertices, index 2 of the second becomes 6.
      for (auto& i : idx) i += base;
      MeshTopology topo = p.topology == GltfTopology::Points  ? MeshTopology::Points
                          : p.topology == GltfTopology::Lines ? MeshTopology::Lines
                                                              : MeshTopology::Triangles;
      mesh->SetIndices(std::move(idx), topo, static_cast<int>(pi), false);
      base += static_cast<uint32_t>(p.positions.size());
    }
    // Morph targets, one blend shape each (names made unique so that the
    // blend-shape index is the target index).
    std::set<std::string> used;
    for (size_t t = 0; t < g.TargetCount(); ++t) {
      // Two targets both called "Smile" become "Smile" and "Smile_"; an unnamed target 3 becomes
      // "target3".
      std::string name = g.target_names[t].empty() ? "target" + std::to_string(t) : g.target_names[t];
      while (used.count(name)) name += "_";
      used.insert(name);
      std::vector<Vector3> dp, dn;
      bool has_n = false;
      // Deltas must also span the whole buffer, so primitives without this target add zeros. The
      // normal deltas stay empty when no primitive has them.
      for (const auto& p : g.primitives) has_n |= t < p.targets.size() && !p.targets[t].normals.empty();
      for (const auto& p : g.primitives) {
        size_t n = p.positions.size();
        const GltfMorphTarget* mt = t < p.targets.size() ? &p.targets[t] : nullptr;
        for (size_t i = 0; i < n; ++i) {
          dp.push_back(mt && i < mt->positions.size() ? mt->positions[i] : Vector3(0.0f));
          if (has_n) dn.push_back(mt && i < mt->normals.size() ? mt->normals[i] : Vector3(0.0f));
        }
      }
      // Full effect is at weight 100, which is why MakeRenderers multiplies glTF weights by 100.
      mesh->AddBlendShapeFrame(name, 100.0f, std::move(dp), std::move(dn));
    }
    // Has to follow SetIndices, because normals are derived from the triangles.
    if (!any_normals) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    meshes_[key] = mesh;
    return mesh;
  }

  void MakeRenderers() {
    for (size_t ni = 0; ni < a_.nodes.size(); ++ni) {
      const GltfNode& node = a_.nodes[ni];
      Transform* t = out_.nodes[ni];
      // Nodes outside the scene's hierarchy were never built and have no transform.
      if (!t || node.mesh < 0) continue;
      const GltfMesh& g = a_.meshes[static_cast<size_t>(node.mesh)];
      if (g.primitives.empty()) continue;
      std::vector<std::shared_ptr<Material>> mats;
      // One material per primitive, in the same order as the submeshes made by MeshOf.
      for (const auto& p : g.primitives) mats.push_back(MaterialOf(p.material));
      bool skinned = node.skin >= 0;
      SceneObject* o = t->Owner();
      // Morph targets need the skinned renderer even when there is no skin; such a renderer simply
      // gets no bones.
      if (skinned || g.TargetCount() > 0) {
        auto* r = o->AddComponent<SkinnedMeshRenderer>();
        r->SetSharedMesh(MeshOf(node.mesh, node.skin));
        r->SetSharedMaterials(std::move(mats));
        if (skinned) {
          const GltfSkin& s = a_.skins[static_cast<size_t>(node.skin)];
          std::vector<Ref<Transform>> bones;
          // Bones follow the order of the skin's joints, which the vertices' bone indices and the
          // bind poses refer to. A joint outside the built hierarchy gives a null entry.
          for (int j : s.joints) bones.emplace_back(out_.nodes[static_cast<size_t>(j)]);
          r->SetBones(std::move(bones));
          // Without a declared skeleton the first joint serves as root bone, so the skin must have
          // at least one joint.
          int rb = s.skeleton >= 0 ? s.skeleton : s.joints.front();
          r->SetRootBone(out_.nodes[static_cast<size_t>(rb)]);
        }
        // The node's own weights override the mesh defaults only if there is one for each target.
        // A weight of 0.35 is set as 35.
        const std::vector<float>& w = node.weights.size() == g.TargetCount() ? node.weights : g.default_weights;
        for (size_t i = 0; i < w.size(); ++i) r->SetBlendShapeWeight(static_cast<int>(i), w[i] * 100.0f);
        r->SetUpdateWhenOffscreen(o_.update_when_offscreen);
        r->SetEnabled(o_.show_meshes);
        out_.renderers.push_back(r);
        out_.skinned.push_back(r);
        // Stays null for nodes without morph targets, even if they are skinned.
        if (g.TargetCount() > 0) out_.morph_of_node[ni] = r;
      } else {
        auto* f = o->AddComponent<MeshFilter>();
        f->SetSharedMesh(MeshOf(node.mesh, -1));
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterials(std::move(mats));
        r->SetEnabled(o_.show_meshes);
        out_.renderers.push_back(r);
      }
    }
  }

  Scene& scene_;
  const GltfAsset& a_;
  const GltfSceneOptions& o_;
  GltfSceneObjects out_;
  // Keyed by texture index and whether the data is linear.
  std::map<std::pair<int, bool>, std::shared_ptr<Texture2D>> textures_;
  // Keyed by mesh index and skin index, with -1 for plain meshes.
  std::map<std::pair<int, int>, std::shared_ptr<Mesh>> meshes_;
  std::shared_ptr<Material> default_material_;
};

}  // namespace

// Errors raised while building reach the caller after the partly built root has been removed.
GltfSceneObjects BuildGltfScene(Scene& scene, const GltfAsset& asset, const GltfSceneOptions& options) {
  return Builder(scene, asset, options).Run();
}

}  // namespace tv
