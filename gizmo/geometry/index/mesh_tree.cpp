#include "gizmo/geometry/index/mesh_tree.h"

#include <limits>

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/index/gx_mesh.h"
#include "gizmo/geometry/helpers/matrix_ex.h"
#include "gizmo/geometry/helpers/ray_ex.h"
#include "gizmo/geometry/maths/triangle_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "platform/scene.h"

namespace tv {

// ---------------------------------------------------------------- records

MeshTriangle::MeshTriangle(const std::array<Vector3, 3>& vertices, int triangleIndex,
                           const std::array<int, 3>& vertIndices)
    : _vertices(vertices), _triangleIndex(triangleIndex), _vertIndices(vertIndices) {
  _normal = Vec3::Normalize(glm::cross(vertices[1] - vertices[0], vertices[2] - vertices[0]));
}

MeshRayHit::MeshRayHit(const Ray& ray, int triangleIndex, float distance, const Vector3& normal)
    : HitTriangleIndex(triangleIndex),
      HitPoint(ray.GetPoint(distance)),
      HitEnter(distance),
      HitNormal(Vec3::Normalize(normal)) {}

MeshTransform::MeshTransform(const Transform& transform)
    : _position(transform.Position()), _rotation(transform.Rotation()), _scale(transform.LossyScale()) {}

Vector3 MeshTransform::TransformPoint(const Vector3& p) const { return _rotation * (p * _scale) + _position; }

Vector3 MeshTransform::InverseTransformPoint(const Vector3& p) const {
  return (glm::inverse(_rotation) * (p - _position)) * Vector3Ex::GetInverse(_scale);
}

OBB MeshTransform::InverseTransformOBB(const OBB& obb) const {
  OBB out(InverseTransformPoint(obb.Center()), glm::abs(obb.Size() * Vector3Ex::GetInverse(_scale)),
          glm::inverse(_rotation) * obb.Rotation());
  out.SetIsValid(obb.IsValid());
  return out;
}

// ---------------------------------------------------------------- tree

void MeshTree::Build() {
  if (_isBuilt) return;
  const int count = _mesh->NumTriangles();
  for (int i = 0; i < count; ++i) {
    MeshTriangle tri = _mesh->GetTriangle(i);
    const Vector3 &a = tri.Vertex0(), &b = tri.Vertex1(), &c = tri.Vertex2();
    if (!Vec3::IsFinite(a) || !Vec3::IsFinite(b) || !Vec3::IsFinite(c)) continue;
    Vector3 mn = glm::min(a, glm::min(b, c)), mx = glm::max(a, glm::max(b, c));
    Sphere sphere(AABB((mn + mx) * 0.5f, mx - mn));
    _tree.AddNode(std::move(tri), sphere);
  }
  _isBuilt = true;
}

void MeshTree::SetDirty() {
  _isBuilt = false;
  _tree.Clear();
  _nodeBuffer.clear();
  _nodeHitBuffer.clear();
  _vertexIndexSet.clear();
  _vertexQueryStamp = 0;
}

std::optional<MeshRayHit> MeshTree::RaycastClosest(const Ray& ray, const Matrix4x4& meshTransform) {
  if (!_isBuilt) Build();
  std::optional<Ray> modelRay = RayEx::InverseTransform(ray, meshTransform);
  if (!modelRay) return std::nullopt;
  if (!_tree.RaycastAll(*modelRay, _nodeHitBuffer)) return std::nullopt;

  const MeshTriangle* best = nullptr;
  float bestT = std::numeric_limits<float>::max();
  for (const Tree::RayHit& hit : _nodeHitBuffer) {
    const MeshTriangle& tri = hit.HitNode->Data();
    float t;
    if (!TriangleMath::Raycast(*modelRay, t, tri.Vertex0(), tri.Vertex1(), tri.Vertex2())) continue;
    if (glm::dot(modelRay->direction, tri.Normal()) >= 0.0f) continue;
    if (t < bestT || (t == bestT && best && tri.TriangleIndex() < best->TriangleIndex())) {
      bestT = t;
      best = &tri;
    }
  }
  if (!best) return std::nullopt;

  Vector3 worldPoint = Mat4::MultiplyPoint3x4(meshTransform, modelRay->GetPoint(bestT));
  Vector3 worldNormal(0.0f);
  if (auto inv = Matrix4x4Ex::GetInverse(meshTransform))
    worldNormal = Vec3::Normalize(Matrix3x3(glm::transpose(*inv)) * best->Normal());
  float dirLength = glm::length(ray.direction);
  float distance = dirLength > 0.0f ? glm::length(worldPoint - ray.origin) / dirLength : 0.0f;
  return MeshRayHit(ray, best->TriangleIndex(), distance, worldNormal);
}

template <typename Place>
bool MeshTree::CollectVerts(const OBB& modelBox, std::vector<Vector3>& verts, Place place) {
  verts.clear();
  if (!_isBuilt) Build();
  if (!_tree.OverlapBox(modelBox, _nodeBuffer)) return false;

  const std::vector<Vector3>& vertices = _mesh->Vertices();
  if (_vertexIndexSet.size() != vertices.size()) {
    _vertexIndexSet.assign(vertices.size(), 0);
    _vertexQueryStamp = 0;
  }
  if (++_vertexQueryStamp == 0) {  // wrapped: start the stamps afresh
    std::fill(_vertexIndexSet.begin(), _vertexIndexSet.end(), 0);
    _vertexQueryStamp = 1;
  }
  const std::vector<int>& indices = _mesh->VertIndices();
  for (Tree::Node* node : _nodeBuffer) {
    const size_t base = static_cast<size_t>(node->Data().TriangleIndex()) * 3;
    for (size_t k = 0; k < 3; ++k) {
      const size_t vi = static_cast<size_t>(indices[base + k]);
      if (_vertexIndexSet[vi] == _vertexQueryStamp) continue;
      const Vector3& v = vertices[vi];
      if (!BoxMath::ContainsPoint(v, modelBox.Center(), modelBox.Size(), modelBox.Rotation())) continue;
      verts.push_back(place(v));
      _vertexIndexSet[vi] = _vertexQueryStamp;
    }
  }
  return !verts.empty();
}

bool MeshTree::OverlapVerts(const OBB& obb, const MeshTransform& meshTransform, std::vector<Vector3>& verts) {
  return CollectVerts(meshTransform.InverseTransformOBB(obb), verts,
                      [&](const Vector3& v) { return meshTransform.TransformPoint(v); });
}

bool MeshTree::OverlapModelVerts(const OBB& modelOBB, std::vector<Vector3>& verts) {
  return CollectVerts(modelOBB, verts, [](const Vector3& v) { return v; });
}

}  // namespace tv
