/*
 * Keeps one GxMesh per engine mesh in a map keyed by mesh id, and can build the triangle trees of
 * scene objects ahead of their first query. The compiler asks the same map as other callers, so
 * they get the wrappers it prepared. The map owns the wrappers: a pointer from GetGxMesh ends when
 * its entry is erased or the map is cleared.
 */
#include "gizmo/geometry/index/gx_mesh_db.h"

#include "gizmo/geometry/helpers/scene_object_ex.h"

namespace tv {

GxMesh* GxMeshDb::GetGxMesh(Mesh* mesh) {
  if (!mesh || !mesh->IsAlive()) return nullptr;
  auto it = _meshes.find(mesh->Id());
  if (it != _meshes.end()) return it->second.get();
  RemoveDestroyedMeshes();
  std::unique_ptr<GxMesh> gx = GxMesh::Create(mesh);
  if (!gx) return nullptr;
  GxMesh* out = gx.get();
  _meshes.emplace(mesh->Id(), std::move(gx));
  return out;
}

bool GxMeshDb::Contains(const GxMesh* gxMesh) const {
  if (!gxMesh) return false;
  auto it = _meshes.find(gxMesh->EngineMeshId());
  // The id is read from gxMesh itself, so the pointer must still be valid here.
  return it != _meshes.end() && gxMesh->EngineMesh();
}

bool GxMeshDb::Contains(const Mesh* mesh) const {
  return mesh && mesh->IsAlive() && _meshes.count(mesh->Id()) > 0;
}

void GxMeshDb::SetMeshDirty(Mesh* mesh) {
  if (!mesh) return;
  auto it = _meshes.find(mesh->Id());
  if (it == _meshes.end()) return;
  // On success the same wrapper is refilled, so pointers to it stay valid.
  if (!it->second->SetDirty()) _meshes.erase(it);
}

void GxMeshDb::OnMeshWillBeDestroyed(const Mesh* mesh) {
  if (mesh) _meshes.erase(mesh->Id());
}

void GxMeshDb::RemoveDestroyedMeshes() {
  std::erase_if(_meshes, [](const auto& entry) { return entry.second->EngineMesh() == nullptr; });
}

namespace GxMeshCompiler {

void CompileEntireScene(IGxSceneObjectSource& scene) {
  for (SceneObject* object : scene.GetSceneObjects())
    if (object) CompileForObject(*object);
}

bool CompileForObject(SceneObject& object) {
  GxMesh* gx = GxMeshDb::Get().GetGxMesh(SceneObjectEx::GetMesh(object));
  if (!gx) return false;
  if (!gx->IsTreeBuilt()) gx->BuildTree();
  return true;
}

}  // namespace GxMeshCompiler
}  // namespace tv
