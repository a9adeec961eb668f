/*
 * Answers ray and overlap queries against the current scene's colliders, in 3D and in 2D.
 * Colliders enter a per-scene list when they join a scene and drop out when they leave; a query
 * walks that list, filters by activity, layer and trigger rules, and passes the survivors to a
 * test for their shape. Rays against 3D boxes, meshes and 2D boxes are solved in the collider's
 * local space, while spheres, capsules and circles are first reduced to world-space centers,
 * segments and radii. Ray hits come back nearest first, with ties in join order, and overlap lists
 * come back in join order. Whether triggers count by default is kept in the platform context,
 * separately for 3D and 2D.
 */
#include "platform/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/context.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace tv {

namespace {

// Each scene's colliders, in the order they joined it.
struct Colliders3D {
  // Plain pointers that own nothing: an entry must be taken out before its collider is destroyed,
  // which is the job of OnLeaveScene.
  std::vector<Collider*> list;
};
struct Colliders2D {
  std::vector<Collider2D*> list;
};

// The current scene's registry (an empty one when there is no scene).
template <typename R>
auto& RegistryOf() {
  static R none;  // nothing joins it
  if (Scene* scene = Scene::Current()) return scene->Service<R>().list;
  return none.list;
}
// The reference is to the live list, so a collider that joins or leaves while it is being walked
// invalidates the iteration. The raycasts walk a copy for that reason; the overlap queries walk
// the list itself and call nothing but filters and shape tests on the way.
std::vector<Collider*>& Registry3D() { return RegistryOf<Colliders3D>(); }
std::vector<Collider2D*>& Registry2D() { return RegistryOf<Colliders2D>(); }

// Keeps the order of the remaining colliders, which decides ties between hits and the result of
// Physics2D::OverlapPoint. A pointer that is not in the list changes nothing.
template <typename C>
void Remove(std::vector<C*>& list, const C* c) {
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

// Held by the platform context, so each context has its own pair of settings, both starting out as
// true.
struct State {
  bool hit_triggers = true;
  bool hit_triggers_2d = true;
};
State& S() { return PlatformContext::Current().Get<State>(); }

// The filter shared by the 3D and 2D queries. A collider without an owner is skipped before its
// layer is read.
template <typename C>
bool Considered(const C* c, uint32_t mask) {
  SceneObject* o = c->Owner();
  if (!o || !c->IsActiveAndEnabled()) return false;
  int layer = o->Layer();
  // The range check comes before the shift because shifting a 32-bit value by a negative count or
  // by 32 and more is undefined. Layer 3, for example, needs bit 8 in the mask.
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// The registry's colliders a query on every layer would consider.
template <typename C>
std::vector<C*> ActiveOf(const std::vector<C*>& registry) {
  std::vector<C*> out;
  for (C* c : registry)
    if (Considered(c, Layers::kEverything)) out.push_back(c);
  return out;
}

// An explicit Collide or Ignore from the caller wins; with any other value the global setting
// decides. Colliders that are not triggers pass in every case.
bool TriggerAllowed(bool is_trigger, QueryTriggerInteraction q, bool global) {
  if (!is_trigger) return true;
  if (q == QueryTriggerInteraction::Collide) return true;
  if (q == QueryTriggerInteraction::Ignore) return false;
  return global;
}

// Linear part of a matrix and its cofactor (det * inverse transpose): the
// cofactor maps the cross product of two local edges to the cross product
// of the mapped edges, so it carries normals and their facing.
glm::mat3 Linear(const Matrix4x4& m) { return glm::mat3(m); }
// For a scale of (2, 1, 1) the columns become (1, 0, 0), (0, 2, 0) and (0, 0, 2), so the normal
// (1, 1, 0) maps to (1, 2, 0), which is still perpendicular to the stretched surface. The result
// is not unit length; callers normalize it.
glm::mat3 Cofactor(const glm::mat3& a) {
  glm::mat3 c;
  c[0] = glm::cross(a[1], a[2]);
  c[1] = glm::cross(a[2], a[0]);
  c[2] = glm::cross(a[0], a[1]);
  return c;
}

// Guards the matrix inversions of the ray tests: an object flattened to zero scale on one axis
// cannot be hit by a ray through them. The determinant is a product of three scales, so a uniform
// scale of 0.0001 gives about 1e-12 and sits right at the limit.
bool Invertible(const glm::mat3& a) { return std::fabs(glm::determinant(a)) > 1e-12f; }

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Slab test against the box [mn, mx] for the ray o + t d (d need not be
// unit). Gives the entry t and the entry axis; false when missed, behind, or
// when the origin is inside.
bool SlabEntry(const Vector3& o, const Vector3& d, const Vector3& mn, const Vector3& mx, float& t_enter,
               int& axis) {
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces can't be divided by its component. It misses when the
    // origin lies outside the slab; otherwise this axis places no limit on t.
    if (std::fabs(d[i]) < 1e-20f) {
      if (o[i] < mn[i] || o[i] > mx[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (mn[i] - o[i]) * inv, t2 = (mx[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // The entry point is the latest of the per-axis entries, and the axis that supplied it names
    // the face that was hit. With o = (-3, 0, 0), d = (2, 0, 0) and a box from -1 to 1, x gives t
    // from 1 to 2, so the entry is t = 1 on axis 0.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 || tmin < 0.0f) return false;  // parallel inside, or starting inside
  t_enter = tmin;
  return true;
}

// Ray against a sphere; the entry distance when the origin is outside.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
  // Solves t² + 2bt + cc = 0, which holds only for a unit d. From (0, 0, -5) along +z to a unit
  // sphere at the origin, b = -5, cc = 24 and the discriminant is 1, so t = 5 - 1 = 4.
  Vector3 oc = o - c;
  float b = glm::dot(oc, d);
  float cc = glm::dot(oc, oc) - r * r;
  if (cc <= 0.0f) return false;  // inside
  if (b > 0.0f) return false;    // pointing away
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  return t >= 0.0f;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // A segment shrunk to a point, as a capsule no taller than its diameter has, would divide by
  // zero below.
  if (len2 < 1e-20f) return a;
  float t = Mathf::Clamp01(glm::dot(p - a, ab) / len2);
  return a + ab * t;
}

// Ray (unit d) against the capsule of segment a-b and radius r.
bool RayCapsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float& t_out) {
  // The capsule is the union of a cylinder and two end spheres, so its entry is the smallest entry
  // among those parts. An origin inside has to be rejected here, since it may be inside one part
  // and still in front of another, which would then report a false entry.
  if (Vec3::Distance(o, ClosestOnSegment(o, a, b)) <= r) return false;  // inside
  float best = std::numeric_limits<float>::infinity();
  Vector3 ab = b - a;
  float len = glm::length(ab);
  if (len > 1e-6f) {
    Vector3 axis = ab / len;
    // Components perpendicular to the axis.
    Vector3 ao = o - a;
    // Removing the components along the axis turns the cylinder test into a circle test in the
    // perpendicular plane. The remaining direction is no longer unit length, hence the full
    // quadratic with qa. A ray along the axis leaves qa near zero and can only enter through the
    // end spheres.
    Vector3 dp = d - axis * glm::dot(d, axis);
    Vector3 op = ao - axis * glm::dot(ao, axis);
    float qa = glm::dot(dp, dp), qb = 2.0f * glm::dot(dp, op), qc = glm::dot(op, op) - r * r;
    if (qa > 1e-12f) {
      float disc = qb * qb - 4 * qa * qc;
      if (disc >= 0.0f) {
        float t = (-qb - std::sqrt(disc)) / (2 * qa);
        if (t >= 0.0f) {
          float h = glm::dot(ao + d * t, axis);
          // The quadratic describes an endless cylinder, so a hit counts only between the two
          // segment ends; beyond them the spheres decide.
          if (h >= 0.0f && h <= len) best = t;
        }
      }
    }
  }
  float t;
  if (RaySphere(o, d, a, r, t)) best = std::min(best, t);
  if (RaySphere(o, d, b, r, t)) best = std::min(best, t);
  if (!std::isfinite(best)) return false;
  t_out = best;
  return true;
}

// An oriented box for overlap tests.
struct Obb {
  Vector3 c;
  Vector3 axis[3];
  Vector3 e;
};

// The length of each matrix column is the scale on that axis and goes into the half extents,
// leaving unit axes. A local size of 2 under a scale of 3 gives a half extent of 3.
Obb ObbFromMatrix(const Matrix4x4& m, const Vector3& local_center, const Vector3& local_size) {
  Obb b;
  b.c = Mat4::MultiplyPoint3x4(m, local_center);
  for (int i = 0; i < 3; ++i) {
    Vector3 col(m[i]);
    float len = glm::length(col);
    // A column of zero length has no direction. The coordinate axis stands in for it with a half
    // extent of 0, so that no NaN reaches the overlap tests.
    b.axis[i] = len > 1e-12f ? col / len : Vector3(i == 0, i == 1, i == 2);
    b.e[i] = std::fabs(local_size[i]) * 0.5f * len;
  }
  return b;
}

// Clamps the offset from the center along each box axis. With perpendicular axes a point inside
// comes back as itself, up to rounding, so its distance to the box is 0.
Vector3 ClosestOnObb(const Obb& b, const Vector3& p) {
  Vector3 d = p - b.c;
  Vector3 q = b.c;
  for (int i = 0; i < 3; ++i) q += b.axis[i] * Mathf::Clamp(glm::dot(d, b.axis[i]), -b.e[i], b.e[i]);
  return q;
}

bool ObbOverlap(const Obb& a, const Obb& b) {
  // Separating axis test over the 15 candidate axes.
  float R[3][3], AR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.axis[i], b.axis[j]);
      // The small addition matters when two edges are nearly parallel: their cross product is then
      // almost zero, and rounding alone could make the axis seem to separate boxes that overlap.
      AR[i][j] = std::fabs(R[i][j]) + 1e-6f;
    }
  Vector3 tw = b.c - a.c;
  float t[3] = {glm::dot(tw, a.axis[0]), glm::dot(tw, a.axis[1]), glm::dot(tw, a.axis[2])};
  for (int i = 0; i < 3; ++i) {
    float ra = a.e[i], rb = b.e[0] * AR[i][0] + b.e[1] * AR[i][1] + b.e[2] * AR[i][2];
    // The strict comparison makes boxes that just touch count as overlapping.
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = a.e[0] * AR[0][j] + a.e[1] * AR[1][j] + a.e[2] * AR[2][j], rb = b.e[j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Tests the axis a.axis[i] x b.axis[j] without building it. The box's own edge along that
      // axis adds nothing to its projection, so only the other two extents of each box appear.
      int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = a.e[i1] * AR[i2][j] + a.e[i2] * AR[i1][j];
      float rb = b.e[j1] * AR[i][j2] + b.e[j2] * AR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  return true;
}

float SegmentObbDistance(const Vector3& a, const Vector3& b, const Obb& box) {
  // The distance to a convex set is convex along a line: ternary search.
  auto dist = [&](float s) {
    Vector3 p = a + (b - a) * s;
    return Vec3::Distance(p, ClosestOnObb(box, p));
  };
  float lo = 0.0f, hi = 1.0f;
  // Each step keeps two thirds of the interval, so 60 steps shrink it to about 3e-11 of its
  // length, beyond float precision near the middle of the segment.
  for (int i = 0; i < 60; ++i) {
    float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
    if (dist(m1) < dist(m2)) hi = m2;
    else lo = m1;
  }
  // Sampling both ends as well gives the exact answer when the nearest point is an end, which the
  // search only approaches.
  return std::min({dist(0.0f), dist(1.0f), dist((lo + hi) * 0.5f)});
}

// Takes the first renderer that has something to show: mesh, then skinned mesh, then sprite. A
// MeshRenderer without a mesh falls through to the others, and out is left alone when false is
// returned.
bool LocalRendererBounds(const SceneObject* o, Bounds& out) {
  if (auto* mr = o->GetComponent<MeshRenderer>()) {
    (void)mr;
    if (auto* mf = o->GetComponent<MeshFilter>(); mf && mf->SharedMesh()) {
      out = mf->SharedMesh()->GetBounds();
      return true;
    }
  }
  if (auto* smr = o->GetComponent<SkinnedMeshRenderer>(); smr && smr->SharedMesh()) {
    out = smr->LocalBounds();
    return true;
  }
  if (auto* sr = o->GetComponent<SpriteRenderer>(); sr && sr->GetSprite()) {
    out = sr->GetSprite()->GetBounds();
    return true;
  }
  return false;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->GetTransform() : nullptr; }
SceneObject* RaycastHit::gameObject() const { return collider ? collider->Owner() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->GetTransform() : nullptr; }

// ---------------------------------------------------------------- colliders

Collider::Collider() = default;
// The copy takes over the trigger flag but is not put in a list here; that happens when it joins a
// scene itself.
Collider::Collider(const Collider& o) : Component(o), is_trigger_(o.is_trigger_) {}
Collider::~Collider() = default;
void Collider::OnJoinScene(Scene& scene) { scene.Service<Colliders3D>().list.push_back(this); }
void Collider::OnLeaveScene(Scene& scene) { Remove(scene.Service<Colliders3D>().list, this); }

Vector3 SphereCollider::WorldCenter() const { return GetTransform()->TransformPoint(center); }
// The largest scale component applies to the whole radius, so the shape stays a sphere under
// uneven scaling. A radius of 0.5 with a scale of (1, -3, 2) gives 1.5.
float SphereCollider::WorldRadius() const { return std::fabs(radius) * MaxAbs(GetTransform()->LossyScale()); }

Bounds SphereCollider::WorldBounds() const { return Bounds(WorldCenter(), Vector3(WorldRadius() * 2.0f)); }

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float max_distance) const {
  Vector3 c = WorldCenter();
  float r = WorldRadius();
  float t;
  if (!RaySphere(ray.origin, ray.direction, c, r, t) || t > max_distance) return false;
  hit.collider = const_cast<SphereCollider*>(this);
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = Vec3::Normalize(hit.point - c);
  hit.triangleIndex = -1;
  return true;
}

Vector3 SphereCollider::ClosestPoint(const Vector3& p) const {
  Vector3 c = WorldCenter();
  float r = WorldRadius();
  Vector3 d = p - c;
  float len = glm::length(d);
  // A point inside is its own closest point, which gives OverlapSphere a distance of 0. Past that
  // test len is greater than r, and so never zero in the division.
  return len <= r ? p : c + d * (r / len);
}

// Sets fitted_ on success, so a fit made before Awake is not repeated there. Without an owner or
// usable renderer bounds, the center and size keep their values.
bool BoxCollider::FitToRenderer() {
  Bounds b;
  if (!Owner() || !LocalRendererBounds(Owner(), b)) return false;
  center_ = b.center;
  size_ = b.size();
  fitted_ = true;
  return true;
}

void BoxCollider::Awake() {
  if (!fitted_) FitToRenderer();
  // Set even when nothing was found to fit, so a later Awake leaves the box as it is.
  fitted_ = true;
}

Bounds BoxCollider::WorldBounds() const {
  return Bounds(center_, glm::abs(size_)).Transformed(GetTransform()->LocalToWorldMatrix());
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float max_distance) const {
  const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
  glm::mat3 lin = Linear(m);
  if (!Invertible(lin)) return false;
  Matrix4x4 inv = glm::inverse(m);
  Vector3 o = Mat4::MultiplyPoint3x4(inv, ray.origin);
  // The direction is deliberately not normalized after the inverse transform: the same t then fits
  // both spaces and, for a unit world direction, is the world distance. At a scale of 0.5, a world
  // origin 1.5 in front of the center becomes 3 with a direction of length 2; a face at local
  // distance 1 is met at t = 1, just as in the world.
  Vector3 d = Mat4::MultiplyVector(inv, ray.direction);
  Vector3 half = glm::abs(size_) * 0.5f;
  float t;
  int axis;
  if (!SlabEntry(o, d, center_ - half, center_ + half, t, axis) || t > max_distance) return false;
  Vector3 n(0.0f);
  // A ray moving in the positive direction enters through the low face, whose outward normal
  // points the negative way.
  n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
  hit.collider = const_cast<BoxCollider*>(this);
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  Vector3 wn = Cofactor(lin) * n;
  if (glm::determinant(lin) < 0.0f) wn = -wn;  // a mirrored box keeps its outward normals
  hit.normal = Vec3::Normalize(wn);
  hit.triangleIndex = -1;
  return true;
}

Vector3 BoxCollider::ClosestPoint(const Vector3& p) const {
  Obb b = ObbFromMatrix(GetTransform()->LocalToWorldMatrix(), center_, size_);
  return ClosestOnObb(b, p);
}

// Reduces the capsule to a world segment and a radius, which the ray, closest point and overlap
// tests share. Values of direction outside 0 to 2 are clamped to the nearest axis.
void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& r) const {
  Transform* t = GetTransform();
  Vector3 s = glm::abs(t->LossyScale());
  int ax = Mathf::Clamp(direction, 0, 2);
  float side = 0.0f;
  for (int i = 0; i < 3; ++i)
    if (i != ax) side = std::max(side, s[i]);
  r = std::fabs(radius) * side;
  // The height includes both round ends, so the radius comes off each half. Height 2 and radius
  // 0.5 at scale 1 leave a half segment of 0.5. With a scale of 2 across the axis the radius is 1,
  // nothing is left, and the capsule becomes a sphere.
  float half = std::max(std::fabs(height) * s[ax] * 0.5f - r, 0.0f);
  Vector3 local_axis(0.0f);
  local_axis[ax] = 1.0f;
  Vector3 c = t->TransformPoint(center);
  Vector3 w = Vec3::Normalize(t->TransformDirection(local_axis));
  a = c - w * half;
  b = c + w * half;
}

Bounds CapsuleCollider::WorldBounds() const {
  Vector3 a, b;
  float r;
  WorldSegment(a, b, r);
  Bounds out;
  out.SetMinMax(glm::min(a, b) - Vector3(r), glm::max(a, b) + Vector3(r));
  return out;
}

bool CapsuleCollider::Raycast(const Ray& ray, RaycastHit& hit, float max_distance) const {
  Vector3 a, b;
  float r;
  WorldSegment(a, b, r);
  float t;
  if (!RayCapsule(ray.origin, ray.direction, a, b, r, t) || t > max_distance) return false;
  hit.collider = const_cast<CapsuleCollider*>(this);
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  // Measuring from the nearest point of the segment gives the right normal for the cylinder wall
  // and the round ends alike.
  hit.normal = Vec3::Normalize(hit.point - ClosestOnSegment(hit.point, a, b));
  hit.triangleIndex = -1;
  return true;
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& p) const {
  Vector3 a, b;
  float r;
  WorldSegment(a, b, r);
  Vector3 q = ClosestOnSegment(p, a, b);
  Vector3 d = p - q;
  float len = glm::length(d);
  return len <= r ? p : q + d * (r / len);
}

void MeshCollider::SetSharedMesh(std::shared_ptr<tv::Mesh> m) {
  mesh_ = std::move(m);
  // Records that a choice was made, even a null one, so that Awake does not replace it with the
  // object's own mesh.
  set_ = true;
}

void MeshCollider::Awake() {
  if (set_ || mesh_) return;
  // A MeshFilter takes precedence even when its mesh is null; the skinned mesh is consulted only
  // if there is no filter.
  if (auto* mf = GetComponent<MeshFilter>()) mesh_ = mf->SharedMesh();
  else if (auto* smr = GetComponent<SkinnedMeshRenderer>()) mesh_ = smr->SharedMesh();
}

Bounds MeshCollider::WorldBounds() const {
  if (!mesh_) return Bounds(GetTransform()->Position(), Vector3(0.0f));
  return mesh_->GetBounds().Transformed(GetTransform()->LocalToWorldMatrix());
}

bool MeshCollider::Raycast(const Ray& ray, RaycastHit& hit, float max_distance) const {
  if (!mesh_) return false;
  const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
  glm::mat3 lin = Linear(m);
  if (!Invertible(lin)) return false;
  Matrix4x4 inv = glm::inverse(m);
  Vector3 o = Mat4::MultiplyPoint3x4(inv, ray.origin);
  Vector3 d = Mat4::MultiplyVector(inv, ray.direction);

  // Bounds first (the origin may be inside them).
  const Bounds& lb = mesh_->GetBounds();
  {
    // The padding gives a flat mesh such as a quad some thickness, so rounding does not make the
    // ray miss its bounds.
    Vector3 mn = lb.min() - Vector3(1e-4f), mx = lb.max() + Vector3(1e-4f);
    bool inside = glm::all(glm::greaterThanEqual(o, mn)) && glm::all(glm::lessThanEqual(o, mx));
    float tb;
    int axis;
    // SlabEntry reports false for an origin inside the box, so that case has to be let through
    // separately.
    if (!inside && !SlabEntry(o, d, mn, mx, tb, axis)) return false;
  }

  glm::mat3 cof = Cofactor(lin);
  const auto& v = mesh_->Vertices();
  std::vector<uint32_t> tri = mesh_->GetTriangles();
  // Starting at the range limit makes one comparison reject hits that are too far as well as hits
  // behind a nearer triangle.
  float best = max_distance;
  int best_tri = -1;
  Vector3 best_n(0.0f);
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    // Triangles that refer to vertices the mesh does not have are skipped instead of read out of
    // bounds.
    if (tri[i] >= v.size() || tri[i + 1] >= v.size() || tri[i + 2] >= v.size()) continue;
    const Vector3& p0 = v[tri[i]];
    Vector3 e1 = v[tri[i + 1]] - p0, e2 = v[tri[i + 2]] - p0;
    Vector3 nl = glm::cross(e1, e2);
    // The cofactor gives the cross product of the world-space edges, so facing follows the winding
    // as it appears in the world. Unlike in the box test, the sign is not turned back for a
    // mirrored object.
    Vector3 nw = cof * nl;
    if (glm::dot(nw, ray.direction) >= 0.0f) continue;  // back face or edge-on
    // Moller-Trumbore on the local ray (t is the world distance).
    Vector3 pv = glm::cross(d, e2);
    float det = glm::dot(e1, pv);
    if (std::fabs(det) < 1e-20f) continue;
    float inv_det = 1.0f / det;
    Vector3 tv_ = o - p0;
    float u = glm::dot(tv_, pv) * inv_det;
    // u and w are the weights of the second and third corner. The point lies in the triangle when
    // neither is negative and their sum is at most 1.
    if (u < 0.0f || u > 1.0f) continue;
    Vector3 qv = glm::cross(tv_, e1);
    float w = glm::dot(d, qv) * inv_det;
    if (w < 0.0f || u + w > 1.0f) continue;
    float t = glm::dot(e2, qv) * inv_det;
    if (t < 0.0f || t > best) continue;
    best = t;
    best_tri = static_cast<int>(i / 3);
    best_n = nw;
  }
  if (best_tri < 0) return false;
  hit.collider = const_cast<MeshCollider*>(this);
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  hit.normal = Vec3::Normalize(best_n);
  hit.triangleIndex = best_tri;
  return true;
}

// Works on the world-aligned bounds, not the triangles, so OverlapSphere can report a mesh whose
// surface the sphere does not reach.
Vector3 MeshCollider::ClosestPoint(const Vector3& p) const { return WorldBounds().ClosestPoint(p); }

// ---------------------------------------------------------------- 3D queries

bool Physics::QueriesHitTriggers() { return S().hit_triggers; }
void Physics::SetQueriesHitTriggers(bool hit) { S().hit_triggers = hit; }

std::vector<Collider*> Physics::ActiveColliders() { return ActiveOf(Registry3D()); }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float max_distance, uint32_t mask,
                                            QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  // Turns away non-finite input and directions too short to be unit vectors. The direction is not
  // normalized here, and the sphere and capsule tests rely on its length being 1.
  if (!Vec3::IsFinite(ray.origin) || !Vec3::IsFinite(ray.direction) || Vec3::SqrMagnitude(ray.direction) < 0.5f)
    return hits;
  // A snapshot: hit handlers may add or remove colliders.
  std::vector<Collider*> colliders = Registry3D();
  for (Collider* c : colliders) {
    if (!Considered(c, mask) || !TriggerAllowed(c->IsTrigger(), q, S().hit_triggers)) continue;
    RaycastHit h;
    if (c->Raycast(ray, h, max_distance)) hits.push_back(h);
  }
  // A stable sort keeps colliders at equal distance in join order, so Raycast picks the same one
  // each time.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float max_distance, uint32_t mask,
                      QueryTriggerInteraction q) {
  auto hits = RaycastAll(ray, max_distance, mask, q);
  if (hits.empty()) return false;
  // Assigned only on a hit; after a miss the caller's struct is unchanged.
  hit = hits.front();
  return true;
}

bool Physics::Raycast(const Ray& ray, float max_distance, uint32_t mask) {
  RaycastHit h;
  return Raycast(ray, h, max_distance, mask);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& half, const Quaternion& rot,
                                           uint32_t mask, QueryTriggerInteraction q) {
  Obb box;
  box.c = center;
  glm::mat3 r = glm::mat3_cast(rot);
  for (int i = 0; i < 3; ++i) box.axis[i] = r[i];
  box.e = glm::abs(half);
  // From here each shape gets its own test against the query box: center distance for spheres,
  // segment distance for capsules and separating axes for boxes. Other kinds, such as mesh
  // colliders, are represented by their world-aligned bounds.
  std::vector<Collider*> out;
  for (Collider* c : Registry3D()) {
    if (!Considered(c, mask) || !TriggerAllowed(c->IsTrigger(), q, S().hit_triggers)) continue;
    bool hit = false;
    if (auto* s = dynamic_cast<SphereCollider*>(c)) {
      Vector3 wc = s->WorldCenter();
      hit = Vec3::Distance(ClosestOnObb(box, wc), wc) <= s->WorldRadius();
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
      Vector3 a, b;
      float rr;
      cap->WorldSegment(a, b, rr);
      hit = SegmentObbDistance(a, b, box) <= rr;
    } else if (auto* bc = dynamic_cast<BoxCollider*>(c)) {
      hit = ObbOverlap(box, ObbFromMatrix(bc->GetTransform()->LocalToWorldMatrix(), bc->Center(), bc->Size()));
    } else {
      Bounds wb = c->WorldBounds();
      hit = ObbOverlap(box, ObbFromMatrix(Mat4::Identity(), wb.center, wb.size()));
    }
    if (hit) out.push_back(c);
  }
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t mask,
                                              QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  for (Collider* c : Registry3D()) {
    if (!Considered(c, mask) || !TriggerAllowed(c->IsTrigger(), q, S().hit_triggers)) continue;
    // ClosestPoint returns the center itself when it lies inside a collider, so a sphere wholly
    // within one counts as overlapping.
    if (Vec3::Distance(c->ClosestPoint(center), center) <= radius) out.push_back(c);
  }
  return out;
}

// ---------------------------------------------------------------- 2D

namespace {

// The 2D affine part of an object's matrix: p' = A p + t.
struct Affine2 {
  glm::mat2 a{1.0f};
  Vector2 t{0.0f};
  Vector2 Apply(const Vector2& p) const { return a * p + t; }
};

Affine2 Affine2Of(const Transform* tr) {
  const Matrix4x4& m = tr->LocalToWorldMatrix();
  Affine2 r;
  // Keeps the x and y of the first two columns and drops z. An object turned 90 degrees about y
  // loses its first column, the determinant becomes 0, and the box queries that invert the matrix
  // report no hit.
  r.a = glm::mat2(Vector2(m[0]), Vector2(m[1]));
  r.t = Vector2(m[3]);
  return r;
}

}  // namespace

Collider2D::Collider2D() = default;
Collider2D::Collider2D(const Collider2D& o) : Component(o), offset(o.offset), is_trigger_(o.is_trigger_) {}
Collider2D::~Collider2D() = default;
void Collider2D::OnJoinScene(Scene& scene) { scene.Service<Colliders2D>().list.push_back(this); }
void Collider2D::OnLeaveScene(Scene& scene) { Remove(scene.Service<Colliders2D>().list, this); }

bool BoxCollider2D::OverlapPoint(const Vector2& p) const {
  Affine2 m = Affine2Of(GetTransform());
  if (std::fabs(glm::determinant(m.a)) < 1e-12f) return false;
  // The offset is in local units and comes off after the inverse. For a box of size 1 at (3, 0)
  // with scale 2, the point (3.9, 0) becomes 0.45, inside the half extent of 0.5.
  Vector2 l = glm::inverse(m.a) * (p - m.t) - offset;
  Vector2 h = glm::abs(size) * 0.5f;
  return std::fabs(l.x) <= h.x && std::fabs(l.y) <= h.y;
}

bool BoxCollider2D::Raycast2D(const Vector2& origin, const Vector2& dir, float max_distance, RaycastHit2D& hit) const {
  Affine2 m = Affine2Of(GetTransform());
  if (std::fabs(glm::determinant(m.a)) < 1e-12f) return false;
  glm::mat2 inv = glm::inverse(m.a);
  Vector2 o = inv * (origin - m.t) - offset;
  Vector2 d = inv * dir;
  Vector2 h = glm::abs(size) * 0.5f;
  // Unlike the 3D tests, a 2D ray that starts inside a collider hits it at distance 0, with the
  // normal facing back along the ray.
  if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y) {
    hit.collider = const_cast<BoxCollider2D*>(this);
    hit.distance = 0.0f;
    hit.point = origin;
    hit.normal = -dir;
    return true;
  }
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int axis = -1;
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(d[i]) < 1e-20f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 || tmin < 0.0f || tmin > max_distance) return false;
  Vector2 n(0.0f);
  n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
  // Normals go through the cofactor of A (2D: rotate the columns).
  glm::mat2 cof(Vector2(m.a[1][1], -m.a[1][0]), Vector2(-m.a[0][1], m.a[0][0]));
  Vector2 wn = cof * n;
  if (glm::determinant(m.a) < 0.0f) wn = -wn;
  hit.collider = const_cast<BoxCollider2D*>(this);
  hit.distance = tmin;
  hit.point = origin + dir * tmin;
  hit.normal = Vec2::Normalize(wn);
  return true;
}

Rect BoxCollider2D::WorldRect() const {
  Affine2 m = Affine2Of(GetTransform());
  Vector2 h = glm::abs(size) * 0.5f;
  Vector2 mn(std::numeric_limits<float>::infinity()), mx(-std::numeric_limits<float>::infinity());
  for (int i = 0; i < 4; ++i) {
    // The two low bits of i choose the signs of the corner: 1 is right and bottom, 2 is left and
    // top. All four are needed because rotation can make any of them the extreme.
    Vector2 p = m.Apply(offset + Vector2(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y));
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
}

Vector2 CircleCollider2D::WorldCenter() const { return Affine2Of(GetTransform()).Apply(offset); }

float CircleCollider2D::WorldRadius() const {
  Vector3 s = GetTransform()->LossyScale();
  return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(const Vector2& p) const {
  return Vec2::Distance(p, WorldCenter()) <= WorldRadius();
}

bool CircleCollider2D::Raycast2D(const Vector2& origin, const Vector2& dir, float max_distance,
                                 RaycastHit2D& hit) const {
  Vector2 c = WorldCenter();
  float r = WorldRadius();
  Vector2 oc = origin - c;
  float cc = glm::dot(oc, oc) - r * r;
  // Written before the outcome is known, so hit may be used only when the result is true.
  // RaycastAll passes a fresh struct for each collider.
  hit.collider = const_cast<CircleCollider2D*>(this);
  if (cc <= 0.0f) {
    hit.distance = 0.0f;
    hit.point = origin;
    hit.normal = -dir;
    return true;
  }
  float b = glm::dot(oc, dir);
  float disc = b * b - cc;
  if (b > 0.0f || disc < 0.0f) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0.0f || t > max_distance) return false;
  hit.distance = t;
  hit.point = origin + dir * t;
  hit.normal = Vec2::Normalize(hit.point - c);
  return true;
}

Rect CircleCollider2D::WorldRect() const {
  Vector2 c = WorldCenter();
  float r = WorldRadius();
  return Rect(c.x - r, c.y - r, 2 * r, 2 * r);
}

bool Physics2D::QueriesHitTriggers() { return S().hit_triggers_2d; }
void Physics2D::SetQueriesHitTriggers(bool hit) { S().hit_triggers_2d = hit; }

std::vector<Collider2D*> Physics2D::ActiveColliders() { return ActiveOf(Registry2D()); }

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                uint32_t mask) {
  std::vector<RaycastHit2D> hits;
  // Normalizing here lets the shape tests treat t as a distance, so callers may pass a direction
  // of any usable length. A result still shorter than 0.5 means there was no direction to follow.
  Vector2 dir = Vec2::Normalize(direction);
  if (Vec2::Magnitude(dir) < 0.5f || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hits;
  std::vector<Collider2D*> colliders = Registry2D();
  for (Collider2D* c : colliders) {
    if (!Considered(c, mask) || (c->IsTrigger() && !S().hit_triggers_2d)) continue;
    RaycastHit2D h;
    if (c->Raycast2D(origin, dir, distance, h)) {
      // A hit at distance 4 in a range of 10 gives 0.4. With an endless range the ratio has no
      // meaning and 0 is stored.
      h.fraction = std::isfinite(distance) && distance > 0.0f ? h.distance / distance : 0.0f;
      hits.push_back(h);
    }
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, uint32_t mask) {
  auto hits = RaycastAll(origin, direction, distance, mask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, uint32_t mask) {
  std::vector<RaycastHit2D> hits;
  if (std::fabs(ray.direction.z) < 1e-9f) return hits;
  std::vector<Collider2D*> colliders = Registry2D();
  for (Collider2D* c : colliders) {
    if (!Considered(c, mask) || (c->IsTrigger() && !S().hit_triggers_2d)) continue;
    // Each collider is treated as lying in the plane z = its object's world z. A ray from z = -10
    // along +z meets an object at z = 2 at t = 12, and the x and y there go to the 2D point test.
    float z = c->GetTransform()->LocalToWorldMatrix()[3].z;
    float t = (z - ray.origin.z) / ray.direction.z;
    if (t < 0.0f || t > distance) continue;
    Vector3 p = ray.GetPoint(t);
    if (!c->OverlapPoint(Vector2(p))) continue;
    RaycastHit2D h;
    h.collider = c;
    h.point = Vector2(p);
    h.distance = t;
    h.fraction = std::isfinite(distance) && distance > 0.0f ? t / distance : 0.0f;
    hits.push_back(h);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, uint32_t mask) {
  auto hits = GetRayIntersectionAll(ray, distance, mask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

Collider2D* Physics2D::OverlapPoint(const Vector2& p, uint32_t mask) {
  // Returns the first match in join order; depth plays no part in the choice.
  for (Collider2D* c : Registry2D())
    if (Considered(c, mask) && (!c->IsTrigger() || S().hit_triggers_2d) && c->OverlapPoint(p)) return c;
  return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapArea(const Vector2& a, const Vector2& b, uint32_t mask) {
  Vector2 mn = glm::min(a, b), mx = glm::max(a, b);
  std::vector<Collider2D*> out;
  for (Collider2D* c : Registry2D()) {
    if (!Considered(c, mask) || (c->IsTrigger() && !S().hit_triggers_2d)) continue;
    bool hit = false;
    if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) {
      Vector2 cc = circle->WorldCenter();
      // Clamping the center to the rectangle gives the rectangle's nearest point; a center inside
      // gives itself and a distance of 0.
      hit = Vec2::Distance(glm::clamp(cc, mn, mx), cc) <= circle->WorldRadius();
    } else if (auto* box = dynamic_cast<BoxCollider2D*>(c)) {
      // Separating axes: the rectangle's two and the box's two.
      Affine2 m = Affine2Of(box->GetTransform());
      Vector2 h = glm::abs(box->size) * 0.5f;
      Vector2 corners[4];
      for (int i = 0; i < 4; ++i) corners[i] = m.Apply(box->offset + Vector2(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y));
      Vector2 rect[4] = {mn, {mx.x, mn.y}, {mn.x, mx.y}, mx};
      Vector2 axes[4] = {{1, 0}, {0, 1}, Vec2::Normalize(m.a[0]), Vec2::Normalize(m.a[1])};
      hit = true;
      for (auto& ax : axes) {
        // An axis squashed to zero length has no direction to project on. The remaining axes still
        // decide.
        if (Vec2::Magnitude(ax) < 0.5f) continue;
        float a0 = std::numeric_limits<float>::infinity(), a1 = -a0, b0 = a0, b1 = -a0;
        for (auto& p : corners) {
          float v = glm::dot(p, ax);
          a0 = std::min(a0, v);
          a1 = std::max(a1, v);
        }
        for (auto& p : rect) {
          float v = glm::dot(p, ax);
          b0 = std::min(b0, v);
          b1 = std::max(b1, v);
        }
        // A gap between the two projected ranges on one axis proves the shapes apart, so the rest
        // can be skipped. Ranges that only touch count as an overlap.
        if (a1 < b0 || b1 < a0) {
          hit = false;
          break;
        }
      }
    } else {
      Rect r = c->WorldRect();
      hit = r.xMax() >= mn.x && r.xMin() <= mx.x && r.yMax() >= mn.y && r.yMin() <= mx.y;
    }
    if (hit) out.push_back(c);
  }
  return out;
}

}  // namespace tv
