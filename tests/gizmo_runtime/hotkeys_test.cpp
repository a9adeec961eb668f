// Key combinations: the ordered tests, strictness and overlaps.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "gizmo/runtime/app/hotkeys.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/ui.h"

using namespace tv;

namespace {

struct HotkeysFixture : ::testing::Test {
  void SetUp() override {
    Input::SetKeyboardPresent(true);
  }
  // Holds exactly these keys (and mouse buttons) from the next frame on.
  void Hold(std::initializer_list<KeyCode> keys, std::initializer_list<int> buttons = {}) {
    // Input is global and carries over between cases. The release and the two empty frames let old
    // keys and their release edges pass, so that after the last NewFrame each listed key counts as
    // pressed in this very frame, even if the case before held it too.
    Input::ReleaseAll();
    Input::NewFrame();
    Input::NewFrame();
    for (KeyCode k : keys) Input::Key(k, true);
    for (int b : buttons) Input::MouseButton(b, true);
    Input::NewFrame();
  }
};

// Sets left-hand modifiers only and leaves both strictness flags at their defaults. The table
// shows those defaults: an extra modifier blocks a plain key, while the strict mouse check has to
// be switched on.
Hotkeys Make(const char* name, KeyCode key, bool ctrl = false, bool shift = false, bool alt = false) {
  Hotkeys h(name);
  h.SetKey(key);
  h.SetLCtrl(ctrl);
  h.SetLShift(shift);
  h.SetLAlt(alt);
  return h;
}

}  // namespace

