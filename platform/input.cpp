/*
 * Collects raw finger, mouse, wheel, key and text reports and turns them into input state that
 * changes once per frame. The source calls mostly queue into State; NewFrame applies the queues
 * and publishes touches, a mouse and key states, which the queries then read until the next
 * NewFrame. Transitions that arrive too close together are spread over several frames, so a quick
 * press and release both show. The first finger that is not part of a pinch also drives the mouse,
 * and mouse button 0 acts as a finger in turn. InputGestures queues scripted input per frame, and
 * Step feeds it through the same source calls, so Step has to run before NewFrame to count in that
 * frame. All state belongs to the current PlatformContext.
 */
#include "platform/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <variant>

#include "platform/app.h"
#include "platform/context.h"

namespace tv {

namespace {

// Source id under which the mouse poses as a finger. The cast comes before the shift because
// shifting a plain int by 40 would overflow.
constexpr int64_t kMouseFingerSource = int64_t(3) << 40;
constexpr int kMouseButtons = 3;

struct FingerDownEv {
  int64_t src;
  Vector2 pos;
  bool pinch;
};
struct FingerMoveEv {
  int64_t src;
  Vector2 pos;
};
struct FingerUpEv {
  int64_t src;
  Vector2 pos;
};
struct FingerCancelEv {
  int64_t src;
};
using FingerEvent = std::variant<FingerDownEv, FingerMoveEv, FingerUpEv, FingerCancelEv>;

// One finger from press to the frame after its end was reported. src is the id its source uses,
// while id is the small number that callers see as fingerId.
struct Finger {
  int64_t src = 0;
  int id = 0;
  bool pinch = false;
  Vector2 pos{0.0f};
  // Position shown in the last frame; pos minus this gives the touch's deltaPosition.
  Vector2 reported_pos{0.0f};
  // Where the finger was pressed; later moves leave it alone.
  Vector2 raw{0.0f};
  bool reported = false;  // listed in at least one frame
  bool up = false;        // lifted; reported Ended in the next frame it is due
  bool cancel = false;
  bool finished = false;  // reported Ended/Canceled; removed next frame
  int tap_count = 1;
  // Time of the last frame that reported a press or a changed position; deltaTime is measured from
  // here.
  double last_change = 0;
};

// A button or key with transitions queued one per frame.
struct Switch {
  bool held = false;
  bool down = false;  // this frame
  bool released = false;
  std::deque<bool> pending;

  // Compares with the state the switch will have once its queue has drained, so repeats are
  // dropped and queued entries alternate. From a released switch, Push(true), Push(true),
  // Push(false) queues true and false: down shows in one frame, released in the next.
  void Push(bool d) {
    bool last = pending.empty() ? held : pending.back();
    if (last != d) pending.push_back(d);
  }
  void Advance() {
    down = released = false;
    if (pending.empty()) return;
    bool d = pending.front();
    pending.pop_front();
    if (d == held) return;
    held = d;
    (d ? down : released) = true;
  }
  void Clear() { *this = Switch(); }
};

// Source calls write the queues, the device fields and the pending fields; NewFrame derives the
// reported ones. After NewFrame, touches[i] describes fingers[i].
struct State {
  std::vector<FingerEvent> finger_events;
  std::vector<Finger> fingers;
  std::vector<Touch> touches;

  // The mouse device.
  bool mouse_present = false;
  Vector2 device_mouse{0.0f};
  // Lets a mouse at rest leave the reported position where a finger last put it; only a fresh move
  // takes it back.
  bool device_mouse_moved = false;
  std::array<Switch, kMouseButtons> device_buttons;
  Vector2 wheel_pending{0.0f};

  // Reported mouse.
  Vector2 mouse{0.0f};
  Vector2 mouse_prev{0.0f};
  std::array<bool, kMouseButtons> held{}, down{}, up{};
  Vector2 wheel{0.0f};
  int64_t primary_src = -1;

  bool keyboard = false;
  std::map<int, Switch> keys;
  std::string text_pending, text;

