/*
 * Keeps one shared screen size, density and resize event per platform context, and tells listeners
 * of a new size after storing it.
 */
#include "platform/screen.h"

#include "platform/context.h"

namespace tv {
namespace {
struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 96.0f;
  Event<int, int> resized;
};
ScreenState& S() { return PlatformContext::Current().Get<ScreenState>(); }
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::Dpi() { return S().dpi; }
Event<int, int>& Screen::Resized() { return S().resized; }

void Screen::SetSize(int w, int h) {
  ScreenState& s = S();
  // A non-positive or unchanged size is dropped, so setting 540 by 960 at the start raises
  // nothing.
  if (w <= 0 || h <= 0 || (w == s.width && h == s.height)) return;
  s.width = w;
  s.height = h;
  s.resized.Raise(w, h);
}

void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 96.0f; }

}  // namespace tv
