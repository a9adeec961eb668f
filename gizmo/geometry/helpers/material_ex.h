#pragma once
// Render-state properties of the kit's shaders, set by name.
#include "platform/math.h"

namespace tv {

class Material;

namespace MaterialEx {

// "_ZWrite" 1 or 0.
void SetZWriteEnabled(Material& material, bool enabled);
// "_ZTest" 4 (less or equal) when enabled, 8 (always) when not.
void SetZTestEnabled(Material& material, bool enabled);
void SetZTestAlways(Material& material);  // "_ZTest" 8
void SetZTestLess(Material& material);    // "_ZTest" 2
void SetCullModeBack(Material& material);   // "_CullMode" 2
void SetCullModeFront(Material& material);  // "_CullMode" 1
void SetCullModeOff(Material& material);    // "_CullMode" 0
void SetColor(Material& material, const Color& color);  // "_Color"
void SetStencilCmpAlways(Material& material);    // "_StencilComp" 8
void SetStencilCmpNotEqual(Material& material);  // "_StencilComp" 6

}  // namespace MaterialEx
}  // namespace tv