  // Tap sequences.
  double last_tap_time = -1e9;
  Vector2 last_tap_pos{0.0f};
  int last_tap_count = 0;
};

State& S() { return PlatformContext::Current().Get<State>(); }

double Now() { return Time::TimeSinceStart(); }

// Finds a finger that is still down. Ending fingers are skipped, so moves and lifts no longer
// reach them. The pointer is into the fingers vector and is invalid once that vector grows or
// shrinks.
Finger* FindFinger(int64_t src) {
  for (auto& f : S().fingers)
    if (f.src == src && !f.up && !f.cancel && !f.finished) return &f;
  return nullptr;
}

// Ending fingers keep their id until they are removed. With ids 0 and 2 in use, the next finger
// gets 1.
int LowestFreeId() {
  for (int id = 0;; ++id) {
    bool used = false;
    for (auto& f : S().fingers)
      if (f.id == id) used = true;
    if (!used) return id;
  }
}

bool RealFingerActive() {
  for (auto& f : S().fingers)
    if (f.src != kMouseFingerSource && !f.pinch && !f.finished) return true;
  return false;
}

// Applies queued events in order, holding back those that would hide a phase. A press and lift of
// a new finger in one batch shows as Began now and Ended next frame; a second press from the same
// source waits until the first finger has left the list, and so begins in the third frame.
void ApplyFingerEvents() {
  auto& s = S();
  std::vector<FingerEvent> events;
  events.swap(s.finger_events);
  std::vector<FingerEvent> deferred;
  std::vector<int64_t> deferred_src;  // fingers whose later events wait a frame
  auto is_deferred = [&](int64_t src) {
    return std::find(deferred_src.begin(), deferred_src.end(), src) != deferred_src.end();
  };
  for (auto& ev : events) {
    std::visit(
        [&](auto& e) {
          using T = std::decay_t<decltype(e)>;
          // Once one event of a source waits, its later ones must wait as well, or a move or lift
          // would overtake its own press.
          if (is_deferred(e.src)) {
            deferred.push_back(e);
            return;
          }
          Finger* f = FindFinger(e.src);
          if constexpr (std::is_same_v<T, FingerDownEv>) {
            // A repeated press of a finger that is already down counts as a move; its raw position
            // and pinch flag stay as they were.
            if (f) {
              f->pos = e.pos;
              return;
            }
            // A finger with the same source still ending: the new press waits.
            for (auto& g : s.fingers)
              if (g.src == e.src) {
                deferred.push_back(e);
                deferred_src.push_back(e.src);
                return;
              }
            Finger n;
            n.src = e.src;
            n.id = LowestFreeId();
            n.pinch = e.pinch;
            n.pos = n.reported_pos = n.raw = e.pos;
            n.last_change = Now();
            s.fingers.push_back(n);
          } else if constexpr (std::is_same_v<T, FingerMoveEv>) {
            if (f) f->pos = e.pos;
          } else if constexpr (std::is_same_v<T, FingerUpEv>) {
            if (!f) return;
            f->pos = e.pos;
            f->up = true;
            // The finger has not been listed yet, so NewFrame still reports Began for it, at the
            // lift position, and ends it one frame later.
            if (!f->reported) deferred_src.push_back(e.src);
          } else {
            if (!f) return;
            f->cancel = true;
            if (!f->reported) deferred_src.push_back(e.src);
          }
        },
        ev);
  }
  // Held-back events keep their order and stand ahead of anything the sources add before the next
  // frame.
  s.finger_events.insert(s.finger_events.begin(), deferred.begin(), deferred.end());
}

}  // namespace

std::string_view TouchPhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "";
}

