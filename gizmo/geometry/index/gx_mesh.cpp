/*
 * Keeps a checked copy of an engine mesh's vertices and triangle indices, with its box and a tree
 * over it. Create and SetDirty both load through ReadData, which refuses bad data before anything
 * is stored. After the engine mesh changes, SetDirty must be called to refresh the copy; if that
 * fails, the copy is left empty rather than out of date.
 */
#include "gizmo/geometry/index/gx_mesh.h"

#include <limits>
#include <stdexcept>

#include "platform/log.h"

namespace tv {

namespace {
std::string MeshLabel(const Mesh& mesh) {
  return mesh.Name().empty() ? "mesh #" + std::to_string(mesh.Id()) : "mesh \"" + mesh.Name() + "\"";
}
}  // namespace

// Returns an empty string on success, else the problem as text. The output lists are written only
// after every index has passed.
std::string GxMesh::ReadData(const Mesh& mesh, std::vector<Vector3>& vertices, std::vector<int>& vertIndices) {
  const std::vector<Vector3>& src = mesh.Vertices();
  if (src.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    return MeshLabel(mesh) + " has too many vertices to index";
  std::vector<uint32_t> tris = mesh.GetTriangles(-1);
  const size_t vertexCount = src.size();
  for (size_t i = 0; i < tris.size(); ++i) {
    if (tris[i] >= vertexCount)
      return MeshLabel(mesh) + " has triangle index " + std::to_string(tris[i]) + " at position " +
             std::to_string(i) + ", but only " + std::to_string(vertexCount) + " vertices";
  }
  vertices = src;
  // The narrowing to int loses nothing: each index is below the vertex count, which was checked to
  // fit an int.
  vertIndices.assign(tris.begin(), tris.end());
  return {};
}

// A null, dead or unreadable mesh gives null silently; bad data gives null with a logged error.
std::unique_ptr<GxMesh> GxMesh::Create(Mesh* mesh) {
  if (!mesh || !mesh->IsAlive()) return nullptr;
  if (!mesh->IsReadable()) return nullptr;
  std::vector<Vector3> vertices;
  std::vector<int> vertIndices;
  std::string problem = ReadData(*mesh, vertices, vertIndices);
  if (!problem.empty()) {
    Log::Error("Kit mesh refused: " + problem + ".");
    return nullptr;
  }
  std::unique_ptr<GxMesh> gx(new GxMesh(*mesh));
  gx->_vertices = std::move(vertices);
  gx->_vertIndices = std::move(vertIndices);
  // Integer division ignores an incomplete last triangle: 7 indices make 2 triangles.
  gx->_numTriangles = static_cast<int>(gx->_vertIndices.size() / 3);
  gx->_aabb = tv::AABB(mesh->GetBounds());
  return gx;
}

GxMesh::GxMesh(Mesh& mesh) : _engineMesh(&mesh), _engineMeshId(mesh.Id()), _meshTree(*this) {}

MeshTriangle GxMesh::GetTriangle(int i) const {
  if (i < 0 || i >= _numTriangles) throw std::out_of_range("GxMesh::GetTriangle: triangle index out of range");
  // Triangle 2 uses the index entries 6, 7 and 8. The vertex lookups need no check of their own,
  // as ReadData has verified the indices.
  const size_t base = static_cast<size_t>(i) * 3;
  std::array<int, 3> idx{_vertIndices[base], _vertIndices[base + 1], _vertIndices[base + 2]};
  return MeshTriangle({_vertices[static_cast<size_t>(idx[0])], _vertices[static_cast<size_t>(idx[1])],
                       _vertices[static_cast<size_t>(idx[2])]},
                      i, idx);
}

// The link to the engine mesh is kept, so a later SetDirty can fill the object again.
void GxMesh::Reset() {
  _vertices.clear();
  _vertIndices.clear();
  _numTriangles = 0;
  _aabb = tv::AABB();
  _meshTree.SetDirty();
}

bool GxMesh::SetDirty() {
  Mesh* mesh = _engineMesh.Get();
  if (!mesh || !mesh->IsReadable()) {
    Reset();
    return false;
  }
  std::vector<Vector3> vertices;
  std::vector<int> vertIndices;
  std::string problem = ReadData(*mesh, vertices, vertIndices);
  if (!problem.empty()) {
    Log::Error("Kit mesh refused: " + problem + ".");
    Reset();
    return false;
  }
  _vertices = std::move(vertices);
  _vertIndices = std::move(vertIndices);
  _numTriangles = static_cast<int>(_vertIndices.size() / 3);
  // The bounds must be recomputed before they are read, or the box could still describe the old
  // vertices. This writes to the engine mesh itself.
  mesh->RecalculateBounds();
  _aabb = tv::AABB(mesh->GetBounds());
  // The tree must be told on each path that replaces the arrays, since it would otherwise describe
  // the old triangles.
  _meshTree.SetDirty();
  return true;
}

}  // namespace tv
