// The desktop window on SDL's off-screen video driver (an OpenGL context
// with no display): SDL's events become touches, keys and text, a click on
// a drawn button runs its handler, the wheel pinches over the stage, the
// clipboard is SDL's, and closing ends the loop. Skips itself when SDL
// cannot give a GL window here.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/app.h"
#include "platform/app_services.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/gl_device.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/ui_painter.h"
#include "platform/window.h"

using namespace tv;

namespace {

// Counts its own calls, so a test can tell one run of the handler from none or two.
struct Clicks : Component {
  int n = 0;
  void Click() { ++n; }
};

// Keeps a hidden 200 by 300 window with a green bar and a bound button, rebuilt for every test.
// When SetUp skips, the test body does not run but TearDown still does, and then the pointers are
// null.
class WindowFixture : public ::testing::Test {
protected:
  // The driver variable has to be set before SDL starts its video part, and the window must exist
  // before the device, which is made for the GL context then current. The renderer takes the
  // device, the frame takes renderer and painter, and the application draws through the frame,
  // which fixes the rest of the order.
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetQuiet(true);
    try {
      Window::Options o;
      o.width = 200;
      o.height = 300;
      o.hidden = true;
      window = Window::Open(o);
      device = GlDevice::CreateForCurrentContext();
    } catch (const PlatformError& e) {
      GTEST_SKIP() << "no GL window here: " << e.what();
    }
    UI::SetScale(window->PixelRatio());
    renderer = std::make_unique<SceneRenderer>(*device);
    painter = std::make_unique<UIPainter>();
    frame = std::make_unique<ScreenFrame>(*renderer, painter.get(), Color(0, 0, 0, 1));
    scene.MakeCurrent();
    app = std::make_unique<Application>(scene);
    app->SetRenderer(frame.get());
    SceneObject* bar = scene.CreateObject("Bar");
    Panel* p = bar->AddComponent<Panel>(PanelSide::Top);
    p->size = 60;
    p->background = Color(0, 1, 0, 1);
    clicks = bar->AddComponent<Clicks>();
    button = scene.CreateObject("Go", bar->GetTransform())->AddComponent<Button>("Go");
    button->Bind("Clicks.Click", clicks, &Clicks::Click);
  }
  // Releases in the reverse order of creation, because later objects were built from earlier ones.
  // The context is made current first so that GL objects are freed in it, and the window goes
  // last.
  void TearDown() override {
    if (window) window->MakeCurrent();
    app.reset();
    frame.reset();
    painter.reset();
    renderer.reset();
    device.reset();
    window.reset();
  }

  // Events are pumped before the step so that the step already sees them. The result is
  // PumpEvents' own answer, which turns false on a quit event.
  bool Frame() {
    bool open = window->PumpEvents();
    app->Step();
    window->Present();
    return open;
  }
  // SDL's window points, y down, from screen pixels, y up.
  SDL_Point ToWindow(Vector2 p) const {
    float r = window->PixelRatio();
    // With a drawable height of 600 and a pixel ratio of 2, the pixel (100, 40) becomes the point
    // (50, 280).
    return {static_cast<int>(p.x / r), static_cast<int>((static_cast<float>(window->DrawableHeight()) - p.y) / r)};
  }
  void Mouse(Uint32 type, Vector2 at) {
    SDL_Point w = ToWindow(at);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = w.x;
      e.motion.y = w.y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = w.x;
      e.button.y = w.y;
    }
    SDL_PushEvent(&e);
  }
  // Press and release fall in separate frames, so the application steps once with the button held.
  void Click(Vector2 at) {
    Mouse(SDL_MOUSEMOTION, at);
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, at);
    Frame();
    Frame();
  }

  Scene scene;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlDevice> device;
  std::unique_ptr<SceneRenderer> renderer;
  std::unique_ptr<UIPainter> painter;
  std::unique_ptr<ScreenFrame> frame;
  std::unique_ptr<Application> app;
  Clicks* clicks = nullptr;
  Button* button = nullptr;
};

TEST_F(WindowFixture, AClickOnADrawnButtonRunsItsHandlerAndOneBesideDoesNot) {
  Frame();
  EXPECT_EQ(Screen::Width(), window->DrawableWidth());
  Image img = renderer->ReadScreen(false);
  // The bar along the top is drawn (green), the stage below it is not.
  Rgba8 top = img.At(3, 3), below = img.At(img.Width() / 2, img.Height() - 20);
  EXPECT_GT(top.g, 200);
  EXPECT_LT(below.g, 40);

  Vector2 on = button->ScreenRect().center();
  // The bar covers the top 60 of 300 points, so its lower edge lies at 80% of the height; 0.7
  // leaves some slack.
  ASSERT_GT(on.y, static_cast<float>(Screen::Height()) * 0.7f) << "the bar is at the top";
  Click(on);
  EXPECT_EQ(clicks->n, 1);
  Click(Vector2(on.x, 30.0f));
  EXPECT_EQ(clicks->n, 1);
}

TEST_F(WindowFixture, TheWheelPinchesOverTheStageAndKeysAndTextArrive) {
  Frame();
  // The wheel over the stage: two pinch fingers over the next frames.
  Vector2 stage(100.0f, 40.0f);
  Mouse(SDL_MOUSEMOTION, stage);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  SDL_PushEvent(&wheel);
  // The pinch fingers come and go within these frames, so the highest count is kept instead of the
  // last one.
  int most = 0;
  for (int i = 0; i < 5; ++i) {
    Frame();
    most = std::max(most, Input::TouchCount());
  }
  EXPECT_EQ(most, 2);
  // Over the bar it does not pinch.
  Mouse(SDL_MOUSEMOTION, button->ScreenRect().center());
  SDL_PushEvent(&wheel);
  most = 0;
  for (int i = 0; i < 5; ++i) {
    Frame();
    most = std::max(most, Input::TouchCount());
  }
  EXPECT_EQ(most, 0);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_a;
  SDL_PushEvent(&key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "h\xC3\xA9");
  SDL_PushEvent(&text);
  window->PumpEvents();
  Input::NewFrame();
  EXPECT_TRUE(Input::KeyboardPresent());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_EQ(Input::InputString(), "h\xC3\xA9");
}

TEST_F(WindowFixture, TheClipboardIsSdlsAndClosingEndsTheLoop) {
  AppServices::SetClipboardText("from the app");
  char* t = SDL_GetClipboardText();
  EXPECT_STREQ(t, "from the app");
  // SDL allocates the returned copy, and the caller has to give it back with SDL_free.
  SDL_free(t);
  SDL_SetClipboardText("from elsewhere");
  EXPECT_EQ(AppServices::ClipboardText(), "from elsewhere");

  EXPECT_TRUE(Frame());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->PumpEvents());
  EXPECT_TRUE(window->CloseRequested());
}

}  // namespace
