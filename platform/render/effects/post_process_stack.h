#pragma once
// The post-processing stack of a camera: tone mapping (linear or ACES),
// bloom, colour grading (saturation, contrast, brightness), pixelation,
// chromatic aberration, lens dirt and outline.
//
// Neutral values: saturation 0 (the picture's own colours; 1 doubles the
// colourfulness, -1 is grey), contrast 1, brightness 1, pixelation 1 (one
// pixel per block); colour grading and pixelation passes run only while a
// value differs from its neutral one.
#include "platform/render/effects/camera_effect.h"

namespace tv {

enum class ToneMappingMode { Linear = 0, ACES = 1 };

class PostProcessStack final : public CameraEffect {
public:
  PostProcessStack();
  PostProcessStack(const PostProcessStack&) = default;

  ToneMappingMode ToneMapping() const { return tone_mapping_; }
  void SetToneMapping(ToneMappingMode m);

  bool BloomEnabled() const { return bloom_; }
  void SetBloomEnabled(bool on);
  float BloomIntensity() const { return GetFloat(kBloom, "_Intensity"); }
  void SetBloomIntensity(float v) { SetFloat(kBloom, "_Intensity", v); }
  // Light brighter than this (brightest channel, 0..1) blooms.
  float BloomThreshold() const { return GetFloat(kBloom, "_Threshold"); }
  void SetBloomThreshold(float v) { SetFloat(kBloom, "_Threshold", v); }

  float Saturation() const { return saturation_; }
  void SetSaturation(float v);
  float Contrast() const { return contrast_; }
  void SetContrast(float v);
  float Brightness() const { return brightness_; }
  void SetBrightness(float v);

  // Block size in pixels.
  int PixelationAmount() const { return pixelation_; }
  void SetPixelationAmount(int n);

  bool ChromaticAberrationEnabled() const { return chromatic_; }
  void SetChromaticAberrationEnabled(bool on);
  // Fringe offset per unit of distance from the centre (uv units).
  float ChromaticAberrationIntensity() const { return GetFloat(kChromatic, "_Intensity"); }
  void SetChromaticAberrationIntensity(float v) { SetFloat(kChromatic, "_Intensity", v); }
  // 0: sharp fringes; 1: fringes spread over eight taps.
  float ChromaticAberrationSmoothness() const { return GetFloat(kChromatic, "_Smoothness"); }
  void SetChromaticAberrationSmoothness(float v) { SetFloat(kChromatic, "_Smoothness", v); }

  bool LensDirtEnabled() const { return lens_dirt_; }
  void SetLensDirtEnabled(bool on);
  float LensDirtIntensity() const { return GetFloat(kLensDirt, "_Intensity"); }
  void SetLensDirtIntensity(float v) { SetFloat(kLensDirt, "_Intensity", v); }
  float LensDirtThreshold() const { return GetFloat(kLensDirt, "_Threshold"); }
  void SetLensDirtThreshold(float v) { SetFloat(kLensDirt, "_Threshold", v); }

  bool OutlineEnabled() const { return outline_; }
  void SetOutlineEnabled(bool on);
  // The line colour; its alpha is how much the line covers the picture.
  Color OutlineColor() const {
    Vector4 v = GetVector(kOutline, "_OutlineColor");
    return Color(v.x, v.y, v.z, v.w);
  }
  void SetOutlineColor(const Color& c) { SetVector(kOutline, "_OutlineColor", c.ToVector4()); }
  // Multiplies the edge strength.
  float OutlineIntensityMultiplier() const { return GetFloat(kOutline, "_Intensity"); }
  void SetOutlineIntensityMultiplier(float v) { SetFloat(kOutline, "_Intensity", v); }

protected:
  std::vector<std::pair<std::string, bool>> PassStates() const override;

private:
  static constexpr const char* kOutline = "Stack.Outline";
  static constexpr const char* kBloom = "Stack.Bloom";
  static constexpr const char* kLensDirt = "Stack.LensDirt";
  static constexpr const char* kChromatic = "Stack.ChromaticAberration";
  static constexpr const char* kGrading = "Stack.ColorGrading";
  static constexpr const char* kToneMapping = "Stack.ToneMapping";
  static constexpr const char* kPixelate = "Stack.Pixelate";
  ToneMappingMode tone_mapping_ = ToneMappingMode::Linear;
  bool bloom_ = false, chromatic_ = false, lens_dirt_ = false, outline_ = false;
  float saturation_ = 0.0f, contrast_ = 1.0f, brightness_ = 1.0f;
  int pixelation_ = 1;
};

}  // namespace tv
