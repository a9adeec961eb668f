// The input route: stage order, what each stage sees of the earlier ones,
// fingers held for a whole touch, keys and the wheel, and one UI layout per
// frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/input.h"
#include "platform/input_route.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"

using namespace tv;

namespace {

// A stage that takes the fingers beginning inside its rectangle (or every
// free one when the rectangle is empty) and writes down what it saw.
struct Probe final : Component {
  InputStage stage = InputStage::Gizmo;
  Rect area;
  bool takeKeys = false;
  std::vector<std::string>* log = nullptr;
  EventToken token = 0;

  void OnEnable() override {
    token = InputRoute::Register(stage, this, [this](InputFrame& in) { Step(in); });
  }
  void OnDisable() override { InputRoute::Unregister(token); }

  void Step(InputFrame& in) {
    for (const Touch& t : Input::Touches()) {
      std::optional<InputStage> before = in.Owner(t.fingerId);
      bool inside = area.width <= 0 || area.Contains(t.position);
      if (t.phase == TouchPhase::Began && inside) in.TakePointer(t.fingerId);
      std::string seen = before ? std::string(InputStageName(*before)) : "free";
      log->push_back(std::string(InputStageName(stage)) + " " + std::string(TouchPhaseName(t.phase)) + " " + seen +
                     (in.Owns(t.fingerId) ? " mine" : ""));
    }
    if (Input::GetKeyDown(KeyCode::W)) {
      log->push_back(std::string(InputStageName(stage)) + " W " + (in.KeysTaken() ? "taken" : "free"));
      if (takeKeys) in.TakeKeys();
    }
  }
};

struct RouteTest : ::testing::Test {
  Scene scene;
  Application app{scene};
  std::vector<std::string> log;
  Panel* panel = nullptr;
  InputField* field = nullptr;

  void SetUp() override {
    Screen::SetSize(400, 600);
    SceneObject* p = scene.CreateObject("Panel");
    panel = p->AddComponent<Panel>(PanelSide::Left);
    panel->size = 100;
    field = scene.CreateObject("Field", p->GetTransform())->AddComponent<InputField>();
  }
  Probe* AddProbe(InputStage stage, Rect area = Rect()) {
    Probe* probe = scene.CreateObject(std::string(InputStageName(stage)))->AddComponent<Probe>();
    probe->stage = stage;
    probe->area = area;
    probe->log = &log;
    return probe;
  }
  void RunGestures() {
    while (InputGestures::PendingFrames() > 0) app.Step();
    app.Step();
  }
};

}  // namespace

TEST_F(RouteTest, EachStageSeesWhoTookTheFingerForTheWholeTouch) {
  // Registered out of order: the route still runs Gizmo before Camera.
  AddProbe(InputStage::Camera);
  AddProbe(InputStage::Gizmo, Rect(200, 200, 100, 100));
  app.Step();

  struct Case {
    const char* name;
    Vector2 from, to;
    std::vector<std::string> seen;
  };
  const std::vector<Case> cases = {
      {"on the panel, then off it", {50, 300}, {350, 300},
       {"Gizmo Began UI", "Camera Began UI", "Gizmo Moved UI", "Camera Moved UI", "Gizmo Ended UI",
        "Camera Ended UI"}},
      {"on the gizmo", {250, 250}, {350, 500},
       {"Gizmo Began free mine", "Camera Began Gizmo", "Gizmo Moved Gizmo mine", "Camera Moved Gizmo",
        "Gizmo Ended Gizmo mine", "Camera Ended Gizmo"}},
      {"on the stage, then over the panel and the gizmo", {350, 500}, {50, 250},
       {"Gizmo Began free", "Camera Began free mine", "Gizmo Moved Camera", "Camera Moved Camera mine",
        "Gizmo Ended Camera", "Camera Ended Camera mine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    InputGestures::Drag(c.from, c.to, 1);
    RunGestures();
    EXPECT_EQ(log, c.seen);
    EXPECT_FALSE(InputRoute::PointerOwner(0).has_value()) << "the finger is free once lifted";
  }
}

TEST_F(RouteTest, AFocusedFieldTakesTheKeysBeforeTheHotkeys) {
  AddProbe(InputStage::Hotkeys);
  Input::SetKeyboardPresent(true);
  app.Step();
  InputGestures::KeyPress(KeyCode::W, 0);
  RunGestures();
  field->ActivateInputField();
  InputGestures::KeyPress(KeyCode::W, 0);
  RunGestures();
  EXPECT_EQ(log, (std::vector<std::string>{"Hotkeys W free", "Hotkeys W taken"}));
  EXPECT_EQ(field->Text(), "");  // a key press without typed text adds nothing

  // An earlier registered stage that takes the keys hides them from later ones.
  field->DeactivateInputField();
  log.clear();
  AddProbe(InputStage::Camera)->takeKeys = true;
  app.Step();
  InputGestures::KeyPress(KeyCode::W, 0);
  RunGestures();
  EXPECT_EQ(log, (std::vector<std::string>{"Camera W free", "Hotkeys W taken"}));
}

TEST_F(RouteTest, StepsOfOtherScenesAndOfInactiveOrDestroyedOwnersDoNotRun) {
  Probe* probe = AddProbe(InputStage::Camera);
  Scene other;
  Probe* elsewhere = other.CreateObject("Elsewhere")->AddComponent<Probe>();
  elsewhere->stage = InputStage::Hotkeys;
  elsewhere->log = &log;
  other.RunCreation();  // enables it: its step is registered
  scene.MakeCurrent();
  app.Step();

  InputGestures::Tap({350, 500});
  RunGestures();
  EXPECT_EQ(log, (std::vector<std::string>{"Camera Began free mine", "Camera Ended Camera mine"}));

  log.clear();
  probe->Owner()->SetActive(false);
  InputGestures::Tap({350, 500});
  RunGestures();
  EXPECT_TRUE(log.empty());
  scene.DestroyImmediate(probe->Owner());
  InputGestures::Tap({350, 500});
  RunGestures();
  EXPECT_TRUE(log.empty());
}

TEST_F(RouteTest, TheWheelOverThePanelIsTheUIsAndOneLayoutIsMadePerFrame) {
  app.Step();
  Input::SetMousePresent(true);
  Input::MouseMove({50, 300});
  Input::MouseWheel({0, 1});
  app.Step();
  EXPECT_EQ(InputRoute::WheelOwner(), InputStage::UI);
  EXPECT_TRUE(UI::IsPointerOverUI());
  Input::MouseMove({350, 300});
  Input::MouseWheel({0, 1});
  app.Step();
  EXPECT_FALSE(InputRoute::WheelOwner().has_value());
  EXPECT_FALSE(UI::IsPointerOverUI());

  // A drag over the panel, asked about by the camera and a probe each
  // frame: the UI is laid out once a frame all the same.
  AddProbe(InputStage::Camera);
  app.Step();
  uint64_t before = UI::LayoutCount();
  InputGestures::Drag({50, 300}, {60, 400}, 8);
  int frames = 0;
  while (InputGestures::PendingFrames() > 0) {
    app.Step();
    ++frames;
    EXPECT_TRUE(UI::IsPointerOverUI(0) || Input::TouchCount() == 0);
  }
  EXPECT_EQ(UI::LayoutCount() - before, static_cast<uint64_t>(frames));
}
