// The program's frame on the headless GL context: the scene through the
// scene renderer, then the widget model drawn over it. Skips itself when no
// headless OpenGL can be had. Small targets, coarse checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_device.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/ui_painter.h"

using namespace tv;

namespace {

struct Px {
  int r, g, b;
};

class PainterFixture : public ::testing::Test {
protected:
  void SetUp() override {
    std::string why;
    if (!GlDevice::HeadlessAvailable(&why)) GTEST_SKIP() << "no headless OpenGL: " << why;
    Log::SetQuiet(true);
    Screen::SetSize(128, 128);
    device = GlDevice::CreateHeadless();
    device->MakeCurrent();
    renderer = std::make_unique<SceneRenderer>(*device);
    renderer->ApplyQuality(1);  // no anti-aliasing
    painter = std::make_unique<UIPainter>();
    frame = std::make_unique<ScreenFrame>(*renderer, painter.get(), Color(0, 0, 0, 1));
    scene.MakeCurrent();
    app = std::make_unique<Application>(scene);
    app->SetRenderer(frame.get());

    Camera* cam = scene.CreateObject("Camera")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0, 0, 1, 1));
    cam->SetFieldOfView(60);
    cam->GetTransform()->SetPosition({0, 0, -3});
    auto red = std::make_shared<Material>(Shaders::kUnlitColor);
    red->SetColor("_Color", Color(1, 0, 0, 1));
    SceneObject* cube = scene.CreateObject("Cube");
    cube->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateCube());
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
  }
  void TearDown() override {
    app.reset();
    frame.reset();
    painter.reset();
    renderer.reset();
    device.reset();
  }
  Image Frame() {
    app->Step();
    return renderer->ReadScreen(false);
  }
  // (x, y) from the bottom-left.
  static Px At(const Image& img, int x, int y) {
    Rgba8 p = img.At(x, img.Height() - 1 - y);
    return {p.r, p.g, p.b};
  }
  static bool Near(Px a, Px b, int tol = 12) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
  }
  // The pixel rows and columns of `r` inside the image, less a border.
  static RectInt Inside(const Image& img, const Rect& r) {
    int x0 = std::max(0, static_cast<int>(r.x) + 1), y0 = std::max(0, static_cast<int>(r.y) + 1);
    int x1 = std::min(img.Width(), static_cast<int>(r.xMax()) - 1);
    int y1 = std::min(img.Height(), static_cast<int>(r.yMax()) - 1);
    return RectInt(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  }
  // Distinct colours inside a pixel rectangle (x, y from the bottom-left).
  static int ColoursIn(const Image& img, const Rect& r) {
    std::vector<uint32_t> seen;
    RectInt in = Inside(img, r);
    for (int y = in.y; y < in.y + in.height; ++y)
      for (int x = in.x; x < in.x + in.width; ++x) {
        Px p = At(img, x, y);
        uint32_t k = (p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16);
        if (std::find(seen.begin(), seen.end(), k) == seen.end()) seen.push_back(k);
      }
    return static_cast<int>(seen.size());
  }

  Scene scene;
  std::unique_ptr<GlDevice> device;
  std::unique_ptr<SceneRenderer> renderer;
  std::unique_ptr<UIPainter> painter;
  std::unique_ptr<ScreenFrame> frame;
  std::unique_ptr<Application> app;
};

TEST_F(PainterFixture, TheUIIsDrawnOverTheScene) {
  SceneObject* po = scene.CreateObject("Side");
  Panel* panel = po->AddComponent<Panel>(PanelSide::Left);
  panel->size = 50;
  panel->background = Color(0, 1, 0, 1);

  Image img = Frame();
  if (const char* dump = std::getenv("TOLVANE_DUMP_PAINTER")) SavePng(img, std::string(dump) + ".1.png");
  // The cube in the middle (its shading is the renderer's business).
  EXPECT_FALSE(Near(At(img, 70, 64), {0, 0, 255}));
  EXPECT_TRUE(Near(At(img, 124, 124), {0, 0, 255})) << "the camera's clear colour";
  EXPECT_TRUE(Near(At(img, 20, 64), {0, 255, 0})) << "the panel";
  EXPECT_TRUE(Near(At(img, 46, 64), {0, 255, 0})) << "the panel over the cube";

  // Hidden UI: the scene shows where the panel was.
  UI::SetShown(false);
  img = Frame();
  EXPECT_TRUE(Near(At(img, 20, 64), {0, 0, 255}));
  EXPECT_FALSE(Near(At(img, 46, 64), {0, 0, 255}));
  UI::SetShown(true);

  // An inactive panel is not drawn.
  po->SetActive(false);
  img = Frame();
  EXPECT_TRUE(Near(At(img, 20, 64), {0, 0, 255}));
}

