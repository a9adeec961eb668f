/*
 * Groups a mesh's vertices into chunks by grid cell, so that a search near a screen point can pick
 * a chunk by its box before it looks at single vertices. FromMesh fills a collection; the hover
 * and closest-chunk queries project the chunk boxes with the caller's matrix and camera, and the
 * chosen chunk then finds its nearest vertex. The database keeps one collection per mesh id, makes
 * it on first request and owns it, so chunk pointers end when a collection is refilled or dropped.
 */
#include "gizmo/geometry/index/mesh_vertex_chunk.h"

#include <cmath>
#include <limits>

#include "platform/render/camera.h"

namespace tv {

// Casting a float outside the int range is undefined, so such values are mapped by hand. Dividing
// by a zero cell size lands here too: on a mesh flat in z, vertices at z = 0 give NaN and cell 0,
// those at z = 3 give infinity and INT_MIN; either way they share one layer.
int VertexChunkCellIndex(float v) {
  if (std::isnan(v)) return 0;
  if (std::isinf(v)) return INT_MIN;
  // Every int from INT_MIN up to 2^31 - 128 is below this float.
  constexpr float kAboveMax = 2147483648.0f;  // 2^31
  if (v >= kAboveMax) return INT_MAX;
  if (v <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

namespace {

struct CellHash {
  size_t operator()(const MeshVertexChunkCollection::VertexChunkIndices& c) const {
    // Going through uint32_t keeps a negative index from filling the upper 32 bits with its sign.
    uint64_t h = static_cast<uint32_t>(c.XIndex);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(c.YIndex);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(c.ZIndex);
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// Rounds down, not towards zero, so that both sides of the origin get their own cells: with size
// 2, -1 goes to cell -1 and 1 to cell 0.
int CellOf(float v, float cellSize) { return VertexChunkCellIndex(std::floor(v / cellSize)); }

}  // namespace

// ---------------------------------------------------------------- chunk

MeshVertexChunk::MeshVertexChunk(const std::vector<Vector3>& modelSpaceVerts, Mesh* mesh)
    : _modelSpaceVerts(modelSpaceVerts), _modelSpaceAABB(modelSpaceVerts), _mesh(mesh) {}

// Compares squared distances; on a tie the earlier vertex stays. An empty chunk gives the zero
// vector.
Vector3 MeshVertexChunk::GetWorldVertClosestToScreenPt(const Matrix4x4& worldMtx, const Camera& camera,
                                                       const Vector2& screenPoint) const {
  Vector3 best(0.0f);
  float bestD = std::numeric_limits<float>::max();
  for (const Vector3& v : _modelSpaceVerts) {
    Vector3 world = Mat4::MultiplyPoint3x4(worldMtx, v);
    Vector2 screen(camera.WorldToScreenPoint(world));
    float d = glm::length2(screen - screenPoint);
    if (d < bestD) {
      bestD = d;
      best = world;
    }
  }
  // Some vertex always wins, even when every distance overflows.
  if (bestD == std::numeric_limits<float>::max() && !_modelSpaceVerts.empty())
    best = Mat4::MultiplyPoint3x4(worldMtx, _modelSpaceVerts.front());
  return best;
}

// ---------------------------------------------------------------- collection

bool MeshVertexChunkCollection::FromMesh(Mesh* mesh) {
  if (!mesh || !mesh->IsAlive() || !mesh->IsReadable()) return false;
  mesh->RecalculateBounds();
  // Cells are half the bounds in size but start at the model origin, not at the box corner.
  // Vertices from -1 to 1 therefore fall in cells -1, 0 and, for exactly 1, cell 1.
  const Vector3 half = mesh->GetBounds().size() * 0.5f;

  std::unordered_map<VertexChunkIndices, size_t, CellHash> cellSlot;
  std::vector<std::vector<Vector3>> cells;
  for (const Vector3& v : mesh->Vertices()) {
    if (!Vec3::IsFinite(v)) continue;
    VertexChunkIndices cell{CellOf(v.x, half.x), CellOf(v.y, half.y), CellOf(v.z, half.z)};
    // A new cell gets the next free slot in cells, so chunks follow the order of the mesh's
    // vertices, not that of the hash map.
    auto [it, added] = cellSlot.try_emplace(cell, cells.size());
    if (added) {
      cells.emplace_back();
      cells.back().reserve(50);
    }
    cells[it->second].push_back(v);
  }
  if (cells.empty()) return false;

  // The collection changes from here on; a call that failed above leaves the earlier chunks as
  // they were.
  _mesh = mesh;
  _vertexChunks.clear();
  for (const std::vector<Vector3>& points : cells) _vertexChunks.emplace_back(points, mesh);
  return true;
}

std::vector<const MeshVertexChunk*> MeshVertexChunkCollection::GetWorldChunksHoveredByPoint(
    const Vector2& hoverPoint, const Matrix4x4& worldMtx, const Camera& camera) const {
  std::vector<const MeshVertexChunk*> out;
  for (const MeshVertexChunk& chunk : _vertexChunks) {
    // A copy, because Transform changes the box in place.
    AABB box = chunk.ModelSpaceAABB();
    box.Transform(worldMtx);
    if (box.GetScreenRectangle(camera).Contains(hoverPoint)) out.push_back(&chunk);
  }
  return out;
}

const MeshVertexChunk* MeshVertexChunkCollection::GetWorldVertChunkClosestToScreenPt(const Vector2& screenPoint,
                                                                                    const Matrix4x4& worldMtx,
                                                                                    const Camera& camera) const {
  const MeshVertexChunk* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (const MeshVertexChunk& chunk : _vertexChunks) {
    AABB box = chunk.ModelSpaceAABB();
    box.Transform(worldMtx);
    // A chunk is judged by its box's projected points, not its vertices. Equal distances keep the
    // earlier chunk.
    for (const Vector2& p : box.GetScreenCenterAndCornerPoints(camera)) {
      float d = glm::length2(p - screenPoint);
      if (d < bestD) {
        bestD = d;
        best = &chunk;
      }
    }
  }
  return best;
}

// ---------------------------------------------------------------- database

MeshVertexChunkCollection* MeshVertexChunkCollectionDb::Item(Mesh* mesh) {
  if (!mesh || !mesh->IsAlive()) return nullptr;
  auto it = _meshToVChunkCollection.find(mesh->Id());
  if (it != _meshToVChunkCollection.end()) return it->second.get();
  if (!CreateMeshVertChunkCollection(mesh)) return nullptr;
  return _meshToVChunkCollection.at(mesh->Id()).get();
}

bool MeshVertexChunkCollectionDb::HasChunkCollectionForMesh(const Mesh* mesh) const {
  return mesh && mesh->IsAlive() && _meshToVChunkCollection.count(mesh->Id()) > 0;
}

bool MeshVertexChunkCollectionDb::CreateMeshVertChunkCollection(Mesh* mesh) {
  if (!mesh || !mesh->IsAlive()) return false;
  RemoveDestroyedMeshes();
  auto collection = std::make_unique<MeshVertexChunkCollection>();
  if (!collection->FromMesh(mesh)) return false;
  // Replaces an existing collection, which ends pointers that Item gave out for it.
  _meshToVChunkCollection[mesh->Id()] = std::move(collection);
  return true;
}

void MeshVertexChunkCollectionDb::SetMeshDirty(Mesh* mesh) {
  if (!mesh) return;
  auto it = _meshToVChunkCollection.find(mesh->Id());
  if (it == _meshToVChunkCollection.end()) return;
  // Refills the same object, so a pointer from Item outlives a successful update, but its chunks
  // do not.
  if (!it->second->FromMesh(mesh)) _meshToVChunkCollection.erase(it);
}

void MeshVertexChunkCollectionDb::OnMeshWillBeDestroyed(const Mesh* mesh) {
  if (mesh) _meshToVChunkCollection.erase(mesh->Id());
}

void MeshVertexChunkCollectionDb::RemoveDestroyedMeshes() {
  std::erase_if(_meshToVChunkCollection, [](const auto& entry) { return entry.second->GetMesh() == nullptr; });
}

}  // namespace tv
