// The IK handles of posing mode: where they are made, the check marks that
// show them (and survive a restart), the limb drags by touch and by the
// solver's start and end with the mirrored other limb, and looking at the
// camera.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"
#include "tests/posing/posing_fixture.h"

namespace tv::test {
namespace {

using B = HumanoidBone;

// Places, drags and removes IK handles in a posing scene, then measures handles, bones and solvers
// in world space. A scripted drag starts the IK, moves the target, runs a frame so that the solver
// bends the limb, and ends with HandleIKGizmoEnd. The touch test gets the same result from finger
// events alone. CheckLimb judges the finished bend by joint positions, with the bones that kLimbs
// gives for the handle.
struct IKTest : PosingModeTest {
  Vector3 Pos(B b) const { return posing->Bone(b)->Position(); }
  Vector3 Handle(IKType t) const { return posing->s.posing->IKTargetJoint(t)->GetTransform()->Position(); }
};

// The bones run from the root of the limb outward; CheckLimb relies on that order to find the
// fixed root, the bending joint and the end.
struct LimbCase {
  IKType type;
  B upper, middle, end;
};
// The left hand must stay first, since the touch test takes it as kLimbs[0].
constexpr LimbCase kLimbs[] = {
    {IKType::LEFT_HAND, B::LeftUpperArm, B::LeftLowerArm, B::LeftHand},
    {IKType::RIGHT_HAND, B::RightUpperArm, B::RightLowerArm, B::RightHand},
    {IKType::LEFT_FOOT, B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot},
    {IKType::RIGHT_FOOT, B::RightUpperLeg, B::RightLowerLeg, B::RightFoot},
};

bool IsArm(IKType t) { return t == IKType::LEFT_HAND || t == IKType::RIGHT_HAND; }

TEST_F(IKTest, HandlesSitOnTheLimbsAndHeadAndGoWithPosingMode) {
  PosingScene& p = Enter();
  CustomPose* cp = p.s.posing;
  Vector3 fwd = p.Bone(B::Hips)->Forward();
  for (const LimbCase& c : kLimbs) {
    SceneObject* target = cp->IKTargetJoint(c.type);
    SceneObject* bend = cp->IKBendJoint(c.type);
    ASSERT_TRUE(target && bend);
    EXPECT_EQ(target->GetTransform()->Parent(), nullptr) << "free of the character";
    EXPECT_LT(glm::distance(target->GetTransform()->Position(), Pos(c.end)), 1e-5f);
    EXPECT_LT(glm::distance(target->GetTransform()->LocalScale(), Vector3(0.2f)), 1e-6f);
    EXPECT_LT(glm::distance(bend->GetTransform()->LocalScale(), Vector3(0.12f)), 1e-6f);
    Vector3 offset = bend->GetTransform()->Position() - Pos(c.middle);
    // An elbow's handle sits behind the body and back from the hand: facing (0, 0, 1) with the
    // forearm along (1, 0, 0), the offset is (-0.1, 0, -0.1). A knee's handle sits 0.2 in front.
    Vector3 want = IsArm(c.type) ? 0.1f * (-fwd - glm::normalize(Pos(c.end) - Pos(c.middle))) : 0.2f * fwd;
    EXPECT_LT(glm::distance(offset, want), 1e-5f);
    EXPECT_EQ(target->GetComponent<IKJoint>()->ThisIKType, c.type);
    EXPECT_EQ(bend->GetComponent<IKJoint>()->ThisIKType, c.type);
  }
  SceneObject* look = cp->IKTargetJoint(IKType::LOOK_AT);
  ASSERT_TRUE(look);
  Transform* head = p.Bone(B::Head);
  EXPECT_LT(glm::distance(look->GetTransform()->Position(), head->Position() + 0.5f * head->Forward()), 1e-5f);
  EXPECT_EQ(AppStatic::ActiveIKBundler->LookAt->target.Get(), look->GetTransform());

  // A Ref turns false once its object is gone, which the plain pointer `look` could not show.
  Ref<SceneObject> kept = look;
  cp->DestroyJoints();
  p.s.Frames(1);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(cp->IKTargetJoint(IKType::RIGHT_HAND));
  // The solver has to let go of its target too, or it would still aim at a handle that no longer
  // exists.
  EXPECT_FALSE(AppStatic::ActiveIKBundler->RightHandIK->target);
}

TEST_F(IKTest, CheckMarksShowHandlesAndGizmosAndSurviveARestart) {
  PosingScene& p = Enter();
  CustomPose* cp = p.s.posing;
  auto handles_shown = [](CustomPose* cp) {
    int shown = 0;
    // Each limb has a target and a bend handle, so 4 * 2 plus the look-at handle gives the 9
    // expected below.
    for (const LimbCase& c : kLimbs)
      shown += cp->IKTargetJoint(c.type)->ActiveSelf() + cp->IKBendJoint(c.type)->ActiveSelf();
    return shown + cp->IKTargetJoint(IKType::LOOK_AT)->ActiveSelf();
  };
  EXPECT_EQ(handles_shown(cp), 9);
  EXPECT_TRUE(p.lookAtCamera->IsInteractable());

  // The fixed mark is toggled first so that switching IK off has a mark to clear.
  cp->ToggleFixedIKCheck();
  cp->ToggleIKCheck();  // off: handles hidden, the other marks cleared
  EXPECT_EQ(handles_shown(cp), 0);
  EXPECT_FALSE(p.lookAtCamera->IsInteractable());
  EXPECT_FALSE(p.fixedIK->ActiveSelf());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs::GetInt(CustomPose::IK_CHECK_UI_KEY, -1), 0);

