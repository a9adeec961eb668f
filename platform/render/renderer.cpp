/*
 * Works out which materials and meshes the scene pass draws, and where their vertices and bounds
 * lie in the world. Materials and filter meshes start out shared and are copied only when a caller
 * asks for its own. A skinned renderer runs its rest mesh through blend shapes, then bones, and
 * keeps the result in `deformed_` until its inputs change; baked meshes and world bounds read that
 * same result. Sprites are quads built once, with flips applied through the draw matrix.
 */
#include "platform/render/renderer.h"

#include <algorithm>

namespace tv {

// ---------------------------------------------------------------- Renderer

Renderer::Renderer(const Renderer& o)
    : Component(o),
      materials_(o.materials_),
      own_copies_(false),
      shadow_casting_(o.shadow_casting_),
      receive_shadows_(o.receive_shadows_),
      sorting_order_(o.sorting_order_) {}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<tv::Material> m) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(m);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<tv::Material>> m) {
  materials_ = std::move(m);
  // The new list may be in use by other renderers, so the next GetMaterials() has to copy it
  // again.
  own_copies_ = false;
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
  if (!own_copies_) {
    // Empty slots stay empty, so slot numbers keep matching submeshes.
    for (auto& m : materials_)
      if (m) m = std::make_shared<tv::Material>(*m);
    own_copies_ = true;
  }
  return materials_;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
  GetMaterials();
  return SharedMaterial();
}

// ---------------------------------------------------------------- MeshFilter / MeshRenderer

MeshFilter::MeshFilter(const MeshFilter& o) : Component(o), mesh_(o.mesh_), own_copy_(false) {}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
  // The copy takes the place of the shared mesh, so SharedMesh() returns it too from then on.
  if (!own_copy_ && mesh_) {
    mesh_ = std::make_shared<tv::Mesh>(*mesh_);
    own_copy_ = true;
  }
  return mesh_;
}

Bounds MeshRenderer::WorldBounds() const {
  auto* f = GetComponent<MeshFilter>();
  Transform* t = GetTransform();
  // With nothing to measure, the result is a box of zero size at the object's position, or at the
  // origin when there is no transform.
  if (!f || !f->SharedMesh() || !t) return Bounds(t ? t->Position() : Vector3(0.0f), Vector3(0.0f));
  return f->SharedMesh()->GetBounds().Transformed(t->LocalToWorldMatrix());
}

// ---------------------------------------------------------------- SkinnedMeshRenderer

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<tv::Mesh> m) {
  mesh_ = std::move(m);
  // Weights belong to the old mesh's shape indices and would move the wrong shapes of the new one,
  // so they start again at 0.
  weights_.assign(mesh_ ? static_cast<size_t>(mesh_->BlendShapeCount()) : 0, 0.0f);
  deform_key_mesh_ = 0;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= weights_.size()) return 0.0f;
  return weights_[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  // A NaN weight would spread into positions and bounds, and as NaN never equals itself, the reuse
  // test in Deform() would fail on each call.
  if (!mesh_ || index < 0 || index >= mesh_->BlendShapeCount() || !std::isfinite(weight)) return;
  if (weights_.size() < static_cast<size_t>(mesh_->BlendShapeCount()))
    weights_.resize(static_cast<size_t>(mesh_->BlendShapeCount()), 0.0f);
  weights_[static_cast<size_t>(index)] = weight;
}

bool SkinnedMeshRenderer::IsSkinned() const {
  return mesh_ && !mesh_->BoneWeights().empty() && !mesh_->BindPoses().empty() && !bones_.empty();
}

namespace {
// Adds the blend shape's offset at weight `w` (0..100 scale) to the streams.
void ApplyBlendShape(const BlendShape& s, float w, std::vector<Vector3>& pos, std::vector<Vector3>& nrm) {
  const auto& f = s.frames;
  if (f.empty() || w == 0.0f) return;
  const BlendShapeFrame* a = nullptr;
  const BlendShapeFrame* b = nullptr;
  float ta = 0.0f, tb = 0.0f;
  // Up to the first frame the shape fades in from the rest mesh: with frames at 50 and 100, weight
  // 25 applies half of the first frame. A first frame at weight 0 adds nothing here, which avoids
  // dividing by zero.
  if (w <= f.front().weight || f.size() == 1) {
    b = &f.front();
    tb = f.front().weight != 0.0f ? w / f.front().weight : 0.0f;
  } else if (w >= f.back().weight) {
    b = &f.back();
    // Past the last frame the offset is extrapolated: weight 120 over a last frame at 100 gives
    // 1.2 times its deltas.
    tb = w / f.back().weight;
  } else {
    for (size_t i = 0; i + 1 < f.size(); ++i)
      if (w >= f[i].weight && w <= f[i + 1].weight) {
        // Between two frames both are blended: frames at 50 and 100 with weight 75 give t = 0.5,
        // half of each.
        float t = (w - f[i].weight) / (f[i + 1].weight - f[i].weight);
        a = &f[i];
        b = &f[i + 1];
        ta = 1.0f - t;
        tb = t;
        break;
      }
  }
  auto add = [&](const BlendShapeFrame* fr, float t) {
    if (!fr || t == 0.0f) return;
    // A frame with too few position deltas moves just the first vertices, while normal deltas are
    // used only when their count matches exactly.
    size_t n = std::min(pos.size(), fr->deltaVertices.size());
    for (size_t i = 0; i < n; ++i) pos[i] += fr->deltaVertices[i] * t;
    if (!nrm.empty() && fr->deltaNormals.size() == nrm.size())
      for (size_t i = 0; i < nrm.size(); ++i) nrm[i] += fr->deltaNormals[i] * t;
  };
  add(a, ta);
  add(b, tb);
}
}  // namespace

