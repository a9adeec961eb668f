/*
 * Pairs each effect's sliders with that effect's record type from post_effects_data.h. A slider
 * change goes through its handler to the live effect, while a whole panel state leaves through
 * GetFavData and comes back through SetFavData as a record. Besides the slider references a panel
 * stores only its reset values, which are not the record's defaults: a fresh record has Active
 * false and zero parameters. A new parameter therefore needs a slider, a reset value, a handler, a
 * place in Reload and both conversions, and a record field listed in TV_JSON_FIELDS.
 */
#pragma once
// The effect slider panels: one component per picture effect whose sliders
// write the effect's parameters into the live post-processing stack or
// camera filter (reached through AppStatic::EffectHandler), reset them to
// built-in defaults, and convert the effect's live state to and from its
// settings record.
//
// Every panel has one Handle<P>() per slider (bound to the slider's change
// event), Reload() (the reset button: each slider back to its default, in
// order), GetFavData() (Active from the effect's switch, parameters read
// from the live target, also while the effect is off) and SetFavData(data)
// (for an active record only: each slider moved to the record's value, then
// each of the panel's handlers run once, so the target holds the record's
// values even where a slider already showed them).
#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/effects/post_effects_data.h"

namespace tv {

class AsciiSlider final : public Component {
public:
  Ref<Slider> ValueSlider;
  Ref<Slider> FadeSlider;
  float _defaultValue = 1.0f;
  float _defaultFade = 0.35f;

  void HandleValue();
  void HandleFade();
  void Reload();
  AsciiData GetFavData() const;
  // A favourite without an "Ascii" object reads as Active false, so this call then leaves the
  // panel's sliders and the effect's parameters as they are.
  void SetFavData(const AsciiData& data);
};

class BlizzardSlider final : public Component {
public:
  Ref<Slider> SpeedSlider;
  Ref<Slider> SizeSlider;
  Ref<Slider> FadeSlider;
  float _defaultSpeed = 1.0f;
  float _defaultSize = 1.0f;
  float _defaultFade = 1.0f;

  void HandleSpeed();
  void HandleSize();
  void HandleFade();
  void Reload();
  BlizzardData GetFavData() const;
  void SetFavData(const BlizzardData& data);
};

class BloomSlider final : public Component {
public:
  Ref<Slider> IntensitySlider;
  Ref<Slider> ThresholdSlider;
  float _defaultIntensity = 0.3f;
  float _defaultThreshold = 0.75f;

  void HandleIntensity();
  void HandleThreshold();
  void Reload();
  BloomData GetFavData() const;
  void SetFavData(const BloomData& data);
};

// The parameter is stored as BrightnessData::Value, so saved files depend on that field's name and
// not on the member names here.
class BrightnessSlider final : public Component {
public:
  Ref<Slider> BrightnessValueSlider;
  // Used for a reset, not for gaps in a file: an active record without a Value member reads as 0,
  // so SetFavData asks the slider for 0 and not for 1.2.
  float _defaultBrightness = 1.2f;

  void HandleBrightness();
  void Reload();
  BrightnessData GetFavData() const;
  void SetFavData(const BrightnessData& data);
};

class BrokenScreenSlider final : public Component {
public:
  Ref<Slider> FadeSlider;
  Ref<Slider> ShadowSlider;
  float _defaultFade = 1.0f;
  float _defaultShadow = 1.0f;

  void HandleFade();
  void HandleShadow();
  void Reload();
  BrokenScreenData GetFavData() const;
  void SetFavData(const BrokenScreenData& data);
};

class ChromaticAberrationSlider final : public Component {
public:
  Ref<Slider> IntensitySlider;
  Ref<Slider> SmoothingSlider;
  float _defaultIntensity = 0.05f;
  // Zero is also what a missing Smoothing member reads as, so here a gap in a file and a reset
  // agree, unlike for Intensity with its 0.05.
  float _defaultSmoothing = 0.0f;

  void HandleIntensity();
  // The handler of SmoothingSlider; the record field it belongs to is Smoothing.
  void HandleSmoothness();
  void Reload();
  ChromaticAberrationData GetFavData() const;
  void SetFavData(const ChromaticAberrationData& data);
};

// A separate effect from ChromaticAberrationSlider. Both have an Intensity, but it resets to 1
// here and to 0.05 there.
class ChromaticalSlider final : public Component {
public:
  Ref<Slider> IntensitySlider;
  Ref<Slider> SpeedSlider;
  float _defaultIntensity = 1.0f;
  float _defaultSpeed = 1.0f;

