/*
 * Keeps a tree of objects and drives their components through creation, frame phases and
 * destruction. The scene's map owns the objects, an object owns its components, and the other
 * links are raw pointers. A structural change updates the links first, then the cached active
 * flags, and then delivers hooks by comparing old and new state. Hooks may alter the scene while
 * it is being walked, so removed components leave null slots and ended routines keep their entries
 * until iterating_ is back to zero. RunCreation has to precede RunStart, which starts awoken
 * components, and the update phases visit started ones.
 */
#include "platform/scene.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>

#include "platform/context.h"
#include "platform/errors.h"
#include "platform/log.h"

namespace tv {

namespace detail {
// Collects work during one Instantiate: code that copies a reference registers a fix here, and the
// fixes run once the whole tree has been copied.
class CloneContext {
public:
  // The map handed to a fix leads from the address of an original to the address of its copy. An
  // address absent from it was not part of the copied tree.
  std::vector<std::function<void(const std::unordered_map<const void*, void*>&)>> fixes;
};
thread_local CloneContext* g_clone_ctx = nullptr;

bool Cloning() { return g_clone_ctx != nullptr; }

// Outside a clone there is no map to apply, so the fix is dropped and an ordinary copy keeps its
// reference as it is.
void TrackRefForClone(std::function<void(const std::unordered_map<const void*, void*>&)> fix) {
  if (g_clone_ctx) g_clone_ctx->fixes.push_back(std::move(fix));
}

size_t NewServiceIndex() {
  static std::atomic<size_t> next{0};
  return next++;
}
}  // namespace detail

namespace {
struct CurrentSceneSlot {
  Scene* scene = nullptr;
};
// Returns a reference into the platform context's slot, so callers can assign the current scene as
// well as read it.
Scene*& CurrentScene() { return PlatformContext::Current().Get<CurrentSceneSlot>().scene; }

template <typename F>
void Guard(Component* c, const char* hook, F&& f) {
  // A standard exception from a hook ends in the log, so one failing component does not keep the
  // others in the same loop from their turn.
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in ") + hook + " of " + (c->Owner() ? c->Owner()->Name() : "?") + ": " + e.what());
  }
}

// Delivers OnDisable when the component's OnEnable was delivered
// (enableCalled), clearing that flag first.
void DisableIfEnabled(Component* c, bool& enableCalled) {
  if (!enableCalled) return;
  // Cleared before the call so that a hook which disables its own component or deactivates its
  // object again does not receive a second OnDisable.
  enableCalled = false;
  Guard(c, "OnDisable", [&] { c->OnDisable(); });
}
}  // namespace

// ---------------------------------------------------------------- Object
Object::~Object() { life_->alive = false; }

