#include "platform/render/light.h"

namespace tv {

Vector3 Light::Direction() const {
  Transform* t = GetTransform();
  return t ? t->Forward() : Vector3(0, 0, 1);
}

void RenderSettings::Reset() {
  ambient_intensity_ = 1.0f;
  ambient_color_ = Color(0.212f, 0.227f, 0.259f, 1.0f);
  skybox_.reset();
  shadow_map_size_ = 2048;
  shadow_distance_ = 20.0f;
}

}  // namespace tv
