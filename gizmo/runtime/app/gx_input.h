#pragma once
// The kit's direct questions to the platform's keyboard, mouse and touches
// (hotkeys and tap tests). Mouse buttons: 0 left, 1 right, 2 middle; a new
// touch reads as mouse button 0 going down. Keys that an earlier stage of
// the input route took this frame (a focused text field) read as up.
#include "platform/input.h"
#include "platform/input_route.h"

namespace tv::GxInput {

inline bool KeysAreFree() {
  std::optional<InputStage> owner = InputRoute::KeysOwner();
  return !owner || *owner >= InputStage::Gizmo;
}
inline bool IsKeyPressed(KeyCode key) { return KeysAreFree() && Input::GetKey(key); }
inline bool WasKeyPressedThisFrame(KeyCode key) { return KeysAreFree() && Input::GetKeyDown(key); }

inline bool IsMouseButtonPressed(int button) { return Input::GetMouseButton(button); }
inline bool WasMouseButtonPressedThisFrame(int button) { return Input::GetMouseButtonDown(button); }
inline bool WasMouseButtonReleasedThisFrame(int button) { return Input::GetMouseButtonUp(button); }
inline bool IsLeftMouseButtonPressed() { return IsMouseButtonPressed(0); }
inline bool IsRightMouseButtonPressed() { return IsMouseButtonPressed(1); }
inline bool IsMiddleMouseButtonPressed() { return IsMouseButtonPressed(2); }
inline bool WasLeftMouseButtonPressedThisFrame() { return WasMouseButtonPressedThisFrame(0); }
inline bool WasRightMouseButtonPressedThisFrame() { return WasMouseButtonPressedThisFrame(1); }
inline bool WasMiddleMouseButtonPressedThisFrame() { return WasMouseButtonPressedThisFrame(2); }

inline Vector3 MousePosition() { return Input::MousePosition(); }
inline bool IsMousePresent() { return Input::MousePresent(); }
inline float MouseAxisX() { return Input::GetAxis("Mouse X"); }
inline float MouseAxisY() { return Input::GetAxis("Mouse Y"); }
inline float MouseScroll() { return Input::GetAxis("Mouse ScrollWheel"); }
inline bool WasMouseMoved() { return MouseAxisX() != 0.0f || MouseAxisY() != 0.0f; }

inline int TouchCount() { return Input::TouchCount(); }
inline Vector2 TouchDelta(int index) { return Input::GetTouch(index).deltaPosition; }
inline Vector2 TouchPosition(int index) { return Input::GetTouch(index).position; }
inline bool HasTouch(int index) { return index >= 0 && index < TouchCount(); }
// False for an index without a touch.
inline bool TouchBegan(int index) { return HasTouch(index) && Input::GetTouch(index).phase == TouchPhase::Began; }
inline bool TouchMoved(int index) { return HasTouch(index) && Input::GetTouch(index).phase == TouchPhase::Moved; }
inline bool TouchEndedOrCanceled(int index) {
  if (!HasTouch(index)) return false;
  TouchPhase p = Input::GetTouch(index).phase;
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

}  // namespace tv::GxInput
