#pragma once
// The whole picture-effect state as one record, and its JSON form.
//
// Field and member order is the exchange format of presets and favourites:
// "ToneMappingACES" first, then one object per effect, each with "Active"
// first. Reading takes members in any order, ignores unknown ones and leaves
// missing ones at zero, so a missing effect reads as an inactive effect with
// zero parameters.
#include <string>
#include <string_view>

#include "platform/json.h"
#include "platform/json_math.h"
#include "platform/math.h"

namespace tv {

struct AsciiData { bool Active = false; float Value = 0, Fade = 0; };
struct BlizzardData { bool Active = false; float Speed = 0, Size = 0, Fade = 0; };
struct BloomData { bool Active = false; float Intensity = 0, Threshold = 0; };
struct BrightnessData { bool Active = false; float Value = 0; };
struct BrokenScreenData { bool Active = false; float Fade = 0, Shadow = 0; };
struct ChromaticAberrationData { bool Active = false; float Intensity = 0, Smoothing = 0; };
struct ChromaticalData { bool Active = false; float Intensity = 0, Speed = 0; };
struct ContrastData { bool Active = false; float Value = 0; };
struct CrosshatchData { bool Active = false; float Width = 0; };
struct EightBitsData { bool Active = false; float Brightness = 0; int Resolution = 0; };
struct GlitchData { bool Active = false; float Value = 0; };
struct LensDirtData { bool Active = false; float Intensity = 0, Threshold = 0; };
struct LinesData { bool Active = false; float Number = 0, Random = 0; };
struct MangaFlashData { bool Active = false; float Size = 0, Speed = 0, PosX = 0, PosY = 0, Intensity = 0; };
struct MangaData { bool Active = false; float Size = 0; };
struct OilPaintData { bool Active = false; float Value = 0; };
struct OldMovieData { bool Active = false; float Distortion = 0; };
struct OutlineData { bool Active = false; Color32 OutlineColor; float Blur = 0; };
struct PixelateData { bool Active = false; float Value = 0; };
struct RainData {
  bool Active = false;
  float Fade = 0, Intensity = 0, DirectionX = 0, Size = 0, Speed = 0, Distortion = 0, StormFlashOnOff = 0;
};
struct RGBData { bool Active = false; Color32 Color; };
struct SepiaData { bool Active = false; float Fade = 0; };
struct SigmoidData { bool Active = false; float Gain = 0; };
struct VibranceData { bool Active = false; float Value = 0; };
struct VintageData { bool Active = false; float Distortion = 0; };

TV_JSON_FIELDS(AsciiData, Active, Value, Fade)
TV_JSON_FIELDS(BlizzardData, Active, Speed, Size, Fade)
TV_JSON_FIELDS(BloomData, Active, Intensity, Threshold)
TV_JSON_FIELDS(BrightnessData, Active, Value)
TV_JSON_FIELDS(BrokenScreenData, Active, Fade, Shadow)
TV_JSON_FIELDS(ChromaticAberrationData, Active, Intensity, Smoothing)
TV_JSON_FIELDS(ChromaticalData, Active, Intensity, Speed)
TV_JSON_FIELDS(ContrastData, Active, Value)
TV_JSON_FIELDS(CrosshatchData, Active, Width)
TV_JSON_FIELDS(EightBitsData, Active, Brightness, Resolution)
TV_JSON_FIELDS(GlitchData, Active, Value)
TV_JSON_FIELDS(LensDirtData, Active, Intensity, Threshold)
TV_JSON_FIELDS(LinesData, Active, Number, Random)
TV_JSON_FIELDS(MangaFlashData, Active, Size, Speed, PosX, PosY, Intensity)
TV_JSON_FIELDS(MangaData, Active, Size)
TV_JSON_FIELDS(OilPaintData, Active, Value)
TV_JSON_FIELDS(OldMovieData, Active, Distortion)
TV_JSON_FIELDS(OutlineData, Active, OutlineColor, Blur)
TV_JSON_FIELDS(PixelateData, Active, Value)
TV_JSON_FIELDS(RainData, Active, Fade, Intensity, DirectionX, Size, Speed, Distortion, StormFlashOnOff)
TV_JSON_FIELDS(RGBData, Active, Color)
TV_JSON_FIELDS(SepiaData, Active, Fade)
TV_JSON_FIELDS(SigmoidData, Active, Gain)
TV_JSON_FIELDS(VibranceData, Active, Value)
TV_JSON_FIELDS(VintageData, Active, Distortion)

struct PostEffectsData {
  bool ToneMappingACES = false;
  AsciiData Ascii;
  BlizzardData Blizzard;
  BloomData Bloom;
  BrightnessData Brightness;
  BrokenScreenData BrokenScreen;
  ChromaticAberrationData ChromaticAberration;
  ChromaticalData Chromatical;
  ContrastData Contrast;
  CrosshatchData Crosshatch;
  EightBitsData EightBits;
  GlitchData Glitch;
  LensDirtData LensDirt;
  LinesData Lines;
  MangaFlashData MangaFlash;
  MangaData Manga;
  OilPaintData OilPaint;
  OldMovieData OldMovie;
  OutlineData Outline;
  PixelateData Pixelate;
  RainData Rain;
  RGBData RGB;
  SepiaData Sepia;
  SigmoidData Sigmoid;
  VibranceData Vibrance;
  VintageData Vintage;
};

TV_JSON_FIELDS(PostEffectsData, ToneMappingACES, Ascii, Blizzard, Bloom, Brightness, BrokenScreen,
               ChromaticAberration, Chromatical, Contrast, Crosshatch, EightBits, Glitch, LensDirt, Lines,
               MangaFlash, Manga, OilPaint, OldMovie, Outline, Pixelate, Rain, RGB, Sepia, Sigmoid, Vibrance,
               Vintage)

// Compact JSON text of a record. A non-finite parameter cannot be written as
// JSON: it is written as 0 and logged.
std::string PostEffectsDataToJson(const PostEffectsData& data);
// Reads JSON text; FormatError (naming the member) on bad text or a wrong
// type, including a colour byte outside 0..255.
PostEffectsData PostEffectsDataFromJson(std::string_view text);

// A colour channel in [0, 1] as a byte: round(clamp(c, 0, 1) * 255), halves
// to even; NaN gives 0.
uint8_t ColorChannelToByte(float c);
Color32 ColorToBytes(const Color& c);

}  // namespace tv
