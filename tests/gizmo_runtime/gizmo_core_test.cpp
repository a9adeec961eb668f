// A gizmo driven by the engine through scripted touches: hover, pick, drag
// begin, update and end with what each event sees, enabling and disabling,
// and the behaviour collection.
#include <gtest/gtest.h>

#include <stdexcept>

#include "kit_fixture.h"
#include "platform/input_route.h"
#include "tests/gizmo_geometry/test_util.h"

using namespace tv;
using tv::test::Near;

namespace {

// Two sphere handles stand for every case here: handle 20 at the origin, whose drags run through
// `session`, and handle 26 at (3, 0, 0), which gets no session. The handle is given the address of
// `session`, so a test steers the drag by changing that member and reads its counters afterwards.
struct GizmoFixture : test::KitFixture {
  Gizmo* gizmo = nullptr;
  test::ScriptedDragSession session;
  std::vector<std::string> hooks;
  test::LoggingBehaviour* behaviour = nullptr;
  test::EventRecorder events;

  void SetUp() override {
    KitFixture::SetUp();
    Frames(1);  // start: the focus camera's target becomes a render camera
    gizmo = engine->CreateGizmo();
    SphereHandle(*gizmo, GizmoHandleId::PXSlider, {0, 0, 0}, 1.0f)->SetDragSession(&session);
    SphereHandle(*gizmo, GizmoHandleId::PXCap, {3, 0, 0}, 1.0f);
    behaviour = gizmo->AddBehaviour<test::LoggingBehaviour>();
    behaviour->log = &hooks;
    events.Attach(*gizmo);
    // Drops whatever the setup itself logged, because some tests compare the whole list and expect
    // it to open with the first frame's update.
    hooks.clear();
  }
  // Presses at the origin's screen point and moves right by `dx` pixels.
  void PressAndMove(float dx) {
    // The press and the move need a frame each: the first picks the handle and begins the drag,
    // the second gives it one update. Twenty pixels come out as 0.2 world units at the origin's
    // depth. The finger is still down on return, so a test that needs a release must send it.
    Input::FingerDown(1, ScreenOf({0, 0, 0}));
    Frames(1);
    Input::FingerMove(1, ScreenOf({0, 0, 0}) + Vector2(dx, 0));
    Frames(1);
  }
};

// What a drag event's subscriber sees of the drag record.
struct Seen {
  // `dragId` is read from the gizmo while `argId` is the event's own argument. They are kept apart
  // because they differ once the drag record has been cleared.
  std::string event;
  bool dragged;
  int dragId;
  int argId;
  float totalX;
};

}  // namespace

