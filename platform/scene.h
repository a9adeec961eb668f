#pragma once
// The scene: objects with a transform and components, the component
// lifecycle, safe references, templates and instantiation.
//
// Objects are owned by the scene. Code that keeps an object or component
// across calls holds a Ref<T>, which reads as none once it is destroyed; raw
// pointers are for the duration of a call. Destroy takes effect after the
// frame's updates (see Application for the frame order).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/events.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace tv {

class Scene;
class SceneObject;
class Component;
class Transform;
class Camera;

namespace detail {
struct Life {
  bool alive = true;
};
// True while Instantiate copies objects on this thread (a function, not the
// thread_local itself, so every access goes through one translation unit).
bool Cloning();
void TrackRefForClone(std::function<void(const std::unordered_map<const void*, void*>&)> fix);
struct ServiceSlot {
  virtual ~ServiceSlot() = default;
};
template <typename T>
struct ServiceHolder final : ServiceSlot {
  T value{};
};
size_t NewServiceIndex();
template <typename T>
size_t ServiceIndex() {
  static const size_t index = NewServiceIndex();
  return index;
}
}  // namespace detail

// Base of scene objects and components: an identity and a liveness token.
class Object {
public:
  Object() = default;
  Object(const Object&) : life_(std::make_shared<detail::Life>()), id_(NextId()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();
  uint64_t InstanceId() const { return id_; }
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

protected:
  void MarkDead() { life_->alive = false; }

private:
  static uint64_t NextId();
  std::shared_ptr<detail::Life> life_ = std::make_shared<detail::Life>();
  uint64_t id_ = NextId();
};

// A weak reference to a scene object or component.
template <typename T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->LifeToken() : nullptr) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}
  Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) {
    if (ptr_ && detail::Cloning()) TrackForClone();
  }
  Ref(Ref&& o) noexcept = default;
  Ref& operator=(const Ref& o) = default;
  Ref& operator=(Ref&& o) noexcept = default;
  Ref& operator=(T* p) { return *this = Ref(p); }

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
  void TrackForClone() {
    detail::TrackRefForClone([this](const std::unordered_map<const void*, void*>& map) {
      auto it = map.find(static_cast<const Object*>(ptr_));
      if (it != map.end()) *this = Ref(static_cast<T*>(static_cast<Object*>(it->second)));
    });
  }
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

// Layers: 32 named slots. Defaults: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI".
class Layers {
public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);      // "" when unnamed
  static void Define(int layer, std::string name);
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t kEverything = 0xffffffffu;
};

// Component base with the lifecycle hooks the frame loop calls.
class Component : public Object {
public:
  Component() = default;
  Component(const Component& o);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject* Owner() const { return owner_; }
  Transform* GetTransform() const;
  Scene* GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool IsActiveAndEnabled() const;
  bool Started() const { return started_; }

  template <typename T>
  T* GetComponent() const;

  // Routines run on this component; they stop when its object is destroyed or
  // deactivated (not when the component is merely disabled).
  RoutineId StartRoutine(Routine r);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;
  // Calls `fn` once after `delay` seconds of frame time (0: next frame),
  // unless this component's object is destroyed or deactivated first.
  void Invoke(std::function<void()> fn, float delay);

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // After each camera's scene pass, drawing into that camera.
  virtual void OnAfterCamera(Camera&) {}
  // Immediate-mode GUI, once per frame after the cameras.
  virtual void OnGUI() {}

protected:
  // The component joins its scene when it is added to a live object (or
  // copied into one) and leaves it just before it is destroyed; per-scene
  // registries (Scene::Service) are kept here. Components of templates
  // never join.
  virtual void OnJoinScene(Scene&) {}
  virtual void OnLeaveScene(Scene&) {}

private:
  friend class SceneObject;
  friend class Scene;
  friend class Transform;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroy_pending_ = false;
  bool is_transform_ = false;
  bool joined_ = false;
};

class Transform final : public Component {
public:
  Transform();
  Transform(const Transform& o);

  // Local pose (relative to the parent).
  Vector3 LocalPosition() const { return local_pos_; }
  Quaternion LocalRotation() const { return local_rot_; }
  Vector3 LocalScale() const { return local_scale_; }
  Vector3 LocalEulerAngles() const { return Quat::EulerAngles(local_rot_); }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& r);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& r);

  // World pose.
  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 EulerAngles() const { return Quat::EulerAngles(Rotation()); }
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& r);
  void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

  Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
  Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
  Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
  void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f)); }

  const Matrix4x4& LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& p) const { return Mat4::MultiplyPoint3x4(LocalToWorldMatrix(), p); }
  Vector3 InverseTransformPoint(const Vector3& p) const { return Mat4::MultiplyPoint3x4(WorldToLocalMatrix(), p); }
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return Mat4::MultiplyVector(LocalToWorldMatrix(), v); }
  Vector3 InverseTransformVector(const Vector3& v) const { return Mat4::MultiplyVector(WorldToLocalMatrix(), v); }

  enum class Space { World, Self };
  void Translate(const Vector3& d, Space space = Space::Self);
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& up = Vector3(0, 1, 0));

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  // Keeps the world pose when `world_stays`, else the local values.
  void SetParent(Transform* parent, bool world_stays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
  Transform* Root() const;
  bool IsChildOf(const Transform* t) const;
  // Descendant by a path of names separated by '/', none when absent.
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  // Set when this transform or an ancestor moved, turned, scaled or was
  // reparented; cleared by the reader.
  bool HasChanged() const { return has_changed_; }
  void SetHasChanged(bool v) { has_changed_ = v; }

private:
  friend class SceneObject;
  friend class Scene;
  void MarkDirty();
  Vector3 local_pos_{0.0f};
  Quaternion local_rot_{1, 0, 0, 0};
  Vector3 local_scale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_{1.0f};
  mutable bool dirty_ = true;
  bool has_changed_ = true;
};

