#pragma once
// The camera image-filter pack: seventeen filters, each a component that
// runs one full-screen pass on a camera (see CameraEffect) while it is
// enabled. Animated filters follow the scene clock.
#include "platform/render/effects/camera_effect.h"

namespace tv {

// Base of the filters: one pass, on while the component is enabled.
class CameraFilter : public CameraEffect {
public:
  const std::string& PassName() const { return pass_; }

protected:
  explicit CameraFilter(std::string pass) : pass_(std::move(pass)) {}
  CameraFilter(const CameraFilter&) = default;
  float Param(std::string_view uniform) const { return GetFloat(pass_, uniform); }
  void SetParam(std::string_view uniform, float v) { SetFloat(pass_, uniform, v); }
  std::vector<std::pair<std::string, bool>> PassStates() const override { return {{pass_, true}}; }

private:
  std::string pass_;
};

// Darkens the picture along its edges through a sigmoid of the edge strength.
class SigmoidFilter final : public CameraFilter {
public:
  SigmoidFilter();
  SigmoidFilter(const SigmoidFilter&) = default;
  float Gain() const { return Param("_Gain"); }
  void SetGain(float v) { SetParam("_Gain", v); }
};

// Black halftone dots on paper, with the outlines inked.
class MangaFilter final : public CameraFilter {
public:
  MangaFilter();
  MangaFilter(const MangaFilter&) = default;
  float DotSize() const { return Param("_DotSize"); }
  void SetDotSize(float v) { SetParam("_DotSize", v); }
};

// Speed lines converging on a point, redrawn `Speed` times every twelfth of a second.
class MangaFlashFilter final : public CameraFilter {
public:
  MangaFlashFilter();
  MangaFlashFilter(const MangaFlashFilter&) = default;
  float Size() const { return Param("_Size"); }
  void SetSize(float v) { SetParam("_Size", v); }
  int Speed() const { return static_cast<int>(Param("_Speed")); }
  void SetSpeed(int v) { SetParam("_Speed", static_cast<float>(v)); }
  float PosX() const { return Param("_PosX"); }
  void SetPosX(float v) { SetParam("_PosX", v); }
  float PosY() const { return Param("_PosY"); }
  void SetPosY(float v) { SetParam("_PosY", v); }
  float Intensity() const { return Param("_Intensity"); }
  void SetIntensity(float v) { SetParam("_Intensity", v); }
};

// A coarse pixel grid with an 8-bit palette.
class EightBitsFilter final : public CameraFilter {
public:
  EightBitsFilter();
  EightBitsFilter(const EightBitsFilter&) = default;
  float Brightness() const { return Param("_Brightness"); }
  void SetBrightness(float v) { SetParam("_Brightness", v); }
  int ResolutionX() const { return static_cast<int>(Param("_ResolutionX")); }
  void SetResolutionX(int v) { SetParam("_ResolutionX", static_cast<float>(v)); }
  int ResolutionY() const { return static_cast<int>(Param("_ResolutionY")); }
  void SetResolutionY(int v) { SetParam("_ResolutionY", static_cast<float>(v)); }
};

// Multiplies the picture by a tint colour; the tint's alpha is how much.
class RGBFilter final : public CameraFilter {
public:
  RGBFilter();
  RGBFilter(const RGBFilter&) = default;
  Color GetColor() const {
    Vector4 v = GetVector(PassName(), "_Color");
    return Color(v.x, v.y, v.z, v.w);
  }
  void SetColor(const Color& c) { SetVector(PassName(), "_Color", c.ToVector4()); }
};

// Brown old-photo tones; `Fade` 0 leaves the picture as it is.
class SepiaFilter final : public CameraFilter {
public:
  SepiaFilter();
  SepiaFilter(const SepiaFilter&) = default;
  float Fade() const { return Param("_Fade"); }
  void SetFade(float v) { SetParam("_Fade", v); }
};

// Characters picked by brightness in cells of 8 x `Value` pixels, mixed over the picture by `Fade`.
class AsciiFilter final : public CameraFilter {
public:
  AsciiFilter();
  AsciiFilter(const AsciiFilter&) = default;
  float Value() const { return Param("_Value"); }
  void SetValue(float v) { SetParam("_Value", v); }
  float Fade() const { return Param("_Fade"); }
  void SetFade(float v) { SetParam("_Fade", v); }
};

// Flat paint strokes (a Kuwahara filter) whose size follows `Value`.
class OilPaintFilter final : public CameraFilter {
public:
  OilPaintFilter();
  OilPaintFilter(const OilPaintFilter&) = default;
  float Value() const { return Param("_Value"); }
  void SetValue(float v) { SetParam("_Value", v); }
};

// A pencil drawing: `Number` strokes per six pixels, wobbling by `Random`.
class LinesFilter final : public CameraFilter {
public:
  LinesFilter();
  LinesFilter(const LinesFilter&) = default;
  float Number() const { return Param("_Number"); }
  void SetNumber(float v) { SetParam("_Number", v); }
  float Random() const { return Param("_Random"); }
  void SetRandom(float v) { SetParam("_Random", v); }
};

// Ink hatching, `Width` pixels wide.
class CrosshatchFilter final : public CameraFilter {
public:
  CrosshatchFilter();
  CrosshatchFilter(const CrosshatchFilter&) = default;
  float Width() const { return Param("_Width"); }
  void SetWidth(float v) { SetParam("_Width", v); }
};

// A curved tube television; `Distortion` bends the picture.
class VintageFilter final : public CameraFilter {
public:
  VintageFilter();
  VintageFilter(const VintageFilter&) = default;
  float Distortion() const { return Param("_Distortion"); }
  void SetDistortion(float v) { SetParam("_Distortion", v); }
};

// Old film with grain, scratches, dust and a shaking gate.
class OldMovieFilter final : public CameraFilter {
public:
  OldMovieFilter();
  OldMovieFilter(const OldMovieFilter&) = default;
  float Distortion() const { return Param("_Distortion"); }
  void SetDistortion(float v) { SetParam("_Distortion", v); }
};

// Cracked glass over the picture, `Shadow` darkening the cracks' rims.
class BrokenScreenFilter final : public CameraFilter {
public:
  BrokenScreenFilter();
  BrokenScreenFilter(const BrokenScreenFilter&) = default;
  float Fade() const { return Param("_Fade"); }
  void SetFade(float v) { SetParam("_Fade", v); }
  float Shadow() const { return Param("_Shadow"); }
  void SetShadow(float v) { SetParam("_Shadow", v); }
};

// Falling snow.
class BlizzardFilter final : public CameraFilter {
public:
  BlizzardFilter();
  BlizzardFilter(const BlizzardFilter&) = default;
  float Speed() const { return Param("_Speed"); }
  void SetSpeed(float v) { SetParam("_Speed", v); }
  float Size() const { return Param("_Size"); }
  void SetSize(float v) { SetParam("_Size", v); }
  float Fade() const { return Param("_Fade"); }
  void SetFade(float v) { SetParam("_Fade", v); }
};

// Rain streaks; `StormFlashOnOff` above 0.5 adds lightning.
class RainFilter final : public CameraFilter {
public:
  RainFilter();
  RainFilter(const RainFilter&) = default;
  float Fade() const { return Param("_Fade"); }
  void SetFade(float v) { SetParam("_Fade", v); }
  float Intensity() const { return Param("_Intensity"); }
  void SetIntensity(float v) { SetParam("_Intensity", v); }
  float DirectionX() const { return Param("_DirectionX"); }
  void SetDirectionX(float v) { SetParam("_DirectionX", v); }
  float Size() const { return Param("_Size"); }
  void SetSize(float v) { SetParam("_Size", v); }
  float Speed() const { return Param("_Speed"); }
  void SetSpeed(float v) { SetParam("_Speed", v); }
  float Distortion() const { return Param("_Distortion"); }
  void SetDistortion(float v) { SetParam("_Distortion", v); }
  float StormFlashOnOff() const { return Param("_StormFlashOnOff"); }
  void SetStormFlashOnOff(float v) { SetParam("_StormFlashOnOff", v); }
};

// Digital glitches: torn bands, colour split, corrupt blocks.
class GlitchFilter final : public CameraFilter {
public:
  GlitchFilter();
  GlitchFilter(const GlitchFilter&) = default;
  float Amount() const { return Param("_Amount"); }
  void SetAmount(float v) { SetParam("_Amount", v); }
};

// A badly tuned television: wobbling colour channels and scan lines.
class ChromaticalFilter final : public CameraFilter {
public:
  ChromaticalFilter();
  ChromaticalFilter(const ChromaticalFilter&) = default;
  float Intensity() const { return Param("_Intensity"); }
  void SetIntensity(float v) { SetParam("_Intensity", v); }
  float Speed() const { return Param("_Speed"); }
  void SetSpeed(float v) { SetParam("_Speed", v); }
};

}  // namespace tv
