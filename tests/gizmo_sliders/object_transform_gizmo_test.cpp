// The object transform gizmo over scripted drags: what each drag does to
// the targets by channel, pivot and space, the parents-only rule, layers,
// restrictions, listeners, the scale guards, the undo record and the
// refreshes.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

#include "gizmo/runtime/undo/gx_undo_redo.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "tests/gizmo_geometry/test_util.h"
#include "tests/gizmo_runtime/kit_fixture.h"

using namespace tv;
using test::Near;
using test::SameRotation;

namespace {

// One relative step per update on a chosen channel; totals accumulate.
class StepSession final : public IGizmoDragSession {
public:
  // The defaults are the neutral element of every channel, so a step that names one channel leaves
  // the others alone. The members are filled by position in the tests: `{{1, 2, 3}}` sets just the
  // offset, while a scale step has to spell out a zero offset and an identity rotation first.
  struct Step {
    Vector3 offset{0.0f};
    Quaternion rotation = Quat::Identity();
    Vector3 scale{1.0f};
  };
  GizmoDragChannel channel = GizmoDragChannel::Offset;
  // Consumed from the front, one entry per Update. An empty queue doesn't end the drag; it only
  // yields neutral steps.
  std::deque<Step> steps;

  bool IsActive() const override { return _active; }
  GizmoDragChannel DragChannel() const override { return channel; }
  Vector3 TotalDragOffset() const override { return _total.offset; }
  Quaternion TotalDragRotation() const override { return _total.rotation; }
  Vector3 TotalDragScale() const override { return _total.scale; }
  Vector3 RelativeDragOffset() const override { return _relative.offset; }
  Quaternion RelativeDragRotation() const override { return _relative.rotation; }
  Vector3 RelativeDragScale() const override { return _relative.scale; }
  bool ContainsTargetTransform(const GizmoTransform*) const override { return false; }
  void AddTargetTransform(GizmoTransform*) override {}
  void RemoveTargetTransform(GizmoTransform*) override {}
  // The assignment inside the condition is intended: an idle session becomes active and returns
  // true, while a second Begin before End returns false and changes nothing.
  bool Begin() override { return !_active && (_active = true); }
  bool Update() override {
    if (!_active) return false;
    // Cleared before the queue is read, so an update without a queued step reports no motion
    // instead of repeating the previous step.
    _relative = Step{};
    if (!steps.empty()) {
      _relative = steps.front();
      steps.pop_front();
    }
    // Offsets add up and scales multiply per component, while the new rotation goes on the left,
    // so it is applied after the rotations already gathered. Offsets (1, 2, 3) and (0.5, 0, 0)
    // total (1.5, 2, 3).
    _total.offset += _relative.offset;
    _total.rotation = _relative.rotation * _total.rotation;
    _total.scale *= _relative.scale;
    return true;
  }
  void End() override {
    _active = false;
    // Both records go back to neutral, so the next drag starts from a zero offset and a unit
    // scale. The channel and any unread steps stay; Drag overwrites them.
    _total = _relative = Step{};
  }

private:
  bool _active = false;
  Step _total, _relative;
};

struct ObjectGizmoTest : test::KitFixture {
  GxUndoRedo* undo = nullptr;
  Gizmo* gizmo = nullptr;
  ObjectTransformGizmo* object = nullptr;
  StepSession session;
  static constexpr int kHandle = GizmoHandleId::PXSlider;