TEST_F(GizmoFixture, DragEventsSeeTheDragRecordAsTheyShould) {
  std::vector<Seen> seen;
  for (auto* e : {&gizmo->PreDragBegin, &gizmo->PostDragBegin, &gizmo->PreDragUpdate, &gizmo->PostDragUpdate,
                  &gizmo->PreDragEnd, &gizmo->PostDragEnd}) {
    // `e` is captured by value so that each subscription keeps its own event; a reference would
    // follow the loop variable. `seen` is captured by reference, so the drag has to end before the
    // test returns.
    e->Subscribe([&seen, e, this](Gizmo* g, int id) {
      // The six events share one signature and carry no name, so the callback tells them apart by
      // address.
      const char* name = e == &gizmo->PreDragBegin    ? "PreDragBegin"
                         : e == &gizmo->PostDragBegin ? "PostDragBegin"
                         : e == &gizmo->PreDragUpdate ? "PreDragUpdate"
                         : e == &gizmo->PostDragUpdate ? "PostDragUpdate"
                         : e == &gizmo->PreDragEnd    ? "PreDragEnd"
                                                      : "PostDragEnd";
      // The record is copied inside the callback, since its state changes between one event and
      // the next and could not be recovered afterwards.
      seen.push_back({name, g->IsDragged(), g->DragHandleId(), id, g->TotalDragOffset().x});
    });
  }
  PressAndMove(20);
  EXPECT_EQ(engine->DraggedGizmo(), gizmo);
  EXPECT_EQ(gizmo->ActiveDragChannel(), GizmoDragChannel::Offset);
  EXPECT_TRUE(Near(gizmo->DragBeginPoint(), {0, 0, -1}, 1e-3f));  // the sphere's near side
  // Lifts exactly where the last move ended, so the total offset at the end is still that of the
  // single update.
  Input::FingerUp(1, ScreenOf({0, 0, 0}) + Vector2(20, 0));
  Frames(1);

  const int id = GizmoHandleId::PXSlider;
  // The begin events see a zero offset because the drag starts in the press frame, before any
  // movement. At PreDragEnd the gizmo no longer counts as dragged but still holds the handle id
  // and the 0.2 offset. By PostDragEnd both are cleared, so there a subscriber can learn the
  // handle only from its argument.
  const std::vector<Seen> expected = {
      {"PreDragBegin", true, id, id, 0.0f},  {"PostDragBegin", true, id, id, 0.0f},
      {"PreDragUpdate", true, id, id, 0.2f}, {"PostDragUpdate", true, id, id, 0.2f},
      {"PreDragEnd", false, id, id, 0.2f},   {"PostDragEnd", false, 0, id, 0.0f},
  };
  // Stops the test on a length mismatch, because the loop below indexes both lists with the same
  // counter.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(expected[i].event);
    EXPECT_EQ(seen[i].event, expected[i].event);
    EXPECT_EQ(seen[i].dragged, expected[i].dragged);
    EXPECT_EQ(seen[i].dragId, expected[i].dragId);
    EXPECT_EQ(seen[i].argId, expected[i].argId);
    EXPECT_NEAR(seen[i].totalX, expected[i].totalX, 1e-4f);
  }
  EXPECT_EQ(session.Begins, 1);
  EXPECT_EQ(session.Ends, 1);
  EXPECT_EQ(engine->DraggedGizmo(), nullptr);
  // The released state lasts for the frame of the release; one more frame clears it.
  EXPECT_TRUE(engine->JustReleasedDrag());
  Frames(1);
  EXPECT_FALSE(engine->JustReleasedDrag());
}

TEST_F(GizmoFixture, PickDragAndHooksRunInOrder) {
  PressAndMove(20);
  // Hover, pick and drag begin all fall within the update of the press frame, and the veto
  // question comes before the attempt. The whole list is compared, so an extra hook fails the test
  // just as a missing one does.
  const std::vector<std::string> firstFrames = {
      "OnGizmoUpdateBegin", "OnGizmoHoverEnter(20)", "OnGizmoHandlePicked(20)", "OnGizmoCanBeginDrag(20)",
      "OnGizmoAttemptHandleDragBegin(20)", "OnGizmoDragBegin(20)", "OnGizmoUpdateEnd", "OnGizmoRender", "OnGUI",
      // The hover is frozen while dragging: no enter or exit in the next frame.
      "OnGizmoUpdateBegin", "OnGizmoDragUpdate(20)", "OnGizmoUpdateEnd", "OnGizmoRender", "OnGUI"};
  EXPECT_EQ(hooks, firstFrames);
  // The finger is down for two frames, yet only the frame of the press picks.
  EXPECT_EQ(events.Only("PreHandlePicked"), std::vector<std::string>{"PreHandlePicked(20)"});
}

TEST_F(GizmoFixture, AReleaseThatNeverArrivesStillEndsTheDrag) {
  PressAndMove(20);
  ASSERT_TRUE(gizmo->IsDragged());
  // Ten more fingers: with eleven down no button counts, so the release of
  // the first finger is never seen as one.
  for (int i = 0; i < 10; ++i) Input::FingerDown(100 + i, Vector2(5.0f + i, 5));
  Frames(1);
  EXPECT_FALSE(gizmo->IsDragged());
  // Exactly one end event: the drag is closed through the usual events even though no FingerUp was
  // sent, and it is not closed twice.
  EXPECT_EQ(events.Count("PostDragEnd(20)"), 1);
  EXPECT_EQ(engine->DraggedGizmo(), nullptr);
  EXPECT_EQ(session.Ends, 1);
  // The camera veto lifts with it.
  YesNoAnswer answer;
  // Puts the camera's question to the kit directly. An answer that has gathered no No means the
  // camera may process input again.
  kit->OnCanCameraProcessInput(answer);
  EXPECT_FALSE(answer.HasNo());
}

