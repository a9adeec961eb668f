/*
 * Couples one directional light and the scene's ambient level to a set of sliders. At start the
 * light's own intensity and shadow strength are read as the defaults, while the default angles
 * come from the class. The handlers then carry slider values to the light, and a reset writes the
 * defaults back to both sides.
 */
#include "stage/look/light_handler.h"

#include <algorithm>

#include "platform/render/light.h"

namespace tv {

void LightHandler::Start() {
  if (Light* light = WorldLight.Get()) {
    // Read before the handlers below write slider values to the light, or the defaults would be
    // lost. With no light, the class's 1.0 and 0.5 stay.
    _defaultIntensity = light->Intensity();
    _defaultShadowStrength = light->ShadowStrength();
  }
  if (Transform* t = LightTransform.Get())
    t->SetLocalRotation(Quat::Euler(Vector3(_defaultDirection, _defaultDirectionY, _defaultDirectionZ)));
  if (RotationSlider) RotationSlider->SetValue(_defaultDirection);
  if (RotationSliderY) RotationSliderY->SetValue(_defaultDirectionY);
  if (LightSlider) LightSlider->SetValue(_defaultIntensity);
  if (RealtimeShadowStrength) RealtimeShadowStrength->SetValue(_defaultShadowStrength);
  // The handlers run even where a slider already stood at its value.
  HandleRotationSlider();
  HandleLightSlider();
  HandleShadowSlider();
}

void LightHandler::HandleLightSlider() {
  if (!LightSlider) return;
  float v = LightSlider->Value();
  if (Light* light = WorldLight.Get()) light->SetIntensity(v);
  // The light takes the full value but ambient stops at the cap: 0.5 gives 0.5 for both, 1.4 gives
  // 1.4 and 0.85.
  RenderSettings::SetAmbientIntensity(std::min(v, kMaxAmbientIntensity));
}

void LightHandler::HandleRotationSlider() {
  Transform* t = LightTransform.Get();
  if (!t) return;
  // A missing slider stands at its default angle, so the other one still works alone.
  float x = RotationSlider ? RotationSlider->Value() : _defaultDirection;
  float y = RotationSliderY ? RotationSliderY->Value() : _defaultDirectionY;
  t->SetEulerAngles(Vector3(x, y, _defaultDirectionZ));
}

void LightHandler::HandleShadowSlider() {
  if (!RealtimeShadowStrength) return;
  if (Light* light = WorldLight.Get()) light->SetShadowStrength(RealtimeShadowStrength->Value());
}

void LightHandler::HandleLightColor(Color colour) {
  if (Light* light = WorldLight.Get()) light->SetColor(colour);
}

void LightHandler::ResetLightAndRotation() {
  Light* light = WorldLight.Get();
  if (light) light->SetIntensity(_defaultIntensity);
  if (LightSlider) LightSlider->SetValue(_defaultIntensity);
  if (Transform* t = LightTransform.Get())
    t->SetEulerAngles(Vector3(_defaultDirection, _defaultDirectionY, _defaultDirectionZ));
  if (RotationSlider) RotationSlider->SetValue(_defaultDirection);
  if (RotationSliderY) RotationSliderY->SetValue(_defaultDirectionY);
  if (RealtimeShadowStrength) RealtimeShadowStrength->SetValue(_defaultShadowStrength);
  if (light) light->SetShadowStrength(_defaultShadowStrength);
  if (LightColorPicker) LightColorPicker->SetColor(Color::White());
}

}  // namespace tv
