#pragma once
// The screen (window or headless target) size in pixels and its density.
// Pixels are counted from the bottom-left corner, y up.
#include "platform/events.h"

namespace tv {

class Screen {
public:
  static int Width();
  static int Height();
  static float Dpi();
  // Called by the window (on resize) or by the headless driver (--size);
  // raises Resized when the size changes.
  static void SetSize(int w, int h);
  static void SetDpi(float dpi);
  static Event<int, int>& Resized();
};

}  // namespace tv
