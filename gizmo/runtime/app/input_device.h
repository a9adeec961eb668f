#pragma once
// The kit's pointer input: one abstract device, so that hovering, picking
// and dragging read a mouse and touches alike. The kit always runs a touch
// device: button i is touch i and the pointer is touch 0. Everything of the
// kit asks GxInputDevice's device, which the kit's loop updates first in
// every frame.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gizmo/geometry/base/mono_singleton.h"
#include "platform/events.h"
#include "platform/math.h"

namespace tv {

class Camera;

enum class InputDeviceType { Mouse = 0, Touch = 1, VRController = 2 };

class IInputDevice;
// (device, pointer position): raised on the second tap of a double tap.
using InputDeviceDoubleTapHandler = std::function<void(IInputDevice*, Vector2)>;

class IInputDevice {
public:
  virtual ~IInputDevice() = default;
  virtual EventToken SubscribeDoubleTap(InputDeviceDoubleTapHandler handler) = 0;
  virtual void UnsubscribeDoubleTap(EventToken token) = 0;
  virtual bool DidDoubleTap() const = 0;
  virtual float DoubleTapDelay() const = 0;
  virtual void SetDoubleTapDelay(float seconds) = 0;
  virtual InputDeviceType DeviceType() const = 0;
  // The camera's ray through the pointer.
  virtual Ray GetRay(const Camera& camera) const = 0;
  // Screen pixels from the bottom left, y up, z 0.
  virtual Vector3 GetPositionYAxisUp() const = 0;
  virtual bool HasPointer() const = 0;
  virtual bool IsButtonPressed(int buttonIndex) const = 0;
  virtual bool WasButtonPressedInCurrentFrame(int buttonIndex) const = 0;
  virtual bool WasButtonReleasedInCurrentFrame(int buttonIndex) const = 0;
  virtual bool WasMoved() const = 0;
  // Anchors whose offset from the pointer the device keeps current: false
  // and id -1 when every slot is taken.
  virtual bool CreateDeltaCapture(const Vector3& deltaOrigin, int& deltaCaptureId) = 0;
  virtual void RemoveDeltaCapture(int deltaCaptureId) = 0;
  // Zero for an unknown id.
  virtual Vector3 GetCaptureDelta(int deltaCaptureId) const = 0;
  virtual Vector3 GetFrameDelta() const = 0;
  virtual void Update() = 0;
};

struct InputDeviceDeltaCapture {
  int Id = 0;
  Vector3 Origin{0.0f};
  Vector3 Delta{0.0f};
  void Update(const Vector3& devicePosition) { Delta = devicePosition - Origin; }
};

// Double taps and delta captures on top of a concrete device.
class InputDeviceBase : public IInputDevice {
public:
  InputDeviceBase();

  EventToken SubscribeDoubleTap(InputDeviceDoubleTapHandler handler) override;
  void UnsubscribeDoubleTap(EventToken token) override { _doubleTap.Unsubscribe(token); }
  bool DidDoubleTap() const override { return _didDoubleTap; }
  float DoubleTapDelay() const override { return _doubleTapDelay; }
  // Negative values become 0.
  void SetDoubleTapDelay(float seconds) override { _doubleTapDelay = seconds < 0.0f ? 0.0f : seconds; }

  int MaxNumDeltaCaptures() const { return _maxNumDeltaCaptures; }
  // Replaces the table by an empty one; a capacity below 2 becomes 1.
  void SetMaxNumDeltaCaptures(int maxNumCaptures);
  bool CreateDeltaCapture(const Vector3& deltaOrigin, int& deltaCaptureId) override;
  void RemoveDeltaCapture(int deltaCaptureId) override;
  Vector3 GetCaptureDelta(int deltaCaptureId) const override;

  // Frame deltas, then the captures, then the double-tap test.
  void Update() override;

protected:
  virtual void UpateFrameDeltas() = 0;

private:
  void DetectDoubleTap();

  Event<IInputDevice*, Vector2> _doubleTap;
  float _doubleTapDelay = 0.5f;
  // Frame time of the last single tap; none at start and after a double tap,
  // so a first tap is never the second of a pair.
  std::optional<double> _lastTapTime;
  bool _didDoubleTap = false;
  int _maxNumDeltaCaptures = 50;
  std::vector<std::optional<InputDeviceDeltaCapture>> _deltaCaptures;
};

// Button i is touch i. A button is valid while i < the touch count and the
// count is at most the device's maximum: with more fingers than that,
// nothing counts as pressed, went down or was released.
class TouchInputDevice final : public InputDeviceBase {
public:
  // Below 2 becomes 1.
  explicit TouchInputDevice(int maxNumberOfTouches);

  int MaxNumberOfTouches() const { return _maxNumberOfTouches; }
  int TouchCount() const;

  InputDeviceType DeviceType() const override { return InputDeviceType::Touch; }
  Vector3 GetFrameDelta() const override;
  // Without touches, a ray with zero origin and zero direction.
  Ray GetRay(const Camera& camera) const override;
  Vector3 GetPositionYAxisUp() const override;
  bool HasPointer() const override { return TouchCount() > 0; }
  bool IsButtonPressed(int buttonIndex) const override { return IsValid(buttonIndex); }
  bool WasButtonPressedInCurrentFrame(int buttonIndex) const override;
  bool WasButtonReleasedInCurrentFrame(int buttonIndex) const override;
  bool WasMoved() const override;

protected:
  void UpateFrameDeltas() override {}

private:
  bool IsValid(int buttonIndex) const;
  int _maxNumberOfTouches;
};

// The mouse as a device (the kit itself never makes one).
class MouseInputDevice final : public InputDeviceBase {
public:
  MouseInputDevice();

  InputDeviceType DeviceType() const override { return InputDeviceType::Mouse; }
  Vector3 GetFrameDelta() const override { return _frameDelta; }
  Ray GetRay(const Camera& camera) const override;
  Vector3 GetPositionYAxisUp() const override;
  bool HasPointer() const override;
  bool IsButtonPressed(int buttonIndex) const override;
  bool WasButtonPressedInCurrentFrame(int buttonIndex) const override;
  bool WasButtonReleasedInCurrentFrame(int buttonIndex) const override;
  bool WasMoved() const override;

protected:
  void UpateFrameDeltas() override;

private:
  Vector3 _frameDelta{0.0f};
  Vector3 _mousePosInLastFrame{0.0f};
};

// The scene singleton that owns the kit's device: a touch device for 10
// touches, whatever the platform is. What the frame's input route says of
// the device's pointer (touch 0, or the mouse) is read here.
class GxInputDevice final : public MonoSingleton<GxInputDevice> {
public:
  GxInputDevice();

  IInputDevice& Device() const { return *_inputDevice; }
  InputDeviceType DeviceType() const { return _inputDevice->DeviceType(); }
  // Called only by the kit's loop, first in each frame.
  void Update_SystemCall() { _inputDevice->Update(); }

  // The finger of a touch device's pointer; none without touches or for
  // the mouse.
  std::optional<int> PointerFingerId() const;
  // The pointer is over a shown UI element (the route's hit test).
  bool IsPointerOverUI() const;
  // The route gave the pointer's finger to a stage other than the gizmos
  // (the UI, a text field, the camera).
  bool IsPointerHeldElsewhere() const;

private:
  std::unique_ptr<IInputDevice> _inputDevice;
};

}  // namespace tv