TEST_F(HotkeysFixture, CombinationsAgainstHeldKeys) {
  struct Case {
    const char* name;
    std::function<Hotkeys()> make;
    // A list only points at its backing array, which lives as long as the cases array built in
    // place. A Case copied out must not outlive that array.
    std::initializer_list<KeyCode> held;
    std::initializer_list<int> buttons;
    bool active;
  };
  const Case cases[] = {
      {"key alone", [] { return Make("z", KeyCode::Z); }, {KeyCode::Z}, {}, true},
      {"key missing", [] { return Make("z", KeyCode::Z); }, {KeyCode::X}, {}, false},
      {"strict: an extra modifier blocks", [] { return Make("z", KeyCode::Z); }, {KeyCode::Z, KeyCode::LeftShift}, {},
       false},
      {"not strict: an extra modifier is fine",
       [] {
         Hotkeys h = Make("z", KeyCode::Z);
         h.SetUseStrictModifierCheck(false);
         return h;
       },
       {KeyCode::Z, KeyCode::LeftShift}, {}, true},
      {"right-hand modifiers are not seen", [] { return Make("c+z", KeyCode::Z, true); },
       {KeyCode::Z, KeyCode::RightControl}, {}, false},
      {"modifier held", [] { return Make("c+z", KeyCode::Z, true); }, {KeyCode::Z, KeyCode::LeftControl}, {}, true},
      {"nothing set is never active", [] { return Hotkeys("empty"); }, {KeyCode::Z}, {}, false},
      {"disabled",
       [] {
         Hotkeys h = Make("z", KeyCode::Z);
         h.SetIsEnabled(false);
         return h;
       },
       {KeyCode::Z}, {}, false},
      {"mouse button required",
       [] {
         Hotkeys h("rmb");
         // No key is set at all: a mouse button alone makes a valid combination, unlike the empty
         // one above.
         h.SetRMouseButton(true);
         return h;
       },
       {}, {1}, true},
      {"strict mouse: an extra button blocks",
       [] {
         Hotkeys h = Make("z", KeyCode::Z);
         h.SetUseStrictMouseCheck(true);
         return h;
       },
       {KeyCode::Z}, {0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hotkeys h = c.make();
    Hold(c.held, c.buttons);
    // Passing false skips the overlap check, so the result depends on this combination alone.
    EXPECT_EQ(h.IsActive(false), c.active);
    EXPECT_EQ(h.IsActiveInFrame(false), c.active);  // everything went down in this frame
    // A frame without new events: keys stay held but stop being new, which parts IsActive from
    // IsActiveInFrame.
    Input::NewFrame();
    EXPECT_EQ(h.IsActive(false), c.active);
    EXPECT_FALSE(h.IsActiveInFrame(false));  // still held, no longer new
  }
}

TEST_F(HotkeysFixture, ALongerCombinationHidesTheOneItContains) {
  Hotkeys undo = Make("undo", KeyCode::Z, true);
  Hotkeys redo = Make("redo", KeyCode::Z, true, true);
  Hotkeys twin = Make("undo too", KeyCode::Z, true);
  Hotkeys::EstablishPotentialOverlaps({&undo, &redo, &twin});
  EXPECT_TRUE(undo.ContainsPotentialOverlap(&redo));
  // Registering a list that holds the hotkey itself must not make it its own overlap, or it would
  // be tested against itself.
  EXPECT_FALSE(undo.ContainsPotentialOverlap(&undo));

  struct Case {
    const char* name;
    std::initializer_list<KeyCode> held;
    // With ctrl+shift+z held, undo is expected to be active without the overlap check although
    // shift is extra. The strict test that blocks shift+z for a plain z does not tell undo from
    // redo here; only the overlap check does.
    bool undo, undoWithoutCheck, redo, twin;
  };
  const Case cases[] = {
      {"ctrl+z", {KeyCode::LeftControl, KeyCode::Z}, true, true, false, true},
      {"ctrl+shift+z", {KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::Z}, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.held);
    EXPECT_EQ(undo.IsActive(true), c.undo);
    EXPECT_EQ(undo.IsActive(false), c.undoWithoutCheck);
    EXPECT_EQ(redo.IsActive(true), c.redo);
    // An identical combination does not hide its twin.
    EXPECT_EQ(twin.IsActive(true), c.twin);
    EXPECT_EQ(undo.IsActiveInFrame(true), c.undo);
  }
  // Overlap runs one way: redo uses ctrl and z like undo and adds shift, so it hides undo. An
  // equal combination adds nothing and does not count, and null is accepted as no overlap.
  EXPECT_TRUE(undo.IsOverlappedBy(&redo));
  EXPECT_FALSE(redo.IsOverlappedBy(&undo));
  EXPECT_FALSE(undo.IsOverlappedBy(&twin));
  EXPECT_FALSE(undo.IsOverlappedBy(nullptr));
}

TEST(Hotkeys, KeysOutsideTheListAreRefused) {
  Hotkeys h("h");
  h.SetKey(KeyCode::Q);
  // F1 is not in the available list, so the call leaves Q in place instead of clearing the key.
  h.SetKey(KeyCode::F1);
  EXPECT_EQ(h.Key(), KeyCode::Q);
  ASSERT_EQ(Hotkeys::AvailableKeys().size(), 44u);
  auto names = Hotkeys::AvailableKeyNames();
  EXPECT_EQ(names.front(), "Space");
  // These positions pin the list's layout: A at 7 and Alpha0 at 33 leave 26 places between them,
  // and None at 43 is the last of 44.
  EXPECT_EQ(names[5], "LeftBracket");
  EXPECT_EQ(names[7], "A");
  EXPECT_EQ(names[33], "Alpha0");
  EXPECT_EQ(names.back(), "None");
  Hotkeys m = Make("m", KeyCode::None, true, true, true);
  m.SetLCmd(true);
  // Command is set as well, yet the count stays at 3 and the list below holds only alt, shift and
  // control, in that fixed order.
  EXPECT_EQ(m.GetNumModifiers(), 3);
  EXPECT_EQ(m.GetAllUsedModifiers(),
            (std::vector<KeyCode>{KeyCode::LeftAlt, KeyCode::LeftShift, KeyCode::LeftControl}));
  EXPECT_TRUE(m.UsesModifiers({}));
}

// Typing into a focused field is no hotkey: the field takes the keys first.
TEST(HotkeysRoute, AFocusedTextFieldKeepsTheKeys) {
  Input::SetKeyboardPresent(true);
  Scene scene;
  Application app(scene);
  SceneObject* panel = scene.CreateObject("Panel");
  panel->AddComponent<Panel>(PanelSide::Left);
  auto* field = scene.CreateObject("Field", panel->GetTransform())->AddComponent<InputField>();
  Hotkeys z = Make("z", KeyCode::Z);
  // Lets the new components start before the field is first focused.
  app.Step();
  for (bool focused : {true, false}) {
    if (focused) field->ActivateInputField();
    else field->DeactivateInputField();
    Input::Key(KeyCode::Z, true);
    app.Step();
    EXPECT_EQ(z.IsActive(false), !focused) << "focused " << focused;
    // Releases the key and steps once more, so the second pass begins with a fresh press and not
    // one left over from the focused pass.
    Input::Key(KeyCode::Z, false);
    app.Step();
  }
}