  void SetUp() override {
    KitFixture::SetUp();
    undo = scene.CreateObject("GxUndoRedo", kit->Owner()->GetTransform())->AddComponent<GxUndoRedo>();
    Frames(1);
    gizmo = engine->CreateGizmo();
    // The handle lies at the origin because Drag presses at the origin's screen point, wherever
    // the targets are. It takes its motion from the scripted session, so the pointer's path
    // doesn't set the amounts.
    SphereHandle(*gizmo, kHandle, {0, 0, 0}, 1.0f)->SetDragSession(&session);
    object = gizmo->AddBehaviour<ObjectTransformGizmo>();
    // All channels are on so that the same gizmo serves the move, rotate and scale helpers; a test
    // that needs fewer turns them off itself.
    object->SetTransformChannelFlags(ObjectTransformGizmo::All);
  }
  // The position is in world space even with a parent: B at (1, 1, 0) under A at (1, 0, 0) gets
  // the local position (0, 1, 0).
  SceneObject* Empty(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->GetTransform()->SetPosition(position);
    return o;
  }
  // Presses the handle, runs one update per step, releases.
  void Drag(GizmoDragChannel channel, std::vector<StepSession::Step> steps) {
    session.channel = channel;
    // Copied rather than moved, since the loop below still counts `steps` while the session
    // empties its own queue.
    session.steps.assign(steps.begin(), steps.end());
    const Vector2 at = ScreenOf({0, 0, 0});
    Input::FingerDown(1, at);
    // The press has a frame to itself, so the drag is under way before the first scripted move.
    Frames(1);
    for (size_t i = 0; i < steps.size(); ++i) {
      // The pointer shifts one more pixel for each step, which makes every frame a real move. The
      // distance has no bearing on the result.
      Input::FingerMove(1, at + Vector2(static_cast<float>(i + 1), 0));
      Frames(1);
    }
    Input::FingerUp(1, at);
    Frames(1);
  }
  void Move(const Vector3& v) { Drag(GizmoDragChannel::Offset, {{v}}); }
  void Rotate(const Quaternion& q) { Drag(GizmoDragChannel::Rotation, {{Vector3(0.0f), q}}); }
  void Scale(const Vector3& f) { Drag(GizmoDragChannel::Scale, {{Vector3(0.0f), Quat::Identity(), f}}); }
  std::shared_ptr<ObjectTransformGizmo::TargetCollection> Targets(std::initializer_list<SceneObject*> objects) {
    auto c = std::make_shared<ObjectTransformGizmo::TargetCollection>();
    for (SceneObject* o : objects) c->emplace_back(o);
    return c;
  }
};

// Being a component lets it sit on a target object, where the gizmo finds it. `allow` is the
// answer to the veto question and `transformed` counts the notifications.
struct Listener final : Component, IGxTransformGizmoListener {
  bool allow = true;
  int transformed = 0;
  bool OnCanBeTransformed(Gizmo*) override { return allow; }
  void OnTransformed(Gizmo*) override { ++transformed; }
};

TEST_F(ObjectGizmoTest, AMoveChangesEachHierarchyOnceAndIsUndoneExactly) {
  SceneObject* a = Empty("A", {1, 0, 0});
  SceneObject* b = Empty("B", {1, 1, 0}, a->GetTransform());
  SceneObject* c = Empty("C", {-2, 0, 0});
  c->SetLayer(3);
  object->Settings().SetLayerTransformable(3, false);
  // The child is listed before its parent, so the result must not depend on the order. One parent
  // remains: B is covered by A, and C is shut out by its layer.
  object->SetTargetObjects(Targets({b, a, c}));
  EXPECT_EQ(object->GetNumTransformableParentObjects(), 1);

  // The steps total (1.5, 2, 3). B gets there through its parent alone; if it were also moved as a
  // target it would end at (4, 5, 6) instead of (2.5, 3, 3).
  Drag(GizmoDragChannel::Offset, {{{1, 2, 3}}, {{0.5f, 0, 0}}});
  EXPECT_TRUE(Near(a->GetTransform()->Position(), {2.5f, 2, 3}));
  EXPECT_TRUE(Near(b->GetTransform()->Position(), {2.5f, 3, 3}));
  EXPECT_TRUE(Near(c->GetTransform()->Position(), {-2, 0, 0}));
  // Two steps but one group: a whole drag is undone at once.
  ASSERT_EQ(undo->NumGroups(), 1);
  // The gizmo sits at the targets' new group centre.
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), object->GetTargetObjectGroupWorldAABB().Center()));

  undo->Undo();
  // Compared with == and not Near, so undo has to bring back the very same values. B is checked in
  // local space, which shows that its place under A didn't drift.
  EXPECT_EQ(a->GetTransform()->Position(), Vector3(1, 0, 0));
  EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(0, 1, 0));
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), object->GetTargetObjectGroupWorldAABB().Center()));
  undo->Redo();
  EXPECT_TRUE(Near(a->GetTransform()->Position(), {2.5f, 2, 3}));

  // Only the excluded object: nothing moves and nothing is recorded.
  object->SetTargetObjects(Targets({c}));
  Move({1, 0, 0});
  EXPECT_TRUE(Near(c->GetTransform()->Position(), {-2, 0, 0}));
  EXPECT_EQ(undo->NumGroups(), 1);
  // Exclusion by object works apart from the layer rule: A is on an allowed layer and still no
  // longer counts.
  object->Settings().SetObjectTransformable(a, false);
  EXPECT_FALSE(object->Settings().IsObjectTransformable(a));
  object->SetTargetObjects(Targets({a}));
  EXPECT_EQ(object->GetNumTransformableParentObjects(), 0);
}

