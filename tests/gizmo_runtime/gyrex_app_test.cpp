// The kit's loop inside the platform's frame: its start wiring, the order
// of its system calls among the app's components and routines, what it
// draws per camera, and its vetoes.
#include <gtest/gtest.h>

#include "kit_fixture.h"

using namespace tv;
using test::CallLog;

namespace {

// Appends to the one log that every double shares, so the order of entries is the order of calls
// across components, routines and cameras.
void Note(const std::string& s) { CallLog().push_back(s); }

struct TestSceneIndex final : KitSceneIndex {
  std::vector<IHoverableSceneEntityContainer*> containers;
  // Keeps what the engine hands over so a test can count it. A second registration would show up
  // as a second entry, since nothing is filtered here.
  void RegisterHoverableSceneEntityContainer(IHoverableSceneEntityContainer* c) override { containers.push_back(c); }
  void Update_SystemCall() override { Note("scene index"); }
  bool OverlapBox(const OBB&, std::vector<SceneObject*>& objects) override {
    // Clears the output as well as returning false, so a caller that reads the list without
    // looking at the result still sees no overlap.
    objects.clear();
    return false;
  }
  // The entry marks the moment the kit asks for the scene's objects. The empty answer leaves it
  // nothing to compile.
  std::vector<SceneObject*> GetSceneObjects() override {
    Note("compile scene meshes");
    return {};
  }
};
struct TestGrid final : KitSceneGrid {
  void Initialize_SystemCall() override { Note("grid init"); }
  void Update_SystemCall() override { Note("grid"); }
  void Render_SystemCall(Camera& c) override { Note("grid render " + c.Owner()->Name()); }
};
struct TestUndo final : KitUndoRedo {
  void Update_SystemCall() override { Note("undo/redo"); }
};
struct TestBackground final : KitCameraBackground {
  void Render_SystemCall(Camera& c) override { Note("background " + c.Owner()->Name()); }
};

// An app component that logs its steps and a routine's.
struct AppComponent final : Component {
  void Start() override { StartRoutine(Steps()); }
  void Update() override { Note("app update"); }
  void LateUpdate() override { Note("app late update"); }
  void OnAfterCamera(Camera& c) override { Note("app after " + c.Owner()->Name()); }
  void OnGUI() override { Note("app GUI"); }
  // Runs without end, logging once per resume. Both waits come before their notes, so the two
  // entries land at different points of a frame and show where the platform resumes each kind of
  // wait.
  Routine Steps() {
    for (;;) {
      co_await NextFrame{};
      Note("app next-frame routine");
      co_await EndOfFrame{};
      Note("app end-of-frame routine");
    }
  }
};

// A scene orientation gizmo: its own camera shows the scene camera.
struct TestSceneGizmo final : GizmoBehaviour, ISceneGizmo {
  Ref<Camera> scene, own;
  Camera* SceneCamera() const override { return scene.Get(); }
  Camera* SceneGizmoCamera() const override { return own.Get(); }
  void UpdateSceneGizmoCamera_SystemCall() override { Note("scene gizmo camera"); }
  void OnGizmoRender(Camera& c) override { Note("scene gizmo render " + c.Owner()->Name()); }
};

struct LoopFixture : test::KitFixture {
  Gizmo* gizmo = nullptr;
  Camera* sceneGizmoCamera = nullptr;
  // Filled in by the Initialized handler, so it tells whether the scene gizmo and the render
  // camera already existed when the event was raised, not merely by the end of the frame.
  bool initializedEarly = false;

