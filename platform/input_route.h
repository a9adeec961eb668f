#pragma once
// The input route: each frame's pointer and key input is offered once, in a
// fixed order, to the stages that act on it:
//
//   UI -> TextField -> Gizmo -> Camera -> Hotkeys
//
// The frame loop runs the route once per frame, after the frame's input
// state is made (Input::NewFrame) and the new components have started, and
// before the per-frame steps. The first two stages are the platform's own:
// the UI takes every touch that begins over a shown element (everywhere
// while a dropdown list is open) and the wheel over it; the text field
// takes the keys and the typed text while an input field has the focus.
//
// A stage registers a step for its place in the order, usually when its
// component is enabled, and unregisters it when it goes:
//
//   token_ = InputRoute::Register(InputStage::Camera, this, [this](InputFrame& in) { ... });
//   ...
//   InputRoute::Unregister(token_);
//
// A step runs only while its owner (when given) is active and enabled and
// in the scene the frame loop is running; it is dropped once its owner is
// destroyed. Steps of one stage run in the order they were registered.
//
// In its step a stage sees what the stages before it took and takes what it
// acts on:
//
//   for (const Touch& t : Input::Touches())
//     if (t.phase == TouchPhase::Began && !in.Taken(t.fingerId)) in.TakePointer(t.fingerId);
//   if (in.Owns(Input::GetTouch(0).fingerId)) { ... orbit ... }
//   if (!in.KeysTaken() && Input::GetKeyDown(KeyCode::W)) { in.TakeKeys(); ... }
//
// A finger taken stays with its stage until it lifts, so a touch that began
// on a panel or on a gizmo never reaches a later stage, wherever it moves.
// Keys and the wheel are taken for the frame. Code that runs after the route
// in the same frame reads the same answers through the static queries.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/events.h"

namespace tv {

class Component;
class Scene;

enum class InputStage : uint8_t { UI, TextField, Gizmo, Camera, Hotkeys };
inline constexpr int kInputStageCount = 5;
std::string_view InputStageName(InputStage stage);

// What a stage's step sees of the frame's input, and how it takes it.
class InputFrame {
public:
  InputStage Stage() const { return stage_; }

  // The stage that holds the finger; none while it is free.
  std::optional<InputStage> Owner(int finger_id) const;
  bool Taken(int finger_id) const { return Owner(finger_id).has_value(); }
  bool Owns(int finger_id) const { return Owner(finger_id) == stage_; }
  // Gives a free finger to this stage until it lifts; true when the finger
  // is this stage's (false when another stage holds it or no such touch).
  bool TakePointer(int finger_id);

  // Whether a shown UI element is under the finger or the mouse (the hit
  // test made once per frame on the UI as it was last drawn).
  bool OverUI(int finger_id) const;
  bool MouseOverUI() const;

  // The frame's keys and typed text, and the frame's wheel movement.
  std::optional<InputStage> KeysOwner() const;
  bool KeysTaken() const { return KeysOwner().has_value(); }
  bool TakeKeys();
  std::optional<InputStage> WheelOwner() const;
  bool WheelTaken() const { return WheelOwner().has_value(); }
  bool TakeWheel();

private:
  friend class InputRoute;
  explicit InputFrame(InputStage stage) : stage_(stage) {}
  InputStage stage_;
};

class InputRoute {
public:
  using Step = std::function<void(InputFrame&)>;
  // `owner` may be none: the step then runs in every scene.
  static EventToken Register(InputStage stage, Component* owner, Step step);
  static void Unregister(EventToken token);

  // Runs every stage in order for `scene` (the frame loop calls it).
  static void Run(Scene& scene);

  // This frame's answers, for code that runs after the route.
  static std::optional<InputStage> PointerOwner(int finger_id);
  static std::optional<InputStage> KeysOwner();
  static std::optional<InputStage> WheelOwner();
  // The hit test's answer for a touch of this frame; a touch the route has
  // not seen is tested now.
  static bool PointerOverUI(int finger_id);
  static bool MouseOverUI();
};

}  // namespace tv