TEST_F(ObjectGizmoTest, RotationsTurnAboutThePivotOfTheMode) {
  const Quaternion q = Quat::Euler(0, 90, 0);
  struct Case {
    GizmoObjectTransformPivot pivot;
    Vector3 expectedPivotOfA;
  };
  // A at x 0, B at x 10 (tiny boxes); A's custom local pivot is (0, 0, 2)
  // and it is scaled by 2, so that pivot lies at z 4.
  for (Case k : {Case{GizmoObjectTransformPivot::ObjectGroupCenter, {5, 0, 0}},
                 Case{GizmoObjectTransformPivot::ObjectMeshPivot, {0, 0, 0}},
                 Case{GizmoObjectTransformPivot::ObjectCenterPivot, {0, 0, 0}},
                 Case{GizmoObjectTransformPivot::CustomWorldPivot, {0, 3, 1}},
                 Case{GizmoObjectTransformPivot::CustomObjectLocalPivot, {0, 0, 4}}}) {
    SceneObject* a = Empty("A", {0, 0, 0});
    a->GetTransform()->SetLocalScale(Vector3(2.0f));
    SceneObject* b = Empty("B", {10, 0, 0});
    object->SetTargetObjects(Targets({a, b}));
    // Every pivot source is set in every case, so only the mode chosen below can account for the
    // result.
    object->SetTargetPivotObject(a);
    object->SetCustomWorldPivot({0, 3, 1});
    object->SetObjectCustomLocalPivot(a, {0, 0, 2});
    object->SetTransformPivot(k.pivot);
    Rotate(q);
    // Turning about a pivot p takes a position x to p + q * (x - p). For the group centre (5, 0,
    // 0), the arm (-5, 0, 0) turns to (0, 0, 5) and A lands at (5, 0, 5); for the local pivot at z
    // 4 it lands at (-4, 0, 4).
    const Vector3 expected = k.expectedPivotOfA + q * (Vector3(0, 0, 0) - k.expectedPivotOfA);
    EXPECT_TRUE(Near(a->GetTransform()->Position(), expected, 1e-4f)) << static_cast<int>(k.pivot);
    // The orientation is the same for all pivots; only the position tells them apart.
    EXPECT_TRUE(SameRotation(a->GetTransform()->Rotation(), q));
    // Both objects go before the next case, which needs new ones at their starting places.
    scene.DestroyImmediate(a);
    scene.DestroyImmediate(b);
  }
  // Between drags the gizmo stands at the pivot of the mode.
  SceneObject* p = Empty("P", {2, 0, 0});
  object->SetTargetObjects(Targets({p}));
  object->SetTargetPivotObject(p);
  object->SetTransformPivot(GizmoObjectTransformPivot::CustomObjectLocalPivot);
  // With no local pivot registered, the mode falls back to the object's own position.
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {2, 0, 0}));
  object->SetObjectCustomLocalPivot(p, {1, 0, 0});
  // The gizmo follows at once, without a frame in between: 2 plus the local offset 1 gives 3.
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {3, 0, 0}));
}

TEST_F(ObjectGizmoTest, LocalSpaceTakesThePivotObjectsRotation) {
  SceneObject* a = Empty("A", {0, 0, 0});
  const Quaternion turned = Quat::Euler(0, 30, 0);
  a->GetTransform()->SetRotation(turned);
  object->SetTargetObject(a);
  EXPECT_TRUE(SameRotation(gizmo->Transform().Rotation3D(), Quat::Identity()));
  object->SetTransformSpace(GizmoSpace::Local);
  EXPECT_TRUE(SameRotation(gizmo->Transform().Rotation3D(), turned));
  object->MakeTransformSpacePermanent();
  // Once the space is permanent, this call has no effect and Local stays.
  object->SetTransformSpace(GizmoSpace::Global);
  EXPECT_EQ(object->TransformSpace(), GizmoSpace::Local);
  // Single mode: the pivot object is the target.
  SceneObject* other = Empty("Other", {5, 0, 0});
  object->SetTargetPivotObject(other);
  EXPECT_EQ(object->TargetObject(), a);

  // A rotation drag with the channel cleared turns only the gizmo, which
  // takes the target's orientation again at the end.
  object->SetCanAffectRotation(false);
  // The gizmo is turned away from the target first, so the last check can pass only if the end of
  // the drag realigns it.
  gizmo->Transform().SetRotation3D(Quat::Euler(0, 80, 0));
  Rotate(Quat::Euler(90, 0, 0));
  EXPECT_TRUE(SameRotation(a->GetTransform()->Rotation(), turned));
  EXPECT_TRUE(SameRotation(gizmo->Transform().Rotation3D(), turned));
}