TEST_F(GizmoFixture, DisablingMidDragEndsItWithItsEventsAndDropsTheHover) {
  PressAndMove(20);
  ASSERT_TRUE(gizmo->IsDragged());
  // Clears both logs so that the comparisons below hold only what SetEnabled causes.
  events.seen.clear();
  hooks.clear();
  // No frame runs between this call and the checks, so the drag has to end inside SetEnabled
  // itself. The end events come before PostDisabled, which lets their subscribers run before the
  // gizmo is reported as disabled.
  gizmo->SetEnabled(false);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"PreDragEnd(20)", "PostDragEnd(20)", "PostDisabled"}));
  EXPECT_EQ(hooks, (std::vector<std::string>{"OnGizmoDragEnd(20)", "OnGizmoDisabled"}));
  EXPECT_FALSE(gizmo->IsHovered());
  EXPECT_EQ(engine->DraggedGizmo(), nullptr);
  // Disabled: neither hovered nor dragged while the finger stays on it.
  Input::FingerMove(1, ScreenOf({0, 0, 0}));
  Frames(2);
  EXPECT_FALSE(gizmo->IsHovered());
  EXPECT_EQ(engine->HoveredGizmo(), nullptr);
  gizmo->SetEnabled(true);
  EXPECT_EQ(events.seen.back(), "PostEnabled");
}

