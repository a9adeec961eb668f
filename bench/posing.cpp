// One frame of posing mode's own work on a full test humanoid (53 joint
// markers with pick colliders, the nine IK handles): the gizmo engine's
// update hover-testing the selected bone's rotation gizmo and the four IK
// move gizmos under a held pointer, the tap pick against the markers, the
// four limb solvers pulling toward their targets, and the re-placing of the
// gizmos, handles and sliders after the pose changed. Goal: under 300 us.
#include <benchmark/benchmark.h>

#include "bench/kit_bench_scene.h"
#include "gizmo/sliders/gizmos/gizmo_kind_makers.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "platform/humanoid_test_rig.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "posing/ik/ik_bundler.h"
#include "posing/pose/custom_pose.h"
#include "posing/pose/joint_handler.h"
#include "stage/characters/app_static.h"

namespace {

using namespace tv;

void BM_PosingFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  AppStatic::Reset();
  if (Layers::NameToLayer("Joint") < 0) Layers::Define(9, "Joint");
  // Behind the character (it faces +Z), looking at its back.
  bench::KitBenchScene kit(Vector3(0, 1.0f, -3.0f));
  Scene& scene = kit.scene;
  kit.camera->Owner()->SetTag("MainCamera");
  AddGizmoKindMakers(*kit.engine);
  SceneObject* joint = scene.CreateTemplate("Joint");
  joint->GetTransform()->SetLocalScale(Vector3(0.04f));
  joint->AddComponent<JointHandler>()->ThisCollider = joint->AddComponent<SphereCollider>();
  joint->SetLayer(Layers::NameToLayer("Joint"));
  joint->SetTag("Joint");

  SceneObject* rig = BuildTestHumanoid(scene);
  auto* a = rig->GetComponent<Animator>();
  AppStatic::CharSceneObject = rig;
  AppStatic::ActiveCharAnimator = a;
  AppStatic::CharCenterTransform = a->GetBoneTransform(HumanoidBone::Hips);
  AppStatic::SetSymmetryHumanBones();
  auto* bundle = rig->AddComponent<IKBundler>();
  bundle->CreateIK(a);
  AppStatic::ActiveIKBundler = bundle;
  auto* cp = scene.CreateObject("Logic")->AddComponent<CustomPose>();
  cp->JointTemplate = joint;
  cp->IKCheck = scene.CreateObject("IKCheck");
  cp->IKGizmoCheck = scene.CreateObject("IKGizmoCheck");
  scene.RunCreation();
  scene.RunStart();
  cp->SetJoints(a);
  for (auto& m : AppStatic::JointHandlerList)
    if (JointHandler* j = m->GetComponent<JointHandler>(); j->BoneId == HumanoidBone::LeftUpperArm) cp->SelectJoint(j);

  Vector3 arm = kit.camera->WorldToScreenPoint(a->GetBoneTransform(HumanoidBone::LeftLowerArm)->Position());
  kit.HoldPointer(Vector2(arm.x, arm.y));
  uint32_t mask = Layers::Mask({"Joint"});
  std::vector<TwoBoneIK*> limbs = bundle->LimbSolvers();
  float t = 0;
  for (auto _ : state) {
    kit.engine->Update_SystemCall();
    // The pick a tap makes.
    RaycastHit hit;
    bool picked = Physics::Raycast(kit.camera->ScreenPointToRay(arm), hit, 2147483648.0f, mask);
    benchmark::DoNotOptimize(picked);
    // Each limb pulled toward its (moving) target.
    t += 0.01f;
    for (TwoBoneIK* ik : limbs) {
      ik->target->SetPosition(ik->boneEnd->Position() + Vector3(0.01f * std::sin(t), 0.01f * std::cos(t), 0));
      benchmark::DoNotOptimize(ik->Solve());
    }
    cp->SyncGizmoPosFromOutside();
  }
  int gizmos = 0;
  for (IKType type : {IKType::LEFT_HAND, IKType::RIGHT_HAND, IKType::LEFT_FOOT, IKType::RIGHT_FOOT})
    gizmos += cp->IKGizmo(type) && cp->IKGizmo(type)->Gizmo()->IsEnabled();
  gizmos += cp->JointGizmo() && cp->JointGizmo()->Gizmo()->IsEnabled();
  state.SetLabel(std::to_string(AppStatic::JointHandlerList.size()) + " markers, " + std::to_string(gizmos) +
                 " gizmos");
  state.counters["hovered"] = kit.engine->HoveredGizmo() ? 1 : 0;
  cp->DestroyJoints();
  AppStatic::Reset();
  Input::Reset();
}
BENCHMARK(BM_PosingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
