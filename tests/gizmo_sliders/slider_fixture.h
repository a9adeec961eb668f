#pragma once
// The kit's scene (tests/gizmo_runtime/kit_fixture.h) with one gizmo at the
// origin, a finger that hovers, presses and drags at world points, and a
// recording device that keeps what a render draws.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gizmo/runtime/core/gizmo_materials.h"
#include "platform/render/gl.h"
#include "platform/render/recording_device.h"
#include "tests/gizmo_geometry/test_util.h"
#include "tests/gizmo_runtime/kit_fixture.h"

namespace tv::test {

// One draw of a render: which material, what colour, where.
struct Draw {
  enum class Material { Line, Solid, Circle, Torus, CylTorus, Other };
  Material material = Material::Other;
  bool mesh = false;  // a mesh draw, else immediate lines or triangles
  uint64_t meshId = 0;
  Color color;
  bool lit = false;
  Vector3 origin{0.0f};  // the mesh's model translation
  std::vector<Vector3> points;  // immediate vertices
  // Immediate 2D vertices are viewport points: in pixels of the fixture's
  // 200 x 200 screen.
  std::vector<Vector2> Pixels() const {
    std::vector<Vector2> out;
    for (const Vector3& p : points) out.emplace_back(p.x * 200.0f, p.y * 200.0f);
    return out;
  }
};

inline bool SameColor(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
         std::fabs(a.a - b.a) < 1e-4f;
}

inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

struct SliderFixture : KitFixture {
  Gizmo* gizmo = nullptr;
  RecordingDevice device{200, 200};

  void SetUp() override {
    KitFixture::SetUp();
    Frames(1);
    gizmo = engine->CreateGizmo();
  }
  void TearDown() override {
    RenderDevice::SetCurrent(nullptr);
    KitFixture::TearDown();
  }

  // The finger at world points (their screen points) or at screen points.
  void PressAt(const Vector3& world) { PressAt(ScreenOf(world)); }
  void MoveTo(const Vector3& world) { MoveTo(ScreenOf(world)); }
  int HoverIdAt(const Vector3& world) { return HoverIdAt(ScreenOf(world)); }
  void PressAt(const Vector2& screen) {
    lastScreen = screen;
    Input::FingerDown(1, lastScreen);
    Frames(1);
  }
  void MoveTo(const Vector2& screen) {
    lastScreen = screen;
    Input::FingerMove(1, lastScreen);
    Frames(1);
  }
  // The drag ends in this frame, the hover in the next.
  void Release() {
    Input::FingerUp(1, lastScreen);
    Frames(2);
  }
  // The id of the handle the gizmo hovers with the finger on the point (0
  // for none); the finger is lifted again.
  int HoverIdAt(const Vector2& screen) {
    lastScreen = screen;
    Input::FingerDown(1, lastScreen);
    Frames(1);
    int id = gizmo->IsHovered() ? gizmo->HoverHandleId() : 0;
    Input::FingerUp(1, lastScreen);
    Frames(1);
    return id;
  }

  // What `render` draws with the fixture's camera current.
  std::vector<Draw> Record(const std::function<void()>& render) {
    RenderDevice::SetCurrent(&device);
    GL::BeginCamera(*camera);
    device.ClearCalls();
    render();
    GL::EndCamera();
    RenderDevice::SetCurrent(nullptr);
    auto shaderOf = [](const std::shared_ptr<tv::Material>& m) { return m ? m->GetShader()->Name() : std::string(); };
    const std::string line = shaderOf(GizmoLineMaterial::Get().Material());
    const std::string solid = shaderOf(GizmoSolidMaterial::Get().Material());
    GizmoCircularMaterial& ring = GizmoCircularMaterial::Get();
    const std::string circle = shaderOf(ring.CircleMaterial());
    const std::string torus = shaderOf(ring.TorusMaterial());
    const std::string cylTorus = shaderOf(ring.CylindricalTorusMaterial());
    std::vector<Draw> out;
    for (const RecordedCall& c : device.Calls()) {
      if (c.kind != RecordedCall::Kind::Mesh && c.kind != RecordedCall::Kind::Immediate) continue;
      Draw d;
      d.material = c.shader == line       ? Draw::Material::Line
                   : c.shader == solid    ? Draw::Material::Solid
                   : c.shader == circle   ? Draw::Material::Circle
                   : c.shader == torus    ? Draw::Material::Torus
                   : c.shader == cylTorus ? Draw::Material::CylTorus
                                          : Draw::Material::Other;
      d.mesh = c.kind == RecordedCall::Kind::Mesh;
      d.meshId = c.mesh_id;
      d.color = c.ColorOf("_Color");
      d.lit = c.material && c.material->GetFloat("_IsLit") != 0.0f;
      d.origin = Vector3(c.model[3]);
      d.points = c.positions;
      out.push_back(d);
    }
    return out;
  }

  Vector2 lastScreen{0.0f};
};

}  // namespace tv::test
