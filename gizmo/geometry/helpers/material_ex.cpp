/*
 * Turns render-state choices into integer codes written to named material properties. Setters of
 * one property replace each other's value, so the last call decides: SetZTestEnabled,
 * SetZTestAlways and SetZTestLess all write _ZTest.
 */
#include "gizmo/geometry/helpers/material_ex.h"

#include "platform/render/material.h"

namespace tv::MaterialEx {

void SetZWriteEnabled(Material& material, bool enabled) { material.SetInt("_ZWrite", enabled ? 1 : 0); }
void SetZTestEnabled(Material& material, bool enabled) { material.SetInt("_ZTest", enabled ? 4 : 8); }
void SetZTestAlways(Material& material) { material.SetInt("_ZTest", 8); }
// Code 2 is not the 4 that SetZTestEnabled writes, so enabling the test afterwards replaces this
// mode.
void SetZTestLess(Material& material) { material.SetInt("_ZTest", 2); }
void SetCullModeBack(Material& material) { material.SetInt("_CullMode", 2); }
void SetCullModeFront(Material& material) { material.SetInt("_CullMode", 1); }
void SetCullModeOff(Material& material) { material.SetInt("_CullMode", 0); }
void SetColor(Material& material, const Color& color) { material.SetColor("_Color", color); }
void SetStencilCmpAlways(Material& material) { material.SetInt("_StencilComp", 8); }
void SetStencilCmpNotEqual(Material& material) { material.SetInt("_StencilComp", 6); }

}  // namespace tv::MaterialEx