// A picked handle passes two gates before it is dragged. A behaviour's veto comes first and
// suppresses even the attempt events; the session is asked later, so its refusal leaves both
// attempt events in the log but no PreDragBegin.
TEST_F(GizmoFixture, VetoesAndRefusedSessionsStopTheDrag) {
  struct Case {
    const char* name;
    bool canBegin, sessionAccepts;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"a behaviour vetoes", false, true, {"PreHandlePicked(20)", "PostHandlePicked(20)"}},
      {"the session refuses",
       true,
       false,
       {"PreHandlePicked(20)", "PostHandlePicked(20)", "PreDragBeginAttempt(20)", "PostDragBeginAttempt(20)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both switches are set for each case, so the veto of the first does not carry over into the
    // second.
    behaviour->canBeginDrag = c.canBegin;
    session.AcceptBegin = c.sessionAccepts;
    events.seen.clear();
    Input::FingerDown(1, ScreenOf({0, 0, 0}));
    Frames(1);
    auto picked = events.Only("P");
    // Hover events are raised as well while the finger rests on the handle; they are removed to
    // leave the pick and attempt events alone.
    std::erase_if(picked, [](const std::string& s) { return s.find("Hover") != std::string::npos; });
    EXPECT_EQ(picked, c.events);
    EXPECT_FALSE(gizmo->IsDragged());
    // A refused drag does not cost the gizmo its hover, and it leaves no handle id behind in the
    // drag record.
    EXPECT_TRUE(gizmo->IsHovered());
    EXPECT_EQ(gizmo->DragHandleId(), 0);
    Input::FingerUp(1, ScreenOf({0, 0, 0}));
    // Lets the hover run out after the lift, so that the next case starts from a fresh press and
    // picks again.
    Frames(2);
  }
}

TEST_F(GizmoFixture, HoverEntersEachUpdateAndExitsOnce) {
  // Handle 20 at the origin, handle 26 at (3, 0, 0); no drag starts.
  session.AcceptBegin = false;
  Input::FingerDown(1, ScreenOf({0, 0, 0}));
  Frames(3);
  // Enter is raised again in every update that hovers the handle, three times for three frames. A
  // subscriber must therefore cope with repeats and not take it for a change of state.
  EXPECT_EQ(events.Count("PreHoverEnter(20)"), 3);
  EXPECT_EQ(events.Count("PreHoverExit(20)"), 0);
  EXPECT_EQ(engine->HoveredGizmo(), gizmo);
  EXPECT_EQ(gizmo->HoverHandleId(), 20);
  Input::FingerUp(1, ScreenOf({0, 0, 0}));
  Frames(2);
  // Exit, unlike enter, marks the change: two frames without a hover still give one event.
  EXPECT_EQ(events.Count("PreHoverExit(20)"), 1);
  events.seen.clear();

  // Moving from one handle to the other in one update: exit(20), enter(26).
  Input::FingerDown(2, ScreenOf({0, 3, 0}));  // above, off the handles
  // No other stage claims this finger when it goes down on empty space, so it can still hover a
  // handle it slides onto later.
  Frames(1);
  Input::FingerMove(2, ScreenOf({0, 0, 0}));
  Frames(1);
  Input::FingerMove(2, ScreenOf({3, 0, 0}));
  Frames(1);
  Input::FingerMove(2, ScreenOf({0, 3, 0}));
  // The first frame raises the exit from handle 26, the second shows that it is not repeated.
  Frames(2);
  auto hover = events.Only("PreHover");
  EXPECT_EQ(hover, (std::vector<std::string>{"PreHoverEnter(20)", "PreHoverExit(20)", "PreHoverEnter(26)",
                                             "PreHoverExit(26)"}));
  EXPECT_FALSE(gizmo->IsHovered());
}

TEST_F(GizmoFixture, NothingIsHoveredOverTheUI) {
  Panel* panel = scene.CreateObject("Panel")->AddComponent<Panel>(PanelSide::Left);
  panel->size = 200;
  Input::FingerDown(1, ScreenOf({0, 0, 0}));
  Frames(1);
  EXPECT_FALSE(gizmo->IsHovered());
  EXPECT_FALSE(gizmo->IsDragged());
  // The finger began on the panel: it stays the UI's until it lifts.
  panel->Owner()->SetActive(false);
  // With the panel gone nothing covers the handle any more, so only the ownership fixed at the
  // press keeps the hover away.
  Frames(1);
  EXPECT_FALSE(gizmo->IsHovered());
  Input::FingerUp(1, ScreenOf({0, 0, 0}));
  Frames(2);
  Input::FingerDown(2, ScreenOf({0, 0, 0}));
  Frames(1);
  // A new finger is judged afresh, which shows that the block belonged to the earlier touch and
  // not to the gizmo.
  EXPECT_TRUE(gizmo->IsHovered());
}

// The camera's place in the input route: it takes what is still free.
struct CameraStage final : Component {
  // One entry per touch that begins: "camera" if this stage could claim the pointer, "taken" if an
  // earlier stage already had it.
  std::vector<std::string> seen;
  EventToken token = 0;
  void OnEnable() override {
    token = InputRoute::Register(InputStage::Camera, this, [this](InputFrame& in) {
      for (const Touch& t : Input::Touches())
        if (t.phase == TouchPhase::Began) seen.push_back(in.TakePointer(t.fingerId) ? "camera" : "taken");
    });
  }
  // The registered callback captures `this`, so it must not outlive the component.
  void OnDisable() override { InputRoute::Unregister(token); }
};

TEST_F(GizmoFixture, ATouchThatBeginsOnAHandleIsTheGizmosUntilItLifts) {
  auto* camStage = scene.CreateObject("CameraStage")->AddComponent<CameraStage>();
  Input::FingerDown(1, ScreenOf({0, 3, 0}));  // off the handles
  Frames(1);
  Input::FingerMove(1, ScreenOf({0, 0, 0}));  // slides onto one: the camera keeps it
  Frames(1);
  EXPECT_FALSE(gizmo->IsHovered());
  Input::FingerUp(1, ScreenOf({0, 0, 0}));
  Frames(2);
  Input::FingerDown(2, ScreenOf({0, 0, 0}));  // on the handle
  Frames(1);
  // The first touch began on empty space and was free for the camera; the second was claimed by
  // the gizmo stage before the camera stage ran.
  EXPECT_EQ(camStage->seen, (std::vector<std::string>{"camera", "taken"}));
  EXPECT_TRUE(gizmo->IsDragged());
  // Asks with the id that the touch itself reports instead of the number used to script it.
  EXPECT_EQ(InputRoute::PointerOwner(Input::GetTouch(0).fingerId), InputStage::Gizmo);
}

TEST_F(GizmoFixture, OffsetAxisModifyRedirectsTheDragRecordOnly) {
  // The subscriber swaps the axis but not the amount: the 0.2 units dragged along X are recorded
  // as (0, 0.2, 0), while the session goes on reporting (0.2, 0, 0).
  gizmo->OffsetDragAxisModify.Subscribe([](Gizmo*, Vector3, int) { return Vector3(0, 1, 0); });
  PressAndMove(20);
  EXPECT_TRUE(Near(gizmo->RelativeDragOffset(), {0, 0.2f, 0}));
  EXPECT_TRUE(Near(gizmo->TotalDragOffset(), {0, 0.2f, 0}));
  EXPECT_TRUE(Near(session.TotalDragOffset(), {0.2f, 0, 0}));
}

TEST(GizmoBehaviours, CollectionRulesAndTypedSlots) {
  struct Kind : GizmoBehaviour {};
  struct SubKind : Kind {};
  Gizmo a, b;
  Kind* kind = a.AddBehaviour<Kind>();
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->Gizmo(), &a);
  SubKind* sub = a.AddBehaviour<SubKind>();
  EXPECT_EQ(a.BehaviourSlot<Kind>(), kind);  // a subclass fills no slot of its base
  EXPECT_EQ(a.BehaviourSlot<SubKind>(), sub);
  // The lookup by type also counts subclasses, so it finds both behaviours, whereas the slot
  // matches the exact type.
  EXPECT_EQ(a.GetBehavioursOfType<Kind>().size(), 2u);
  EXPECT_EQ(a.GetFirstBehaviourOfType<SubKind>(), sub);

  auto foreign = std::make_unique<Kind>();
  // Ties the behaviour to `a` without putting it into the list of `a`, which is enough for `b` to
  // refuse it.
  foreign->Init_SystemCall({&a});
  EXPECT_FALSE(b.AddBehaviour(std::move(foreign)));  // belongs to another gizmo
  EXPECT_EQ(b.NumBehaviours(), 0);
  EXPECT_FALSE(b.AddBehaviour(nullptr));

  // Removal hands ownership back to the caller, so `kind` stays valid for as long as `removed`
  // lives. The behaviour still names `a` as its gizmo, and the slot stays empty although a SubKind
  // is still in the list.
  auto removed = a.RemoveBehaviour(kind);
  ASSERT_EQ(removed.get(), kind);
  EXPECT_EQ(a.BehaviourSlot<Kind>(), nullptr);
  EXPECT_EQ(removed->Gizmo(), &a);
  EXPECT_EQ(a.RemoveBehaviour(kind), nullptr);
  EXPECT_EQ(a.CreateHandle(20) != nullptr, true);
  // Handle ids are unique within a gizmo: a second request for 20 yields null and not the existing
  // handle.
  EXPECT_EQ(a.CreateHandle(20), nullptr);
  EXPECT_THROW(a.GetHandleById_SystemCall(99), std::out_of_range);
}

