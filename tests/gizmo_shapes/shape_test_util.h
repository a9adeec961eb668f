/*
 * Gives each drawing test a 200 by 100 pixel screen, a camera at (0, 0, -10) and an open camera
 * pass whose draw calls are recorded for reading back. SetUp opens the pass, the test draws and
 * queries the calls, and TearDown closes it. The free helpers compare vectors and matrices
 * component by component.
 */
#pragma once
// A camera pass on the recording device, for tests of the kit's drawing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/material.h"
#include "platform/render/recording_device.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace tv::test {

class DrawFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Screen::SetSize(200, 100);
    scene.MakeCurrent();
    obj = scene.CreateObject("Cam");
    cam = obj->AddComponent<Camera>();
    obj->GetTransform()->SetPosition({0, 0, -10});
    RenderDevice::SetCurrent(&device);
    Begin();
  }
  // The current device is a pointer to a member of this fixture, so it must be cleared before the
  // fixture is destroyed.
  void TearDown() override {
    GL::EndCamera();
    RenderDevice::SetCurrent(nullptr);
  }
  // Restarts the camera pass (after the camera changed) and forgets the calls.
  void Begin() {
    // Also runs from SetUp, when no pass is open yet.
    GL::EndCamera();
    GL::BeginCamera(*cam);
    device.ClearCalls();
  }
  // Fetch the list again after ClearCalls; its pointers refer to the device's records.
  std::vector<const RecordedCall*> Immediate() const { return device.CallsOf(RecordedCall::Kind::Immediate); }
  std::vector<const RecordedCall*> Meshes() const { return device.CallsOf(RecordedCall::Kind::Mesh); }
  // Every immediate vertex drawn, in order, as one list.
  std::vector<Vector3> ImmediatePositions(PrimitiveType prim) const {
    std::vector<Vector3> out;
    for (const auto* c : Immediate())
      if (c->primitive == prim) out.insert(out.end(), c->positions.begin(), c->positions.end());
    return out;
  }

  Scene scene;
  SceneObject* obj = nullptr;
  Camera* cam = nullptr;
  RecordingDevice device{200, 100};
};

// The tolerance applies to each axis, not to the distance.
inline void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
inline void ExpectVec(const Vector2& a, const Vector2& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}
inline void ExpectMat(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-4f) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], eps) << "column " << c << " row " << r;
}

}  // namespace tv::test
