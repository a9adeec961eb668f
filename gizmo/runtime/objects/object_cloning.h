#pragma once
// Whole-hierarchy utilities: cloning with a chosen part of the transform, a
// pool of reusable copies of one template, unique names, and two settings
// records the kit offers to applications.
#include <string>
#include <vector>

#include "gizmo/geometry/base/settings.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

namespace ObjectCloning {

enum TransformFlags : int { None = 0, Position = 1, Rotation = 2, Scale = 4, All = 7 };

struct Config {
  Transform* Parent = nullptr;
  int TransformFlags = All;
  int Layer = 0;
};
inline const Config DefaultConfig{};

// A copy of the root's hierarchy at the root's world position and rotation
// (the origin and identity for flags left out), with the root's name, the
// config's layer and a local scale of the root's world scale (else 1), then
// put under the config's parent keeping its world pose. None for no root.
SceneObject* CloneHierarchy(SceneObject* root, const Config& config);
// The clones of the roots in order, leaving out those that gave none.
std::vector<SceneObject*> CloneHierarchies(const std::vector<SceneObject*>& roots, const Config& config);

}  // namespace ObjectCloning

// Reusable copies of one template. The pool starts empty and grows on
// demand; copies that were destroyed are skipped when handing out.
class ObjectPool {
public:
  enum class GrowMode { None = 0, Increment = 1, ByAmount = 2 };

  // The number to pool is not used: the pool grows when asked.
  ObjectPool(SceneObject* sourceObject, int numPooled, GrowMode growMode);

  GrowMode PoolGrowMode() const { return _growMode; }
  void SetPoolGrowMode(GrowMode mode) { _growMode = mode; }
  int GrowAmount() const { return _growAmount; }
  void SetGrowAmount(int amount) { _growAmount = std::max(amount, 1); }
  size_t NumPooled() const { return _pooledObjects.size(); }

  // The first live, inactive copy, activated and put under the pool's
  // parent; when there is none the pool grows (unless its mode is None) and
  // hands out the first new copy. None when nothing can be handed out.
  SceneObject* GetPooledObject();
  // Increment: one copy; ByAmount: GrowAmount copies. The first new copy,
  // or none.
  SceneObject* Grow();
  // A new inactive copy under the pool's parent; none without a template.
  SceneObject* CreatePooledObject();
  void MarkAsUnused(SceneObject* object);
  void MarkAllAsUnused();
  // Also moves every inactive copy under the parent (local pose kept).
  void SetPooledObjectsParent(Transform* parent);

private:
  Ref<SceneObject> _sourceObject;
  GrowMode _growMode = GrowMode::None;
  int _growAmount = 50;
  std::vector<Ref<SceneObject>> _pooledObjects;
  Ref<Transform> _pooledParent;
};

namespace UniqueNameGen {
// The desired name, else the desired name followed by the first n (0, 1,
// ...) that no existing name equals.
std::string Generate(const std::string& desiredName, const std::vector<std::string>& existingNames);
}  // namespace UniqueNameGen

class ObjectKeyRotationSettings : public tv::Settings {
public:
  // Degrees, at least 1e-4.
  float XRotationStep() const { return _xRotationStep; }
  void SetXRotationStep(float v) { _xRotationStep = std::max(v, 1e-4f); }
  float YRotationStep() const { return _yRotationStep; }
  void SetYRotationStep(float v) { _yRotationStep = std::max(v, 1e-4f); }
  float ZRotationStep() const { return _zRotationStep; }
  void SetZRotationStep(float v) { _zRotationStep = std::max(v, 1e-4f); }

private:
  float _xRotationStep = 90.0f;
  float _yRotationStep = 90.0f;
  float _zRotationStep = 90.0f;
};

class GxCustomObjectInteractionSettings : public tv::Settings {
public:
  explicit GxCustomObjectInteractionSettings(const Vector3& noVolumeObjectSize = Vector3(0.5f))
      : _noVolumeObjectSize(glm::max(noVolumeObjectSize, Vector3(0.0f))) {}
  // Fixed once the program runs: set it at construction.
  const Vector3& NoVolumeObjectSize() const { return _noVolumeObjectSize; }

private:
  Vector3 _noVolumeObjectSize;
};

}  // namespace tv
