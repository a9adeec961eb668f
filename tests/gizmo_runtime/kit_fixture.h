#pragma once
// A scene with the kit (its loop, input device and gizmo engine), a camera at
// (0, 0, -10) looking at the origin on a 200 x 200 screen, a focus camera
// bound to it, scripted touches (each test has a fresh platform) and a
// renderer that runs every camera's after-pass steps without drawing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gizmo/geometry/shapes/sphere_shape_3d.h"
#include "gizmo/runtime/app/gyrex_app.h"
#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/app/kit_systems.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace tv::test {

// The log every test double writes its calls into.
inline std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

// The focus camera as the loop sees it: a target camera and the viewport
// test against the kit's pointer.
class TestFocusCamera final : public KitFocusCamera {
public:
  Ref<Camera> Target;
  Camera* TargetCamera() const override { return Target.Get(); }
  bool IsViewportHoveredByDevice() const override {
    GxInputDevice* d = GxInputDevice::Get();
    if (!d || !Target) return false;
    Vector3 v = Target->ScreenToViewportPoint(d->Device().GetPositionYAxisUp());
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
  }
  void Update_SystemCall() override { CallLog().push_back("focus camera"); }
};

// Runs each enabled camera's after-pass steps, in depth order.
class AfterPassRenderer final : public FrameRenderer {
public:
  void RenderFrame(Scene& scene) override {
    for (Camera* c : Camera::AllCameras()) {
      Camera::SetCurrent(c);
      scene.RunAfterCamera(*c);
    }
    Camera::SetCurrent(nullptr);
  }
};

// Follows the pointer's movement: the total offset grows by the pointer's
// frame delta x 0.01 on each update; moves nothing.
class ScriptedDragSession final : public IGizmoDragSession {
public:
  bool AcceptBegin = true;
  int Begins = 0, Ends = 0;

  bool IsActive() const override { return _active; }
  GizmoDragChannel DragChannel() const override { return GizmoDragChannel::Offset; }
  Vector3 TotalDragOffset() const override { return _total; }
  Quaternion TotalDragRotation() const override { return Quat::Identity(); }
  Vector3 TotalDragScale() const override { return Vector3(1.0f); }
  Vector3 RelativeDragOffset() const override { return _relative; }
  Quaternion RelativeDragRotation() const override { return Quat::Identity(); }
  Vector3 RelativeDragScale() const override { return Vector3(1.0f); }
  bool ContainsTargetTransform(const GizmoTransform*) const override { return false; }
  void AddTargetTransform(GizmoTransform*) override {}
  void RemoveTargetTransform(GizmoTransform*) override {}
  bool Begin() override {
    if (_active || !AcceptBegin) return false;
    ++Begins;
    _active = true;
    return true;
  }
  bool Update() override {
    if (!_active) return false;
    _relative = GxInputDevice::Get()->Device().GetFrameDelta() * 0.01f;
    _total += _relative;
    return true;
  }
  void End() override {
    if (!_active) return;
    ++Ends;
    _active = false;
    _total = _relative = Vector3(0.0f);
  }

private:
  bool _active = false;
  Vector3 _total{0.0f}, _relative{0.0f};
};

struct KitFixture : ::testing::Test {
  Scene scene;
  Application app{scene};
  AfterPassRenderer renderer;
  Camera* camera = nullptr;
  GyrexApp* kit = nullptr;
  GxGizmosEngine* engine = nullptr;
  TestFocusCamera* focus = nullptr;
  // Shapes live as long as the test; handles only point at them.
  std::vector<std::unique_ptr<SphereShape3D>> spheres;

  void SetUp() override {
    Log::SetQuiet(true);
    Screen::SetSize(200, 200);
    CallLog().clear();
    app.SetRenderer(&renderer);
    SceneObject* cam = scene.CreateObject("Camera");
    camera = cam->AddComponent<Camera>();
    cam->GetTransform()->SetPosition(Vector3(0, 0, -10));
    SceneObject* kitObj = scene.CreateObject("GyrexApp");
    kit = kitObj->AddComponent<GyrexApp>();
    scene.CreateObject("GxInputDevice", kitObj->GetTransform())->AddComponent<GxInputDevice>();
    engine = scene.CreateObject("GxGizmosEngine", kitObj->GetTransform())->AddComponent<GxGizmosEngine>();
    focus = scene.CreateObject("GxFocusCamera", kitObj->GetTransform())->AddComponent<TestFocusCamera>();
    focus->Target = camera;
  }

