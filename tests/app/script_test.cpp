// The script runner driving a small scene of controls as the program does:
// each step at the start of a frame, then the gestures, input and the UI's
// event system.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/file_picker.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "tests/common/temp_dir.h"

using namespace tv;
using tv::app::Script;
using tv::app::ScriptError;

namespace {

// Runs Script inside the test process over a hand-made scene and records which handlers it sets
// off. SetUp binds a panel of controls to this component, which keeps one line of text per call,
// and the application's frame hooks pass each frame to the current script. Malformed text makes
// Script::Parse throw, while a step that fails during the run stops the script with an exit code
// and a message. Loading another script keeps the scene, so control values and recorded calls
// carry over until a test resets them.
struct Calls : Component {
  std::vector<std::string> seen;
  void Go() { seen.push_back("go"); }
  void Volume(float v) {
    char b[32];
    // The %g format drops trailing zeros, so 10 is recorded as "volume 10" and 2.5 as "volume
    // 2.5", the forms the cases expect.
    std::snprintf(b, sizeof b, "volume %g", static_cast<double>(v));
    seen.push_back(b);
  }
  void Mute(bool on) { seen.push_back(std::string("mute ") + (on ? "on" : "off")); }
  void Choice(int i) { seen.push_back("choice " + std::to_string(i)); }
  void Name(std::string s) { seen.push_back("name " + s); }
};

// A panel of controls; `Run` drives a script over it frame by frame.
struct ScriptFixture : ::testing::Test {
  Scene scene;
  // Built from scene, so scene has to be declared first: members are built in this order and
  // destroyed in reverse.
  Application app{scene};
  Calls* calls = nullptr;
  Slider* volume = nullptr;
  // Null until a test loads a script, which is why both frame hooks check it.
  std::unique_ptr<Script> script;

  void SetUp() override {
    Log::SetQuiet(true);
    Screen::SetSize(400, 600);
    // The hook looks at the member afresh in each frame, so a newly loaded script takes over
    // without the hooks being set again.
    app.before_frame = [this] {
      if (script) script->BeforeFrame();
    };
    app.after_frame = [this] {
      if (script) script->AfterFrame();
    };
    SceneObject* po = scene.CreateObject("Panel");
    po->AddComponent<Panel>(PanelSide::Left)->size = 300;
    calls = po->AddComponent<Calls>();
    auto add = [&](const char* name) { return scene.CreateObject(name, po->GetTransform()); };
    add("Go")->AddComponent<Button>("Go")->Bind("Calls.Go", calls, &Calls::Go);
    volume = add("Volume")->AddComponent<Slider>();
    // This range is what turns a scripted 99 into 10 in the cases below.
    volume->SetRange(0, 10);
    volume->Bind("Calls.Volume", calls, &Calls::Volume);
    add("Mute")->AddComponent<Toggle>()->Bind("Calls.Mute", calls, &Calls::Mute);
    auto* d = add("Choice")->AddComponent<Dropdown>();
    d->AddOptions(std::vector<std::string>{"A", "B", "C"});
    d->Bind("Calls.Choice", calls, &Calls::Choice);
    add("Name")->AddComponent<InputField>()->BindEndEdit("Calls.Name", calls, &Calls::Name);
    // Off and Hidden share Go's handler, so a press that wrongly got through to either would show
    // up as "go" in the recorded calls.
    auto* off = add("Off")->AddComponent<Button>("Off");
    off->SetInteractable(false);
    off->Bind("Calls.Go", calls, &Calls::Go);
    SceneObject* hidden = add("Hidden");
    hidden->AddComponent<Button>("Hidden")->Bind("Calls.Go", calls, &Calls::Go);
    hidden->SetActive(false);
    add("Caption")->AddComponent<Text>("Hello");
  }

