#pragma once
// Draws the UI widget model (UI::DrawItems) with Dear ImGui's draw lists and
// its OpenGL 3 backend into the framebuffer bound at the time of the call:
// the window's back buffer, or the headless device's screen. Input does not
// go through ImGui; the widget model's own event system handles it, so the
// window and a headless run press the same controls at the same places.
//
// A rendered frame in a test, headless (skip when
// GlDevice::HeadlessAvailable() is false):
//   auto device = GlDevice::CreateHeadless();   // screen: Screen::Width x Height
//   device->MakeCurrent();
//   SceneRenderer renderer(*device);
//   UIPainter ui;
//   ScreenFrame frame(renderer, &ui);
//   app.SetRenderer(&frame);
//   app.Step();
//   Image shot = renderer.ReadScreen(false);     // rows from the top
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class UIElement;
class Selectable;

// A line of text the painter drew in its last frame: the element it belongs
// to, the control it labels (a control's own caption or value, or a caption
// Text below it; none for a plain text), what it says and where (a text
// that wraps gives one entry per line).
struct DrawnText {
  Ref<UIElement> element;
  Ref<Selectable> control;
  std::string text;
  Rect rect;
};

class UIPainter {
public:
  // Needs a current OpenGL 3.3 (or newer) core context, which it keeps using.
  // PlatformError when the GL backend cannot start.
  UIPainter();
  ~UIPainter();
  UIPainter(const UIPainter&) = delete;
  UIPainter& operator=(const UIPainter&) = delete;

  // Lays the UI out for the current screen and draws it over a
  // width x height pixel framebuffer (nothing when the UI is hidden).
  void Draw(int width, int height);

  // The texts drawn in the last frame of any painter, in drawing order.
  static const std::vector<DrawnText>& LastDrawnTexts();

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

class SceneRenderer;

// One frame's drawing of the program: the screen cleared to `backdrop`,
// every camera through the scene renderer, then the UI over it. It runs at
// the camera step of the frame, so end-of-frame routines and screenshots
// see the finished frame.
class ScreenFrame final : public FrameRenderer {
public:
  // `ui` may be none (the scene only).
  ScreenFrame(SceneRenderer& scene, UIPainter* ui, Color backdrop = Color(0.18f, 0.19f, 0.22f, 1.0f))
      : scene_(scene), ui_(ui), backdrop_(backdrop) {}
  void RenderFrame(Scene& scene) override;

private:
  SceneRenderer& scene_;
  UIPainter* ui_;
  Color backdrop_;
};

}  // namespace tv
