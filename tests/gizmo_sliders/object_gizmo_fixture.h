#pragma once
// The slider scene with a target object under an object gizmo of one kind,
// seen from a camera off every axis.
#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/sliders/gizmos/gizmo_kind_makers.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "slider_fixture.h"

namespace tv::test {

template <ObjectTransformGizmo* (GxGizmosEngine::*Make)()>
struct ObjectGizmoFixture : SliderFixture {
  SceneObject* target = nullptr;
  ObjectTransformGizmo* object = nullptr;

  void SetUp() override {
    SliderFixture::SetUp();
    AddGizmoKindMakers(*engine);
    target = scene.CreateObject("Target");
    camera->GetTransform()->SetPosition({3, 2, -10});
    camera->GetTransform()->SetRotation(Quat::LookRotation(-Vector3(3, 2, -10)));
    object = ((*engine).*Make)();
    ASSERT_TRUE(object);
    object->SetTargetObject(target);
    gizmo = object->Gizmo();
    Frames(1);
  }
  float Zoom() const { return CameraEx::EstimateZoomFactor(*camera, {0, 0, 0}); }
};

}  // namespace tv::test