  // Runs until the script is over (at most `max_frames` frames).
  void Run(const std::string& text, int max_frames = 200) {
    // Parsing comes before the assignment, so if the text is refused and Parse throws, the
    // previous script stays in place. File names in steps are taken relative to the current folder
    // here.
    script = std::make_unique<Script>(Script::Parse(text, "."));
    // With max_frames at 0 the script is loaded but no frame runs, for tests that step the
    // application by hand or must set something on the script first.
    for (int i = 0; i < max_frames && !script->Finished(); ++i) app.Step();
  }
};

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  // The separator goes in front of each item but the first: "mute on" and "mute off" give "mute
  // on; mute off", and an empty list gives an empty string.
  for (auto& x : v) s += (s.empty() ? "" : "; ") + x;
  return s;
}

TEST_F(ScriptFixture, StepsDriveTheHandlersAsAPersonWould) {
  struct Case {
    const char* script;
    const char* calls;
  };
  const Case cases[] = {
      {R"([{"press": "Panel/Go"}])", "go"},
      {R"([{"tap": "Panel/Go"}])", "go"},
      // Setting a slider from a script fires its handler, clamped, and only on a change.
      {R"([{"set": "Panel/Volume", "value": 2.5}, {"expect": "Panel/Volume", "value": 2.5}])", "volume 2.5"},
      {R"([{"set": "Panel/Volume", "value": 99}, {"expect": "Panel/Volume", "value": 10}])", "volume 10"},
      {R"([{"set": "Panel/Volume", "value": 3}, {"set": "Panel/Volume", "value": 3}])", "volume 3"},
      {R"([{"set": "Panel/Volume", "value": 0}])", ""},
      {R"([{"toggle": "Panel/Mute"}, {"toggle": "Panel/Mute", "value": false}, {"set": "Panel/Mute", "value": false}])",
       "mute on; mute off"},
      {R"([{"choose": "Panel/Choice", "option": "C"}, {"expect": "Panel/Choice", "value": 2}])", "choice 2"},
      {R"([{"set": "Panel/Choice", "value": 1}, {"expect": "Panel/Choice", "value": "B"}])", "choice 1"},
      {R"([{"set": "Panel/Name", "value": "Ada"}, {"expect": "Panel/Name", "value": "Ada"}])", "name Ada"},
      // Touches: a drag along the slider's track ends at its maximum.
      {R"([{"drag": [60, 0], "to": [320, 0], "frames": 4}, {"expect": "Panel/Volume", "value": 10}])", ""},
      {R"([{"expect": "Panel/Caption", "value": "Hello"}, {"expect": "Panel/Off", "interactable": false},
           {"expect": "Panel/Hidden", "active": false, "shown": false}])", ""},
  };
  // The cases share one scene and run in order, so each has to leave the controls at their
  // starting values. Were the slider still at 3 after the repeated set, the next case, which sets
  // 0 and expects no call, would record one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string script_text = c.script;
    // A drag's y is the slider's row, known only after layout.
    if (script_text.find("\"drag\"") != std::string::npos) {
      // No frame may have run yet, so the layout is done here to give the slider its place on the
      // screen before it is read.
      UI::Layout();
      std::string y = std::to_string(static_cast<int>(volume->ScreenRect().center().y));
      // The counts 7 and 8 are the lengths of the two placeholder texts and must change along with
      // them. If the row is at y = 412, "[60, 0]" becomes "[60, 412]".
      script_text.replace(script_text.find("[60, 0]"), 7, "[60, " + y + "]");
      script_text.replace(script_text.find("[320, 0]"), 8, "[320, " + y + "]");
    }
    calls->seen.clear();
    Run(script_text);
    // Fails if the frame limit in Run was reached with steps still left.
    ASSERT_TRUE(script->Finished());
    EXPECT_FALSE(script->Stopped()) << script->Error();
    std::string got = Joined(calls->seen);
    if (script_text.find("\"drag\"") != std::string::npos) {
      // A drag can report several values on its way, so this looks for the maximum among the calls
      // instead of comparing the whole list.
      EXPECT_NE(got.find("volume 10"), std::string::npos) << got;
    } else {
      EXPECT_EQ(got, c.calls);
    }
    // Put the controls back for the next case.
    volume->SetValueWithoutNotify(0);
    scene.Find("Mute")->GetComponent<Toggle>()->SetIsOnWithoutNotify(false);
    scene.Find("Choice")->GetComponent<Dropdown>()->SetValueWithoutNotify(0);
    scene.Find("Name")->GetComponent<InputField>()->SetTextWithoutNotify("");
  }
}