uint64_t Object::NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// ---------------------------------------------------------------- Layers
namespace {
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& n = LayerNames();
  // Unnamed slots are skipped, so looking up an empty name gives -1 instead of the first free
  // slot.
  for (int i = 0; i < 32; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? LayerNames()[layer] : std::string(); }

void Layers::Define(int layer, std::string name) {
  if (layer >= 0 && layer < 32) LayerNames()[layer] = std::move(name);
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // Unknown names add no bit. With the preset names, "Water" and "UI" give (1 << 4) | (1 << 5),
    // which is 48.
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

// ---------------------------------------------------------------- Component
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

Component::~Component() = default;

Transform* Component::GetTransform() const { return owner_ ? owner_->GetTransform() : nullptr; }
Scene* Component::GetScene() const { return owner_ ? owner_->GetScene() : nullptr; }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (owner_) owner_->scene_->Changed();
  // Before Awake, or under an inactive object, changing the flag is enough: AwakeAndEnable reads
  // enabled_ when the component's turn comes.
  if (!owner_ || !awoken_ || !owner_->ActiveInHierarchy()) return;
  if (e && !enable_called_) {
    enable_called_ = true;
    Guard(this, "OnEnable", [&] { OnEnable(); });
  } else if (!e) {
    DisableIfEnabled(this, enable_called_);
  }
}

RoutineId Component::StartRoutine(Routine r) { return owner_ ? owner_->GetScene()->StartRoutine(this, std::move(r)) : 0; }
void Component::StopRoutine(RoutineId id) {
  if (owner_) owner_->GetScene()->StopRoutine(id);
}
void Component::StopAllRoutines() {
  if (owner_) owner_->GetScene()->StopRoutinesOf(this);
}
bool Component::IsRoutineRunning(RoutineId id) const { return owner_ && owner_->GetScene()->IsRoutineRunning(id); }
void Component::Invoke(std::function<void()> fn, float delay) {
  if (owner_) owner_->GetScene()->InvokeLater(this, std::move(fn), delay);
}

// ---------------------------------------------------------------- Transform
Transform::Transform() { is_transform_ = true; }

Transform::Transform(const Transform& o)
    : Component(o), local_pos_(o.local_pos_), local_rot_(o.local_rot_), local_scale_(o.local_scale_) {
  is_transform_ = true;
}

void Transform::MarkDirty() {
  dirty_ = true;
  has_changed_ = true;
  // World matrices are cached per transform and built from the parent's, so a change here makes
  // those of all descendants stale.
  for (auto* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
  local_pos_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& r) {
  local_rot_ = Quat::Normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  local_scale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& r) {
  local_pos_ = p;
  local_rot_ = Quat::Normalize(r);
  MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  // Computed on demand: the recursion climbs to the nearest clean ancestor and cleans the chain on
  // its way back. With no rotation or scale, a child at local x 2 under a parent at x 10 ends up
  // at x 12.
  if (dirty_) {
    Matrix4x4 local = Mat4::TRS(local_pos_, local_rot_, local_scale_);
    world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vector3 Transform::Position() const { return Vector3(LocalToWorldMatrix()[3]); }

Quaternion Transform::Rotation() const {
  Quaternion r = local_rot_;
  // Multiplies the local rotations up the chain, parent on the left, instead of extracting a
  // rotation from the world matrix, where scale is mixed in.
  for (Transform* p = parent_; p; p = p->parent_) r = p->local_rot_ * r;
  return r;
}

Vector3 Transform::LossyScale() const {
  Vector3 s = local_scale_;
  // A per-axis product that ignores rotation between the levels: local 3 under a parent of 2 gives
  // 6. With rotated, unevenly scaled parents it is an approximation.
  for (Transform* p = parent_; p; p = p->parent_) s *= p->local_scale_;
  return s;
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? Mat4::MultiplyPoint3x4(parent_->WorldToLocalMatrix(), p) : p);
}

void Transform::SetRotation(const Quaternion& r) {
  // Solves parent * local = r for local. If the parent is turned 30 degrees about an axis and r is
  // 90 about the same axis, the local rotation becomes 60.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
  SetPosition(p);
  SetRotation(r);
}

void Transform::Translate(const Vector3& d, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quat::Euler(euler);
  // Multiplying on the right turns about the transform's own axes; multiplying the world rotation
  // on the left turns about the world's axes.
  if (space == Space::Self) SetLocalRotation(local_rot_ * q);
  else SetRotation(q * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quat::AngleAxis(degrees, axis);
  // Turns the offset from the pivot and adds it back: around the origin, 180 degrees about y takes
  // (1, 0, 0) to (-1, 0, 0). The next step turns the transform itself by the same amount, so it
  // keeps facing the pivot the same way.
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  Vector3 d = target - Position();
  // A target at the transform's own position gives no direction, so the rotation is left alone.
  if (Vec3::SqrMagnitude(d) > 0.0f) SetRotation(Quat::LookRotation(d, up));
}

Transform* Transform::GetChild(int i) const {
  return i >= 0 && i < static_cast<int>(children_.size()) ? children_[i] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    for (size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i] == this) return static_cast<int>(i);
    return 0;
  }
  // Without a parent, the order is that of the scene's root list or template list.
  const auto& sib = Owner()->GetScene()->SiblingsOf(Owner());
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i] == Owner()) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  Scene* scene = Owner()->GetScene();
  scene->Changed();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    // Clamped after the removal, when v holds just the other siblings. Among four siblings an
    // index of 10 becomes 3, the last place, and a negative one becomes 0.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
  } else {
    auto& v = scene->SiblingsOf(Owner());
    auto it = std::find(v.begin(), v.end(), Owner());
    if (it == v.end()) return;
    v.erase(it);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, Owner());
  }
}

Transform* Transform::Root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* t) const {
  // The walk starts at this transform, so it counts as its own child. SetParent relies on that to
  // refuse parenting a transform to itself.
  for (const Transform* p = this; p; p = p->parent_)
    if (p == t) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with a matching name is followed, and the search does not come back to try a
    // later sibling of the same name. An empty path returns the starting transform.
    for (auto* c : cur->children_)
      if (c->Owner()->Name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* parent, bool world_stays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: cannot parent " + Owner()->Name() + " under its own descendant");
    return;
  }
  SceneObject* obj = Owner();
  Scene* scene = obj->GetScene();
  if (parent && parent->Owner()->IsTemplate() != obj->IsTemplate()) {
    Log::Error("SetParent: cannot move " + obj->Name() + " between a template and the running scene");
    return;
  }
  // The world pose has to be read before any link changes, because it is computed through parent_.
  // The active state is saved for the same reason, to be compared after the move.
  Vector3 wp = Position();
  Quaternion wr = Rotation();
  Vector3 ws = LossyScale();
  bool was_active = obj->ActiveInHierarchy();
  Transform* old_parent = parent_;
  scene->Changed();

  // For an object that has a parent this is still a top-level list; the object is not in it and
  // the removal does nothing. The parent's child list is handled next.
  auto& old_sib = scene->SiblingsOf(obj);
  old_sib.erase(std::remove(old_sib.begin(), old_sib.end(), obj), old_sib.end());
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  else scene->roots_.push_back(obj);

  if (world_stays) {
    if (parent) {
      local_pos_ = Mat4::MultiplyPoint3x4(parent->WorldToLocalMatrix(), wp);
      local_rot_ = Quat::Normalize(glm::inverse(parent->Rotation()) * wr);
      Vector3 ps = parent->LossyScale();
      // The inverse of LossyScale: world 6 under a parent scale of 2 becomes local 3. Where the
      // parent's axis is zero no local value can give the world scale, so the world value is
      // stored instead of dividing by zero.
      for (int i = 0; i < 3; ++i) local_scale_[i] = ps[i] != 0.0f ? ws[i] / ps[i] : ws[i];
    } else {
      local_pos_ = wp;
      local_rot_ = wr;
      local_scale_ = ws;
    }
  }
  MarkDirty();
  // The cached flags must be refreshed first, since ActivationChanged compares the new cached
  // state with was_active to decide which hooks to deliver.
  scene->RefreshActive(obj);
  scene->ActivationChanged(obj, was_active);
  // Raised last, so listeners find the new links, pose and active state in place. old_parent is
  // null if the object was a root.
  if (!obj->IsTemplate() && !scene->ObjectReparented.Empty()) scene->ObjectReparented.Raise(obj, old_parent);
}

