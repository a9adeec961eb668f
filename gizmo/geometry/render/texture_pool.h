#pragma once
// The scene gizmo's label textures, loaded from the app's resources on first
// use and kept. A missing resource gives none and is looked for again on the
// next request; a destroyed texture is loaded again.
#include <memory>

#include "gizmo/geometry/base/singleton.h"
#include "platform/render/texture.h"

namespace tv {

class TexturePool : public Singleton<TexturePool> {
public:
  const std::shared_ptr<Texture2D>& XAxisLabel();    // "Textures/XAxisLabel"
  const std::shared_ptr<Texture2D>& YAxisLabel();    // "Textures/YAxisLabel"
  const std::shared_ptr<Texture2D>& ZAxisLabel();    // "Textures/ZAxisLabel"
  const std::shared_ptr<Texture2D>& CamPerspMode();  // "Textures/CamPerspMode"
  const std::shared_ptr<Texture2D>& CamOrthoMode();  // "Textures/CamOrthoMode"

private:
  friend class Singleton<TexturePool>;
  TexturePool() = default;
  std::shared_ptr<Texture2D> _xAxisLabel, _yAxisLabel, _zAxisLabel, _camPerspMode, _camOrthoMode;
};

}  // namespace tv