TEST_F(ScriptFixture, ARunStopsOnABadStepNamingTheStepAndThePath) {
  struct Case {
    const char* script;
    int code;
    const char* message;
  };
  // The codes tell two kinds of stop apart: 2 for a step that cannot be carried out as written, 1
  // for a check or screenshot that fails. An expect can end in either: a slider at 0 checked
  // against 4 gives 1, but checked against "x" gives 2. A quit step brings its own code.
  const Case cases[] = {
      {R"([{"wait": 1}, {"press": "Panel/Nope"}])", 2, "script step 2 (press \"Panel/Nope\"): no object at this path"},
      {R"([{"set": "Panel/Volume", "value": "loud"}])", 2, "script step 1 (set \"Panel/Volume\"): a value of the wrong kind"},
      {R"([{"set": "Panel/Name", "value": 3}])", 2, "wrong kind"},
      {R"([{"set": "Panel/Go", "value": 1}])", 2, "has no value to set"},
      {R"([{"toggle": "Panel/Go"}])", 2, "is a Button, not a Toggle"},
      {R"([{"choose": "Panel/Choice", "option": "Z"}])", 2, "has no option \"Z\""},
      {R"([{"press": "Panel/Off"}])", 2, "not interactable"},
      {R"([{"press": "Panel/Hidden"}])", 2, "not shown"},
      {R"([{"expect": "Panel/Volume", "value": 4}])", 1, "script step 1 (expect \"Panel/Volume\"): value is 0, expected 4"},
      {R"([{"expect": "Panel/Volume", "value": "x"}])", 2, "wrong kind"},
      {R"([{"expect_log": "never logged"}])", 1, "no log line"},
      {R"([{"screenshot": "a.png"}])", 1, "no screen to read"},
      {R"([{"quit": 7}, {"press": "Panel/Go"}])", 7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    calls->seen.clear();
    Run(c.script);
    EXPECT_TRUE(script->Stopped());
    EXPECT_EQ(script->ExitCode(), c.code);
    // The quit row has an empty message, which find matches at position 0, so this line passes for
    // it whatever the error text is.
    EXPECT_NE(script->Error().find(c.message), std::string::npos) << script->Error();
    EXPECT_TRUE(calls->seen.empty()) << "the step after a stop does not run";
  }
}

// Needs no fixture, as Parse looks only at the form of the steps: there is no scene here in which
// a path such as "A" could be found.
TEST(ScriptForm, MalformedStepsAreRefusedBeforeTheRunNamingTheStep) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"[{\"wait\": 1}", "not valid JSON"},
      {R"({"press": "A"})", "a JSON list of steps"},
      {R"([{"wait": 1}, 5])", "script step 2: a step is a JSON object"},
      {R"([{"wait": 1}, {"jump": 3}])", "script step 2: unknown step \"jump\""},
      {R"([{"press": "A", "tap": [1, 2]}])", "names two steps"},
      {R"([{"press": "A", "colour": 1}])", "script step 1 (press): unknown member \"colour\""},
      {R"([{"set": "A"}])", "missing member \"value\""},
      {R"([{"press": ""}])", "the object path of a control"},
      {R"([{"wait": -1}])", "a whole number of frames"},
      {R"([{"wait": 1.5}])", "a whole number of frames"},
      {R"([{"tap": [1]}])", "a screen point"},
      {R"([{"drag": [0, 0], "to": [1, 1], "frames": 0}])", "\"frames\" must be a whole number"},
      {R"([{"pinch": [0, 0], "from": 10, "to": -1}])", "finger distances"},
      {R"([{"key": "NoSuchKey"}])", "a key name"},
      {R"([{"key": "A", "mods": ["hyper"]}])", "\"mods\""},
      {R"([{"screenshot": "shot.jpg"}])", "ending in .png"},
      {R"([{"quit": 300}])", "an exit status from 0 to 255"},
      {R"([{"expect": "A"}])", "nothing to expect"},
      {R"([{"expect": "A", "position": [1, 2]}])", "a world point [x, y, z]"},
      {R"([{"expect": "A", "active": true, "tolerance": 1}])", "beside a number \"value\", \"near\" or \"position\""},
      {R"([{"expect_log": "x", "within": 0}])", "\"within\" must be a whole number"},
      {R"([{"drop": ""}])", "expected a file name"},
      {R"([{"controls": 3}])", "expected a file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      Script::Parse(c.script, ".");
      // Reached only when Parse returns normally, that is, when the malformed script was taken as
      // valid.
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(ScriptFixture, APositionCheckComparesTheObjectsWorldPoint) {
  scene.CreateObject("Thing")->GetTransform()->SetPosition(Vector3(1.0f, 2.0f, -3.0f));
  // The first check is 0.0004 off and passes under the default tolerance; the second is 0.1 off
  // and passes only through its own 0.2. The run further down is 0.01 off and must fail, so the
  // default has to lie between 0.0004 and 0.01.
  Run(R"([{"expect": "Thing", "position": [1, 2.0004, -3]}, {"expect": "Thing", "position": [1.1, 2, -3], "tolerance": 0.2}])");
  EXPECT_FALSE(script->Stopped()) << script->Error();
  Run(R"([{"expect": "Thing", "position": [1, 2.01, -3]}])");
  EXPECT_EQ(script->ExitCode(), Script::kCheckFailed);
  EXPECT_NE(script->Error().find("position is [1, 2, -3]"), std::string::npos) << script->Error();
}

// A check "within" N frames waits for the app; it fails once N frames have
// passed without it holding.
TEST_F(ScriptFixture, ChecksWithinAFewFramesWaitForTheApp) {
  struct Later : Component {
    int frames = 0;
    void Update() override {
      // The equality test makes this log once, in the component's fourth update, well inside the
      // ten frames the check allows.
      if (++frames == 4) Log::Info("ready now");
    }
  };
  Later* later = scene.CreateObject("Later")->AddComponent<Later>();
  Run(R"([{"expect_log": "ready now", "within": 10}, {"press": "Panel/Go"}])");
  EXPECT_FALSE(script->Stopped()) << script->Error();
  EXPECT_EQ(Joined(calls->seen), "go");
  later->frames = 100;
  Run(R"([{"expect_log": "never", "within": 3}, {"press": "Panel/Go"}])");
  EXPECT_EQ(script->ExitCode(), Script::kCheckFailed);
  EXPECT_NE(script->Error().find("within 3 frames"), std::string::npos) << script->Error();
  // Still the single "go" of the first run, since the list was not cleared; a press after the
  // failed check would have made it "go; go".
  EXPECT_EQ(Joined(calls->seen), "go");
}

TEST_F(ScriptFixture, ADropGoesToThePickerAndAListingToAFile) {
  test::TempDir tmp("tolvane-script");
  std::vector<std::string> dropped;
  EventToken t = FilePicker::Dropped.Subscribe([&](const std::string& p) { dropped.push_back(p); });
  // Loaded directly and not through Run, because both file names have to be taken relative to the
  // temporary folder.
  script = std::make_unique<Script>(Script::Parse(R"([{"drop": "a.vrm"}, {"controls": "list.txt"}])", tmp.Path()));
  app.RunFrames(3);
  // The handler holds a reference to the local list, so it has to be removed before the list goes
  // out of scope.
  FilePicker::Dropped.Unsubscribe(t);
  // No a.vrm was created: the drop passes on the joined path without needing the file to be there.
  EXPECT_EQ(dropped, (std::vector<std::string>{(tmp.Path() / "a.vrm").string()}));
  std::string listing = Files::ReadText(tmp.Path() / "list.txt");
  // The tab at the end closes the handler's column, so a longer handler name would not match. The
  // hidden row is matched up to its newline, which fixes its remaining columns too.
  EXPECT_NE(listing.find("Panel/Go\tButton\t-\tshown\tCalls.Go\t"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Panel/Hidden\tButton\t-\thidden\tCalls.Go\tHidden\t-\t-\n"), std::string::npos) << listing;
}

TEST_F(ScriptFixture, WaitsHoldTheNextStepAndGesturesFinishFirst) {
  Run(R"([{"wait": 3}, {"press": "Panel/Go"}])", 0);
  // With a wait of 3 the first four frames record nothing and the fifth records the press, so a
  // shift of one frame either way fails the test.
  for (int frame = 1; frame <= 4; ++frame) {
    app.Step();
    EXPECT_EQ(calls->seen.size(), 0u) << "frame " << frame;
  }
  app.Step();
  EXPECT_EQ(calls->seen.size(), 1u);
  EXPECT_TRUE(script->Finished());

  // A drag takes its frames before the next step runs.
  calls->seen.clear();
  // The drag starts at x = 500, beyond the 400 pixel wide screen, so it meets none of the panel's
  // controls and the press is the only call recorded.
  Run(R"([{"drag": [500, 500], "to": [520, 500], "frames": 5}, {"press": "Panel/Go"}])", 0);
  int frames = 0;
  while (calls->seen.empty() && frames < 50) {
    app.Step();
    ++frames;
  }
  EXPECT_GE(frames, 7) << "down, five moves, up, then the press";
}

TEST_F(ScriptFixture, AScreenshotIsWrittenOnceTheFrameIsDrawn) {
  test::TempDir tmp("tolvane-script");
  const std::filesystem::path& dir = tmp.Path();
  int reads = 0;
  std::string text = R"([{"screenshot": "shot.png"}, {"screenshot": "missing/deeper/x.png"}])";
  script = std::make_unique<Script>(Script::Parse(text, dir));
  // Stands in for reading back a drawn frame. Without this function a screenshot step stops with
  // "no screen to read".
  script->read_screen = [&] {
    ++reads;
    return Image(8, 4, Rgba8{10, 200, 30, 255});
  };
  app.Step();
  // One read per frame: the second screenshot step waits for the next Step.
  EXPECT_EQ(reads, 1);
  Image back = LoadImageFile(dir / "shot.png");
  EXPECT_EQ(back.Width(), 8);
  // PNG is lossless, so the colour comes back exactly as it was handed over.
  EXPECT_EQ(back.At(3, 2).g, 200);
  EXPECT_TRUE(Log::Contains("shot.png"));
  // A file that cannot be written stops the run, naming the step.
  app.Step();
  EXPECT_TRUE(script->Stopped());
  EXPECT_EQ(script->ExitCode(), Script::kCheckFailed);
  EXPECT_NE(script->Error().find("script step 2 (screenshot"), std::string::npos) << script->Error();

  // A screen that cannot be read stops it as well.
  Run(R"([{"screenshot": "y.png"}])", 0);
  // Run made a new Script, so the reader has to be set again on this one. The return type is
  // spelled out because a body that only throws would be deduced as void.
  script->read_screen = []() -> Image { throw PlatformError("no pixels"); };
  app.Step();
  EXPECT_EQ(script->ExitCode(), Script::kCheckFailed);
  EXPECT_NE(script->Error().find("no pixels"), std::string::npos);
}

}  // namespace