TEST_F(ObjectGizmoTest, ScalesWithRestrictionsAndGuards) {
  SceneObject* a = Empty("A", {0, 0, 0});
  object->SetTargetObject(a);
  object->SetTransformPivot(GizmoObjectTransformPivot::ObjectMeshPivot);
  Scale({2, 3, 4});
  EXPECT_TRUE(Near(a->GetTransform()->LocalScale(), {2, 3, 4}));
  // A zero or non-finite factor leaves that component as it was.
  Scale({0, 0.5f, std::numeric_limits<float>::quiet_NaN()});
  // From (2, 3, 4), only y has a usable factor: 3 * 0.5 = 1.5. The other components are judged
  // separately and keep 2 and 4.
  EXPECT_TRUE(Near(a->GetTransform()->LocalScale(), {2, 1.5f, 4}));
  Scale({std::numeric_limits<float>::infinity(), 1, 1});
  EXPECT_TRUE(Near(a->GetTransform()->LocalScale(), {2, 1.5f, 4}));
  // Mirroring is allowed without the constraint.
  Scale({-1, 1, 1});
  EXPECT_TRUE(Near(a->GetTransform()->LossyScale(), {-2, 1.5f, 4}, 1e-4f));

  // Forbidden y: a move of (1, 2, 3) gives (1, 0, 3), a scale (2, 2, 2) gives (2, 1, 2).
  SceneObject* r = Empty("R", {0, 0, 0});
  auto restrictions = std::make_shared<ObjectTransformGizmo::ObjectRestrictions>();
  restrictions->SetCanMoveAlongAxis(1, false);
  restrictions->SetCanScaleAlongAxis(1, false);
  object->RegisterObjectRestrictions(r, restrictions);
  // A second registration for the same object doesn't replace the first, as the pointer comparison
  // below shows.
  object->RegisterObjectRestrictions(r, std::make_shared<ObjectTransformGizmo::ObjectRestrictions>());
  EXPECT_EQ(object->GetObjectRestrictions(r), restrictions.get());
  object->SetTargetObject(r);
  Move({1, 2, 3});
  EXPECT_TRUE(Near(r->GetTransform()->Position(), {1, 0, 3}));
  Scale({2, 2, 2});
  EXPECT_TRUE(Near(r->GetTransform()->LocalScale(), {2, 1, 2}));
  // A masked handle leaves the object alone while the others move.
  restrictions->SetIsAffectedByHandle(kHandle, false);
  SceneObject* free = Empty("Free", {5, 0, 0});
  object->SetTargetObjects(Targets({r, free}));
  // The mask was set after registration and still counts, because the gizmo uses the same
  // restrictions object that the test holds.
  Move({1, 0, 0});
  EXPECT_TRUE(Near(r->GetTransform()->Position(), {1, 0, 3}));
  EXPECT_TRUE(Near(free->GetTransform()->Position(), {6, 0, 0}));
}

TEST_F(ObjectGizmoTest, TheScaleConstraintNeverMirrors) {
  SceneObject* a = Empty("A", {0, 0, 0});
  object->SetTargetObject(a);
  object->SetScaleConstraintEnabled(true);
  object->SetMinPositiveScale(Vector3(0.0f));
  // A minimum of zero is raised to 1e-5, so the limit stays above zero.
  EXPECT_EQ(object->MinPositiveScale(), Vector3(1e-5f));
  object->SetMinPositiveScale(Vector3(0.25f));
  // x shrinks to 0.2 (raised to 0.25), then the total turns negative: x stays.
  Drag(GizmoDragChannel::Scale, {{Vector3(0.0f), Quat::Identity(), {0.2f, 1, 2}},
                                 {Vector3(0.0f), Quat::Identity(), {-1, 1, 1}},
                                 {Vector3(0.0f), Quat::Identity(), {3, 1, 1}}});
  // The running totals for x are 0.2, -0.2 and -0.6. The factor 3 in the last step can't bring x
  // back, because the total is still negative. z has its 2 from the first step.
  EXPECT_TRUE(Near(a->GetTransform()->LocalScale(), {0.25f, 1, 2}));
}

TEST_F(ObjectGizmoTest, ListenersVetoAndHearSteps) {
  SceneObject* a = Empty("A", {0, 0, 0});
  auto* listener = a->AddComponent<Listener>();
  object->SetTargetObject(a);
  Drag(GizmoDragChannel::Offset, {{{1, 0, 0}}, {{1, 0, 0}}});
  EXPECT_EQ(listener->transformed, 2);
  listener->allow = false;
  Move({1, 0, 0});
  // The position 2 comes from the first drag; the refused one adds neither motion nor an undo
  // group.
  EXPECT_TRUE(Near(a->GetTransform()->Position(), {2, 0, 0}));
  EXPECT_EQ(undo->NumGroups(), 1);
}

