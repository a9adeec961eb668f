#pragma once
// The triangle index of a kit mesh: a bounding-volume hierarchy of boxes
// over its triangles (split by surface area), for ray casts and
// vertex-in-box queries in model or world space.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "gizmo/geometry/maths/obb.h"
#include "gizmo/geometry/maths/sphere.h"
#include "platform/math.h"

namespace tv {

class GxMesh;
class Transform;

// One triangle of a mesh: model-space copies of its corners and its normal.
class MeshTriangle {
public:
  MeshTriangle() = default;
  // Normal = normalise((v1 - v0) x (v2 - v0)), zero when that cross product
  // is not longer than 1e-5.
  MeshTriangle(const std::array<Vector3, 3>& vertices, int triangleIndex, const std::array<int, 3>& vertIndices);

  int TriangleIndex() const { return _triangleIndex; }
  std::array<Vector3, 3> Vertices() const { return _vertices; }
  const Vector3& Vertex0() const { return _vertices[0]; }
  const Vector3& Vertex1() const { return _vertices[1]; }
  const Vector3& Vertex2() const { return _vertices[2]; }
  const Vector3& Normal() const { return _normal; }
  std::array<int, 3> VertIndices() const { return _vertIndices; }
  int VertIndex0() const { return _vertIndices[0]; }
  int VertIndex1() const { return _vertIndices[1]; }
  int VertIndex2() const { return _vertIndices[2]; }
  // i = 0, 1, 2.
  int GetVertIndex(int i) const { return _vertIndices.at(static_cast<size_t>(i)); }

private:
  std::array<Vector3, 3> _vertices{};
  Vector3 _normal{0.0f};
  int _triangleIndex = 0;
  std::array<int, 3> _vertIndices{0, 0, 0};
};

// Hit of a ray on a mesh triangle.
struct MeshRayHit {
  MeshRayHit() = default;
  // HitPoint is the ray's point at the distance; the normal is normalised
  // (zero when not longer than 1e-5).
  MeshRayHit(const Ray& ray, int triangleIndex, float distance, const Vector3& normal);

  int HitTriangleIndex = 0;
  Vector3 HitPoint{0.0f};
  float HitEnter = 0.0f;
  Vector3 HitNormal{0.0f};
};

// Pose of a mesh instance: position, rotation and per-axis scale.
class MeshTransform {
public:
  MeshTransform() = default;
  MeshTransform(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
      : _position(position), _rotation(rotation), _scale(scale) {}
  // World position, world rotation and lossy scale of the transform.
  explicit MeshTransform(const Transform& transform);

  const Vector3& Position() const { return _position; }
  const Quaternion& Rotation() const { return _rotation; }
  const Vector3& Scale() const { return _scale; }

  // rotation x (p scaled) + position.
  Vector3 TransformPoint(const Vector3& p) const;
  // The inverse; a zero scale component maps to 0 on that axis.
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // The box in model space. Its size is the absolute value of size times
  // the inverse scale, so a mirrored instance still gives a proper box.
  OBB InverseTransformOBB(const OBB& obb) const;

private:
  Vector3 _position{0.0f};
  Quaternion _rotation{1, 0, 0, 0};
  Vector3 _scale{1.0f};
};

class MeshTree {
public:
  explicit MeshTree(const GxMesh& mesh) : _mesh(&mesh) {}
  MeshTree(const MeshTree&) = delete;
  MeshTree& operator=(const MeshTree&) = delete;

  bool IsBuilt() const { return _isBuilt; }
  // Triangles in the tree and boxes of the tree.
  size_t TriangleCount() const { return _triangles.size(); }
  size_t NodeCount() const { return _nodes.size(); }

  // Leaves of a few triangles each. Done once; triangles with a corner that
  // is not finite are left out.
  void Build();
  // Drops the tree; the next query builds it again.
  void SetDirty();

  // The nearest front-facing triangle the ray hits. meshTransform is the
  // model-to-world matrix; the hit is in world space (point, normal and
  // distance along the world ray). Equal distances keep the lower triangle
  // index. None for a singular matrix.
  std::optional<MeshRayHit> RaycastClosest(const Ray& ray, const Matrix4x4& meshTransform);

  // Clears verts and lists, in world space and each once, the mesh vertices
  // that lie inside the world box. Returns whether any.
  bool OverlapVerts(const OBB& obb, const MeshTransform& meshTransform, std::vector<Vector3>& verts);
  // The same with a model-space box and model-space vertices.
  bool OverlapModelVerts(const OBB& modelOBB, std::vector<Vector3>& verts);

  // Calls draw with the sphere around each box of the tree, the root first,
  // depth first.
  void DebugDraw(const std::function<void(const Sphere&)>& draw) const;

private:
  // A box; a leaf holds `count` triangles from `first`, an inner node
  // (count 0) its two children at `first` and `first` + 1.
  struct Node {
    Vector3 min{0.0f};
    uint32_t first = 0;
    Vector3 max{0.0f};
    uint32_t count = 0;
  };
  void Split(uint32_t node, std::vector<Vector3>& centroids);

  // Shared by both vertex queries: the box is in model space; each listed
  // vertex goes through `place`.
  template <typename Place>
  bool CollectVerts(const OBB& modelBox, std::vector<Vector3>& verts, Place place);

  const GxMesh* _mesh;
  std::vector<Node> _nodes;
  std::vector<MeshTriangle> _triangles;  // in leaf order
  std::vector<uint32_t> _stack;
  // Membership of the current vertex query: a vertex is in the set when its
  // stamp equals the query's.
  std::vector<uint32_t> _vertexIndexSet;
  uint32_t _vertexQueryStamp = 0;
  bool _isBuilt = false;
};

}  // namespace tv
