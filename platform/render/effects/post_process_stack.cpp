/*
 * Keeps the stack's settings and passes them on as shader values and as on or off states of its
 * passes. Switches are plain members followed by Sync, while grading and pixelation are stored and
 * also sent with SetFloat. PassStates works from the members, so each setter stores its value
 * before calling on.
 */
#include "platform/render/effects/post_process_stack.h"

namespace tv {

PostProcessStack::PostProcessStack() {
  InitFloat(kBloom, "_Intensity", 0.3f);
  InitFloat(kBloom, "_Threshold", 0.75f);
  InitFloat(kChromatic, "_Intensity", 0.05f);
  InitFloat(kChromatic, "_Smoothness", 0.0f);
  InitFloat(kLensDirt, "_Intensity", 0.9f);
  InitFloat(kLensDirt, "_Threshold", 0.25f);
  InitVector(kOutline, "_OutlineColor", Vector4(1.0f, 1.0f, 1.0f, 230.0f / 255.0f));
  InitFloat(kOutline, "_Intensity", 2.0f);
  // These values must match the members' initial values in the class, because the getters read the
  // members while the shader gets these.
  InitFloat(kGrading, "_Saturation", 0.0f);
  InitFloat(kGrading, "_Contrast", 1.0f);
  InitFloat(kGrading, "_Brightness", 1.0f);
  InitFloat(kPixelate, "_Amount", 1.0f);
}

void PostProcessStack::SetToneMapping(ToneMappingMode m) {
  tone_mapping_ = m;
  Sync();
}

void PostProcessStack::SetBloomEnabled(bool on) {
  bloom_ = on;
  Sync();
}

void PostProcessStack::SetSaturation(float v) {
  saturation_ = v;
  SetFloat(kGrading, "_Saturation", v);
}

void PostProcessStack::SetContrast(float v) {
  contrast_ = v;
  SetFloat(kGrading, "_Contrast", v);
}

void PostProcessStack::SetBrightness(float v) {
  brightness_ = v;
  SetFloat(kGrading, "_Brightness", v);
}

void PostProcessStack::SetPixelationAmount(int n) {
  pixelation_ = n;
  SetFloat(kPixelate, "_Amount", static_cast<float>(n));
}

void PostProcessStack::SetChromaticAberrationEnabled(bool on) {
  chromatic_ = on;
  Sync();
}

void PostProcessStack::SetLensDirtEnabled(bool on) {
  lens_dirt_ = on;
  Sync();
}

void PostProcessStack::SetOutlineEnabled(bool on) {
  outline_ = on;
  Sync();
}

// The comparisons are exact: a contrast of 1.001 keeps grading on. Pixelation runs from 2 up.
std::vector<std::pair<std::string, bool>> PostProcessStack::PassStates() const {
  bool grading = saturation_ != 0.0f || contrast_ != 1.0f || brightness_ != 1.0f;
  return {
      {kOutline, outline_},
      {kBloom, bloom_},
      {kLensDirt, lens_dirt_},
      {kChromatic, chromatic_},
      {kGrading, grading},
      {kToneMapping, tone_mapping_ == ToneMappingMode::ACES},
      {kPixelate, pixelation_ > 1},
  };
}

}  // namespace tv
