#pragma once
// A mesh's vertices grouped into spatial cells, so that the vertex nearest
// the pointer is found among a few chunks; and the database that keeps one
// chunk collection per engine mesh.
//
// Cells are half the mesh's bounds size on each axis, counted from the model
// origin. Cell coordinates come from an explicit float-to-int rule: NaN
// gives 0, either infinity gives the smallest int and finite values are
// clamped to the int range, so a flat mesh keeps all its vertices in one
// cell along its flat axis. Vertices that are not finite are left out.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gizmo/geometry/maths/aabb.h"
#include "gizmo/geometry/base/singleton.h"
#include "platform/math.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace tv {

class Camera;

// The float-to-int rule of the cell coordinates.
int VertexChunkCellIndex(float v);

class MeshVertexChunk {
public:
  MeshVertexChunk(const std::vector<Vector3>& modelSpaceVerts, Mesh* mesh);

  const tv::AABB& ModelSpaceAABB() const { return _modelSpaceAABB; }
  // None once the mesh is destroyed.
  Mesh* GetMesh() const { return _mesh.Get(); }
  int VertexCount() const { return static_cast<int>(_modelSpaceVerts.size()); }
  const Vector3& operator[](int i) const { return _modelSpaceVerts.at(static_cast<size_t>(i)); }
  std::vector<Vector3>::const_iterator begin() const { return _modelSpaceVerts.begin(); }
  std::vector<Vector3>::const_iterator end() const { return _modelSpaceVerts.end(); }

  // The world vertex whose screen position is nearest the screen point
  // (strictly nearer replaces); the zero vector for an empty chunk.
  Vector3 GetWorldVertClosestToScreenPt(const Matrix4x4& worldMtx, const Camera& camera,
                                        const Vector2& screenPoint) const;

private:
  std::vector<Vector3> _modelSpaceVerts;
  tv::AABB _modelSpaceAABB;
  Ref<Mesh> _mesh;
};

class MeshVertexChunkCollection {
public:
  struct VertexChunkIndices {
    int XIndex = 0;
    int YIndex = 0;
    int ZIndex = 0;
    bool operator==(const VertexChunkIndices&) const = default;
  };

  MeshVertexChunkCollection() { _vertexChunks.reserve(50); }

  // Recalculates the mesh's bounds and groups its vertices into cells, one
  // chunk per non-empty cell in the order the cells first get a vertex.
  // False (nothing changed) for no mesh, a destroyed or unreadable mesh, or
  // one without a finite vertex.
  bool FromMesh(Mesh* mesh);

  Mesh* GetMesh() const { return _mesh.Get(); }
  int Count() const { return static_cast<int>(_vertexChunks.size()); }
  const MeshVertexChunk& operator[](int i) const { return _vertexChunks.at(static_cast<size_t>(i)); }
  std::vector<MeshVertexChunk>::const_iterator begin() const { return _vertexChunks.begin(); }
  std::vector<MeshVertexChunk>::const_iterator end() const { return _vertexChunks.end(); }

  // The chunks, in order, whose world box covers the point on screen.
  std::vector<const MeshVertexChunk*> GetWorldChunksHoveredByPoint(const Vector2& hoverPoint,
                                                                   const Matrix4x4& worldMtx,
                                                                   const Camera& camera) const;
  // The chunk whose projected world-box centre or corner is nearest the
  // screen point (a later chunk wins only when strictly nearer); none when
  // there are no chunks.
  const MeshVertexChunk* GetWorldVertChunkClosestToScreenPt(const Vector2& screenPoint, const Matrix4x4& worldMtx,
                                                            const Camera& camera) const;

private:
  Ref<Mesh> _mesh;
  std::vector<MeshVertexChunk> _vertexChunks;
};

// One chunk collection per engine mesh, keyed by the mesh's stable id; an
// entry whose mesh was destroyed is dropped (at once through
// OnMeshWillBeDestroyed, otherwise whenever a new collection is made).
class MeshVertexChunkCollectionDb : public Singleton<MeshVertexChunkCollectionDb> {
public:
  // The mesh's collection, made on first request; none when it cannot be
  // made (nothing is stored then).
  MeshVertexChunkCollection* Item(Mesh* mesh);
  MeshVertexChunkCollection* operator[](Mesh* mesh) { return Item(mesh); }
  bool HasChunkCollectionForMesh(const Mesh* mesh) const;
  // Makes and stores the collection; false when FromMesh fails.
  bool CreateMeshVertChunkCollection(Mesh* mesh);
  // Rebuilds a stored collection; the entry is dropped when that fails.
  void SetMeshDirty(Mesh* mesh);
  void OnMeshWillBeDestroyed(const Mesh* mesh);
  void RemoveDestroyedMeshes();
  size_t Count() const { return _meshToVChunkCollection.size(); }
  void Clear() { _meshToVChunkCollection.clear(); }

private:
  friend class Singleton<MeshVertexChunkCollectionDb>;
  MeshVertexChunkCollectionDb() = default;

  std::unordered_map<uint64_t, std::unique_ptr<MeshVertexChunkCollection>> _meshToVChunkCollection;
};

}  // namespace tv
