#pragma once
// World-space handle shapes: each knows its geometry, draws itself filled or
// as wire lines with the material pass the caller has set (scaled unit
// meshes of MeshPool or GLRenderer lines), is hit by rays through the shape
// maths classes with its tolerance record, and reports its bounding box.
#include <memory>
#include <vector>

#include "gizmo/geometry/aabb.h"
#include "platform/math.h"

namespace tv {

class Mesh;

enum class Shape3DRaycastMode { Solid = 0, Wire = 1 };

class Shape3D {
public:
  virtual ~Shape3D() = default;
  // Hit test against the wire outline; the solid test unless overridden.
  virtual bool RaycastWire(const Ray& ray, float& t) { return Raycast(ray, t); }
  virtual void RenderSolid() = 0;
  virtual void RenderWire() = 0;
  // True on a hit, its distance along the ray in t.
  virtual bool Raycast(const Ray& ray, float& t) = 0;
  virtual AABB GetAABB() = 0;

  bool Raycast(const Ray& ray) {
    float t = 0.0f;
    return Raycast(ray, t);
  }
  bool RaycastWire(const Ray& ray) {
    float t = 0.0f;
    return RaycastWire(ray, t);
  }

  Vector3 ModelRight() const { return {1, 0, 0}; }
  Vector3 ModelUp() const { return {0, 1, 0}; }
  Vector3 ModelLook() const { return {0, 0, 1}; }
};

namespace Shape3DUtil {

// Draws the mesh now with TRS(position, rotation, scale); nothing without a
// mesh.
void DrawUnitMesh(const std::shared_ptr<Mesh>& mesh, const Vector3& position, const Quaternion& rotation,
                  const Vector3& scale);
// The unit wire circle at the position, turned by the rotation, of the radius.
void DrawWireCircle(const Vector3& position, const Quaternion& rotation, float radius);
// rotation x (90 degrees about X): a circle flat in the rotation's XZ plane.
inline Quaternion FlatInXZ(const Quaternion& rotation) {
  return rotation * Quat::AngleAxis(90.0f, Vector3(1, 0, 0));
}
// The box around the points; invalid for none.
AABB BoxAround(const std::vector<Vector3>& points);

}  // namespace Shape3DUtil

}  // namespace tv
