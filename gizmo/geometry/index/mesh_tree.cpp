/*
 * Sorts a mesh's triangles into a tree of boxes and answers ray and vertex queries from it. Build
 * copies the finite triangles and calls Split on one node after another; Split reorders the
 * triangles in place, so a leaf needs just a start and a count. Queries build a missing tree
 * first, work in model space and turn their results back to world space where asked. Vertex
 * queries share a stack and stamps held in the tree, so two of them must not run on one tree at
 * the same time.
 */
#include "gizmo/geometry/index/mesh_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/index/gx_mesh.h"
#include "gizmo/geometry/helpers/matrix_ex.h"
#include "gizmo/geometry/helpers/ray_ex.h"
#include "gizmo/geometry/maths/triangle_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "platform/scene.h"

namespace tv {

// ---------------------------------------------------------------- records

MeshTriangle::MeshTriangle(const std::array<Vector3, 3>& vertices, int triangleIndex,
                           const std::array<int, 3>& vertIndices)
    : _vertices(vertices), _triangleIndex(triangleIndex), _vertIndices(vertIndices) {
  _normal = Vec3::Normalize(glm::cross(vertices[1] - vertices[0], vertices[2] - vertices[0]));
}

MeshRayHit::MeshRayHit(const Ray& ray, int triangleIndex, float distance, const Vector3& normal)
    : HitTriangleIndex(triangleIndex),
      HitPoint(ray.GetPoint(distance)),
      HitEnter(distance),
      HitNormal(Vec3::Normalize(normal)) {}

MeshTransform::MeshTransform(const Transform& transform)
    : _position(transform.Position()), _rotation(transform.Rotation()), _scale(transform.LossyScale()) {}

Vector3 MeshTransform::TransformPoint(const Vector3& p) const { return _rotation * (p * _scale) + _position; }

// Undoes TransformPoint in reverse order: position, rotation, scale. With scale (2, 1, 1),
// position (1, 0, 0) and no rotation, x = 5 gives (5 - 1) * 0.5 = 2, and TransformPoint gives 2 *
// 2 + 1 = 5 again.
Vector3 MeshTransform::InverseTransformPoint(const Vector3& p) const {
  return (glm::inverse(_rotation) * (p - _position)) * Vector3Ex::GetInverse(_scale);
}

OBB MeshTransform::InverseTransformOBB(const OBB& obb) const {
  OBB out(InverseTransformPoint(obb.Center()), glm::abs(obb.Size() * Vector3Ex::GetInverse(_scale)),
          glm::inverse(_rotation) * obb.Rotation());
  // Carried over so that CollectVerts still refuses an invalid box.
  out.SetIsValid(obb.IsValid());
  return out;
}

// ---------------------------------------------------------------- tree

namespace {

// A node of this size or smaller is never split. Leaves may hold up to four times as many when no
// split is cheaper.
constexpr uint32_t kLeafTriangles = 4;
constexpr int kBins = 12;
constexpr float kMiss = std::numeric_limits<float>::infinity();

// Starts inside out, so the first point sets both ends and growing by an empty box changes
// nothing. HalfArea is half the surface, which is enough for comparing costs: a 2 x 3 x 4 box
// gives 6 + 12 + 8 = 26.
struct Box {
  Vector3 min{std::numeric_limits<float>::max()};
  Vector3 max{-std::numeric_limits<float>::max()};
  void Grow(const Vector3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Grow(const Box& b) {
    min = glm::min(min, b.min);
    max = glm::max(max, b.max);
  }
  bool Empty() const { return min.x > max.x; }
  float HalfArea() const {
    if (Empty()) return 0.0f;
    const Vector3 e = max - min;
    return e.x * e.y + e.y * e.z + e.z * e.x;
  }
};

Box BoxOf(const MeshTriangle& t) {
  Box b;
  b.Grow(t.Vertex0());
  b.Grow(t.Vertex1());
  b.Grow(t.Vertex2());
  return b;
}

// Where the ray enters the box (0 from inside), or kMiss when it misses it
// or enters beyond `limit`. Zero direction components come as huge inverses.
float Enter(const Vector3& mn, const Vector3& mx, const Vector3& origin, const Vector3& inv, float limit) {
  const Vector3 t0 = (mn - origin) * inv, t1 = (mx - origin) * inv;
  const Vector3 lo = glm::min(t0, t1), hi = glm::max(t0, t1);
  // The 0 starts the ray at its origin. A box wholly behind it has a negative exit and so fails
  // enter <= exit.
  const float enter = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
  const float exit = std::min(std::min(hi.x, hi.y), hi.z);
  return enter <= exit && enter <= limit ? enter : kMiss;
}

}  // namespace

void MeshTree::Build() {
  // After the mesh data changes, SetDirty must come first, or the old tree stays in use.
  if (_isBuilt) return;
  _nodes.clear();
  _triangles.clear();
  const int count = _mesh->NumTriangles();
  _triangles.reserve(static_cast<size_t>(count));
  std::vector<Vector3> centroids;
  centroids.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    MeshTriangle tri = _mesh->GetTriangle(i);
    const Vector3 &a = tri.Vertex0(), &b = tri.Vertex1(), &c = tri.Vertex2();
    // A NaN corner would spoil the boxes and the bin numbers in Split. Since triangles can be
    // skipped here, a position in _triangles is not a mesh triangle number; hits report
    // TriangleIndex() instead.
    if (!Vec3::IsFinite(a) || !Vec3::IsFinite(b) || !Vec3::IsFinite(c)) continue;
    centroids.push_back((a + b + c) * (1.0f / 3.0f));
    _triangles.push_back(std::move(tri));
  }
  if (!_triangles.empty()) {
    _nodes.reserve(_triangles.size() / kLeafTriangles * 2 + 1);
    Node root;
    root.count = static_cast<uint32_t>(_triangles.size());
    _nodes.push_back(root);
    std::vector<uint32_t> todo{0};
    while (!todo.empty()) {
      const uint32_t n = todo.back();
      todo.pop_back();
      Split(n, centroids);
      // Looked up again by index, because Split may have grown _nodes and moved its elements.
      if (_nodes[n].count == 0) {
        todo.push_back(_nodes[n].first);
        todo.push_back(_nodes[n].first + 1);
      }
    }
  }
  // Set even when no triangle was kept: queries then stop at the empty _nodes instead of building
  // again each time.
  _isBuilt = true;
}

// Fits the node's box to its triangles (a little larger, so that rounding
// in the triangle test never falls outside it) and splits it in two where
// the surface-area cost is lowest, unless a leaf is cheaper.
void MeshTree::Split(uint32_t index, std::vector<Vector3>& centroids) {
  Node& node = _nodes[index];
  const uint32_t first = node.first, count = node.count;
  Box bounds, cbounds;
  for (uint32_t i = first; i < first + count; ++i) {
    bounds.Grow(BoxOf(_triangles[i]));
    cbounds.Grow(centroids[i]);
  }
  const Vector3 far = glm::max(glm::abs(bounds.min), glm::abs(bounds.max));
  // Grows with the coordinates, as float rounding does: a largest coordinate of 99 pads by about
  // 0.001. The 1 gives even a flat box at the origin some thickness.
  const Vector3 pad(1e-5f * (1.0f + std::max(far.x, std::max(far.y, far.z))));
  node.min = bounds.min - pad;
  node.max = bounds.max + pad;
  if (count <= kLeafTriangles) return;

  int bestAxis = -1, bestSplit = 0;
  // Cost of staying a leaf: triangle count times box area. A split must be strictly cheaper. With
  // 8 triangles and half area 10 the leaf costs 80; two sides of 4 triangles and half area 3 cost
  // 24 and win.
  float bestCost = static_cast<float>(count) * bounds.HalfArea();
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = cbounds.min[axis], extent = cbounds.max[axis] - lo;
    // All centroids agree on this axis, so it cannot separate them, and the scale below would
    // divide by zero.
    if (!(extent > 0.0f)) continue;
    Box bins[kBins];
    uint32_t counts[kBins] = {};
    const float scale = kBins / extent;
    for (uint32_t i = first; i < first + count; ++i) {
      // With lo = 0 and extent = 6 the scale is 2, so a centroid at 2.6 falls in bin 5. The one at
      // 6 would get bin 12 and is held to 11.
      const int b = std::min(kBins - 1, static_cast<int>((centroids[i][axis] - lo) * scale));
      ++counts[b];
      bins[b].Grow(BoxOf(_triangles[i]));
    }
    float rightArea[kBins];
    uint32_t rightCount[kBins];
    Box right;
    uint32_t rc = 0;
    // Sums from the right end, so that rightArea[b] and rightCount[b] cover bins b to the last.
    // Entry 0 stays unset and is not read: the sweep below starts at b + 1 = 1.
    for (int b = kBins - 1; b > 0; --b) {
      right.Grow(bins[b]);
      rc += counts[b];
      rightArea[b] = right.HalfArea();
      rightCount[b] = rc;
    }
    Box left;
    uint32_t lc = 0;
    for (int b = 0; b < kBins - 1; ++b) {
      left.Grow(bins[b]);
      lc += counts[b];
      if (lc == 0 || rightCount[b + 1] == 0) continue;
      const float cost = static_cast<float>(lc) * left.HalfArea() + static_cast<float>(rightCount[b + 1]) * rightArea[b + 1];
      if (cost < bestCost) {
        bestCost = cost;
        bestAxis = axis;
        bestSplit = b + 1;
      }
    }
  }

