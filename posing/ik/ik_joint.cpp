/*
 * Lets the user drag an IK handle on the screen while CustomPose updates the pose to follow it.
 * OnDown starts a drag and records the pointer offset, Update polls mouse button 0 and passes
 * control to OnDrag or OnUp, and _ikFlag links them: while it is false, Update does nothing.
 */
#include "posing/ik/ik_joint.h"

#include "platform/input.h"
#include "platform/render/camera.h"
#include "posing/ik/ik_bundler.h"
#include "posing/pose/custom_pose.h"
#include "stage/characters/app_static.h"
#include "stage/shell/main_camera_handler.h"

namespace tv {

void IKJoint::OnDown() {
  CustomPose* cp = AppStatic::CustomPose.Get();
  Camera* cam = CustomPose::PickCamera();
  if (!cp || !cam || cp->DisableIKJointFlag) {
    _ikFlag = false;
    return;
  }
  _ikFlag = true;
  cp->StartIK(ThisIKType);
  _objPos = cam->WorldToScreenPoint(GetTransform()->Position());
  Vector3 pointer = Input::MousePosition();
  // With the handle at screen x 300 and the pointer at 290 this stores 10, which OnDrag adds back
  // so the handle does not jump to the pointer.
  _diffPos = Vector3(_objPos.x - pointer.x, _objPos.y - pointer.y, 0.0f);
  cp->HideCustomGizmo();
  AppStatic::TargetBoneTransform = nullptr;
  if (cp->FixedIK())
    if (IKBundler* ik = AppStatic::ActiveIKBundler.Get()) ik->HandleIKStatus(true);
}

void IKJoint::Update() {
  if (!_ikFlag) return;
  if (Input::GetMouseButtonUp(0))
    OnUp();
  else if (Input::GetMouseButton(0))
    OnDrag();
}

void IKJoint::OnDrag() {
  CustomPose* cp = AppStatic::CustomPose.Get();
  Camera* cam = CustomPose::PickCamera();
  if (!cp || !cam || cp->DisableIKJointFlag) {
    _ikFlag = false;
    return;
  }
  _objPos = cam->WorldToScreenPoint(GetTransform()->Position());
  Vector3 pointer = Input::MousePosition();
  // ScreenToWorldPoint needs a depth, so the handle's own current one is used.
  _mousePos = Vector3(pointer.x + _diffPos.x, pointer.y + _diffPos.y, _objPos.z);
  GetTransform()->SetPosition(cam->ScreenToWorldPoint(_mousePos));
  cp->UpdateIK(ThisIKType);
}

void IKJoint::OnUp() {
  if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->StartMainCameraMotion();
  if (!_ikFlag) return;
  _ikFlag = false;
  CustomPose* cp = AppStatic::CustomPose.Get();
  if (cp && !cp->DisableIKJointFlag) cp->HandleIKGizmoEnd(nullptr, 0);
}

}  // namespace tv
