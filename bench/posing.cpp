// One frame of posing mode's own work on a full test humanoid (53 joint
// markers with pick colliders, the IK markers): the tap pick against the
// markers, the four limb solvers pulling toward their targets, and the
// re-placing of the gizmos, markers and sliders after the pose changed.
#include <benchmark/benchmark.h>

#include "platform/humanoid_test_rig.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render/camera.h"
#include "platform/screen.h"
#include "posing/ik/ik_bundler.h"
#include "posing/pose/custom_pose.h"
#include "posing/pose/joint_handler.h"
#include "stage/characters/app_static.h"

namespace {

using namespace tv;

void BM_PosingFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  Screen::SetSize(540, 960);
  AppStatic::Reset();
  if (Layers::NameToLayer("Joint") < 0) Layers::Define(9, "Joint");
  Scene scene;
  scene.MakeCurrent();
  SceneObject* cam = scene.CreateObject("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->GetTransform()->SetPositionAndRotation(Vector3(0, 1.2f, 4), Quat::Euler(0.0f, 180.0f, 0.0f));
  SceneObject* joint = scene.CreateTemplate("Joint");
  joint->GetTransform()->SetLocalScale(Vector3(0.04f));
  joint->AddComponent<JointHandler>()->ThisCollider = joint->AddComponent<SphereCollider>();
  joint->SetLayer(Layers::NameToLayer("Joint"));
  joint->SetTag("Joint");

  SceneObject* rig = BuildTestHumanoid(scene);
  auto* a = rig->GetComponent<Animator>();
  AppStatic::CharSceneObject = rig;
  AppStatic::ActiveCharAnimator = a;
  AppStatic::SetSymmetryHumanBones();
  auto* bundle = rig->AddComponent<IKBundler>();
  bundle->CreateIK(a);
  AppStatic::ActiveIKBundler = bundle;
  auto* cp = scene.CreateObject("Logic")->AddComponent<CustomPose>();
  cp->JointTemplate = joint;
  scene.RunCreation();
  scene.RunStart();
  cp->SetJoints(a);
  AppStatic::TargetBoneTransform = a->GetBoneTransform(HumanoidBone::LeftUpperArm);

  Camera* c = cam->GetComponent<Camera>();
  Vector3 arm = c->WorldToScreenPoint(a->GetBoneTransform(HumanoidBone::LeftLowerArm)->Position());
  uint32_t mask = Layers::Mask({"Joint"});
  std::vector<TwoBoneIK*> limbs = bundle->LimbSolvers();
  float t = 0;
  for (auto _ : state) {
    // The pick a tap makes.
    RaycastHit hit;
    bool picked = Physics::Raycast(c->ScreenPointToRay(arm), hit, 2147483648.0f, mask);
    benchmark::DoNotOptimize(picked);
    // Each limb pulled toward its (moving) target.
    t += 0.01f;
    for (TwoBoneIK* ik : limbs) {
      ik->target->SetPosition(ik->boneEnd->Position() + Vector3(0.01f * std::sin(t), 0.01f * std::cos(t), 0));
      benchmark::DoNotOptimize(ik->Solve());
    }
    cp->SyncGizmoPosFromOutside();
  }
  state.SetLabel(std::to_string(AppStatic::JointHandlerList.size()) + " markers");
  cp->DestroyJoints();
  AppStatic::Reset();
}
BENCHMARK(BM_PosingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
