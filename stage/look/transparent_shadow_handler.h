#pragma once
// The ground plane that catches the characters' shadow: shown or hidden by
// a toggle button, the choice stored under "TRANSPARENT_SHADOW_KEY".
#include <string>

#include "platform/scene.h"

namespace tv {

class MeshRenderer;

class TransparentShadowHandler final : public Component {
public:
  Ref<MeshRenderer> ShadowMeshRenderer;
  // Active while the ground shadow is shown.
  Ref<SceneObject> ShadowCheckmark;
  const std::string TRANSPARENT_SHADOW_KEY = "TRANSPARENT_SHADOW_KEY";

  void Awake() override;
  void Start() override;

  void HandleShadow();
  void ToggleTransparentShadow();
  bool IsShown() const;

private:
  void SetShown(bool shown);
  bool _shown = true;  // the state when there is no check mark
};

}  // namespace tv
