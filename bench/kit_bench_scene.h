#pragma once
// The gizmo kit's scene for the benchmarks: a camera on a 540 x 960 screen,
// the kit's input device, the gizmo engine drawing into that camera and a
// focus camera bound to it whose viewport is always hovered.
#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/app/kit_systems.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/input_route.h"
#include "platform/render/camera.h"
#include "platform/screen.h"

namespace tv::bench {

class BenchFocusCamera final : public KitFocusCamera {
public:
  Ref<Camera> target;
  Camera* TargetCamera() const override { return target.Get(); }
  bool IsViewportHoveredByDevice() const override { return true; }
  void Update_SystemCall() override {}
};

struct KitBenchScene {
  Scene scene;
  Application app{scene};
  Camera* camera = nullptr;
  GxGizmosEngine* engine = nullptr;

  explicit KitBenchScene(const Vector3& cameraPosition) {
    Screen::SetSize(540, 960);
    Input::Reset();
    SceneObject* camObj = scene.CreateObject("Camera");
    camera = camObj->AddComponent<Camera>();
    camObj->GetTransform()->SetPosition(cameraPosition);
    scene.CreateObject("GxInputDevice")->AddComponent<GxInputDevice>();
    engine = scene.CreateObject("GxGizmosEngine")->AddComponent<GxGizmosEngine>();
    scene.CreateObject("GxFocusCamera")->AddComponent<BenchFocusCamera>()->target = camera;
    engine->AddRenderCamera(*camera);
  }
  // The finger held still at the point, and the frame's input read: the
  // engine's updates hover-test with it from then on.
  void HoldPointer(const Vector2& point) {
    Input::FingerDown(1, point);
    Input::NewFrame();
    Input::NewFrame();  // held: no press, no move
    InputRoute::Run(scene);  // the frame's UI hit test, as the frame loop makes it
    GxInputDevice::Get()->Update_SystemCall();
    engine->Update_SystemCall();
  }
};

}  // namespace tv::bench
