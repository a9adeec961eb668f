#pragma once
// The screen (window or headless target) size in pixels and its density.
// Pixels are counted from the bottom-left corner, y up.
#include "platform/events.h"

namespace tv {

class Screen {
public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  static float Dpi() { return dpi_; }
  // Called by the window (on resize) or by the headless driver (--size).
  static void SetSize(int w, int h) {
    if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
    width_ = w;
    height_ = h;
    Resized.Raise(w, h);
  }
  static void SetDpi(float dpi) { dpi_ = dpi > 0 ? dpi : 96.0f; }
  static inline Event<int, int> Resized;

private:
  static inline int width_ = 540;
  static inline int height_ = 960;
  static inline float dpi_ = 96.0f;
};

}  // namespace tv
