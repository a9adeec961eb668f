/*
 * Draws pooled unit meshes immediately, each placed by a matrix built for the call. Screen quads
 * are turned into world-space quads facing along the camera's axes, just in front of it. Boxes use
 * either one wire mesh for the whole box or one small axis mesh per corner. If a pooled mesh is
 * not available, the call draws nothing.
 */
#include "gizmo/geometry/render/graphics_ex.h"

#include <cmath>

#include "gizmo/geometry/render/mesh_pool.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"

namespace tv::GraphicsEx {

namespace {

void DrawScreenQuad(const Mesh* mesh, const Vector2& c, const Vector2& size, float degrees, const Camera& camera) {
  const Transform* t = camera.GetTransform();
  if (!mesh || !t) return;
  // The small offset keeps the quad from lying exactly on the near plane, where it could be
  // clipped.
  float d = camera.NearClipPlane() + 0.01f;
  Vector3 center = camera.ScreenToWorldPoint(Vector3(c, d));
  // Two opposite corners of the unrotated rectangle are enough to measure its world size at this
  // depth.
  Vector3 topLeft = camera.ScreenToWorldPoint(Vector3(c + Vector2(-size.x, size.y) * 0.5f, d));
  Vector3 bottomRight = camera.ScreenToWorldPoint(Vector3(c + Vector2(size.x, -size.y) * 0.5f, d));
  Vector3 diag = bottomRight - topLeft;
  // Projecting the diagonal on the camera's axes splits it into width and height. With axes along
  // world X and Y, a diagonal of (4, -2, 0) gives w = 4 and h = 2; the part along up is negative,
  // hence fabs.
  float w = std::fabs(glm::dot(diag, t->Right())), h = std::fabs(glm::dot(diag, t->Up()));
  // Forward is a world-space axis, so its turn is multiplied on the left, after the camera's own
  // rotation.
  Quaternion rot = Quat::AngleAxis(degrees, t->Forward()) * t->Rotation();
  Graphics::DrawMeshNow(*mesh, Mat4::TRS(center, rot, Vector3(w, h, 1.0f)));
}

void CornerStrokes(const OBB& box, float p) {
  const auto& mesh = MeshPool::Get().UnitCoordSystem();
  if (!mesh) return;
  p = Mathf::Clamp01(p);
  // Stroke length per axis: a side of 4 with p = 0.5 gives 1, half of the half-side. At p = 1 the
  // strokes from both ends meet in the middle of the edge.
  Vector3 half = box.Size() * (0.5f * p);
  // Brings corner offsets into the box's own axes, where their signs tell which side a corner is
  // on.
  Quaternion inv = glm::inverse(box.Rotation());
  for (const Vector3& corner : box.GetCornerPoints()) {
    // Each stroke runs from the corner towards the centre along an edge.
    Vector3 local = inv * (corner - box.Center());
    // A negative scale flips the mesh's axis. A corner at local (2, -1, 3) gets the signs (-, +,
    // -), so its strokes point inwards.
    Vector3 s(local.x > 0 ? -half.x : half.x, local.y > 0 ? -half.y : half.y, local.z > 0 ? -half.z : half.z);
    Graphics::DrawMeshNow(*mesh, Mat4::TRS(corner, box.Rotation(), s));
  }
}

}  // namespace

void DrawQuad2D(const Vector2& quadCenter, const Vector2& quadSize, float rotationDegrees, const Camera& camera) {
  DrawScreenQuad(MeshPool::Get().UnitQuadXY().get(), quadCenter, quadSize, rotationDegrees, camera);
}

void DrawQuadBorder2D(const Vector2& quadCenter, const Vector2& quadSize, float rotationDegrees, const Camera& camera) {
  DrawScreenQuad(MeshPool::Get().UnitWireQuadXY().get(), quadCenter, quadSize, rotationDegrees, camera);
}

void DrawWireBox(const AABB& box) {
  if (const auto& mesh = MeshPool::Get().UnitWireBox()) Graphics::DrawMeshNow(*mesh, box.GetUnitBoxTransform());
}

void DrawWireBox(const OBB& box) {
  if (const auto& mesh = MeshPool::Get().UnitWireBox()) Graphics::DrawMeshNow(*mesh, box.GetUnitBoxTransform());
}

void DrawWireCornerBox(const AABB& box, float wireCornerLinePercentage) {
  // An AABB is converted to an OBB so that both overloads share one path.
  CornerStrokes(OBB(box), wireCornerLinePercentage);
}

void DrawWireCornerBox(const OBB& box, float wireCornerLinePercentage) {
  CornerStrokes(box, wireCornerLinePercentage);
}

}  // namespace tv::GraphicsEx
