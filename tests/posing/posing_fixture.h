#pragma once
// The stage scene of the stage tests with the posing controller's scene
// content: marker templates on the "Joint" layer, the selected-bone panel,
// the mirror, all-bones and IK marks (IK on, its gizmos and fixed IK off),
// the look-at-camera button and the history buttons.
#include "platform/physics.h"
#include "posing/ik/ik_bundler.h"
#include "posing/pose/joint_handler.h"
#include "posing/pose/pose_ui.h"
#include "tests/stage/stage_fixture.h"

namespace tv::test {

struct PosingScene {
  StageScene& s;
  PoseUI* ui = nullptr;
  SceneObject* mirror = nullptr;
  SceneObject* allBones = nullptr;
  SceneObject* undo = nullptr;
  SceneObject* redo = nullptr;
  SceneObject* ikCheck = nullptr;
  SceneObject* ikGizmoCheck = nullptr;
  SceneObject* fixedIK = nullptr;
  Button* lookAtCamera = nullptr;

  explicit PosingScene(StageScene& stage) : s(stage) {
    if (Layers::NameToLayer("Joint") < 0) Layers::Define(9, "Joint");
    Scene& scene = s.scene;
    CustomPose* cp = s.posing;
    cp->JointTemplate = Template("JointTemplate", 0.04f);
    cp->HipJointTemplate = Template("HipJointTemplate", 0.04f);
    Transform* canvas = scene.Find("Canvas")->GetTransform();
    auto object = [&](const char* name) { return scene.CreateObject(name, canvas); };
    mirror = object("Mirror");
    mirror->SetActive(false);
    allBones = object("AllBones");
    allBones->SetActive(false);
    undo = object("Undo");
    redo = object("Redo");
    cp->MirrorCheck = mirror;
    cp->AllBonesCheck = allBones;
    cp->UndoButton = undo;
    cp->RedoButton = redo;
    ikCheck = object("IKCheck");
    ikGizmoCheck = object("IKGizmoCheck");
    ikGizmoCheck->SetActive(false);
    fixedIK = object("FixedIK");
    fixedIK->SetActive(false);
    cp->IKCheck = ikCheck;
    cp->IKGizmoCheck = ikGizmoCheck;
    cp->FixedIKCheck = fixedIK;
    lookAtCamera = object("LookAtCamera")->AddComponent<Button>("Look at camera");
    cp->LookAtCameraButton = lookAtCamera;
    cp->RestoreIKChecks();

    ui = scene.Find("Logic")->AddComponent<PoseUI>();
    cp->PoseUI = ui;
    SceneObject* box = object("Bone");
    ui->PoseHandleBox = box;
    ui->BoneNameText = scene.CreateObject("Name", box->GetTransform())->AddComponent<Text>("***");
    Ref<Slider>* sliders[3] = {&ui->Xslider, &ui->Yslider, &ui->Zslider};
    for (int i = 0; i < 3; ++i) {
      auto* sl = scene.CreateObject(std::string(1, static_cast<char>('X' + i)), box->GetTransform())->AddComponent<Slider>();
      sl->SetRange(-180, 180);
      *sliders[i] = sl;
    }
    ui->Xslider->Bind("PoseUI.HandleX", ui, &PoseUI::HandleX);
    ui->Yslider->Bind("PoseUI.HandleY", ui, &PoseUI::HandleY);
    ui->Zslider->Bind("PoseUI.HandleZ", ui, &PoseUI::HandleZ);
    box->SetActive(false);
  }

  SceneObject* Template(const char* name, float size) {
    SceneObject* t = s.scene.CreateTemplate(name);
    t->GetTransform()->SetLocalScale(Vector3(size));
    auto* j = t->AddComponent<JointHandler>();
    j->ThisCollider = t->AddComponent<SphereCollider>();
    t->SetLayer(Layers::NameToLayer("Joint"));
    t->SetTag("Joint");
    return t;
  }

  // Lets the first character reach its pose and opens custom pose mode.
  void EnterPosing() {
    s.Frames(7);
    s.panels->HandleCustomPose(true);
  }

  Animator* Anim() const { return AppStatic::ActiveCharAnimator.Get(); }
  Transform* Bone(HumanoidBone b) const { return Anim()->GetBoneTransform(b); }
  JointHandler* Marker(HumanoidBone b) const {
    for (auto& m : AppStatic::JointHandlerList)
      if (JointHandler* j = m->GetComponent<JointHandler>(); j && j->BoneId == b) return j;
    return nullptr;
  }
  void Select(HumanoidBone b) const { s.posing->SelectJoint(Marker(b)); }
};

// A test on a fresh stage scene, entering posing mode.
struct PosingModeTest : StageTest {
  std::unique_ptr<PosingScene> posing;
  void TearDown() override {
    posing.reset();
    StageTest::TearDown();
  }
  PosingScene& Enter() {
    posing = std::make_unique<PosingScene>(Start());
    posing->EnterPosing();
    return *posing;
  }
};

// Equal rotations (q and -q alike), each component within `tol`.
inline void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-4f) {
  Quaternion c = glm::dot(a, b) < 0 ? -b : b;
  float worst = std::max(std::max(std::fabs(a.x - c.x), std::fabs(a.y - c.y)),
                         std::max(std::fabs(a.z - c.z), std::fabs(a.w - c.w)));
  EXPECT_LT(worst, tol) << "rotations differ";
}

}  // namespace tv::test
