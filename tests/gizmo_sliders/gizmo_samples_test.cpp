// The kit's sample scripts driven like a person would: clicks that pick,
// add and remove objects, keys that switch the gizmo, a click on empty
// space, and a sample whose objects are not there.
#include <gtest/gtest.h>

#include "gizmo/sliders/gizmos/gizmo_kind_makers.h"
#include "gizmo/sliders/samples/gizmo_samples.h"
#include "platform/physics.h"
#include "gizmo/geometry/helpers/camera_ex.h"
#include "slider_fixture.h"

using namespace tv;

namespace {

struct GizmoSampleTest : test::SliderFixture {
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;

  void SetUp() override {
    SliderFixture::SetUp();
    camera->Owner()->SetTag("MainCamera");
    AddGizmoKindMakers(*engine);
    a = Box("A", {-3, 0, 0});
    b = Box("B", {3, 0, 0});
  }
  SceneObject* Box(const char* name, const Vector3& at) {
    SceneObject* o = scene.CreateObject(name);
    o->GetTransform()->SetPosition(at);
    o->AddComponent<BoxCollider>();
    return o;
  }
  template <typename Sample>
  Sample* Make() {
    Sample* s = scene.CreateObject("Sample")->AddComponent<Sample>();
    Frames(1);
    return s;
  }
  void Click(const Vector3& world, bool ctrl = false) {
    if (ctrl) {
      Input::SetKeyboardPresent(true);
      Input::Key(KeyCode::LeftControl, true);
    }
    HoverIdAt(world);
    if (ctrl) Input::Key(KeyCode::LeftControl, false);
    Frames(1);
  }
  void Press(KeyCode key) {
    Input::SetKeyboardPresent(true);
    Input::Key(key, true);
    Frames(1);
    Input::Key(key, false);
    Frames(1);
  }
  static bool Enabled(ObjectTransformGizmo* g) { return g && g->Gizmo()->IsEnabled(); }
};

TEST_F(GizmoSampleTest, ClicksBuildTheSelectionAndKeysSwitchTheGizmo) {
  auto* sample = Make<Tut_3_TransformSpaces>();
  ObjectTransformGizmo* move = sample->GizmoOf(GizmoSample::GizmoId::Move);
  ObjectTransformGizmo* rotation = sample->GizmoOf(GizmoSample::GizmoId::Rotate);
  ASSERT_TRUE(move && rotation);
  EXPECT_FALSE(Enabled(move) || Enabled(rotation));

  // Each object is clicked at its lower left corner, away from the handles
  // of a gizmo standing on it.
  struct Step {
    SceneObject* clicked;  // none: empty space
    bool ctrl;
    std::vector<SceneObject*> selection;
  };
  const Step steps[] = {{a, false, {a}}, {b, true, {a, b}}, {a, true, {b}}, {a, false, {a}}, {b, true, {a, b}},
                        {nullptr, false, {}}, {a, false, {a}}, {a, true, {}}};
  for (const Step& s : steps) {
    Click(s.clicked ? s.clicked->GetTransform()->Position() + Vector3(-0.4f, -0.4f, 0) : Vector3(-4.5f, -4.5f, 0),
          s.ctrl);
    std::vector<SceneObject*> got;
    for (const Ref<SceneObject>& o : sample->SelectedObjects()) got.push_back(o.Get());
    EXPECT_EQ(got, s.selection);
    EXPECT_EQ(Enabled(move), !s.selection.empty());
    if (!s.selection.empty()) EXPECT_EQ(move->TargetObject(), s.selection.back());
  }
  // E with nothing selected switches without enabling; the next pick
  // enables the rotation gizmo.
  Press(KeyCode::E);
  EXPECT_EQ(sample->WorkGizmoId(), GizmoSample::GizmoId::Rotate);
  EXPECT_FALSE(Enabled(rotation));
  Click(b->GetTransform()->Position());
  EXPECT_TRUE(Enabled(rotation));
  EXPECT_FALSE(Enabled(move));
  // L and G set every gizmo's space; the label names the move gizmo's.
  Press(KeyCode::L);
  EXPECT_EQ(move->TransformSpace(), GizmoSpace::Local);
  EXPECT_EQ(rotation->TransformSpace(), GizmoSpace::Local);
  Press(KeyCode::G);
  EXPECT_EQ(move->TransformSpace(), GizmoSpace::Global);
}

TEST_F(GizmoSampleTest, AClickOnAGizmoIsNoPickAndTheTargetStaysBetweenClicks) {
  auto* sample = Make<Tut_1_Enabling_and_Disabling_Gizmos>();
  ObjectTransformGizmo* move = sample->GizmoOf(GizmoSample::GizmoId::Move);
  Click(a->GetTransform()->Position());
  ASSERT_TRUE(Enabled(move));
  EXPECT_EQ(move->TargetObject(), a);
  Frames(5);  // frames without a click keep the target
  EXPECT_TRUE(Enabled(move));
  // On the gizmo's X axis, over empty space: a drag of the gizmo, not a pick.
  gizmo = move->Gizmo();
  Click(a->GetTransform()->Position() + Vector3(2.0f * CameraEx::EstimateZoomFactor(*camera, {-3, 0, 0}), 0, 0));
  EXPECT_TRUE(Enabled(move));
  EXPECT_EQ(move->TargetObject(), a);
  Click({-4.5f, -4.5f, 0});
  EXPECT_FALSE(Enabled(move));
}

TEST_F(GizmoSampleTest, SamplesWithoutTheirObjectsDoNothing) {
  int before = engine->NumGizmos();
  Make<Demo>();
  Make<Tut_0_CreatingGizmos_and_AssigningObjects>();
  EXPECT_EQ(engine->NumGizmos(), before);
  // The custom pivot needs "GreenCube" and its mesh: without them the
  // rotation gizmo keeps its pivot.
  auto* tut5 = Make<Tut_5_CustomObjectLocalPivot>();
  EXPECT_EQ(tut5->GizmoOf(GizmoSample::GizmoId::Rotate)->TransformPivot(), GizmoObjectTransformPivot::ObjectGroupCenter);
  SceneObject* sphere = Box("Sphere", {1, 2, 3});
  (void)sphere;
  auto* tut6 = Make<Tut_6_CustomWorldPivot>();
  EXPECT_EQ(tut6->GizmoOf(GizmoSample::GizmoId::Rotate)->TransformPivot(), GizmoObjectTransformPivot::CustomWorldPivot);
  EXPECT_TRUE(test::Near(tut6->GizmoOf(GizmoSample::GizmoId::Rotate)->CustomWorldPivot(), {1, 2, 3}));
}

}  // namespace