TEST_F(PainterFixture, EveryKindOfControlDrawsInItsRectangle) {
  Screen::SetSize(200, 400);
  SceneObject* po = scene.CreateObject("Controls");
  Panel* panel = po->AddComponent<Panel>(PanelSide::Left);
  panel->size = 200;
  panel->title = "Title";
  auto add = [&](const char* name) { return scene.CreateObject(name, po->GetTransform()); };
  std::vector<Selectable*> controls;
  controls.push_back(add("Button")->AddComponent<Button>("Go"));
  auto* t = add("Toggle")->AddComponent<Toggle>();
  t->SetIsOn(true);
  controls.push_back(t);
  auto* s = add("Slider")->AddComponent<Slider>();
  s->SetValue(0.5f);
  controls.push_back(s);
  auto* d = add("Dropdown")->AddComponent<Dropdown>();
  d->AddOptions(std::vector<std::string>{"One", "Two"});
  controls.push_back(d);
  auto* f = add("Field")->AddComponent<InputField>();
  f->SetText("abc");
  controls.push_back(f);
  auto* cp = add("Colour")->AddComponent<ColorPicker>();
  cp->SetColor(Color(1, 0.5f, 0, 1));
  controls.push_back(cp);

  Image img = Frame();
  if (const char* dump = std::getenv("TOLVANE_DUMP_PAINTER")) SavePng(img, dump);
  for (Selectable* c : controls) {
    Rect r = c->ScreenRect();
    ASSERT_GT(r.width, 4) << c->KindName();
    // The frame or track, plus text, knob or gradient.
    EXPECT_GE(ColoursIn(img, r), 3) << c->KindName() << " draws nothing distinct";
  }

  // An open dropdown list lies over what is below it.
  d->Press();
  Rect list = UI::DropdownListRect();
  ASSERT_GT(list.height, 0);
  Image before = img;
  img = Frame();
  if (const char* dump = std::getenv("TOLVANE_DUMP_PAINTER")) SavePng(img, std::string(dump) + ".2.png");
  int changed = 0, total = 0;
  RectInt in = Inside(img, list);
  for (int y = in.y; y < in.y + in.height; ++y)
    for (int x = in.x; x < in.x + in.width; ++x, ++total)
      if (!Near(At(before, x, y), At(img, x, y), 3)) ++changed;
  EXPECT_GT(changed * 2, total) << "the list covers what lies below the dropdown";
}

TEST_F(PainterFixture, APanelWhoseContentOverflowsShowsAScrollBar) {
  SceneObject* po = scene.CreateObject("Long");
  Panel* panel = po->AddComponent<Panel>(PanelSide::Left);
  panel->size = 60;
  panel->background = Color(0, 0, 0, 1);
  auto light_at_right_edge = [&](const Image& img) {
    int n = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 52; x < 60; ++x)
        if (At(img, x, y).r > 40) ++n;
    return n;
  };
  EXPECT_EQ(light_at_right_edge(Frame()), 0) << "nothing to scroll, no bar";
  for (int i = 0; i < 8; ++i) {
    Text* t = scene.CreateObject("Line", po->GetTransform())->AddComponent<Text>("");
    t->preferredHeight = 40;
  }
  Image img = Frame();
  ASSERT_GT(panel->MaxScroll(), 0);
  EXPECT_GT(light_at_right_edge(img), 20);
}

