// The effect switchboard and the slider panels, driven through the controls
// the app builds.
#include <gtest/gtest.h>

#include "tests/effects/effects_scene_fixture.h"

namespace tv::testing {
namespace {

class EffectHandlerTest : public ::testing::Test {
protected:
  test::AppFolders folder;
  std::unique_ptr<EffectsScene> s = std::make_unique<EffectsScene>();
  EffectHandler& h = *s->handler;

  Slider& SliderAt(const std::string& effect, const std::string& slider) {
    return s->Control<Slider>("Canvas/EffectsPanel/" + effect + "Content/" + slider);
  }
};

// Every record field of an effect that is on, and every switch.
void ExpectSameState(const PostEffectsData& want, const PostEffectsData& got) {
  EXPECT_EQ(PostEffectsDataToJson(want), PostEffectsDataToJson(got));
}

TEST_F(EffectHandlerTest, GenerateThenApplyReproducesEverySwitchAndValue) {
  // A mix of effects on and off, with sliders moved away from their
  // defaults (filters and stack alike).
  h.ToneMappingACESToggle->SetIsOn(true);
  h.BloomToggle->SetIsOn(true);
  SliderAt("Bloom", "IntensitySlider").SetValue(1.25f);
  h.VibranceToggle->SetIsOn(true);
  SliderAt("Vibrance", "VibranceValueSlider").SetValue(-0.4f);
  h.PixelateToggle->SetIsOn(true);
  SliderAt("Pixelate", "PixelateValueSlider").SetValue(12.7f);
  h.RainToggle->SetIsOn(true);
  SliderAt("Rain", "DirectionXSlider").SetValue(-0.5f);
  SliderAt("Rain", "SpeedSlider").SetValue(1.5f);
  h.OutlineToggle->SetIsOn(true);
  SliderAt("Outline", "GSlider").SetValue(17);
  SliderAt("Outline", "BlurSlider").SetValue(3.5f);
  h.EightBitsToggle->SetIsOn(true);
  SliderAt("EightBits", "ResolutionSlider").SetValue(123.9f);
  h.MangaFlashToggle->SetIsOn(true);
  SliderAt("MangaFlash", "SpeedSlider").SetValue(4.6f);
  h.RGBToggle->SetIsOn(true);
  SliderAt("RGB", "ASlider").SetValue(77);
  h.ContrastToggle->SetIsOn(true);
  h.ContrastToggle->SetIsOn(false);  // off again: contrast remembered, neutral in the stack
  PostEffectsData want = h.GeneratePostEffectData();
  ASSERT_TRUE(want.Rain.Active && want.Bloom.Active && !want.Contrast.Active);
  EXPECT_EQ(want.Pixelate.Value, 12.0f);
  EXPECT_EQ(want.EightBits.Resolution, 123);
  EXPECT_EQ(want.MangaFlash.Speed, 4.0f);
  EXPECT_EQ(want.Contrast.Value, 1.0f);
  std::string json = PostEffectsDataToJson(want);

  // Another state altogether, then the saved one back through its JSON.
  h.ResetEffect();
  h.SepiaToggle->SetIsOn(true);
  h.ContrastToggle->SetIsOn(true);
  h.BloomToggle->SetIsOn(true);
  SliderAt("Bloom", "IntensitySlider").SetValue(0.1f);
  SliderAt("Rain", "SpeedSlider").SetValue(0.2f);
  h.ApplyPostEffectData(PostEffectsDataFromJson(json));
  ExpectSameState(want, h.GeneratePostEffectData());
  // The live targets hold the values, not only the sliders.
  EXPECT_EQ(s->Stack().Saturation(), -0.4f);
  EXPECT_EQ(s->Stack().PixelationAmount(), 12);
  EXPECT_EQ(s->Stack().Contrast(), 1.0f);
  EXPECT_EQ(h.RainFilter->Speed(), 1.5f);
  EXPECT_TRUE(h.RainFilter->Enabled());
  EXPECT_FALSE(h.SepiaFilter->Enabled());
  EXPECT_EQ(h.EightBitsFilter->ResolutionY(), 123);
  EXPECT_TRUE(h.RainContent->ActiveSelf());
  EXPECT_FALSE(h.SepiaContent->ActiveSelf());
}

TEST_F(EffectHandlerTest, RememberingEffectsStoreTheirValueWhenSwitchedOff) {
  struct Case {
    const char* name;
    Ref<Toggle> EffectHandler::*toggle;
    const char* slider;  // content / slider
    float first_on;      // the value the first switch-on writes
    float neutral;
    float moved;         // slider value set while on
    float stored;        // what the stack keeps of it
    std::function<float(PostProcessStack&)> live;
  };
  const Case cases[] = {
      {"Vibrance", &EffectHandler::VibranceToggle, "VibranceContent/VibranceValueSlider", 0.5f, 0.0f, 1.75f, 1.75f,
       [](PostProcessStack& st) { return st.Saturation(); }},
      {"Contrast", &EffectHandler::ContrastToggle, "ContrastContent/ContrastValueSlider", 1.2f, 1.0f, 0.6f, 0.6f,
       [](PostProcessStack& st) { return st.Contrast(); }},
      {"Brightness", &EffectHandler::BrightnessToggle, "BrightnessContent/BrightnessValueSlider", 1.2f, 1.0f, 1.5f,
       1.5f, [](PostProcessStack& st) { return st.Brightness(); }},
      {"Pixelate", &EffectHandler::PixelateToggle, "PixelateContent/PixelateValueSlider", 8.0f, 1.0f, 20.9f, 20.0f,
       [](PostProcessStack& st) { return static_cast<float>(st.PixelationAmount()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Toggle& t = *(h.*c.toggle).Get();
    Slider& sl = s->Control<Slider>(std::string("Canvas/EffectsPanel/") + c.slider);
    EXPECT_EQ(c.live(s->Stack()), c.neutral);
    // The first switch-on writes the remembered start value whatever the
    // slider shows.
    t.SetIsOn(true);
    EXPECT_EQ(c.live(s->Stack()), c.first_on);
    sl.SetValue(c.moved);
    EXPECT_EQ(c.live(s->Stack()), c.stored);
    // Reset: neutral, value remembered; on again brings it back.
    h.ResetEffect();
    EXPECT_FALSE(t.IsOn());
    EXPECT_EQ(c.live(s->Stack()), c.neutral);
    t.SetIsOn(true);
    EXPECT_EQ(c.live(s->Stack()), c.stored);
    t.SetIsOn(false);
    EXPECT_EQ(c.live(s->Stack()), c.neutral);
    EXPECT_EQ(h.GeneratePostEffectData().Vibrance.Value, s->Stack().Saturation());
  }
}

TEST_F(EffectHandlerTest, ApplyingWritesTheRecordEvenWhereTheSliderAlreadyShowsIt) {
  // Fresh start: vibrance off, its slider at 1.2, the remembered value 0.5.
  ASSERT_EQ(SliderAt("Vibrance", "VibranceValueSlider").Value(), 1.2f);
  PostEffectsData d;
  d.Vibrance = {true, 1.2f};
  d.Sepia = {true, 1.0f};  // the sepia slider shows 1 already; the filter is set below to differ
  h.SepiaFilter->SetFade(0.25f);
  h.ApplyPostEffectData(d);
  EXPECT_EQ(s->Stack().Saturation(), 1.2f);
  EXPECT_EQ(h.SepiaFilter->Fade(), 1.0f);
}

TEST_F(EffectHandlerTest, AnAllOffRecordSwitchesEverythingOffAndKeepsInactiveSliders) {
  for (Toggle* t : {h.ToneMappingACESToggle.Get(), h.GlitchToggle.Get(), h.OutlineToggle.Get(),
                    h.VibranceToggle.Get(), h.LensDirtToggle.Get()})
    t->SetIsOn(true);
  SliderAt("Glitch", "ValueSlider").SetValue(1.7f);
  PostEffectsData off;
  off.Glitch = {false, 0.3f};  // inactive, with a parameter
  h.ApplyPostEffectData(off);
  PostEffectsData now = h.GeneratePostEffectData();
  EXPECT_FALSE(now.ToneMappingACES);
  EXPECT_FALSE(now.Glitch.Active || now.Outline.Active || now.Vibrance.Active || now.LensDirt.Active);
  EXPECT_EQ(SliderAt("Glitch", "ValueSlider").Value(), 1.7f);
  EXPECT_EQ(h.GlitchFilter->Amount(), 1.7f);
  EXPECT_FALSE(h.GlitchFilter->Enabled());
  EXPECT_EQ(s->Stack().ToneMapping(), ToneMappingMode::Linear);
  EXPECT_FALSE(s->Stack().OutlineEnabled() || s->Stack().LensDirtEnabled());
  // No slider area is left showing, and no effect pass runs.
  for (Transform* t : UI::FindByPath("Canvas/EffectsPanel")->GetTransform()->Children()) {
    const std::string& n = t->Owner()->Name();
    if (n.size() > 7 && n.ends_with("Content")) EXPECT_FALSE(t->Owner()->ActiveSelf()) << n;
  }
  EXPECT_FALSE(s->cam->PostProcess().HasEnabledPasses());
}

TEST_F(EffectHandlerTest, SliderValuesBecomeTargetValuesAndRecordBytes) {
  // RGB: whole slider values / 255; back to bytes with halves to even.
  h.RGBToggle->SetIsOn(true);
  SliderAt("RGB", "RSlider").SetValue(0);
  EXPECT_EQ(h.RGBFilter->GetColor().r, 0.0f);
  h.RGBFilter->SetColor(Color(0.5f, 1.0f, 0.2f, 1.0f));
  Color32 rgb = h.GeneratePostEffectData().RGB.Color;
  EXPECT_EQ(rgb.r, 128);
  EXPECT_EQ(rgb.b, 51);
  // Outline: black with alpha 230/255, stored as 230.
  h.OutlineToggle->SetIsOn(true);
  for (const char* c : {"RSlider", "GSlider", "BSlider"}) SliderAt("Outline", c).SetValue(0);
  Color oc = s->Stack().OutlineColor();
  EXPECT_EQ(oc.r + oc.g + oc.b, 0.0f);
  EXPECT_FLOAT_EQ(oc.a, 230.0f / 255.0f);
  OutlineData od = h.GeneratePostEffectData().Outline;
  EXPECT_EQ(od.OutlineColor, Color32(0, 0, 0, 230));
  // Applying ignores the stored alpha.
  PostEffectsData d;
  d.Outline = {true, Color32(255, 0, 0, 7), 1.0f};
  h.ApplyPostEffectData(d);
  EXPECT_FLOAT_EQ(s->Stack().OutlineColor().a, 230.0f / 255.0f);
  EXPECT_EQ(s->Stack().OutlineColor().r, 1.0f);
  // 8-bit: both resolutions take the whole part.
  SliderAt("EightBits", "ResolutionSlider").SetValue(400.9f);
  EXPECT_EQ(h.EightBitsFilter->ResolutionX(), 400);
  EXPECT_EQ(h.EightBitsFilter->ResolutionY(), 400);
}

TEST_F(EffectHandlerTest, ReloadReturnsSlidersAndTargetsToDefaults) {
  SliderAt("Rain", "SizeSlider").SetValue(3.0f);
  SliderAt("ChromaticAberration", "SmoothingSlider").SetValue(0.8f);
  s->Control<Button>("Canvas/EffectsPanel/RainContent/Reload").onClick.Invoke();
  s->Control<Button>("Canvas/EffectsPanel/ChromaticAberrationContent/Reload").onClick.Invoke();
  EXPECT_EQ(h.RainFilter->Size(), 1.5f);
  EXPECT_EQ(s->Stack().ChromaticAberrationSmoothness(), 0.0f);
}

TEST(MangaSliderStart, TakesTheFiltersDotSizeAsItsDefault) {
  test::AppFolders folder;
  EffectsScene s([](Scene& scene) { scene.FindObjectOfType<MangaFilter>(true)->SetDotSize(5.0f); });
  EXPECT_EQ(s.handler->MangaSlider->_defaultSize, 5.0f);
  EXPECT_EQ(s.handler->MangaSlider->SizeSlider->Value(), 5.0f);
  s.handler->MangaSlider->SizeSlider->SetValue(9.0f);
  s.handler->MangaSlider->Reload();
  EXPECT_EQ(s.handler->MangaFilter->DotSize(), 5.0f);
}

}  // namespace
}  // namespace tv::testing