void Transform::DetachChildren() {
  // Iterates over a copy because SetParent removes the child from children_ during the loop.
  auto kids = children_;
  for (auto* c : kids) c->SetParent(nullptr, true);
}

// ---------------------------------------------------------------- SceneObject
SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
  // The transform takes slot 0 of components_ and stays there; loops over removable or copied
  // components therefore start at 1.
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->owner_ = this;
  // Preset because the transform is not registered with the scene and gets no creation or start
  // hooks.
  t->awoken_ = true;
  t->started_ = true;
  components_.push_back(std::move(t));
  // cloners_ runs parallel to components_, index for index, so slot 0 needs an entry too.
  // CloneTree copies the pose itself and does not call this one.
  cloners_.push_back([](const Component& c) -> std::unique_ptr<Component> {
    return std::make_unique<Transform>(static_cast<const Transform&>(c));
  });
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (auto* c : transform_->Children()) c->Owner()->SetLayerRecursively(layer);
}

std::string SceneObject::Path() const {
  std::string p = name_;
  for (Transform* t = transform_->Parent(); t; t = t->Parent()) p = t->Owner()->Name() + "/" + p;
  return p;
}

bool SceneObject::ActiveInHierarchy() const { return active_h_; }

bool SceneObject::IsTemplate() const {
  for (const Transform* t = transform_; t; t = t->Parent())
    if (t->Owner()->template_root_) return true;
  return false;
}

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  // Taken before the refresh. Under an inactive parent active_h_ is false both before and after,
  // so just the object's own flag changes and no hooks run.
  bool was = active_h_;
  active_self_ = active;
  scene_->Changed();
  scene_->RefreshActive(this);
  scene_->ActivationChanged(this, was);
}

Component* SceneObject::AddComponentPtr(std::unique_ptr<Component> c,
                                        std::unique_ptr<Component> (*cloner)(const Component&)) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  // Stored at the component's own index. A null cloner is accepted here, but Instantiate then
  // throws for an object holding this component.
  cloners_.push_back(cloner);
  scene_->Changed();
  // Components of a template are left unregistered, so they get no hooks; their copies are
  // registered by Instantiate.
  if (!IsTemplate()) scene_->Register(raw);
  return raw;
}

void SceneObject::CollectInChildren(const std::type_info*, bool include_inactive, bool (*match)(Component*),
                                    std::vector<Component*>& out, bool first_only) const {
  // Objects in a template are never active in the hierarchy, so for them the test falls to each
  // object's own flag on the next line.
  if (!include_inactive && !ActiveInHierarchy() && !IsTemplate()) return;
  if (!include_inactive && !active_self_) return;
  for (auto& c : components_)
    if (!c->destroy_pending_ && match(c.get())) {
      out.push_back(c.get());
      if (first_only) return;
    }
  for (auto* t : transform_->Children()) {
    t->Owner()->CollectInChildren(nullptr, include_inactive, match, out, first_only);
    // Any entry in out counts as a match from below, so a first_only search has to start with an
    // empty vector.
    if (first_only && !out.empty()) return;
  }
}

// ---------------------------------------------------------------- Scene
struct Scene::RoutineEntry {
  // The promise of the coroutine points at this state. Entries live on the heap, so the address
  // holds when routines_ grows, and since members are destroyed in reverse order the coroutine
  // frame goes before the state.
  RoutineState state;
  Routine routine;
  std::shared_ptr<detail::Life> owner_life;
};

struct Scene::Delayed {
  Component* owner;
  // Shared with the owner and outlives it, so a pending call can check whether the owner is alive
  // without touching the owner pointer.
  std::shared_ptr<detail::Life> owner_life;
  std::function<void()> fn;
  double due;
  uint64_t frame;
  bool cancelled = false;
};

Scene::Scene() {
  static std::atomic<uint64_t> next_id{1};
  id_ = next_id++;
  // The first scene becomes current by itself; later ones need MakeCurrent while it lasts.
  if (!CurrentScene()) CurrentScene() = this;
}

