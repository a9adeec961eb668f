#pragma once
// The kit's wrapper of a readable engine mesh: copies of its vertices and
// triangle indices, its model box and a triangle tree for ray casts and
// vertex queries.
//
// Only meshes that may be read are wrapped. Every triangle index is checked
// against the vertex count when the data is copied: a mesh with an index out
// of range is refused, so nothing is ever read out of bounds.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gizmo/geometry/maths/aabb.h"
#include "gizmo/geometry/index/mesh_tree.h"
#include "gizmo/geometry/maths/obb.h"
#include "platform/math.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace tv {

class GxMesh {
public:
  // None for no mesh, a destroyed mesh, a mesh that may not be read or one
  // whose triangle indices are out of range (the last two are logged).
  static std::unique_ptr<GxMesh> Create(Mesh* mesh);
  GxMesh(const GxMesh&) = delete;
  GxMesh& operator=(const GxMesh&) = delete;

  // The wrapped mesh; none once it is destroyed.
  Mesh* EngineMesh() const { return _engineMesh.Get(); }
  uint64_t EngineMeshId() const { return _engineMeshId; }
  const std::vector<Vector3>& Vertices() const { return _vertices; }
  const std::vector<int>& VertIndices() const { return _vertIndices; }
  int NumTriangles() const { return _numTriangles; }
  const tv::AABB& AABB() const { return _aabb; }
  bool IsTreeBuilt() const { return _meshTree.IsBuilt(); }
  const MeshTree& Tree() const { return _meshTree; }

  // Triangle i (0 <= i < NumTriangles(); std::out_of_range otherwise).
  MeshTriangle GetTriangle(int i) const;

  // The nearest front-facing hit with the model-to-world matrix.
  std::optional<MeshRayHit> Raycast(const Ray& ray, const Matrix4x4& meshTransform) {
    return _meshTree.RaycastClosest(ray, meshTransform);
  }
  // World vertices inside the world box, for an instance placed by the
  // object's transform.
  bool OverlapVerts(const OBB& obb, const Transform& meshObjectTransform, std::vector<Vector3>& verts) {
    return _meshTree.OverlapVerts(obb, MeshTransform(meshObjectTransform), verts);
  }
  bool OverlapVerts(const OBB& obb, const MeshTransform& meshTransform, std::vector<Vector3>& verts) {
    return _meshTree.OverlapVerts(obb, meshTransform, verts);
  }
  bool OverlapModelVerts(const OBB& modelOBB, std::vector<Vector3>& verts) {
    return _meshTree.OverlapModelVerts(modelOBB, verts);
  }
  bool OverlapModelVerts(const tv::AABB& modelAABB, std::vector<Vector3>& verts) {
    return _meshTree.OverlapModelVerts(OBB(modelAABB), verts);
  }

  void BuildTree() { _meshTree.Build(); }
  void DebugDrawTree(const std::function<void(const Sphere&)>& draw) const { _meshTree.DebugDraw(draw); }

  // Copies the mesh's data again, recalculates its bounds and drops the
  // tree. False, leaving the wrapper empty, when the mesh is gone, may no
  // longer be read or has indices out of range.
  bool SetDirty();

private:
  GxMesh(Mesh& mesh);
  // Reads vertices and triangle indices; an empty message when they are
  // sound, else why not.
  static std::string ReadData(const Mesh& mesh, std::vector<Vector3>& vertices, std::vector<int>& vertIndices);
  void Reset();

  Ref<Mesh> _engineMesh;
  uint64_t _engineMeshId = 0;
  std::vector<Vector3> _vertices;
  std::vector<int> _vertIndices;
  int _numTriangles = 0;
  tv::AABB _aabb;
  MeshTree _meshTree;
};

}  // namespace tv
