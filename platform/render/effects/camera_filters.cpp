/*
 * Gives each filter its pass name and starting values. The constructors use the Init functions,
 * which write only to the component's parameter map, so nothing reaches a camera until a later
 * Sync. Uniform names must match the ones the header's accessors use, since a name that was never
 * stored reads as 0. Copies skip these constructors and take over the source's current values.
 */
#include "platform/render/effects/camera_filters.h"

namespace tv {

SigmoidFilter::SigmoidFilter() : CameraFilter("Filter.Sigmoid") {
  // PassName() is usable here because the base class is constructed before this body runs.
  InitFloat(PassName(), "_Gain", 8.5f);
}

MangaFilter::MangaFilter() : CameraFilter("Filter.Manga") {
  InitFloat(PassName(), "_DotSize", 3.5f);
}

MangaFlashFilter::MangaFlashFilter() : CameraFilter("Filter.MangaFlash") {
  InitFloat(PassName(), "_Size", 1.0f);
  // Speed() casts to int, so a fractional start such as 1.5 would read back as 1.
  InitFloat(PassName(), "_Speed", 1.0f);
  InitFloat(PassName(), "_PosX", 0.5f);
  InitFloat(PassName(), "_PosY", 0.5f);
  InitFloat(PassName(), "_Intensity", 1.0f);
}

EightBitsFilter::EightBitsFilter() : CameraFilter("Filter.EightBits") {
  InitFloat(PassName(), "_Brightness", 0.1018792f);
  InitFloat(PassName(), "_ResolutionX", 400.0f);
  InitFloat(PassName(), "_ResolutionY", 400.0f);
}

RGBFilter::RGBFilter() : CameraFilter("Filter.RGB") {
  // Red starts at 230 / 255, about 0.902, with green and blue at 1: a faint cyan tint at full
  // strength.
  InitVector(PassName(), "_Color", Vector4(230.0f / 255.0f, 1.0f, 1.0f, 1.0f));
}

SepiaFilter::SepiaFilter() : CameraFilter("Filter.Sepia") {
  InitFloat(PassName(), "_Fade", 1.0f);
}

AsciiFilter::AsciiFilter() : CameraFilter("Filter.Ascii") {
  // Cells start at 8 x 1 = 8 pixels.
  InitFloat(PassName(), "_Value", 1.0f);
  InitFloat(PassName(), "_Fade", 0.35f);
}

OilPaintFilter::OilPaintFilter() : CameraFilter("Filter.OilPaint") {
  InitFloat(PassName(), "_Value", 1.0f);
}

LinesFilter::LinesFilter() : CameraFilter("Filter.Lines") {
  InitFloat(PassName(), "_Number", 1.0f);
  InitFloat(PassName(), "_Random", 0.5f);
}

CrosshatchFilter::CrosshatchFilter() : CameraFilter("Filter.Crosshatch") {
  InitFloat(PassName(), "_Width", 2.0f);
}

VintageFilter::VintageFilter() : CameraFilter("Filter.Vintage") {
  InitFloat(PassName(), "_Distortion", 3.0f);
}

OldMovieFilter::OldMovieFilter() : CameraFilter("Filter.OldMovie") {
  InitFloat(PassName(), "_Distortion", 1.0f);
}

BrokenScreenFilter::BrokenScreenFilter() : CameraFilter("Filter.BrokenScreen") {
  InitFloat(PassName(), "_Fade", 1.0f);
  InitFloat(PassName(), "_Shadow", 1.0f);
}

BlizzardFilter::BlizzardFilter() : CameraFilter("Filter.Blizzard") {
  InitFloat(PassName(), "_Speed", 1.0f);
  InitFloat(PassName(), "_Size", 1.0f);
  InitFloat(PassName(), "_Fade", 1.0f);
}

RainFilter::RainFilter() : CameraFilter("Filter.Rain") {
  InitFloat(PassName(), "_Fade", 1.0f);
  InitFloat(PassName(), "_Intensity", 0.5f);
  InitFloat(PassName(), "_DirectionX", 0.12f);
  InitFloat(PassName(), "_Size", 1.5f);
  InitFloat(PassName(), "_Speed", 0.275f);
  InitFloat(PassName(), "_Distortion", 0.05f);
  // Starts above the 0.5 threshold, so lightning is on by default.
  InitFloat(PassName(), "_StormFlashOnOff", 1.0f);
}

GlitchFilter::GlitchFilter() : CameraFilter("Filter.Glitch") {
  InitFloat(PassName(), "_Amount", 1.0f);
}

ChromaticalFilter::ChromaticalFilter() : CameraFilter("Filter.Chromatical") {
  InitFloat(PassName(), "_Intensity", 1.0f);
  InitFloat(PassName(), "_Speed", 1.0f);
}

}  // namespace tv