  // The base SetUp must run first because it makes the kit, camera and engine used here. Creation
  // order matters too: App comes after the kit's objects, and the expected log lists its update
  // after the kit's loop.
  void SetUp() override {
    KitFixture::SetUp();
    camera->Owner()->SetName("main");
    SceneObject* kitObj = kit->Owner();
    scene.CreateObject("GxScene", kitObj->GetTransform())->AddComponent<TestSceneIndex>();
    scene.CreateObject("GxSceneGrid", kitObj->GetTransform())->AddComponent<TestGrid>();
    scene.CreateObject("GxUndoRedo", kitObj->GetTransform())->AddComponent<TestUndo>();
    scene.CreateObject("GxCameraBackground", kitObj->GetTransform())->AddComponent<TestBackground>();
    scene.CreateObject("App")->AddComponent<AppComponent>();
    SceneObject* sg = scene.CreateObject("scene gizmo camera");
    sceneGizmoCamera = sg->AddComponent<Camera>();
    // Puts this camera behind "main" in depth order, which the expected per-camera entries rely
    // on.
    sceneGizmoCamera->SetDepth(1);
    sg->GetTransform()->SetPosition(Vector3(0, 0, -5));
    GizmoKindMakers makers;
    makers.Scene = [this](GxGizmosEngine&, Gizmo& g, Camera& sceneCamera) -> ISceneGizmo* {
      auto* s = g.AddBehaviour<TestSceneGizmo>();
      s->scene = &sceneCamera;
      s->own = sceneGizmoCamera;
      g.CreateHandle(GizmoHandleId::SceneGizmoMidCap);
      return s;
    };
    // Makers and the Initialized handler have to be in place before the first frame, since that is
    // when the kit builds the scene gizmo and raises the event.
    engine->SetKindMakers(makers);
    kit->Initialized.Subscribe([this] {
      initializedEarly = engine->GetSceneGizmoByCamera(*camera) && engine->IsRenderCamera(*camera);
      Note("initialized");
    });
    gizmo = engine->CreateGizmo();
    // Handle 20 gets no shape here. The drag test adds sphere handle 21 to have something under
    // the finger.
    gizmo->CreateHandle(20);
    auto* b = gizmo->AddBehaviour<test::LoggingBehaviour>();
    // LoggingBehaviour writes nothing while its log is null, so any hook that runs inside
    // AddBehaviour leaves no entry.
    b->log = &CallLog();
    b->tag = "gizmo ";
  }
  // The log without the gizmo's update hooks.
  std::vector<std::string> Log() {
    std::vector<std::string> out;
    // Compares whole strings including the "gizmo " tag set in SetUp. A changed tag would let
    // these entries back into the expected order.
    for (auto& s : CallLog())
      if (s != "gizmo OnGizmoUpdateBegin" && s != "gizmo OnGizmoUpdateEnd") out.push_back(s);
    return out;
  }
};

}  // namespace

TEST_F(LoopFixture, StartWiresTheKitOnce) {
  CallLog().clear();
  Frames(1);
  auto log = Log();
  // Stops the test before begin() + 3 could run past the end of a shorter log.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
            (std::vector<std::string>{"grid init", "compile scene meshes", "initialized"}));
  EXPECT_TRUE(initializedEarly);
  EXPECT_EQ(KitSceneIndex::Get() ? static_cast<TestSceneIndex*>(KitSceneIndex::Get())->containers.size() : 0u, 1u);
  // One gizmo from SetUp plus the scene gizmo made at start. The refused second scene gizmo below
  // must leave the count at 2.
  EXPECT_EQ(engine->NumGizmos(), 2);
  EXPECT_EQ(engine->CreateSceneGizmo(*camera), nullptr);  // one per camera
  EXPECT_EQ(engine->NumGizmos(), 2);
  EXPECT_TRUE(engine->IsSceneGizmoCamera(*sceneGizmoCamera));
  engine->AddRenderCamera(*sceneGizmoCamera);
  EXPECT_FALSE(engine->IsRenderCamera(*sceneGizmoCamera));
  EXPECT_EQ(kit->RenderPipelineId(), RenderPipelineId::Standard);
  CallLog().clear();
  Frames(1);
  // Counts in the raw log of a second frame: start-up work must not repeat.
  EXPECT_EQ(std::count(CallLog().begin(), CallLog().end(), "initialized"), 0);
}

