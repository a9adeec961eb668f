/*
 * Switches the camera effects on and off, and saves and restores them as one PostEffectsData
 * record. A Toggle method reads its UI toggle and calls the matching Handle method, which changes
 * the post-process stack or enables a camera filter and shows or hides that effect's settings
 * content. Saving collects the records from the sliders; restoring first turns all toggles off,
 * then switches on each active effect and loads its slider. Four stack values have no on/off flag,
 * so their handlers write a neutral value and remember the live one in a field of this object.
 */
#include "stage/effects/effect_handler.h"

#include <iterator>

#include "platform/render/effects/camera_filters.h"
#include "platform/render/effects/post_process_stack.h"
#include "stage/characters/app_static.h"
#include "stage/effects/effect_sliders.h"

namespace tv {

namespace {

// A stack value that its switch turns off by writing the neutral value:
// off remembers the live value in `prev`, on writes `prev` back.
template <typename T>
void Neutralize(PostProcessStack* s, bool active, T& prev, T neutral, T (PostProcessStack::*get)() const,
                void (PostProcessStack::*set)(T)) {
  // T is deduced from the field, the neutral value, the getter and the setter together, so all
  // four must agree on one type. Without a stack the remembered value is left untouched.
  if (!s) return;
  if (active) {
    (s->*set)(prev);
  } else {
    // The live value must be read before the neutral one is written. With a saturation of 0.4, off
    // stores 0.4 and writes 0, and the next on writes 0.4 back. An on with no earlier off writes
    // whatever the field started with.
    prev = (s->*get)();
    (s->*set)(neutral);
  }
}

}  // namespace

// Publishes this handler so that other code can reach it without a scene reference; if several
// exist, the last one to wake is kept.
void EffectHandler::Awake() { AppStatic::EffectHandler = this; }

const EffectHandler::Switch* EffectHandler::Switches(size_t& count) {
  // Pairs each toggle with its handler through member pointers, so one static table serves every
  // instance. A new effect needs a row here, otherwise HideAllEffectSceneObject does not turn it
  // off and it survives both a reset and the loading of a saved record.
  static const Switch kSwitches[] = {
      {&EffectHandler::ToneMappingACESToggle, &EffectHandler::HandleToneMappingACES},
      {&EffectHandler::BloomToggle, &EffectHandler::HandleBloom},
      {&EffectHandler::VibranceToggle, &EffectHandler::HandleVibrance},
      {&EffectHandler::ContrastToggle, &EffectHandler::HandleContrast},
      {&EffectHandler::BrightnessToggle, &EffectHandler::HandleBrightness},
      {&EffectHandler::PixelateToggle, &EffectHandler::HandlePixelate},
      {&EffectHandler::ChromaticAberrationToggle, &EffectHandler::HandleChromaticAberration},
      {&EffectHandler::LensDirtToggle, &EffectHandler::HandleLensDirt},
      {&EffectHandler::SigmoidToggle, &EffectHandler::HandleSigmoid},
      {&EffectHandler::MangaToggle, &EffectHandler::HandleManga},
      {&EffectHandler::MangaFlashToggle, &EffectHandler::HandleMangaFlash},
      {&EffectHandler::EightBitsToggle, &EffectHandler::HandleEightBits},
      {&EffectHandler::RGBToggle, &EffectHandler::HandleRGB},
      {&EffectHandler::SepiaToggle, &EffectHandler::HandleSepia},
      {&EffectHandler::AsciiToggle, &EffectHandler::HandleAscii},
      {&EffectHandler::OilPaintToggle, &EffectHandler::HandleOilPaint},
      {&EffectHandler::LinesToggle, &EffectHandler::HandleLines},
      {&EffectHandler::CrosshatchToggle, &EffectHandler::HandleCrosshatch},
      {&EffectHandler::VintageToggle, &EffectHandler::HandleVintage},
      {&EffectHandler::OldMovieToggle, &EffectHandler::HandleOldMovie},
      {&EffectHandler::BrokenScreenToggle, &EffectHandler::HandleBrokenScreen},
      {&EffectHandler::BlizzardToggle, &EffectHandler::HandleBlizzard},
      {&EffectHandler::RainToggle, &EffectHandler::HandleRain},
      {&EffectHandler::GlitchToggle, &EffectHandler::HandleGlitch},
      {&EffectHandler::ChromaticalToggle, &EffectHandler::HandleChromatical},
      {&EffectHandler::OutlineToggle, &EffectHandler::HandleOutline},
  };
  // The count is taken from the array itself, so adding a row needs no other change here.
  count = std::size(kSwitches);
  return kSwitches;
}

void EffectHandler::Flip(const Ref<Toggle>& t, void (EffectHandler::*handle)(bool)) {
  // The toggle is only read, never changed: its state at the time of the call decides what the
  // handler gets. Without a toggle nothing is called.
  if (Toggle* p = t.Get()) (this->*handle)(p->IsOn());
}

void EffectHandler::Show(const Ref<SceneObject>& content, bool active) {
  if (SceneObject* o = content.Get()) o->SetActive(active);
}

void EffectHandler::SwitchFilter(Component* filter, const Ref<SceneObject>& content, bool active) {
  // The settings content follows the switch even when the scene has no such filter, so the two
  // references are independent of each other.
  if (filter) filter->SetEnabled(active);
  Show(content, active);
}

// These entry points take no argument and pass on the state their toggle has at that moment, so
// the toggle must already hold its new state when they are called. To force a state regardless of
// the toggle, call the Handle method instead.
void EffectHandler::ToggleToneMappingACES() { Flip(ToneMappingACESToggle, &EffectHandler::HandleToneMappingACES); }
void EffectHandler::ToggleBloom() { Flip(BloomToggle, &EffectHandler::HandleBloom); }
void EffectHandler::ToggleVibrance() { Flip(VibranceToggle, &EffectHandler::HandleVibrance); }
void EffectHandler::ToggleContrast() { Flip(ContrastToggle, &EffectHandler::HandleContrast); }
void EffectHandler::ToggleBrightness() { Flip(BrightnessToggle, &EffectHandler::HandleBrightness); }
void EffectHandler::TogglePixelate() { Flip(PixelateToggle, &EffectHandler::HandlePixelate); }
void EffectHandler::ToggleChromaticAberration() { Flip(ChromaticAberrationToggle, &EffectHandler::HandleChromaticAberration); }
void EffectHandler::ToggleLensDirt() { Flip(LensDirtToggle, &EffectHandler::HandleLensDirt); }
void EffectHandler::ToggleSigmoid() { Flip(SigmoidToggle, &EffectHandler::HandleSigmoid); }
void EffectHandler::ToggleManga() { Flip(MangaToggle, &EffectHandler::HandleManga); }
void EffectHandler::ToggleMangaFlash() { Flip(MangaFlashToggle, &EffectHandler::HandleMangaFlash); }
void EffectHandler::ToggleEightBits() { Flip(EightBitsToggle, &EffectHandler::HandleEightBits); }
void EffectHandler::ToggleRGB() { Flip(RGBToggle, &EffectHandler::HandleRGB); }
void EffectHandler::ToggleSepia() { Flip(SepiaToggle, &EffectHandler::HandleSepia); }
void EffectHandler::ToggleAscii() { Flip(AsciiToggle, &EffectHandler::HandleAscii); }
void EffectHandler::ToggleOilPaint() { Flip(OilPaintToggle, &EffectHandler::HandleOilPaint); }
void EffectHandler::ToggleLines() { Flip(LinesToggle, &EffectHandler::HandleLines); }
void EffectHandler::ToggleCrosshatch() { Flip(CrosshatchToggle, &EffectHandler::HandleCrosshatch); }
void EffectHandler::ToggleVintage() { Flip(VintageToggle, &EffectHandler::HandleVintage); }
void EffectHandler::ToggleOldMovie() { Flip(OldMovieToggle, &EffectHandler::HandleOldMovie); }
void EffectHandler::ToggleBrokenScreen() { Flip(BrokenScreenToggle, &EffectHandler::HandleBrokenScreen); }
void EffectHandler::ToggleBlizzard() { Flip(BlizzardToggle, &EffectHandler::HandleBlizzard); }
void EffectHandler::ToggleRain() { Flip(RainToggle, &EffectHandler::HandleRain); }
void EffectHandler::ToggleGlitch() { Flip(GlitchToggle, &EffectHandler::HandleGlitch); }
void EffectHandler::ToggleChromatical() { Flip(ChromaticalToggle, &EffectHandler::HandleChromatical); }
void EffectHandler::ToggleOutline() { Flip(OutlineToggle, &EffectHandler::HandleOutline); }

void EffectHandler::HandleToneMappingACES(bool active) {
  // Off selects the Linear mode rather than the mode that was set before. This effect has no
  // settings content to show.
  if (PostProcessStack* s = PostStack.Get()) s->SetToneMapping(active ? ToneMappingMode::ACES : ToneMappingMode::Linear);
}

void EffectHandler::HandleBloom(bool active) {
  // The stack has a separate flag for bloom, so its settings need not be overwritten or remembered
  // while it is off.
  if (PostProcessStack* s = PostStack.Get()) s->SetBloomEnabled(active);
  Show(BloomContent, active);
}

void EffectHandler::HandleVibrance(bool active) {
  // Vibrance works on the stack's saturation, whose neutral value is 0, unlike the 1 used for
  // contrast and brightness.
  Neutralize(PostStack.Get(), active, _prevVibrance, 0.0f, &PostProcessStack::Saturation, &PostProcessStack::SetSaturation);
  Show(VibranceContent, active);
}

void EffectHandler::HandleContrast(bool active) {
  // Contrast is neutral at 1. Its own remembered field lets it be off at the same time as the
  // other values without mixing them up.
  Neutralize(PostStack.Get(), active, _prevContrast, 1.0f, &PostProcessStack::Contrast, &PostProcessStack::SetContrast);
  Show(ContrastContent, active);
}

void EffectHandler::HandleBrightness(bool active) {
  // A live brightness of 1.3 is stored when switched off, the stack gets 1, and switching on
  // returns it to 1.3.
  Neutralize(PostStack.Get(), active, _prevBrightness, 1.0f, &PostProcessStack::Brightness, &PostProcessStack::SetBrightness);
  Show(BrightnessContent, active);
}

void EffectHandler::HandlePixelate(bool active) {
  // The neutral amount is the integer 1, which makes the shared helper work on int; writing 1.0f
  // here would not compile.
  Neutralize(PostStack.Get(), active, _prevPixelate, 1, &PostProcessStack::PixelationAmount, &PostProcessStack::SetPixelationAmount);
  Show(PixelateContent, active);
}

void EffectHandler::HandleChromaticAberration(bool active) {
  // Like bloom, this goes through an enable flag, so nothing has to be remembered. The content is
  // shown or hidden even when there is no stack.
  if (PostProcessStack* s = PostStack.Get()) s->SetChromaticAberrationEnabled(active);
  Show(ChromaticAberrationContent, active);
}

void EffectHandler::HandleLensDirt(bool active) {
  if (PostProcessStack* s = PostStack.Get()) s->SetLensDirtEnabled(active);
  Show(LensDirtContent, active);
}

void EffectHandler::HandleOutline(bool active) {
  if (PostProcessStack* s = PostStack.Get()) s->SetOutlineEnabled(active);
  Show(OutlineContent, active);
}

// Each of the following effects is a separate camera filter component. Disabling the component
// leaves its fields alone, so these handlers have no value to remember, unlike the stack values
// above.
void EffectHandler::HandleAscii(bool active) { SwitchFilter(AsciiFilter.Get(), AsciiContent, active); }
void EffectHandler::HandleBlizzard(bool active) { SwitchFilter(BlizzardFilter.Get(), BlizzardContent, active); }
void EffectHandler::HandleBrokenScreen(bool active) { SwitchFilter(BrokenScreenFilter.Get(), BrokenScreenContent, active); }
void EffectHandler::HandleChromatical(bool active) { SwitchFilter(ChromaticalFilter.Get(), ChromaticalContent, active); }
void EffectHandler::HandleCrosshatch(bool active) { SwitchFilter(CrosshatchFilter.Get(), CrosshatchContent, active); }
void EffectHandler::HandleEightBits(bool active) { SwitchFilter(EightBitsFilter.Get(), EightBitsContent, active); }
void EffectHandler::HandleGlitch(bool active) { SwitchFilter(GlitchFilter.Get(), GlitchContent, active); }
void EffectHandler::HandleLines(bool active) { SwitchFilter(LinesFilter.Get(), LinesContent, active); }
void EffectHandler::HandleMangaFlash(bool active) { SwitchFilter(MangaFlashFilter.Get(), MangaFlashContent, active); }
void EffectHandler::HandleManga(bool active) { SwitchFilter(MangaFilter.Get(), MangaContent, active); }
void EffectHandler::HandleOilPaint(bool active) { SwitchFilter(OilPaintFilter.Get(), OilPaintContent, active); }
void EffectHandler::HandleOldMovie(bool active) { SwitchFilter(OldMovieFilter.Get(), OldMovieContent, active); }
void EffectHandler::HandleRain(bool active) { SwitchFilter(RainFilter.Get(), RainContent, active); }
void EffectHandler::HandleRGB(bool active) { SwitchFilter(RGBFilter.Get(), RGBContent, active); }
void EffectHandler::HandleSepia(bool active) { SwitchFilter(SepiaFilter.Get(), SepiaContent, active); }
void EffectHandler::HandleSigmoid(bool active) { SwitchFilter(SigmoidFilter.Get(), SigmoidContent, active); }
void EffectHandler::HandleVintage(bool active) { SwitchFilter(VintageFilter.Get(), VintageContent, active); }

// Works through the toggles only, so both the effect and the visible switch end up off, relying on
// the toggle's change to reach the handler. An effect without a toggle is passed over.
void EffectHandler::HideAllEffectSceneObject() {
  size_t n = 0;
  const Switch* sw = Switches(n);
  for (size_t i = 0; i < n; ++i)
    if (Toggle* t = (this->*sw[i].toggle).Get()) t->SetIsOn(false);
}

// Turns the effects off but writes no slider itself, so this is not a return of the settings to
// their default values.
void EffectHandler::ResetEffect() { HideAllEffectSceneObject(); }

PostEffectsData EffectHandler::GeneratePostEffectData() const {
  // Effects whose slider is not set keep the default state of their record, so a scene with only
  // some of the effects can still be saved.
  PostEffectsData d;
  // Tone mapping is a plain on/off value with no slider, so it is read from the toggle; a missing
  // toggle is saved as off.
  d.ToneMappingACES = ToneMappingACESToggle && ToneMappingACESToggle->IsOn();
  // The slider supplies the whole record, including the Active flag that ApplyPostEffectData tests
  // later. Each line here therefore needs a matching block there, or the effect is saved but not
  // restored.
  if (AsciiSlider) d.Ascii = AsciiSlider->GetFavData();
  if (BlizzardSlider) d.Blizzard = BlizzardSlider->GetFavData();
  if (BloomSlider) d.Bloom = BloomSlider->GetFavData();
  if (BrightnessSlider) d.Brightness = BrightnessSlider->GetFavData();
  if (BrokenScreenSlider) d.BrokenScreen = BrokenScreenSlider->GetFavData();
  if (ChromaticAberrationSlider) d.ChromaticAberration = ChromaticAberrationSlider->GetFavData();
  if (ChromaticalSlider) d.Chromatical = ChromaticalSlider->GetFavData();
  if (ContrastSlider) d.Contrast = ContrastSlider->GetFavData();
  if (CrosshatchSlider) d.Crosshatch = CrosshatchSlider->GetFavData();
  if (EightBitsSlider) d.EightBits = EightBitsSlider->GetFavData();
  if (GlitchSlider) d.Glitch = GlitchSlider->GetFavData();
  if (LensDirtSlider) d.LensDirt = LensDirtSlider->GetFavData();
  if (LinesSlider) d.Lines = LinesSlider->GetFavData();
  if (MangaFlashSlider) d.MangaFlash = MangaFlashSlider->GetFavData();
  if (MangaSlider) d.Manga = MangaSlider->GetFavData();
  if (OilPaintSlider) d.OilPaint = OilPaintSlider->GetFavData();
  if (OldMovieSlider) d.OldMovie = OldMovieSlider->GetFavData();
  if (OutlineSlider) d.Outline = OutlineSlider->GetFavData();
  if (PixelateSlider) d.Pixelate = PixelateSlider->GetFavData();
  if (RainSlider) d.Rain = RainSlider->GetFavData();
  if (RGBSlider) d.RGB = RGBSlider->GetFavData();
  if (SepiaSlider) d.Sepia = SepiaSlider->GetFavData();
  if (SigmoidSlider) d.Sigmoid = SigmoidSlider->GetFavData();
  if (VibranceSlider) d.Vibrance = VibranceSlider->GetFavData();
  if (VintageSlider) d.Vintage = VintageSlider->GetFavData();
  return d;
}

namespace {
// Switches an effect on through its toggle (or its handler when the scene
// has no toggle for it).
template <typename H>
void SwitchOn(const Ref<Toggle>& t, H&& handle) {
  // The handler is passed as a callable and run only when there is no toggle. Running it as well
  // as the toggle would apply the effect twice.
  if (Toggle* p = t.Get())
    p->SetIsOn(true);
  else
    handle();
}
}  // namespace

// Replaces the current state of the effects with the saved one. Records that are not active are
// not loaded into their sliders, so those sliders keep what they showed before.
void EffectHandler::ApplyPostEffectData(const PostEffectsData& data) {
  // Everything goes off first, which is why the blocks below need no branch for inactive effects.
  // For the stack values this also stores the live value, which switching on then writes back.
  HideAllEffectSceneObject();
  if (data.ToneMappingACES) SwitchOn(ToneMappingACESToggle, [this] { HandleToneMappingACES(true); });
  // This block is the pattern for all the others: switch the effect on, then give the slider its
  // record. The two steps are independent, so an effect without a slider is still switched on.
  if (data.Ascii.Active) {
    SwitchOn(AsciiToggle, [this] { HandleAscii(true); });
    if (AsciiSlider) AsciiSlider->SetFavData(data.Ascii);
  }
  if (data.Blizzard.Active) {
    SwitchOn(BlizzardToggle, [this] { HandleBlizzard(true); });
    if (BlizzardSlider) BlizzardSlider->SetFavData(data.Blizzard);
  }
  if (data.Bloom.Active) {
    SwitchOn(BloomToggle, [this] { HandleBloom(true); });
    // Loaded after the switch, when the bloom flag is already on and its content is shown.
    if (BloomSlider) BloomSlider->SetFavData(data.Bloom);
  }
  if (data.Brightness.Active) {
    SwitchOn(BrightnessToggle, [this] { HandleBrightness(true); });
    // The order matters for the stack values. If 1.3 was live and the record holds 1.1, switching
    // on first writes the remembered 1.3 back, and the slider's record comes after it. In the
    // other order the remembered 1.3 would overwrite the loaded value.
    if (BrightnessSlider) BrightnessSlider->SetFavData(data.Brightness);
  }
  if (data.BrokenScreen.Active) {
    SwitchOn(BrokenScreenToggle, [this] { HandleBrokenScreen(true); });
    if (BrokenScreenSlider) BrokenScreenSlider->SetFavData(data.BrokenScreen);
  }
  if (data.ChromaticAberration.Active) {
    SwitchOn(ChromaticAberrationToggle, [this] { HandleChromaticAberration(true); });
    if (ChromaticAberrationSlider) ChromaticAberrationSlider->SetFavData(data.ChromaticAberration);
  }
  if (data.Chromatical.Active) {
    SwitchOn(ChromaticalToggle, [this] { HandleChromatical(true); });
    if (ChromaticalSlider) ChromaticalSlider->SetFavData(data.Chromatical);
  }
  if (data.Contrast.Active) {
    SwitchOn(ContrastToggle, [this] { HandleContrast(true); });
    // As with brightness, the record has to come after the switch, because switching on writes the
    // remembered contrast to the stack.
    if (ContrastSlider) ContrastSlider->SetFavData(data.Contrast);
  }
  if (data.Crosshatch.Active) {
    SwitchOn(CrosshatchToggle, [this] { HandleCrosshatch(true); });
    if (CrosshatchSlider) CrosshatchSlider->SetFavData(data.Crosshatch);
  }
  if (data.EightBits.Active) {
    SwitchOn(EightBitsToggle, [this] { HandleEightBits(true); });
    if (EightBitsSlider) EightBitsSlider->SetFavData(data.EightBits);
  }
  if (data.Glitch.Active) {
    SwitchOn(GlitchToggle, [this] { HandleGlitch(true); });
    if (GlitchSlider) GlitchSlider->SetFavData(data.Glitch);
  }
  if (data.LensDirt.Active) {
    // Without a toggle the fallback calls the handler directly, which still sets the stack flag
    // and shows the content.
    SwitchOn(LensDirtToggle, [this] { HandleLensDirt(true); });
    if (LensDirtSlider) LensDirtSlider->SetFavData(data.LensDirt);
  }
  if (data.Lines.Active) {
    SwitchOn(LinesToggle, [this] { HandleLines(true); });
    if (LinesSlider) LinesSlider->SetFavData(data.Lines);
  }
  if (data.MangaFlash.Active) {
    SwitchOn(MangaFlashToggle, [this] { HandleMangaFlash(true); });
    if (MangaFlashSlider) MangaFlashSlider->SetFavData(data.MangaFlash);
  }
  if (data.Manga.Active) {
    SwitchOn(MangaToggle, [this] { HandleManga(true); });
    if (MangaSlider) MangaSlider->SetFavData(data.Manga);
  }
  if (data.OilPaint.Active) {
    SwitchOn(OilPaintToggle, [this] { HandleOilPaint(true); });
    if (OilPaintSlider) OilPaintSlider->SetFavData(data.OilPaint);
  }
  if (data.OldMovie.Active) {
    SwitchOn(OldMovieToggle, [this] { HandleOldMovie(true); });
    if (OldMovieSlider) OldMovieSlider->SetFavData(data.OldMovie);
  }
  if (data.Outline.Active) {
    SwitchOn(OutlineToggle, [this] { HandleOutline(true); });
    if (OutlineSlider) OutlineSlider->SetFavData(data.Outline);
  }
  if (data.Pixelate.Active) {
    SwitchOn(PixelateToggle, [this] { HandlePixelate(true); });
    // Also a remembered value: switching on restores the old pixelation amount, so the saved one
    // must follow it.
    if (PixelateSlider) PixelateSlider->SetFavData(data.Pixelate);
  }
  if (data.Rain.Active) {
    SwitchOn(RainToggle, [this] { HandleRain(true); });
    if (RainSlider) RainSlider->SetFavData(data.Rain);
  }
  if (data.RGB.Active) {
    SwitchOn(RGBToggle, [this] { HandleRGB(true); });
    if (RGBSlider) RGBSlider->SetFavData(data.RGB);
  }
  if (data.Sepia.Active) {
    SwitchOn(SepiaToggle, [this] { HandleSepia(true); });
    if (SepiaSlider) SepiaSlider->SetFavData(data.Sepia);
  }
  if (data.Sigmoid.Active) {
    SwitchOn(SigmoidToggle, [this] { HandleSigmoid(true); });
    if (SigmoidSlider) SigmoidSlider->SetFavData(data.Sigmoid);
  }
  if (data.Vibrance.Active) {
    SwitchOn(VibranceToggle, [this] { HandleVibrance(true); });
    // The last of the four remembered values; loaded before the switch, the saved saturation would
    // be replaced by the old one.
    if (VibranceSlider) VibranceSlider->SetFavData(data.Vibrance);
  }
  // The block order does not affect the settings, since each block touches only its own toggle,
  // handler and slider.
  if (data.Vintage.Active) {
    SwitchOn(VintageToggle, [this] { HandleVintage(true); });
    if (VintageSlider) VintageSlider->SetFavData(data.Vintage);
  }
}

}  // namespace tv