namespace {
struct KeyName {
  KeyCode code;
  const char* name;
};
// Built on first use and shared by both lookups, so a key added here works in either direction.
const std::vector<KeyName>& KeyNames() {
  static const std::vector<KeyName> names = [] {
    std::vector<KeyName> v = {
        {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"}, {KeyCode::Return, "Return"},
        {KeyCode::Escape, "Escape"}, {KeyCode::Space, "Space"}, {KeyCode::Quote, "Quote"},
        {KeyCode::Comma, "Comma"}, {KeyCode::Minus, "Minus"}, {KeyCode::Period, "Period"},
        {KeyCode::Slash, "Slash"}, {KeyCode::Semicolon, "Semicolon"}, {KeyCode::Equals, "Equals"},
        {KeyCode::LeftBracket, "LeftBracket"}, {KeyCode::Backslash, "Backslash"},
        {KeyCode::RightBracket, "RightBracket"}, {KeyCode::BackQuote, "BackQuote"},
        {KeyCode::Delete, "Delete"}, {KeyCode::KeypadEnter, "KeypadEnter"},
        {KeyCode::UpArrow, "UpArrow"}, {KeyCode::DownArrow, "DownArrow"},
        {KeyCode::RightArrow, "RightArrow"}, {KeyCode::LeftArrow, "LeftArrow"},
        {KeyCode::Insert, "Insert"}, {KeyCode::Home, "Home"}, {KeyCode::End, "End"},
        {KeyCode::PageUp, "PageUp"}, {KeyCode::PageDown, "PageDown"},
        {KeyCode::RightShift, "RightShift"}, {KeyCode::LeftShift, "LeftShift"},
        {KeyCode::RightControl, "RightControl"}, {KeyCode::LeftControl, "LeftControl"},
        {KeyCode::RightAlt, "RightAlt"}, {KeyCode::LeftAlt, "LeftAlt"},
        {KeyCode::RightCommand, "RightCommand"}, {KeyCode::LeftCommand, "LeftCommand"},
    };
    static const char* digits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                   "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    // These loops rely on KeyCode numbering each group without gaps: Alpha3 is 48 + 3 = 51, C is
    // 97 + 2 = 99 and F12 is 282 + 11 = 293.
    for (int i = 0; i < 10; ++i) v.push_back({static_cast<KeyCode>(48 + i), digits[i]});
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    for (int i = 0; i < 26; ++i) v.push_back({static_cast<KeyCode>(97 + i), letters[i]});
    static const char* fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int i = 0; i < 12; ++i) v.push_back({static_cast<KeyCode>(282 + i), fkeys[i]});
    return v;
  }();
  return names;
}
}  // namespace

// Gives an empty view for a code that is not in the table. The names are string literals, so the
// view stays valid.
std::string_view KeyCodeName(KeyCode k) {
  if (k == KeyCode::None) return "None";
  for (auto& n : KeyNames())
    if (n.code == k) return n.name;
  return "";
}

// Ignores case. An unknown name and "None" both give KeyCode::None, so a caller can't tell them
// apart by the result.
KeyCode KeyCodeFromName(std::string_view name) {
  auto eq = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because std::tolower is undefined for negative values other than EOF,
    // which a plain char can hold.
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  for (auto& n : KeyNames())
    if (eq(n.name, name)) return n.code;
  return KeyCode::None;
}

// ---------------------------------------------------------------- queries

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

// An index out of range gives a default Touch instead of failing.
Touch Input::GetTouch(int index) {
  auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}

// Refers to the live list, which NewFrame clears and refills; copy it to keep touches across
// frames.
const std::vector<Touch>& Input::Touches() { return S().touches; }

bool Input::MousePresent() { return S().mouse_present; }

Vector3 Input::MousePosition() { return Vector3(S().mouse, 0.0f); }

bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && S().up[b]; }

// Movement between the last two frames, including the jump when a finger takes over the pointer.
Vector2 Input::MouseDelta() { return S().mouse - S().mouse_prev; }
Vector2 Input::MouseScrollDelta() { return S().wheel; }

// Axis names are case-sensitive and unknown ones read as 0. Deltas are scaled by a tenth, so a
// move of 30 reads as 3.
float Input::GetAxis(std::string_view name) {
  if (name == "Mouse X") return MouseDelta().x * 0.1f;
  if (name == "Mouse Y") return MouseDelta().y * 0.1f;
  if (name == "Mouse ScrollWheel") return S().wheel.y * 0.1f;
  return 0.0f;
}

bool Input::KeyboardPresent() { return S().keyboard; }
void Input::SetKeyboardPresent(bool present) { S().keyboard = present; }

// Uses find, so asking about a key that was never pressed adds no entry. Without a keyboard the
// answer is false, though the switches still advance underneath.
bool Input::GetKey(KeyCode k) {
  auto& s = S();
  auto it = s.keys.find(static_cast<int>(k));
  return s.keyboard && it != s.keys.end() && it->second.held;
}
bool Input::GetKeyDown(KeyCode k) {
  auto& s = S();
  auto it = s.keys.find(static_cast<int>(k));
  return s.keyboard && it != s.keys.end() && it->second.down;
}
bool Input::GetKeyUp(KeyCode k) {
  auto& s = S();
  auto it = s.keys.find(static_cast<int>(k));
  return s.keyboard && it != s.keys.end() && it->second.released;
}
bool Input::AnyKey() {
  auto& s = S();
  if (!s.keyboard) return false;
  for (auto& [k, sw] : s.keys)
    if (sw.held) return true;
  return false;
}