TEST_F(ObjectGizmoTest, SettersWaitForTheDragAndDestroyedTargetsAreSkipped) {
  SceneObject* a = Empty("A", {0, 0, 0});
  SceneObject* b = Empty("B", {4, 0, 0});
  object->SetTargetObject(a);
  // The drag is written out by hand here because the setters have to be called between press and
  // release, which the Drag helper doesn't allow.
  session.channel = GizmoDragChannel::Offset;
  session.steps = {{{1, 0, 0}}};
  Input::FingerDown(1, ScreenOf({0, 0, 0}));
  Frames(1);
  ASSERT_TRUE(gizmo->IsDragged());
  object->SetTargetObject(b);
  object->SetTransformChannelFlags(ObjectTransformGizmo::None);
  object->SetTransformSpace(GizmoSpace::Local);
  // Each setter called during the drag left its value alone.
  EXPECT_EQ(object->TargetObject(), a);
  EXPECT_EQ(object->TransformChannelFlags(), ObjectTransformGizmo::All);
  EXPECT_EQ(object->TransformSpace(), GizmoSpace::Global);
  Input::FingerMove(1, ScreenOf({0, 0, 0}) + Vector2(2, 0));
  Frames(1);
  // The target goes in mid-drag: the rest of the drag and its undo skip it.
  scene.DestroyImmediate(a);
  Input::FingerMove(1, ScreenOf({0, 0, 0}) + Vector2(4, 0));
  Frames(1);
  Input::FingerUp(1, ScreenOf({0, 0, 0}));
  Frames(1);
  // The step taken before the target was destroyed is enough for one group. Undo and redo then run
  // over an object that no longer exists.
  EXPECT_EQ(undo->NumGroups(), 1);
  undo->Undo();
  undo->Redo();
  // B is not here either: the target set during the drag was dropped, not kept for later.
  EXPECT_TRUE(object->TargetObjects().empty());
  EXPECT_EQ(object->GetNumTransformableParentObjects(), 0);
  // Without targets the box is invalid, so its centre means nothing until IsValid has been
  // checked.
  EXPECT_FALSE(object->GetTargetObjectGroupWorldAABB().IsValid());
}

TEST_F(ObjectGizmoTest, TheEngineMakesObjectGizmosOfEachKind) {
  GizmoKindMakers makers;
  // One placeholder behaviour fills the four basic kinds, since this test looks only at the object
  // gizmo put on top of them.
  makers.Move = makers.Rotation = makers.Scale = makers.Universal = [](GxGizmosEngine&, Gizmo& g) {
    return g.AddBehaviour<test::LoggingBehaviour>();
  };
  makers.ObjectTransform = AddObjectTransformGizmo;
  // The makers have to be in place before the first Create call below, which relies on them.
  engine->SetKindMakers(makers);
  ObjectTransformGizmo* move = engine->CreateObjectMoveGizmo();
  ObjectTransformGizmo* scale = engine->CreateObjectScaleGizmo();
  ObjectTransformGizmo* universal = engine->CreateObjectUniversalGizmo();
  ASSERT_TRUE(move && scale && universal);
  EXPECT_EQ(move->TransformChannelFlags(), ObjectTransformGizmo::Position);
  EXPECT_EQ(universal->TransformChannelFlags(), ObjectTransformGizmo::All);
  EXPECT_EQ(scale->TransformChannelFlags(), ObjectTransformGizmo::Scale);
  // Only the scale kind is tied to local space, and permanently, so SetTransformSpace can't change
  // it.
  EXPECT_EQ(scale->TransformSpace(), GizmoSpace::Local);
  EXPECT_TRUE(scale->IsTransformSpacePermanent());
  // Gizmos of one kind share the engine's record of the kind.
  ObjectTransformGizmo* move2 = engine->CreateObjectMoveGizmo();
  // Addresses are compared, not values: a change made through one move gizmo's settings shows in
  // every other move gizmo of this engine.
  EXPECT_EQ(&move->Settings(), &move2->Settings());
  EXPECT_NE(&move->Settings(), &universal->Settings());
  EXPECT_EQ(&move->Settings(), &EngineObjectGizmoSettings(*engine, ObjectGizmoKind::Move));
}

}  // namespace
