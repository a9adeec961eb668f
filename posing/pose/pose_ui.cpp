/*
 * Keeps three sliders, a stored set of angles and the selected bone in step. Syncing reads the
 * bone into the store and the sliders; a slider change goes the other way, through the store to
 * the bone and then to the mirror step. SlideActive keeps the two directions apart.
 */
#include "posing/pose/pose_ui.h"

#include "posing/pose/custom_pose.h"
#include "posing/pose/joint_handler.h"
#include "stage/characters/app_static.h"

namespace tv {

void PoseUI::HidePoseSlider() {
  if (BoneNameText) BoneNameText->text = "***";
  AppStatic::TargetBoneTransform = nullptr;
  if (PoseHandleBox) PoseHandleBox->SetActive(false);
  for (auto& m : AppStatic::JointHandlerList)
    if (m)
      if (JointHandler* j = m->GetComponent<JointHandler>()) j->UpdateJointTarget(false);
  if (CustomPose* cp = AppStatic::CustomPose.Get()) cp->HideCustomGizmo();
}

void PoseUI::SyncSliderValue(Transform* bone) {
  if (!bone) return;
  // Held false so that a change callback from SetValue cannot write half-synced angles back to the
  // bone.
  SlideActive = false;
  // An angle of 270 is stored and shown as -90.
  _rotStore = CustomPose::RoundEular(bone->LocalEulerAngles());
  if (Xslider) Xslider->SetValue(_rotStore.x);
  if (Yslider) Yslider->SetValue(_rotStore.y);
  if (Zslider) Zslider->SetValue(_rotStore.z);
  SlideActive = true;
}

void PoseUI::HandleAxis(int axis, const Ref<Slider>& slider) {
  if (!SlideActive || !slider || !AppStatic::TargetBoneTransform) return;
  // Only this axis changes; the other two come from the store, not from their sliders.
  _rotStore[axis] = slider->Value();
  CommonProcessForSlider();
}

void PoseUI::HandleX() { HandleAxis(0, Xslider); }
void PoseUI::HandleY() { HandleAxis(1, Yslider); }
void PoseUI::HandleZ() { HandleAxis(2, Zslider); }

void PoseUI::CommonProcessForSlider() {
  Transform* bone = AppStatic::TargetBoneTransform.Get();
  if (!bone) return;
  bone->SetLocalEulerAngles(_rotStore);
  if (CustomPose* cp = AppStatic::CustomPose.Get()) cp->HandleMirror();
}

void PoseUI::ResetSliders() {
  if (!AppStatic::TargetBoneTransform) return;
  SlideActive = false;
  _rotStore = Vector3(0.0f);
  for (const Ref<Slider>* s : {&Xslider, &Yslider, &Zslider})
    if (*s) (*s)->SetValue(0.0f);
  CommonProcessForSlider();
  if (CustomPose* cp = AppStatic::CustomPose.Get()) {
    // Runs after the bone is written, so the history step sees the reset pose.
    cp->AddPoseHistory();
    cp->SyncGizmoPosFromOutside();
  }
  SlideActive = true;
}

}  // namespace tv
