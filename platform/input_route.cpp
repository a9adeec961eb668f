/*
 * Keeps one RouteState per PlatformContext, recording which stage holds each finger, the keys and
 * the wheel, and runs the registered steps against it. Run first drops finished holds and last
 * frame's key and wheel claims, then hit-tests the UI, then walks the stages. A step claims input
 * through its InputFrame, which writes the same state the static queries read, so the answers
 * stand until the next Run.
 */
#include "platform/input_route.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/context.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

namespace {

struct Entry {
  EventToken token = 0;
  InputStage stage = InputStage::UI;
  // Tells a step registered without an owner from one whose owner has since been destroyed, as the
  // reference is empty in both cases.
  bool has_owner = false;
  Ref<Component> owner;
  InputRoute::Step step;
};

struct RouteState {
  std::vector<Entry> entries;
  EventToken next = 0;
  std::map<int, InputStage> fingers;  // held until the touch ends
  std::map<int, bool> over_ui;        // this frame's hit test
  bool mouse_over_ui = false;
  std::optional<InputStage> keys, wheel;
};
RouteState& R() { return PlatformContext::Current().Get<RouteState>(); }

bool Listed(int finger_id) {
  for (const Touch& t : Input::Touches())
    if (t.fingerId == finger_id) return true;
  return false;
}

}  // namespace

std::string_view InputStageName(InputStage stage) {
  switch (stage) {
    case InputStage::UI: return "UI";
    case InputStage::TextField: return "TextField";
    case InputStage::Gizmo: return "Gizmo";
    case InputStage::Camera: return "Camera";
    case InputStage::Hotkeys: return "Hotkeys";
  }
  return "?";
}

// ---------------------------------------------------------------- InputFrame

std::optional<InputStage> InputFrame::Owner(int finger_id) const { return InputRoute::PointerOwner(finger_id); }

bool InputFrame::TakePointer(int finger_id) {
  auto& fingers = R().fingers;
  // The first taker wins: once Gizmo holds finger 0, Camera gets false here, while Gizmo gets true
  // however often it asks again.
  if (auto it = fingers.find(finger_id); it != fingers.end()) return it->second == stage_;
  if (!Listed(finger_id)) return false;
  fingers[finger_id] = stage_;
  return true;
}

bool InputFrame::OverUI(int finger_id) const { return InputRoute::PointerOverUI(finger_id); }
bool InputFrame::MouseOverUI() const { return R().mouse_over_ui; }

std::optional<InputStage> InputFrame::KeysOwner() const { return R().keys; }
bool InputFrame::TakeKeys() {
  auto& keys = R().keys;
  // Only the first claim since Run reset the value is stored; a later stage compares unequal and
  // gets false.
  if (!keys) keys = stage_;
  return keys == stage_;
}

std::optional<InputStage> InputFrame::WheelOwner() const { return R().wheel; }
bool InputFrame::TakeWheel() {
  auto& wheel = R().wheel;
  if (!wheel) wheel = stage_;
  return wheel == stage_;
}

// ---------------------------------------------------------------- InputRoute

EventToken InputRoute::Register(InputStage stage, Component* owner, Step step) {
  RouteState& r = R();
  Entry e;
  // Counting starts at 1, so 0, the default of Entry, is not the first token handed out.
  e.token = ++r.next;
  e.stage = stage;
  e.has_owner = owner != nullptr;
  e.owner = owner;
  e.step = std::move(step);
  r.entries.push_back(std::move(e));
  return r.next;
}

void InputRoute::Unregister(EventToken token) {
  auto& entries = R().entries;
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.token == token; }),
                entries.end());
}

void InputRoute::Run(Scene& scene) {
  RouteState& r = R();
  // A finger keeps its holder until its touch is over; a new touch on a
  // reused finger id starts free.
  for (auto it = r.fingers.begin(); it != r.fingers.end();) {
    // Stays false for a finger that is no longer listed. Ended and Canceled still count as held,
    // so the holding stage also owns the frame in which the finger lifts.
    bool keep = false;
    for (const Touch& t : Input::Touches())
      if (t.fingerId == it->first) keep = t.phase != TouchPhase::Began;
    it = keep ? std::next(it) : r.fingers.erase(it);
  }
  r.keys.reset();
  r.wheel.reset();

  // The frame's one hit test.
  r.over_ui.clear();
  // All touches are tested before a step runs, so a step that shows or hides an element does not
  // change the answers later stages get.
  for (const Touch& t : Input::Touches()) r.over_ui[t.fingerId] = UI::IsPointerOverUI(t.position);
  r.mouse_over_ui = UI::IsPointerOverUI(Vector2(Input::MousePosition()));

  r.entries.erase(std::remove_if(r.entries.begin(), r.entries.end(),
                                 [](const Entry& e) { return e.has_owner && !e.owner; }),
                  r.entries.end());
  // The enum's numeric order is the priority order, so moving an InputStage value changes who is
  // asked first, and the count must match the enum.
  for (int s = 0; s < kInputStageCount; ++s) {
    InputFrame frame(static_cast<InputStage>(s));
    if (frame.Stage() == InputStage::UI) UI::TakePointerInput(frame);
    if (frame.Stage() == InputStage::TextField) UI::TakeKeyInput(frame);
    // A snapshot: steps may register and unregister.
    std::vector<Entry> steps;
    // The list is read anew for each stage: a step registered for a later stage runs in this same
    // frame, one registered for the current stage waits for the next.
    for (const Entry& e : R().entries)
      if (e.stage == frame.Stage()) steps.push_back(e);
    for (const Entry& e : steps) {
      if (e.has_owner) {
        // Checked right before the call, because an earlier step may have destroyed or disabled
        // this owner.
        Component* c = e.owner.Get();
        if (!c || c->GetScene() != &scene || !c->IsActiveAndEnabled()) continue;
      }
      e.step(frame);
    }
  }
}

std::optional<InputStage> InputRoute::PointerOwner(int finger_id) {
  auto& fingers = R().fingers;
  auto it = fingers.find(finger_id);
  if (it == fingers.end()) return std::nullopt;
  return it->second;
}

std::optional<InputStage> InputRoute::KeysOwner() { return R().keys; }
std::optional<InputStage> InputRoute::WheelOwner() { return R().wheel; }

bool InputRoute::PointerOverUI(int finger_id) {
  const auto& over = R().over_ui;
  if (auto it = over.find(finger_id); it != over.end()) return it->second;
  // The late result is not stored, so another call tests again. A finger without a touch gives
  // false.
  for (const Touch& t : Input::Touches())
    if (t.fingerId == finger_id) return UI::IsPointerOverUI(t.position);
  return false;
}

bool InputRoute::MouseOverUI() { return R().mouse_over_ui; }

}  // namespace tv
