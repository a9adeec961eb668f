/*
 * Loads the label textures by resource path on first request and serves them from the pool's slots
 * afterwards, reloading when a slot is empty or its texture is dead.
 */
#include "gizmo/geometry/render/texture_pool.h"

#include "platform/render/resources.h"

namespace tv {

namespace {

const std::shared_ptr<Texture2D>& Lazy(std::shared_ptr<Texture2D>& slot, const char* path) {
  // Null is tested before IsAlive, which needs an object. A failed load is not remembered, so each
  // later request repeats it.
  if (!slot || !slot->IsAlive()) slot = Resources::LoadTexture(path);
  return slot;
}

}  // namespace

const std::shared_ptr<Texture2D>& TexturePool::XAxisLabel() { return Lazy(_xAxisLabel, "Textures/XAxisLabel"); }
const std::shared_ptr<Texture2D>& TexturePool::YAxisLabel() { return Lazy(_yAxisLabel, "Textures/YAxisLabel"); }
const std::shared_ptr<Texture2D>& TexturePool::ZAxisLabel() { return Lazy(_zAxisLabel, "Textures/ZAxisLabel"); }
const std::shared_ptr<Texture2D>& TexturePool::CamPerspMode() { return Lazy(_camPerspMode, "Textures/CamPerspMode"); }
const std::shared_ptr<Texture2D>& TexturePool::CamOrthoMode() { return Lazy(_camOrthoMode, "Textures/CamOrthoMode"); }

}  // namespace tv
