/*
 * Exercises the scene-side helpers on small object trees built by hand: singleton lookup,
 * hierarchy queries, scaling and turning about a pivot, axis alignment, and placing a model box by
 * a transform. Every test runs on SceneFixture, whose scene is made current before the body, and
 * Make adds objects to it. The singleton tests depend on which scene is current; the others work
 * directly on the objects they create.
 */
#include <gtest/gtest.h>

#include "gizmo/geometry/base/mono_singleton.h"
#include "gizmo/geometry/maths/obb.h"
#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/geometry/helpers/transform_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "platform/scene.h"
#include "test_util.h"

using namespace tv;
using tv::test::Near;

namespace {
class Service : public MonoSingleton<Service> {};
class Other : public MonoSingleton<Other> {};
class AppMarker : public Component, public IPelmoApplication {};

// GoogleTest builds a new fixture for each test, so no objects carry over. MakeCurrent comes
// before any lookup because Service::Get searches the current scene.
struct SceneFixture : ::testing::Test {
  Scene scene;
  void SetUp() override { scene.MakeCurrent(); }
  SceneObject* Make(const char* name, SceneObject* parent = nullptr) {
    return scene.CreateObject(name, parent ? parent->GetTransform() : nullptr);
  }
};
}  // namespace

using MonoSingletonTest = SceneFixture;

TEST_F(MonoSingletonTest, NoneOneTwoAndAfterDestroy) {
  EXPECT_EQ(MonoSingleton<Service>::Get(), nullptr);  // none: searched again next time
  Service* first = Make("a")->AddComponent<Service>();
  EXPECT_EQ(Service::Get(), first);
  EXPECT_EQ(Service::Get(), first);  // cached

  // The cached instance goes with its owner, so Get must drop the stale pointer and return null;
  // first is not to be used after this.
  scene.DestroyImmediate(first->Owner());
  EXPECT_EQ(Service::Get(), nullptr);
  Service* second = Make("b")->AddComponent<Service>();
  EXPECT_EQ(Service::Get(), second);  // a new one placed later is found
  SceneObject* c = Make("c");
  c->AddComponent<Service>();
  EXPECT_EQ(Service::Get(), nullptr);  // a second one: none, cached or not
  // Only active objects count: turning c off leaves one Service, so the lookup works again without
  // destroying anything.
  c->SetActive(false);
  EXPECT_EQ(Service::Get(), second);
  second->Owner()->SetActive(false);
  EXPECT_EQ(Service::Get(), nullptr);  // the cached one was deactivated
}

TEST_F(MonoSingletonTest, EachSceneHasItsOwn) {
  Service* here = Make("a")->AddComponent<Service>();
  ASSERT_EQ(Service::Get(), here);
  Scene other;
  other.MakeCurrent();
  EXPECT_EQ(Service::Get(), nullptr);  // not the first scene's instance
  Service* there = other.CreateObject("b")->AddComponent<Service>();
  EXPECT_EQ(Service::Get(), there);
  // Switching back finds the first instance again, and leaves the fixture's scene current before
  // other is destroyed at the end of the body.
  scene.MakeCurrent();
  EXPECT_EQ(Service::Get(), here);
}

TEST_F(MonoSingletonTest, TwoInstancesGiveNoneEachTime) {
  Make("a")->AddComponent<Other>();
  SceneObject* b = Make("b");
  b->AddComponent<Other>();
  EXPECT_EQ(Other::Get(), nullptr);
  EXPECT_EQ(Other::Get(), nullptr);
  scene.DestroyImmediate(b);
  ASSERT_NE(Other::Get(), nullptr);
  // An inactive object does not count.
  SceneObject* c = Make("c");
  c->AddComponent<Other>();
  c->SetActive(false);
  EXPECT_NE(Other::Get(), nullptr);
}

using SceneObjectExTest = SceneFixture;

