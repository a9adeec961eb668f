/*
 * Tracks, without owning it, the one device that is current.
 */
#include "platform/render/device.h"

namespace tv {

namespace {
RenderDevice* g_current_device = nullptr;
}

RenderDevice::~RenderDevice() {
  if (g_current_device == this) g_current_device = nullptr;
}

RenderDevice* RenderDevice::Current() { return g_current_device; }

void RenderDevice::SetCurrent(RenderDevice* d) {
  g_current_device = d;
  // Clearing with null leaves the last texture size limit in force.
  if (d) Texture::SetMaxSize(d->MaxTextureSize());
}

}  // namespace tv
