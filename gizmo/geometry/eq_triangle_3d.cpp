/*
 * Answers corner, edge, ray and bounds queries for a world triangle from three cached points,
 * refreshed on demand after a change of side length or rotation. Drawing takes another path: it
 * scales a pooled unit mesh by the side length and places it with the centroid and rotation, so it
 * needs no refresh.
 */
#include "gizmo/geometry/eq_triangle_3d.h"

#include "gizmo/geometry/mesh_pool.h"
#include "gizmo/geometry/quaternion_ex.h"
#include "gizmo/geometry/triangle_math.h"

namespace tv {

namespace {
size_t Index(EqTrianglePoint p) {
  int i = static_cast<int>(p);
  return i >= 0 && i < 3 ? static_cast<size_t>(i) : 2u;
}
}  // namespace

float EqTriangle3D::Altitude() const { return _sideLength * TriangleMath::EqTriangleAltFactor(); }

void EqTriangle3D::OnPointsFoundDirty() {
  if (!_arePointsDirty) return;
  auto pts = TriangleMath::CalcEqTriangle3DPoints(_centroid, _sideLength, _rotation);
  // The size check keeps the copy inside the returned list if it holds fewer than three points.
  for (size_t i = 0; i < 3 && i < pts.size(); ++i) _points[i] = pts[i];
  _arePointsDirty = false;
}

// Translation leaves the triangle's shape alone, so adding the same offset to each corner keeps a
// clean cache valid without setting the dirty flag.
void EqTriangle3D::SetCentroid(const Vector3& c) {
  Vector3 d = c - _centroid;
  for (auto& p : _points) p += d;
  _centroid = c;
}

Vector3 EqTriangle3D::GetPoint(EqTrianglePoint point) {
  OnPointsFoundDirty();
  return _points[Index(point)];
}

void EqTriangle3D::SetPoint(EqTrianglePoint point, const Vector3& value) {
  // With the centroid at the origin and the chosen corner at (-1, 0, 0), a value of (2, 0, 0)
  // gives the offset (3, 0, 0), which becomes the new centroid.
  SetCentroid(_centroid + (value - GetPoint(point)));
}

Vector3 EqTriangle3D::GetEdge(EqTriangleEdge edge) {
  OnPointsFoundDirty();
  switch (edge) {
    case EqTriangleEdge::LeftTop: return _points[1] - _points[0];
    case EqTriangleEdge::TopRight: return _points[2] - _points[1];
    default: return _points[0] - _points[2];
  }
}

Vector3 EqTriangle3D::GetEdgeMidPoint(EqTriangleEdge edge) {
  OnPointsFoundDirty();
  // Picks the corner that GetEdge subtracts, where the edge starts, so that adding half the edge
  // reaches its middle.
  size_t first = edge == EqTriangleEdge::LeftTop ? 0 : edge == EqTriangleEdge::TopRight ? 1 : 2;
  return _points[first] + GetEdge(edge) * 0.5f;
}

bool EqTriangle3D::RaycastWire(const Ray& ray, float& t) {
  OnPointsFoundDirty();
  return TriangleMath::RaycastWire(ray, t, _points[0], _points[1], _points[2], _epsilon);
}

bool EqTriangle3D::Raycast(const Ray& ray, float& t) {
  OnPointsFoundDirty();
  return TriangleMath::Raycast(ray, t, _points[0], _points[1], _points[2], _epsilon);
}

AABB EqTriangle3D::GetAABB() {
  OnPointsFoundDirty();
  return AABB(std::vector<Vector3>(_points.begin(), _points.end()));
}

void EqTriangle3D::RenderSolid() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitEqTriangleXY(), _centroid, _rotation,
                            Vector3(_sideLength, _sideLength, 1.0f));
}

void EqTriangle3D::RenderWire() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitWireEqTriangleXY(), _centroid, _rotation,
                            Vector3(_sideLength, _sideLength, 1.0f));
}

}  // namespace tv