TEST_F(LoopFixture, OneFrameRunsTheKitInItsOrderAmongTheAppsSteps) {
  // Uses up the start frame, whose extra entries would otherwise come before the steady per-frame
  // order.
  Frames(1);
  CallLog().clear();
  Frames(1);
  const std::vector<std::string> expected = {
      // Per-frame steps, in creation order: the kit's loop, then the app.
      "focus camera", "scene index", "grid", "scene gizmo camera", "undo/redo", "app update",
      "app next-frame routine", "app late update",
      // Each camera in depth order: the app's and the kit's after-pass steps.
      "background main", "grid render main", "gizmo OnGizmoRender", "app after main",
      // The scene-gizmo camera gets neither background nor grid, and only
      // the scene gizmo draws into it.
      "scene gizmo render scene gizmo camera", "app after scene gizmo camera",
      // The GUI pass, then end-of-frame routines.
      "gizmo OnGUI", "app GUI", "app end-of-frame routine"};
  EXPECT_EQ(Log(), expected);
}

TEST_F(LoopFixture, VetoesWhileAGizmoIsDragged) {
  Frames(1);
  YesNoAnswer undo, cameraInput, wheel, hover;
  kit->OnCanUndoRedo(UndoRedoOpType::Undo, undo);
  kit->OnCanCameraProcessInput(cameraInput);
  kit->OnCanCameraUseScrollWheel(wheel);
  kit->OnCanDoGizmoHoverUpdate(hover);
  EXPECT_TRUE(undo.HasOnlyYes() && cameraInput.HasOnlyYes() && wheel.HasOnlyYes() && hover.HasOnlyYes());

  test::ScriptedDragSession session;
  gizmo->GetHandleById_SystemCall(20).SetDragSession(&session);
  // A sphere around the origin, which the camera looks at, so the touch at its screen position
  // hits it. Both handles share one session, so the drag can begin through either.
  SphereHandle(*gizmo, 21, {0, 0, 0}, 1)->SetDragSession(&session);
  Input::FingerDown(1, ScreenOf({0, 0, 0}));
  Frames(1);
  // The vetoes below mean nothing without a running drag, so the test stops here if the touch did
  // not start one.
  ASSERT_TRUE(gizmo->IsDragged());
  YesNoAnswer undo2, cameraInput2;
  kit->OnCanUndoRedo(UndoRedoOpType::Redo, undo2);
  kit->OnCanCameraProcessInput(cameraInput2);
  EXPECT_TRUE(undo2.HasNo());
  EXPECT_TRUE(cameraInput2.HasNo());
  // The subscribed handlers answer through the systems' own queries.
  YesNoAnswer viaUndo;
  // Raises the event the way the undo system would. The answer can only come from a handler that
  // the kit subscribed, which proves the wiring and not just the method.
  KitUndoRedo::Get()->CanUndoRedo.Raise(UndoRedoOpType::Undo, viaUndo);
  EXPECT_TRUE(viaUndo.HasNo());
  YesNoAnswer viaCamera;
  focus->CanProcessInput.Raise(viaCamera);
  EXPECT_TRUE(viaCamera.HasNo());

  // Over the UI only the scroll wheel is vetoed.
  Input::FingerUp(1, ScreenOf({0, 0, 0}));
  // The device needs two frames after a lift before it reports no pointer, so the next touch
  // starts from a clean state with the drag over.
  Frames(2);
  Panel* panel = scene.CreateObject("Panel")->AddComponent<Panel>(PanelSide::Left);
  // On the 200 x 200 screen a left panel of this size lies under the touch at (50, 50).
  panel->size = 200;
  Input::FingerDown(2, {50, 50});
  Frames(1);
  YesNoAnswer wheel2, undo3;
  kit->OnCanCameraUseScrollWheel(wheel2);
  kit->OnCanUndoRedo(UndoRedoOpType::Undo, undo3);
  EXPECT_TRUE(wheel2.HasNo());
  // Undo stays allowed over the UI, which separates this case from the drag, where it was refused.
  EXPECT_TRUE(undo3.HasOnlyYes());
}
