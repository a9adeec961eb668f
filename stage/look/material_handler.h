#pragma once
// Toon-material settings of the active character: outline width and colour,
// toon factor, shade colour, and two one-way switches (rim light off, shade
// replaced by the lit colour). Every property is written only into the
// materials that have it.
#include <functional>
#include <memory>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

class CharManager;
class Material;
class Texture;

class MaterialHandler final : public Component {
public:
  Ref<Slider> OutlineWidthSlider;
  Ref<Slider> ToonySlider;
  // The character manager whose shows replay the two switches (found in the
  // scene when not set).
  Ref<tv::CharManager> Manager;

  void Awake() override;

  void HandleOutlineWidthSlider();
  void SetMToonOutlineWidth(float width);
  void HandleToonySlider();
  void HandleOutlineColor(Color colour) { SetMToonColor(colour); }
  void SetMToonColor(const Color& colour);
  void HandleShadowColorPicker(Color colour);
  void RimLightOFF();
  void ShadowOFF();

  // Each material of every renderer in AppStatic::SkinnedMeshRendererList
  // (the renderers' own copies).
  static void ForEachMaterial(const std::function<void(Material&)>& fn);

private:
  std::shared_ptr<Texture> _mainTex;
};

// Keeps a material (and so its shader) among the scene's content.
class StandardShaderChacher final : public Component {
public:
  std::shared_ptr<Material> StandardShaderMaterial;
};

}  // namespace tv
