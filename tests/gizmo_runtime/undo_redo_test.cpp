// The undo/redo stack: limits, the redo tail, vetoes, shortcuts, the
// transform, spawn and duplicate actions and the transform snapshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gizmo/runtime/undo/gx_undo_redo.h"
#include "gizmo/runtime/undo/undo_redo_actions.h"
#include "kit_fixture.h"
#include "tests/gizmo_geometry/test_util.h"

using namespace tv;
using test::Near;
using test::SameRotation;

namespace {

// Logs "undo A", "redo A", "removed A".
struct NamedAction final : IUndoRedoAction {
  std::string name;
  std::vector<std::string>* log;
  NamedAction(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  // Logs nothing: Record hands the action to the stack directly, so no test here goes through this
  // method.
  void Execute() override {}
  void Undo() override { log->push_back("undo " + name); }
  void Redo() override { log->push_back("redo " + name); }
  void OnRemovedFromUndoRedoStack() override { log->push_back("removed " + name); }
};

struct UndoTest : test::KitFixture {
  GxUndoRedo* undo = nullptr;
  std::vector<std::string> log;
  void SetUp() override {
    KitFixture::SetUp();
    undo = scene.CreateObject("GxUndoRedo", kit->Owner()->GetTransform())->AddComponent<GxUndoRedo>();
  }
  void Record(const std::string& name) { undo->RecordAction(std::make_shared<NamedAction>(name, &log)); }
};

TEST_F(UndoTest, KeepsTheLimitAndCutsTheRedoTail) {
  undo->SetActionLimit(3);
  // At limit 3 the fourth group pushes out the oldest: A leaves, and B, C and D stay with the
  // pointer on D.
  for (const char* n : {"A", "B", "C", "D"}) Record(n);
  EXPECT_EQ(log, std::vector<std::string>{"removed A"});
  EXPECT_EQ(undo->NumGroups(), 3);
  // Two undos move the pointer from D back to B, but C and D stay on the stack for a redo until a
  // new action is recorded.
  undo->Undo();
  undo->Undo();
  Record("E");  // C and D leave, oldest first
  EXPECT_EQ(log, (std::vector<std::string>{"removed A", "undo D", "undo C", "removed C", "removed D"}));
  EXPECT_EQ(undo->NumGroups(), 2);
  log.clear();
  undo->Redo();
  EXPECT_TRUE(log.empty());
  undo->Undo();
  undo->Undo();
  undo->Undo();  // nothing left
  undo->Redo();
  EXPECT_EQ(log, (std::vector<std::string>{"undo E", "undo B", "redo B"}));

  // A limit of 0 is raised to 1. Setting the limit also drops the groups held so far: B and E are
  // there before the first pass and gone after it, with -1 as the pointer of an empty stack.
  for (int limit : {0, 1}) {
    log.clear();
    undo->SetActionLimit(limit);
    EXPECT_EQ(undo->ActionLimit(), 1);
    EXPECT_EQ(undo->NumGroups(), 0);
    EXPECT_EQ(undo->StackPointer(), -1);
  }
  Record("F");
  Record("G");
  EXPECT_EQ(log, std::vector<std::string>{"removed F"});
}

TEST_F(UndoTest, AVetoStopsWithoutEvents) {
  Record("A");
  std::vector<std::string> events;
  undo->UndoStart.Subscribe([&](IUndoRedoAction&) { events.push_back("start"); });
  undo->UndoEnd.Subscribe([&](IUndoRedoAction&) { events.push_back("end"); });
  bool veto = true;
  undo->CanUndoRedo.Subscribe([&](UndoRedoOpType, YesNoAnswer& a) {
    if (veto) a.No();
    else a.Yes();
  });
  // A refused undo leaves the pointer on A at 0, raises neither event and does not reach the
  // action, so the same undo works once the answer changes.
  undo->Undo();
  EXPECT_EQ(undo->StackPointer(), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.empty());
  veto = false;
  undo->Undo();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(log, std::vector<std::string>{"undo A"});
  // Disabled: nothing is recorded.
  undo->SetEnabled(false);
  Record("B");
  undo->Redo();
  EXPECT_EQ(undo->NumGroups(), 1);
}

TEST_F(UndoTest, ShortcutsUndoAndRedoOnLeftControl) {
  Input::SetKeyboardPresent(true);
  Record("A");
  auto press = [&](KeyCode k, bool withControl) {
    // Control goes down before the key and both before the frame, so that frame sees the
    // combination. The frame after the release ends the press, so that the next one counts as new.
    if (withControl) Input::Key(KeyCode::LeftControl, true);
    Input::Key(k, true);
    Frames(1);
    Input::Key(k, false);
    Input::Key(KeyCode::LeftControl, false);
    Frames(1);
  };
  press(KeyCode::Z, false);
  EXPECT_TRUE(log.empty());
  press(KeyCode::Z, true);
  press(KeyCode::Y, true);
  EXPECT_EQ(log, (std::vector<std::string>{"undo A", "redo A"}));
  // The kit vetoes both while a gizmo is being dragged (the app's handler).
  EXPECT_EQ(undo->CanUndoRedo.Count(), 1u);
}

TEST_F(UndoTest, ATransformChangeIsUndoneAndRedoneExactly) {
  SceneObject* parent = scene.CreateObject("Parent");
  parent->GetTransform()->SetPosition(Vector3(1, 2, 3));
  SceneObject* child = scene.CreateObject("Child", parent->GetTransform());
  SceneObject* root = scene.CreateObject("Root");
  child->GetTransform()->SetLocalPosition(Vector3(0.5f, 0, 0));
  root->GetTransform()->SetRotation(Quat::Euler(0, 30, 0));
  // The null entry is left out of the snapshots, so pre and post hold two items in target order:
  // child first, then root.
  std::vector<SceneObject*> targets{child, root, nullptr};
  auto pre = LocalTransformSnapshot::GetSnapshotCollection(targets);
  ASSERT_EQ(pre.size(), 2u);

  child->GetTransform()->SetLocalPosition(Vector3(4, 5, 6));
  child->GetTransform()->SetLocalScale(Vector3(2.0f));
  root->GetTransform()->SetPositionAndRotation(Vector3(-3, 0, 0), Quat::Euler(10, 20, 30));
  auto post = LocalTransformSnapshot::GetSnapshotCollection(targets);
  // The objects were already changed by hand, so what matters here is that Execute adds one group.
  // The temporary pointer ends with this statement; the stack keeps the action alive for the undo
  // below.
  std::make_shared<PostObjectTransformsChangedAction>(pre, post)->Execute();
  ASSERT_EQ(undo->NumGroups(), 1);

  undo->Undo();
  EXPECT_TRUE(pre[0].SameAs(*child->GetTransform()));
  EXPECT_TRUE(pre[1].SameAs(*root->GetTransform()));
  // Compared exactly, not with Near: the stored local values are put back as they were, with no
  // rounding from a trip through world space.
  EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(0.5f, 0, 0));
  EXPECT_EQ(child->GetTransform()->LocalScale(), Vector3(1.0f));
  undo->Redo();
  EXPECT_TRUE(post[0].SameAs(*child->GetTransform()));
  EXPECT_TRUE(Near(root->GetTransform()->Position(), Vector3(-3, 0, 0)));
  EXPECT_TRUE(SameRotation(root->GetTransform()->Rotation(), Quat::Euler(10, 20, 30)));