TEST_F(SceneObjectExTest, HierarchyWalksRootsAndParentsOnly) {
  SceneObject* root = Make("root");
  SceneObject* a = Make("a", root);
  SceneObject* a1 = Make("a1", a);
  SceneObject* b = Make("b", root);
  SceneObject* hidden = Make("hidden", b);
  Make("hiddenChild", hidden);
  hidden->SetActive(false);
  SceneObject* unrelated = Make("unrelated");

  // Depth first, parents before children. hidden is inactive, which cuts off its whole branch,
  // hiddenChild included.
  EXPECT_EQ(SceneObjectEx::GetAllChildrenAndSelf(*root), (std::vector<SceneObject*>{root, a, a1, b}));
  EXPECT_EQ(SceneObjectEx::GetAllChildren(*root), (std::vector<SceneObject*>{a, a1, b}));
  std::vector<SceneObject*> into = {unrelated};
  // The output vector is cleared first, so unrelated does not survive.
  SceneObjectEx::GetAllChildrenAndSelf(*a, into);
  EXPECT_EQ(into, (std::vector<SceneObject*>{a, a1}));
  EXPECT_TRUE(SceneObjectEx::GetAllChildrenAndSelf(*hidden).empty());

  // a1, b and root all lead to root, which is listed once, at the place of its first appearance.
  EXPECT_EQ(SceneObjectEx::GetRoots({a1, unrelated, b, root}), (std::vector<SceneObject*>{root, unrelated}));
  EXPECT_EQ(SceneObjectEx::FilterParentsOnly({a1, a, unrelated}), (std::vector<SceneObject*>{a, unrelated}));
  EXPECT_EQ(SceneObjectEx::FilterParentsOnly({a}), (std::vector<SceneObject*>{a}));
  EXPECT_EQ(TransformEx::FilterParentsOnly({a1->GetTransform(), root->GetTransform()}),
            (std::vector<Transform*>{root->GetTransform()}));
  EXPECT_TRUE(SceneObjectEx::FilterParentsOnly({}).empty());

  EXPECT_FALSE(SceneObjectEx::IsGyrexAppObject(*a1));
  root->AddComponent<AppMarker>();
  // The marker is found by looking up the parents: it sits on root, two levels above a1.
  EXPECT_TRUE(SceneObjectEx::IsGyrexAppObject(*a1));
  EXPECT_FALSE(SceneObjectEx::IsGyrexAppObject(*unrelated));
}

