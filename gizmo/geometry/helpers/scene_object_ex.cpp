/*
 * Answers questions about a scene object or its hierarchy and rescales a hierarchy about a pivot.
 * The hierarchy queries share one walk, GetAllChildrenAndSelf, and apply the single-object tests
 * GetMesh, GetSprite or GetSceneObjectType to what it returns. That walk skips inactive objects,
 * so the queries built on it do not see them. GetRoots, FilterParentsOnly and IsGyrexAppObject
 * climb parent links instead and do not depend on the active state.
 */
#include "gizmo/geometry/helpers/scene_object_ex.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/helpers/transform_ex.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"

namespace tv::SceneObjectEx {

namespace {
// Scratch list for GetAllChildrenAndSelf, filled and emptied within one call. It is shared by the
// whole program, so two walks must not run at the same time.
std::vector<Transform*> g_transformBuffer;

// The climb starts at the parent, so an object is not below itself.
bool IsBelow(const SceneObject* x, const SceneObject* ancestor) {
  for (const Transform* p = x->GetTransform()->Parent(); p; p = p->Parent())
    if (p->Owner() == ancestor) return true;
  return false;
}
}  // namespace

// The order of the tests decides when several apply: an object with both a mesh and a light is a
// Mesh.
SceneObjectType GetSceneObjectType(const SceneObject& object) {
  if (GetMesh(object)) return SceneObjectType::Mesh;
  if (GetSprite(object)) return SceneObjectType::Sprite;
  if (object.GetComponent<Camera>()) return SceneObjectType::Camera;
  if (object.GetComponent<Light>()) return SceneObjectType::Light;
  return SceneObjectType::Empty;
}

Mesh* GetMesh(const SceneObject& object) {
  // A filter without a mesh does not end the search; the skinned renderer is still asked. The
  // pointer returned is borrowed, not owned.
  if (auto* filter = object.GetComponent<MeshFilter>(); filter && filter->SharedMesh()) return filter->SharedMesh().get();
  if (auto* skinned = object.GetComponent<SkinnedMeshRenderer>(); skinned && skinned->SharedMesh())
    return skinned->SharedMesh().get();
  return nullptr;
}

Renderer* GetMeshRenderer(const SceneObject& object) {
  if (auto* r = object.GetComponent<MeshRenderer>()) return r;
  return object.GetComponent<SkinnedMeshRenderer>();
}

Sprite* GetSprite(const SceneObject& object) {
  auto* r = object.GetComponent<SpriteRenderer>();
  return r ? r->GetSprite().get() : nullptr;
}

bool HierarchyHasSprite(const SceneObject& root) {
  for (SceneObject* o : GetAllChildrenAndSelf(root))
    if (GetSprite(*o)) return true;
  return false;
}

std::vector<SceneObject*> GetSpriteObjectsInHierarchy(const SceneObject& root) {
  std::vector<SceneObject*> out;
  for (SceneObject* o : GetAllChildrenAndSelf(root))
    if (GetSprite(*o)) out.push_back(o);
  return out;
}

bool HierarchyHasMesh(const SceneObject& root) {
  for (SceneObject* o : GetAllChildrenAndSelf(root))
    if (GetMesh(*o)) return true;
  return false;
}

// Each object is tested by its one kind. The mask 24 (Camera 8 | Light 16) finds a plain light,
// but not a light that also has a mesh, because that object counts as Mesh (1).
bool HierarchyHasObjectsOfType(const SceneObject& root, uint32_t typeFlags) {
  for (SceneObject* o : GetAllChildrenAndSelf(root))
    if (static_cast<uint32_t>(GetSceneObjectType(*o)) & typeFlags) return true;
  return false;
}

std::vector<SceneObject*> GetMeshObjectsInHierarchy(const SceneObject& root) {
  std::vector<SceneObject*> out;
  for (SceneObject* o : GetAllChildrenAndSelf(root))
    if (GetMesh(*o)) out.push_back(o);
  return out;
}

void GetAllChildrenAndSelf(const SceneObject& object, std::vector<SceneObject*>& childrenAndSelf) {
  childrenAndSelf.clear();
  g_transformBuffer = object.GetComponentsInChildren<Transform>(false);
  for (auto* t : g_transformBuffer) childrenAndSelf.push_back(t->Owner());
  g_transformBuffer.clear();
}

std::vector<SceneObject*> GetAllChildrenAndSelf(const SceneObject& object) {
  std::vector<SceneObject*> out;
  GetAllChildrenAndSelf(object, out);
  return out;
}

std::vector<SceneObject*> GetAllChildren(const SceneObject& object) {
  std::vector<SceneObject*> out = GetAllChildrenAndSelf(object);
  // The walk puts the object itself first, but gives an empty list for an inactive object, hence
  // both checks before the erase.
  if (!out.empty() && out.front() == &object) out.erase(out.begin());
  return out;
}

std::vector<SceneObject*> GetRoots(const std::vector<SceneObject*>& objects) {
  std::vector<SceneObject*> roots;
  for (auto* o : objects) {
    if (!o) continue;
    SceneObject* root = o->GetTransform()->Root()->Owner();
    // The linear search keeps the order first met, which a sorted set would lose.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  return roots;
}

// Compares each object with the whole list, so the cost grows with the square of its length. For A
// > B > C and the input {C, A} the result is {A}, although B is not listed. An object listed twice
// is kept twice, since equal pointers are not compared.
std::vector<SceneObject*> FilterParentsOnly(const std::vector<SceneObject*>& objects) {
  std::vector<SceneObject*> out;
  out.reserve(10);
  for (auto* x : objects) {
    if (!x) continue;
    bool below = false;
    for (auto* y : objects)
      if (y && y != x && IsBelow(x, y)) {
        below = true;
        break;
      }
    if (!below) out.push_back(x);
  }
  return out;
}

bool IsGyrexAppObject(const SceneObject& object) {
  const SceneObject* root = object.GetTransform()->Root()->Owner();
  return root->GetComponent<IPelmoApplication>() != nullptr;
}

void SetHierarchyWorldScaleByPivot(SceneObject& root, const Vector3& worldScale, const Vector3& pivotPoint) {
  Transform& t = *root.GetTransform();
  Vector3 target = worldScale;
  // A scale of exactly zero would leave later calls no ratio to work from; negative and other
  // small values pass unchanged.
  for (int i = 0; i < 3; ++i)
    if (target[i] == 0.0f) target[i] = 1e-4f;
  // Position and scale are read before SetWorldScale, since afterwards the old scale is gone and
  // each ratio would come out near 1.
  Vector3 p = t.Position();
  Vector3 s = t.LossyScale();
  TransformEx::SetWorldScale(t, target);
  Vector3 ratio;
  // With pivot x 1, position x 3 and a scale going from 2 to 4, the ratio is 2 and the new x is 1
  // + 2 * 2 = 5. An old scale near zero gives ratio 1, which keeps the offset on that axis.
  for (int i = 0; i < 3; ++i) ratio[i] = std::fabs(s[i]) > 1e-8f ? target[i] / s[i] : 1.0f;
  t.SetPosition(pivotPoint + (p - pivotPoint) * ratio);
}

}  // namespace tv::SceneObjectEx