  // A sphere handle of `radius` at `center` on the gizmo.
  GizmoHandle* SphereHandle(Gizmo& gizmo, int id, const Vector3& center, float radius) {
    auto s = std::make_unique<SphereShape3D>();
    s->SetCenter(center);
    s->SetRadius(radius);
    GizmoHandle* h = gizmo.CreateHandle(id);
    h->Add3DShape(s.get());
    spheres.push_back(std::move(s));
    return h;
  }
  Vector2 ScreenOf(const Vector3& world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Frames(int n) { app.RunFrames(n); }
};

// Records a gizmo's events and its behaviour's hooks as "name(id)".
struct EventRecorder {
  std::vector<std::string> seen;
  void Attach(Gizmo& g) {
    auto with = [this](const char* name) {
      return [this, name](Gizmo*, int id) { seen.push_back(std::string(name) + "(" + std::to_string(id) + ")"); };
    };
    auto without = [this](const char* name) { return [this, name](Gizmo*) { seen.push_back(name); }; };
    g.PostEnabled.Subscribe(without("PostEnabled"));
    g.PostDisabled.Subscribe(without("PostDisabled"));
    g.PreHoverEnter.Subscribe(with("PreHoverEnter"));
    g.PostHoverEnter.Subscribe(with("PostHoverEnter"));
    g.PreHoverExit.Subscribe(with("PreHoverExit"));
    g.PostHoverExit.Subscribe(with("PostHoverExit"));
    g.PreHandlePicked.Subscribe(with("PreHandlePicked"));
    g.PostHandlePicked.Subscribe(with("PostHandlePicked"));
    g.PreDragBeginAttempt.Subscribe(with("PreDragBeginAttempt"));
    g.PostDragBeginAttempt.Subscribe(with("PostDragBeginAttempt"));
    g.PreDragBegin.Subscribe(with("PreDragBegin"));
    g.PostDragBegin.Subscribe(with("PostDragBegin"));
    g.PreDragUpdate.Subscribe(with("PreDragUpdate"));
    g.PostDragUpdate.Subscribe(with("PostDragUpdate"));
    g.PreDragEnd.Subscribe(with("PreDragEnd"));
    g.PostDragEnd.Subscribe(with("PostDragEnd"));
  }
  // The recorded names that start with `prefix`.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& s : seen)
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& s : seen) n += s == name;
    return n;
  }
};

// A behaviour that logs its hooks into `log` as "hook(id)".
struct LoggingBehaviour : GizmoBehaviour {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  bool canBeginDrag = true;
  void Note(const std::string& s) {
    if (log) log->push_back(tag + s);
  }
  void OnAttached() override { Note("OnAttached"); }
  void OnEnabled() override { Note("OnEnabled"); }
  void OnDisabled() override { Note("OnDisabled"); }
  void OnGizmoEnabled() override { Note("OnGizmoEnabled"); }
  void OnGizmoDisabled() override { Note("OnGizmoDisabled"); }
  void OnGizmoHandlePicked(int id) override { Note("OnGizmoHandlePicked(" + std::to_string(id) + ")"); }
  bool OnGizmoCanBeginDrag(int id) override {
    Note("OnGizmoCanBeginDrag(" + std::to_string(id) + ")");
    return canBeginDrag;
  }
  void OnGizmoAttemptHandleDragBegin(int id) override {
    Note("OnGizmoAttemptHandleDragBegin(" + std::to_string(id) + ")");
  }
  void OnGizmoDragBegin(int id) override { Note("OnGizmoDragBegin(" + std::to_string(id) + ")"); }
  void OnGizmoDragUpdate(int id) override { Note("OnGizmoDragUpdate(" + std::to_string(id) + ")"); }
  void OnGizmoDragEnd(int id) override { Note("OnGizmoDragEnd(" + std::to_string(id) + ")"); }
  void OnGizmoHoverEnter(int id) override { Note("OnGizmoHoverEnter(" + std::to_string(id) + ")"); }
  void OnGizmoHoverExit(int id) override { Note("OnGizmoHoverExit(" + std::to_string(id) + ")"); }
  void OnGizmoUpdateBegin() override { Note("OnGizmoUpdateBegin"); }
  void OnGizmoUpdateEnd() override { Note("OnGizmoUpdateEnd"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnGizmoRender(Camera&) override { Note("OnGizmoRender"); }
};

}  // namespace tv::test
