#pragma once
// The effects panel's switchboard: the on/off switch of each of the 25
// picture effects and of ACES tone mapping, turned into the matching change
// of the post-processing stack or a camera filter; each effect's slider area
// is shown only while it is on. The whole state converts to and from one
// PostEffectsData record for the presets and favourites.
//
// Switching vibrance, contrast, brightness or pixelation off remembers the
// stack's value and writes the neutral one (0, 1, 1, 1); switching it on
// brings the remembered value back (first 0.5, 1.2, 1.2 and 8).
#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/effects/post_effects_data.h"

namespace tv {

class PostProcessStack;
class AsciiFilter;
class BlizzardFilter;
class BrokenScreenFilter;
class ChromaticalFilter;
class CrosshatchFilter;
class EightBitsFilter;
class GlitchFilter;
class LinesFilter;
class MangaFlashFilter;
class MangaFilter;
class OilPaintFilter;
class OldMovieFilter;
class RainFilter;
class RGBFilter;
class SepiaFilter;
class SigmoidFilter;
class VintageFilter;
class AsciiSlider;
class BlizzardSlider;
class BloomSlider;
class BrightnessSlider;
class BrokenScreenSlider;
class ChromaticAberrationSlider;
class ChromaticalSlider;
class ContrastSlider;
class CrosshatchSlider;
class EightBitsSlider;
class GlitchSlider;
class LensDirtSlider;
class LinesSlider;
class MangaFlashSlider;
class MangaSlider;
class OilPaintSlider;
class OldMovieSlider;
class OutlineSlider;
class PixelateSlider;
class RainSlider;
class RGBSlider;
class SepiaSlider;
class SigmoidSlider;
class VibranceSlider;
class VintageSlider;

class EffectHandler final : public Component {
public:
  Ref<PostProcessStack> PostStack;
  Ref<Toggle> ToneMappingACESToggle;

  Ref<SceneObject> AsciiContent;
  Ref<Toggle> AsciiToggle;
  Ref<tv::AsciiSlider> AsciiSlider;
  Ref<tv::AsciiFilter> AsciiFilter;

  Ref<SceneObject> BlizzardContent;
  Ref<Toggle> BlizzardToggle;
  Ref<tv::BlizzardSlider> BlizzardSlider;
  Ref<tv::BlizzardFilter> BlizzardFilter;

  Ref<SceneObject> BloomContent;
  Ref<Toggle> BloomToggle;
  Ref<tv::BloomSlider> BloomSlider;

  Ref<SceneObject> BrightnessContent;
  Ref<Toggle> BrightnessToggle;
  Ref<tv::BrightnessSlider> BrightnessSlider;

  Ref<SceneObject> BrokenScreenContent;
  Ref<Toggle> BrokenScreenToggle;
  Ref<tv::BrokenScreenSlider> BrokenScreenSlider;
  Ref<tv::BrokenScreenFilter> BrokenScreenFilter;

  Ref<SceneObject> ChromaticAberrationContent;
  Ref<Toggle> ChromaticAberrationToggle;
  Ref<tv::ChromaticAberrationSlider> ChromaticAberrationSlider;

  Ref<SceneObject> ChromaticalContent;
  Ref<Toggle> ChromaticalToggle;
  Ref<tv::ChromaticalSlider> ChromaticalSlider;
  Ref<tv::ChromaticalFilter> ChromaticalFilter;

  Ref<SceneObject> ContrastContent;
  Ref<Toggle> ContrastToggle;
  Ref<tv::ContrastSlider> ContrastSlider;

  Ref<SceneObject> CrosshatchContent;
  Ref<Toggle> CrosshatchToggle;
  Ref<tv::CrosshatchSlider> CrosshatchSlider;
  Ref<tv::CrosshatchFilter> CrosshatchFilter;

  Ref<SceneObject> EightBitsContent;
  Ref<Toggle> EightBitsToggle;
  Ref<tv::EightBitsSlider> EightBitsSlider;
  Ref<tv::EightBitsFilter> EightBitsFilter;

  Ref<SceneObject> GlitchContent;
  Ref<Toggle> GlitchToggle;
  Ref<tv::GlitchSlider> GlitchSlider;
  Ref<tv::GlitchFilter> GlitchFilter;

  Ref<SceneObject> LensDirtContent;
  Ref<Toggle> LensDirtToggle;
  Ref<tv::LensDirtSlider> LensDirtSlider;

  Ref<SceneObject> LinesContent;
  Ref<Toggle> LinesToggle;
  Ref<tv::LinesSlider> LinesSlider;
  Ref<tv::LinesFilter> LinesFilter;

  Ref<SceneObject> MangaFlashContent;
  Ref<Toggle> MangaFlashToggle;
  Ref<tv::MangaFlashSlider> MangaFlashSlider;
  Ref<tv::MangaFlashFilter> MangaFlashFilter;

  Ref<SceneObject> MangaContent;
  Ref<Toggle> MangaToggle;
  Ref<tv::MangaSlider> MangaSlider;
  Ref<tv::MangaFilter> MangaFilter;