Scene::~Scene() {
  life_->alive = false;
  // Nothing is announced while the whole scene goes.
  ObjectCreated.Clear();
  ObjectDestroying.Clear();
  ObjectReparented.Clear();
  // Stop routines first: their frames may hold references into the scene.
  for (auto& e : routines_) e->state.stopped = true;
  routines_.clear();
  delayed_.clear();
  // DestroySubtree removes the root from roots_, so the loop runs over a copy.
  auto roots = roots_;
  for (auto* r : roots) DestroySubtree(r);
  auto temps = templates_;
  for (auto* t : temps) DestroySubtree(t);
  if (CurrentScene() == this) CurrentScene() = nullptr;
}

Scene* Scene::Current() { return CurrentScene(); }
void Scene::MakeCurrent() { CurrentScene() = this; }

void Scene::AnnounceCreated(SceneObject* obj) {
  if (!ObjectCreated.Empty()) ObjectCreated.Raise(obj);
}

void Scene::Join(Component* c) {
  c->joined_ = true;
  c->OnJoinScene(*this);
}

void Scene::Leave(Component* c) {
  // Pairs the two scene hooks: a component that never joined, such as one in a template, is not
  // told that it leaves.
  if (!c->joined_) return;
  c->joined_ = false;
  c->OnLeaveScene(*this);
}

// Knows top-level lists alone. For an object with a parent the siblings are in the parent's
// children_, which the caller must use instead.
std::vector<SceneObject*>& Scene::SiblingsOf(SceneObject* obj) {
  if (obj->template_root_) return templates_;
  return roots_;
}

void Scene::Attach(SceneObject* obj, Transform* parent) {
  if (parent) {
    obj->transform_->parent_ = parent;
    parent->children_.push_back(obj->transform_);
  } else if (obj->template_root_) {
    templates_.push_back(obj);
  } else {
    roots_.push_back(obj);
  }
  obj->transform_->MarkDirty();
  RefreshActive(obj);
  Changed();
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto up = std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name)));
  SceneObject* obj = up.get();
  objects_[obj] = std::move(up);
  Attach(obj, parent);
  // Asked after Attach because IsTemplate climbs the parents: an object created inside a template
  // is a template part and is not announced.
  if (!obj->IsTemplate()) AnnounceCreated(obj);
  return obj;
}

SceneObject* Scene::CreateTemplate(std::string name) {
  auto up = std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name)));
  SceneObject* obj = up.get();
  // Must be set before Attach, which chooses the list by it and computes the active state from it.
  obj->template_root_ = true;
  objects_[obj] = std::move(up);
  Attach(obj, nullptr);
  return obj;
}

void Scene::RefreshActive(SceneObject* obj) {
  Transform* p = obj->transform_->parent_;
  // Uses the parent's cached flag, so that one must already be right; the recursion keeps this
  // true by going from the top down. A false value at a template root spreads to its whole tree.
  obj->active_h_ = obj->active_self_ && !obj->template_root_ && (p ? p->Owner()->active_h_ : true);
  for (auto* c : obj->transform_->children_) RefreshActive(c->Owner());
}

void Scene::Register(Component* c) {
  components_.push_back(c);
  Join(c);
  // The component joins the scene at once, but Awake waits while creation is deferred or its
  // object is inactive. Activating the object later wakes it through DeliverEnable.
  if (awake_deferred_ || !c->owner_->ActiveInHierarchy()) {
    pending_awake_.push_back(c);
    return;
  }
  AwakeAndEnable(c);
}

void Scene::AwakeAndEnable(Component* c) {
  if (!c->awoken_) {
    // Set before the hook, so that activation changes made inside Awake do not run it again.
    c->awoken_ = true;
    Guard(c, "Awake", [&] { c->Awake(); });
  }
  // Tested after Awake, which may have disabled the component or deactivated its object; OnEnable
  // is then held back.
  if (c->enabled_ && !c->enable_called_ && c->owner_->ActiveInHierarchy() && c->IsAlive()) {
    c->enable_called_ = true;
    Guard(c, "OnEnable", [&] { c->OnEnable(); });
  }
}

void Scene::DeliverEnable(SceneObject* obj) {
  // Stops at children switched off by themselves, and also when an earlier hook has deactivated
  // the object again.
  if (!obj->ActiveInHierarchy()) return;
  // Indexed, with the size read anew on each round, because a hook may add components and move the
  // vector's storage.
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (c->is_transform_ || c->destroy_pending_) continue;
    if (awake_deferred_ && !c->awoken_) continue;  // RunCreation will do it
    AwakeAndEnable(c);
  }
  auto kids = obj->transform_->children_;
  for (auto* k : kids) DeliverEnable(k->Owner());
}

void Scene::DeliverDisable(SceneObject* obj) {
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (c->is_transform_) continue;
    // Deactivation ends routines and cancels delayed calls for good; activating the object again
    // does not bring them back.
    StopRoutinesOf(c);
    for (auto& d : delayed_)
      if (d.owner == c) d.cancelled = true;
    DisableIfEnabled(c, c->enable_called_);
  }
  auto kids = obj->transform_->children_;
  // Cached flags below are already false here, so the child's own flag tells whether it was active
  // until now. A child switched off earlier has had its OnDisable.
  for (auto* k : kids)
    if (k->Owner()->active_self_) DeliverDisable(k->Owner());
}