  cp->ToggleIKGizmoCheck();  // the gizmos' mark switches IK on as well
  EXPECT_TRUE(p.ikCheck->ActiveSelf());
  EXPECT_EQ(handles_shown(cp), 9);
  // Without a gizmo engine there are no gizmos; the marks still hold.
  EXPECT_EQ(Prefs::GetInt(CustomPose::IK_GIZMO_UI_KEY, -1), 1);
  // Switching IK off hides the gizmos' mark but does not forget it, as the next toggle shows.
  cp->ToggleIKCheck();
  EXPECT_FALSE(p.ikGizmoCheck->ActiveSelf());
  cp->ToggleIKCheck();
  EXPECT_TRUE(p.ikGizmoCheck->ActiveSelf()) << "the gizmos' mark comes back with IK";
  // IK is left off here, so the restart begins with IK off and the gizmos' mark still remembered.
  cp->ToggleIKCheck();

  // A restart over the same folders: IK stays off, and the gizmos' mark
  // (remembered on) waits for IK.
  posing.reset();
  // `p` and `cp` belong to the scene that was just reset, so only `again` may be used from here
  // on.
  PosingScene& again = Enter();
  EXPECT_FALSE(again.ikCheck->ActiveSelf());
  EXPECT_FALSE(again.ikGizmoCheck->ActiveSelf());
  EXPECT_EQ(handles_shown(again.s.posing), 0);
  again.s.posing->ToggleIKCheck();
  EXPECT_TRUE(again.ikGizmoCheck->ActiveSelf());
}

// The target moved by `by`; the limb follows while its solver runs.
void CheckLimb(PosingScene& p, const LimbCase& c, const Vector3& shoulder, bool reachable) {
  Transform* goal = p.s.posing->IKBendJoint(c.type)->GetTransform();
  Vector3 P = p.Bone(c.upper)->Position(), J = p.Bone(c.middle)->Position(), E = p.Bone(c.end)->Position();
  Vector3 T = p.s.posing->IKTargetJoint(c.type)->GetTransform()->Position();
  EXPECT_LT(glm::distance(P, shoulder), 1e-5f) << "the limb's root stays";
  Vector3 u = glm::normalize(T - P);
  if (!reachable) {
    // Beyond its reach the limb is stretched out, with the middle joint and the end both on the
    // line from root to target. A dot product of 0.9999 allows about 0.8 degrees.
    EXPECT_GT(glm::dot(glm::normalize(E - P), u), 0.9999f) << "straight toward the target";
    EXPECT_GT(glm::dot(glm::normalize(J - P), u), 0.9999f);
    // A straight limb has no bend direction: J - M would be close to zero, and normalising it
    // would give noise.
    return;
  }
  EXPECT_LT(glm::distance(E, T), 1e-3f) << "the end reaches the target";
  // The middle joint swings out toward the bend goal about the limb's axis.
  Vector3 M = P + u * glm::dot(J - P, u);
  Vector3 v = goal->Position() - M;
  // Removing the part along u leaves the direction square to the limb's axis. With u = (0, -1, 0)
  // and v = (0.5, -0.2, 0) the dot product is 0.2 and v becomes (0.5, 0, 0).
  v -= u * glm::dot(u, v);
  // Only directions are compared, because the distance of the bend goal does not set how far the
  // joint swings out. The limit allows about 2.6 degrees.
  EXPECT_GT(glm::dot(glm::normalize(J - M), glm::normalize(v)), 0.999f);
}

TEST_F(IKTest, DraggingATargetPullsItsLimbAndMirrorsTheOtherOne) {
  PosingScene& p = Enter();
  CustomPose* cp = p.s.posing;
  IKBundler* bundle = AppStatic::ActiveIKBundler.Get();
  for (bool reachable : {true, false}) {
    for (const LimbCase& c : kLimbs) {
      SCOPED_TRACE(static_cast<int>(c.type));
      Vector3 root = Pos(c.upper);
      Transform* target = cp->IKTargetJoint(c.type)->GetTransform();
      Input::MouseMove({100, 100});
      p.s.Frames(1);
      cp->StartIK(c.type);
      // The near goal is about 0.11 from where the handle stood; the far one lies about 2.26 from
      // the limb's root, more than the limb can span.
      Vector3 to = reachable ? target->Position() + Vector3(0, 0.1f, 0.05f) : root + Vector3(0.3f, -2.0f, 1.0f);
      target->SetPosition(to);
      // The solver bends the limb during a frame, so one has to run between moving the target and
      // ending the drag.
      p.s.Frames(1);
      cp->UpdateIK(c.type);
      Input::MouseMove({140, 100});
      p.s.Frames(1);
      cp->HandleIKGizmoEnd(nullptr, 0);
      CheckLimb(p, c, root, reachable);
      // Index 0 is the pose before the drag. The same index can be expected on every pass because
      // Undo steps back to it.
      EXPECT_EQ(cp->HistoryIndex(), 1) << "one entry for the drag";
      for (TwoBoneIK* s : bundle->LimbSolvers()) EXPECT_FALSE(s->Enabled()) << "all off after an IK drag";
      cp->Undo();
      p.s.Frames(6);
    }
  }

  // With the mirror on, the left arm takes the right one's mirror and its
  // handles follow it.
  p.mirror->SetActive(true);
  Transform* target = cp->IKTargetJoint(IKType::RIGHT_HAND)->GetTransform();
  cp->StartIKArmR();
  target->SetPosition(target->Position() + Vector3(0, 0.15f, 0.1f));
  p.s.Frames(1);
  cp->HandleIKGizmoEnd(nullptr, 0);
  // Only the first pair names its type; the braced ones after it take theirs from it. The shoulder
  // is in the list because the whole arm chain is mirrored, not just the limb the solver bends.
  for (auto [r, l] : {std::pair{B::RightShoulder, B::LeftShoulder}, {B::RightUpperArm, B::LeftUpperArm},
                      {B::RightLowerArm, B::LeftLowerArm}, {B::RightHand, B::LeftHand}})
    ExpectSameRotation(p.Bone(l)->LocalRotation(), CustomPose::MirrorRotation(p.Bone(r)->LocalRotation()));
  // The left handle was never dragged, so it can only be here if the mirroring moved it along with
  // its hand.
  EXPECT_LT(glm::distance(Handle(IKType::LEFT_HAND), Pos(B::LeftHand)), 1e-5f);
}

TEST_F(IKTest, ATouchDragKeepsTheHandleUnderTheFinger) {
  PosingScene& p = Enter();
  CustomPose* cp = p.s.posing;
  Camera* cam = p.s.camera->MainCamera.Get();
  Vector3 root = Pos(B::LeftUpperArm);
  Vector3 start = Handle(IKType::LEFT_HAND);
  Vector3 screen = cam->WorldToScreenPoint(start);
  // Down a few pixels off the handle's centre; the offset is kept.
  Vector2 down(screen.x + 3, screen.y - 2);
  // Goal and finger are shifted by the same (3, -2) pixels. A handle that keeps the offset lands
  // on the goal itself, while one that jumps to the finger would miss it.
  Vector3 goal = start + Vector3(0, 0.1f, 0);
  Vector3 goal_screen = cam->WorldToScreenPoint(goal);
  Vector2 to(goal_screen.x + 3, goal_screen.y - 2);
  // A bone is selected beforehand so that the touch has something to clear.
  AppStatic::TargetBoneTransform = p.Bone(B::Spine);
  Input::FingerDown(1, down);
  p.s.Frames(1);
  EXPECT_TRUE(cp->IKTargetJoint(IKType::LEFT_HAND)->GetComponent<IKJoint>()->_ikFlag);
  EXPECT_FALSE(AppStatic::TargetBoneTransform) << "a handle touch clears the selection";
  EXPECT_TRUE(AppStatic::ActiveIKBundler->LeftHandIK->Enabled());
  for (int i = 1; i <= 5; ++i) {
    // The finger travels in five equal steps with a frame after each, so the third step stands at
    // 3/5 of the way.
    Input::FingerMove(1, down + (to - down) * (static_cast<float>(i) / 5.0f));
    p.s.Frames(1);
  }
  Input::FingerUp(1, to);
  p.s.Frames(1);
  EXPECT_LT(glm::distance(Handle(IKType::LEFT_HAND), goal), 1e-3f);
  CheckLimb(p, kLimbs[0], root, true);
  EXPECT_FALSE(AppStatic::ActiveIKBundler->LeftHandIK->Enabled());
  // The starting pose and the drag make two; the five moves in between add no entries.
  EXPECT_EQ(cp->PoseHistory().size(), 2u);

  // During a gizmo drag a touch on a handle is ignored.
  cp->DisableIKJointFlag = true;
  Input::FingerDown(2, {screen.x, screen.y + 40});
  // OnDown is called directly, so the result does not depend on whether the second finger hits the
  // handle.
  cp->IKTargetJoint(IKType::LEFT_HAND)->GetComponent<IKJoint>()->OnDown();
  EXPECT_FALSE(cp->IKTargetJoint(IKType::LEFT_HAND)->GetComponent<IKJoint>()->_ikFlag);
  Input::FingerUp(2, {screen.x, screen.y + 40});
}

TEST_F(IKTest, LookingAtTheCameraTurnsTheHeadOnceAndRecordsIt) {
  PosingScene& p = Enter();
  CustomPose* cp = p.s.posing;
  Transform* cam = p.s.camera->MainCamera->GetTransform();
  // The camera is moved up and to the side so that the head has to turn to face it.
  cam->SetPosition(Vector3(2.5f, 2.0f, 5.0f));
  cp->LookAtIKToCamera();
  LookAtSolver* look = AppStatic::ActiveIKBundler->LookAt.Get();
  p.s.Frames(1);
  Vector3 head = p.Bone(B::Head)->Position();
  Vector3 seen = cam->Position();
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
  // the clamp prevents that.
  float deg = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(look->HeadForward()), glm::normalize(seen - head)), -1.0f, 1.0f)));
  EXPECT_LT(deg, 3.0f) << "the head faces the camera";
  // Looking at the camera is a single turn: the solver lets go of its target and stops, so the
  // head does not follow later camera moves.
  EXPECT_FALSE(look->target);
  EXPECT_FALSE(look->Enabled());
  for (TwoBoneIK* s : AppStatic::ActiveIKBundler->LimbSolvers()) EXPECT_FALSE(s->Enabled());
  EXPECT_EQ(cp->PoseHistory().size(), 2u);
  // Hand targets were re-placed on the turned body.
  EXPECT_LT(glm::distance(Handle(IKType::LEFT_HAND), Pos(B::LeftHand)), 1e-5f);

  // Dragging the look-at handle aside turns the head after it.
  Transform* handle = cp->IKTargetJoint(IKType::LOOK_AT)->GetTransform();
  // The solver's target is empty after the camera turn, so starting the drag has to hand it the
  // handle again.
  cp->StartIKLookAt();
  EXPECT_EQ(look->target.Get(), handle);
  handle->SetPosition(head + Vector3(-0.6f, 0.1f, 0.3f));
  p.s.Frames(1);
  cp->UpdateIK(IKType::LOOK_AT);
  cp->HandleIKGizmoEnd(nullptr, 0);
  // The head's position is read again, since turning may have moved it from where `head` was
  // taken.
  Vector3 to = glm::normalize(handle->Position() - p.Bone(B::Head)->Position());
  EXPECT_GT(glm::dot(glm::normalize(look->HeadForward()), to), std::cos(glm::radians(3.0f)));
  EXPECT_FALSE(look->Enabled());
}

}  // namespace
}  // namespace tv::test