TEST(GizmoBehaviours, AHookThatThrowsOrEditsTheListLeavesItUsable) {
  struct Editor : GizmoBehaviour {
    bool throwNext = false;
    // Starts as true so that a false afterwards proves both that the hook ran and that the add was
    // refused.
    bool addResult = true;
    void OnGizmoUpdateBegin() override {
      addResult = Gizmo()->AddBehaviour<GizmoBehaviour>() != nullptr;
      if (throwNext) throw std::runtime_error("hook failed");
    }
  };
  struct Counter : GizmoBehaviour {
    int updates = 0;
    void OnGizmoUpdateBegin() override { ++updates; }
  };
  Gizmo g;
  // The editor is added first, so its exception cuts the walk off before the counter is reached.
  Editor* editor = g.AddBehaviour<Editor>();
  Counter* counter = g.AddBehaviour<Counter>();
  g.OnUpdateBegin_SystemCall();
  EXPECT_FALSE(editor->addResult);  // refused during the walk
  EXPECT_EQ(g.NumBehaviours(), 2);
  editor->throwNext = true;
  EXPECT_THROW(g.OnUpdateBegin_SystemCall(), std::runtime_error);
  editor->throwNext = false;
  g.OnUpdateBegin_SystemCall();
  // Three walks, two counts: the first and third reach the counter, the second ends in the
  // editor's exception.
  EXPECT_EQ(counter->updates, 2);
  // Adding is refused while a walk runs, so this success shows that the exception did not leave
  // the list locked.
  EXPECT_NE(g.AddBehaviour<GizmoBehaviour>(), nullptr);  // no walk is left open
  // Disabled behaviours miss the hooks; the events still fire.
  counter->SetEnabled(false);
  int pre = 0;
  g.PreUpdateBegin.Subscribe([&](Gizmo*) { ++pre; });
  g.OnUpdateBegin_SystemCall();
  EXPECT_EQ(counter->updates, 2);
  EXPECT_EQ(pre, 1);
}