void Scene::ActivationChanged(SceneObject* obj, bool was_active) {
  bool now = obj->ActiveInHierarchy();
  if (was_active == now || obj->IsTemplate()) return;
  if (now) DeliverEnable(obj);
  else DeliverDisable(obj);
}

SceneObject* Scene::CloneTree(const SceneObject* src, Transform* parent, std::vector<SceneObject*>& made,
                              std::unordered_map<const void*, void*>& map) {
  auto up = std::unique_ptr<SceneObject>(new SceneObject(this, src->name_));
  SceneObject* obj = up.get();
  objects_[obj] = std::move(up);
  made.push_back(obj);
  obj->tag_ = src->tag_;
  obj->layer_ = src->layer_;
  obj->active_self_ = src->active_self_;
  Transform* st = src->transform_;
  obj->transform_->local_pos_ = st->local_pos_;
  obj->transform_->local_rot_ = st->local_rot_;
  obj->transform_->local_scale_ = st->local_scale_;
  map[src] = obj;
  // Components are keyed and stored as Object pointers, so the void pointers have one known base
  // type to be cast back to.
  map[static_cast<const Object*>(st)] = static_cast<Object*>(obj->transform_);
  for (size_t i = 1; i < src->components_.size(); ++i) {
    const Component* sc = src->components_[i].get();
    // A component already queued for destruction is not carried into the copy.
    if (sc->destroy_pending_) continue;
    auto cloner = src->cloners_[i];
    if (!cloner) throw PlatformError("Instantiate: a component of " + src->name_ + " cannot be copied");
    auto copy = cloner(*sc);
    copy->owner_ = obj;
    map[static_cast<const Object*>(sc)] = static_cast<Object*>(copy.get());
    obj->components_.push_back(std::move(copy));
    obj->cloners_.push_back(cloner);
  }
  // Links the copies directly, without Attach: active flags and placement are settled for the
  // whole tree in Instantiate, which passes null for the root.
  if (parent) {
    obj->transform_->parent_ = parent;
    parent->children_.push_back(obj->transform_);
  }
  for (auto* ct : st->children_) CloneTree(ct->Owner(), obj->transform_, made, map);
  return obj;
}

SceneObject* Scene::Instantiate(const SceneObject* original, Transform* parent, bool world_stays) {
  if (!original) return nullptr;
  if (parent && parent->Owner()->IsTemplate()) throw PlatformError("Instantiate: parent is a template");
  std::unordered_map<const void*, void*> map;
  std::vector<SceneObject*> made;
  detail::CloneContext ctx;
  // The previous context is kept and restored, so a clone started while another is copying does
  // not take over its fixes.
  detail::CloneContext* prev = detail::g_clone_ctx;
  detail::g_clone_ctx = &ctx;
  SceneObject* root = nullptr;
  try {
    root = CloneTree(original, nullptr, made, map);
  } catch (...) {
    detail::g_clone_ctx = prev;
    // The copies are not yet in a root list, a component list or an attached parent, so dropping
    // them from objects_ is enough to undo the partial tree.
    for (auto* m : made) {
      m->MarkDead();
      objects_.erase(m);
    }
    throw;
  }
  detail::g_clone_ctx = prev;
  // Runs after the full copy, so a reference to an object copied later than its holder can be
  // found in the map too, and before any hook can use the references.
  for (auto& fix : ctx.fixes) fix(map);

  Vector3 wp = original->transform_->Position();
  Quaternion wr = original->transform_->Rotation();
  Attach(root, parent);
  // Attach leaves the copied local pose relative to the new parent. Here the original's world
  // position and rotation are put back, while scale keeps its local value. Copies of templates
  // keep the local pose.
  if (world_stays && !original->IsTemplate()) {
    root->transform_->SetPosition(wp);
    root->transform_->SetRotation(wr);
  }
  for (auto* m : made) RefreshActive(m);
  // Announce the copies, register every copied component, then wake them in
  // hierarchy order.
  for (auto* m : made) AnnounceCreated(m);
  std::vector<Component*> copies;
  for (auto* m : made)
    for (size_t i = 1; i < m->components_.size(); ++i) copies.push_back(m->components_[i].get());
  // All copies join before the first one wakes, so an Awake can find its fellow copies in the
  // scene.
  for (auto* c : copies) {
    components_.push_back(c);
    Join(c);
  }
  for (auto* c : copies) {
    if (awake_deferred_ || !c->owner_->ActiveInHierarchy()) pending_awake_.push_back(c);
    else AwakeAndEnable(c);
  }
  return root;
}

void Scene::Destroy(SceneObject* obj) {
  if (!obj || !obj->IsAlive() || obj->destroy_pending_) return;
  // The object stays usable until ApplyDestroys; the flag keeps a second call from queueing it
  // twice.
  obj->destroy_pending_ = true;
  pending_destroy_.push_back(obj);
}

void Scene::Destroy(Component* c) {
  if (!c || !c->IsAlive() || c->destroy_pending_) return;
  if (c->is_transform_) {
    Log::Error("Destroy: a transform cannot be removed from its object");
    return;
  }
  // From here on the component is passed over by child searches, by cloning and by enabling,
  // though it exists until ApplyDestroys.
  c->destroy_pending_ = true;
  pending_component_destroy_.push_back(c);
}

