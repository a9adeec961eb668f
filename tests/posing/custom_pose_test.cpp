// Posing mode on the stage scene: markers, picking and selection, the bone
// sliders, mirror, flip and the pose history.
#include <gtest/gtest.h>

#include <map>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "tests/posing/posing_fixture.h"

namespace tv::test {
namespace {

using B = HumanoidBone;

using PosingTest = PosingModeTest;

TEST_F(PosingTest, MarkersSitOnEveryBonePresentAndGoWithPosingMode) {
  PosingScene& p = Enter();
  CustomPose* cp = p.s.posing;
  // Every bone of the rig but the eyes, in ascending bone order, each a
  // child of its bone at its origin and named after it.
  ASSERT_EQ(AppStatic::JointHandlerList.size(), 53u);
  // Starting at -1 lets bone 0 pass, and the strict comparison below also rules out two markers
  // for the same bone.
  int last = -1;
  for (auto& m : AppStatic::JointHandlerList) {
    JointHandler* j = m->GetComponent<JointHandler>();
    ASSERT_TRUE(j);
    EXPECT_GT(ToInt(j->BoneId), last);
    last = ToInt(j->BoneId);
    EXPECT_NE(j->BoneId, B::LeftEye);
    EXPECT_NE(j->BoneId, B::RightEye);
    Transform* bone = p.Bone(j->BoneId);
    EXPECT_EQ(m->GetTransform()->Parent(), bone);
    EXPECT_EQ(m->Name(), bone->Owner()->Name());
    EXPECT_EQ(m->GetTransform()->LocalPosition(), Vector3(0.0f));
  }
  // Sizes, from the marker template's: hips 1.5 times, fingers by the
  // finger rate; after the size slider moves the hips take the plain size.
  const float base = cp->JointTemplate->GetTransform()->LocalScale().x;
  EXPECT_FLOAT_EQ(p.Marker(B::Hips)->GetTransform()->LocalScale().x, base * 1.5f);
  EXPECT_FLOAT_EQ(p.Marker(B::Spine)->GetTransform()->LocalScale().x, base);
  EXPECT_FLOAT_EQ(p.Marker(B::LeftIndexDistal)->GetTransform()->LocalScale().x, base * 0.38f);
  ASSERT_TRUE(cp->JointSlider);
  // The hips go from base * 1.5 to base * 2, not base * 3, while the thumb keeps its finger rate
  // and ends at base * 0.76.
  cp->JointSlider->SetValue(2);
  EXPECT_FLOAT_EQ(p.Marker(B::Hips)->GetTransform()->LocalScale().x, base * 2);
  EXPECT_FLOAT_EQ(p.Marker(B::RightThumbProximal)->GetTransform()->LocalScale().x, base * 2 * 0.38f);

  // Entering again while on does not double the markers.
  cp->SetJoints(p.Anim());
  EXPECT_EQ(AppStatic::JointHandlerList.size(), 53u);

  // A copy of the references, because DestroyJoints empties the shared list. The copies are tested
  // after one more frame, when the marker objects must be gone.
  std::vector<Ref<SceneObject>> markers = AppStatic::JointHandlerList;
  p.Select(B::LeftUpperArm);
  cp->DestroyJoints();
  EXPECT_TRUE(AppStatic::JointHandlerList.empty());
  EXPECT_FALSE(AppStatic::TargetBoneTransform) << "leaving clears the selection";
  EXPECT_FALSE(cp->SymmetryBone());
  EXPECT_TRUE(cp->PoseHistory().empty());
  EXPECT_EQ(cp->HistoryIndex(), 0);
  p.s.Frames(1);
  for (auto& m : markers) EXPECT_FALSE(m) << "destroyed";
  cp->DestroyJoints();  // outside posing mode: nothing
}

// This test never calls Enter. It drives a CustomPose by itself on rigs in a scene of its own,
// with just the animator handed over.
TEST_F(PosingTest, RigsLackingBonesGetMarkersOnlyWhereTheBonesAre) {
  Scene scene;
  scene.MakeCurrent();
  struct Case {
    const char* what;
    TestHumanoidOptions o;
    // Expected counts follow from the full 53: without upper chest, jaw and two toes it is 49, and
    // without the 30 finger bones it is 23.
    size_t markers;
  } cases[] = {{"full", {}, 53},
               {"no upper chest, jaw, toes", {.upper_chest = false, .toes = false, .jaw = false}, 49},
               {"no fingers", {.fingers = false}, 23}};
  SceneObject* logic = scene.CreateObject("Logic");
  auto* cp = logic->AddComponent<CustomPose>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* rig = BuildTestHumanoid(scene, c.o, c.what);
    cp->SetJoints(rig->GetComponent<Animator>());
    EXPECT_EQ(AppStatic::JointHandlerList.size(), c.markers);
    // The marker list is static and shared by the cases, so each one has to empty it before the
    // next rig is counted.
    cp->DestroyJoints();
  }
  // No frames run on this scene, so the pending destroys are applied by hand.
  scene.ApplyDestroys();
}

TEST_F(PosingTest, TapSelectsABoneAndAnEmptyTapClearsIt) {
  PosingScene& p = Enter();
  Camera* cam = p.s.camera->MainCamera.Get();
  Transform* arm = p.Bone(B::LeftUpperArm);
  // Three different angles, so a slider showing the wrong axis is caught. The screen point is
  // worked out only after the turn, from where the bone then is.
  arm->SetLocalRotation(Quat::Euler(10, 20, 30));
  Vector3 at = cam->WorldToScreenPoint(arm->Position());
  InputGestures::Tap(Vector2(at.x, at.y));
  p.s.Frames(3);
  EXPECT_EQ(AppStatic::TargetBoneTransform.Get(), arm);
  EXPECT_EQ(p.s.posing->SymmetryBone(), p.Bone(B::RightUpperArm));
  EXPECT_EQ(p.ui->BoneNameText->text, arm->Owner()->Name());
  EXPECT_TRUE(p.ui->PoseHandleBox->ActiveSelf());
  EXPECT_NEAR(p.ui->Xslider->Value(), 10, 1e-3);
  EXPECT_NEAR(p.ui->Yslider->Value(), 20, 1e-3);
  EXPECT_NEAR(p.ui->Zslider->Value(), 30, 1e-3);
  // Only the selected marker stays, and it does not catch the next tap.
  for (auto& m : AppStatic::JointHandlerList) EXPECT_EQ(m->ActiveSelf(), m == p.Marker(B::LeftUpperArm)->Owner());
  EXPECT_FALSE(p.Marker(B::LeftUpperArm)->ThisCollider->Enabled());

  // A tap on empty stage returns to no selection.
  InputGestures::Tap(p.s.StagePoint());
  p.s.Frames(3);
  EXPECT_FALSE(AppStatic::TargetBoneTransform);
  EXPECT_EQ(p.ui->BoneNameText->text, "***");
  EXPECT_FALSE(p.ui->PoseHandleBox->ActiveSelf());
  for (auto& m : AppStatic::JointHandlerList) EXPECT_TRUE(m->ActiveSelf());
  EXPECT_TRUE(p.Marker(B::LeftUpperArm)->ThisCollider->Enabled());
}

TEST_F(PosingTest, SlidersTurnTheSelectedBoneOnlyAndMirrorWhenOn) {
  PosingScene& p = Enter();
  Transform* left = p.Bone(B::LeftUpperArm);
  Transform* right = p.Bone(B::RightUpperArm);
  // Both arms are recorded because the right one has to stay exactly here until mirroring is
  // switched on.
  Quaternion left0 = left->LocalRotation(), right0 = right->LocalRotation();
  size_t history = p.s.posing->PoseHistory().size();

  // No bone selected: the sliders and the reset change nothing.
  p.ui->Xslider->SetValue(40);
  p.ui->ResetSliders();
  EXPECT_EQ(left->LocalRotation(), left0);
  EXPECT_EQ(right->LocalRotation(), right0);

  p.Select(B::LeftUpperArm);
  // The sliders are moved one at a time, yet the bone must end at the rotation made from all three
  // values together.
  p.ui->Xslider->SetValue(30);
  p.ui->Yslider->SetValue(-20);
  p.ui->Zslider->SetValue(45);
  ExpectSameRotation(left->LocalRotation(), Quat::Euler(30, -20, 45));
  EXPECT_EQ(right->LocalRotation(), right0) << "mirror off";
  EXPECT_EQ(p.s.posing->PoseHistory().size(), history) << "slider moves add no entry";

  p.s.posing->ToggleMirrorCheck();
  // One slider move with mirror on brings the partner the whole rotation, including the X and Y
  // set while mirror was off. Mirroring keeps x and w and negates y and z, so a plain 60 degree
  // turn about Z becomes -60 on the other side.
  p.ui->Zslider->SetValue(60);
  Quaternion l = left->LocalRotation();
  ExpectSameRotation(right->LocalRotation(), Quat::Make(l.x, -l.y, -l.z, l.w));

  // After an IK handle touch the selection is none: nothing moves.
  AppStatic::TargetBoneTransform = nullptr;
  Quaternion l1 = left->LocalRotation(), r1 = right->LocalRotation();
  p.ui->Xslider->SetValue(-70);
  p.ui->ResetSliders();
  // Mirror is still on at this point, so HandleMirror too has to do nothing when no bone is
  // selected.
  p.s.posing->HandleMirror();
  EXPECT_EQ(left->LocalRotation(), l1);
  EXPECT_EQ(right->LocalRotation(), r1);

  // The reset turns the bone (and its partner) to the identity and records it.
  p.Select(B::LeftUpperArm);
  // Mirror is still on, so two bones change here, but the history grows by a single entry.
  p.ui->ResetSliders();
  ExpectSameRotation(left->LocalRotation(), Quat::Identity());
  ExpectSameRotation(right->LocalRotation(), Quat::Identity());
  EXPECT_EQ(p.s.posing->PoseHistory().size(), history + 1);
}

TEST_F(PosingTest, FlipSwapsEveryPairMirroredAndTwiceIsTheStart) {
  PosingScene& p = Enter();
  // The limb pairs are listed in full. The fingers are sampled by three pairs, one for each finger
  // segment.
  const B pairs[][2] = {{B::LeftUpperLeg, B::RightUpperLeg}, {B::LeftLowerLeg, B::RightLowerLeg},
                        {B::LeftFoot, B::RightFoot},         {B::LeftToes, B::RightToes},
                        {B::LeftShoulder, B::RightShoulder}, {B::LeftUpperArm, B::RightUpperArm},
                        {B::LeftLowerArm, B::RightLowerArm}, {B::LeftHand, B::RightHand},
                        {B::LeftIndexDistal, B::RightIndexDistal}, {B::LeftThumbProximal, B::RightThumbProximal},
                        {B::LeftLittleIntermediate, B::RightLittleIntermediate}};
  int n = 0;
  std::map<B, Quaternion> start;
  for (int b = 0; b < kHumanoidBoneCount; ++b)
    if (Transform* t = p.Bone(static_cast<B>(b))) {
      // n grows with each bone found, so rotations differ: the first gets (3, 0, -5), the second
      // (4, 7, -6). A bone swapped with the wrong partner would then not match.
      t->SetLocalRotation(Quat::Euler(3.0f + n, 7.0f * n, -5.0f - n));
      start[static_cast<B>(b)] = t->LocalRotation();
      ++n;
    }
  auto mirrored = [](const Quaternion& q) { return Quat::Make(q.x, -q.y, -q.z, q.w); };
  size_t history = p.s.posing->PoseHistory().size();
  // Selected before the flip so that the sliders have a bone to show once it is done.
  p.Select(B::LeftUpperArm);
  p.s.posing->FlipHorizontalPose();
  EXPECT_EQ(p.s.posing->PoseHistory().size(), history + 1);
  Vector3 shown = CustomPose::RoundEular(p.Bone(B::LeftUpperArm)->LocalEulerAngles());
  EXPECT_NEAR(p.ui->Yslider->Value(), shown.y, 1e-3) << "the sliders show the flipped bone";
  for (auto& pr : pairs) {
    SCOPED_TRACE(std::string(HumanoidBoneName(pr[0])));
    ExpectSameRotation(p.Bone(pr[0])->LocalRotation(), mirrored(start[pr[1]]));
    ExpectSameRotation(p.Bone(pr[1])->LocalRotation(), mirrored(start[pr[0]]));
  }
  // Centre bones have no partner to swap with, so each takes the mirror of its own rotation.
  for (B c : {B::Hips, B::Spine, B::Chest, B::UpperChest, B::Neck, B::Head, B::Jaw})
    ExpectSameRotation(p.Bone(c)->LocalRotation(), mirrored(start[c]));
  ExpectSameRotation(p.Bone(B::LeftEye)->LocalRotation(), start[B::LeftEye]);  // the eyes stay
  // The second flip undoes the first: the left bone holds the mirrored right and the right the
  // mirrored left, so swapping and negating y and z again gives back each start value.
  p.s.posing->FlipHorizontalPose();
  for (auto& [b, q] : start) ExpectSameRotation(p.Bone(b)->LocalRotation(), q);
}

TEST_F(PosingTest, HistoryUndoesRedoesAndDropsTheRedoBranch) {
  PosingScene& p = Enter();
  CustomPose* cp = p.s.posing;
  Transform* arm = p.Bone(B::LeftUpperArm);
  Quaternion start = arm->LocalRotation();
  // Entering posing mode has already recorded the starting pose as entry 0, so there is nothing to
  // undo yet.
  ASSERT_EQ(cp->PoseHistory().size(), 1u);
  EXPECT_FALSE(p.undo->ActiveSelf());
  EXPECT_FALSE(p.redo->ActiveSelf());
  cp->Undo();  // at the start: nothing
  cp->Redo();
  EXPECT_EQ(cp->HistoryIndex(), 0);

  p.Select(B::LeftUpperArm);
  // A drag: the gizmo turns the bone between its begin and end events.
  auto drag = [&](const Quaternion& to, Vector2 from, Vector2 end) {
    // The pointer positions at begin and end decide whether a drag counts, so a frame runs after
    // each move to let the input arrive before the handler is called.
    Input::MouseMove(from);
    p.s.Frames(1);
    // The handlers are called directly with a null gizmo. Between start and end both the IK joints
    // and the camera are held, and the end must release them.
    cp->HandleGizmoStart(nullptr, 0);
    EXPECT_TRUE(cp->DisableIKJointFlag);
    EXPECT_TRUE(p.s.camera->PreventMainCameraMovement);
    arm->SetLocalRotation(to);
    cp->HandleGizmoRotate(nullptr, 0);
    Input::MouseMove(end);
    p.s.Frames(1);
    cp->HandleGizmoEnd(nullptr, 0);
    EXPECT_FALSE(cp->DisableIKJointFlag);
    EXPECT_FALSE(p.s.camera->PreventMainCameraMovement);
  };
  Quaternion q1 = Quat::Euler(0, 40, 0), q2 = Quat::Euler(0, 80, 0), q3 = Quat::Euler(20, 0, 0);
  drag(q1, {100, 100}, {150, 100});
  EXPECT_NEAR(p.ui->Yslider->Value(), 40, 1e-3) << "the sliders follow the drag";
  drag(q2, {100, 100}, {150, 120});
  // The pointer moves only 0.5 pixels here, so the history stays at three entries: the start, q1
  // and q2.
  drag(q2, {100, 100}, {100.5f, 100}) /* under a pixel: no entry */;
  EXPECT_EQ(cp->PoseHistory().size(), 3u);
  EXPECT_TRUE(p.undo->ActiveSelf());
  EXPECT_FALSE(p.redo->ActiveSelf());

  cp->Undo();
  p.s.Frames(6);
  ExpectSameRotation(arm->LocalRotation(), q1, 1e-5f);
  EXPECT_NEAR(p.ui->Yslider->Value(), 40, 1e-2) << "the sliders follow the undone pose";
  cp->Undo();
  p.s.Frames(6);
  ExpectSameRotation(arm->LocalRotation(), start, 1e-5f);
  EXPECT_FALSE(p.undo->ActiveSelf());
  EXPECT_TRUE(p.redo->ActiveSelf());
  // Redo steps from entry 0 to entry 1, leaving q2 ahead as a redo branch for the next drag to
  // discard.
  cp->Redo();
  p.s.Frames(6);
  ExpectSameRotation(arm->LocalRotation(), q1, 1e-5f);

  // The history is start, q1, q2 with the index at 1. The new drag drops q2 and appends q3, so the
  // size is 3 again, the index is 2, and undo leads to q1.
  drag(q3, {100, 100}, {140, 100});
  ASSERT_EQ(cp->PoseHistory().size(), 3u);
  EXPECT_EQ(cp->HistoryIndex(), 2);
  EXPECT_FALSE(p.redo->ActiveSelf());
  cp->Undo();
  p.s.Frames(6);
  ExpectSameRotation(arm->LocalRotation(), q1, 1e-5f);

  // Outside posing mode nothing is recorded.
  p.s.panels->HandleCustomPose(false);
  p.s.manager->LeaveFromCustomPose(false);
  cp->AddPoseHistory();
  EXPECT_TRUE(cp->PoseHistory().empty());
  EXPECT_EQ(cp->HistoryIndex(), 0);
  // With an empty history there is no entry to step to, and both calls simply have to return.
  cp->Undo();
  cp->Redo();
}

TEST_F(PosingTest, AllBonesModeMarksSharedBonesPerMeshAndPairsByName) {
  PosingScene& p = Enter();
  CustomPose* cp = p.s.posing;
  Scene& scene = p.s.scene;
  // Two meshes listing hair bones, one of them twice over the two meshes.
  Transform* head = p.Bone(B::Head);
  // The two hair names differ only in their last letter, L or R, which is what pairs them below.
  // Tail has no counterpart.
  Transform* hairL = scene.CreateObject("HairL", head)->GetTransform();
  Transform* hairR = scene.CreateObject("HairR", head)->GetTransform();
  Transform* tail = scene.CreateObject("Tail", p.Bone(B::Hips))->GetTransform();
  auto* m1 = scene.CreateObject("Mesh1", AppStatic::CharSceneObject->GetTransform())->AddComponent<SkinnedMeshRenderer>();
  auto* m2 = scene.CreateObject("Mesh2", AppStatic::CharSceneObject->GetTransform())->AddComponent<SkinnedMeshRenderer>();
  // Markers come per mesh entry, in list order: HairL, HairR, HairL, Tail. That makes index 1
  // HairR in the checks that follow.
  m1->SetBones({head, hairL, hairR});
  m2->SetBones({hairL, tail});
  // Replaces the character's own renderer list, so only these two meshes supply bones to the
  // count.
  AppStatic::SkinnedMeshRendererList = {m1, m2};

  cp->ToogleAllBones();
  ASSERT_EQ(cp->AllBonesJoints().size(), 4u) << "HairL twice, HairR, Tail; the head is humanoid";
  EXPECT_EQ(AppStatic::JointHandlerList.size(), 53u);
  for (auto& m : cp->AllBonesJoints()) {
    // LastBone stands for no humanoid bone. These markers are sized at 0.33 of the template, a
    // little below the 0.38 of the fingers.
    EXPECT_EQ(m->GetComponent<JointHandler>()->BoneId, B::LastBone);
    EXPECT_FLOAT_EQ(m->GetTransform()->LocalScale().x,
                    cp->JointTemplate->GetTransform()->LocalScale().x * (0.38f - 0.05f));
  }
  cp->SelectJoint(cp->AllBonesJoints()[1]->GetComponent<JointHandler>());
  EXPECT_EQ(AppStatic::TargetBoneTransform.Get(), hairR);
  EXPECT_EQ(cp->SymmetryBone(), hairL);
  for (auto& m : cp->AllBonesJoints()) EXPECT_EQ(m->ActiveSelf(), m == cp->AllBonesJoints()[1]);

  // Edits of a non-humanoid bone are not recorded, a flip neither.
  size_t history = cp->PoseHistory().size();
  // HairR is still the selected bone, and with a non-humanoid selection the flip must leave the
  // history size alone.
  cp->FlipHorizontalPose();
  EXPECT_EQ(cp->PoseHistory().size(), history);

  // The same call switches the mode off again and takes its extra markers away.
  cp->ToogleAllBones();
  EXPECT_TRUE(cp->AllBonesJoints().empty());
}

}  // namespace
}  // namespace tv::test
