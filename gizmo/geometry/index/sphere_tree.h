#pragma once
// Bounding-sphere hierarchy: a binary tree of spheres whose leaves carry one
// data item each. Queries return every leaf whose sphere a ray hits or an
// oriented box touches; callers then test the items exactly.
//
// Leaves go next to the nearest existing sphere; removal drops emptied
// ancestors (never the root); a moved leaf is re-inserted only when it leaves
// its parent's sphere. Each internal node's sphere encloses its children.
//
// The tree owns its nodes. A node pointer stays valid until the node is
// removed or the tree is destroyed. A leaf whose sphere is not finite is kept
// out of the hierarchy (queries never see it) until its sphere is finite
// again, so one bad item cannot spoil the spheres above it.
//
// Queries walk with a stack threaded through the nodes, so they allocate
// nothing for the walk; they must not be nested.
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "gizmo/geometry/maths/obb.h"
#include "gizmo/geometry/maths/sphere.h"
#include "gizmo/geometry/maths/sphere_math.h"
#include "platform/math.h"

namespace tv {

template <typename T>
class SphereTree;

template <typename T>
class SphereTreeNode {
public:
  // No data, centre (0, 0, 0), radius 1.
  SphereTreeNode() : _sphere(Vector3(0.0f), 1.0f) {}
  SphereTreeNode(T data, const tv::Sphere& sphere) : _sphere(sphere), _data(std::move(data)) {}
  SphereTreeNode(const SphereTreeNode&) = delete;
  SphereTreeNode& operator=(const SphereTreeNode&) = delete;

  const tv::Sphere& Sphere() const { return _sphere; }
  // After changing a leaf's sphere, tell the tree (OnNodeSphereUpdated).
  void SetSphere(const tv::Sphere& sphere) { _sphere = sphere; }
  const Vector3& Center() const { return _sphere.Center(); }
  void SetCenter(const Vector3& center) { _sphere.SetCenter(center); }
  float Radius() const { return _sphere.Radius(); }
  void SetRadius(float radius) { _sphere.SetRadius(radius); }

  // A leaf's item; only leaves hold one.
  const T& Data() const { return *_data; }
  T& Data() { return *_data; }
  // Replaces a leaf's item; nothing for an internal node.
  void SetData(T data) {
    if (_data) _data = std::move(data);
  }

  SphereTreeNode* Parent() const { return _parent; }
  const std::array<SphereTreeNode*, 2>& Children() const { return _children; }
  SphereTreeNode* Child(int slot) const { return slot == 0 || slot == 1 ? _children[slot] : nullptr; }
  int NumChildren() const { return _numChildren; }
  bool IsLeaf() const { return _data.has_value(); }
  SphereTreeNode* StackTop() const { return _stackTop; }

  // None without children; with two, the child whose centre is nearer the
  // node's centre (slot 1 only when strictly nearer).
  SphereTreeNode* ClosestChild(const SphereTreeNode& node) const {
    if (_numChildren == 0) return nullptr;
    if (_numChildren == 1) return _children[0];
    float d0 = glm::length2(_children[0]->Center() - node.Center());
    float d1 = glm::length2(_children[1]->Center() - node.Center());
    return d1 < d0 ? _children[1] : _children[0];
  }

  // True when the node's sphere pokes out of its parent's sphere.
  bool IsOutsideParent() const {
    if (!_parent) return false;
    return _parent->Radius() < glm::length(Center() - _parent->Center()) + Radius();
  }

  // Calls draw with this node's sphere, then with each child's subtree in
  // slot order, depth first.
  void DebugDraw(const std::function<void(const tv::Sphere&)>& draw) const {
    std::vector<const SphereTreeNode*> stack{this};
    while (!stack.empty()) {
      const SphereTreeNode* n = stack.back();
      stack.pop_back();
      draw(n->_sphere);
      for (int i = n->_numChildren - 1; i >= 0; --i) stack.push_back(n->_children[i]);
    }
  }

private:
  friend class SphereTree<T>;