  uint32_t mid = first;
  if (bestAxis >= 0) {
    // Must be the same formula as in the binning, so that each triangle lands on the side where
    // its cost was counted.
    const float lo = cbounds.min[bestAxis], scale = kBins / (cbounds.max[bestAxis] - lo);
    uint32_t j = first + count;
    while (mid < j) {
      const int b = std::min(kBins - 1, static_cast<int>((centroids[mid][bestAxis] - lo) * scale));
      if (b < bestSplit) {
        ++mid;
      } else {
        // The triangle swapped in from the end has not been looked at, so mid stays put. Centroids
        // move along because both arrays share one index.
        --j;
        std::swap(_triangles[mid], _triangles[j]);
        std::swap(centroids[mid], centroids[j]);
      }
    }
  } else if (count > 4 * kLeafTriangles) {
    mid = first + count / 2;  // no cheaper split (e.g. equal centroids): halve a large leaf
  }
  // A node of 5 to 16 triangles without a cheaper split ends here as a leaf. Neither child may be
  // empty, since a count of 0 marks an inner node.
  if (mid == first || mid == first + count) return;
  Node left, right;
  left.first = first;
  left.count = mid - first;
  right.first = mid;
  right.count = first + count - mid;
  const uint32_t children = static_cast<uint32_t>(_nodes.size());
  node.first = children;  // `node` is not used after the push_back below
  node.count = 0;
  _nodes.push_back(left);
  _nodes.push_back(right);
}