class SceneObject final : public Object {
public:
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayerRecursively(int layer);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  // Path of names from the root, "Canvas/Panel/Button".
  std::string Path() const;

  bool ActiveSelf() const { return active_self_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsTemplate() const;
  bool IsDestroyPending() const { return destroy_pending_; }

  Transform* GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  SceneObject(Scene* scene, std::string name);
  Component* AddComponentPtr(std::unique_ptr<Component> c, std::unique_ptr<Component> (*cloner)(const Component&));
  void CollectInChildren(const std::type_info* ti, bool include_inactive, bool (*match)(Component*),
                         std::vector<Component*>& out, bool first_only) const;

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool destroy_pending_ = false;
  bool template_root_ = false;
  bool active_h_ = true;  // cached ActiveInHierarchy
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Component> (*)(const Component&)> cloners_;
};

// The scene: root objects, templates, the component registry, the routine
// scheduler and the scene's own services. One scene is current at a time
// (Scene::Current(), kept in the platform context).
//
// The scene announces changes of its structure, for indexes that follow it
// instead of searching it:
//   ObjectCreated(obj)       an object joined the scene (each object of an
//                            instantiated copy, parents first), before the
//                            hooks of its components run
//   ObjectDestroying(obj)    an object is about to go (parents first),
//                            before its OnDisable / OnDestroy; it can still
//                            be read
//   ObjectReparented(obj, old_parent)   after SetParent moved it
// Templates are not announced. Movement is not announced: each transform
// carries a changed flag (Transform::HasChanged) that readers clear.
// StructureVersion counts every change of structure: objects made,
// destroyed, reparented or reordered, activation, and components added,
// enabled, disabled or removed.
class Scene {
public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* Current();
  void MakeCurrent();
  // Reads as dead once the scene is gone (for work that outlives it).
  const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }
  // Unique within the process (addresses are reused).
  uint64_t Id() const { return id_; }

  Event<SceneObject*> ObjectCreated;
  Event<SceneObject*> ObjectDestroying;
  Event<SceneObject*, Transform*> ObjectReparented;
  uint64_t StructureVersion() const { return version_; }

  // This scene's T, made on first use and destroyed with the scene after
  // its objects (so components leaving the scene still find it).
  template <typename T>
  T& Service();

