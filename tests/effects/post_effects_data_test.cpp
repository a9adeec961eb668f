/*
 * Checks how the effect settings turn into JSON text and back. A filled sample is compared with a
 * fixed text and then read and written again, which pins key order, number forms and the round
 * trip together. Hand-written texts cover what the reader forgives and what it refuses with a
 * FormatError. The last tests cover values JSON cannot hold and the conversion of a colour channel
 * to a byte.
 */
#include "stage/effects/post_effects_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/errors.h"

namespace tv {
namespace {

// Every field set to a distinct value, so a swapped or dropped member shows.
PostEffectsData Sample() {
  PostEffectsData d;
  d.ToneMappingACES = true;
  // Braces fill the members in declaration order, Active first: here Active is true, Value 1 and
  // Fade 0.35. Reordering the members of a struct changes what these lines mean.
  d.Ascii = {true, 1, 0.35f};
  d.Blizzard = {false, 1, 2, 3};
  d.Bloom = {true, 0.3f, 0.75f};
  d.Brightness = {false, 1.2f};
  d.BrokenScreen = {true, 1, 0.5f};
  d.ChromaticAberration = {false, 0.05f, 0};
  d.Chromatical = {true, 1, 2};
  d.Contrast = {false, 1};
  d.Crosshatch = {true, 2};
  d.EightBits = {true, 0.1018792f, 400};
  d.Glitch = {false, 1};
  d.LensDirt = {true, 0.9f, 0.25f};
  d.Lines = {false, 1, 0.5f};
  d.MangaFlash = {true, 1, 3, 0.5f, 0.25f, 1};
  d.Manga = {false, 3.5f};
  d.OilPaint = {true, 1};
  d.OldMovie = {false, 1};
  d.Outline = {true, Color32(10, 20, 30, 230), 2};
  d.Pixelate = {false, 8};
  d.Rain = {true, 1, 0.5f, 0.12f, 1.5f, 0.275f, 0.05f, 1};
  d.RGB = {false, Color32(230, 255, 255, 255)};
  d.Sepia = {true, 1};
  d.Sigmoid = {false, 8.5f};
  d.Vibrance = {true, 1.2f};
  d.Vintage = {false, 3};
  return d;
}

TEST(PostEffectsData, JsonTextKeepsKeyOrderAndNumberForms) {
  // The pieces join into one line without spaces. Float members keep a decimal point even when
  // whole, so 1 is written 1.0, while integers such as Resolution 400 and the colour channels stay
  // bare. Keys are not sorted: ToneMappingACES comes first and MangaFlash stands before Manga.
  // Changing any of this changes the text of saved files.
  const char* golden =
      R"({"ToneMappingACES":true,"Ascii":{"Active":true,"Value":1.0,"Fade":0.35},)"
      R"("Blizzard":{"Active":false,"Speed":1.0,"Size":2.0,"Fade":3.0},)"
      R"("Bloom":{"Active":true,"Intensity":0.3,"Threshold":0.75},"Brightness":{"Active":false,"Value":1.2},)"
      R"("BrokenScreen":{"Active":true,"Fade":1.0,"Shadow":0.5},)"
      R"("ChromaticAberration":{"Active":false,"Intensity":0.05,"Smoothing":0.0},)"
      R"("Chromatical":{"Active":true,"Intensity":1.0,"Speed":2.0},"Contrast":{"Active":false,"Value":1.0},)"
      R"("Crosshatch":{"Active":true,"Width":2.0},)"
      R"("EightBits":{"Active":true,"Brightness":0.1018792,"Resolution":400},)"
      R"("Glitch":{"Active":false,"Value":1.0},"LensDirt":{"Active":true,"Intensity":0.9,"Threshold":0.25},)"
      R"("Lines":{"Active":false,"Number":1.0,"Random":0.5},)"
      R"("MangaFlash":{"Active":true,"Size":1.0,"Speed":3.0,"PosX":0.5,"PosY":0.25,"Intensity":1.0},)"
      R"("Manga":{"Active":false,"Size":3.5},"OilPaint":{"Active":true,"Value":1.0},)"
      R"("OldMovie":{"Active":false,"Distortion":1.0},)"
      R"("Outline":{"Active":true,"OutlineColor":{"r":10,"g":20,"b":30,"a":230},"Blur":2.0},)"
      R"("Pixelate":{"Active":false,"Value":8.0},)"
      R"("Rain":{"Active":true,"Fade":1.0,"Intensity":0.5,"DirectionX":0.12,"Size":1.5,"Speed":0.275,)"
      R"("Distortion":0.05,"StormFlashOnOff":1.0},)"
      R"("RGB":{"Active":false,"Color":{"r":230,"g":255,"b":255,"a":255}},"Sepia":{"Active":true,"Fade":1.0},)"
      R"("Sigmoid":{"Active":false,"Gain":8.5},"Vibrance":{"Active":true,"Value":1.2},)"
      R"("Vintage":{"Active":false,"Distortion":3.0}})";
  const std::string text = PostEffectsDataToJson(Sample());
  EXPECT_EQ(text, golden);
  // Read back, every field is the same.
  EXPECT_EQ(PostEffectsDataToJson(PostEffectsDataFromJson(text)), text);
}

TEST(PostEffectsData, ReadingIsLenient) {
  // Any order, unknown keys ignored, missing members zero, a missing effect inactive.
  const PostEffectsData d = PostEffectsDataFromJson(
      R"({"Vintage":{"Distortion":2.5,"Active":true},"Extra":[1,2],"Ascii":{"Active":true,"Unknown":"x"}})");
  EXPECT_FALSE(d.ToneMappingACES);
  EXPECT_TRUE(d.Vintage.Active);
  EXPECT_FLOAT_EQ(d.Vintage.Distortion, 2.5f);
  EXPECT_TRUE(d.Ascii.Active);
  // Ascii is present but has no Value, so defaults apply member by member and not just to whole
  // effects.
  EXPECT_EQ(d.Ascii.Value, 0);
  EXPECT_FALSE(d.Rain.Active);
  EXPECT_EQ(d.Rain.Fade, 0);
  EXPECT_EQ(d.Rain.StormFlashOnOff, 0);
  // A missing colour is zero in all four channels, alpha included, so it reads as transparent and
  // not as opaque black.
  EXPECT_EQ(d.Outline.OutlineColor, Color32(0, 0, 0, 0));
}

TEST(PostEffectsData, BadTextIsRefusedWithTheMember) {
  struct Case { const char* text; const char* names; };
  // Each text breaks one rule: an unfinished object, a string for a bool, 300 for a channel that
  // ends at 255, a fraction for an integer, and an array for an object. The message must contain
  // the dotted path down to the bad member; the unfinished text has no member to name, so "line"
  // is looked for instead.
  const Case cases[] = {
      {"{", "line"},
      {R"({"Bloom":{"Active":"yes"}})", "Bloom.Active"},
      {R"({"Outline":{"OutlineColor":{"r":300}}})", "Outline.OutlineColor.r"},
      {R"({"EightBits":{"Resolution":1.5}})", "EightBits.Resolution"},
      {R"({"Rain":[]})", "Rain"},
  };
  for (const Case& c : cases) {
    // Caught by hand because the message is examined, not just the type. ADD_FAILURE lets the
    // remaining cases run, and an exception of another type leaves the loop and fails the test.
    try {
      PostEffectsDataFromJson(c.text);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
    }
  }
}

// JSON has no form for NaN or infinity, so writing them as they are would give a text that cannot
// be read back.
TEST(PostEffectsData, NonFiniteValuesAreWrittenAsZero) {
  PostEffectsData d;
  d.Bloom.Intensity = std::numeric_limits<float>::quiet_NaN();
  d.Rain.Speed = std::numeric_limits<float>::infinity();
  const PostEffectsData back = PostEffectsDataFromJson(PostEffectsDataToJson(d));
  EXPECT_EQ(back.Bloom.Intensity, 0);
  EXPECT_EQ(back.Rain.Speed, 0);
}

TEST(PostEffectsData, ColourChannelsRoundHalvesToEven) {
  struct Case { float in; int out; };
  // 0.5 * 255 is 127.5, halfway between 127 and 128, and goes to the even 128. 0.9019608 * 255 is
  // a hair over 230 and gives 230, so a byte survives the trip through a float. Values outside 0
  // to 1 are clamped, -1 to 0 and 2 to 255, and NaN gives 0.
  const Case cases[] = {{0.5f, 128}, {0, 0}, {1, 255}, {-1, 0}, {2, 255},
                        {230.0f / 255.0f, 230}, {0.9019608f, 230}, {std::nanf(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(ColorChannelToByte(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tv
