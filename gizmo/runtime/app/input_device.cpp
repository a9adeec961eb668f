/*
 * Turns the platform's touch or mouse state into one device interface, and asks the frame's input
 * route who holds that device's pointer. Button, position and ray queries read the platform's
 * input when asked, whereas capture deltas, the mouse's frame delta and the double-tap state hold
 * what Update last stored. Update therefore has to run before those are read in a frame.
 */
#include "gizmo/runtime/app/input_device.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/input.h"
#include "platform/input_route.h"
#include "platform/render/camera.h"

namespace tv {

// ---------------------------------------------------------------- base

InputDeviceBase::InputDeviceBase() : _deltaCaptures(static_cast<size_t>(_maxNumDeltaCaptures)) {}

EventToken InputDeviceBase::SubscribeDoubleTap(InputDeviceDoubleTapHandler handler) {
  return _doubleTap.Subscribe(std::move(handler));
}

// Drops every live capture, even when the capacity stays the same, so ids handed out earlier must
// not be used again: a later capture may take the same slot.
void InputDeviceBase::SetMaxNumDeltaCaptures(int maxNumCaptures) {
  _maxNumDeltaCaptures = maxNumCaptures < 2 ? 1 : maxNumCaptures;
  _deltaCaptures.assign(static_cast<size_t>(_maxNumDeltaCaptures), std::nullopt);
}

// The id is the index of the lowest free slot, so a removed id is handed out again: with 0 and 1
// taken, removing 0 makes the next capture 0. Its delta stays zero until the next Update.
bool InputDeviceBase::CreateDeltaCapture(const Vector3& deltaOrigin, int& deltaCaptureId) {
  for (size_t i = 0; i < _deltaCaptures.size(); ++i) {
    if (_deltaCaptures[i]) continue;
    deltaCaptureId = static_cast<int>(i);
    _deltaCaptures[i] = InputDeviceDeltaCapture{deltaCaptureId, deltaOrigin, Vector3(0.0f)};
    return true;
  }
  deltaCaptureId = -1;
  return false;
}

void InputDeviceBase::RemoveDeltaCapture(int deltaCaptureId) {
  if (deltaCaptureId >= 0 && deltaCaptureId < static_cast<int>(_deltaCaptures.size()))
    _deltaCaptures[static_cast<size_t>(deltaCaptureId)].reset();
}

Vector3 InputDeviceBase::GetCaptureDelta(int deltaCaptureId) const {
  if (deltaCaptureId < 0 || deltaCaptureId >= static_cast<int>(_deltaCaptures.size())) return Vector3(0.0f);
  const auto& capture = _deltaCaptures[static_cast<size_t>(deltaCaptureId)];
  return capture ? capture->Delta : Vector3(0.0f);
}

void InputDeviceBase::Update() {
  UpateFrameDeltas();
  Vector3 position = GetPositionYAxisUp();
  for (auto& capture : _deltaCaptures)
    if (capture) capture->Update(position);
  DetectDoubleTap();
}

// Pairs presses of button 0 by time. With a delay of 0.5, presses at 1.0, 1.3 and 1.5 seconds give
// one double tap at 1.3; the stored time is cleared there, so 1.5 starts a new pair. The gap must
// be strictly shorter than the delay, so a delay of 0 turns double taps off.
void InputDeviceBase::DetectDoubleTap() {
  if (!WasButtonPressedInCurrentFrame(0)) return;
  double now = Time::TimeSinceStart();
  if (_lastTapTime && now - *_lastTapTime < _doubleTapDelay) {
    _lastTapTime.reset();
    _didDoubleTap = true;
    Vector3 p = GetPositionYAxisUp();
    _doubleTap.Raise(this, Vector2(p.x, p.y));
  } else {
    _didDoubleTap = false;
    _lastTapTime = now;
  }
}

// ---------------------------------------------------------------- touch

TouchInputDevice::TouchInputDevice(int maxNumberOfTouches)
    : _maxNumberOfTouches(maxNumberOfTouches < 2 ? 1 : maxNumberOfTouches) {}

int TouchInputDevice::TouchCount() const { return Input::TouchCount(); }

// The press and release queries test this before GetTouch, so they never ask for a touch that does
// not exist.
bool TouchInputDevice::IsValid(int buttonIndex) const {
  int count = TouchCount();
  return buttonIndex >= 0 && buttonIndex < count && count <= _maxNumberOfTouches;
}

Vector3 TouchInputDevice::GetFrameDelta() const {
  if (TouchCount() == 0) return Vector3(0.0f);
  Vector2 d = Input::GetTouch(0).deltaPosition;
  return {d.x, d.y, 0.0f};
}

Ray TouchInputDevice::GetRay(const Camera& camera) const {
  if (TouchCount() == 0) return Ray(Vector3(0.0f), Vector3(0.0f));
  return camera.ScreenPointToRay(Input::GetTouch(0).position);
}

// Zero can also be a real touch in the bottom left corner; HasPointer tells the two apart.
Vector3 TouchInputDevice::GetPositionYAxisUp() const {
  if (TouchCount() == 0) return Vector3(0.0f);
  Vector2 p = Input::GetTouch(0).position;
  return {p.x, p.y, 0.0f};
}

bool TouchInputDevice::WasButtonPressedInCurrentFrame(int buttonIndex) const {
  return IsValid(buttonIndex) && Input::GetTouch(buttonIndex).phase == TouchPhase::Began;
}

bool TouchInputDevice::WasButtonReleasedInCurrentFrame(int buttonIndex) const {
  if (!IsValid(buttonIndex)) return false;
  TouchPhase phase = Input::GetTouch(buttonIndex).phase;
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Unlike the button queries, this still answers with too many fingers down: with a maximum of 10
// and 12 touches, the first 10 are checked.
bool TouchInputDevice::WasMoved() const {
  const std::vector<Touch>& touches = Input::Touches();
  size_t n = std::min(touches.size(), static_cast<size_t>(_maxNumberOfTouches));
  return std::any_of(touches.begin(), touches.begin() + static_cast<std::ptrdiff_t>(n),
                     [](const Touch& t) { return t.phase == TouchPhase::Moved; });
}

// ---------------------------------------------------------------- mouse

MouseInputDevice::MouseInputDevice() : _mousePosInLastFrame(Input::MousePosition()) {}

Ray MouseInputDevice::GetRay(const Camera& camera) const { return camera.ScreenPointToRay(Input::MousePosition()); }
Vector3 MouseInputDevice::GetPositionYAxisUp() const { return Input::MousePosition(); }
bool MouseInputDevice::HasPointer() const { return Input::MousePresent(); }
bool MouseInputDevice::IsButtonPressed(int buttonIndex) const { return Input::GetMouseButton(buttonIndex); }
bool MouseInputDevice::WasButtonPressedInCurrentFrame(int buttonIndex) const {
  return Input::GetMouseButtonDown(buttonIndex);
}
bool MouseInputDevice::WasButtonReleasedInCurrentFrame(int buttonIndex) const {
  return Input::GetMouseButtonUp(buttonIndex);
}
bool MouseInputDevice::WasMoved() const {
  return Input::GetAxis("Mouse X") != 0.0f || Input::GetAxis("Mouse Y") != 0.0f;
}

void MouseInputDevice::UpateFrameDeltas() {
  Vector3 position = Input::MousePosition();
  // Subtract before the old position is overwritten: from (100, 50) to (104, 47) the delta is (4,
  // -3).
  _frameDelta = position - _mousePosInLastFrame;
  _mousePosInLastFrame = position;
}

// ---------------------------------------------------------------- scene singleton

GxInputDevice::GxInputDevice() : _inputDevice(std::make_unique<TouchInputDevice>(10)) {}

std::optional<int> GxInputDevice::PointerFingerId() const {
  if (_inputDevice->DeviceType() != InputDeviceType::Touch || Input::TouchCount() == 0) return std::nullopt;
  return Input::GetTouch(0).fingerId;
}

bool GxInputDevice::IsPointerOverUI() const {
  if (!_inputDevice->HasPointer()) return false;
  std::optional<int> finger = PointerFingerId();
  // A pointer is present here, so an empty finger means a device other than touch, not a lack of
  // touches.
  return finger ? InputRoute::PointerOverUI(*finger) : InputRoute::MouseOverUI();
}

bool GxInputDevice::IsPointerHeldElsewhere() const {
  std::optional<int> finger = PointerFingerId();
  if (!finger) return false;
  std::optional<InputStage> owner = InputRoute::PointerOwner(*finger);
  return owner && *owner != InputStage::Gizmo;
}

}  // namespace tv