// What the painter drew for a control, by line.
std::vector<DrawnText> TextsOf(const Selectable* c) {
  std::vector<DrawnText> out;
  for (const DrawnText& d : UIPainter::LastDrawnTexts())
    if (d.control.Get() == c) out.push_back(d);
  return out;
}

bool Within(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
         inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

TEST_F(PainterFixture, SlidersShowTheirCaptionAndValue) {
  Screen::SetSize(200, 200);
  SceneObject* po = scene.CreateObject("P");
  po->AddComponent<Panel>(PanelSide::Left)->size = 200;
  auto* own = scene.CreateObject("Own", po->GetTransform())->AddComponent<Slider>();
  own->caption = "Volume";
  own->SetRange(0, 10);
  own->SetValue(2.5f);
  auto* labelled = scene.CreateObject("Labelled", po->GetTransform())->AddComponent<Slider>();
  labelled->SetWholeNumbers(true);
  labelled->SetRange(0, 60);
  labelled->SetValue(12);
  scene.CreateObject("Caption", labelled->GetTransform())->AddComponent<Text>("Length");
  Frame();

  struct Case {
    Slider* slider;
    std::vector<std::string> texts;
  } cases[] = {{own, {"2.5", "Volume"}}, {labelled, {"12", "Length"}}};
  for (const Case& c : cases) {
    std::vector<std::string> seen;
    for (const DrawnText& d : TextsOf(c.slider)) {
      seen.push_back(d.text);
      EXPECT_TRUE(Within(d.rect, c.slider->ScreenRect())) << d.text;
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, c.texts);
  }
}

// Root panels are opaque and drawn in their order: a panel over another
// hides its text and its scroll bar.
TEST_F(PainterFixture, APanelOverAnotherHidesItsTextAndScrollBar) {
  SceneObject* po = scene.CreateObject("Long");
  Panel* side = po->AddComponent<Panel>(PanelSide::Left);
  side->size = 128;
  side->background = Color(0, 1, 0, 1);
  for (int i = 0; i < 8; ++i) scene.CreateObject("Line", po->GetTransform())->AddComponent<Text>("Hello")->preferredHeight = 40;
  SceneObject* over = scene.CreateObject("Over");
  Panel* center = over->AddComponent<Panel>(PanelSide::Center);
  center->size = 128;
  center->preferredHeight = 128;
  scene.CreateObject("Item", over->GetTransform())->AddComponent<Text>("")->preferredHeight = 110;
  Image img = Frame();
  ASSERT_GT(side->MaxScroll(), 0);
  Rect c = center->ScreenRect();
  ASSERT_GE(c.height, 100);
  Px bg{static_cast<int>(std::lround(center->background.r * 255)), static_cast<int>(std::lround(center->background.g * 255)),
        static_cast<int>(std::lround(center->background.b * 255))};
  int off = 0, n = 0;
  RectInt in = Inside(img, c);
  for (int y = in.y; y < in.y + in.height; ++y)
    for (int x = in.x; x < in.x + in.width; ++x, ++n)
      if (!Near(At(img, x, y), bg, 3)) ++off;
  EXPECT_EQ(off, 0) << "of " << n << " pixels inside the top panel";
}

// Words in Latin letters never break inside; other scripts break between
// characters.
TEST_F(PainterFixture, LatinWordsNeverBreakLetterByLetter) {
  SceneObject* po = scene.CreateObject("Narrow");
  po->AddComponent<Panel>(PanelSide::Left)->size = 60;
  auto* latin = scene.CreateObject("Latin", po->GetTransform())->AddComponent<Text>("Background picture scale");
  auto* cjk = scene.CreateObject("Cjk", po->GetTransform())->AddComponent<Text>("日本語のテキストです");
  Frame();
  std::vector<std::string> lines;
  int cjk_lines = 0;
  for (const DrawnText& d : UIPainter::LastDrawnTexts()) {
    if (d.element.Get() == latin) lines.push_back(d.text);
    if (d.element.Get() == cjk) ++cjk_lines;
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Background", "picture", "scale"}));
  EXPECT_GT(cjk_lines, 1);
}

}  // namespace
