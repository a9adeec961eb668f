#pragma once
// The scene's sky material, and the preset and image buttons of the
// background panel.
#include <memory>

#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class Material;
class Texture;

class BackgroundChange final : public Component {
public:
  void Awake() override;
  void ChangeSkyboxAndGround(std::shared_ptr<Material> material);
  void SavePrevMat();
  // Puts the remembered sky back; nothing when none was remembered.
  void SetPrevMat();

private:
  std::shared_ptr<Material> _prevSkyboxMat;
};

// A preset: a picture with a tint, and whether it is the default background.
class BackgroundChangeButton final : public Component {
public:
  std::shared_ptr<Texture> ThisTexture;
  Color32 ThisColor{255, 255, 255, 255};
  bool IsDefaultSkybox = false;
  void HandleBackgroundChange();
};

class BackgroundImageButton final : public Component {
public:
  std::shared_ptr<Texture> ThisTexture;
  void HandleBackgroundChange();
};

}  // namespace tv
