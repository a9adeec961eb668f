#pragma once
// The kit's mesh database (one wrapper per engine mesh, made on first
// request) and the compiler that wraps the scene's meshes at kit start.
//
// Entries are keyed by the mesh's stable id, never by its address, so a new
// mesh never receives a stale wrapper. An entry whose mesh was destroyed is
// dropped: at once through OnMeshWillBeDestroyed, otherwise by the next
// sweep (RemoveDestroyedMeshes, which also runs whenever a new mesh is
// wrapped).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gizmo/geometry/index/gx_mesh.h"
#include "gizmo/geometry/base/singleton.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace tv {

class GxMeshDb : public Singleton<GxMeshDb> {
public:
  // The mesh's wrapper, made and stored on first request. None for no mesh
  // or a destroyed one; a mesh that cannot be wrapped is not stored and is
  // tried again on the next request.
  GxMesh* GetGxMesh(Mesh* mesh);
  bool Contains(const GxMesh* gxMesh) const;
  bool Contains(const Mesh* mesh) const;
  // Re-reads the stored wrapper's mesh; the entry is dropped when the mesh
  // can no longer be wrapped.
  void SetMeshDirty(Mesh* mesh);
  void OnMeshWillBeDestroyed(const Mesh* mesh);
  // Drops every entry whose mesh is gone.
  void RemoveDestroyedMeshes();
  size_t Count() const { return _meshes.size(); }
  void Clear() { _meshes.clear(); }

private:
  friend class Singleton<GxMeshDb>;
  GxMeshDb() = default;

  std::unordered_map<uint64_t, std::unique_ptr<GxMesh>> _meshes;
};

// What the compiler needs of the scene index: the scene's active objects.
class IGxSceneObjectSource {
public:
  virtual ~IGxSceneObjectSource() = default;
  virtual std::vector<SceneObject*> GetSceneObjects() = 0;
};

namespace GxMeshCompiler {

// CompileForObject for every object the source lists.
void CompileEntireScene(IGxSceneObjectSource& scene);
// The same over the scene index's objects; defined with the scene index.
void CompileEntireScene();
// False for an object without mesh (SceneObjectEx::GetMesh) or with a mesh
// that cannot be wrapped; otherwise builds the wrapper's tree when not built
// and returns true. The engine has no static flag, so no object is refused
// as static.
bool CompileForObject(SceneObject& object);

}  // namespace GxMeshCompiler

}  // namespace tv
