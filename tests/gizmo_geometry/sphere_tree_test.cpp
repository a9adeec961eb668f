#include "gizmo/geometry/index/sphere_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include "gizmo/geometry/helpers/vector_ex.h"
#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

using test::Near;
using Tree = SphereTree<int>;
using Node = SphereTreeNode<int>;

// Walks the tree and checks its structure: parent links, child counts, slots
// filled from 0, leaves without children, internal nodes (but the root) with
// children, and each internal sphere holding its children's spheres. Returns
// the leaves reached.
std::vector<const Node*> CheckStructure(const Tree& tree) {
  std::vector<const Node*> leaves;
  std::vector<const Node*> stack{tree.Root()};
  EXPECT_EQ(tree.Root()->Parent(), nullptr);
  EXPECT_FALSE(tree.Root()->IsLeaf());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    const int count = n->NumChildren();
    EXPECT_EQ(n->Children()[0] != nullptr, count >= 1);
    EXPECT_EQ(n->Children()[1] != nullptr, count == 2);
    if (n->IsLeaf()) {
      EXPECT_EQ(count, 0);
      leaves.push_back(n);
      continue;
    }
    if (n != tree.Root()) {
      EXPECT_GT(count, 0) << "an emptied internal node was kept";
    }
    for (int i = 0; i < count; ++i) {
      const Node* c = n->Children()[i];
      EXPECT_EQ(c->Parent(), n);
      const float reach = glm::length(c->Center() - n->Center()) + c->Radius();
      EXPECT_LE(reach, n->Radius() + 1e-3f * std::max(1.0f, n->Radius())) << "a child pokes out of its parent";
      stack.push_back(c);
    }
  }
  return leaves;
}

bool Touches(const Sphere& s, const OBB& box) {
  return SphereMath::ContainsPoint(box.GetClosestPoint(s.Center()), s.Center(), s.Radius());
}

// Seeded random leaves, rays and boxes, and a plain list of the live leaves
// to scan for the expected answers.
class SphereTreeRandom : public ::testing::Test {
protected:
  std::mt19937 rng{20240611u};
  Tree tree;
  std::vector<std::pair<Node*, int>> live;  // the tree's leaves and their items

