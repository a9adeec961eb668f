#pragma once
// Colliders and ray casts, in 3D and in 2D.
//
// Colliders are components kept in their scene's registry; a cast tests
// every collider of the current scene whose object is active in the
// hierarchy, whose component is enabled and whose layer is in the mask. Triggers are hit unless the query says
// otherwise. A cast that starts inside a sphere, box or capsule does not hit
// that collider; mesh colliders are hit from their front faces only (the
// face whose normal, cross(b - a, c - a), points against the ray).
// Distances are world units along the (unit) ray direction.
#include <limits>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class Mesh;
class Collider;
class Collider2D;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  int triangleIndex = -1;  // mesh colliders: the triangle hit
  Transform* transform() const;
  SceneObject* gameObject() const;
};

// ---------------------------------------------------------------- 3D colliders

class Collider : public Component {
public:
  Collider();
  Collider(const Collider& o);
  ~Collider() override;

  bool IsTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool t) { is_trigger_ = t; }
  // World-space box around the collider.
  virtual Bounds WorldBounds() const = 0;
  // This collider alone; false when missed, beyond max_distance, or when
  // the ray starts inside a solid shape.
  virtual bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance) const = 0;
  // The point of the collider nearest to `p` (p itself when inside); mesh
  // colliders answer with their bounds.
  virtual Vector3 ClosestPoint(const Vector3& p) const = 0;

protected:
  void OnJoinScene(Scene& scene) override;
  void OnLeaveScene(Scene& scene) override;

private:
  bool is_trigger_ = false;
};

class SphereCollider final : public Collider {
public:
  Vector3 center{0.0f};
  float radius = 0.5f;

  Bounds WorldBounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance) const override;
  Vector3 ClosestPoint(const Vector3& p) const override;
  // World centre and radius (the radius scaled by the largest axis scale).
  Vector3 WorldCenter() const;
  float WorldRadius() const;
};

// A box in the object's local space. Added to an object that has a
// renderer, it takes the renderer's local bounds when it first wakes,
// unless its centre or size was set before.
class BoxCollider final : public Collider {
public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;
  Vector3 Center() const { return center_; }
  Vector3 Size() const { return size_; }
  void SetCenter(const Vector3& c) {
    center_ = c;
    fitted_ = true;
  }
  void SetSize(const Vector3& s) {
    size_ = s;
    fitted_ = true;
  }
  // Fits centre and size to the local bounds of the object's renderer;
  // false (nothing changed) when it has none.
  bool FitToRenderer();

  void Awake() override;
  Bounds WorldBounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance) const override;
  Vector3 ClosestPoint(const Vector3& p) const override;

private:
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
  bool fitted_ = false;
};

// A capsule along a local axis (0 x, 1 y, 2 z): `height` is the full length
// including both caps.
class CapsuleCollider final : public Collider {
public:
  Vector3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  Bounds WorldBounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance) const override;
  Vector3 ClosestPoint(const Vector3& p) const override;
  // World end points of the core segment and the world radius.
  void WorldSegment(Vector3& a, Vector3& b, float& r) const;
};

// Triangles in the object's local space. Takes the mesh of the object's
// MeshFilter when it first wakes, unless a mesh was set.
class MeshCollider final : public Collider {
public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider&) = default;
  const std::shared_ptr<tv::Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<tv::Mesh> m);

  void Awake() override;
  Bounds WorldBounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance) const override;
  Vector3 ClosestPoint(const Vector3& p) const override;

private:
  std::shared_ptr<tv::Mesh> mesh_;
  bool set_ = false;
};

// ---------------------------------------------------------------- 3D queries

class Physics {
public:
  // Every layer but "Ignore Raycast" (2).
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Whether casts hit triggers when the query says UseGlobal (default true).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The nearest hit along the ray.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance = kInfinity,
                      uint32_t layer_mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float max_distance = kInfinity, uint32_t layer_mask = kDefaultRaycastLayers);
  // Every collider hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float max_distance = kInfinity,
                                            uint32_t layer_mask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders whose shape overlaps the oriented box (centre, half size,
  // rotation); spheres and capsules exactly, meshes by their bounds.
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& half_extents,
                                           const Quaternion& rotation = Quat::Identity(),
                                           uint32_t layer_mask = Layers::kEverything,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              uint32_t layer_mask = Layers::kEverything,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every collider the queries consider now (current scene, active, enabled).
  static std::vector<Collider*> ActiveColliders();
};

// ---------------------------------------------------------------- 2D

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point{0.0f};
  Vector2 normal{0.0f};
  float distance = 0.0f;
  float fraction = 0.0f;  // distance / the cast's length (0 for an endless cast)
  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;
};

// 2D colliders lie in the object's x-y plane (world x and y; the rotation
// about z and the x and y scale apply). A 2D cast starting inside a collider
// hits it at the origin with distance 0 and the normal against the ray.
class Collider2D : public Component {
public:
  Collider2D();
  Collider2D(const Collider2D& o);
  ~Collider2D() override;

  Vector2 offset{0.0f};
  bool IsTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool t) { is_trigger_ = t; }

  virtual bool OverlapPoint(const Vector2& p) const = 0;
  // Entry distance of a 2D ray (0 when it starts inside); false on a miss.
  virtual bool Raycast2D(const Vector2& origin, const Vector2& dir, float max_distance, RaycastHit2D& hit) const = 0;
  // The world rectangle around the collider.
  virtual Rect WorldRect() const = 0;

protected:
  void OnJoinScene(Scene& scene) override;
  void OnLeaveScene(Scene& scene) override;

private:
  bool is_trigger_ = false;
};

class BoxCollider2D final : public Collider2D {
public:
  Vector2 size{1.0f};
  bool OverlapPoint(const Vector2& p) const override;
  bool Raycast2D(const Vector2& origin, const Vector2& dir, float max_distance, RaycastHit2D& hit) const override;
  Rect WorldRect() const override;
};

class CircleCollider2D final : public Collider2D {
public:
  float radius = 0.5f;
  bool OverlapPoint(const Vector2& p) const override;
  bool Raycast2D(const Vector2& origin, const Vector2& dir, float max_distance, RaycastHit2D& hit) const override;
  Rect WorldRect() const override;
  Vector2 WorldCenter() const;
  float WorldRadius() const;
};

class Physics2D {
public:
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The nearest hit of a ray in the plane; an empty hit when none.
  static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                              float distance = Physics::kInfinity, uint32_t layer_mask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                              float distance = Physics::kInfinity,
                                              uint32_t layer_mask = kDefaultRaycastLayers);
  // A 3D ray against the 2D colliders, each taken in the plane z = its
  // object's world z; nearest first. Distances are along the 3D ray.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = Physics::kInfinity,
                                         uint32_t layer_mask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = Physics::kInfinity,
                                                         uint32_t layer_mask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(const Vector2& p, uint32_t layer_mask = Layers::kEverything);
  // Colliders whose world rectangle overlaps the rectangle between the corners.
  static std::vector<Collider2D*> OverlapArea(const Vector2& a, const Vector2& b,
                                              uint32_t layer_mask = Layers::kEverything);
  static std::vector<Collider2D*> ActiveColliders();
};

}  // namespace tv
