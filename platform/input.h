#pragma once
// Touch, pointer and keyboard input.
//
// Sources (the SDL2 window, a script, a test) push raw events at any time;
// Input::NewFrame(), called once at the start of each frame, turns the events
// queued since the last frame into this frame's state. Everything reads that
// state for the whole frame.
//
// Touches: each finger gets the lowest free finger id and goes through
// Began -> (Moved | Stationary)* -> Ended or Canceled; a finger that ended is
// listed one last frame with its end phase. A finger pressed and lifted
// between two frames is reported Began in one frame and Ended in the next, so
// every press is seen. The first finger also drives the mouse (position and
// button 0), as on a phone. The mouse held with button 0 (when no real finger
// is down) acts as one finger. Pinch fingers pushed by the window's wheel or
// modifier-drag emulation do not press mouse button 0.
//
// Positions are screen pixels from the bottom-left corner, y up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace tv {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };
std::string_view TouchPhaseName(TouchPhase p);

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};
  Vector2 rawPosition{0.0f};  // where the finger went down
  Vector2 deltaPosition{0.0f};  // movement since the last frame
  float deltaTime = 0.0f;       // seconds since the last change of position
  int tapCount = 1;             // quick taps at about the same place
  TouchPhase phase = TouchPhase::Began;
};

// Key codes (ASCII values for the printable keys).
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Quote = 39,
  Comma = 44,
  Minus = 45,
  Period = 46,
  Slash = 47,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Semicolon = 59,
  Equals = 61,
  LeftBracket = 91,
  Backslash = 92,
  RightBracket = 93,
  BackQuote = 96,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  KeypadEnter = 271,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt, RightCommand, LeftCommand,
};
// "A", "Alpha0", "Space", "LeftShift", ...; "" for an unknown code.
std::string_view KeyCodeName(KeyCode k);
// KeyCode::None when the name is unknown (names compare case-insensitively).
KeyCode KeyCodeFromName(std::string_view name);

// Modifier bits as held at a key event.
enum KeyMod : uint32_t {
  kModNone = 0,
  kModShift = 1,
  kModControl = 2,
  kModAlt = 4,
  kModCommand = 8,
};

class Input {
public:
  // ---------------------------------------------------------------- state of this frame
  static int TouchCount();
  static Touch GetTouch(int index);  // default Touch when out of range
  static const std::vector<Touch>& Touches();
  static bool TouchSupported() { return true; }

  static bool MousePresent();
  // The pointer position (x, y, 0), kept after the button goes up.
  static Vector3 MousePosition();
  static bool GetMouseButton(int button);      // held (0 left, 1 right, 2 middle)
  static bool GetMouseButtonDown(int button);  // went down in this frame
  static bool GetMouseButtonUp(int button);    // went up in this frame
  // Pointer movement in pixels since the last frame.
  static Vector2 MouseDelta();
  // Wheel movement in this frame (notches; y positive away from the user).
  static Vector2 MouseScrollDelta();
  // "Mouse X" and "Mouse Y" (pixel movement x 0.1), "Mouse ScrollWheel"
  // (wheel notches x 0.1); 0 for other names.
  static float GetAxis(std::string_view name);

  static bool KeyboardPresent();
  static void SetKeyboardPresent(bool present);
  // Key state; always false while no keyboard is present.
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool AnyKey();
  // Modifier bits held now.
  static uint32_t Modifiers();
  // Text typed in this frame (UTF-8).
  static const std::string& InputString();

  // ---------------------------------------------------------------- sources
  // Finger events. `source_id` names the finger within its source (SDL's
  // finger id, a script's finger number); ids of different sources must not
  // collide (use the source_* helpers). `pinch` marks emulated pinch fingers,
  // which do not drive mouse button 0.
  static void FingerDown(int64_t source_id, Vector2 pos, bool pinch = false);
  static void FingerMove(int64_t source_id, Vector2 pos);
  static void FingerUp(int64_t source_id, Vector2 pos);
  static void FingerCancel(int64_t source_id);
  static void MouseMove(Vector2 pos);
  static void MouseButton(int button, bool down);
  static void MouseWheel(Vector2 delta);
  static void SetMousePresent(bool present);
  static void Key(KeyCode k, bool down);
  static void Text(std::string_view utf8);
  // Lifts every finger, button and key (focus lost): they end in the next frame.
  static void ReleaseAll();

  // Source id ranges.
  static constexpr int64_t kScriptFingerBase = int64_t(1) << 40;
  static constexpr int64_t kPinchFingerBase = int64_t(2) << 40;

  // Applies the events queued since the last call; called once at the start
  // of each frame by the program's driver.
  static void NewFrame();
  // Forgets all state and queued events (tests, start of a run).
  static void Reset();

  // Seconds and pixels within which a new finger continues a tap sequence.
  static constexpr float kMultiTapTime = 0.5f;
  static constexpr float kMultiTapDistance = 40.0f;
};

// Multi-frame gestures for scripts and tests: each call queues raw finger
// events spread over the coming frames; Step() (called before
// Input::NewFrame each frame) releases the events due in that frame.
class InputGestures {
public:
  // Down in the next frame, up in the frame after.
  static void Tap(Vector2 pos);
  // Down at `from`, then `frames` moves ending at `to` (at least 1), then up.
  static void Drag(Vector2 from, Vector2 to, int frames);
  // Two fingers on a horizontal line through `center`, `from` pixels apart,
  // spreading (or closing) to `to` pixels over `frames` frames, then lifted.
  // Pinch fingers do not press mouse button 0.
  static void Pinch(Vector2 center, float from, float to, int frames);
  // Presses and releases a key (with modifiers held around it) over two frames.
  static void KeyPress(KeyCode k, uint32_t mods);
  static void Step();
  // Frames until every queued gesture has finished (0 when idle).
  static int PendingFrames();
  static void Clear();
};

}  // namespace tv
