/*
 * Reads a light's direction from its transform and the render settings from the current context.
 */
#include "platform/render/light.h"

#include "platform/context.h"

namespace tv {

Vector3 Light::Direction() const {
  Transform* t = GetTransform();
  return t ? t->Forward() : Vector3(0, 0, 1);
}

RenderSettings::Values& RenderSettings::V() { return PlatformContext::Current().Get<Values>(); }

// Also drops the skybox.
void RenderSettings::Reset() { V() = Values(); }

}  // namespace tv