const SkinnedMeshRenderer::Deformed& SkinnedMeshRenderer::Deform() const {
  Deformed& d = deformed_;
  Transform* self = GetTransform();
  Matrix4x4 self_l2w = self ? self->LocalToWorldMatrix() : Matrix4x4(1.0f);
  if (!mesh_ || !mesh_->IsAlive()) {
    d.positions.clear();
    d.normals.clear();
    d.bounds = Bounds(Mat4::GetPosition(self_l2w), Vector3(0.0f));
    return d;
  }
  const Mesh& m = *mesh_;
  bool skinned = IsSkinned();
  std::vector<Matrix4x4> bone_mats;
  if (skinned) {
    const auto& bind = m.BindPoses();
    bone_mats.resize(bind.size());
    for (size_t i = 0; i < bind.size(); ++i) {
      Transform* b = i < bones_.size() ? bones_[i].Get() : nullptr;
      // The bind pose takes a vertex from mesh space to bone space, and the bone's matrix takes it
      // on to the world. A missing bone uses the object's matrix, which leaves its vertices as in
      // the rest mesh.
      bone_mats[i] = b ? b->LocalToWorldMatrix() * bind[i] : self_l2w;
    }
  }
  // Id and version together notice both a swapped and an edited mesh. WorldBounds() builds the
  // same value, so the two formulas must stay alike.
  uint64_t key = m.Id() * 1000003ull + m.Version();
  if (d.serial != 0 && key == deform_key_mesh_ && bone_mats == deform_key_bones_ && weights_ == deform_key_weights_ &&
      (skinned || self_l2w == deform_key_root_))
    return d;
  deform_key_mesh_ = key;
  deform_key_bones_ = bone_mats;
  deform_key_weights_ = weights_;
  deform_key_root_ = self_l2w;

  // These are copies because shapes are added in place and the mesh must keep its rest pose.
  // Shapes come before skinning, as their deltas are in mesh space.
  std::vector<Vector3> pos = m.Vertices();
  std::vector<Vector3> nrm = m.Normals();
  for (int i = 0; i < m.BlendShapeCount() && static_cast<size_t>(i) < weights_.size(); ++i)
    ApplyBlendShape(m.BlendShapes()[static_cast<size_t>(i)], weights_[static_cast<size_t>(i)], pos, nrm);

  d.positions.resize(pos.size());
  d.normals.resize(nrm.size());
  if (skinned) {
    const auto& bw = m.BoneWeights();
    size_t nb = bone_mats.size();
    for (size_t v = 0; v < pos.size(); ++v) {
      Matrix4x4 acc(0.0f);
      float total = 0.0f;
      if (v < bw.size()) {
        const BoneWeight& w = bw[v];
        for (int k = 0; k < 4; ++k) {
          float wk = w.weight[k];
          int bi = w.boneIndex[k];
          if (wk <= 0.0f || bi < 0 || static_cast<size_t>(bi) >= nb) continue;
          acc += bone_mats[static_cast<size_t>(bi)] * wk;
          total += wk;
        }
      }
      // A vertex with no usable weight follows the object instead of collapsing to the origin.
      // Other sums are scaled to 1: weights 0.5 and 0.25 total 0.75, so the blend is multiplied by
      // 1.333.
      if (total <= 1e-6f) acc = self_l2w;
      else if (std::fabs(total - 1.0f) > 1e-4f) acc *= 1.0f / total;
      d.positions[v] = Vector3(acc * Vector4(pos[v], 1.0f));
      if (v < nrm.size()) d.normals[v] = Vec3::Normalize(Matrix3x3(acc) * nrm[v]);
    }
  } else {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale.
    Matrix3x3 n3 = glm::transpose(glm::inverse(Matrix3x3(self_l2w)));
    for (size_t v = 0; v < pos.size(); ++v) {
      d.positions[v] = Vector3(self_l2w * Vector4(pos[v], 1.0f));
      if (v < nrm.size()) d.normals[v] = Vec3::Normalize(n3 * nrm[v]);
    }
  }
  if (!d.positions.empty()) {
    // Starting from a real vertex keeps the origin out of the box when the mesh is elsewhere.
    Vector3 mn = d.positions[0], mx = d.positions[0];
    for (const Vector3& p : d.positions) {
      mn = glm::min(mn, p);
      mx = glm::max(mx, p);
    }
    d.bounds.SetMinMax(mn, mx);
  } else {
    d.bounds = Bounds(Mat4::GetPosition(self_l2w), Vector3(0.0f));
  }
  Transform* ref = root_bone_.Get() ? root_bone_.Get() : self;
  d.root_bounds = ref ? d.bounds.Transformed(ref->WorldToLocalMatrix()) : d.bounds;
  // Draw commands carry this number, and the shadow map's reuse test compares it, so it must move
  // with each recomputation.
  ++d.serial;
  return d;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out, bool world_space) const {
  out.Clear();
  if (!mesh_) return;
  const Deformed& d = Deform();
  std::vector<Vector3> pos = d.positions, nrm = d.normals;
  if (!world_space) {
    Transform* t = GetTransform();
    // Deform() works in world space, so local output needs the way back, with a matching inverse
    // transpose for the normals.
    Matrix4x4 w2l = t ? t->WorldToLocalMatrix() : Matrix4x4(1.0f);
    Matrix3x3 n3 = glm::transpose(glm::inverse(Matrix3x3(w2l)));
    for (auto& p : pos) p = Vector3(w2l * Vector4(p, 1.0f));
    for (auto& n : nrm) n = Vec3::Normalize(n3 * n);
  }
  out.SetVertices(std::move(pos));
  out.SetNormals(std::move(nrm));
  out.SetUV(mesh_->UV());
  out.SetUV2(mesh_->UV2());
  out.SetColors(mesh_->Colors());
  for (int s = 0; s < mesh_->SubMeshCount(); ++s)
    out.SetIndices(mesh_->GetIndices(s), mesh_->GetTopology(s), s, false);
  out.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::LocalBounds() const { return mesh_ ? mesh_->GetBounds() : Bounds(); }

Bounds SkinnedMeshRenderer::WorldBounds() const {
  // The cheap path below needs an earlier deformation of this same mesh; it then moves the old box
  // rigidly with the bone, so the box can lag behind the pose.
  if (update_offscreen_ || deformed_.serial == 0 || !mesh_ || deform_key_mesh_ != mesh_->Id() * 1000003ull + mesh_->Version())
    return Deform().bounds;
  Transform* ref = root_bone_.Get() ? root_bone_.Get() : GetTransform();
  return ref ? deformed_.root_bounds.Transformed(ref->LocalToWorldMatrix()) : deformed_.bounds;
}

// ---------------------------------------------------------------- sprites

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float ppu) {
  if (!texture) throw RenderError("a sprite needs a texture");
  if (ppu <= 0) ppu = 100.0f;
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->ppu_ = ppu;
  float w = rect.width / ppu, h = rect.height / ppu;
  // The pivot lands on the local origin: a 200 by 100 rect at 100 pixels per unit with pivot (0.5,
  // 0.5) spans x -1 to 1 and y -0.5 to 0.5.
  float x0 = -pivot.x * w, y0 = -pivot.y * h;
  float tw = static_cast<float>(s->texture_->Width()), th = static_cast<float>(s->texture_->Height());
  float u0 = rect.x / tw, v0 = rect.y / th, u1 = (rect.x + rect.width) / tw, v1 = (rect.y + rect.height) / th;
  auto m = std::make_shared<Mesh>("Sprite");
  m->SetVertices({{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}});
  m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  m->SetUV({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
  m->SetTriangles({0, 1, 2, 2, 3, 0});
  s->mesh_ = std::move(m);
  return s;
}

Bounds Sprite::GetBounds() const { return mesh_ ? mesh_->GetBounds() : Bounds(); }

SpriteRenderer::SpriteRenderer() {
  // One default material serves all sprite renderers, so editing it through SharedMaterial()
  // changes each one that still uses it.
  static std::shared_ptr<Material> def = std::make_shared<Material>(Shaders::kSprite);
  SetSharedMaterial(def);
  SetShadowCasting(ShadowCastingMode::Off);
  SetReceiveShadows(false);
}

Matrix4x4 SpriteRenderer::DrawMatrix() const {
  Transform* t = GetTransform();
  Matrix4x4 m = t ? t->LocalToWorldMatrix() : Matrix4x4(1.0f);
  // Multiplying on the right flips the quad in its own space, about its pivot. A single flip makes
  // the determinant negative.
  if (flip_x_ || flip_y_) m = m * Mat4::Scale(Vector3(flip_x_ ? -1.0f : 1.0f, flip_y_ ? -1.0f : 1.0f, 1.0f));
  return m;
}

Bounds SpriteRenderer::WorldBounds() const {
  if (!sprite_) return Bounds(GetTransform() ? GetTransform()->Position() : Vector3(0.0f), Vector3(0.0f));
  // The draw matrix is used because flipping a sprite with an off-centre pivot moves its box.
  return sprite_->GetBounds().Transformed(DrawMatrix());
}

}  // namespace tv