  float U(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  Vector3 Point(float r) { return {U(-r, r), U(-r, r), U(-r, r)}; }
  Sphere RandomSphere() { return Sphere(Point(20.0f), U(0.05f, 2.0f)); }

  void Add(int item) { live.emplace_back(tree.AddNode(item, RandomSphere()), item); }

  // Every query of the tree agrees with a scan over the live leaves.
  void CompareWithScan(int rays, int boxes) {
    std::vector<Tree::RayHit> hits;
    for (int r = 0; r < rays; ++r) {
      Ray ray(Point(30.0f), Vector3Ex::Normalize(Point(10.0f) - Point(30.0f)));
      tree.RaycastAll(ray, hits);
      std::set<std::pair<int, float>> got, want;
      for (const auto& h : hits) {
        got.emplace(h.HitNode->Data(), h.HitEnter);
        EXPECT_TRUE(Near(h.HitPoint, ray.GetPoint(h.HitEnter)));
      }
      for (const auto& [node, item] : live) {
        float t;
        if (SphereMath::Raycast(ray, t, node->Center(), node->Radius())) want.emplace(item, t);
      }
      ASSERT_EQ(hits.size(), got.size()) << "a leaf was reported twice";
      ASSERT_EQ(got, want) << "ray " << r;
    }
    std::vector<Node*> nodes;
    for (int b = 0; b < boxes; ++b) {
      OBB box(Point(20.0f), Vector3(U(0.1f, 8.0f), U(0.1f, 8.0f), U(0.1f, 8.0f)),
              Quat::Euler(U(0, 360), U(0, 360), U(0, 360)));
      tree.OverlapBox(box, nodes);
      std::set<int> got, want;
      for (Node* n : nodes) got.insert(n->Data());
      for (const auto& [node, item] : live)
        if (Touches(node->Sphere(), box)) want.insert(item);
      ASSERT_EQ(nodes.size(), got.size());
      ASSERT_EQ(got, want) << "box " << b;
    }
  }

  void CheckLeaves() {
    std::vector<const Node*> reached = CheckStructure(tree);
    std::set<const Node*> a(reached.begin(), reached.end()), b;
    for (const auto& entry : live) b.insert(entry.first);
    EXPECT_EQ(a, b);
    EXPECT_EQ(tree.LeafCount(), live.size());
    EXPECT_EQ(tree.Root()->StackTop(), nullptr) << "a query left nodes on the stack";
  }
};

TEST_F(SphereTreeRandom, QueriesMatchABruteForceScan) {
  for (int i = 0; i < 300; ++i) Add(i);
  CheckLeaves();
  CompareWithScan(400, 200);
}

TEST_F(SphereTreeRandom, InsertRemoveAndMoveKeepItConsistent) {
  int next = 0;
  for (; next < 120; ++next) Add(next);
  for (int round = 0; round < 600; ++round) {
    const int op = static_cast<int>(U(0, 3));
    if (op == 0 || live.empty()) {
      Add(next++);
    } else {
      const size_t k = static_cast<size_t>(U(0, static_cast<float>(live.size()) - 0.01f));
      Node* node = live[k].first;
      if (op == 1) {
        tree.RemoveNode(node);
        live.erase(live.begin() + static_cast<long>(k));
      } else {
        // Small nudges mostly stay inside the parent; large moves leave it.
        const float reach = U(0, 1) < 0.5f ? 0.05f : 15.0f;
        node->SetCenter(node->Center() + Point(reach));
        node->SetRadius(node->Radius() * U(0.5f, 1.5f));
        tree.OnNodeSphereUpdated(node);
      }
    }
    if (round % 50 == 0) {
      CheckLeaves();
      CompareWithScan(20, 10);
    }
  }
  CheckLeaves();
  CompareWithScan(300, 150);
  // Emptying the tree leaves only the root.
  for (const auto& entry : live) tree.RemoveNode(entry.first);
  live.clear();
  CheckLeaves();
  EXPECT_EQ(tree.NodeCount(), 1u);
  CompareWithScan(20, 10);
}

TEST(SphereTree, FirstLeafSitsUnderTheRootWhichTakesItsSphere) {
  Tree tree;
  EXPECT_TRUE(Near(tree.Root()->Center(), {0, 0, 0}));
  EXPECT_FLOAT_EQ(tree.Root()->Radius(), 1.0f);
  Node* a = tree.AddNode(7, Sphere({3, 4, 5}, 2.0f));
  EXPECT_TRUE(a->IsLeaf());
  EXPECT_EQ(a->Data(), 7);
  EXPECT_EQ(a->Parent(), tree.Root());
  EXPECT_EQ(tree.Root()->NumChildren(), 1);
  EXPECT_TRUE(Near(tree.Root()->Center(), {3, 4, 5}));
  EXPECT_FLOAT_EQ(tree.Root()->Radius(), 2.0f);
}

TEST(SphereTree, ThirdLeafSplitsTheNearerLeafAndTiesGoToSlotZero) {
  Tree tree;
  Node* left = tree.AddNode(0, Sphere({-10, 0, 0}, 1));
  Node* right = tree.AddNode(1, Sphere({10, 0, 0}, 1));
  // Root centre (0, 0, 0), radius 11.
  EXPECT_FLOAT_EQ(tree.Root()->Radius(), 11.0f);

  Node* near_right = tree.AddNode(2, Sphere({8, 0, 0}, 1));
  const Node* split = right->Parent();
  ASSERT_NE(split, tree.Root());
  EXPECT_FALSE(split->IsLeaf());
  EXPECT_EQ(split->Parent(), tree.Root());
  EXPECT_EQ(split->Children()[0], right);
  EXPECT_EQ(split->Children()[1], near_right);
  EXPECT_TRUE(Near(split->Center(), {9, 0, 0}));
  EXPECT_FLOAT_EQ(split->Radius(), 2.0f);
  // The split node replaced the leaf as the root's last child.
  EXPECT_EQ(tree.Root()->Children()[0], left);
  EXPECT_EQ(tree.Root()->Children()[1], split);

  // Equal distances to both of the root's children: slot 0 (the left leaf).
  Tree tie;
  Node* a = tie.AddNode(0, Sphere({-1, 0, 0}, 0.5f));
  tie.AddNode(1, Sphere({1, 0, 0}, 0.5f));
  tie.AddNode(2, Sphere({0, 3, 0}, 0.5f));
  EXPECT_NE(a->Parent(), tie.Root());
  EXPECT_EQ(a->Parent()->Children()[0], a);
}

TEST(SphereTree, RemovingTheOnlyLeafKeepsTheRootSphereAndFindsNothing) {
  Tree tree;
  Node* a = tree.AddNode(1, Sphere({2, 0, 0}, 1));
  tree.RemoveNode(const_cast<Node*>(tree.Root()));  // ignored
  EXPECT_EQ(tree.LeafCount(), 1u);
  tree.RemoveNode(a);
  EXPECT_EQ(tree.Root()->NumChildren(), 0);
  EXPECT_TRUE(Near(tree.Root()->Center(), {2, 0, 0}));
  EXPECT_FLOAT_EQ(tree.Root()->Radius(), 1.0f);
  std::vector<Tree::RayHit> hits{{}};
  std::vector<Node*> nodes{nullptr};
  EXPECT_FALSE(tree.RaycastAll(Ray({-5, 0, 0}, {1, 0, 0}), hits));
  EXPECT_TRUE(hits.empty());
  EXPECT_FALSE(tree.OverlapBox(OBB({2, 0, 0}, {1, 1, 1}), nodes));
  EXPECT_TRUE(nodes.empty());
}

TEST(SphereTree, MovesInsideTheParentChangeNothingMovesOutReinsert) {
  Tree tree;
  Node* a = tree.AddNode(0, Sphere({-10, 0, 0}, 1));
  Node* b = tree.AddNode(1, Sphere({10, 0, 0}, 1));
  Node* c = tree.AddNode(2, Sphere({8, 0, 0}, 1));
  Node* split = c->Parent();
  const Sphere before = split->Sphere();

  // Inside the split node's sphere (centre 9, radius 2): nothing changes.
  c->SetCenter({8.5f, 0, 0});
  tree.OnNodeSphereUpdated(c);
  EXPECT_EQ(c->Parent(), split);
  EXPECT_TRUE(Near(split->Center(), before.Center()));
  EXPECT_FLOAT_EQ(split->Radius(), before.Radius());

  // Out of it, next to a: re-inserted there; the split node keeps b.
  c->SetCenter({-8, 0, 0});
  tree.OnNodeSphereUpdated(c);
  EXPECT_EQ(c->Parent(), a->Parent());
  EXPECT_NE(c->Parent(), split);
  EXPECT_EQ(split->NumChildren(), 1);
  EXPECT_EQ(b->Parent(), split);
  EXPECT_EQ(tree.NodeCount(), 6u);  // root, two split nodes, three leaves

  // A node left without children is removed: move b out of its split node.
  b->SetCenter({-12, 0, 0});
  tree.OnNodeSphereUpdated(b);
  EXPECT_EQ(tree.LeafCount(), 3u);
  EXPECT_EQ(tree.NodeCount(), 5u);  // the emptied split node is gone; b sits under the root
  EXPECT_EQ(b->Parent(), tree.Root());
  CheckStructure(tree);
}

TEST(SphereTree, RaycastFromInsideReportsTheExitAndMissesSkipTheTree) {
  Tree tree;
  tree.AddNode(0, Sphere({0, 0, 0}, 2));
  tree.AddNode(1, Sphere({10, 0, 0}, 1));
  std::vector<Tree::RayHit> hits;
  ASSERT_TRUE(tree.RaycastAll(Ray({0, 0, 0}, {0, 1, 0}), hits));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].HitNode->Data(), 0);
  EXPECT_FLOAT_EQ(hits[0].HitEnter, 2.0f);
  EXPECT_TRUE(Near(hits[0].HitPoint, {0, 2, 0}));

  // Along +X the far leaf's sphere comes in too; a ray pointing away hits none.
  ASSERT_TRUE(tree.RaycastAll(Ray({-5, 0, 0}, {1, 0, 0}), hits));
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_FALSE(tree.RaycastAll(Ray({-5, 0, 0}, {-1, 0, 0}), hits));
  EXPECT_FALSE(tree.RaycastAll(Ray({0, 50, 0}, {1, 0, 0}), hits));
  EXPECT_EQ(tree.Root()->StackTop(), nullptr);
}

