#include "posing/pose/custom_pose.h"

#include "platform/humanoid_pose.h"
#include "platform/ui.h"
#include "posing/ik/ik_bundler.h"
#include "posing/props/props_handler.h"
#include "stage/characters/app_static.h"

namespace tv {

namespace {

bool IsFinger(HumanoidBone b) {
  int i = ToInt(b);
  return i >= ToInt(HumanoidBone::LeftThumbProximal) && i <= ToInt(HumanoidBone::RightLittleDistal);
}

}  // namespace

void CustomPose::Awake() { AppStatic::CustomPose = this; }

SceneObject* CustomPose::MakeMarker(const Ref<SceneObject>& tmpl, const std::string& name, Transform* parent) {
  Scene* scene = GetScene();
  SceneObject* m = tmpl ? scene->Instantiate(tmpl.Get(), parent) : scene->CreateObject(name, parent);
  m->SetName(name);
  m->SetActive(true);
  int joint_layer = Layers::NameToLayer("Joint");
  if (joint_layer >= 0) m->SetLayerRecursively(joint_layer);
  return m;
}

void CustomPose::SetJoints(Animator* animator) {
  if (PoseSliderArea) PoseSliderArea->SetActive(false);
  _animator = animator;
  if (!animator || !animator->IsHuman()) return;
  float size = JointSizeSlider ? JointSizeSlider->Value() : 1.0f;
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    auto b = static_cast<HumanoidBone>(i);
    if (b == HumanoidBone::LeftEye || b == HumanoidBone::RightEye) continue;
    Transform* bone = animator->GetBoneTransform(b);
    if (!bone) continue;
    SceneObject* m = MakeMarker(JointTemplate, std::string(HumanoidBoneName(b)), bone);
    Transform* t = m->GetTransform();
    t->SetLocalPositionAndRotation(Vector3(0.0f), Quat::Identity());
    float s = size;
    if (IsFinger(b)) s *= FingerScaleRate;
    if (b == HumanoidBone::Hips) s *= 1.5f;
    t->SetLocalScale(Vector3(s));
    AppStatic::JointHandlerList.push_back(m);
  }

  // IK target and bend markers where the bundle has the limb.
  IKTargetList.clear();
  _ikBones.clear();
  if (IKBundler* ik = AppStatic::ActiveIKBundler.Get()) {
    Transform* parent = AppStatic::CharSceneObject ? AppStatic::CharSceneObject->GetTransform() : nullptr;
    auto add = [&](TwoBoneIK* solver, HumanoidBone end, HumanoidBone bend, const char* name, const char* bend_name) {
      if (!solver) return;
      SceneObject* target = MakeMarker(IKTargetTemplate, name, parent);
      SceneObject* goal = MakeMarker(IKTargetTemplate, bend_name, parent);
      solver->Target = target->GetTransform();
      solver->BendGoal = goal->GetTransform();
      IKTargetList.push_back(target);
      _ikBones.push_back(end);
      IKTargetList.push_back(goal);
      _ikBones.push_back(bend);
    };
    add(ik->LeftHandIK.Get(), HumanoidBone::LeftHand, HumanoidBone::LeftLowerArm, "LeftHandIKTarget", "LeftElbowBend");
    add(ik->RightHandIK.Get(), HumanoidBone::RightHand, HumanoidBone::RightLowerArm, "RightHandIKTarget",
        "RightElbowBend");
    add(ik->LeftFootIK.Get(), HumanoidBone::LeftFoot, HumanoidBone::LeftLowerLeg, "LeftFootIKTarget", "LeftKneeBend");
    add(ik->RightFootIK.Get(), HumanoidBone::RightFoot, HumanoidBone::RightLowerLeg, "RightFootIKTarget",
        "RightKneeBend");
    if (ik->HeadIK) {
      SceneObject* target = MakeMarker(IKTargetTemplate, "HeadIKTarget", parent);
      ik->HeadIK->Target = target->GetTransform();
      IKTargetList.push_back(target);
      _ikBones.push_back(HumanoidBone::Head);
    }
    PlaceIKMarkers();
  }

  PoseHistory.clear();
  PoseHistory.push_back(HumanoidPoseToJson(AppStatic::TargetHumanPose));
}

void CustomPose::PlaceIKMarkers() {
  Animator* a = _animator.Get();
  if (!a) return;
  for (size_t i = 0; i < IKTargetList.size() && i < _ikBones.size(); ++i) {
    SceneObject* m = IKTargetList[i].Get();
    Transform* bone = a->GetBoneTransform(_ikBones[i]);
    if (!m || !bone) continue;
    Vector3 p = bone->Position();
    // Bend goals sit a little in front of the joint.
    if (_ikBones[i] != HumanoidBone::LeftHand && _ikBones[i] != HumanoidBone::RightHand &&
        _ikBones[i] != HumanoidBone::LeftFoot && _ikBones[i] != HumanoidBone::RightFoot &&
        _ikBones[i] != HumanoidBone::Head) {
      Transform* hips = a->GetBoneTransform(HumanoidBone::Hips);
      p += (hips ? hips->Forward() : Vector3(0, 0, 1)) * 0.3f;
    }
    m->GetTransform()->SetPositionAndRotation(p, bone->Rotation());
  }
}

void CustomPose::DestroyJoints() {
  if (AppStatic::JointHandlerList.empty()) return;
  Scene* scene = GetScene();
  for (auto& m : AppStatic::JointHandlerList)
    if (m) scene->Destroy(m.Get());
  AppStatic::JointHandlerList = {};
  PoseHistory.clear();
  for (auto& m : IKTargetList)
    if (m) scene->Destroy(m.Get());
  IKTargetList.clear();
  _ikBones.clear();
  if (IKBundler* ik = AppStatic::ActiveIKBundler.Get()) ik->DetachTargets();
  AllBonesMode = false;
}

void CustomPose::SyncGizmoPosFromOutside() {
  PlaceIKMarkers();
  if (PropsHandler* p = AppStatic::PropsHandler.Get()) p->HideGizmo();
}

void CustomPose::SyncRotateGizomoPosOnCharPosChanged(Gizmo*, int) { SyncGizmoPosFromOutside(); }

}  // namespace tv
