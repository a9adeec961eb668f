// Touches, the mouse as a finger, gestures and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/input.h"
#include "platform/scene.h"

using namespace tv;

namespace {

struct InputFixture : ::testing::Test {
  Scene scene;
  Application app{scene};

  // The phases of the first touch over `n` frames ("-" when none).
  std::vector<std::string> Phases(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      app.Step();
      std::string f;
      for (const Touch& t : Input::Touches()) {
        if (!f.empty()) f += ",";
        f += std::string(TouchPhaseName(t.phase)) + std::to_string(t.fingerId);
      }
      out.push_back(f.empty() ? "-" : f);
    }
    return out;
  }
};

}  // namespace

TEST_F(InputFixture, ScriptedGesturesGoThroughThePhases) {
  struct Case {
    const char* name;
    std::function<void()> start;
    std::vector<std::string> phases;
  };
  const std::vector<Case> cases = {
      {"tap", [] { InputGestures::Tap({10, 10}); }, {"Began0", "Ended0", "-"}},
      {"drag", [] { InputGestures::Drag({0, 0}, {30, 0}, 3); },
       {"Began0", "Moved0", "Moved0", "Moved0", "Ended0", "-"}},
      {"pinch", [] { InputGestures::Pinch({100, 100}, 50, 150, 2); },
       {"Began0,Began1", "Moved0,Moved1", "Moved0,Moved1", "Ended0,Ended1", "-"}},
      {"press and lift between two frames", [] {
         Input::FingerDown(5, {1, 1});
         Input::FingerUp(5, {1, 1});
       }, {"Began0", "Ended0", "-"}},
      {"held still", [] { Input::FingerDown(6, {1, 1}); }, {"Began0", "Stationary0", "Stationary0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::Reset();
    c.start();
    EXPECT_EQ(Phases(static_cast<int>(c.phases.size())), c.phases);
  }
  // Focus lost: held fingers are cancelled.
  Input::Reset();
  Input::FingerDown(7, {1, 1});
  EXPECT_EQ(Phases(1), std::vector<std::string>{"Began0"});
  Input::ReleaseAll();
  EXPECT_EQ(Phases(2), (std::vector<std::string>{"Canceled0", "-"}));
}

TEST_F(InputFixture, TouchMovementAndTapCounts) {
  InputGestures::Drag({10, 20}, {40, 60}, 2);
  app.Step();
  EXPECT_EQ(Input::GetTouch(0).rawPosition, Vector2(10, 20));
  app.Step();
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, 20));
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(25, 40));
  app.RunFrames(3);

  // Two quick taps at one place: the second has tap count 2; far away: 1.
  InputGestures::Tap({100, 100});
  app.RunFrames(2);
  InputGestures::Tap({102, 101});
  app.Step();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  app.RunFrames(2);
  InputGestures::Tap({300, 300});
  app.Step();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
  // Too late for a double tap.
  app.RunFrames(2 + Time::TargetFrameRate());
  InputGestures::Tap({300, 300});
  app.Step();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputFixture, TheFirstFingerDrivesTheMouseAndTheMouseActsAsAFinger) {
  InputGestures::Tap({5, 6});
  app.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vector3(5, 6, 0));
  app.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // Pinch fingers do not press the button.
  InputGestures::Pinch({50, 50}, 10, 20, 1);
  app.Step();
  EXPECT_EQ(Input::TouchCount(), 2);
  EXPECT_FALSE(Input::GetMouseButton(0));
  app.RunFrames(3);

  Input::MouseMove({20, 30});
  Input::MouseButton(0, true);
  app.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::MouseMove({25, 30});
  app.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::MouseDelta(), Vector2(5, 0));
  Input::MouseButton(0, false);
  app.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The right button is a button only.
  Input::MouseButton(1, true);
  app.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputFixture, KeysNeedAKeyboardAndCarryModifiers) {
  InputGestures::KeyPress(KeyCode::S, kModControl);
  app.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::S));  // no keyboard present
  app.Step();
  Input::SetKeyboardPresent(true);
  InputGestures::KeyPress(KeyCode::S, kModControl | kModShift);
  app.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
  EXPECT_EQ(Input::Modifiers(), uint32_t(kModControl | kModShift));
  app.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::S));
  EXPECT_EQ(Input::Modifiers(), 0u);
  // A press and a release queued before one frame are seen in two frames.
  Input::Key(KeyCode::A, true);
  Input::Key(KeyCode::A, false);
  app.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  app.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_EQ(KeyCodeFromName("leftshift"), KeyCode::LeftShift);
  EXPECT_EQ(KeyCodeName(KeyCode::Alpha7), "Alpha7");
  EXPECT_EQ(KeyCodeFromName("nope"), KeyCode::None);
}
