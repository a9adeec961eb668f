// The widget model: firing rules, groups, bindings, layout, the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"

using namespace tv;

namespace {

// The scene is declared before the application because the application is built from it. Screen,
// Input and UI are reached through static calls and outlive a test, so a test that hides the UI or
// adds a keyboard puts that back itself.
struct UIFixture : ::testing::Test {
  Scene scene;
  Application app{scene};
  void SetUp() override {
    Log::SetQuiet(true);
    // Set again for each test, since one of them narrows the screen. The rectangles expected in
    // the layout tests follow from 400 x 600.
    Screen::SetSize(400, 600);
  }
  // A root panel on `side` with its own object.
  Panel* MakePanel(const std::string& name, PanelSide side, float size = 0) {
    SceneObject* o = scene.CreateObject(name);
    Panel* p = o->AddComponent<Panel>(side);
    // The thickness of the docked strip: a width for Left and Right, a height for Top and Bottom.
    p->size = size;
    return p;
  }
  // Makes a child object under the parent's and puts the control on it. Children are laid out in
  // the order they were added, so the order of these calls matters to the layout tests.
  template <typename T>
  T* Add(const std::string& name, Component* parent) {
    return scene.CreateObject(name, parent->GetTransform())->AddComponent<T>();
  }
  void Frames(int n) { app.RunFrames(n); }
  // The gesture is only queued by the first call. The frames after it let the event system see
  // both the press and the release, which a click needs.
  void TapAt(Vector2 p) {
    InputGestures::Tap(p);
    Frames(3);
  }
};

// Records what a control's handler was called with.
struct Handlers : Component {
  // Calls are kept as text in the order they came, so one comparison checks which handlers ran,
  // with what value and in what order.
  std::vector<std::string> calls;
  void OnClick() { calls.push_back("click"); }
  void OnFloat(float v) { calls.push_back("f" + std::to_string(v)); }
  void OnBool(bool v) { calls.push_back(v ? "on" : "off"); }
  void OnInt(int v) { calls.push_back("i" + std::to_string(v)); }
  void OnText(std::string v) { calls.push_back("t:" + v); }
  void OnEnd(std::string v) { calls.push_back("end:" + v); }
};

}  // namespace

// ---------------------------------------------------------------- firing rules

