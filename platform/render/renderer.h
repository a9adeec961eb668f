#pragma once
// Renderer components: mesh filters and mesh renderers, skinned mesh
// renderers (bones, blend-shape weights) and sprite renderers.
#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene.h"

namespace tv {

// Base of everything the scene pass draws. One material per submesh; extra
// submeshes reuse the last material.
class Renderer : public Component {
public:
  Renderer() = default;
  // Copies share the materials (own copies are made again on demand).
  Renderer(const Renderer& o);

  // Shared materials (edits affect every renderer that uses them).
  std::shared_ptr<tv::Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<tv::Material> m);
  const std::vector<std::shared_ptr<tv::Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<tv::Material>> m);
  // This renderer's own copies: the first call replaces each shared material
  // by a copy that only this renderer uses, later calls return those copies.
  std::shared_ptr<tv::Material> GetMaterial();
  std::vector<std::shared_ptr<tv::Material>> GetMaterials();
  void SetMaterial(std::shared_ptr<tv::Material> m) { SetSharedMaterial(std::move(m)); }
  void SetMaterials(std::vector<std::shared_ptr<tv::Material>> m) { SetSharedMaterials(std::move(m)); }

  ShadowCastingMode ShadowCasting() const { return shadow_casting_; }
  void SetShadowCasting(ShadowCastingMode m) { shadow_casting_ = m; }
  bool ReceiveShadows() const { return receive_shadows_; }
  void SetReceiveShadows(bool r) { receive_shadows_ = r; }
  int SortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int o) { sorting_order_ = o; }

  // World-space bounds of what is drawn.
  virtual Bounds WorldBounds() const = 0;
  // True when the renderer was inside some camera's view last frame.
  bool IsVisible() const { return visible_; }
  void SetVisibleFlag(bool v) { visible_ = v; }

private:
  std::vector<std::shared_ptr<tv::Material>> materials_;
  bool own_copies_ = false;
  ShadowCastingMode shadow_casting_ = ShadowCastingMode::On;
  bool receive_shadows_ = true;
  int sorting_order_ = 0;
  bool visible_ = false;
};

class MeshFilter final : public Component {
public:
  MeshFilter() = default;
  MeshFilter(const MeshFilter& o);
  const std::shared_ptr<tv::Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<tv::Mesh> m) { mesh_ = std::move(m); own_copy_ = false; }
  // This filter's own copy of the mesh, made on the first call.
  std::shared_ptr<tv::Mesh> GetMesh();

private:
  std::shared_ptr<tv::Mesh> mesh_;
  bool own_copy_ = false;
};

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer final : public Renderer {
public:
  Bounds WorldBounds() const override;
};

class SkinnedMeshRenderer final : public Renderer {
public:
  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer& o) = default;

  const std::shared_ptr<tv::Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<tv::Mesh> m);

  // Bone i moves the vertices weighted to bone index i; bind pose i of the
  // mesh is that bone's world-to-bone matrix at bind time (relative to this
  // renderer's object). Missing bones hold their bind pose.
  const std::vector<Ref<Transform>>& Bones() const { return bones_; }
  void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
  Transform* RootBone() const { return root_bone_.Get(); }
  void SetRootBone(Transform* t) { root_bone_ = t; }

  // Blend-shape weights, 0..100 per frame scale of the mesh; out-of-range
  // indices read 0 and are ignored when set.
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);
  const std::vector<float>& BlendShapeWeights() const { return weights_; }

  // Off: WorldBounds() follows the root bone (else this object) from the
  // last deformation instead of deforming again, so culled renderers are
  // not skinned.
  bool UpdateWhenOffscreen() const { return update_offscreen_; }
  void SetUpdateWhenOffscreen(bool u) { update_offscreen_ = u; }

  // Deformed (skinned and morphed) positions and normals in world space,
  // recomputed when bones or weights changed since the last call.
  struct Deformed {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    Bounds bounds;       // world space
    Bounds root_bounds;  // in the space of the root bone (else this object)
    uint64_t serial = 0; // changes whenever the vertices change
  };
  const Deformed& Deform() const;
  // The current pose as a mesh: positions and normals in this renderer's
  // local space (world_space: in world space); indices and UVs copied.
  void BakeMesh(tv::Mesh& out, bool world_space = false) const;
  // Bounds of the rest mesh in this renderer's local space.
  Bounds LocalBounds() const;
  Bounds WorldBounds() const override;
  // Whether the mesh has bones to follow (else only blend shapes apply and
  // the object's own transform places it).
  bool IsSkinned() const;

private:
  std::shared_ptr<tv::Mesh> mesh_;
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> root_bone_;
  std::vector<float> weights_;
  bool update_offscreen_ = false;
  mutable Deformed deformed_;
  mutable uint64_t deform_key_mesh_ = 0;
  mutable std::vector<Matrix4x4> deform_key_bones_;
  mutable std::vector<float> deform_key_weights_;
  mutable Matrix4x4 deform_key_root_{0.0f};
};

// A picture: a rectangle of a texture, its pivot and its pixels per unit.
class Sprite final : public Object {
public:
  // rect in texture pixels; pivot normalised over the rect (0.5, 0.5 = centre).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        const Vector2& pivot = {0.5f, 0.5f}, float pixels_per_unit = 100.0f);
  const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }
  Rect GetRect() const { return rect_; }
  Vector2 Pivot() const { return pivot_; }  // normalised
  float PixelsPerUnit() const { return ppu_; }
  // Local-space box of the sprite's quad (z size 0).
  Bounds GetBounds() const;
  // The quad, with UVs over the rect.
  const std::shared_ptr<tv::Mesh>& GetMesh() const { return mesh_; }

private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float ppu_ = 100.0f;
  std::shared_ptr<tv::Mesh> mesh_;
};

class SpriteRenderer final : public Renderer {
public:
  SpriteRenderer();
  const std::shared_ptr<tv::Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<tv::Sprite> s) { sprite_ = std::move(s); }
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool FlipX() const { return flip_x_; }
  bool FlipY() const { return flip_y_; }
  void SetFlipX(bool f) { flip_x_ = f; }
  void SetFlipY(bool f) { flip_y_ = f; }
  Bounds WorldBounds() const override;
  // The matrix the quad is drawn with (flips applied).
  Matrix4x4 DrawMatrix() const;

private:
  std::shared_ptr<tv::Sprite> sprite_;
  Color color_ = Color::White();
  bool flip_x_ = false;
  bool flip_y_ = false;
};

}  // namespace tv
