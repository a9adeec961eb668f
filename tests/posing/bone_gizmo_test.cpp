// The bone gizmos of posing mode, made through the gizmo engine at start:
// which one a tap shows, on which bone, and what their drag events do. The
// gizmo kinds stand in as bare behaviours here; the object transform
// behaviour is the kit's own.
#include <gtest/gtest.h>

#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "tests/posing/posing_fixture.h"

namespace tv::test {
namespace {

using B = HumanoidBone;

struct KindStandIn final : GizmoBehaviour {};

struct BoneGizmoTest : StageTest {
  std::unique_ptr<PosingScene> posing;
  void TearDown() override {
    posing.reset();
    StageTest::TearDown();
  }
  PosingScene& Enter() {
    StageScene& s = Start();
    // The app's gizmo engine, its rotation and universal kinds stood in
    // for before the posing controller makes its gizmos at start.
    GxGizmosEngine* engine = GxGizmosEngine::Get();
    EXPECT_NE(engine, nullptr) << "the app's gizmo engine";
    if (!engine) return *(posing = std::make_unique<PosingScene>(s));
    GizmoKindMakers makers = engine->KindMakers();
    auto stand_in = [](GxGizmosEngine&, Gizmo& g) -> GizmoBehaviour* { return g.AddBehaviour<KindStandIn>(); };
    makers.Rotation = stand_in;
    makers.Universal = stand_in;
    engine->SetKindMakers(makers);
    posing = std::make_unique<PosingScene>(s);
    posing->EnterPosing();
    return *posing;
  }
};

bool On(ObjectTransformGizmo* g) { return g && g->Gizmo()->IsEnabled(); }

TEST_F(BoneGizmoTest, TapsShowTheRotationOrHipsGizmoOnTheBone) {
  PosingScene& p = Enter();
  CustomPose* cp = p.s.posing;
  ObjectTransformGizmo *joint = cp->JointGizmo(), *hips = cp->HipGizmo();
  ASSERT_TRUE(joint && hips);
  EXPECT_FALSE(On(joint));
  EXPECT_FALSE(On(hips));
  EXPECT_EQ(joint->TransformSpace(), GizmoSpace::Local);
  EXPECT_EQ(hips->TransformSpace(), GizmoSpace::Global);
  EXPECT_FALSE(hips->TransformChannelFlags() & ObjectTransformGizmo::Scale);

  p.Select(B::LeftUpperArm);
  EXPECT_TRUE(On(joint));
  EXPECT_FALSE(On(hips));
  EXPECT_EQ(joint->TargetObject(), p.Bone(B::LeftUpperArm)->Owner());
  p.Select(B::Hips);
  EXPECT_TRUE(On(hips));
  EXPECT_EQ(hips->TargetObject(), p.Bone(B::Hips)->Owner());

  // A rotation drag: mirrored while it runs, one entry when it ends.
  p.Select(B::LeftUpperArm);
  p.s.posing->ToggleMirrorCheck();
  Gizmo* g = joint->Gizmo();
  size_t history = cp->PoseHistory().size();
  Input::MouseMove({200, 200});
  p.s.Frames(1);
  g->PostDragBegin.Raise(g, 0);
  p.Bone(B::LeftUpperArm)->SetLocalRotation(Quat::Euler(0, 0, -40));
  g->PostDragUpdate.Raise(g, 0);
  Quaternion l = p.Bone(B::LeftUpperArm)->LocalRotation();
  ExpectSameRotation(p.Bone(B::RightUpperArm)->LocalRotation(), Quat::Make(l.x, -l.y, -l.z, l.w));
  EXPECT_NEAR(p.ui->Zslider->Value(), -40, 1e-3);
  Input::MouseMove({260, 230});
  p.s.Frames(1);
  g->PostDragEnd.Raise(g, 0);
  EXPECT_EQ(cp->PoseHistory().size(), history + 1);

  // Leaving the selection (or posing mode) switches both off.
  p.ui->HidePoseSlider();
  EXPECT_FALSE(On(joint));
  p.Select(B::Hips);
  cp->DestroyJoints();
  EXPECT_FALSE(On(hips));
}

}  // namespace
}  // namespace tv::test