TEST(SphereTree, OverlapBoxCountsTheSurfaceAndRefusesInvalidBoxes) {
  Tree tree;
  tree.AddNode(0, Sphere({0, 0, 0}, 1));
  tree.AddNode(1, Sphere({5, 0, 0}, 1));
  std::vector<Node*> nodes;
  // A box face exactly on the first sphere's surface.
  ASSERT_TRUE(tree.OverlapBox(OBB({1.5f, 0, 0}, {1, 1, 1}), nodes));
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->Data(), 0);
  EXPECT_FALSE(tree.OverlapBox(OBB({2.6f, 0, 0}, {1, 1, 1}), nodes));
  EXPECT_FALSE(tree.OverlapBox(OBB::GetInvalid(), nodes));
}

TEST(SphereTree, LeavesWithoutFiniteSpheresStayOutUntilFixed) {
  Tree tree;
  tree.AddNode(0, Sphere({0, 0, 0}, 1));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Node* bad = tree.AddNode(1, Sphere({nan, 0, 0}, 1));
  EXPECT_EQ(bad->Parent(), nullptr);
  EXPECT_EQ(tree.LeafCount(), 2u);
  EXPECT_TRUE(std::isfinite(tree.Root()->Radius()));
  std::vector<Tree::RayHit> hits;
  EXPECT_TRUE(tree.RaycastAll(Ray({-5, 0, 0}, {1, 0, 0}), hits));
  EXPECT_EQ(hits.size(), 1u);

  bad->SetCenter({4, 0, 0});
  tree.OnNodeSphereUpdated(bad);
  EXPECT_NE(bad->Parent(), nullptr);
  EXPECT_TRUE(tree.RaycastAll(Ray({-5, 0, 0}, {1, 0, 0}), hits));
  EXPECT_EQ(hits.size(), 2u);
  CheckStructure(tree);

  // Turning a placed leaf's sphere bad takes it out again.
  bad->SetRadius(std::numeric_limits<float>::infinity());
  tree.OnNodeSphereUpdated(bad);
  EXPECT_EQ(bad->Parent(), nullptr);
  CheckStructure(tree);
  tree.RemoveNode(bad);
  EXPECT_EQ(tree.LeafCount(), 1u);
}

TEST(SphereTree, DebugDrawVisitsEveryNodeRootFirst) {
  Tree tree;
  for (int i = 0; i < 5; ++i) tree.AddNode(i, Sphere({static_cast<float>(i) * 3, 0, 0}, 1));
  std::vector<Sphere> drawn;
  tree.DebugDraw([&](const Sphere& s) { drawn.push_back(s); });
  ASSERT_EQ(drawn.size(), tree.NodeCount());
  EXPECT_TRUE(Near(drawn[0].Center(), tree.Root()->Center()));
}

}  // namespace
}  // namespace tv