  // Detaches from the old parent (slot 1 moves into slot 0) and attaches to
  // the new one's first free slot. The new parent must have a free slot.
  void SetParent(SphereTreeNode* newParent) {
    if (newParent == this || newParent == _parent) return;
    if (_parent) {
      SphereTreeNode* old = _parent;
      if (old->_children[0] == this) old->_children[0] = old->_children[1];
      old->_children[1] = nullptr;
      --old->_numChildren;
    }
    _parent = newParent;
    if (newParent) newParent->_children[newParent->_numChildren++] = this;
  }

  // Refits this node and each ancestor: centre = mean of the children's
  // centres, radius = the farthest child surface from it.
  void EncapsulateChildrenBottomUp() {
    if (_numChildren == 0) return;
    for (SphereTreeNode* n = this; n; n = n->_parent) {
      if (n->_numChildren == 0) continue;
      Vector3 c(0.0f);
      for (int i = 0; i < n->_numChildren; ++i) c += n->_children[i]->Center();
      c /= static_cast<float>(n->_numChildren);
      float r = 0.0f;
      for (int i = 0; i < n->_numChildren; ++i) {
        const SphereTreeNode* ch = n->_children[i];
        r = std::max(r, glm::length(ch->Center() - c) + ch->Radius());
      }
      n->_sphere = tv::Sphere(c, r);
    }
  }

  // Used on the root only.
  void StackPush(SphereTreeNode* node) {
    node->_stackPrevious = _stackTop;
    _stackTop = node;
  }
  SphereTreeNode* StackPop() {
    SphereTreeNode* top = _stackTop;
    if (top) {
      _stackTop = top->_stackPrevious;
      top->_stackPrevious = nullptr;
    }
    return top;
  }

  bool IsFinite() const {
    return std::isfinite(_sphere.Radius()) && Vec3::IsFinite(_sphere.Center());
  }

  SphereTreeNode* _stackTop = nullptr;
  SphereTreeNode* _stackPrevious = nullptr;
  tv::Sphere _sphere;
  std::optional<T> _data;
  SphereTreeNode* _parent = nullptr;
  std::array<SphereTreeNode*, 2> _children{nullptr, nullptr};
  int _numChildren = 0;
  size_t _poolIndex = 0;  // slot in the owning tree's node list
};

template <typename T>
struct SphereTreeNodeRayHit {
  SphereTreeNode<T>* HitNode = nullptr;
  Vector3 HitPoint{0.0f};  // the ray's point at HitEnter
  float HitEnter = 0.0f;   // distance along the ray
};

template <typename T>
class SphereTree {
public:
  using Node = SphereTreeNode<T>;
  using RayHit = SphereTreeNodeRayHit<T>;

  // An empty tree: a root without children, centre (0, 0, 0), radius 1.
  SphereTree() { Clear(); }
  SphereTree(const SphereTree&) = delete;
  SphereTree& operator=(const SphereTree&) = delete;

  // Drops every node and starts again with a new empty root.
  void Clear() {
    _nodes.clear();
    _leafCount = 0;
    _root = Allocate(std::make_unique<Node>());
  }

  const Node* Root() const { return _root; }
  // Every node the tree owns: the root, internal nodes and leaves (those
  // kept out of the hierarchy too).
  size_t NodeCount() const { return _nodes.size(); }
  size_t LeafCount() const { return _leafCount; }
  // Whether the node is one of this tree's.
  bool Owns(const Node* node) const {
    return node && node->_poolIndex < _nodes.size() && _nodes[node->_poolIndex].get() == node;
  }

  // Makes a leaf for the item with the sphere, inserts it and returns it.
  Node* AddNode(T data, const tv::Sphere& sphere) {
    Node* node = Allocate(std::make_unique<Node>(std::move(data), sphere));
    ++_leafCount;
    InsertNode(node);
    return node;
  }

  // Removes a node of this tree (with everything below it) and the
  // ancestors it leaves empty. The root and foreign nodes are ignored.
  void RemoveNode(Node* node) {
    if (!Owns(node) || node == _root) return;
    Node* parent = node->_parent;
    node->SetParent(nullptr);
    FreeSubtree(node);
    while (parent && parent != _root && parent->_numChildren == 0) {
      Node* up = parent->_parent;
      parent->SetParent(nullptr);
      Free(parent);
      parent = up;
    }
    if (parent) parent->EncapsulateChildrenBottomUp();
  }