uint32_t Input::Modifiers() {
  uint32_t m = 0;
  if (GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift)) m |= kModShift;
  if (GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl)) m |= kModControl;
  if (GetKey(KeyCode::LeftAlt) || GetKey(KeyCode::RightAlt)) m |= kModAlt;
  if (GetKey(KeyCode::LeftCommand) || GetKey(KeyCode::RightCommand)) m |= kModCommand;
  return m;
}

const std::string& Input::InputString() { return S().text; }

// ---------------------------------------------------------------- sources

void Input::FingerDown(int64_t src, Vector2 pos, bool pinch) {
  S().finger_events.push_back(FingerDownEv{src, pos, pinch});
}
void Input::FingerMove(int64_t src, Vector2 pos) { S().finger_events.push_back(FingerMoveEv{src, pos}); }
void Input::FingerUp(int64_t src, Vector2 pos) { S().finger_events.push_back(FingerUpEv{src, pos}); }
// A cancel carries no position; the finger ends at the last one it had.
void Input::FingerCancel(int64_t src) { S().finger_events.push_back(FingerCancelEv{src}); }

void Input::MouseMove(Vector2 pos) {
  auto& s = S();
  s.device_mouse = pos;
  s.device_mouse_moved = true;
  // Asks whether button 0 will be down after its queued transitions, not whether it is reported
  // down now, so a move right after a press in the same frame still reaches the mouse finger.
  if (s.device_buttons[0].pending.empty() ? s.device_buttons[0].held : s.device_buttons[0].pending.back())
    s.finger_events.push_back(FingerMoveEv{kMouseFingerSource, pos});
}

void Input::MouseButton(int button, bool down) {
  auto& s = S();
  if (button < 0 || button >= kMouseButtons) return;
  // Must be read before Push, which changes the end of the queue. A repeated press or release of
  // button 0 then adds no second finger event.
  bool was = s.device_buttons[button].pending.empty() ? s.device_buttons[button].held
                                                      : s.device_buttons[button].pending.back();
  s.device_buttons[button].Push(down);
  if (button != 0 || was == down) return;
  // The mouse acts as one finger.
  if (down)
    s.finger_events.push_back(FingerDownEv{kMouseFingerSource, s.device_mouse, false});
  else
    s.finger_events.push_back(FingerUpEv{kMouseFingerSource, s.device_mouse});
}

void Input::MouseWheel(Vector2 delta) { S().wheel_pending += delta; }
void Input::SetMousePresent(bool present) { S().mouse_present = present; }

void Input::Key(KeyCode k, bool down) {
  if (k == KeyCode::None) return;
  S().keys[static_cast<int>(k)].Push(down);
}

void Input::Text(std::string_view utf8) { S().text_pending.append(utf8); }

// Only queues: the cancels and releases show from the next NewFrame on. Button 0 is pushed
// straight to its switch, which adds no FingerUp; a listed mouse finger gets its cancel in the
// loop above.
void Input::ReleaseAll() {
  auto& s = S();
  for (auto& f : s.fingers)
    if (!f.up && !f.cancel && !f.finished) s.finger_events.push_back(FingerCancelEv{f.src});
  for (int b = 0; b < kMouseButtons; ++b) s.device_buttons[b].Push(false);
  for (auto& [k, sw] : s.keys) sw.Push(false);
}

// ---------------------------------------------------------------- the frame