  void HandleIntensity();
  void HandleSpeed();
  void Reload();
  ChromaticalData GetFavData() const;
  void SetFavData(const ChromaticalData& data);
};

class ContrastSlider final : public Component {
public:
  Ref<Slider> ContrastValueSlider;
  float _defaultContrast = 1.2f;

  void HandleContrast();
  void Reload();
  ContrastData GetFavData() const;
  void SetFavData(const ContrastData& data);
};

class CrosshatchSlider final : public Component {
public:
  Ref<Slider> WidthSlider;
  float _defaultWidth = 2.0f;

  void HandleWidth();
  void Reload();
  CrosshatchData GetFavData() const;
  void SetFavData(const CrosshatchData& data);
};

class EightBitsSlider final : public Component {
public:
  Ref<Slider> BrightnessSlider;
  Ref<Slider> ResolutionSlider;
  float _defaultBrightness = 0.1018792f;
  // An int, like EightBitsData::Resolution, the one whole-number parameter in the records; the
  // others are floats or colours. The check for non-finite floats before saving passes over it.
  int _defaultResolution = 400;

  void HandleBrightness();
  void HandleResolution();
  void Reload();
  EightBitsData GetFavData() const;
  void SetFavData(const EightBitsData& data);
};

class GlitchSlider final : public Component {
public:
  Ref<Slider> ValueSlider;
  float _defaultValue = 1.0f;

  void HandleValue();
  void Reload();
  GlitchData GetFavData() const;
  void SetFavData(const GlitchData& data);
};

class LensDirtSlider final : public Component {
public:
  Ref<Slider> IntensitySlider;
  Ref<Slider> ThresholdSlider;
  float _defaultIntensity = 0.9f;
  float _defaultThreshold = 0.25f;

  void HandleIntensity();
  void HandleThreshold();
  void Reload();
  LensDirtData GetFavData() const;
  void SetFavData(const LensDirtData& data);
};

class LinesSlider final : public Component {
public:
  Ref<Slider> NumberSlider;
  Ref<Slider> RandomSlider;
  // A float here and in LinesData, so the record can hold a fractional number.
  float _defaultNumber = 1.0f;
  float _defaultRandom = 0.5f;

  void HandleNumber();
  void HandleRandom();
  void Reload();
  LinesData GetFavData() const;
  void SetFavData(const LinesData& data);
};

class MangaFlashSlider final : public Component {
public:
  Ref<Slider> SizeSlider;
  Ref<Slider> SpeedSlider;
  Ref<Slider> PosXSlider;
  Ref<Slider> PosYSlider;
  Ref<Slider> IntensitySlider;
  float _defaultSize = 1.0f;
  float _defaultSpeed = 1.0f;
  // Each axis is a parameter of its own with its own slider and handler, unlike the colour panels,
  // where one handler serves several sliders. A reset takes both axes to 0.5.
  float _defaultPosX = 0.5f;
  float _defaultPosY = 0.5f;
  float _defaultIntensity = 1.0f;

  void HandleSize();
  void HandleSpeed();
  void HandlePosX();
  void HandlePosY();
  void HandleIntensity();
  void Reload();
  MangaFlashData GetFavData() const;
  void SetFavData(const MangaFlashData& data);
};

class MangaSlider final : public Component {
public:
  Ref<Slider> SizeSlider;
  // Holds only until Start replaces it with the filter's dot size. From then on Reload returns to
  // the size the filter had at that moment, not to 3.5.
  float _defaultSize = 3.5f;

  void HandleSize();
  // The slider takes the filter's dot size, which becomes the default.
  void Start() override;
  void Reload();
  MangaData GetFavData() const;
  void SetFavData(const MangaData& data);
};

class OilPaintSlider final : public Component {
public:
  Ref<Slider> ValueSlider;
  float _defaultValue = 1.0f;

  void HandleValue();
  void Reload();
  OilPaintData GetFavData() const;
  void SetFavData(const OilPaintData& data);
};

class OldMovieSlider final : public Component {
public:
  Ref<Slider> DistortionSlider;
  // The reset value of DistortionSlider, and so of OldMovieData::Distortion. VintageSlider also
  // has a distortion, but resets it to 3.
  float _defaultOldMovie = 1.0f;