void MeshTree::SetDirty() {
  _isBuilt = false;
  _nodes.clear();
  _triangles.clear();
  _stack.clear();
  _vertexIndexSet.clear();
  _vertexQueryStamp = 0;
}

void MeshTree::DebugDraw(const std::function<void(const Sphere&)>& draw) const {
  if (_nodes.empty()) return;
  std::vector<uint32_t> stack{0};
  while (!stack.empty()) {
    const Node& n = _nodes[stack.back()];
    stack.pop_back();
    // Half the box's diagonal reaches the corners: a 2 x 4 x 4 box has diagonal 6 and radius 3.
    draw(Sphere((n.min + n.max) * 0.5f, glm::length(n.max - n.min) * 0.5f));
    if (n.count == 0) {
      stack.push_back(n.first + 1);
      stack.push_back(n.first);
    }
  }
}

std::optional<MeshRayHit> MeshTree::RaycastClosest(const Ray& ray, const Matrix4x4& meshTransform) {
  if (!_isBuilt) Build();
  std::optional<Ray> modelRay = RayEx::InverseTransform(ray, meshTransform);
  if (!modelRay || _nodes.empty()) return std::nullopt;

  const Vector3 origin = modelRay->origin;
  Vector3 inv;
  for (int k = 0; k < 3; ++k) {
    const float d = modelRay->direction[k];
    inv[k] = 1.0f / (d != 0.0f ? d : std::copysign(1e-30f, d));
  }
  const MeshTriangle* best = nullptr;
  float bestT = std::numeric_limits<float>::max();
  // Nearer child first; boxes entered beyond the best hit so far are skipped
  // (an equal distance is still looked at: the lower triangle index wins).
  struct Pending {
    uint32_t node;
    float enter;
  };
  Pending stack[64];
  int top = 0;
  std::vector<Pending> overflow;
  // Entries spill to the vector once the array is full, and the loop empties the vector first, so
  // the order stays last in, first out.
  auto push = [&](uint32_t n, float enter) {
    if (top < 64)
      stack[top++] = {n, enter};
    else
      overflow.push_back({n, enter});
  };
  if (float e = Enter(_nodes[0].min, _nodes[0].max, origin, inv, bestT); e != kMiss) push(0, e);
  while (top > 0 || !overflow.empty()) {
    Pending p;
    if (!overflow.empty()) {
      p = overflow.back();
      overflow.pop_back();
    } else {
      p = stack[--top];
    }
    if (p.enter > bestT) continue;
    const Node& n = _nodes[p.node];
    if (n.count > 0) {
      for (uint32_t i = n.first; i < n.first + n.count; ++i) {
        const MeshTriangle& tri = _triangles[i];
        // Also drops triangles seen edge-on and those with a zero normal.
        if (glm::dot(modelRay->direction, tri.Normal()) >= 0.0f) continue;
        float t;
        if (!TriangleMath::Raycast(*modelRay, t, tri.Vertex0(), tri.Vertex1(), tri.Vertex2())) continue;
        if (t < bestT || (t == bestT && best && tri.TriangleIndex() < best->TriangleIndex())) {
          bestT = t;
          best = &tri;
        }
      }
      continue;
    }
    const Node &a = _nodes[n.first], &b = _nodes[n.first + 1];
    float ea = Enter(a.min, a.max, origin, inv, bestT), eb = Enter(b.min, b.max, origin, inv, bestT);
    // The nearer child is pushed last and so popped first; an early hit there lets more of the
    // other side be skipped. Two misses compare equal and push nothing, and in the else branch eb
    // is below ea, so it cannot be a miss.
    if (ea <= eb) {
      if (eb != kMiss) push(n.first + 1, eb);
      if (ea != kMiss) push(n.first, ea);
    } else {
      if (ea != kMiss) push(n.first, ea);
      push(n.first + 1, eb);
    }
  }
  if (!best) return std::nullopt;

  Vector3 worldPoint = Mat4::MultiplyPoint3x4(meshTransform, modelRay->GetPoint(bestT));
  Vector3 worldNormal(0.0f);
  // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale (2, 1,
  // 1) the edge (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes (0.5, 1, 0): their
  // dot product is still 0.
  if (auto inv4 = Matrix4x4Ex::GetInverse(meshTransform))
    worldNormal = Vec3::Normalize(Matrix3x3(glm::transpose(*inv4)) * best->Normal());
  float dirLength = glm::length(ray.direction);
  // Counted in lengths of the world ray's direction: a hit 10 units away along a direction of
  // length 2 gives 5.
  float distance = dirLength > 0.0f ? glm::length(worldPoint - ray.origin) / dirLength : 0.0f;
  return MeshRayHit(ray, best->TriangleIndex(), distance, worldNormal);
}

