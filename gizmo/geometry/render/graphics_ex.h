#pragma once
// Screen quads and wire boxes drawn at once with the pooled unit meshes and
// the material pass the caller has made current.
#include "gizmo/geometry/maths/aabb.h"
#include "gizmo/geometry/maths/obb.h"
#include "platform/math.h"

namespace tv {
class Camera;
}

namespace tv::GraphicsEx {

// A filled screen-space quad (centre and size in pixels, turned
// counter-clockwise by the angle), drawn as the unit XY quad just beyond the
// camera's near plane.
void DrawQuad2D(const Vector2& quadCenter, const Vector2& quadSize, float rotationDegrees, const Camera& camera);
// The same outline with the unit wire quad.
void DrawQuadBorder2D(const Vector2& quadCenter, const Vector2& quadSize, float rotationDegrees, const Camera& camera);
// The unit wire box placed by the box's unit-box matrix.
void DrawWireBox(const AABB& box);
void DrawWireBox(const OBB& box);
// Three strokes at every corner along its edges, each covering the fraction
// (clamped to [0, 1]) of half the edge.
void DrawWireCornerBox(const AABB& box, float wireCornerLinePercentage);
void DrawWireCornerBox(const OBB& box, float wireCornerLinePercentage);

}  // namespace tv::GraphicsEx
