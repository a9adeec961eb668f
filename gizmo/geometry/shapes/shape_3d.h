#pragma once
// World-space handle shapes: each knows its geometry, draws itself filled or
// as wire lines with the material pass the caller has set (scaled unit
// meshes of MeshPool or GLRenderer lines), is hit by rays through the shape
// maths classes with its tolerance record, and reports its bounding box.
#include <cmath>
#include <memory>
#include <vector>

#include "gizmo/geometry/maths/aabb.h"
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

// A shape turned by a rotation; Right, Up and Look are its local axes in the
// world. SetRotation is virtual so that a shape that keeps data derived from
// the rotation (or normalises it) sees every turn, the Align calls too.
class RotatedShape3D : public Shape3D {
public:
  Quaternion Rotation() const { return _rotation; }
  virtual void SetRotation(const Quaternion& r) { _rotation = r; }
  Vector3 Right() const { return _rotation * Vector3(1, 0, 0); }
  Vector3 Up() const { return _rotation * Vector3(0, 1, 0); }
  Vector3 Look() const { return _rotation * Vector3(0, 0, 1); }

protected:
  // Turns the shape so that its local axis `from` points along `to`; `perp`
  // is the turning axis when the two are opposite.
  void TurnAxisOnto(const Vector3& from, const Vector3& to, const Vector3& perp);

  Quaternion _rotation = Quat::Identity();
};

// A flat shape in its local XY plane, normal Look.
class PlanarShape3D : public RotatedShape3D {
public:
  Vector3 Normal() const { return Look(); }
  Vector3 ModelNormal() const { return ModelLook(); }
  void AlignNormal(const Vector3& axis) { TurnAxisOnto(Look(), axis, Right()); }
  void AlignRight(const Vector3& axis) { TurnAxisOnto(Right(), axis, Up()); }
  void AlignUp(const Vector3& axis) { TurnAxisOnto(Up(), axis, Look()); }
};

// A solid standing on its base centre and rising Height along its central
// axis, Up.
class AxialShape3D : public RotatedShape3D {
public:
  Vector3 BaseCenter() const { return _baseCenter; }
  void SetBaseCenter(const Vector3& c) { _baseCenter = c; }
  float Height() const { return _height; }
  void SetHeight(float h) { _height = std::fabs(h); }
  Vector3 CentralAxis() const { return Up(); }
  Vector3 ModelBaseCenter() const { return Vector3(0.0f); }

protected:
  // The point on the central axis at the fraction of the height.
  Vector3 AxisPoint(float fraction) const { return _baseCenter + CentralAxis() * (_height * fraction); }
  // Moves the base centre so that AxisPoint(fraction) lands on the point.
  void MoveAxisPointTo(float fraction, const Vector3& p) { _baseCenter = p - CentralAxis() * (_height * fraction); }

  Vector3 _baseCenter{0.0f};
  float _height = 1.0f;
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