  void HandleDistortion();
  void Reload();
  OldMovieData GetFavData() const;
  void SetFavData(const OldMovieData& data);
};

class OutlineSlider final : public Component {
public:
  Ref<Slider> RSlider;
  Ref<Slider> GSlider;
  Ref<Slider> BSlider;
  Ref<Slider> BlurSlider;
  // Colour defaults use the 0 to 255 scale of the record's Color32 bytes, not the 0 to 1 scale of
  // Color. All three at 255 give white.
  float _defaultR = 255.0f;
  float _defaultG = 255.0f;
  float _defaultB = 255.0f;
  float _defaultBlur = 2.0f;

  // Shared by the three colour sliders, since the record keeps one OutlineColor. SetFavData has to
  // move all three before running it, or the handler would meet a mix of old and new channels.
  void HandleColor();
  void HandleBlur();
  void Reload();
  OutlineData GetFavData() const;
  void SetFavData(const OutlineData& data);
};

class PixelateSlider final : public Component {
public:
  Ref<Slider> PixelateValueSlider;
  float _defaultPixelate = 8.0f;

  void HandlePixelate();
  void Reload();
  PixelateData GetFavData() const;
  void SetFavData(const PixelateData& data);
};

class RainSlider final : public Component {
public:
  Ref<Slider> FadeSlider;
  Ref<Slider> IntensitySlider;
  Ref<Slider> DirectionXSlider;
  Ref<Slider> SizeSlider;
  Ref<Slider> SpeedSlider;
  Ref<Slider> DistortionSlider;
  Ref<Slider> StormFlashOnOffSlider;
  float _defaultFade = 1.0f;
  float _defaultIntensity = 0.5f;
  float _defaultDirectionX = 0.12f;
  float _defaultSize = 1.5f;
  float _defaultSpeed = 0.275f;
  float _defaultDistortion = 0.05f;
  // Carried as a float here and in RainData, not as a bool like Active, so the JSON holds a number
  // for it.
  float _defaultStormFlashOnOff = 1.0f;

  void HandleFade();
  void HnaldeIntensity();
  void HandleDirectionX();
  void HandleSize();
  void HandleSpeed();
  void HandleDistortion();
  void HandleStormFlashOnOff();
  void Reload();
  // Seven parameters travel in the record; one left out here would be saved as 0, the value a
  // fresh RainData starts with.
  RainData GetFavData() const;
  void SetFavData(const RainData& data);
};

class RGBSlider final : public Component {
public:
  Ref<Slider> RSlider;
  Ref<Slider> GSlider;
  Ref<Slider> BSlider;
  Ref<Slider> ASlider;
  // On the 0 to 255 scale. 230 is about 0.902 as a Color channel, and ColorChannelToByte turns
  // that back into 230 (0.902 * 255 = 230.01, rounded).
  float _defaultR = 230.0f;
  float _defaultG = 255.0f;
  float _defaultB = 255.0f;
  float _defaultA = 255.0f;

  // Serves all four sliders, alpha included; OutlineSlider has no alpha slider.
  void HandleColor();
  void Reload();
  RGBData GetFavData() const;
  void SetFavData(const RGBData& data);
};

class SepiaSlider final : public Component {
public:
  Ref<Slider> FadeSlider;
  float _defaultFade = 1.0f;

  void HandleFade();
  void Reload();
  // The Fade of a switched-off effect is still recorded, but with Active false, so SetFavData will
  // not apply it later.
  SepiaData GetFavData() const;
  void SetFavData(const SepiaData& data);
};

class SigmoidSlider final : public Component {
public:
  Ref<Slider> GainSlider;
  float _defaultGain = 8.5f;

  void HandleGain();
  void Reload();
  SigmoidData GetFavData() const;
  void SetFavData(const SigmoidData& data);
};

// Built like BrightnessSlider and ContrastSlider: one slider, a reset value of 1.2 and a record
// field called Value. The three records look alike but are distinct types, so passing one panel's
// record to another does not compile.
class VibranceSlider final : public Component {
public:
  Ref<Slider> VibranceValueSlider;
  float _defaultVibrance = 1.2f;

  void HandleVibrance();
  void Reload();
  VibranceData GetFavData() const;
  void SetFavData(const VibranceData& data);
};

class VintageSlider final : public Component {
public:
  Ref<Slider> DistortionSlider;
  float _defaultDistortion = 3.0f;

  void HandleDistortion();
  void Reload();
  VintageData GetFavData() const;
  void SetFavData(const VintageData& data);
};

}  // namespace tv