  Ref<SceneObject> OilPaintContent;
  Ref<Toggle> OilPaintToggle;
  Ref<tv::OilPaintSlider> OilPaintSlider;
  Ref<tv::OilPaintFilter> OilPaintFilter;

  Ref<SceneObject> OldMovieContent;
  Ref<Toggle> OldMovieToggle;
  Ref<tv::OldMovieSlider> OldMovieSlider;
  Ref<tv::OldMovieFilter> OldMovieFilter;

  Ref<SceneObject> OutlineContent;
  Ref<Toggle> OutlineToggle;
  Ref<tv::OutlineSlider> OutlineSlider;

  Ref<SceneObject> PixelateContent;
  Ref<Toggle> PixelateToggle;
  Ref<tv::PixelateSlider> PixelateSlider;

  Ref<SceneObject> RainContent;
  Ref<Toggle> RainToggle;
  Ref<tv::RainSlider> RainSlider;
  Ref<tv::RainFilter> RainFilter;

  Ref<SceneObject> RGBContent;
  Ref<Toggle> RGBToggle;
  Ref<tv::RGBSlider> RGBSlider;
  Ref<tv::RGBFilter> RGBFilter;

  Ref<SceneObject> SepiaContent;
  Ref<Toggle> SepiaToggle;
  Ref<tv::SepiaSlider> SepiaSlider;
  Ref<tv::SepiaFilter> SepiaFilter;

  Ref<SceneObject> SigmoidContent;
  Ref<Toggle> SigmoidToggle;
  Ref<tv::SigmoidSlider> SigmoidSlider;
  Ref<tv::SigmoidFilter> SigmoidFilter;

  Ref<SceneObject> VibranceContent;
  Ref<Toggle> VibranceToggle;
  Ref<tv::VibranceSlider> VibranceSlider;

  Ref<SceneObject> VintageContent;
  Ref<Toggle> VintageToggle;
  Ref<tv::VintageSlider> VintageSlider;
  Ref<tv::VintageFilter> VintageFilter;

  float _prevVibrance = 0.5f;
  float _prevContrast = 1.2f;
  float _prevBrightness = 1.2f;
  int _prevPixelate = 8;

  // Registers as AppStatic::EffectHandler.
  void Awake() override;

  // Bound to the switches: each calls its Handle with the switch's state.
  void ToggleToneMappingACES();
  void ToggleBloom();
  void ToggleVibrance();
  void ToggleContrast();
  void ToggleBrightness();
  void TogglePixelate();
  void ToggleChromaticAberration();
  void ToggleLensDirt();
  void ToggleSigmoid();
  void ToggleManga();
  void ToggleMangaFlash();
  void ToggleEightBits();
  void ToggleRGB();
  void ToggleSepia();
  void ToggleAscii();
  void ToggleOilPaint();
  void ToggleLines();
  void ToggleCrosshatch();
  void ToggleVintage();
  void ToggleOldMovie();
  void ToggleBrokenScreen();
  void ToggleBlizzard();
  void ToggleRain();
  void ToggleGlitch();
  void ToggleChromatical();
  void ToggleOutline();

  void HandleToneMappingACES(bool active);
  void HandleBloom(bool active);
  void HandleVibrance(bool active);
  void HandleContrast(bool active);
  void HandleBrightness(bool active);
  void HandlePixelate(bool active);
  void HandleChromaticAberration(bool active);
  void HandleLensDirt(bool active);
  void HandleSigmoid(bool active);
  void HandleManga(bool active);
  void HandleMangaFlash(bool active);
  void HandleEightBits(bool active);
  void HandleRGB(bool active);
  void HandleSepia(bool active);
  void HandleAscii(bool active);
  void HandleOilPaint(bool active);
  void HandleLines(bool active);
  void HandleCrosshatch(bool active);
  void HandleVintage(bool active);
  void HandleOldMovie(bool active);
  void HandleBrokenScreen(bool active);
  void HandleBlizzard(bool active);
  void HandleRain(bool active);
  void HandleGlitch(bool active);
  void HandleChromatical(bool active);
  void HandleOutline(bool active);

  // Every switch off, in the order above (each firing its handler when it
  // was on).
  void HideAllEffectSceneObject();
  // The reset button: the same as HideAllEffectSceneObject.
  void ResetEffect();

  PostEffectsData GeneratePostEffectData() const;
  // Everything off, tone mapping on when the record says so, then each
  // active effect switched on and its sliders set from the record.
  void ApplyPostEffectData(const PostEffectsData& data);

private:
  struct Switch {
    Ref<Toggle> EffectHandler::*toggle;
    void (EffectHandler::*handle)(bool);
  };
  static const Switch* Switches(size_t& count);
  void Flip(const Ref<Toggle>& t, void (EffectHandler::*handle)(bool));
  static void Show(const Ref<SceneObject>& content, bool active);
  void SwitchFilter(Component* filter, const Ref<SceneObject>& content, bool active);
};

}  // namespace tv
