// The kit's touch device (validity, captures, the double tap) and the
// pointer trackers for drags.
#include <gtest/gtest.h>

#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/app/input_drag_sessions.h"
#include "kit_fixture.h"
#include "tests/gizmo_geometry/test_util.h"

using namespace tv;
using tv::test::Near;

namespace {

struct DeviceFixture : test::KitFixture {
  IInputDevice& Device() { return GxInputDevice::Get()->Device(); }
  // Fingers 100.. down (or up) in the next frame.
  void Fingers(int n, bool down, int first = 100) {
    for (int i = 0; i < n; ++i) {
      if (down) Input::FingerDown(first + i, Vector2(10.0f + i, 10));
      else Input::FingerUp(first + i, Vector2(10.0f + i, 10));
    }
  }
};

}  // namespace

TEST_F(DeviceFixture, DoubleTapOnTheSecondQuickPressOnly) {
  int taps = 0;
  Device().SubscribeDoubleTap([&](IInputDevice*, Vector2 p) {
    ++taps;
    EXPECT_TRUE(Near(p, Vector2(50, 60)));
  });
  // The first tap of the run, at time 0, is never the second of a pair.
  InputGestures::Tap({50, 60});
  Frames(2);
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(Device().DidDoubleTap());
  InputGestures::Tap({50, 60});  // 2 frames (1/15 s) later
  Frames(2);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(Device().DidDoubleTap());
  InputGestures::Tap({50, 60});  // a third quick tap starts a new pair
  Frames(2);
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(Device().DidDoubleTap());
  // Taps further apart than the delay (0.5 s, here 20 frames) never pair.
  Frames(20);
  InputGestures::Tap({50, 60});
  Frames(2);
  EXPECT_EQ(taps, 1);
  Device().SetDoubleTapDelay(-1);
  EXPECT_EQ(Device().DoubleTapDelay(), 0.0f);
}

TEST_F(DeviceFixture, ButtonsAreTouchesWhileAtMostTenFingersAreDown) {
  Fingers(10, true);
  Frames(1);
  EXPECT_TRUE(Device().WasButtonPressedInCurrentFrame(0));
  EXPECT_TRUE(Device().IsButtonPressed(9));
  EXPECT_FALSE(Device().IsButtonPressed(10));
  Input::FingerDown(200, Vector2(90, 90));  // an eleventh finger
  Frames(1);
  for (int b : {0, 5, 10}) {
    SCOPED_TRACE(b);
    EXPECT_FALSE(Device().IsButtonPressed(b));
    EXPECT_FALSE(Device().WasButtonPressedInCurrentFrame(b));
  }
  Fingers(11, false);
  Input::FingerUp(200, Vector2(90, 90));
  Frames(1);
  EXPECT_FALSE(Device().WasButtonReleasedInCurrentFrame(0));
  Frames(1);
  EXPECT_FALSE(Device().HasPointer());
  Ray r = Device().GetRay(*camera);
  EXPECT_TRUE(Near(r.origin, Vector3(0.0f)));
  EXPECT_TRUE(Near(r.direction, Vector3(0.0f)));
  EXPECT_TRUE(Near(Device().GetPositionYAxisUp(), Vector3(0.0f)));
}

TEST_F(DeviceFixture, DeltaCapturesTakeTheLowestFreeSlot) {
  int a = -2, b = -2, c = -2;
  ASSERT_TRUE(Device().CreateDeltaCapture({10, 10, 0}, a));
  ASSERT_TRUE(Device().CreateDeltaCapture({0, 0, 0}, b));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  Device().RemoveDeltaCapture(a);
  ASSERT_TRUE(Device().CreateDeltaCapture({20, 0, 0}, c));
  EXPECT_EQ(c, 0);
  Input::FingerDown(1, {30, 40});
  Frames(1);
  EXPECT_TRUE(Near(Device().GetCaptureDelta(c), {10, 40, 0}));
  EXPECT_TRUE(Near(Device().GetCaptureDelta(b), {30, 40, 0}));
  EXPECT_TRUE(Near(Device().GetCaptureDelta(7), Vector3(0.0f)));
  EXPECT_TRUE(Near(Device().GetCaptureDelta(-1), Vector3(0.0f)));
  int id = 0;
  for (int i = 2; i < 50; ++i) ASSERT_TRUE(Device().CreateDeltaCapture({}, id));
  EXPECT_FALSE(Device().CreateDeltaCapture({}, id));  // the 51st
  EXPECT_EQ(id, -1);
}