  // A new active object under `parent` (a root object when none).
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  // A template: kept out of the running scene (no hooks, not found by finds)
  // until copied with Instantiate.
  SceneObject* CreateTemplate(std::string name);
  // Copies `original` (a template or a live object) and its descendants under
  // `parent`. References between the original's own objects and components
  // point at the copies. Components that cannot be copied throw PlatformError.
  SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr, bool world_stays = false);
  template <typename T>
  T* Instantiate(const T* original_component, Transform* parent = nullptr);

  // Marks for destruction at the end of the frame's updates.
  void Destroy(SceneObject* obj);
  void Destroy(Component* c);
  // Destroys now (tests, shutdown).
  void DestroyImmediate(SceneObject* obj);

  std::vector<SceneObject*> RootObjects() const;
  // Active object by name or by path ("Canvas/Panel/Button"); none when absent.
  SceneObject* Find(std::string_view name_or_path) const;
  SceneObject* FindInactive(std::string_view name_or_path) const;
  template <typename T>
  T* FindObjectOfType(bool include_inactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const;
  // Every live component in creation order (transforms excluded).
  std::vector<Component*> AllComponents() const;

  // Frame phases, called by Application in order.
  void RunCreation();   // deferred Awake / OnEnable
  void RunStart();      // Start of components not yet started
  void RunUpdate();
  void RunRoutines(RoutineWait which);
  void RunLateUpdate();
  void ApplyDestroys();
  void RunAfterCamera(Camera& cam);
  void RunGUI();
  // Each component in creation order whose object is active and that is enabled.
  void ForEachActive(const std::function<void(Component*)>& fn);

  // Until the first RunCreation, Awake is deferred so that every creation
  // step of the initial scene runs before any start step.
  bool AwakeDeferred() const { return awake_deferred_; }

  // Routine scheduler.
  RoutineId StartRoutine(Component* owner, Routine r);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(Component* owner);
  bool IsRoutineRunning(RoutineId id) const;
  size_t RoutineCount() const;
  void InvokeLater(Component* owner, std::function<void()> fn, float delay);

  uint64_t FrameCount() const { return frame_; }
  void SetFrameCount(uint64_t f) { frame_ = f; }
  double Clock() const { return clock_; }
  void SetClock(double t) { clock_ = t; }

private:
  // ForEachActive without a std::function call per component (the frame's hot loops).
  template <typename F>
  void VisitActive(F&& fn);
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  struct RoutineEntry;
  struct Delayed;

  void Register(Component* c);
  void AwakeAndEnable(Component* c);
  void ActivationChanged(SceneObject* obj, bool was_active);
  void DeliverDisable(SceneObject* obj);
  void DeliverEnable(SceneObject* obj);
  void DestroyNow(SceneObject* obj);
  void DestroyComponentNow(Component* c);
  void DestroySubtree(SceneObject* obj);
  SceneObject* CloneTree(const SceneObject* src, Transform* parent, std::vector<SceneObject*>& made,
                         std::unordered_map<const void*, void*>& map);
  void Attach(SceneObject* obj, Transform* parent);
  void RefreshActive(SceneObject* obj);
  std::vector<SceneObject*>& SiblingsOf(SceneObject* obj);
  void Resume(RoutineEntry& e);
  bool InScene(const SceneObject* o) const;
  void Changed() { ++version_; }
  void Join(Component* c);
  void Leave(Component* c);
  void AnnounceCreated(SceneObject* obj);

  std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> objects_;  // templates too
  std::vector<SceneObject*> roots_;      // live root objects in order
  std::vector<SceneObject*> templates_;  // template roots
  std::vector<Component*> components_;                  // live components in creation order
  std::vector<Component*> pending_awake_;
  std::vector<SceneObject*> pending_destroy_;
  std::vector<Component*> pending_component_destroy_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<Delayed> delayed_;
  RoutineId next_routine_ = 0;
  uint64_t frame_ = 0;
  double clock_ = 0;
  bool awake_deferred_ = true;
  int iterating_ = 0;
  uint64_t version_ = 0;
  std::vector<std::unique_ptr<detail::ServiceSlot>> services_;
  std::shared_ptr<detail::Life> life_ = std::make_shared<detail::Life>();
  uint64_t id_;
};

// ---------------------------------------------------------------- templates

template <typename T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <typename T, typename... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  std::unique_ptr<Component> (*cloner)(const Component&) = nullptr;
  if constexpr (std::is_copy_constructible_v<T>)
    cloner = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  return static_cast<T*>(AddComponentPtr(std::make_unique<T>(std::forward<Args>(args)...), cloner));
}

template <typename T>
T* SceneObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending_) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending_) out.push_back(t);
  return out;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool include_inactive) const {
  std::vector<Component*> out;
  CollectInChildren(&typeid(T), include_inactive, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, out, true);
  return out.empty() ? nullptr : dynamic_cast<T*>(out[0]);
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<Component*> out;
  CollectInChildren(&typeid(T), include_inactive, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, out, false);
  std::vector<T*> r;
  r.reserve(out.size());
  for (auto* c : out) r.push_back(dynamic_cast<T*>(c));
  return r;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->Parent())
    if (auto* c = t->Owner()->GetComponent<T>()) return c;
  return nullptr;
}

template <typename T>
T* Scene::FindObjectOfType(bool include_inactive) const {
  for (auto* c : components_)
    if (auto* t = dynamic_cast<T*>(c)) {
      if (c->Owner()->IsTemplate() || c->destroy_pending_) continue;
      if (include_inactive || c->Owner()->ActiveInHierarchy()) return t;
    }
  return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool include_inactive) const {
  std::vector<T*> out;
  for (auto* c : components_)
    if (auto* t = dynamic_cast<T*>(c)) {
      if (c->Owner()->IsTemplate() || c->destroy_pending_) continue;
      if (include_inactive || c->Owner()->ActiveInHierarchy()) out.push_back(t);
    }
  return out;
}

template <typename T>
T& Scene::Service() {
  const size_t i = detail::ServiceIndex<T>();
  if (i >= services_.size()) services_.resize(i + 1);
  if (!services_[i]) services_[i] = std::make_unique<detail::ServiceHolder<T>>();
  return static_cast<detail::ServiceHolder<T>*>(services_[i].get())->value;
}

template <typename T>
T* Scene::Instantiate(const T* original, Transform* parent) {
  SceneObject* copy = Instantiate(original->Owner(), parent);
  const auto& src = original->Owner()->Components();
  for (size_t i = 0; i < src.size(); ++i)
    if (src[i].get() == original) return static_cast<T*>(copy->Components()[i].get());
  return nullptr;
}

}  // namespace tv