void Scene::DestroyImmediate(SceneObject* obj) {
  if (!obj || !obj->IsAlive()) return;
  DestroyNow(obj);
}

void Scene::DestroyComponentNow(Component* c) {
  if (!c->IsAlive()) return;
  StopRoutinesOf(c);
  for (auto& d : delayed_)
    if (d.owner == c) d.cancelled = true;
  DisableIfEnabled(c, c->enable_called_);
  // OnDestroy answers Awake: a component that was never awoken gets neither.
  if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
  Leave(c);
  Changed();
  // Nulled, not erased, so loops running over these lists by index keep their place. ApplyDestroys
  // removes the holes later.
  std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
  std::replace(pending_awake_.begin(), pending_awake_.end(), c, static_cast<Component*>(nullptr));
  SceneObject* obj = c->owner_;
  for (size_t i = 0; i < obj->components_.size(); ++i)
    if (obj->components_[i].get() == c) {
      // This frees the component, so c must not be used afterwards. The cloner at the same index
      // goes with it to keep the two vectors parallel.
      obj->components_.erase(obj->components_.begin() + i);
      obj->cloners_.erase(obj->cloners_.begin() + i);
      break;
    }
}

void Scene::DestroySubtree(SceneObject* obj) {
  if (!obj->IsTemplate() && !ObjectDestroying.Empty()) ObjectDestroying.Raise(obj);
  Changed();
  // Children first lose their hooks, then the object itself.
  auto kids = obj->transform_->children_;
  for (auto* k : kids) DestroySubtree(k->Owner());
  // Disables from the last component down to slot 1, the reverse of the order in which
  // DeliverEnable enables them. All are disabled before the first OnDestroy below.
  for (size_t i = obj->components_.size(); i-- > 1;) {
    Component* c = obj->components_[i].get();
    StopRoutinesOf(c);
    DisableIfEnabled(c, c->enable_called_);
  }
  for (size_t i = 1; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
  }
  for (size_t i = 1; i < obj->components_.size(); ++i) Leave(obj->components_[i].get());
  for (auto& c : obj->components_) {
    std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
    std::replace(pending_awake_.begin(), pending_awake_.end(), c.get(), static_cast<Component*>(nullptr));
    for (auto& d : delayed_)
      if (d.owner == c.get()) d.cancelled = true;
  }
  // Unlink from the parent or the root list.
  Transform* t = obj->transform_;
  if (t->parent_) {
    auto& v = t->parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
    t->parent_ = nullptr;
  } else {
    auto& v = SiblingsOf(obj);
    v.erase(std::remove(v.begin(), v.end(), obj), v.end());
  }
  std::replace(pending_destroy_.begin(), pending_destroy_.end(), obj, static_cast<SceneObject*>(nullptr));
  for (auto& c : obj->components_) c->MarkDead();
  obj->MarkDead();
  // Releases the owning pointer, which deletes the object and its components; the links and lists
  // above had to be cleared while they still existed.
  objects_.erase(obj);
}

void Scene::DestroyNow(SceneObject* obj) { DestroySubtree(obj); }

std::vector<SceneObject*> Scene::RootObjects() const { return roots_; }

// The address is looked up before the object is touched, so a pointer to an already destroyed
// object is not dereferenced.
bool Scene::InScene(const SceneObject* o) const { return o && objects_.count(o) && !o->IsTemplate(); }

namespace {
SceneObject* FindIn(const std::vector<SceneObject*>& roots, std::string_view path, bool include_inactive) {
  // A path "a/b/c" starts at a root; a plain name matches any object.
  if (path.find('/') != std::string_view::npos) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto* r : roots) {
      if (r->Name() != head) continue;
      // When several roots share the head name, they are tried in order until one holds the rest
      // of the path.
      if (Transform* t = r->GetTransform()->Find(path.substr(slash + 1))) {
        if (include_inactive || t->Owner()->ActiveInHierarchy()) return t->Owner();
      }
    }
    return nullptr;
  }
  std::vector<Transform*> stack;
  // Pushed in reverse so that the first root is popped first. Children are pushed the same way,
  // giving hierarchy order: for roots A, with child C, and B the visit goes A, C, B.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back((*it)->GetTransform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    SceneObject* o = t->Owner();
    // Skips the whole subtree, as nothing below an inactive object is active.
    if (!include_inactive && !o->ActiveInHierarchy()) continue;
    if (o->Name() == path) return o;
    const auto& ch = t->Children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}
}  // namespace

SceneObject* Scene::Find(std::string_view p) const { return FindIn(roots_, p, false); }
SceneObject* Scene::FindInactive(std::string_view p) const { return FindIn(roots_, p, true); }

std::vector<Component*> Scene::AllComponents() const {
  std::vector<Component*> out;
  for (auto* c : components_)
    if (c) out.push_back(c);
  return out;
}

