/*
 * Drives a scene through whole frames and compares what happened with exact lists of events.
 * Recorder components write their hooks to the shared g_events, marked with the frame number,
 * while routines and scene signals write to lists of their own. The order pinned down for a frame
 * is: starts, updates, routines waiting for the next frame, late updates, pending destroys,
 * cameras, GUI, then routines waiting for the end of the frame. The second half covers the object
 * graph: copying templates, parenting, active flags, announcements and the structure counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/scene.h"

using namespace tv;

namespace {

// Shared by all recorders, so that the order between objects shows; the fixture empties it before
// each test.
std::vector<std::string> g_events;
void Rec(const std::string& s) { g_events.push_back("f" + std::to_string(Time::FrameCount()) + ":" + s); }

// Logs its hooks under a tag. The tag is separate from the object's name, so two recorders on one
// object can be told apart.
class Recorder : public Component {
public:
  explicit Recorder(std::string t = "") : tag(std::move(t)) {}
  std::string tag;
  std::function<void(Recorder*)> on_update;
  void Awake() override { Rec(tag + ".Awake"); }
  void OnEnable() override { Rec(tag + ".OnEnable"); }
  void Start() override { Rec(tag + ".Start"); }
  void Update() override {
    Rec(tag + ".Update");
    // Runs after the event is logged, so whatever the callback causes appears behind this
    // component's own Update.
    if (on_update) on_update(this);
  }
  void LateUpdate() override { Rec(tag + ".LateUpdate"); }
  void OnDisable() override { Rec(tag + ".OnDisable"); }
  void OnDestroy() override { Rec(tag + ".OnDestroy"); }
  void OnGUI() override { Rec(tag + ".OnGUI"); }
  // Off by default, so that only a test that asks for it gets these events in its list.
  bool after_camera = false;
  void OnAfterCamera(Camera&) override {
    if (after_camera) Rec(tag + ".AfterCamera");
  }
};

// Stands in for the scene renderer: one camera's pass, then its
// after-camera steps.
struct RecordingRenderer : FrameRenderer {
  // With no camera set, the pass is still logged but no after-camera hooks run.
  Camera* cam = nullptr;
  void RenderFrame(Scene& scene) override {
    Rec("camera");
    if (cam) scene.RunAfterCamera(*cam);
  }
};

// Runs up to the first co_await inside StartRoutine, then goes on in later phases of the frame. It
// reads self after each wait, so the recorder has to live as long as the routine.
Routine Steps(Recorder* self) {
  Rec(self->tag + ".r0");
  co_await NextFrame{};
  Rec(self->tag + ".r-next");
  co_await EndOfFrame{};
  Rec(self->tag + ".r-eof");
  co_await NextFrame{};
  Rec(self->tag + ".r-next2");
}

struct Fixture : ::testing::Test {
  Scene scene;
  // Holds on to the scene, so scene is declared first and destroyed last.
  Application app{scene};
  void SetUp() override {
    g_events.clear();
    Log::SetQuiet(true);
  }
  // Gives the object and the recorder the same name, so the events can be read as object names.
  Recorder* Make(const std::string& name, Transform* parent = nullptr) {
    return scene.CreateObject(name, parent)->AddComponent<Recorder>(name);
  }
};

}  // namespace

using FrameOrder = Fixture;

TEST_F(FrameOrder, HooksAndRoutinesOverThreeFrames) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  Recorder* c = Make("C");
  Recorder* added = nullptr;
  a->after_camera = true;
  RecordingRenderer renderer;
  // The camera's object has no recorder and therefore adds no events of its own.
  renderer.cam = scene.CreateObject("Cam")->AddComponent<Camera>();
  app.SetRenderer(&renderer);
  // Frame 1: A starts a routine and adds D; frame 2: B deactivates C and
  // destroys itself; D starts on frame 2.
  a->on_update = [&](Recorder* self) {
    // Update runs every frame, so the frame number keeps this from happening again.
    if (Time::FrameCount() == 1) {
      self->StartRoutine(Steps(self));
      // D is made in the middle of the updates: it wakes at once, but its Start waits for frame 2,
      // and it gets no Update, LateUpdate or OnGUI in frame 1.
      added = Make("D");
    }
  };
  b->on_update = [&](Recorder* self) {
    if (Time::FrameCount() == 2) {
      // Takes effect at once: C logs OnDisable inside B's update and misses its own Update in this
      // frame.
      c->Owner()->SetActive(false);
      // Only marks the object; B still gets its LateUpdate in this frame, and is disabled and
      // destroyed after it.
      scene.Destroy(self->Owner());
    }
  };
  app.RunFrames(3);

  const std::vector<std::string> expected = {
      // Creation of the initial scene runs before any start.
      "f1:A.Awake", "f1:B.Awake", "f1:C.Awake", "f1:A.OnEnable", "f1:B.OnEnable", "f1:C.OnEnable",
      "f1:A.Start", "f1:B.Start", "f1:C.Start",
      "f1:A.Update", "f1:A.r0",  // the first step of a routine runs at once
      "f1:D.Awake", "f1:D.OnEnable",  // added at run time: created at once
      "f1:B.Update", "f1:C.Update",
      "f1:A.LateUpdate", "f1:B.LateUpdate", "f1:C.LateUpdate",
      "f1:camera", "f1:A.AfterCamera",  // the cameras, after the late steps
      "f1:A.OnGUI", "f1:B.OnGUI", "f1:C.OnGUI",
      // Frame 2: D starts before its first update.
      "f2:D.Start",
      "f2:A.Update", "f2:B.Update", "f2:C.OnDisable", "f2:D.Update",
      "f2:A.r-next",
      "f2:A.LateUpdate", "f2:B.LateUpdate", "f2:D.LateUpdate",  // B is destroyed after the late steps
      "f2:B.OnDisable", "f2:B.OnDestroy",
      "f2:camera", "f2:A.AfterCamera",  // destroys are applied before the cameras
      "f2:A.OnGUI", "f2:D.OnGUI",
      "f2:A.r-eof",
      "f3:A.Update", "f3:D.Update", "f3:A.r-next2", "f3:A.LateUpdate", "f3:D.LateUpdate",
      "f3:camera", "f3:A.AfterCamera",
      "f3:A.OnGUI", "f3:D.OnGUI",
  };
  EXPECT_EQ(g_events, expected);
  ASSERT_NE(added, nullptr);
  // The renderer is a local and goes away before app does, so the pointer must not stay behind.
  app.SetRenderer(nullptr);
}

// Samples the victim twice in one frame, before and after pending destroys are applied. The Ref is
// taken by value, so the routine has its own copy across the wait; parent and out are plain
// pointers and have to outlive it.
Routine WatchDestroyed(Recorder* self, Ref<SceneObject> victim, Transform* parent, std::vector<std::string>* out) {
  // Same frame as the Destroy call: still readable and still a child.
  out->push_back(victim ? "alive" : "gone");
  out->push_back(parent->ChildCount() == 1 ? "child" : "orphan");
  // The end of the frame comes after the destroys, so the same two questions now get the opposite
  // answers.
  co_await EndOfFrame{};
  out->push_back(victim ? "alive" : "gone");
  out->push_back(parent->ChildCount() == 1 ? "child" : "orphan");
  (void)self;
}

TEST_F(FrameOrder, DestroyTakesEffectAfterUpdates) {
  Recorder* watcher = Make("W");
  SceneObject* parent = scene.CreateObject("P");
  SceneObject* victim = scene.CreateObject("V", parent->GetTransform());
  Ref<SceneObject> ref(victim);
  // A reference to a component of the victim has to become empty too, not just one to the object.
  Ref<Transform> tref(victim->GetTransform());
  std::vector<std::string> seen;
  watcher->on_update = [&](Recorder* self) {
    if (Time::FrameCount() == 1) {
      scene.Destroy(victim);
      EXPECT_EQ(victim->Name(), "V");
      // The call leaves the object readable and only flags it; code later in the same frame can
      // check this flag.
      EXPECT_TRUE(victim->IsDestroyPending());
      self->StartRoutine(WatchDestroyed(self, ref, parent->GetTransform(), &seen));
    }
  };
  app.Step();
  // Four entries after a single Step show that the change happened within the frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"alive", "child", "gone", "orphan"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(tref);
  EXPECT_EQ(scene.Find("V"), nullptr);
}

// Counts its own steps: one when started, then one for each frame in which it is still running. It
// never ends by itself, so it has to be stopped from outside.
Routine Forever(int* count) {
  for (;;) {
    ++*count;
    co_await NextFrame{};
  }
}

Routine Waits(std::vector<std::string>* out) {
  co_await Seconds(0.1f);  // 1/30 s per frame: three frames
  out->push_back("seconds@" + std::to_string(Time::FrameCount()));
}

Routine Child(std::vector<std::string>* out) {
  out->push_back("child-start");
  co_await NextFrame{};
  out->push_back("child-end");
}

Routine Parent(std::vector<std::string>* out) {
  // Waits until the child routine has finished and then goes on in the same step, without losing a
  // frame.
  co_await Child(out);
  out->push_back("parent-after-child");
}

Routine Throws() {
  // Puts the throw in a later frame, where the scene and not the caller of StartRoutine is running
  // the routine.
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

TEST_F(FrameOrder, RoutinesStopWithTheirObject) {
  Recorder* r = Make("R");
  app.Step();
  int count = 0;
  r->StartRoutine(Forever(&count));
  app.RunFrames(2);
  // One step at the start and one in each of the two frames.
  EXPECT_EQ(count, 3);
  r->Owner()->SetActive(false);  // deactivation stops routines
  app.RunFrames(2);
  EXPECT_EQ(count, 3);
  r->Owner()->SetActive(true);
  // Activating the object does not revive the old routine. If it did, there would be two counters
  // running and the total of 5 below would come out higher.
  r->StartRoutine(Forever(&count));
  EXPECT_EQ(count, 4);
  scene.Destroy(r->Owner());
  app.RunFrames(2);
  EXPECT_EQ(count, 5);  // the next frame's routine step runs before the destroy is applied
  // The stopped routines are also removed from the scene's list and not just skipped.
  EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(FrameOrder, RoutineWaitsNestingStopAndErrors) {
  Recorder* r = Make("R");
  app.Step();
  std::vector<std::string> out;
  r->StartRoutine(Waits(&out));
  r->StartRoutine(Parent(&out));
  // Both routines have run to their first wait; Waits has written nothing yet.
  EXPECT_EQ(out, (std::vector<std::string>{"child-start"}));
  app.Step();
  EXPECT_EQ(out, (std::vector<std::string>{"child-start", "child-end", "parent-after-child"}));
  app.RunFrames(3);
  // The wait began in frame 1, and three frames of 1/30 s bring it to frame 4.
  EXPECT_EQ(out.back(), "seconds@4");

  int count = 0;
  RoutineId id = r->StartRoutine(Forever(&count));
  EXPECT_TRUE(r->IsRoutineRunning(id));
  r->StopRoutine(id);
  app.RunFrames(2);
  // Only the step at the start was counted, because the routine was stopped before its first
  // frame.
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(r->IsRoutineRunning(id));

  r->StartRoutine(Throws());
  app.RunFrames(2);
  // The exception ends up in the log and ends that routine only; RunFrames returns as usual.
  EXPECT_TRUE(Log::Contains("boom"));
  EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(FrameOrder, DelayedCallsFireOnce) {
  Recorder* r = Make("R");
  app.Step();
  int fired = 0;
  // 0.05 s is one and a half frames at 1/30 s, so this call is not due in the next step but in the
  // one after.
  r->Invoke([&] { ++fired; }, 0.05f);
  // A delay of zero still waits for the next step and does not run inside Invoke.
  r->Invoke([&] { ++fired; }, 0.0f);
  app.Step();
  EXPECT_EQ(fired, 1);
  app.RunFrames(5);
  EXPECT_EQ(fired, 2);
  // Due after about six frames; the ten frames run below would reach it, so the unchanged count
  // shows that the call was dropped together with its object.
  r->Invoke([&] { ++fired; }, 0.2f);
  scene.Destroy(r->Owner());
  app.RunFrames(10);
  EXPECT_EQ(fired, 2);
}

// ---------------------------------------------------------------- hierarchy and instantiate

class Holder : public Component {
public:
  // Holds the kinds of reference a copy has to deal with: to an object, to another component, to
  // something outside the copied tree, and a list that mixes both sides.
  Ref<SceneObject> other;
  Ref<Holder> peer;
  Ref<SceneObject> outside;
  std::vector<Ref<Transform>> list;
  int value = 0;
};

using SceneGraph = Fixture;

// References that point into the copied tree have to lead to the matching part of the copy, while
// those that point outside keep their target. Without this a copy would go on changing its
// template.
TEST_F(SceneGraph, InstantiateRemapsInternalReferences) {
  SceneObject* outside = scene.CreateObject("Outside");
  SceneObject* tpl = scene.CreateTemplate("Tile");
  SceneObject* icon = scene.CreateObject("Icon", tpl->GetTransform());
  auto* h = tpl->AddComponent<Holder>();
  auto* hi = icon->AddComponent<Holder>();
  h->other = icon;
  h->peer = hi;
  h->outside = outside;
  // One entry inside the template and one outside, so the decision has to be made entry by entry.
  h->list = {icon->GetTransform(), outside->GetTransform()};
  h->value = 7;
  EXPECT_EQ(scene.FindObjectOfType<Holder>(), nullptr);  // templates are not in the running scene

  SceneObject* copy = scene.Instantiate(tpl);
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  // Looked up by name below the copy, so it is the copy's own icon and not the template's.
  SceneObject* icon_copy = copy->GetTransform()->Find("Icon")->Owner();
  EXPECT_EQ(hc->other.Get(), icon_copy);
  EXPECT_EQ(hc->peer.Get(), icon_copy->GetComponent<Holder>());
  EXPECT_EQ(hc->outside.Get(), outside);
  EXPECT_EQ(hc->list[0].Get(), icon_copy->GetTransform());
  EXPECT_EQ(hc->list[1].Get(), outside->GetTransform());
  EXPECT_EQ(hc->value, 7);
  EXPECT_EQ(h->other.Get(), icon);  // the template keeps its own references
  // The two are the copy's root and its icon; the two in the template are not counted.
  EXPECT_EQ(scene.FindObjectsOfType<Holder>().size(), 2u);
}

TEST_F(SceneGraph, TransformsAndParenting) {
  SceneObject* root = scene.CreateObject("Root");
  SceneObject* child = scene.CreateObject("Child", root->GetTransform());
  root->GetTransform()->SetPosition({1, 0, 0});
  root->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));
  root->GetTransform()->SetLocalScale({2, 2, 2});
  child->GetTransform()->SetLocalPosition({0, 0, 1});
  Vector3 p = child->GetTransform()->Position();
  // The child's (0,0,1) is scaled to (0,0,2), turned to (2,0,0) by the yaw and moved by (1,0,0),
  // which gives x = 3 and z = 0.
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  EXPECT_TRUE(child->GetTransform()->HasChanged());

  // Keeping the world pose.
  child->GetTransform()->SetParent(nullptr, true);
  EXPECT_NEAR(child->GetTransform()->Position().x, 3, 1e-5);
  // Without a parent to double it, the local scale has to become 2 for the object to keep its
  // size.
  EXPECT_NEAR(child->GetTransform()->LocalScale().x, 2, 1e-5);
  // Keeping the local values.
  child->GetTransform()->SetParent(root->GetTransform(), false);
  EXPECT_NEAR(child->GetTransform()->LocalPosition().x, 3, 1e-5);
  // The local (3,0,0) is now read in the parent's space: scaled to (6,0,0), turned to (0,0,-6),
  // then moved by (1,0,0).
  EXPECT_NEAR(child->GetTransform()->Position().z, -6, 1e-4);
  EXPECT_EQ(scene.Find("Root/Child"), child);

  SceneObject* second = scene.CreateObject("Second", root->GetTransform());
  second->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(root->GetTransform()->GetChild(0), second->GetTransform());
  // The object moved to the front pushes the earlier child from index 0 to 1.
  EXPECT_EQ(child->GetTransform()->GetSiblingIndex(), 1);

  // Refuses a cycle.
  root->GetTransform()->SetParent(child->GetTransform());
  // The call changes nothing, so the root is still without a parent. Accepting it would leave two
  // objects that are each other's parent.
  EXPECT_EQ(root->GetTransform()->Parent(), nullptr);
}

TEST_F(SceneGraph, ActiveFlagsAndFinds) {
  SceneObject* root = scene.CreateObject("Root");
  SceneObject* child = scene.CreateObject("Child", root->GetTransform());
  auto* rec = child->AddComponent<Recorder>("child");
  // Gets Start out of the way, so that the later lists hold only the enable and wake events.
  app.Step();
  root->SetActive(false);
  // The child's own flag stays set; it is inactive only because its parent is.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  // The plain finds skip inactive objects; FindInactive and the true argument include them.
  EXPECT_EQ(scene.Find("Child"), nullptr);
  EXPECT_EQ(scene.FindInactive("Child"), child);
  EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), rec);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rec);
  g_events.clear();
  app.Step();
  EXPECT_TRUE(g_events.empty());  // no hooks while inactive
  root->SetActive(true);
  // Logged inside SetActive, without waiting for a frame. Awake and Start do not run a second
  // time.
  EXPECT_EQ(g_events, (std::vector<std::string>{"f2:child.OnEnable"}));

  // A component added to an inactive object wakes when the object does.
  child->SetActive(false);
  child->AddComponent<Recorder>("late");
  g_events.clear();
  child->SetActive(true);
  // The old component is only enabled again, while the new one gets its delayed Awake first. The
  // components are handled in the order they were added.
  EXPECT_EQ(g_events, (std::vector<std::string>{"f2:child.OnEnable", "f2:late.Awake", "f2:late.OnEnable"}));
}

TEST(Layers, NamesAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  Layers::Define(8, "Joint");
  EXPECT_EQ(Layers::NameToLayer("Joint"), 8);
  // A mask has bit n set for layer n, so layers 8 and 5 give 256 + 32 = 288.
  EXPECT_EQ(Layers::Mask({"Joint", "UI"}), (1u << 8) | (1u << 5));
  // An unknown name gives -1, which must not be used as a shift count.
  EXPECT_EQ(Layers::NameToLayer("nope"), -1);
}

// What the scene announces, in order, for each kind of change.
TEST_F(SceneGraph, AnnouncesCreateDestroyAndReparentInOrder) {
  std::vector<std::string> seen;
  auto name = [](const SceneObject* o) { return o ? o->Name() : std::string("-"); };
  scene.ObjectCreated.Subscribe([&](SceneObject* o) { seen.push_back("created " + name(o)); });
  scene.ObjectDestroying.Subscribe([&](SceneObject* o) {
    // Still readable: its parent and components are there.
    Transform* p = o->GetTransform()->Parent();
    seen.push_back("destroying " + name(o) + (p ? " under " + name(p->Owner()) : ""));
  });
  // The signal passes the old parent, because the object already has its new one; null means it
  // was at the top level.
  scene.ObjectReparented.Subscribe([&](SceneObject* o, Transform* old_parent) {
    seen.push_back("reparented " + name(o) + " from " + (old_parent ? name(old_parent->Owner()) : "root"));
  });
  // Made after the subscriptions, but anything announced here is cleared before the first case.
  SceneObject* tmpl = scene.CreateTemplate("T");
  scene.CreateObject("TChild", tmpl->GetTransform());

  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> seen;
  };
  // Filled by the "create" case and used by the later ones, so the cases depend on their order.
  SceneObject *a = nullptr, *b = nullptr;
  const std::vector<Case> cases = {
      {"create", [&] { a = scene.CreateObject("A"); b = scene.CreateObject("B", a->GetTransform()); },
       {"created A", "created B"}},
      {"instantiate a template", [&] { scene.Instantiate(tmpl); }, {"created T", "created TChild"}},
      {"reparent", [&] { b->GetTransform()->SetParent(nullptr); }, {"reparented B from A"}},
      {"reparent to the same parent", [&] { b->GetTransform()->SetParent(nullptr); }, {}},
      {"move", [&] { b->GetTransform()->SetPosition(Vector3(1, 2, 3)); }, {}},
      {"destroy at the end of the frame", [&] {
         // An earlier case moved B to the top level; it goes back under A so that destroying A
         // takes B along.
         b->GetTransform()->SetParent(a->GetTransform());
         scene.Destroy(a);
         // A marker: whatever follows it was announced during the step and not by the Destroy
         // call. A comes before B, and B can still name its parent.
         seen.push_back("frame");
         app.Step();
       }, {"reparented B from root", "frame", "destroying A", "destroying B under A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    c.act();
    EXPECT_EQ(seen, c.seen);
  }
}

TEST_F(SceneGraph, MovesSetTheChangedFlagOfTheSubtreeAndStructureChangesCount) {
  SceneObject* a = scene.CreateObject("A");
  SceneObject* b = scene.CreateObject("B", a->GetTransform());
  SceneObject* other = scene.CreateObject("Other");
  // Cleared first, so that only the rotation below can set the flags.
  for (SceneObject* o : {a, b, other}) o->GetTransform()->SetHasChanged(false);
  a->GetTransform()->SetLocalRotation(Quat::Euler(Vector3(0, 30, 0)));
  EXPECT_TRUE(a->GetTransform()->HasChanged());
  // The child's local values did not change, but its world pose did, so it is marked along with
  // its parent.
  EXPECT_TRUE(b->GetTransform()->HasChanged());
  EXPECT_FALSE(other->GetTransform()->HasChanged());

  struct Case {
    const char* name;
    std::function<void()> act;
    // Whether the change must move the structure version. Moving and renaming must not; activity,
    // components, sibling order, parenting and destruction must.
    bool counts;
  };
  Recorder* r = a->AddComponent<Recorder>("r");
  const std::vector<Case> cases = {
      {"move", [&] { a->GetTransform()->SetPosition(Vector3(1, 0, 0)); }, false},
      {"rename", [&] { a->SetName("A2"); }, false},
      {"deactivate", [&] { b->SetActive(false); }, true},
      {"disable a component", [&] { r->SetEnabled(false); }, true},
      {"add a component", [&] { other->AddComponent<Recorder>("q"); }, true},
      {"reorder", [&] { other->GetTransform()->SetAsFirstSibling(); }, true},
      {"reparent", [&] { other->GetTransform()->SetParent(a->GetTransform()); }, true},
      {"destroy", [&] { scene.DestroyImmediate(b); }, true},
  };
  for (const Case& c : cases) {
    // Read again for each case, because the cases act on the same objects. Only a difference is
    // asked for, not its size, so one change may count more than once.
    uint64_t before = scene.StructureVersion();
    c.act();
    EXPECT_EQ(scene.StructureVersion() != before, c.counts) << c.name;
  }
}
