#pragma once
// The colour of the kit's immediate-mode GUI drawing, with a stack to save
// and restore it around a change. Drawing code reads CurrentColor().
#include "platform/math.h"

namespace tv::GUIEx {

// White until changed.
Color CurrentColor();
// Saves the current colour and makes `color` current.
void PushColor(const Color& color);
// Restores the last saved colour; nothing when none is saved.
void PopColor();

}  // namespace tv::GUIEx