  // A destroyed target is skipped.
  scene.DestroyImmediate(root);
  // The action was recorded with root among its targets; the undo has to pass over it and still
  // restore the child.
  undo->Undo();
  EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(0.5f, 0, 0));
}

TEST_F(UndoTest, SnapshotTolerances) {
  SceneObject* o = scene.CreateObject("O");
  LocalTransformSnapshot s;
  s.Snapshot(o->GetTransform());
  o->GetTransform()->SetLocalPosition(Vector3(5e-6f, 0, 0));
  EXPECT_TRUE(s.SameAs(*o->GetTransform()));
  // 5e-6 passes and 2e-5 fails, so the position tolerance lies between them.
  o->GetTransform()->SetLocalPosition(Vector3(2e-5f, 0, 0));
  EXPECT_FALSE(s.SameAs(*o->GetTransform()));
  o->GetTransform()->SetLocalPosition(Vector3(0.0f));
  o->GetTransform()->SetLocalRotation(Quaternion(-1, 0, 0, 0));  // the same turn, negated
  EXPECT_FALSE(s.SameAs(*o->GetTransform()));
  o->GetTransform()->SetLocalRotation(Quat::Identity());
  // Position and rotation are back at their starting values and the new parent sits at the origin,
  // so the parent is the one difference left to be noticed.
  o->GetTransform()->SetParent(scene.CreateObject("P")->GetTransform());
  EXPECT_FALSE(s.SameAs(*o->GetTransform()));
}

TEST_F(UndoTest, UndoneSpawnsAndDuplicatesAreDestroyedWhenTheyLeave) {
  SceneObject* kept = scene.CreateObject("Kept");
  SceneObject* dropped = scene.CreateObject("Dropped");
  Ref<SceneObject> keptRef = kept, droppedRef = dropped;
  // Kept is undone and redone, so its spawn stands when the stack is cleared and the object
  // survives. Dropped is still undone at that point: the undo merely deactivates it, and leaving
  // the stack destroys it.
  std::make_shared<PostObjectSpawnAction>(std::vector<SceneObject*>{kept})->Execute();
  undo->Undo();
  undo->Redo();
  std::make_shared<PostObjectSpawnAction>(std::vector<SceneObject*>{dropped})->Execute();
  undo->Undo();
  EXPECT_FALSE(dropped->ActiveSelf());
  undo->ClearActions();
  Frames(1);
  EXPECT_TRUE(keptRef.IsAlive());
  EXPECT_FALSE(droppedRef.IsAlive());

  SceneObject* parent = scene.CreateObject("Parent");
  SceneObject* a = scene.CreateObject("A", parent->GetTransform());
  a->SetLayer(4);
  a->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
  SceneObject* below = scene.CreateObject("Below", a->GetTransform());
  // Below is a child of A and comes along with A's clone, so it gets no separate clone: the result
  // has one entry with one child.
  auto dup = std::make_shared<DuplicateObjectsAction>(std::vector<SceneObject*>{a, below});
  dup->Execute();
  std::vector<SceneObject*> clones = dup->DuplicateResult();
  ASSERT_EQ(clones.size(), 1u);
  EXPECT_EQ(clones[0]->Name(), "A");
  EXPECT_EQ(clones[0]->Layer(), 4);
  EXPECT_EQ(clones[0]->GetTransform()->Parent(), parent->GetTransform());
  EXPECT_TRUE(Near(clones[0]->GetTransform()->LocalPosition(), Vector3(1, 2, 3)));
  EXPECT_EQ(clones[0]->GetTransform()->ChildCount(), 1);
  undo->Undo();
  EXPECT_FALSE(clones[0]->ActiveSelf());
  Ref<SceneObject> clone = clones[0];
  undo->ClearActions();
  Frames(1);
  EXPECT_FALSE(clone.IsAlive());
  // Nothing to duplicate: nothing is recorded.
  std::make_shared<DuplicateObjectsAction>(std::vector<SceneObject*>{})->Execute();
  EXPECT_EQ(undo->NumGroups(), 0);
}

}  // namespace
