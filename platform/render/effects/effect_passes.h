#pragma once
// The picture effects' full-screen passes: their names, their fixed order in
// a camera's post-processing chain and their GLSL sources.
//
// Order (first to last): the stack's Outline, Bloom, LensDirt,
// ChromaticAberration, ColorGrading and ToneMapping; the seventeen filters
// Sigmoid, Manga, MangaFlash, EightBits, RGB, Sepia, Ascii, OilPaint, Lines,
// Crosshatch, Vintage, OldMovie, BrokenScreen, Blizzard, Rain, Glitch,
// Chromatical; then the stack's Pixelate, so the blocks show the finished
// look. Pass names carry the prefix "Stack." or "Filter.".
//
// Sizes given in pixels (pixelation blocks, hatch widths, character cells,
// dot sizes) are pixels of the picture the camera draws.
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Camera;
class PostProcessPass;

class EffectPasses {
public:
  // Every pass name in chain order.
  static const std::vector<std::string>& Names();
  // Position in the fixed order; -1 for a pass that is not an effect's.
  static int Order(std::string_view name);
  // The fragment source of a named pass ("" for an unknown name).
  static std::string Source(std::string_view name);
  // The named pass in `cam`'s chain, added (disabled) at its place in the
  // fixed order when missing. Passes of others keep their places ahead of
  // the effects'.
  static PostProcessPass& Ensure(Camera& cam, std::string_view name);
};

}  // namespace tv