void Input::NewFrame() {
  // The order of the steps matters. Finished fingers leave first, so that a waiting press of the
  // same source can enter, and events are applied before touches are built from the fingers.
  auto& s = S();
  double now = Now();

  // Fingers reported ended last frame leave the list.
  s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(), [](const Finger& f) { return f.finished; }),
                  s.fingers.end());

  // A mouse press while a real finger is down does not add a mouse finger.
  if (RealFingerActive()) {
    // The press is dropped, not delayed. Later moves and the lift of that mouse press find no
    // finger and do nothing.
    auto& ev = s.finger_events;
    ev.erase(std::remove_if(ev.begin(), ev.end(),
                            [](const FingerEvent& e) {
                              return std::holds_alternative<FingerDownEv>(e) &&
                                     std::get<FingerDownEv>(e).src == kMouseFingerSource;
                            }),
             ev.end());
  }
  ApplyFingerEvents();

  s.touches.clear();
  for (auto& f : s.fingers) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.pos;
    t.rawPosition = f.raw;
    if (!f.reported) {
      t.phase = TouchPhase::Began;
      // A press continues the sequence when it comes soon enough after the last lift was reported
      // and close enough to where it happened: after a second tap, last_tap_count is 2 and this
      // press gets 3. last_tap_time starts far in the past, so the first press counts as 1.
      bool continues = now - s.last_tap_time <= kMultiTapTime &&
                       Vec2::Distance(f.pos, s.last_tap_pos) <= kMultiTapDistance && !f.pinch;
      f.tap_count = continues ? s.last_tap_count + 1 : 1;
      f.reported = true;
      f.reported_pos = f.pos;
      f.last_change = now;
    } else {
      t.deltaPosition = f.pos - f.reported_pos;
      if (f.cancel) {
        t.phase = TouchPhase::Canceled;
        f.finished = true;
      } else if (f.up) {
        t.phase = TouchPhase::Ended;
        f.finished = true;
        // Canceled fingers and pinch fingers don't get here, so they neither extend nor restart a
        // tap sequence.
        if (!f.pinch) {
          s.last_tap_time = now;
          s.last_tap_pos = f.pos;
          s.last_tap_count = f.tap_count;
        }
      } else {
        t.phase = f.pos != f.reported_pos ? TouchPhase::Moved : TouchPhase::Stationary;
      }
      // deltaTime spans the time since the last reported change, not since the last frame. A
      // finger that began at 2.00 s, rested and moves at 2.05 s reports 0.05.
      if (f.pos != f.reported_pos) {
        t.deltaTime = static_cast<float>(now - f.last_change);
        f.last_change = now;
      }
      f.reported_pos = f.pos;
    }
    t.tapCount = f.tap_count;
    s.touches.push_back(t);
  }

  // The reported mouse: the first (non-pinch) finger drives position and
  // button 0; the device drives the other buttons and the position when no
  // finger is down.
  s.mouse_prev = s.mouse;
  // Button 0 advances too, although its reported state comes from the primary finger below:
  // MouseMove and MouseButton read this switch to decide which finger events to send.
  for (int b = 0; b < kMouseButtons; ++b) s.device_buttons[b].Advance();
  if (s.device_mouse_moved) s.mouse = s.device_mouse;
  s.device_mouse_moved = false;

  // New fingers are appended and removal keeps the order, so this picks the finger that has been
  // down longest.
  const Finger* primary = nullptr;
  const Touch* primary_touch = nullptr;
  for (size_t i = 0; i < s.fingers.size(); ++i)
    if (!s.fingers[i].pinch) {
      primary = &s.fingers[i];
      primary_touch = &s.touches[i];
      break;
    }
  bool was_held = s.held[0];
  if (primary) {
    s.mouse = primary->pos;
    bool ending = primary_touch->phase == TouchPhase::Ended || primary_touch->phase == TouchPhase::Canceled;
    bool began = primary_touch->phase == TouchPhase::Began;
    // The second case covers a finger that inherits the mouse. When finger A ends while B rests,
    // button 0 goes up; in the next frame B is primary without a Began phase, and the button goes
    // down again at B's position.
    s.down[0] = began || (!was_held && !ending);
    s.up[0] = ending && (was_held || began);
    s.held[0] = !ending;
    // A finger that began and ended in one frame cannot happen (deferred).
  } else {
    s.down[0] = false;
    s.up[0] = was_held;
    s.held[0] = false;
  }
  for (int b = 1; b < kMouseButtons; ++b) {
    s.held[b] = s.device_buttons[b].held;
    s.down[b] = s.device_buttons[b].down;
    s.up[b] = s.device_buttons[b].released;
  }
  s.wheel = s.wheel_pending;
  s.wheel_pending = Vector2(0.0f);

  for (auto& [k, sw] : s.keys) sw.Advance();
  // The typed text becomes visible for one frame. Clearing after the swap discards last frame's
  // text, which the swap has moved to the pending side.
  s.text.swap(s.text_pending);
  s.text_pending.clear();
}

// Presence flags describe the attached devices, so they are saved first and survive the reset.
// Queued gestures are dropped too, or their remaining steps would act on the fresh state.
void Input::Reset() {
  bool keyboard = S().keyboard;
  bool mouse = S().mouse_present;
  S() = State();
  S().keyboard = keyboard;
  S().mouse_present = mouse;
  InputGestures::Clear();
}

// ---------------------------------------------------------------- gestures