TEST_F(DeviceFixture, PlaneDragFollowsTheRayOnThePlane) {
  // The plane z = 0 faces the camera; a plane through the camera's axis is
  // edge-on to every pointer ray through the screen centre.
  InputDevicePlaneDragSession3D drag(Device(), camera);
  drag.SetPlane(Plane(Vector3(0, 0, 1), Vector3(0.0f)));
  EXPECT_FALSE(drag.Begin());  // no pointer
  Input::FingerDown(1, {100, 100});
  Frames(1);
  ASSERT_TRUE(drag.Begin());
  EXPECT_TRUE(Near(drag.DragPoint(), Vector3(0.0f), 1e-3f));
  EXPECT_FALSE(drag.Begin());
  drag.SetPlane(Plane(Vector3(1, 0, 0), Vector3(0.0f)));  // ignored while active
  Input::FingerMove(1, {150, 100});
  Frames(1);
  EXPECT_TRUE(drag.Update());
  EXPECT_GT(drag.DragDelta().x, 0.0f);
  EXPECT_NEAR(drag.DragDelta().z, 0.0f, 1e-4f);
  Vector3 accum = drag.AccumDrag();
  Input::FingerUp(1, {150, 100});
  Frames(2);
  EXPECT_FALSE(drag.Update());  // lost pointer: zero delta, still active
  EXPECT_TRUE(drag.IsActive());
  EXPECT_TRUE(Near(drag.DragDelta(), Vector3(0.0f)));
  EXPECT_TRUE(Near(drag.AccumDrag(), accum));
  drag.End();
  EXPECT_FALSE(drag.IsActive());
  EXPECT_TRUE(Near(drag.AccumDrag(), Vector3(0.0f)));
  EXPECT_TRUE(Near(drag.GetPlane().normal, Vector3(0.0f)));

  InputDevicePlaneDragSession3D edgeOn(Device(), camera);
  edgeOn.SetPlane(Plane(Vector3(1, 0, 0), Vector3(0.0f)));
  Input::FingerDown(2, {100, 100});
  Frames(1);
  EXPECT_FALSE(edgeOn.Begin());
  InputDevicePlaneDragSession3D noCamera(Device(), nullptr);
  noCamera.SetPlane(Plane(Vector3(0, 0, 1), Vector3(0.0f)));
  EXPECT_FALSE(noCamera.Begin());
}

TEST_F(DeviceFixture, ScreenDragKeepsItsSumWhenTheFingerIsLifted) {
  InputDeviceScreenDragSession drag(Device());
  EXPECT_FALSE(drag.Begin());
  Input::FingerDown(1, {10, 10});
  Frames(1);
  ASSERT_TRUE(drag.Begin());
  Input::FingerMove(1, {15, 22});
  Frames(1);
  ASSERT_TRUE(drag.Update());
  EXPECT_TRUE(Near(drag.DragDelta(), {5, 12}));
  Input::FingerUp(1, {15, 22});
  Frames(2);
  EXPECT_FALSE(drag.Update());
  EXPECT_TRUE(Near(drag.DragDelta(), {0, 0}));
  EXPECT_TRUE(Near(drag.AccumDrag(), {5, 12}));
  drag.End();
  EXPECT_TRUE(Near(drag.AccumDrag(), {0, 0}));
}