// ---------------------------------------------------------------- frame phases
void Scene::RunCreation() {
  // From now on components registered under active objects wake at once, including those created
  // by the hooks below.
  awake_deferred_ = false;
  // Awake everything pending first, then enable, so all creation steps of a
  // batch run before their OnEnable and before any start.
  auto pending = std::move(pending_awake_);
  pending_awake_.clear();
  std::vector<Component*> later;
  for (auto* c : pending) {
    if (!c) continue;
    if (!c->owner_->ActiveInHierarchy()) {
      // Still inactive, so it goes back on the pending list for a later call.
      later.push_back(c);
      continue;
    }
    if (!c->awoken_) {
      c->awoken_ = true;
      Guard(c, "Awake", [&] { c->Awake(); });
    }
  }
  // The flags in AwakeAndEnable make this harmless for a component that DeliverEnable has already
  // woken and enabled.
  for (auto* c : pending)
    if (c && c->IsAlive() && c->awoken_) AwakeAndEnable(c);
  for (auto* c : later) pending_awake_.push_back(c);
}

void Scene::RunStart() {
  ++iterating_;
  // A Start may enable a component the loop has already passed: if slot 5 enables slot 2, the next
  // pass starts it. Passes end when one starts nothing; after 16 the rest wait for the next call.
  for (int pass = 0; pass < 16; ++pass) {
    bool any = false;
    // The size is read each time, so components added by a Start are reached in the same pass.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i];
      if (!c || c->started_ || !c->awoken_ || !c->enabled_ || !c->owner_->ActiveInHierarchy()) continue;
      c->started_ = true;
      any = true;
      Guard(c, "Start", [&] { c->Start(); });
    }
    if (!any) break;
  }
  --iterating_;
}

template <typename F>
void Scene::VisitActive(F&& fn) {
  ++iterating_;
  // Fixed at the beginning: components added during the visit are first seen by the next one.
  // Slots are still read one by one, since they may be nulled on the way.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->enabled_ && c->owner_->active_h_) fn(c);
  }
  --iterating_;
}

void Scene::RunUpdate() {
  VisitActive([](Component* c) {
    // Components that are active but have not had Start are passed over until RunStart reaches
    // them.
    if (c->started_) Guard(c, "Update", [&] { c->Update(); });
  });
}

void Scene::RunLateUpdate() {
  VisitActive([](Component* c) {
    if (c->started_) Guard(c, "LateUpdate", [&] { c->LateUpdate(); });
  });
}

void Scene::RunAfterCamera(Camera& cam) {
  VisitActive([&](Component* c) {
    if (c->started_) Guard(c, "OnAfterCamera", [&] { c->OnAfterCamera(cam); });
  });
}

void Scene::RunGUI() {
  VisitActive([](Component* c) {
    if (c->started_) Guard(c, "OnGUI", [&] { c->OnGUI(); });
  });
}

// Unlike the phases above, this also visits components that have not started yet.
void Scene::ForEachActive(const std::function<void(Component*)>& fn) { VisitActive(fn); }

void Scene::ApplyDestroys() {
  // Hooks run by a destruction may queue more, so the queues are drained in rounds. After 64
  // rounds the remainder stays queued for the next call.
  for (int guard = 0; guard < 64 && (!pending_destroy_.empty() || !pending_component_destroy_.empty()); ++guard) {
    auto comps = std::move(pending_component_destroy_);
    pending_component_destroy_.clear();
    for (auto* c : comps)
      if (c && c->IsAlive() && objects_.count(c->owner_)) DestroyComponentNow(c);
    auto objs = std::move(pending_destroy_);
    pending_destroy_.clear();
    for (auto* o : objs)
      if (o && o->IsAlive() && objects_.count(o)) DestroySubtree(o);
  }
  // Compacting shifts indices, so it waits until no visit, start pass or routine step is under
  // way.
  if (iterating_ == 0) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    pending_awake_.erase(std::remove(pending_awake_.begin(), pending_awake_.end(), nullptr), pending_awake_.end());
  }
}

// ---------------------------------------------------------------- routines
namespace detail {
uint64_t RoutineFrame() { return Scene::Current() ? Scene::Current()->FrameCount() : 0; }
double RoutineClock() { return Scene::Current() ? Scene::Current()->Clock() : 0.0; }
void Suspend(Routine::promise_type& p, std::coroutine_handle<> h, RoutineWait w, double wake) {
  if (!p.state) return;
  // The handle is the innermost coroutine, so resuming continues inside a nested routine directly.
  // When that ends, its final awaiter passes control to the routine awaiting it.
  p.state->resume_point = h;
  p.state->wait = w;
  p.state->wait_frame = RoutineFrame();
  p.state->wake_time = wake;
}
}  // namespace detail

