/*
 * Keeps one GxMesh per engine mesh, keyed by mesh id and created on first request. The compiler
 * functions go through this cache and build a tree where there is none yet. Pointers handed out
 * belong to the map and dangle once their entry is erased.
 */
#include "gizmo/geometry/gx_mesh_db.h"

#include "platform/render/renderer.h"

namespace tv {

GxMesh* GxMeshDb::GetGxMesh(Mesh* mesh) {
  if (!mesh || !mesh->IsAlive()) return nullptr;
  auto it = _meshes.find(mesh->Id());
  if (it != _meshes.end()) return it->second.get();
  // Purging on a miss keeps entries of dead meshes from piling up, while hits skip the scan.
  RemoveDestroyedMeshes();
  std::unique_ptr<GxMesh> gx = GxMesh::Create(mesh);
  // A failed creation is not stored, so the next request tries again.
  if (!gx) return nullptr;
  GxMesh* out = gx.get();
  _meshes.emplace(mesh->Id(), std::move(gx));
  return out;
}

bool GxMeshDb::Contains(const GxMesh* gxMesh) const {
  if (!gxMesh) return false;
  auto it = _meshes.find(gxMesh->EngineMeshId());
  return it != _meshes.end() && gxMesh->EngineMesh();
}

bool GxMeshDb::Contains(const Mesh* mesh) const {
  return mesh && mesh->IsAlive() && _meshes.count(mesh->Id()) > 0;
}

void GxMeshDb::SetMeshDirty(Mesh* mesh) {
  if (!mesh) return;
  auto it = _meshes.find(mesh->Id());
  if (it == _meshes.end()) return;
  // When SetDirty reports false the entry is dropped, and the next GetGxMesh creates a new one.
  if (!it->second->SetDirty()) _meshes.erase(it);
}

void GxMeshDb::OnMeshWillBeDestroyed(const Mesh* mesh) {
  if (mesh) _meshes.erase(mesh->Id());
}

void GxMeshDb::RemoveDestroyedMeshes() {
  std::erase_if(_meshes, [](const auto& entry) { return entry.second->EngineMesh() == nullptr; });
}

namespace GxMeshCompiler {

namespace {
// The shared mesh of the object's mesh filter, else of its skinned mesh
// renderer, else none.
Mesh* ObjectMesh(const SceneObject& object) {
  // A filter without a mesh falls through to the skinned renderer.
  if (auto* filter = object.GetComponent<MeshFilter>(); filter && filter->SharedMesh())
    return filter->SharedMesh().get();
  if (auto* skinned = object.GetComponent<SkinnedMeshRenderer>(); skinned && skinned->SharedMesh())
    return skinned->SharedMesh().get();
  return nullptr;
}
}  // namespace

void CompileEntireScene(IGxSceneObjectSource& scene) {
  for (SceneObject* object : scene.GetSceneObjects())
    if (object) CompileForObject(*object);
}

bool CompileForObject(SceneObject& object) {
  // ObjectMesh may give null; GetGxMesh turns that into null, reported here as false.
  GxMesh* gx = GxMeshDb::Get().GetGxMesh(ObjectMesh(object));
  if (!gx) return false;
  if (!gx->IsTreeBuilt()) gx->BuildTree();
  return true;
}

}  // namespace GxMeshCompiler
}  // namespace tv