namespace {
// frames[0] holds the calls that the next Step runs. Gestures queued before the same Step
// therefore play at the same time, each with finger ids of its own.
struct GestureState {
  std::deque<std::vector<std::function<void()>>> frames;
  int64_t next_finger = 0;

  // Fills the gap with empty frames: At(3) on an empty queue creates four entries.
  std::vector<std::function<void()>>& At(size_t frame) {
    while (frames.size() <= frame) frames.emplace_back();
    return frames[frame];
  }
};
GestureState& G() { return PlatformContext::Current().Get<GestureState>(); }
}  // namespace

void InputGestures::Tap(Vector2 pos) {
  auto& g = G();
  int64_t id = Input::kScriptFingerBase + g.next_finger++;
  g.At(0).push_back([=] { Input::FingerDown(id, pos); });
  g.At(1).push_back([=] { Input::FingerUp(id, pos); });
}

// Takes frames + 2 steps. From (0, 0) to (100, 0) in 4 frames, the press is at step 0, moves go to
// x = 25, 50, 75 and 100 at steps 1 to 4, and the lift is at step 5.
void InputGestures::Drag(Vector2 from, Vector2 to, int frames) {
  auto& g = G();
  // Ensures at least one move. A negative count would also turn into a huge size_t index in At.
  frames = std::max(frames, 1);
  int64_t id = Input::kScriptFingerBase + g.next_finger++;
  g.At(0).push_back([=] { Input::FingerDown(id, from); });
  for (int k = 1; k <= frames; ++k) {
    Vector2 p = from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames));
    g.At(k).push_back([=] { Input::FingerMove(id, p); });
  }
  g.At(frames + 1).push_back([=] { Input::FingerUp(id, to); });
}

// from and to are distances between the two fingers. Both are marked as pinch, which keeps them
// from driving the mouse or counting as taps.
void InputGestures::Pinch(Vector2 center, float from, float to, int frames) {
  auto& g = G();
  frames = std::max(frames, 1);
  int64_t a = Input::kPinchFingerBase + g.next_finger++;
  int64_t b = Input::kPinchFingerBase + g.next_finger++;
  // Each finger sits half the distance from the center: around x = 200 with d = 80, they are at
  // 160 and 240.
  auto at = [center](float d, float side) { return center + Vector2(side * d * 0.5f, 0.0f); };
  g.At(0).push_back([=] {
    Input::FingerDown(a, at(from, -1.0f), true);
    Input::FingerDown(b, at(from, 1.0f), true);
  });
  for (int k = 1; k <= frames; ++k) {
    float d = from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames));
    g.At(k).push_back([=] {
      Input::FingerMove(a, at(d, -1.0f));
      Input::FingerMove(b, at(d, 1.0f));
    });
  }
  g.At(frames + 1).push_back([=] {
    Input::FingerUp(a, at(to, -1.0f));
    Input::FingerUp(b, at(to, 1.0f));
  });
}

// Modifiers go down with the key in one step and come up with it in the next, so Modifiers()
// already includes them in the frame that reports the key down. The left-hand keys stand in for
// either side.
void InputGestures::KeyPress(KeyCode k, uint32_t mods) {
  auto& g = G();
  std::vector<KeyCode> held;
  if (mods & kModShift) held.push_back(KeyCode::LeftShift);
  if (mods & kModControl) held.push_back(KeyCode::LeftControl);
  if (mods & kModAlt) held.push_back(KeyCode::LeftAlt);
  if (mods & kModCommand) held.push_back(KeyCode::LeftCommand);
  g.At(0).push_back([=] {
    for (auto m : held) Input::Key(m, true);
    Input::Key(k, true);
  });
  g.At(1).push_back([=] {
    Input::Key(k, false);
    for (auto m : held) Input::Key(m, false);
  });
}

void InputGestures::Step() {
  auto& g = G();
  if (g.frames.empty()) return;
  // The frame leaves the queue before its calls run, so a call that queues or clears gestures
  // can't disturb the list being walked.
  auto due = std::move(g.frames.front());
  g.frames.pop_front();
  for (auto& fn : due) fn();
}

// Counts the Steps still to run, empty frames included.
int InputGestures::PendingFrames() { return static_cast<int>(G().frames.size()); }

// Drops only calls that have not run. A finger or key that a gesture has already pressed loses its
// queued release and stays down until something else releases it, such as ReleaseAll.
void InputGestures::Clear() {
  G().frames.clear();
}

}  // namespace tv
