#pragma once
// Sprite geometry and pixel transparency for the kit's object queries.
#include <vector>

#include "gizmo/geometry/maths/aabb.h"
#include "platform/math.h"

namespace tv {

class Sprite;
class SpriteRenderer;
class Transform;

namespace SpriteEx {

// The sprite's quad vertices as (x, y, 0).
std::vector<Vector3> GetModelVerts(const Sprite& sprite);
// The same taken to world space by the transform.
std::vector<Vector3> GetWorldVerts(const Sprite& sprite, const Transform& spriteTransform);

}  // namespace SpriteEx

namespace SpriteRendererEx {

// The box of the sprite's vertices (centre z 0, size z 0); invalid without a
// sprite.
AABB GetModelSpaceAABB(const SpriteRenderer& spriteRenderer);
Vector3 GetModelSpaceSize(const SpriteRenderer& spriteRenderer);
// The box's centre taken to world space by the renderer's transform.
Vector3 GetWorldCenterPoint(const SpriteRenderer& spriteRenderer);
// Whether the sprite shows nothing at the world point: true without a sprite
// or texture, outside the sprite's box, or where the pixel's alpha is at most
// 0.001; false when the texture's pixels cannot be read.
bool IsPixelFullyTransparent(const SpriteRenderer& spriteRenderer, const Vector3& worldPos);

}  // namespace SpriteRendererEx
}  // namespace tv