TEST_F(UIFixture, FiringRulesTable) {
  // Each case: how to make the control, what to set, whether the handler
  // runs and the value afterwards.
  struct Case {
    const char* name;
    std::function<void(Slider&)> prepare;
    float set;
    bool fires;
    float after;
  };
  // A new slider is at 0 with a range of 0 to 1. Clamping and rounding come before the comparison
  // with the old value: 9 becomes 1, and if the slider is at 1 already nothing fires. The last two
  // rows show that a value set from code fires even where the user could not move the slider.
  const std::vector<Case> cases = {
      {"same value", [](Slider& s) { s.SetValueWithoutNotify(0.5f); }, 0.5f, false, 0.5f},
      {"new value", [](Slider&) {}, 0.25f, true, 0.25f},
      {"beyond the range is clamped", [](Slider&) {}, 7.0f, true, 1.0f},
      {"clamped to the value it has", [](Slider& s) { s.SetValueWithoutNotify(1.0f); }, 9.0f, false, 1.0f},
      {"whole numbers round", [](Slider& s) { s.SetRange(0, 10); s.SetWholeNumbers(true); }, 3.6f, true, 4.0f},
      {"not a number is ignored", [](Slider&) {}, std::nanf(""), false, 0.0f},
      {"on an inactive object", [](Slider& s) { s.Owner()->SetActive(false); }, 0.75f, true, 0.75f},
      {"interactable off", [](Slider& s) { s.SetInteractable(false); }, 0.75f, true, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = scene.CreateObject("S");
    auto* s = o->AddComponent<Slider>();
    // Runs before the listener is added, so events caused by the preparation itself are not
    // counted.
    c.prepare(*s);
    int fired = 0;
    float got = -1;
    s->onValueChanged.AddListener([&](float v) {
      ++fired;
      got = v;
    });
    s->SetValue(c.set);
    EXPECT_EQ(fired, c.fires ? 1 : 0);
    EXPECT_FLOAT_EQ(s->Value(), c.after);
    if (c.fires) {
      // Only checked when the handler ran, since otherwise got still holds its starting value of
      // -1.
      EXPECT_FLOAT_EQ(got, c.after);
    }
    scene.DestroyImmediate(o);
  }
}

TEST_F(UIFixture, EveryKindFiresOnChangeOnlyAndWithoutNotifyNever) {
  SceneObject* o = scene.CreateObject("Controls");
  auto* h = o->AddComponent<Handlers>();
  auto* t = o->AddComponent<Toggle>();
  auto* d = o->AddComponent<Dropdown>();
  auto* f = o->AddComponent<InputField>();
  auto* cp = o->AddComponent<ColorPicker>();
  t->Bind("Handlers.OnBool", h, &Handlers::OnBool);
  d->Bind("Handlers.OnInt", h, &Handlers::OnInt);
  f->BindValueChanged("Handlers.OnText", h, &Handlers::OnText);
  int colours = 0;
  cp->onColorChanged.AddListener([&](Color) { ++colours; });
  // The options must be there before a value is set, because the value is clamped to the last
  // index: with three of them 99 becomes 2.
  d->AddOptions({"a", "b", "c"});

  t->SetIsOn(true);
  t->SetIsOn(true);
  t->SetIsOnWithoutNotify(false);
  d->SetValue(2);
  d->SetValue(2);
  d->SetValue(99);  // clamped to 2: no change
  // Goes back to 0 without a call. The value check below proves that the change was made, and the
  // list of calls proves that it was silent.
  d->SetValueWithoutNotify(0);
  f->SetText("x");
  f->SetText("x");
  cp->SetColor(Color(1, 0, 0, 1));
  cp->SetColor(Color(1, 0, 0, 1));
  cp->SetColorWithoutNotify(Color(0, 1, 0, 1));
  EXPECT_EQ(h->calls, (std::vector<std::string>{"on", "i2", "t:x"}));
  EXPECT_EQ(colours, 1);
  EXPECT_EQ(d->Value(), 0);
  EXPECT_FALSE(t->IsOn());
}

TEST_F(UIFixture, PressIsRefusedWhenHiddenOrNotInteractable) {
  Panel* p = MakePanel("P", PanelSide::Left);
  auto* b = Add<Button>("B", p);
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(b->Press());
  // From here each step turns off one condition and restores it before the next, so every refusal
  // has a single cause.
  b->SetInteractable(false);
  EXPECT_FALSE(b->Press());
  b->SetInteractable(true);
  // The button itself is interactable here. Its panel alone is enough to refuse the press.
  p->interactable = false;
  EXPECT_FALSE(b->Press());
  p->interactable = true;
  b->Owner()->SetActive(false);
  EXPECT_FALSE(b->Press());
  b->Owner()->SetActive(true);
  // This switch is shared by all of the UI and not tied to the scene, so it has to be set back for
  // the tests that follow.
  UI::SetShown(false);
  EXPECT_FALSE(b->Press());
  UI::SetShown(true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIFixture, ToggleGroupKeepsOneOn) {
  SceneObject* g = scene.CreateObject("Group");
  auto* group = g->AddComponent<ToggleGroup>();
  std::vector<Toggle*> ts;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    auto* t = scene.CreateObject("T" + std::to_string(i), g->GetTransform())->AddComponent<Toggle>();
    t->SetGroup(group);
    // The index is captured by value because it changes with each turn of the loop, while the log
    // is shared by reference.
    t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    ts.push_back(t);
  }
  ts[0]->SetIsOn(true);
  ts[2]->SetIsOn(true);
  // The group switches the old toggle off, and its handler runs, before the new toggle reports
  // that it is on.
  EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
  // The last one on cannot be switched off.
  ts[2]->SetIsOn(false);
  EXPECT_TRUE(ts[2]->IsOn());
  group->allowSwitchOff = true;
  ts[2]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(group->Toggles().size(), 3u);

  // A copy of the group holds copies of its toggles.
  ts[1]->SetIsOnWithoutNotify(true);
  // Toggle 1 is on when the group is copied, so its copy starts on as well. Switching on another
  // copy must turn off that copy and leave the original on, which holds only if the copied toggles
  // belong to the copied group.
  SceneObject* copy = scene.Instantiate(g);
  auto* cgroup = copy->GetComponent<ToggleGroup>();
  auto copies = cgroup->Toggles();
  ASSERT_EQ(copies.size(), 3u);
  copies[0]->SetIsOn(true);
  EXPECT_FALSE(copies[1]->IsOn());
  EXPECT_TRUE(ts[1]->IsOn());
}

TEST_F(UIFixture, BindingsAreCopiedToTheCopysComponents) {
  SceneObject* tpl = scene.CreateTemplate("Item");
  auto* h = tpl->AddComponent<Handlers>();
  auto* b = tpl->AddComponent<Button>();
  // A binding names a component and a method, so a copy can point it at its own component. A
  // listener is a bare function with nothing to redirect, and the copy does not get it.
  b->Bind("Handlers.OnClick", h, &Handlers::OnClick);
  int listener = 0;
  b->onClick.AddListener([&] { ++listener; });
  SceneObject* copy = scene.Instantiate(tpl);
  auto* cb = copy->GetComponent<Button>();
  EXPECT_EQ(cb->HandlerLabels(), std::vector<std::string>{"Handlers.OnClick"});
  // Invokes the event directly, so the checks that Press makes play no part.
  cb->onClick.Invoke();
  EXPECT_EQ(copy->GetComponent<Handlers>()->calls, std::vector<std::string>{"click"});
  EXPECT_TRUE(h->calls.empty());
  EXPECT_EQ(listener, 0);  // listeners stay with the original

  // A handler whose object was destroyed is skipped.
  scene.DestroyImmediate(copy);
  SceneObject* other = scene.CreateObject("Other");
  auto* ob = other->AddComponent<Button>();
  SceneObject* target = scene.CreateObject("Target");
  auto* th = target->AddComponent<Handlers>();
  ob->Bind("Handlers.OnClick", th, &Handlers::OnClick);
  // The target sits on an object of its own, so the button and its binding outlive it. The binding
  // must find out that the component is gone before it calls the method.
  scene.DestroyImmediate(target);
  ob->onClick.Invoke();  // no crash
}

TEST_F(UIFixture, InputFieldFiltersByContentType) {
  struct Case {
    InputField::ContentType type;
    // Counted in characters, with 0 for no limit.
    int limit;
    const char* in;
    const char* out;
  };
  using CT = InputField::ContentType;
  // A minus sign is kept only at the front and a decimal point only the first time. With a limit
  // of 3 the accented row keeps four bytes, because its second character takes two. The literal
  // with the invalid byte is split in two because the b would otherwise be read as a further hex
  // digit.
  const std::vector<Case> cases = {
      {CT::Standard, 0, "ab\tc", "abc"},
      {CT::IntegerNumber, 0, "-12-3a", "-123"},
      {CT::DecimalNumber, 0, "1.2.3", "1.23"},
      {CT::Alphanumeric, 0, "a-b_c9", "abc9"},
      {CT::Pin, 4, "123456", "1234"},
      {CT::EmailAddress, 0, "a b@c.d", "ab@c.d"},
      {CT::Standard, 3, "h\xC3\xA9llo", "h\xC3\xA9l"},  // the limit counts characters
      {CT::Standard, 0, "a\xFF" "b", "ab"},              // invalid UTF-8 dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    auto* f = scene.CreateObject("F")->AddComponent<InputField>();
    // The type and the limit must be set before the text, since SetText filters by what they are
    // at that moment.
    f->contentType = c.type;
    f->characterLimit = c.limit;
    f->SetText(c.in);
    EXPECT_EQ(f->Text(), c.out);
    // Filtered text must pass the filter itself, so setting it a second time would drop nothing.
    EXPECT_TRUE(f->Accepts(c.out));
  }
  auto* pw = scene.CreateObject("Pw")->AddComponent<InputField>();
  pw->contentType = CT::Password;
  pw->SetText("secret");
  EXPECT_EQ(pw->DisplayText(), "******");
  // The value shown to others must not give the password away either, not even as part of a longer
  // text.
  EXPECT_EQ(pw->ValueText().find("secret"), std::string::npos);
}

// ---------------------------------------------------------------- layout

TEST_F(UIFixture, RootPanelsDockAndControlsStack) {
  // Panels dock in the order they were created, each taking its strip from what is left. Left
  // takes 100 of the width, Top then gets the other 300 at y = 600 - 50 = 550, and Right gets only
  // the 550 below Top, at x = 400 - 120 = 280. The y axis points up.
  Panel* left = MakePanel("Left", PanelSide::Left, 100);
  Panel* top = MakePanel("Top", PanelSide::Top, 50);
  Panel* right = MakePanel("Right", PanelSide::Right, 120);
  auto* a = Add<Button>("A", left);
  auto* hidden = Add<Button>("Hidden", left);
  auto* b = Add<Button>("B", left);
  hidden->Owner()->SetActive(false);
  UI::Layout();
  EXPECT_EQ(left->ScreenRect(), Rect(0, 0, 100, 600));
  EXPECT_EQ(top->ScreenRect(), Rect(100, 550, 300, 50));
  EXPECT_EQ(right->ScreenRect(), Rect(280, 0, 120, 550));
  // Stacked from the top inside the padding; the inactive one takes no room.
  Rect ra = a->ScreenRect(), rb = b->ScreenRect();
  // The panel's padding is 8 on each side: the top edge is at 600 - 8 = 592 and the width is 100 -
  // 16 = 84.
  EXPECT_FLOAT_EQ(ra.yMax(), 592.0f);
  EXPECT_FLOAT_EQ(ra.x, 8.0f);
  EXPECT_FLOAT_EQ(ra.width, 84.0f);
  // B follows A directly, one spacing below, although the hidden button was created between them.
  EXPECT_FLOAT_EQ(rb.yMax(), ra.y - left->spacing);
  EXPECT_FALSE(hidden->IsShown());
  EXPECT_TRUE(a->IsShown());
}

TEST_F(UIFixture, CaptionsShareTheControlsRectangleAndLeadToIt) {
  Panel* p = MakePanel("P", PanelSide::Left, 200);
  auto* b = Add<Button>("B", p);
  auto* caption = scene.CreateObject("Label", b->GetTransform())->AddComponent<Text>("Save");
  UI::Layout();
  EXPECT_EQ(caption->ScreenRect(), b->ScreenRect());
  EXPECT_EQ(caption->DecoratedControl(), b);
  EXPECT_EQ(b->CaptionText(), "Save");
  // The caption covers the same point, but a pointer there must reach the button and not the text.
  EXPECT_EQ(UI::ControlAt(b->ScreenRect().center()), b);
}

TEST_F(UIFixture, IconsStandAtTheLeadingEdgeAndTheCaptionAfterThem) {
  Panel* p = MakePanel("P", PanelSide::Left, 200);
  auto* b = Add<Button>("Row", p);
  auto* icon = scene.CreateObject("Mark", b->GetTransform())->AddComponent<UIImage>();
  // Only the width is given. The icon comes out square, so this sets its height too.
  icon->preferredWidth = 18;
  auto* label = scene.CreateObject("Label", b->GetTransform())->AddComponent<Text>("English");
  UI::Layout();
  Rect r = b->ScreenRect(), ri = icon->ScreenRect(), rl = label->ScreenRect();
  EXPECT_FLOAT_EQ(ri.width, 18.0f);
  EXPECT_FLOAT_EQ(ri.height, 18.0f);
  EXPECT_NEAR(ri.center().y, r.center().y, 0.5f);
  EXPECT_GT(ri.x, r.x);
  // The label gives up the icon's room on the left and still runs to the right edge of the row.
  EXPECT_GE(rl.x, ri.xMax());
  EXPECT_FLOAT_EQ(rl.xMax(), r.xMax());
  EXPECT_EQ(UI::ControlAt(ri.center()), b);
}

// A row whose items cannot all get the room their words need breaks into
// lines; a bar of a fixed height grows by one height per line.
TEST_F(UIFixture, RowsBreakIntoLinesRatherThanSqueezeTheirWords) {
  Screen::SetSize(300, 600);
  Panel* bar = MakePanel("Bar", PanelSide::Bottom, 40);
  bar->direction = LayoutDirection::Horizontal;
  // Leaves 292 of the 300 pixels for the buttons. Four in a line would get at most 73 each, less
  // than the 75 asked for below.
  bar->padding = 4;
  std::vector<Button*> buttons;
  for (const char* c : {"Background", "Position", "Light", "Toon", "Wind", "Model"}) {
    buttons.push_back(Add<Button>(c, bar));
    buttons.back()->caption = c;
  }
  Panel* left = MakePanel("Left", PanelSide::Left, 300);
  // This inner panel has no side. It is laid out as an item of the left panel and not docked to
  // the screen.
  SceneObject* row = scene.CreateObject("Row", left->Owner()->GetTransform());
  auto* rp = row->AddComponent<Panel>();
  rp->direction = LayoutDirection::Horizontal;
  auto* a = Add<Button>("A", rp);
  auto* b = Add<Button>("B", rp);
  UI::Layout();

  // "Background" at 16 points needs about 80 pixels: two or three a line.
  EXPECT_GT(bar->ScreenRect().height, 40.0f * 1.5f);
  // Buttons in one line share the same top edge, so the number of different tops is the number of
  // lines.
  std::vector<float> line_tops;
  for (Button* x : buttons) {
    Rect r = x->ScreenRect();
    EXPECT_GE(r.width, 75.0f) << x->Owner()->Name();
    EXPECT_TRUE(bar->ScreenRect().Contains(r.center()));
    if (std::find(line_tops.begin(), line_tops.end(), r.yMax()) == line_tops.end()) line_tops.push_back(r.yMax());
    for (Button* y : buttons)
      if (x != y) EXPECT_FALSE(r.Overlaps(y->ScreenRect())) << x->Owner()->Name() << " / " << y->Owner()->Name();
  }
  EXPECT_GE(line_tops.size(), 2u);
  EXPECT_LE(line_tops.size(), 3u);
  // Lines are as even as they fit: no line holds a lone leftover.
  for (float top : line_tops)
    EXPECT_GE(std::count_if(buttons.begin(), buttons.end(), [&](Button* x) { return x->ScreenRect().yMax() == top; }), 2);
  // Items that fit stay on one line, sharing it.
  EXPECT_EQ(a->ScreenRect().y, b->ScreenRect().y);
  EXPECT_FLOAT_EQ(a->ScreenRect().width, b->ScreenRect().width);
}

TEST(UIScale, FollowsTheScreenSoThePanelsKeepTheirProportions) {
  // The portrait rows fit the smaller of width / 540 and height / 960, the landscape rows that of
  // width / 1280 and height / 720, held between 0.75 and 4. For example, 540 x 700 gives 700 / 960
  // = 0.73, which is raised to 0.75.
  struct Case {
    int w, h;
    float ratio, scale;
  } cases[] = {
      {540, 960, 1, 1.0f},    {1080, 1920, 1, 2.0f}, {360, 640, 1, 0.75f},  // never below 0.75
      {1280, 720, 1, 1.0f},   {1920, 1080, 1, 1.5f}, {1080, 1920, 2, 2.0f},  // a HiDPI window of 540 x 960 points
      {540, 700, 1, 0.75f},   {20000, 20000, 1, 4.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(UI::ScaleForScreen(c.w, c.h, c.ratio), c.scale) << c.w << "x" << c.h << " at " << c.ratio;
}

TEST_F(UIFixture, OverTheUI) {
  Panel* p = MakePanel("P", PanelSide::Left, 100);
  auto* b = Add<Button>("B", p);
  UI::Layout();
  Vector2 on = b->ScreenRect().center();
  EXPECT_TRUE(UI::IsPointerOverUI(on));
  EXPECT_TRUE(UI::IsPointerOverUI(Vector2(50, 5)));   // the panel blocks the pointer
  EXPECT_FALSE(UI::IsPointerOverUI(Vector2(250, 300)));  // beside it
  // Without blocking, the bare area of the panel lets the pointer through, but the controls on it
  // still count as UI.
  p->blocksPointer = false;
  EXPECT_FALSE(UI::IsPointerOverUI(Vector2(50, 5)));
  EXPECT_TRUE(UI::IsPointerOverUI(on));
  UI::SetShown(false);
  EXPECT_FALSE(UI::IsPointerOverUI(on));
  UI::SetShown(true);

  // By finger: a scripted tap on the control is over the UI, one beside is not.
  bool over_on = false, over_beside = false;
  InputGestures::Tap(on);
  InputGestures::Tap(Vector2(250, 300));
  // Both taps begin in this one frame, in the order they were queued, and the touches are still
  // there to be read after it.
  Frames(1);
  ASSERT_EQ(Input::TouchCount(), 2);
  // This form takes a finger's id and looks up where that finger is, so an id that is not on the
  // screen is not over the UI.
  over_on = UI::IsPointerOverUI(Input::GetTouch(0).fingerId);
  over_beside = UI::IsPointerOverUI(Input::GetTouch(1).fingerId);
  EXPECT_TRUE(over_on);
  EXPECT_FALSE(over_beside);
  EXPECT_FALSE(UI::IsPointerOverUI(77));  // no such finger
}

TEST_F(UIFixture, ScrollViewClipsAndScrolls) {
  Panel* p = MakePanel("P", PanelSide::Left, 200);
  auto* sv = Add<ScrollView>("List", p);
  sv->preferredHeight = 100;
  std::vector<Button*> items;
  for (int i = 0; i < 10; ++i) {
    auto* b = Add<Button>("Item", sv);
    b->preferredHeight = 30;
    items.push_back(b);
  }
  UI::Layout();
  // Ten items of 30 and nine gaps of 4 make 336, of which 100 are in view, so 236 are left to
  // scroll.
  EXPECT_FLOAT_EQ(sv->MaxScroll(), 10 * 30 + 9 * 4 - 100);
  // The last item starts 9 * 34 = 306 below the top of the list, well outside the 100 in view, so
  // clipping leaves nothing of it.
  EXPECT_LE(items[9]->VisibleRect().height, 0.0f);
  // A drag up the list scrolls it and presses nothing.
  int clicks = 0;
  for (auto* b : items) b->onClick.AddListener([&] { ++clicks; });
  Vector2 c = sv->ScreenRect().center();
  // The drag starts in the middle of the list, on top of the items. Once it scrolls, the release
  // must not count as a click on any of them. Moving up by 60 raises the offset by 60.
  InputGestures::Drag(c, c + Vector2(0, 60), 4);
  Frames(7);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(sv->ScrollOffset(), 60.0f, 1.0f);
  // Far past the end, so the offset is held at 236. The last item then lies from 70 to 100 below
  // the top, just inside the view.
  sv->SetScrollOffset(1e6f);
  UI::Layout();
  EXPECT_FLOAT_EQ(sv->ScrollOffset(), sv->MaxScroll());
  EXPECT_GT(items[9]->VisibleRect().height, 0.0f);
}

TEST_F(UIFixture, PathsNameOneObject) {
  SceneObject* root = scene.CreateObject("Canvas");
  SceneObject* a = scene.CreateObject("Row", root->GetTransform());
  SceneObject* b = scene.CreateObject("Row", root->GetTransform());
  SceneObject* btn = scene.CreateObject("Go", b->GetTransform());
  // An index is written only where siblings share a name, and counts from 0 among them. Canvas and
  // Go are unique and get none.
  EXPECT_EQ(UI::PathOf(btn), "Canvas/Row[1]/Go");
  EXPECT_EQ(UI::PathOf(a), "Canvas/Row[0]");
  EXPECT_EQ(UI::FindByPath("Canvas/Row[1]/Go"), btn);
  EXPECT_EQ(UI::FindByPath("Canvas/Row"), nullptr);  // ambiguous
  EXPECT_EQ(UI::FindByPath("Canvas/Row[2]"), nullptr);
  EXPECT_EQ(UI::FindByPath("Nope"), nullptr);
  b->SetActive(false);
  EXPECT_EQ(UI::FindByPath("Canvas/Row[1]/Go"), btn);  // inactive objects too
}

// ---------------------------------------------------------------- the event system

TEST_F(UIFixture, TapsPressControls) {
  Panel* p = MakePanel("P", PanelSide::Left, 200);
  // The handlers sit on the panel's object and serve all three controls, so the log shows which
  // taps got through and in what order.
  auto* h = p->Owner()->AddComponent<Handlers>();
  auto* b = Add<Button>("B", p);
  auto* t = Add<Toggle>("T", p);
  auto* off = Add<Button>("Off", p);
  b->Bind("Handlers.OnClick", h, &Handlers::OnClick);
  t->Bind("Handlers.OnBool", h, &Handlers::OnBool);
  off->Bind("Handlers.OnClick", h, &Handlers::OnClick);
  off->SetInteractable(false);
  UI::Layout();
  TapAt(b->ScreenRect().center());
  TapAt(t->ScreenRect().center());
  TapAt(off->ScreenRect().center());
  TapAt(Vector2(300, 300));
  EXPECT_EQ(h->calls, (std::vector<std::string>{"click", "on"}));
  // Pressed down on the button, released beside it: no click.
  Vector2 c = b->ScreenRect().center();
  // Leaves the 200 wide panel at the same height before the release. The click is dropped, and the
  // button must not stay pressed either.
  InputGestures::Drag(c, Vector2(300, c.y), 1);
  Frames(4);
  EXPECT_EQ(h->calls.size(), 2u);
  EXPECT_FALSE(b->IsPressed());
}

TEST_F(UIFixture, SliderFollowsTheFinger) {
  Panel* p = MakePanel("P", PanelSide::Left, 216);
  auto* s = Add<Slider>("S", p);
  s->SetRange(0, 100);
  UI::Layout();
  Rect r = s->ScreenRect();
  // The slider is 216 - 16 = 200 wide, so 10 pixels in would be a value of 5 if the track filled
  // it. The value expected is about 0, since the track starts further in than the rectangle does.
  Vector2 from(r.x + 10, r.center().y);
  InputGestures::Drag(from, Vector2(r.center().x, r.center().y), 3);
  // The press alone already sets the value, before the finger has moved. The frames after this
  // carry it to the middle, which is 50.
  Frames(1);
  EXPECT_NEAR(s->Value(), 0.0f, 1.0f);
  Frames(4);
  EXPECT_NEAR(s->Value(), 50.0f, 1.0f);
}

TEST_F(UIFixture, DropdownOpensAndChooses) {
  Panel* p = MakePanel("P", PanelSide::Top, 100);
  auto* d = Add<Dropdown>("D", p);
  d->AddOptions({"Low", "Medium", "High"});
  std::vector<int> got;
  d->onValueChanged.AddListener([&](int v) { got.push_back(v); });
  UI::Layout();
  TapAt(d->ScreenRect().center());
  ASSERT_TRUE(d->IsExpanded());
  EXPECT_TRUE(UI::IsPointerOverUI(Vector2(1, 1)));  // an open list catches everything
  // Asked for while the list is open. Options count from 0, so 2 is High.
  TapAt(UI::DropdownOptionRect(2).center());
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(got, std::vector<int>{2});
  EXPECT_EQ(d->CaptionText(), "High");
  // A tap outside the open list closes it without choosing.
  TapAt(d->ScreenRect().center());
  // The panel is at the top of the screen and this point near the bottom right corner, away from
  // both the field and its list.
  TapAt(Vector2(390, 10));
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(UIFixture, InputFieldTakesTypingAndEnds) {
  Input::SetKeyboardPresent(true);
  Panel* p = MakePanel("P", PanelSide::Left, 200);
  auto* f = Add<InputField>("F", p);
  auto* h = p->Owner()->AddComponent<Handlers>();
  f->BindEndEdit("Handlers.OnEnd", h, &Handlers::OnEnd);
  f->SetTextWithoutNotify("ab");
  UI::Layout();
  TapAt(f->ScreenRect().center());
  ASSERT_TRUE(f->IsFocused());
  // The backspace is part of the typed text and handled in order: ab becomes abcd and then loses
  // the d.
  Input::Text("cd\b");
  Frames(1);
  EXPECT_EQ(f->Text(), "abc");
  // Return ends the edit: the field loses focus and the end handler gets the finished text.
  InputGestures::KeyPress(KeyCode::Return, 0);
  Frames(2);
  EXPECT_FALSE(f->IsFocused());
  EXPECT_EQ(h->calls, std::vector<std::string>{"end:abc"});
  // Escape puts back the text it had when focused.
  TapAt(f->ScreenRect().center());
  Input::Text("zz");
  Frames(1);
  InputGestures::KeyPress(KeyCode::Escape, 0);
  Frames(2);
  EXPECT_EQ(f->Text(), "abc");
  // Only the last call is looked at, so this holds whether or not Escape reports an end. What it
  // rules out is an end with the abandoned text abczz.
  EXPECT_EQ(h->calls.back(), "end:abc");
  Input::SetKeyboardPresent(false);
}

TEST_F(UIFixture, ControlVPastesAndControlCCopiesTheFocusedField) {
  Input::SetKeyboardPresent(true);
  Panel* p = MakePanel("P", PanelSide::Left, 200);
  auto* f = Add<InputField>("F", p);
  f->contentType = InputField::ContentType::IntegerNumber;
  UI::Layout();
  TapAt(f->ScreenRect().center());
  ASSERT_TRUE(f->IsFocused());
  // The line break and the x are not allowed in a whole number, so 39, 5 and 39 join up to 39539.
  AppServices::SetClipboardText("39\r\n5x39");
  InputGestures::KeyPress(KeyCode::V, kModControl);
  Frames(2);
  EXPECT_EQ(f->Text(), "39539") << "pasted text is filtered like typing";
  InputGestures::KeyPress(KeyCode::V, 0);
  Frames(2);
  EXPECT_EQ(f->Text(), "39539") << "V alone pastes nothing";
  AppServices::SetClipboardText("");
  // The command key works as well as control. The clipboard was emptied first, so the text found
  // there must come from this key press.
  InputGestures::KeyPress(KeyCode::C, kModCommand);
  Frames(2);
  EXPECT_EQ(AppServices::ClipboardText(), "39539");
  // A password is never copied out.
  f->contentType = InputField::ContentType::Password;
  // A marker text. Finding it unchanged shows that the copy wrote nothing at all, not even the
  // masked form.
  AppServices::SetClipboardText("kept");
  InputGestures::KeyPress(KeyCode::C, kModControl);
  Frames(2);
  EXPECT_EQ(AppServices::ClipboardText(), "kept");
  Input::SetKeyboardPresent(false);
}

TEST_F(UIFixture, ColorPickerSquareAndHueBar) {
  Panel* p = MakePanel("P", PanelSide::Left, 216);
  auto* cp = Add<ColorPicker>("C", p);
  cp->SetColor(Color(1, 0, 0, 1));
  UI::Layout();
  Rect sv = cp->SVRect();
  // Saturation grows to the right and value grows upwards. The point is kept 0.01 inside the edges
  // so that it still lies in the square.
  cp->PointerAt(Vector2(sv.xMax() - 0.01f, sv.yMax() - 0.01f), true);  // full saturation and value
  EXPECT_NEAR(cp->GetColor().r, 1.0f, 0.02f);
  // Black has no hue of its own, so the picker must keep the hue apart from the colour or it would
  // be lost here.
  cp->PointerAt(Vector2(sv.x, sv.y + 0.01f), false);  // black, hue kept
  EXPECT_NEAR(cp->GetColor().r, 0.0f, 0.02f);
  EXPECT_FLOAT_EQ(cp->H(), 0.0f);
  Rect hue = cp->HueRect();
  // The step before left the value near 0, where every hue looks black. Full saturation and value
  // are needed for the hue bar to show in the colour.
  cp->SetHSV(0.0f, 1.0f, 1.0f);
  // A third of the way up the bar is a hue of 1/3, or 120 degrees, which is green.
  cp->PointerAt(Vector2(hue.center().x, hue.y + hue.height / 3.0f), true);  // green
  EXPECT_NEAR(cp->GetColor().g, 1.0f, 0.05f);
  EXPECT_NEAR(cp->GetColor().r, 0.0f, 0.05f);
  EXPECT_EQ(cp->ValueText().substr(0, 1), "#");
}