  // Call after a leaf's sphere changed. The leaf is re-inserted only when it
  // left its parent's sphere; otherwise nothing changes.
  void OnNodeSphereUpdated(Node* node) {
    if (!Owns(node) || !node->IsLeaf()) return;
    if (!node->_parent) {  // kept out while its sphere was not finite
      InsertNode(node);
      return;
    }
    if (node->IsFinite() && !node->IsOutsideParent()) return;
    Node* oldParent = node->_parent;
    node->SetParent(nullptr);
    if (oldParent->_numChildren > 0)
      oldParent->EncapsulateChildrenBottomUp();
    else
      RemoveNode(oldParent);
    InsertNode(node);
  }

  // Clears the list and fills it with the leaves whose spheres the ray hits
  // (nearest non-negative distance; the exit distance from inside), in
  // visiting order. Returns whether any.
  bool RaycastAll(const Ray& ray, std::vector<RayHit>& hits) {
    hits.clear();
    if (!SphereMath::Raycast(ray, _root->Center(), _root->Radius())) return false;
    _root->StackPush(_root);
    while (Node* n = _root->StackPop()) {
      if (n->IsLeaf()) {
        float t;
        if (SphereMath::Raycast(ray, t, n->Center(), n->Radius())) hits.push_back({n, ray.GetPoint(t), t});
        continue;
      }
      for (int i = 0; i < n->_numChildren; ++i) {
        Node* ch = n->_children[i];
        if (ch->IsLeaf() || SphereMath::Raycast(ray, ch->Center(), ch->Radius())) _root->StackPush(ch);
      }
    }
    return !hits.empty();
  }

  // Clears the list and fills it with the leaves whose spheres touch the box
  // (the box's closest point to the centre lies in the sphere, surface
  // included). An invalid box touches nothing. Returns whether any.
  bool OverlapBox(const OBB& obb, std::vector<Node*>& nodes) {
    nodes.clear();
    if (!obb.IsValid() || !Touches(*_root, obb)) return false;
    _root->StackPush(_root);
    while (Node* n = _root->StackPop()) {
      if (n->IsLeaf()) {
        nodes.push_back(n);
        continue;
      }
      for (int i = 0; i < n->_numChildren; ++i) {
        Node* ch = n->_children[i];
        if (Touches(*ch, obb)) _root->StackPush(ch);
      }
    }
    return !nodes.empty();
  }

  // Calls draw with every node's sphere, the root first, depth first.
  void DebugDraw(const std::function<void(const tv::Sphere&)>& draw) const { _root->DebugDraw(draw); }

private:
  static bool Touches(const Node& n, const OBB& obb) {
    return SphereMath::ContainsPoint(obb.GetClosestPoint(n.Center()), n.Center(), n.Radius());
  }

  void InsertNode(Node* node) {
    if (!node->IsFinite()) return;
    Node* p = _root;
    while (!p->IsLeaf()) {
      if (p->_numChildren < 2) {
        node->SetParent(p);
        p->EncapsulateChildrenBottomUp();
        return;
      }
      p = p->ClosestChild(*node);
    }
    // p is a leaf: an internal node takes its place and holds both.
    Node* q = Allocate(std::make_unique<Node>());
    q->_sphere = p->_sphere;
    Node* parent = p->_parent;
    p->SetParent(nullptr);
    q->SetParent(parent);
    p->SetParent(q);
    node->SetParent(q);
    q->EncapsulateChildrenBottomUp();
  }

  Node* Allocate(std::unique_ptr<Node> node) {
    node->_poolIndex = _nodes.size();
    _nodes.push_back(std::move(node));
    return _nodes.back().get();
  }

  void Free(Node* node) {
    if (node->IsLeaf()) --_leafCount;
    size_t i = node->_poolIndex;
    if (i + 1 != _nodes.size()) {
      std::swap(_nodes[i], _nodes.back());
      _nodes[i]->_poolIndex = i;
    }
    _nodes.pop_back();
  }

  // Frees a detached node and everything below it.
  void FreeSubtree(Node* node) {
    std::vector<Node*> stack{node};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      for (int i = 0; i < n->_numChildren; ++i) stack.push_back(n->_children[i]);
      Free(n);
    }
  }

  std::vector<std::unique_ptr<Node>> _nodes;
  Node* _root = nullptr;
  size_t _leafCount = 0;
};

}  // namespace tv
