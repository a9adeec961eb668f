#pragma once
// The stage's directional light: intensity with a capped ambient level, two
// rotation angles, shadow strength, colour and reset.
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

class Light;

class LightHandler final : public Component {
public:
  Ref<Light> WorldLight;
  Ref<Transform> LightTransform;
  Ref<Slider> LightSlider;
  Ref<Slider> RotationSlider, RotationSliderY;
  Ref<Slider> RealtimeShadowStrength;
  Ref<ColorPicker> LightColorPicker;

  // Ambient intensity never goes above this.
  static constexpr float kMaxAmbientIntensity = 0.85f;

  void Start() override;

  void HandleLightSlider();
  void HandleRotationSlider();
  void HandleShadowSlider();
  void HandleLightColor(Color colour);
  void ResetLightAndRotation();

  float DefaultIntensity() const { return _defaultIntensity; }
  float DefaultShadowStrength() const { return _defaultShadowStrength; }

private:
  float _defaultIntensity = 1.0f;
  float _defaultDirection = 120.0f;
  float _defaultDirectionY = 0.0f;
  float _defaultDirectionZ = 90.0f;
  float _defaultShadowStrength = 0.5f;
};

}  // namespace tv
