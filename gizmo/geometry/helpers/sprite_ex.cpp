/*
 * Derives a sprite's outline, box and centre from its mesh and tests whether it is transparent at
 * a world point. The vertices from GetModelVerts feed both the world vertices and the model-space
 * box, and the size, centre and pixel test start from that box. The pixel test works in model
 * space, so the world point is first taken back through the renderer's transform.
 */
#include "gizmo/geometry/helpers/sprite_ex.h"

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace tv {

namespace SpriteEx {

std::vector<Vector3> GetModelVerts(const Sprite& sprite) {
  std::vector<Vector3> out;
  // A sprite without a mesh gives an empty list.
  if (const auto& mesh = sprite.GetMesh()) {
    out.reserve(mesh->Vertices().size());
    for (const Vector3& v : mesh->Vertices()) out.emplace_back(v.x, v.y, 0.0f);
  }
  return out;
}

std::vector<Vector3> GetWorldVerts(const Sprite& sprite, const Transform& spriteTransform) {
  std::vector<Vector3> out = GetModelVerts(sprite);
  for (Vector3& v : out) v = spriteTransform.TransformPoint(v);
  return out;
}

}  // namespace SpriteEx

namespace SpriteRendererEx {

AABB GetModelSpaceAABB(const SpriteRenderer& spriteRenderer) {
  const auto& sprite = spriteRenderer.GetSprite();
  if (!sprite) return AABB::GetInvalid();
  std::vector<Vector2> points;
  for (const Vector3& v : SpriteEx::GetModelVerts(*sprite)) points.emplace_back(v.x, v.y);
  return AABB(points);
}

Vector3 GetModelSpaceSize(const SpriteRenderer& spriteRenderer) { return GetModelSpaceAABB(spriteRenderer).Size(); }

Vector3 GetWorldCenterPoint(const SpriteRenderer& spriteRenderer) {
  Vector3 c = GetModelSpaceAABB(spriteRenderer).Center();
  const Transform* t = spriteRenderer.GetTransform();
  // Without a transform, model space is taken as world space, as in the pixel test below.
  return t ? t->TransformPoint(c) : c;
}

bool IsPixelFullyTransparent(const SpriteRenderer& spriteRenderer, const Vector3& worldPos) {
  const auto& sprite = spriteRenderer.GetSprite();
  if (!sprite || !sprite->GetTexture()) return true;
  const Texture2D& texture = *sprite->GetTexture();
  const Transform* t = spriteRenderer.GetTransform();
  Vector3 p = t ? t->InverseTransformPoint(worldPos) : worldPos;
  p.z = 0.0f;
  AABB box = GetModelSpaceAABB(spriteRenderer);
  // The sprite's box is flat; a depth of 1 spares the test an exact match in z, where the point
  // was just set to 0.
  box.SetSize(Vector3(box.Size().x, box.Size().y, 1.0f));
  if (!box.ContainsPoint(p)) return true;
  // An unreadable texture counts as opaque, but only for points inside the box, as the outside was
  // answered above.
  if (!texture.IsReadable()) return false;
  Rect rect = sprite->GetRect();
  float ppu = sprite->PixelsPerUnit();
  // Truncation as the pixel rule asks; the box test keeps the values small
  // and finite.
  int x = static_cast<int>(ppu * (p.x - box.Min().x) + rect.x + 0.5f);
  // With 100 pixels per unit, a box starting at -0.5, a point at 0.25 and rect.y 32 this is 75 +
  // 32 + 0.5 = 107.5, cut to row 107.
  int y = static_cast<int>(ppu * (p.y - box.Min().y) + rect.y + 0.5f);
  // The sprite's far edges round onto the next pixel; keep them on the texture.
  x = std::clamp(x, 0, texture.Width() - 1);
  y = std::clamp(y, 0, texture.Height() - 1);
  return texture.GetPixel(x, y).a <= 0.001f;
}

}  // namespace SpriteRendererEx
}  // namespace tv