template <typename Place>
bool MeshTree::CollectVerts(const OBB& modelBox, std::vector<Vector3>& verts, Place place) {
  verts.clear();
  if (!_isBuilt) Build();
  if (!modelBox.IsValid() || _nodes.empty()) return false;
  // The box's axis-aligned bounds pick the leaves; each vertex is then
  // tested against the box itself.
  const Matrix3x3 r = glm::mat3_cast(modelBox.Rotation());
  const Vector3 e = glm::abs(modelBox.Extents());
  // Each column of the rotation is a box axis, and its absolute parts add up to the reach on x, y
  // and z. Extents (1, 1, 1) turned 45 degrees about z reach about 1.41 on x and y.
  const Vector3 half = glm::abs(r[0]) * e.x + glm::abs(r[1]) * e.y + glm::abs(r[2]) * e.z;
  const Vector3 lo = modelBox.Center() - half, hi = modelBox.Center() + half;

  const std::vector<Vector3>& vertices = _mesh->Vertices();
  if (_vertexIndexSet.size() != vertices.size()) {
    _vertexIndexSet.assign(vertices.size(), 0);
    _vertexQueryStamp = 0;
  }
  // A new stamp empties the set without touching the array. Stamp 0 means never listed, so no
  // query may use it.
  if (++_vertexQueryStamp == 0) {  // wrapped: start the stamps afresh
    std::fill(_vertexIndexSet.begin(), _vertexIndexSet.end(), 0);
    _vertexQueryStamp = 1;
  }
  _stack.assign(1, 0);
  while (!_stack.empty()) {
    const Node& n = _nodes[_stack.back()];
    _stack.pop_back();
    if (glm::any(glm::greaterThan(n.min, hi)) || glm::any(glm::lessThan(n.max, lo))) continue;
    if (n.count == 0) {
      _stack.push_back(n.first + 1);
      _stack.push_back(n.first);
      continue;
    }
    // Vertices are reached through triangles, so one that no triangle in the tree uses is not
    // listed.
    for (uint32_t i = n.first; i < n.first + n.count; ++i) {
      for (int k = 0; k < 3; ++k) {
        const size_t vi = static_cast<size_t>(_triangles[i].GetVertIndex(k));
        if (_vertexIndexSet[vi] == _vertexQueryStamp) continue;
        const Vector3& v = vertices[vi];
        if (!BoxMath::ContainsPoint(v, modelBox.Center(), modelBox.Size(), modelBox.Rotation())) continue;
        verts.push_back(place(v));
        _vertexIndexSet[vi] = _vertexQueryStamp;
      }
    }
  }
  return !verts.empty();
}

bool MeshTree::OverlapVerts(const OBB& obb, const MeshTransform& meshTransform, std::vector<Vector3>& verts) {
  // Vertices are tested in model space, so just those inside pay for the transform to world space.
  return CollectVerts(meshTransform.InverseTransformOBB(obb), verts,
                      [&](const Vector3& v) { return meshTransform.TransformPoint(v); });
}

bool MeshTree::OverlapModelVerts(const OBB& modelOBB, std::vector<Vector3>& verts) {
  return CollectVerts(modelOBB, verts, [](const Vector3& v) { return v; });
}

}  // namespace tv
