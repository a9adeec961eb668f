/*
 * Carries values between the effects panel's sliders, the live camera filters or post-processing
 * stack, and the records kept for favourites. Handle methods read sliders and write the target;
 * Reload moves the sliders to their defaults; GetFavData reads the target back into a record;
 * SetFavData moves the sliders and then runs the Handle methods. Targets and switches are looked
 * up through AppStatic::EffectHandler on every call, so no pointer to them is kept between calls.
 * Without a handler, filter or stack a write is simply dropped. MangaSlider alone also has a
 * Start, which takes its default from the filter.
 */
#include "stage/effects/effect_sliders.h"

#include <cmath>
#include <limits>

#include "platform/render/effects/camera_filters.h"
#include "platform/render/effects/post_process_stack.h"
#include "stage/characters/app_static.h"
#include "stage/effects/effect_handler.h"

namespace tv {

namespace {

// An unassigned slider reads as 0, and the Handle methods pass that 0 on like any other reading.
float Value(const Ref<Slider>& s) { return s ? s->Value() : 0.0f; }
// Without a slider the move is dropped. The value reaches an effect only by way of the slider,
// since the Handle methods read it back from there.
void Move(const Ref<Slider>& s, float v) {
  if (Slider* p = s.Get()) p->SetValue(v);
}
// Toward zero, saturating at the int range (NaN gives 0).
int Trunc(float v) {
  // Only NaN differs from itself. It is caught first because both range tests below are false for
  // NaN, and casting NaN to int is undefined.
  if (!(v == v)) return 0;
  // 2147483520 is the largest float below 2^31. The next float up, 2147483648, no longer fits an
  // int and casting it would be undefined. The bound itself is included, so 2147483520 also gives
  // 2147483647.
  if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
  // This bound is exactly the lowest int, so saturating here changes no value that would have
  // fitted.
  if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
  // In range by now, so the cast is defined and drops the fraction: 7.9 gives 7 and -7.9 gives -7.
  return static_cast<int>(v);
}
// A colour slider's value as a byte: its whole part, clamped to 0..255.
int WholeByte(float v) { return Trunc(std::fmax(0.0f, std::fmin(255.0f, v))); }
EffectHandler* Handler() { return AppStatic::EffectHandler.Get(); }
// The handler's stack or filter in `field` (none without a handler).
template <typename T>
T* Part(Ref<T> EffectHandler::*field) {
  // The pointer to member lets one template fetch the stack, a filter or a toggle: h->*field picks
  // that Ref out of the handler. A null result means either no handler or an unassigned Ref, and
  // callers treat both alike.
  EffectHandler* h = Handler();
  return h ? (h->*field).Get() : nullptr;
}
PostProcessStack* Stack() { return Part(&EffectHandler::PostStack); }
// Whether the handler's switch in `field` is on.
bool IsOn(Ref<Toggle> EffectHandler::*field) {
  // A switch that cannot be found counts as off, so a record taken without a handler is marked
  // inactive.
  Toggle* t = Part(field);
  return t && t->IsOn();
}

}  // namespace

// ---------------------------------------------------------------- Ascii

void AsciiSlider::HandleValue() {
  // The class and the handler's member share a name: AsciiFilter alone is the type, while
  // &EffectHandler::AsciiFilter names the Ref to the object in use. The other filter effects below
  // follow the same scheme.
  AsciiFilter* t = Part(&EffectHandler::AsciiFilter);
  if (!t) return;
  t->SetValue(Value(ValueSlider));
}

void AsciiSlider::HandleFade() {
  AsciiFilter* t = Part(&EffectHandler::AsciiFilter);
  if (!t) return;
  t->SetFade(Value(FadeSlider));
}

// Moves the sliders only. Unlike SetFavData it calls no Handle method, so the filter follows only
// if moving a slider triggers its handler.
void AsciiSlider::Reload() {
  Move(ValueSlider, _defaultValue);
  Move(FadeSlider, _defaultFade);
}

AsciiData AsciiSlider::GetFavData() const {
  AsciiData d;
  // Filled in before the filter is looked up, so the early return below still reports the real
  // switch state, next to the record's default values.
  d.Active = IsOn(&EffectHandler::AsciiToggle);
  AsciiFilter* t = Part(&EffectHandler::AsciiFilter);
  if (!t) return d;
  // Read from the filter rather than the slider, so the record holds what the effect is using even
  // if the slider shows something else.
  d.Value = t->Value();
  d.Fade = t->Fade();
  return d;
}

void AsciiSlider::SetFavData(const AsciiData& data) {
  // An inactive record leaves sliders and filter untouched. SetFavData never changes the switch
  // either; that is EffectHandler's part.
  if (!data.Active) return;
  Move(ValueSlider, data.Value);
  Move(FadeSlider, data.Fade);
  // Writing the filter explicitly means it gets the value even when the slider already stood there
  // and the move changed nothing.
  HandleValue();
  HandleFade();
}

// ---------------------------------------------------------------- Blizzard

void BlizzardSlider::HandleSpeed() {
  BlizzardFilter* t = Part(&EffectHandler::BlizzardFilter);
  if (!t) return;
  t->SetSpeed(Value(SpeedSlider));
}

void BlizzardSlider::HandleSize() {
  BlizzardFilter* t = Part(&EffectHandler::BlizzardFilter);
  if (!t) return;
  t->SetSize(Value(SizeSlider));
}

void BlizzardSlider::HandleFade() {
  BlizzardFilter* t = Part(&EffectHandler::BlizzardFilter);
  if (!t) return;
  t->SetFade(Value(FadeSlider));
}

// The three defaults are independent of each other, so the order of the moves does not matter to
// this code.
void BlizzardSlider::Reload() {
  Move(SpeedSlider, _defaultSpeed);
  Move(SizeSlider, _defaultSize);
  Move(FadeSlider, _defaultFade);
}

BlizzardData BlizzardSlider::GetFavData() const {
  BlizzardData d;
  d.Active = IsOn(&EffectHandler::BlizzardToggle);
  BlizzardFilter* t = Part(&EffectHandler::BlizzardFilter);
  if (!t) return d;
  d.Speed = t->Speed();
  d.Size = t->Size();
  d.Fade = t->Fade();
  return d;
}

// For a record with Active true and Speed 1.5, the speed slider is asked to go to 1.5, then
// HandleSpeed reads the slider and passes its reading to SetSpeed. If the slider settles on
// another number, the filter gets that number.
void BlizzardSlider::SetFavData(const BlizzardData& data) {
  if (!data.Active) return;
  Move(SpeedSlider, data.Speed);
  Move(SizeSlider, data.Size);
  Move(FadeSlider, data.Fade);
  HandleSpeed();
  HandleSize();
  HandleFade();
}

// ---------------------------------------------------------------- Bloom

void BloomSlider::HandleIntensity() {
  // Bloom has no filter object of its own: it is a group of properties on the post-processing
  // stack, which is shared with brightness, contrast, vibrance, pixelation, outline, lens dirt and
  // chromatic aberration.
  PostProcessStack* t = Stack();
  if (!t) return;
  t->SetBloomIntensity(Value(IntensitySlider));
}

void BloomSlider::HandleThreshold() {
  PostProcessStack* t = Stack();
  if (!t) return;
  t->SetBloomThreshold(Value(ThresholdSlider));
}

void BloomSlider::Reload() {
  Move(IntensitySlider, _defaultIntensity);
  Move(ThresholdSlider, _defaultThreshold);
}

BloomData BloomSlider::GetFavData() const {
  BloomData d;
  // The switch state comes from the panel's toggle, while intensity and threshold come from the
  // stack; the two are read whether bloom is on or off.
  d.Active = IsOn(&EffectHandler::BloomToggle);
  PostProcessStack* t = Stack();
  if (!t) return d;
  d.Intensity = t->BloomIntensity();
  d.Threshold = t->BloomThreshold();
  return d;
}

void BloomSlider::SetFavData(const BloomData& data) {
  if (!data.Active) return;
  Move(IntensitySlider, data.Intensity);
  Move(ThresholdSlider, data.Threshold);
  HandleIntensity();
  HandleThreshold();
}

// ---------------------------------------------------------------- Brightness

void BrightnessSlider::HandleBrightness() {
  PostProcessStack* t = Stack();
  if (!t) return;
  t->SetBrightness(Value(BrightnessValueSlider));
}

void BrightnessSlider::Reload() {
  Move(BrightnessValueSlider, _defaultBrightness);
}

BrightnessData BrightnessSlider::GetFavData() const {
  BrightnessData d;
  d.Active = IsOn(&EffectHandler::BrightnessToggle);
  PostProcessStack* t = Stack();
  if (!t) return d;
  // EffectHandler writes the neutral 1 to the stack when the switch goes off, so a record taken
  // right after that carries 1 and not the value the handler remembers.
  d.Value = t->Brightness();
  return d;
}

void BrightnessSlider::SetFavData(const BrightnessData& data) {
  if (!data.Active) return;
  Move(BrightnessValueSlider, data.Value);
  // When a whole record is applied, the switch is turned on first and brings back the remembered
  // brightness. This write comes later and replaces it with the record's value.
  HandleBrightness();
}

// ---------------------------------------------------------------- BrokenScreen

void BrokenScreenSlider::HandleFade() {
  BrokenScreenFilter* t = Part(&EffectHandler::BrokenScreenFilter);
  if (!t) return;
  t->SetFade(Value(FadeSlider));
}

// Fade and shadow are written separately, so dragging one slider leaves the filter's other value
// as it is.
void BrokenScreenSlider::HandleShadow() {
  BrokenScreenFilter* t = Part(&EffectHandler::BrokenScreenFilter);
  if (!t) return;
  t->SetShadow(Value(ShadowSlider));
}

void BrokenScreenSlider::Reload() {
  Move(FadeSlider, _defaultFade);
  Move(ShadowSlider, _defaultShadow);
}

BrokenScreenData BrokenScreenSlider::GetFavData() const {
  BrokenScreenData d;
  d.Active = IsOn(&EffectHandler::BrokenScreenToggle);
  BrokenScreenFilter* t = Part(&EffectHandler::BrokenScreenFilter);
  if (!t) return d;
  d.Fade = t->Fade();
  d.Shadow = t->Shadow();
  return d;
}

// A record field with no slider to carry it does not reach the filter: the move is dropped and the
// Handle method then writes 0.
void BrokenScreenSlider::SetFavData(const BrokenScreenData& data) {
  if (!data.Active) return;
  Move(FadeSlider, data.Fade);
  Move(ShadowSlider, data.Shadow);
  HandleFade();
  HandleShadow();
}

// ---------------------------------------------------------------- ChromaticAberration

void ChromaticAberrationSlider::HandleIntensity() {
  PostProcessStack* t = Stack();
  if (!t) return;
  t->SetChromaticAberrationIntensity(Value(IntensitySlider));
}

void ChromaticAberrationSlider::HandleSmoothness() {
  PostProcessStack* t = Stack();
  if (!t) return;
  // The panel and the record say smoothing where the stack says smoothness. It is one number,
  // passed on unchanged in both directions.
  t->SetChromaticAberrationSmoothness(Value(SmoothingSlider));
}

void ChromaticAberrationSlider::Reload() {
  Move(IntensitySlider, _defaultIntensity);
  Move(SmoothingSlider, _defaultSmoothing);
}

ChromaticAberrationData ChromaticAberrationSlider::GetFavData() const {
  ChromaticAberrationData d;
  d.Active = IsOn(&EffectHandler::ChromaticAberrationToggle);
  PostProcessStack* t = Stack();
  if (!t) return d;
  // These getters must stay paired with the setters in the Handle methods above, or a saved
  // favourite would not come back as the same picture.
  d.Intensity = t->ChromaticAberrationIntensity();
  d.Smoothing = t->ChromaticAberrationSmoothness();
  return d;
}

void ChromaticAberrationSlider::SetFavData(const ChromaticAberrationData& data) {
  if (!data.Active) return;
  Move(IntensitySlider, data.Intensity);
  Move(SmoothingSlider, data.Smoothing);
  HandleIntensity();
  HandleSmoothness();
}

// ---------------------------------------------------------------- Chromatical

void ChromaticalSlider::HandleIntensity() {
  // This effect writes a camera filter, not the stack's chromatic aberration above. The two
  // intensities are kept in different objects, and each has its own switch and record.
  ChromaticalFilter* t = Part(&EffectHandler::ChromaticalFilter);
  if (!t) return;
  t->SetIntensity(Value(IntensitySlider));
}

void ChromaticalSlider::HandleSpeed() {
  ChromaticalFilter* t = Part(&EffectHandler::ChromaticalFilter);
  if (!t) return;
  t->SetSpeed(Value(SpeedSlider));
}

void ChromaticalSlider::Reload() {
  Move(IntensitySlider, _defaultIntensity);
  Move(SpeedSlider, _defaultSpeed);
}

ChromaticalData ChromaticalSlider::GetFavData() const {
  ChromaticalData d;
  d.Active = IsOn(&EffectHandler::ChromaticalToggle);
  ChromaticalFilter* t = Part(&EffectHandler::ChromaticalFilter);
  if (!t) return d;
  d.Intensity = t->Intensity();
  d.Speed = t->Speed();
  return d;
}

void ChromaticalSlider::SetFavData(const ChromaticalData& data) {
  if (!data.Active) return;
  Move(IntensitySlider, data.Intensity);
  Move(SpeedSlider, data.Speed);
  HandleIntensity();
  HandleSpeed();
}

// ---------------------------------------------------------------- Contrast

void ContrastSlider::HandleContrast() {
  PostProcessStack* t = Stack();
  if (!t) return;
  // The reading goes to the stack as it is; a slider at 1.2 sets contrast 1.2, with 1 being the
  // neutral value.
  t->SetContrast(Value(ContrastValueSlider));
}

void ContrastSlider::Reload() {
  Move(ContrastValueSlider, _defaultContrast);
}

ContrastData ContrastSlider::GetFavData() const {
  ContrastData d;
  d.Active = IsOn(&EffectHandler::ContrastToggle);
  PostProcessStack* t = Stack();
  if (!t) return d;
  // As with brightness, the stack holds the neutral 1 just after the switch goes off, so the
  // remembered contrast does not enter the record.
  d.Value = t->Contrast();
  return d;
}

void ContrastSlider::SetFavData(const ContrastData& data) {
  if (!data.Active) return;
  Move(ContrastValueSlider, data.Value);
  HandleContrast();
}

// ---------------------------------------------------------------- Crosshatch

void CrosshatchSlider::HandleWidth() {
  CrosshatchFilter* t = Part(&EffectHandler::CrosshatchFilter);
  if (!t) return;
  // Width is kept as a float all the way, so a fractional slider position survives saving and
  // loading.
  t->SetWidth(Value(WidthSlider));
}

void CrosshatchSlider::Reload() {
  Move(WidthSlider, _defaultWidth);
}

CrosshatchData CrosshatchSlider::GetFavData() const {
  CrosshatchData d;
  d.Active = IsOn(&EffectHandler::CrosshatchToggle);
  CrosshatchFilter* t = Part(&EffectHandler::CrosshatchFilter);
  if (!t) return d;
  d.Width = t->Width();
  return d;
}

void CrosshatchSlider::SetFavData(const CrosshatchData& data) {
  if (!data.Active) return;
  Move(WidthSlider, data.Width);
  HandleWidth();
}

// ---------------------------------------------------------------- EightBits

void EightBitsSlider::HandleBrightness() {
  EightBitsFilter* t = Part(&EffectHandler::EightBitsFilter);
  if (!t) return;
  // BrightnessSlider here is this class's own slider member, not the panel class of the same name,
  // and the target is the filter's brightness rather than the stack's.
  t->SetBrightness(Value(BrightnessSlider));
}

void EightBitsSlider::HandleResolution() {
  EightBitsFilter* t = Part(&EffectHandler::EightBitsFilter);
  if (!t) return;
  // One slider drives both axes, so they always get the same whole number: a reading of 160.7 sets
  // 160 by 160.
  t->SetResolutionX(Trunc(Value(ResolutionSlider))), t->SetResolutionY(Trunc(Value(ResolutionSlider)));
}

void EightBitsSlider::Reload() {
  Move(BrightnessSlider, _defaultBrightness);
  Move(ResolutionSlider, static_cast<float>(_defaultResolution));
}

EightBitsData EightBitsSlider::GetFavData() const {
  EightBitsData d;
  d.Active = IsOn(&EffectHandler::EightBitsToggle);
  EightBitsFilter* t = Part(&EffectHandler::EightBitsFilter);
  if (!t) return d;
  d.Brightness = t->Brightness();
  // X alone is enough for the record, because HandleResolution writes the same number to both
  // axes.
  d.Resolution = t->ResolutionX();
  return d;
}

void EightBitsSlider::SetFavData(const EightBitsData& data) {
  if (!data.Active) return;
  Move(BrightnessSlider, data.Brightness);
  // Sliders hold floats, so the resolution is converted on the way in and cut back to an int by
  // HandleResolution. Whole numbers up to 16777216 pass through a float exactly.
  Move(ResolutionSlider, static_cast<float>(data.Resolution));
  HandleBrightness();
  HandleResolution();
}

// ---------------------------------------------------------------- Glitch

void GlitchSlider::HandleValue() {
  GlitchFilter* t = Part(&EffectHandler::GlitchFilter);
  if (!t) return;
  // The slider and the record call it a value; the filter's property is its amount.
  t->SetAmount(Value(ValueSlider));
}

void GlitchSlider::Reload() {
  Move(ValueSlider, _defaultValue);
}

GlitchData GlitchSlider::GetFavData() const {
  GlitchData d;
  d.Active = IsOn(&EffectHandler::GlitchToggle);
  GlitchFilter* t = Part(&EffectHandler::GlitchFilter);
  if (!t) return d;
  d.Value = t->Amount();
  return d;
}

void GlitchSlider::SetFavData(const GlitchData& data) {
  if (!data.Active) return;
  Move(ValueSlider, data.Value);
  HandleValue();
}

// ---------------------------------------------------------------- LensDirt

void LensDirtSlider::HandleIntensity() {
  PostProcessStack* t = Stack();
  if (!t) return;
  // Lens dirt has its own intensity and threshold on the stack, set apart from those of bloom, so
  // the matching slider names in the two classes do not refer to the same properties.
  t->SetLensDirtIntensity(Value(IntensitySlider));
}

void LensDirtSlider::HandleThreshold() {
  PostProcessStack* t = Stack();
  if (!t) return;
  t->SetLensDirtThreshold(Value(ThresholdSlider));
}

void LensDirtSlider::Reload() {
  Move(IntensitySlider, _defaultIntensity);
  Move(ThresholdSlider, _defaultThreshold);
}

LensDirtData LensDirtSlider::GetFavData() const {
  LensDirtData d;
  d.Active = IsOn(&EffectHandler::LensDirtToggle);
  PostProcessStack* t = Stack();
  if (!t) return d;
  d.Intensity = t->LensDirtIntensity();
  d.Threshold = t->LensDirtThreshold();
  return d;
}

// Both sliders are moved before either Handle method runs, so each one reads the record's value
// and not the previous position.
void LensDirtSlider::SetFavData(const LensDirtData& data) {
  if (!data.Active) return;
  Move(IntensitySlider, data.Intensity);
  Move(ThresholdSlider, data.Threshold);
  HandleIntensity();
  HandleThreshold();
}

// ---------------------------------------------------------------- Lines

void LinesSlider::HandleNumber() {
  LinesFilter* t = Part(&EffectHandler::LinesFilter);
  if (!t) return;
  // The number of lines is passed with its fraction; no Trunc is applied as for the eight-bit
  // resolution.
  t->SetNumber(Value(NumberSlider));
}

void LinesSlider::HandleRandom() {
  LinesFilter* t = Part(&EffectHandler::LinesFilter);
  if (!t) return;
  t->SetRandom(Value(RandomSlider));
}

void LinesSlider::Reload() {
  Move(NumberSlider, _defaultNumber);
  Move(RandomSlider, _defaultRandom);
}

LinesData LinesSlider::GetFavData() const {
  LinesData d;
  d.Active = IsOn(&EffectHandler::LinesToggle);
  LinesFilter* t = Part(&EffectHandler::LinesFilter);
  if (!t) return d;
  d.Number = t->Number();
  d.Random = t->Random();
  return d;
}

void LinesSlider::SetFavData(const LinesData& data) {
  if (!data.Active) return;
  Move(NumberSlider, data.Number);
  Move(RandomSlider, data.Random);
  HandleNumber();
  HandleRandom();
}

// ---------------------------------------------------------------- MangaFlash

void MangaFlashSlider::HandleSize() {
  MangaFlashFilter* t = Part(&EffectHandler::MangaFlashFilter);
  if (!t) return;
  t->SetSize(Value(SizeSlider));
}

void MangaFlashSlider::HandleSpeed() {
  MangaFlashFilter* t = Part(&EffectHandler::MangaFlashFilter);
  if (!t) return;
  // The filter takes a whole speed, so 3.7 on the slider runs as 3, and a reading between -1 and 1
  // gives 0.
  t->SetSpeed(Trunc(Value(SpeedSlider)));
}

void MangaFlashSlider::HandlePosX() {
  MangaFlashFilter* t = Part(&EffectHandler::MangaFlashFilter);
  if (!t) return;
  t->SetPosX(Value(PosXSlider));
}

void MangaFlashSlider::HandlePosY() {
  MangaFlashFilter* t = Part(&EffectHandler::MangaFlashFilter);
  if (!t) return;
  t->SetPosY(Value(PosYSlider));
}

void MangaFlashSlider::HandleIntensity() {
  MangaFlashFilter* t = Part(&EffectHandler::MangaFlashFilter);
  if (!t) return;
  t->SetIntensity(Value(IntensitySlider));
}

void MangaFlashSlider::Reload() {
  Move(SizeSlider, _defaultSize);
  Move(SpeedSlider, _defaultSpeed);
  Move(PosXSlider, _defaultPosX);
  Move(PosYSlider, _defaultPosY);
  Move(IntensitySlider, _defaultIntensity);
}

MangaFlashData MangaFlashSlider::GetFavData() const {
  MangaFlashData d;
  d.Active = IsOn(&EffectHandler::MangaFlashToggle);
  MangaFlashFilter* t = Part(&EffectHandler::MangaFlashFilter);
  if (!t) return d;
  d.Size = t->Size();
  // The whole speed goes back into a float field. A slider left at 3.7 is therefore saved as 3,
  // which is the speed in use, and loading the record puts the slider at 3.
  d.Speed = static_cast<float>(t->Speed());
  d.PosX = t->PosX();
  d.PosY = t->PosY();
  d.Intensity = t->Intensity();
  return d;
}

void MangaFlashSlider::SetFavData(const MangaFlashData& data) {
  if (!data.Active) return;
  Move(SizeSlider, data.Size);
  Move(SpeedSlider, data.Speed);
  Move(PosXSlider, data.PosX);
  Move(PosYSlider, data.PosY);
  Move(IntensitySlider, data.Intensity);
  // Each of the five properties needs its own call, since no Handle method writes more than one of
  // them. A property added to the record needs a move above and a call here.
  HandleSize();
  HandleSpeed();
  HandlePosX();
  HandlePosY();
  HandleIntensity();
}

// ---------------------------------------------------------------- Manga

void MangaSlider::HandleSize() {
  MangaFilter* t = Part(&EffectHandler::MangaFilter);
  if (!t) return;
  t->SetDotSize(Value(SizeSlider));
}

// Takes the starting dot size from the filter instead of a fixed default. It needs EffectHandler
// to have registered itself, which happens in its Awake.
void MangaSlider::Start() {
  MangaFilter* t = Part(&EffectHandler::MangaFilter);
  // With either one missing, _defaultSize keeps the value it was declared with.
  if (!t || !SizeSlider) return;
  SizeSlider->SetValue(t->DotSize());
  // Read back from the slider, not copied from the filter, so the default is a position the slider
  // really took and Reload can return to it.
  _defaultSize = SizeSlider->Value();
}

void MangaSlider::Reload() {
  Move(SizeSlider, _defaultSize);
}

MangaData MangaSlider::GetFavData() const {
  MangaData d;
  d.Active = IsOn(&EffectHandler::MangaToggle);
  MangaFilter* t = Part(&EffectHandler::MangaFilter);
  if (!t) return d;
  // DotSize is the same property Start reads, so a record taken before any change holds the
  // filter's initial size.
  d.Size = t->DotSize();
  return d;
}

void MangaSlider::SetFavData(const MangaData& data) {
  if (!data.Active) return;
  Move(SizeSlider, data.Size);
  HandleSize();
}

// ---------------------------------------------------------------- OilPaint

void OilPaintSlider::HandleValue() {
  OilPaintFilter* t = Part(&EffectHandler::OilPaintFilter);
  if (!t) return;
  // SetValue here is the filter's setter; Value(...) around the slider is the helper at the top,
  // which gives 0 when no slider is assigned.
  t->SetValue(Value(ValueSlider));
}

void OilPaintSlider::Reload() {
  Move(ValueSlider, _defaultValue);
}

OilPaintData OilPaintSlider::GetFavData() const {
  OilPaintData d;
  d.Active = IsOn(&EffectHandler::OilPaintToggle);
  OilPaintFilter* t = Part(&EffectHandler::OilPaintFilter);
  if (!t) return d;
  d.Value = t->Value();
  return d;
}

void OilPaintSlider::SetFavData(const OilPaintData& data) {
  if (!data.Active) return;
  Move(ValueSlider, data.Value);
  HandleValue();
}

// ---------------------------------------------------------------- OldMovie

void OldMovieSlider::HandleDistortion() {
  OldMovieFilter* t = Part(&EffectHandler::OldMovieFilter);
  if (!t) return;
  t->SetDistortion(Value(DistortionSlider));
}

void OldMovieSlider::Reload() {
  // _defaultOldMovie is the default of the distortion slider, the effect's only one.
  Move(DistortionSlider, _defaultOldMovie);
}

OldMovieData OldMovieSlider::GetFavData() const {
  OldMovieData d;
  d.Active = IsOn(&EffectHandler::OldMovieToggle);
  OldMovieFilter* t = Part(&EffectHandler::OldMovieFilter);
  if (!t) return d;
  d.Distortion = t->Distortion();
  return d;
}

void OldMovieSlider::SetFavData(const OldMovieData& data) {
  if (!data.Active) return;
  Move(DistortionSlider, data.Distortion);
  HandleDistortion();
}

// ---------------------------------------------------------------- Outline

void OutlineSlider::HandleColor() {
  PostProcessStack* t = Stack();
  if (!t) return;
  // The sliders run on a 0 to 255 scale and the stack takes fractions, so 51 becomes 0.2. Readings
  // are neither cut to whole numbers nor clamped here, unlike in RGBSlider::HandleColor. Alpha is
  // fixed, as the outline has no slider for it.
  t->SetOutlineColor(Color(Value(RSlider) / 255.0f, Value(GSlider) / 255.0f, Value(BSlider) / 255.0f, 0.9019608f));
}

void OutlineSlider::HandleBlur() {
  PostProcessStack* t = Stack();
  if (!t) return;
  // The blur slider drives the outline's intensity multiplier, and GetFavData reads Blur from that
  // same property.
  t->SetOutlineIntensityMultiplier(Value(BlurSlider));
}

void OutlineSlider::Reload() {
  Move(RSlider, _defaultR);
  Move(GSlider, _defaultG);
  Move(BSlider, _defaultB);
  Move(BlurSlider, _defaultBlur);
}

OutlineData OutlineSlider::GetFavData() const {
  OutlineData d;
  d.Active = IsOn(&EffectHandler::OutlineToggle);
  PostProcessStack* t = Stack();
  if (!t) return d;
  // Brings the stack's fractions back to the scale of the colour sliders, which SetFavData relies
  // on when it moves them to the channels directly. The alpha in this colour is not used on
  // loading.
  d.OutlineColor = ColorToBytes(t->OutlineColor());
  d.Blur = t->OutlineIntensityMultiplier();
  return d;
}

void OutlineSlider::SetFavData(const OutlineData& data) {
  if (!data.Active) return;
  Move(RSlider, data.OutlineColor.r);
  Move(GSlider, data.OutlineColor.g);
  Move(BSlider, data.OutlineColor.b);
  Move(BlurSlider, data.Blur);
  // One call covers the three channels, so it has to wait until all three sliders are in place;
  // earlier it would mix old and new channels.
  HandleColor();
  HandleBlur();
}

// ---------------------------------------------------------------- Pixelate

void PixelateSlider::HandlePixelate() {
  PostProcessStack* t = Stack();
  if (!t) return;
  // The stack takes a whole amount: 8.9 on the slider gives 8, and 1 is the neutral amount that
  // EffectHandler writes on switching off.
  t->SetPixelationAmount(Trunc(Value(PixelateValueSlider)));
}

void PixelateSlider::Reload() {
  Move(PixelateValueSlider, _defaultPixelate);
}

PixelateData PixelateSlider::GetFavData() const {
  PixelateData d;
  d.Active = IsOn(&EffectHandler::PixelateToggle);
  PostProcessStack* t = Stack();
  if (!t) return d;
  // Holds the truncated amount, so a favourite saved with the slider at 8.9 loads as 8.
  d.Value = static_cast<float>(t->PixelationAmount());
  return d;
}

void PixelateSlider::SetFavData(const PixelateData& data) {
  if (!data.Active) return;
  Move(PixelateValueSlider, data.Value);
  HandlePixelate();
}

// ---------------------------------------------------------------- Rain

void RainSlider::HandleFade() {
  RainFilter* t = Part(&EffectHandler::RainFilter);
  if (!t) return;
  t->SetFade(Value(FadeSlider));
}

void RainSlider::HnaldeIntensity() {
  RainFilter* t = Part(&EffectHandler::RainFilter);
  if (!t) return;
  t->SetIntensity(Value(IntensitySlider));
}

void RainSlider::HandleDirectionX() {
  RainFilter* t = Part(&EffectHandler::RainFilter);
  if (!t) return;
  t->SetDirectionX(Value(DirectionXSlider));
}

void RainSlider::HandleSize() {
  RainFilter* t = Part(&EffectHandler::RainFilter);
  if (!t) return;
  t->SetSize(Value(SizeSlider));
}

void RainSlider::HandleSpeed() {
  RainFilter* t = Part(&EffectHandler::RainFilter);
  if (!t) return;
  t->SetSpeed(Value(SpeedSlider));
}

void RainSlider::HandleDistortion() {
  RainFilter* t = Part(&EffectHandler::RainFilter);
  if (!t) return;
  t->SetDistortion(Value(DistortionSlider));
}

void RainSlider::HandleStormFlashOnOff() {
  RainFilter* t = Part(&EffectHandler::RainFilter);
  if (!t) return;
  // The slider's number is passed on as it is; no threshold here turns it into on or off.
  t->SetStormFlashOnOff(Value(StormFlashOnOffSlider));
}

// Resets all seven sliders. A slider added to this effect has to be added here, in GetFavData and
// in SetFavData, each of which lists the seven by hand.
void RainSlider::Reload() {
  Move(FadeSlider, _defaultFade);
  Move(IntensitySlider, _defaultIntensity);
  Move(DirectionXSlider, _defaultDirectionX);
  Move(SizeSlider, _defaultSize);
  Move(SpeedSlider, _defaultSpeed);
  Move(DistortionSlider, _defaultDistortion);
  Move(StormFlashOnOffSlider, _defaultStormFlashOnOff);
}

RainData RainSlider::GetFavData() const {
  RainData d;
  d.Active = IsOn(&EffectHandler::RainToggle);
  RainFilter* t = Part(&EffectHandler::RainFilter);
  if (!t) return d;
  d.Fade = t->Fade();
  d.Intensity = t->Intensity();
  d.DirectionX = t->DirectionX();
  d.Size = t->Size();
  d.Speed = t->Speed();
  d.Distortion = t->Distortion();
  d.StormFlashOnOff = t->StormFlashOnOff();
  return d;
}

void RainSlider::SetFavData(const RainData& data) {
  if (!data.Active) return;
  Move(FadeSlider, data.Fade);
  Move(IntensitySlider, data.Intensity);
  Move(DirectionXSlider, data.DirectionX);
  Move(SizeSlider, data.Size);
  Move(SpeedSlider, data.Speed);
  Move(DistortionSlider, data.Distortion);
  Move(StormFlashOnOffSlider, data.StormFlashOnOff);
  // From here the filter is brought in line with the sliders, one property per call. Leaving one
  // out would make that property depend on the slider's move alone to reach the filter.
  HandleFade();
  HnaldeIntensity();
  HandleDirectionX();
  HandleSize();
  HandleSpeed();
  HandleDistortion();
  HandleStormFlashOnOff();
}

// ---------------------------------------------------------------- RGB

void RGBSlider::HandleColor() {
  RGBFilter* t = Part(&EffectHandler::RGBFilter);
  if (!t) return;
  // WholeByte cuts and clamps each reading before the division: 200.9 becomes 200 and then about
  // 0.784, 300 becomes 255 and then 1, and -5 becomes 0. A NaN would come out as 255, because fmin
  // returns its other argument. Alpha has a slider of its own here.
  t->SetColor(Color(WholeByte(Value(RSlider)) / 255.0f, WholeByte(Value(GSlider)) / 255.0f,
                   WholeByte(Value(BSlider)) / 255.0f, WholeByte(Value(ASlider)) / 255.0f));
}

void RGBSlider::Reload() {
  Move(RSlider, _defaultR);
  Move(GSlider, _defaultG);
  Move(BSlider, _defaultB);
  Move(ASlider, _defaultA);
}

RGBData RGBSlider::GetFavData() const {
  RGBData d;
  d.Active = IsOn(&EffectHandler::RGBToggle);
  RGBFilter* t = Part(&EffectHandler::RGBFilter);
  if (!t) return d;
  // The record keeps the filter's colour on the sliders' 0 to 255 scale, alpha included, since
  // SetFavData restores all four channels.
  d.Color = ColorToBytes(t->GetColor());
  return d;
}

void RGBSlider::SetFavData(const RGBData& data) {
  if (!data.Active) return;
  Move(RSlider, data.Color.r);
  Move(GSlider, data.Color.g);
  Move(BSlider, data.Color.b);
  Move(ASlider, data.Color.a);
  // Called once, after the fourth move, because it builds the whole colour from all four sliders.
  HandleColor();
}

// ---------------------------------------------------------------- Sepia

void SepiaSlider::HandleFade() {
  SepiaFilter* t = Part(&EffectHandler::SepiaFilter);
  if (!t) return;
  // This is the sepia filter's own fade; the ASCII, blizzard, broken screen and rain filters each
  // keep a separate one.
  t->SetFade(Value(FadeSlider));
}

void SepiaSlider::Reload() {
  Move(FadeSlider, _defaultFade);
}

SepiaData SepiaSlider::GetFavData() const {
  SepiaData d;
  d.Active = IsOn(&EffectHandler::SepiaToggle);
  SepiaFilter* t = Part(&EffectHandler::SepiaFilter);
  if (!t) return d;
  d.Fade = t->Fade();
  return d;
}

void SepiaSlider::SetFavData(const SepiaData& data) {
  if (!data.Active) return;
  // HandleFade reads this slider next, so the move has to come first; otherwise the filter would
  // get the old fade.
  Move(FadeSlider, data.Fade);
  HandleFade();
}

// ---------------------------------------------------------------- Sigmoid

void SigmoidSlider::HandleGain() {
  SigmoidFilter* t = Part(&EffectHandler::SigmoidFilter);
  if (!t) return;
  // Gain is the only property of this filter that the panel sets, so the record needs no other
  // field besides Active.
  t->SetGain(Value(GainSlider));
}

void SigmoidSlider::Reload() {
  Move(GainSlider, _defaultGain);
}

SigmoidData SigmoidSlider::GetFavData() const {
  SigmoidData d;
  d.Active = IsOn(&EffectHandler::SigmoidToggle);
  SigmoidFilter* t = Part(&EffectHandler::SigmoidFilter);
  if (!t) return d;
  d.Gain = t->Gain();
  return d;
}

void SigmoidSlider::SetFavData(const SigmoidData& data) {
  if (!data.Active) return;
  Move(GainSlider, data.Gain);
  HandleGain();
}

// ---------------------------------------------------------------- Vibrance

void VibranceSlider::HandleVibrance() {
  PostProcessStack* t = Stack();
  if (!t) return;
  // Vibrance in the panel is the stack's saturation, where 0 is neutral, unlike contrast and
  // brightness with their neutral 1.
  t->SetSaturation(Value(VibranceValueSlider));
}

void VibranceSlider::Reload() {
  Move(VibranceValueSlider, _defaultVibrance);
}

VibranceData VibranceSlider::GetFavData() const {
  VibranceData d;
  d.Active = IsOn(&EffectHandler::VibranceToggle);
  PostProcessStack* t = Stack();
  if (!t) return d;
  // Just after the switch goes off this reads the neutral 0, not the vibrance that EffectHandler
  // remembers for switching back on.
  d.Value = t->Saturation();
  return d;
}

void VibranceSlider::SetFavData(const VibranceData& data) {
  if (!data.Active) return;
  Move(VibranceValueSlider, data.Value);
  // Replaces the remembered vibrance that switching the effect on has just restored, so the
  // record's value wins.
  HandleVibrance();
}

// ---------------------------------------------------------------- Vintage

void VintageSlider::HandleDistortion() {
  VintageFilter* t = Part(&EffectHandler::VintageFilter);
  if (!t) return;
  // The vintage and old movie filters each have a distortion; this slider writes only the vintage
  // one.
  t->SetDistortion(Value(DistortionSlider));
}

void VintageSlider::Reload() {
  Move(DistortionSlider, _defaultDistortion);
}

VintageData VintageSlider::GetFavData() const {
  VintageData d;
  d.Active = IsOn(&EffectHandler::VintageToggle);
  VintageFilter* t = Part(&EffectHandler::VintageFilter);
  if (!t) return d;
  d.Distortion = t->Distortion();
  return d;
}

void VintageSlider::SetFavData(const VintageData& data) {
  // An inactive record returns here, so the distortion it may carry is ignored and the slider
  // keeps its place.
  if (!data.Active) return;
  Move(DistortionSlider, data.Distortion);
  HandleDistortion();
}

}  // namespace tv