TEST_F(SceneObjectExTest, HierarchyScaleByPivotKeepsPivotAndGuardsZero) {
  SceneObject* root = Make("root");
  root->GetTransform()->SetPosition({2, 0, 0});
  SceneObjectEx::SetHierarchyWorldScaleByPivot(*root, {2, 2, 2}, {0, 0, 0});
  EXPECT_TRUE(Near(root->GetTransform()->LossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(root->GetTransform()->Position(), {4, 0, 0}));
  SceneObjectEx::SetHierarchyWorldScaleByPivot(*root, {0, 1, 1}, {0, 0, 0});
  Vector3 s = root->GetTransform()->LossyScale();
  // The zero asked for on x is stored as 1e-4.
  EXPECT_NEAR(s.x, 1e-4f, 1e-9f);
  EXPECT_TRUE(Vec3::IsFinite(root->GetTransform()->Position()));
}

using TransformExTest = SceneFixture;

TEST_F(TransformExTest, WorldScaleUnderScaledAndZeroParents) {
  SceneObject* parent = Make("parent");
  parent->GetTransform()->SetLocalScale({2, 1, 1});
  Transform* child = Make("child", parent)->GetTransform();
  TransformEx::SetWorldScale(*child, {2, 2, 2});
  // Local scale is the wanted world scale over the parent's: 2 / 2, 2 / 1, 2 / 1.
  EXPECT_TRUE(Near(child->LocalScale(), {1, 2, 2}));
  EXPECT_TRUE(Near(child->LossyScale(), {2, 2, 2}));

  parent->GetTransform()->SetLocalScale({0, 1, 1});
  TransformEx::SetWorldScale(*child, {3, 3, 3});
  EXPECT_TRUE(Vec3::IsFinite(child->LocalScale()));
  // Dividing by the parent's zero would give infinity, so x takes the wanted 3 as it is.
  EXPECT_TRUE(Near(child->LocalScale(), {3, 3, 3}));
}

TEST_F(TransformExTest, ScaleAndRotateAboutPivot) {
  Transform* t = Make("t")->GetTransform();
  t->SetPosition({3, 1, 0});
  t->SetRotation(Quat::AngleAxis(90, {0, 1, 0}));  // right = -Z, forward = +X
  TransformEx::ScaleFromPivot(*t, {1, 1, 2}, {1, 1, 0});
  EXPECT_TRUE(Near(t->LossyScale(), {1, 1, 2}));
  EXPECT_TRUE(Near(t->Position(), {5, 1, 0}));  // offset along forward doubled

  // The offset (4, 0, 0) turns to (0, 0, -4) about the pivot, and the object turns with it,
  // forward going from +X to -Z.
  TransformEx::RotateAroundPivot(*t, Quat::AngleAxis(90, {0, 1, 0}), {1, 1, 0});
  EXPECT_TRUE(Near(t->Position(), {1, 1, -4}));
  EXPECT_TRUE(Near(t->Forward(), {0, 0, -1}));
}

TEST_F(TransformExTest, AlignAxes) {
  Transform* t = Make("t")->GetTransform();
  Quaternion same = TransformEx::Align(*t, {0, 1, 0}, TransformAxis::PositiveY);
  EXPECT_TRUE(test::SameRotation(same, Quat::Identity()));
  EXPECT_TRUE(test::SameRotation(t->Rotation(), Quat::Identity()));

  // Opposite directions have a zero cross product and so no turning axis of their own; the
  // expected answer is a half turn about X.
  Quaternion flip = TransformEx::Align(*t, {0, -1, 0}, TransformAxis::PositiveY);
  EXPECT_TRUE(test::SameRotation(flip, Quat::AngleAxis(180, {1, 0, 0})));
  EXPECT_TRUE(Near(t->Up(), {0, -1, 0}));

  Transform* u = Make("u")->GetTransform();
  TransformEx::Align(*u, Vector3Ex::Normalize({1, 1, 0}), TransformAxis::NegativeZ);
  EXPECT_TRUE(Near(-u->Forward(), Vector3Ex::Normalize({1, 1, 0})));
}

TEST_F(TransformExTest, LocalAxesPlanesPoints) {
  Transform* t = Make("t")->GetTransform();
  t->SetPosition({0, 2, 0});
  t->SetRotation(Quat::AngleAxis(90, {0, 1, 0}));
  // The second argument asks for the negative axis: right is -Z here, so its negative is +Z.
  EXPECT_TRUE(Near(TransformEx::GetLocalAxis(*t, AxisDescriptor(0, true)), {0, 0, 1}));
  EXPECT_TRUE(Near(TransformEx::GetLocalAxis(*t, AxisDescriptor(2, false)), {1, 0, 0}));
  Plane zx = TransformEx::GetLocalPlane(*t, PlaneDescriptor(PlaneId::ZX, PlaneQuadrantId::First));
  EXPECT_TRUE(Near(zx.normal, {0, 1, 0}));  // cross(forward, right) = up
  EXPECT_NEAR(zx.GetDistanceToPoint({5, 2, 5}), 0.0f, 1e-5f);
  std::vector<Vector3> pts = {{0, 0, 1}};
  // Rewrites the points in place: (0, 0, 1) turns to (1, 0, 0), then the position adds 2 on y.
  TransformEx::TransformPoints(*t, pts);
  EXPECT_TRUE(Near(pts[0], {1, 2, 0}));
  auto ts = TransformEx::GetSceneObjectTransformCollection({t->Owner()});
  EXPECT_EQ(ts, (std::vector<Transform*>{t}));
}

TEST_F(TransformExTest, ModelBoxPlacedByMirroredTransform) {
  Transform* t = Make("t")->GetTransform();
  t->SetPosition({5, 0, 0});
  t->SetRotation(Quat::AngleAxis(90, {0, 1, 0}));
  t->SetLocalScale({-2, 1, 3});
  OBB box(AABB({1, 0, 0}, {1, 2, 3}), *t);
  EXPECT_TRUE(box.IsValid());
  // The mirror still moves the centre: x = 1 scales to -2 and turns to z = 2, giving (5, 0, 2).
  EXPECT_TRUE(Near(box.Center(), t->TransformPoint({1, 0, 0})));
  // Size uses the absolute scale: 1 * 2, 2 * 1, 3 * 3.
  EXPECT_TRUE(Near(box.Size(), {2, 2, 9}));  // never negative
  EXPECT_TRUE(test::SameRotation(box.Rotation(), t->Rotation()));
}
