// The gizmo transform node: thresholds, guards, event order, parent changes
// and axis maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gizmo/runtime/core/gizmo.h"
#include "gizmo/runtime/core/gizmo_transform.h"
#include "tests/gizmo_geometry/test_util.h"

using namespace tv;
using tv::test::Near;
using tv::test::SameRotation;

namespace {

// Counts a node's Changed events.
struct Counter {
  int n = 0;
  // The subscription stores the address of this object, so a Counter must stay where it was built
  // for as long as the node can raise events.
  explicit Counter(GizmoTransform& t) {
    t.Changed.Subscribe([this](GizmoTransform*, GizmoTransform::ChangeData) { ++n; });
  }
};

}  // namespace

TEST(GizmoTransform, SettersDropChangesBelowTheThresholds) {
  struct Case {
    const char* name;
    std::function<void(GizmoTransform&)> set;
    bool changes;
  };
  const Quaternion q = Quat::Euler(10, 20, 30);
  // A shift of 1e-6 is dropped as noise, while 1e-4 counts as a change. A quaternion and its
  // negative describe the same rotation, so the negated one must not raise an event even though
  // all its components differ.
  const Case cases[] = {
      {"position 1e-6 away", [](GizmoTransform& t) { t.SetPosition3D({1e-6f, 0, 0}); }, false},
      {"position 1e-4 away", [](GizmoTransform& t) { t.SetPosition3D({1e-4f, 0, 0}); }, true},
      {"local position 1e-6 away", [](GizmoTransform& t) { t.SetLocalPosition3D({0, 1e-6f, 0}); }, false},
      {"the same rotation negated", [q](GizmoTransform& t) { t.SetRotation3D(Quat::Make(-q.x, -q.y, -q.z, -q.w)); },
       false},
      {"another rotation", [](GizmoTransform& t) { t.SetRotation3D(Quat::Euler(10, 20, 31)); }, true},
      {"2D position 1e-6 away", [](GizmoTransform& t) { t.SetPosition2D({1e-6f, 0}); }, false},
      {"2D degrees unchanged", [](GizmoTransform& t) { t.SetRotation2DDegrees(0); }, false},
      {"2D degrees 15", [](GizmoTransform& t) { t.SetRotation2DDegrees(15); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GizmoTransform t;
    // The start rotation is set before the counter subscribes, so it is not counted.
    t.SetRotation3D(q);
    Counter counter(t);
    c.set(t);
    EXPECT_EQ(counter.n, c.changes ? 1 : 0);
  }
}

TEST(GizmoTransform, WorldDegreesWrapAndLocalDegreesStayAsGiven) {
  GizmoTransform t;
  t.SetRotation2DDegrees(370);
  // Whole turns are removed and the sign is kept: 370 becomes 10, and -370 becomes -10, not 350.
  EXPECT_FLOAT_EQ(t.Rotation2DDegrees(), 10);
  t.SetRotation2DDegrees(-370);
  EXPECT_FLOAT_EQ(t.Rotation2DDegrees(), -10);
  t.SetLocalRotation2DDegrees(370);
  EXPECT_FLOAT_EQ(t.LocalRotation2DDegrees(), 370);
  // The direction follows the angle whichever way it is stored: a local 370 points the same way as
  // 10.
  EXPECT_TRUE(Near(t.Right2D(), Vector2(std::cos(10 * kDeg2Rad), std::sin(10 * kDeg2Rad))));
}

TEST(GizmoTransform, ChangesArriveDeepestFirstAndMoveTheSubtree) {
  GizmoTransform parent, child, grandchild;
  // World positions are set before the parents are linked, and linking keeps them. The child ends
  // up at local (1, 0, 0) and the grandchild at local (0, 1, 0).
  child.SetPosition3D({1, 0, 0});
  child.SetParent(&parent);
  grandchild.SetPosition3D({1, 1, 0});
  grandchild.SetParent(&child);
  std::vector<std::string> order;
  auto note = [&order](const char* name) {
    return [&order, name](GizmoTransform*, GizmoTransform::ChangeData d) {
      // Events of the 2D part are skipped, so the list shows one 3D event per node.
      if (d.TRSDimension == GizmoDimension::Dim3D) order.push_back(name);
    };
  };
  parent.Changed.Subscribe(note("parent"));
  child.Changed.Subscribe(note("child"));
  grandchild.Changed.Subscribe(note("grandchild"));

  parent.SetPosition3D({0, 0, 5});
  // By the time a parent's subscriber runs, those of its descendants have already been told.
  EXPECT_EQ(order, (std::vector<std::string>{"grandchild", "child", "parent"}));
  EXPECT_TRUE(Near(grandchild.Position3D(), {1, 1, 5}));

  // A quarter turn about Y takes +X to -Z (left-handed: +Z to +X).
  order.clear();
  parent.SetRotation3D(Quat::AngleAxis(90, {0, 1, 0}));
  EXPECT_EQ(order, (std::vector<std::string>{"grandchild", "child", "parent"}));
  // The child's offset (1, 0, 0) turns to (0, 0, -1), and with the parent at (0, 0, 5) that gives
  // (0, 0, 4). The grandchild's offset lies on the turning axis, so it merely adds 1 in Y.
  EXPECT_TRUE(Near(child.Position3D(), {0, 0, 4}));
  EXPECT_TRUE(Near(grandchild.Position3D(), {0, 1, 4}));
  EXPECT_TRUE(SameRotation(grandchild.Rotation3D(), parent.Rotation3D()));
  EXPECT_TRUE(Near(child.Right3D(), {0, 0, -1}));
}

TEST(GizmoTransform, SettersOfTheNodeAreIgnoredInsideItsOwnEventOfThatDimension) {
  GizmoTransform t;
  // The handler sets a position on the node that is just raising the event. Without the guard,
  // such a set could override the caller's value.
  t.Changed.Subscribe([](GizmoTransform* self, GizmoTransform::ChangeData d) {
    self->SetPosition3D({9, 9, 9});
    if (d.TRSDimension == GizmoDimension::Dim3D) {
      EXPECT_FALSE(self->CanChange3D());
    }
  });
  t.SetPosition3D({1, 0, 0});  // a 3D change: the handler's set is ignored
  EXPECT_TRUE(Near(t.Position3D(), {1, 0, 0}));
  // The guard is kept per dimension. The 3D set made here raises a 3D event of its own, and the
  // handler's second set inside that one is ignored.
  t.SetPosition2D({5, 5});  // a 2D change: the 3D set goes through
  EXPECT_TRUE(Near(t.Position3D(), {9, 9, 9}));
  // The guard opens again once the event has been delivered.
  EXPECT_TRUE(t.CanChange3D());
}

TEST(GizmoTransform, SetParentKeepsTheWorldPose) {
  GizmoTransform parent, node;
  parent.SetPosition3D({1, 0, 0});
  parent.SetRotation3D(Quat::AngleAxis(90, {0, 1, 0}));
  parent.SetPosition2D({10, 0});
  parent.SetRotation2DDegrees(90);
  node.SetPosition3D({1, 2, 3});
  node.SetPosition2D({10, 5});
  node.SetRotation2DDegrees(30);
  std::vector<GizmoTransform::ChangeReason> reasons;
  // Subscribes after the poses are set, so only the change of parent is recorded.
  node.Changed.Subscribe([&](GizmoTransform*, GizmoTransform::ChangeData d) { reasons.push_back(d.ChangeReason); });

  node.SetParent(&parent);
  EXPECT_EQ(node.Parent(), &parent);
  EXPECT_EQ(parent.NumChildren(), 1);
  EXPECT_TRUE(Near(node.Position3D(), {1, 2, 3}));
  // The offset from the parent is (0, 2, 3); undoing the quarter turn about Y takes +Z to -X,
  // which gives (-3, 2, 0). In 2D the offset (0, 5) turned back by 90 degrees is (5, 0), and the
  // local angle is 30 - 90 = -60.
  EXPECT_TRUE(Near(node.LocalPosition3D(), {-3, 2, 0}));
  EXPECT_TRUE(Near(node.Position2D(), {10, 5}));
  EXPECT_TRUE(Near(node.LocalPosition2D(), {5, 0}));
  EXPECT_NEAR(node.LocalRotation2DDegrees(), -60, 1e-3);
  // A change of parent raises a single event, not one for each dimension.
  EXPECT_EQ(reasons, std::vector<GizmoTransform::ChangeReason>{GizmoTransform::ChangeReason::ParentChange});
}

TEST(GizmoTransform, SetParentRefusesCycles) {
  GizmoTransform a, b, c;
  b.SetParent(&a);
  c.SetParent(&b);
  Counter counter(a);
  // Covers the node itself, a grandchild and a direct child. Each request is dropped without an
  // event, and the existing links stay as they were.
  a.SetParent(&a);
  a.SetParent(&c);  // c descends from a
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(counter.n, 0);
  // Moving the root still reaches the whole (finite) subtree.
  a.SetPosition3D({1, 0, 0});
  EXPECT_TRUE(Near(c.Position3D(), {1, 0, 0}));
  EXPECT_TRUE(c.IsChildOf(&a));
  EXPECT_FALSE(a.IsChildOf(&c));
}

TEST(GizmoTransform, FilterParentsOnlyKeepsTheTopOfEachHierarchy) {
  GizmoTransform parent, child, unrelated;
  child.SetParent(&parent);
  // The child is listed before its parent and is still dropped, so the filter does not depend on
  // the order of its input. The nodes that remain keep theirs.
  auto out = GizmoTransform::FilterParentsOnly({&child, &parent, &unrelated});
  EXPECT_EQ(out, (std::vector<GizmoTransform*>{&parent, &unrelated}));
}

TEST(GizmoTransform, DestroyedNodesLeaveTheirRelatives) {
  GizmoTransform parent;
  auto child = std::make_unique<GizmoTransform>();
  GizmoTransform grandchild;
  child->SetParent(&parent);
  child->SetPosition3D({0, 1, 0});
  grandchild.SetPosition3D({0, 2, 0});
  grandchild.SetParent(child.get());
  // Destroying the middle node unlinks it on both sides. The grandchild keeps its world position,
  // so its local one grows from (0, 1, 0) to (0, 2, 0) now that no parent adds to it.
  child.reset();
  EXPECT_EQ(parent.NumChildren(), 0);
  EXPECT_EQ(grandchild.Parent(), nullptr);
  EXPECT_TRUE(Near(grandchild.Position3D(), {0, 2, 0}));
  EXPECT_TRUE(Near(grandchild.LocalPosition3D(), {0, 2, 0}));
}

TEST(GizmoTransformAxisMap, MappedAndFreeAxes) {
  GizmoTransform node;
  GizmoTransformAxisMap3D map3;
  map3.SetAxis({0, 0, 2});
  // A free axis is normalized when it is set: (0, 0, 2) becomes (0, 0, 1).
  EXPECT_TRUE(Near(map3.Axis(), {0, 0, 1}));
  map3.Map(&node, 1, AxisSign::Negative);
  EXPECT_TRUE(Near(map3.Axis(), {0, -1, 0}));
  map3.SetAxis({1, 0, 0});  // turns the node: its -Y now points along +X
  EXPECT_TRUE(Near(node.GetAxis3D(1, AxisSign::Negative), {1, 0, 0}));
  map3.Unmap();
  // The free axis is stored apart from the mapped one. The value set before mapping returns,
  // untouched by the SetAxis that turned the node.
  EXPECT_TRUE(Near(map3.Axis(), {0, 0, 1}));
  // Unmap keeps the index, so the index alone does not tell whether the map is in use.
  EXPECT_EQ(map3.MappedAxisIndex(), 1);

  GizmoTransformAxisMap2D map2;
  map2.Map(&node, 2, AxisSign::Positive);  // no third screen axis
  EXPECT_FALSE(map2.IsMapped());
  map2.Map(&node, 0, AxisSign::Positive);
  // Pointing the node's X axis along (0, 3) turns it by 90 degrees; the length of 3 is dropped.
  map2.SetAxis({0, 3});
  EXPECT_NEAR(node.Rotation2DDegrees(), 90, 1e-3);
  EXPECT_TRUE(Near(map2.Axis(), {0, 1}));
}

TEST(LocalGizmoTransformSnapshot, AppliesLocalValuesWithAParentAtCaptureElseWorldValues) {
  GizmoTransform parent, node;
  parent.SetPosition3D({0, 0, 10});
  node.SetPosition3D({1, 2, 3});
  LocalGizmoTransformSnapshot unparented;
  // The node has no parent at this moment, and that decides what Apply restores: the world
  // position (1, 2, 3), even though a parent has been set since.
  unparented.Snapshot(&node);
  node.SetParent(&parent);
  node.SetPosition3D({7, 7, 7});
  unparented.Apply();
  EXPECT_TRUE(Near(node.Position3D(), {1, 2, 3}));

  LocalGizmoTransformSnapshot parented;
  parented.Snapshot(&node);  // local (1, 2, -7)
  parent.SetPosition3D({0, 0, 0});
  node.SetLocalPosition3D({0, 0, 0});
  // The local values come back, and the parent now sits at the origin. The world position is
  // therefore (1, 2, -7) and not the (1, 2, 3) the node had at capture.
  parented.Apply();
  EXPECT_TRUE(Near(node.LocalPosition3D(), {1, 2, -7}));
  EXPECT_TRUE(Near(node.Position3D(), {1, 2, -7}));

  Gizmo g;
  g.Transform().SetPosition3D({4, 0, 0});
  // Null entries are skipped, so the result can be shorter than the input.
  auto all = LocalGizmoTransformSnapshot::GetSnapshotCollection({&g, nullptr});
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].Transform(), &g.Transform());
}