RoutineId Scene::StartRoutine(Component* owner, Routine r) {
  if (!r.Valid()) return 0;
  if (!owner || !owner->IsAlive() || !owner->owner_->ActiveInHierarchy()) {
    Log::Error("StartRoutine: " + std::string(owner && owner->owner_ ? owner->owner_->Name() : "?") +
               " is inactive; the routine does not run");
    return 0;
  }
  auto e = std::make_unique<RoutineEntry>();
  e->state.id = ++next_routine_;
  e->state.owner = owner;
  e->owner_life = owner->LifeToken();
  e->routine = std::move(r);
  // Has to be set before the first step, because a wait inside the routine is recorded through
  // this pointer.
  e->routine.handle().promise().state = &e->state;
  // A routine is created suspended at its beginning, so its own handle is the first point to
  // resume.
  e->state.resume_point = e->routine.handle();
  RoutineEntry* raw = e.get();
  routines_.push_back(std::move(e));
  RoutineId id = raw->state.id;
  Resume(*raw);
  return id;
}

void Scene::Resume(RoutineEntry& e) {
  if (e.state.stopped || e.state.wait == RoutineWait::Done) return;
  auto h = e.state.resume_point;
  // Cleared so that just a new wait made during this step can bring the routine up in a later
  // phase.
  e.state.wait = RoutineWait::None;
  // Keeps entries and component slots from being removed while the coroutine body is running.
  ++iterating_;
  h.resume();
  --iterating_;
  auto top = e.routine.handle();
  if (top.done()) {
    e.state.wait = RoutineWait::Done;
    // An exception in a nested routine is rethrown in the one awaiting it, so whatever nobody
    // caught ends up in the top promise and is logged here.
    if (auto err = top.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& ex) {
        Log::Error(std::string("Exception in routine of ") + (e.owner_life->alive ? e.state.owner->Owner()->Name() : "?") +
                   ": " + ex.what());
      } catch (...) {
        Log::Error("Unknown exception in a routine");
      }
    }
  }
}

void Scene::StopRoutine(RoutineId id) {
  // Just marks the entry; RunRoutines destroys the frame later. That lets a routine stop itself in
  // the middle of its own step.
  for (auto& e : routines_)
    if (e->state.id == id) e->state.stopped = true;
}

void Scene::StopRoutinesOf(Component* owner) {
  for (auto& e : routines_)
    if (e->state.owner == owner) e->state.stopped = true;
}

bool Scene::IsRoutineRunning(RoutineId id) const {
  for (auto& e : routines_)
    if (e->state.id == id) return !e->state.stopped && e->state.wait != RoutineWait::Done;
  return false;
}

size_t Scene::RoutineCount() const {
  size_t n = 0;
  for (auto& e : routines_)
    if (!e->state.stopped && e->state.wait != RoutineWait::Done) ++n;
  return n;
}

void Scene::InvokeLater(Component* owner, std::function<void()> fn, float delay) {
  if (!owner || !owner->owner_->ActiveInHierarchy()) return;
  // The frame is recorded because a call fires in a later frame at the earliest, even with a delay
  // of 0.
  delayed_.push_back({owner, owner->LifeToken(), std::move(fn), clock_ + delay, frame_});
}

void Scene::RunRoutines(RoutineWait which) {
  // Only routines waiting before this phase began resume in it.
  std::vector<RoutineEntry*> due;
  for (auto& e : routines_) {
    auto& s = e->state;
    if (s.stopped || !e->owner_life->alive) continue;
    if (which == RoutineWait::EndOfFrame) {
      if (s.wait == RoutineWait::EndOfFrame) due.push_back(e.get());
    } else if (s.wait == RoutineWait::NextFrame && s.wait_frame < frame_) {
      // A wait requested in frame 7 has wait_frame 7 and comes due once frame_ is 8, not in a
      // later phase of frame 7.
      due.push_back(e.get());
    } else if (s.wait == RoutineWait::Seconds && s.wait_frame < frame_ && clock_ + 1e-9 >= s.wake_time) {
      // Half a second asked for at clock 2.0 is due at 2.5. The small tolerance lets a clock that
      // falls short by rounding alone count as having arrived.
      due.push_back(e.get());
    }
  }
  // The pointers stay valid if a step starts new routines, since entries are heap objects and are
  // erased further down. Resume itself skips one that an earlier step has stopped.
  for (auto* e : due) Resume(*e);

  if (which != RoutineWait::EndOfFrame) {
    std::vector<Delayed> fire;
    for (auto& d : delayed_)
      if (!d.cancelled && d.owner_life->alive && d.frame < frame_ && clock_ + 1e-9 >= d.due) {
        // Copied out before running, because a call may schedule another and so move the storage
        // of delayed_.
        fire.push_back(d);
        d.cancelled = true;
      }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const Delayed& d) { return d.cancelled || !d.owner_life->alive; }),
                   delayed_.end());
    // The owner is checked again, as an earlier call in this batch may have destroyed it.
    for (auto& d : fire)
      if (d.owner_life->alive) {
        try {
          d.fn();
        } catch (const std::exception& ex) {
          Log::Error(std::string("Exception in a delayed call: ") + ex.what());
        }
      }
  }

  // Erasing an entry destroys its coroutine frame, which must not happen while a step is still
  // executing further up the call stack.
  if (iterating_ == 0) {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::unique_ptr<RoutineEntry>& e) {
                                     return e->state.stopped || e->state.wait == RoutineWait::Done ||
                                            !e->owner_life->alive;
                                   }),
                    routines_.end());
  }
}

}  // namespace tv
