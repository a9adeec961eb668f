/*
 * Holds one current colour for all callers plus a stack of earlier ones, so each push needs a
 * matching pop to bring the former colour back.
 */
#include "gizmo/geometry/helpers/gui_ex.h"

#include <vector>

namespace tv::GUIEx {

namespace {
Color g_color = Color::White();
std::vector<Color> g_colorStack;
}  // namespace

Color CurrentColor() { return g_color; }

void PushColor(const Color& color) {
  g_colorStack.push_back(g_color);
  g_color = color;
}

void PopColor() {
  if (g_colorStack.empty()) return;
  g_color = g_colorStack.back();
  g_colorStack.pop_back();
}

}  // namespace tv::GUIEx
