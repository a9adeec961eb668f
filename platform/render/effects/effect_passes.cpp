/*
 * Holds the GLSL text of the effects' full-screen passes and puts those passes into a camera's
 * chain in a fixed order. Table pairs each pass name with its shader body, and the position of an
 * entry there is the pass's rank, which Order looks up and Names lists. Source joins the shared
 * helpers in kCommon with one body; the ascii body is first completed by AsciiSource from the
 * glyph drawings. Ensure ties these together: it finds a pass by name, or adds it from Source,
 * switched off, and moves it to the place its rank gives.
 */
#include "platform/render/effects/effect_passes.h"

#include <algorithm>
#include <array>

#include "platform/render/camera.h"

namespace tv {

namespace {

// Helpers every pass may use.
constexpr const char* kCommon = R"GLSL(
float Luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
float Hash12(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
vec2 Hash22(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * vec3(0.1031, 0.1030, 0.0973));
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.xx + p3.yz) * p3.zy);
}
float ValueNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash12(i), Hash12(i + vec2(1.0, 0.0)), f.x),
             mix(Hash12(i + vec2(0.0, 1.0)), Hash12(i + vec2(1.0, 1.0)), f.x), f.y);
}
vec4 Tap(vec2 p) { return texture(_MainTex, p); }
vec2 PictureSize() { return _MainTex_TexelSize.zw; }
// Width over height, to keep shapes round.
float Aspect() { return _MainTex_TexelSize.z * _MainTex_TexelSize.y; }
// Luminance gradient magnitude (Sobel) at p, `r` pixels apart.
float Edge(vec2 p, float r) {
  vec2 t = _MainTex_TexelSize.xy * r;
  float tl = Luma(Tap(p + t * vec2(-1.0, 1.0)).rgb);
  float tc = Luma(Tap(p + t * vec2(0.0, 1.0)).rgb);
  float tr = Luma(Tap(p + t * vec2(1.0, 1.0)).rgb);
  float ml = Luma(Tap(p + t * vec2(-1.0, 0.0)).rgb);
  float mr = Luma(Tap(p + t * vec2(1.0, 0.0)).rgb);
  float bl = Luma(Tap(p + t * vec2(-1.0, -1.0)).rgb);
  float bc = Luma(Tap(p + t * vec2(0.0, -1.0)).rgb);
  float br = Luma(Tap(p + t * vec2(1.0, -1.0)).rgb);
  float gx = (tr + 2.0 * mr + br) - (tl + 2.0 * ml + bl);
  float gy = (tl + 2.0 * tc + tr) - (bl + 2.0 * bc + br);
  return sqrt(gx * gx + gy * gy);
}
)GLSL";

// ---------------------------------------------------------------- stack

constexpr const char* kOutline = R"GLSL(
uniform vec4 _OutlineColor;
uniform float _Intensity;
void main() {
  vec4 c = Tap(uv);
  float e = clamp(Edge(uv, 1.0) * _Intensity, 0.0, 1.0);
  fragColor = vec4(mix(c.rgb, _OutlineColor.rgb, e * _OutlineColor.a), c.a);
}
)GLSL";

// Adds the weighted mean of the bright light around each pixel to that pixel. Bright fades in
// across 0.2 of brightness instead of cutting off: with _Threshold 0.75 a tap counts nothing at
// 0.65, half at 0.75 and fully from 0.85, so pixels near the limit do not flicker. The square root
// in r spreads the 32 taps evenly by area, from 0.125 to 0.99 of the radius. Radius is computed
// per axis so the disc stays round: at 1920 x 1080 it is 32.4 pixels, which is 0.017 of the width
// but 0.03 of the height.
constexpr const char* kBloom = R"GLSL(
uniform float _Intensity;
uniform float _Threshold;
vec3 Bright(vec3 c) {
  float l = max(c.r, max(c.g, c.b));
  return c * smoothstep(_Threshold - 0.1, _Threshold + 0.1, l);
}
void main() {
  vec4 c = Tap(uv);
  // A sunflower spiral of taps over a disc 3% of the picture height wide.
  vec2 radius = 0.03 * _MainTex_TexelSize.w * _MainTex_TexelSize.xy;
  vec3 sum = vec3(0.0);
  float wsum = 0.0;
  for (int i = 0; i < 32; ++i) {
    float fi = float(i) + 0.5;
    float r = sqrt(fi / 32.0);
    float a = fi * 2.3999632;
    float w = exp(-2.5 * r * r);
    sum += Bright(Tap(uv + vec2(cos(a), sin(a)) * r * radius).rgb) * w;
    wsum += w;
  }
  fragColor = vec4(c.rgb + sum / wsum * _Intensity * 2.0, c.a);
}
)GLSL";

// Multiplies a blurred glow by a dirt pattern that depends on uv alone, so the smudges stay still
// while the picture moves. Dirt scatters one speck per cell on three grids; a speck's radius
// reaches 0.6 of a cell at most, so looking at the 3 x 3 cells around a pixel finds all that can
// touch it. Unlike the bloom pass, the threshold is subtracted from each channel: an even picture
// of 0.65 with _Threshold 0.25 glows by 0.4, and where Dirt is 1 an _Intensity of 0.9 adds 0.4 *
// 0.9 * 1.5 = 0.54.
constexpr const char* kLensDirt = R"GLSL(
uniform float _Intensity;
uniform float _Threshold;
// Smudges and specks of a dirty lens, 0 (clean) to about 1.
float Dirt(vec2 p) {
  vec2 q = p * vec2(Aspect(), 1.0);
  float d = 0.0;
  for (int k = 0; k < 3; ++k) {
    float s = k == 0 ? 5.0 : (k == 1 ? 11.0 : 23.0);
    vec2 g = q * s;
    vec2 id = floor(g);
    vec2 f = fract(g);
    for (int j = -1; j <= 1; ++j)
      for (int i = -1; i <= 1; ++i) {
        vec2 n = vec2(float(i), float(j));
        vec2 cell = id + n + float(k) * 41.0;
        float r = (0.15 + 0.45 * Hash12(cell + 7.1)) * (k == 2 ? 0.5 : 1.0);
        float dist = length(n + Hash22(cell) - f);
        d += (1.0 - smoothstep(r * 0.2, r, dist)) * (0.25 + 0.75 * Hash12(cell + 3.7)) * (k == 2 ? 0.6 : 1.0);
      }
  }
  return clamp(d, 0.0, 1.2);
}
void main() {
  vec4 c = Tap(uv);
  // Light above the threshold gathered over the lens: taps on a fixed 5 x 5
  // grid of the picture, weighted by their distance, so the glow is smooth
  // and shows no copies of bright shapes.
  vec2 scale = vec2(Aspect(), 1.0);
  vec3 glow = vec3(0.0);
  float wsum = 0.0;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      vec2 g = (vec2(float(i), float(j)) + 0.5) / 5.0;
      vec2 d = (g - uv) * scale;
      float w = exp(-dot(d, d) * 10.0);
      glow += max(Tap(g).rgb - vec3(_Threshold), vec3(0.0)) * w;
      wsum += w;
    }
  glow /= max(wsum, 1e-4);
  fragColor = vec4(c.rgb + glow * Dirt(uv) * _Intensity * 1.5, c.a);
}
)GLSL";

// Reads red from nearer the centre and blue from further out, while green and alpha stay in place,
// so fringes grow with the distance from the centre and vanish there. With _Intensity 0.05 the
// right edge has an offset of 0.5 * 0.05 = 0.025, or 48 pixels of a 1920 pixel width. _Smoothness
// picks the number of taps: 0 gives 1, 0.5 gives 5 and 1 gives 8. The last tap has t = 1 whatever
// n is, so smoothing fills in the fringe without widening it. Dividing by n keeps the brightness
// the same.
constexpr const char* kChromaticAberration = R"GLSL(
uniform float _Intensity;
uniform float _Smoothness;
void main() {
  vec4 c = Tap(uv);
  vec2 off = (uv - 0.5) * _Intensity;
  // Smoothing spreads each fringe over several taps.
  int n = 1 + int(clamp(_Smoothness, 0.0, 1.0) * 7.0 + 0.5);
  float r = 0.0, b = 0.0;
  for (int i = 0; i < 8; ++i) {
    if (i >= n) break;
    float t = float(i + 1) / float(n);
    r += Tap(uv - off * t).r;
    b += Tap(uv + off * t).b;
  }
  fragColor = vec4(r / float(n), c.g, b / float(n), c.a);
}
)GLSL";

// Saturation 0, contrast 1 and brightness 1 leave the picture as it is.
constexpr const char* kColorGrading = R"GLSL(
uniform float _Saturation;
uniform float _Contrast;
uniform float _Brightness;
void main() {
  vec4 c = Tap(uv);
  vec3 x = c.rgb * _Brightness;
  x = (x - 0.5) * _Contrast + 0.5;
  x = mix(vec3(Luma(x)), x, 1.0 + _Saturation);
  fragColor = vec4(clamp(x, 0.0, 1.0), c.a);
}
)GLSL";

// The filmic ACES curve (a rational fit).
constexpr const char* kToneMapping = R"GLSL(
void main() {
  vec4 c = Tap(uv);
  vec3 x = max(c.rgb, vec3(0.0));
  vec3 y = (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14);
  fragColor = vec4(clamp(y, 0.0, 1.0), c.a);
}
)GLSL";

// Gives all pixels of a block the colour of one source pixel, found in whole pixel coordinates.
// With _Amount 4, position 10.5 falls in block 2, which starts at pixel 8, and its middle is 8 + 2
// = 10; adding 0.5 before dividing aims at that pixel's centre, where filtering mixes in no
// neighbour. The min matters for a cut-off last block: in a picture 10 pixels wide the same sum
// gives 10, one past the end, and is held at 9. An _Amount of 1, or anything lower, returns each
// pixel itself.
constexpr const char* kPixelate = R"GLSL(
uniform float _Amount;
void main() {
  vec2 size = PictureSize();
  float n = max(floor(_Amount), 1.0);
  // One source pixel per block (its middle one), so blocks do not blend.
  vec2 px = min(floor(uv * size / n) * n + floor(0.5 * n), size - 1.0);
  fragColor = Tap((px + 0.5) / size);
}
)GLSL";

// ---------------------------------------------------------------- filters

constexpr const char* kSigmoid = R"GLSL(
uniform float _Gain;
void main() {
  vec4 c = Tap(uv);
  float s = 1.0 / (1.0 + exp(-_Gain * (Edge(uv, 1.0) - 0.5)));
  fragColor = vec4(c.rgb * (1.0 - s), c.a);
}
)GLSL";

// Halftone dots on a 45-degree grid; darker cells get larger dots.
constexpr const char* kManga = R"GLSL(
uniform float _DotSize;
void main() {
  vec4 c = Tap(uv);
  float cell = max(_DotSize, 0.5) * 2.0;
  const mat2 rot = mat2(0.70710678, 0.70710678, -0.70710678, 0.70710678);
  vec2 q = rot * (uv * PictureSize()) / cell;
  vec2 centre = floor(q) + 0.5;
  vec2 centre_uv = (transpose(rot) * (centre * cell)) / PictureSize();
  float l = Luma(Tap(clamp(centre_uv, vec2(0.0), vec2(1.0))).rgb);
  float radius = sqrt(clamp(1.0 - l, 0.0, 1.0)) * 0.72;
  float ink = 1.0 - smoothstep(radius - 0.1, radius + 0.1, length(q - centre));
  float line = clamp(Edge(uv, 1.0) * 1.5, 0.0, 1.0);
  vec3 paper = vec3(0.98, 0.97, 0.94);
  fragColor = vec4(mix(mix(paper, vec3(0.06), ink), vec3(0.0), line), c.a);
}
)GLSL";

// Speed lines converging on (_PosX, _PosY); _Speed redraws them that many
// times a twelfth of a second.
constexpr const char* kMangaFlash = R"GLSL(
uniform float _Size;
uniform float _Speed;
uniform float _PosX;
uniform float _PosY;
uniform float _Intensity;
void main() {
  vec4 c = Tap(uv);
  vec2 d = (uv - vec2(_PosX, _PosY)) * vec2(Aspect(), 1.0);
  float r = length(d);
  float a = atan(d.y, d.x) / 6.2831853 + 0.5;
  float t = floor(_Time * max(_Speed, 0.0) * 12.0);
  const float rays = 160.0;
  float k = floor(a * rays);
  float f = fract(a * rays);
  float inner = 0.18 * _Size + 0.3 * Hash12(vec2(k + 17.0, t));
  float on = step(0.4, Hash12(vec2(k, t)));
  float width = 0.45 * smoothstep(inner, inner + 0.5, r);
  float line = on * step(abs(f - 0.5), width) * smoothstep(inner, inner + 0.05, r);
  // A soft white burst around the centre.
  float burst = (1.0 - smoothstep(0.0, 0.12 * _Size + 0.05, r)) * 0.35;
  vec3 col = mix(c.rgb, vec3(1.0), clamp(burst * _Intensity, 0.0, 1.0));
  fragColor = vec4(mix(col, vec3(0.0), clamp(line * _Intensity, 0.0, 1.0)), c.a);
}
)GLSL";

// A coarse grid of _ResolutionX x _ResolutionY cells, a 3-3-2 bit palette
// and ordered dithering.
constexpr const char* kEightBits = R"GLSL(
uniform float _Brightness;
uniform float _ResolutionX;
uniform float _ResolutionY;
void main() {
  vec4 c = Tap(uv);
  // Never finer than the picture itself.
  vec2 res = clamp(vec2(_ResolutionX, _ResolutionY), vec2(1.0), PictureSize());
  vec2 cell = floor(uv * res);
  vec3 x = clamp(Tap((cell + 0.5) / res).rgb + _Brightness, 0.0, 1.0);
  vec2 m = mod(cell, 2.0);
  float dither = (m.x * 2.0 + abs(m.x - m.y) * 1.0) / 4.0 - 0.375;
  const vec3 levels = vec3(7.0, 7.0, 3.0);
  x = clamp(floor(x * levels + 0.5 + dither / levels * 2.0) / levels, 0.0, 1.0);
  fragColor = vec4(x, c.a);
}
)GLSL";

// Tints by multiplying, with the alpha of _Color as the strength of the tint: alpha 0 leaves the
// picture alone and white changes nothing at any alpha. A channel of 0.8 with a tint of 0.5 and
// alpha 0.5 lands halfway between 0.8 and 0.4, at 0.6.
constexpr const char* kRGB = R"GLSL(
uniform vec4 _Color;
void main() {
  vec4 c = Tap(uv);
  fragColor = vec4(mix(c.rgb, c.rgb * _Color.rgb, _Color.a), c.a);
}
)GLSL";

// Each output channel is its own weighted sum of red, green and blue. The red and green weights
// add up to more than 1, so white would give 1.351, 1.203 and 0.937; the min cuts this to 1, 1 and
// 0.937 before the mix, so that at a partial _Fade the excess does not brighten the result. _Fade
// is used as given: 0 is the untouched picture and 1 the full sepia.
constexpr const char* kSepia = R"GLSL(
uniform float _Fade;
void main() {
  vec4 c = Tap(uv);
  vec3 s = vec3(dot(c.rgb, vec3(0.393, 0.769, 0.189)),
                dot(c.rgb, vec3(0.349, 0.686, 0.168)),
                dot(c.rgb, vec3(0.272, 0.534, 0.131)));
  fragColor = vec4(mix(c.rgb, min(s, vec3(1.0)), _Fade), c.a);
}
)GLSL";

// Characters in cells of 8 x _Value pixels, picked by the cell's brightness
// and drawn in its colour; _Fade mixes them over the picture. The glyph
// table (@GLYPHS@) is filled in from kGlyphRows.
constexpr const char* kAscii = R"GLSL(
uniform float _Value;
uniform float _Fade;
const int kGlyphs[8] = int[8](@GLYPHS@);
float GlyphBit(int glyph, vec2 f) {
  // 5 x 5 bits in a 6 x 6 cell, row 0 at the top.
  vec2 p = floor(f * 6.0);
  if (p.x >= 5.0 || p.y >= 5.0) return 0.0;
  int bit = int(p.x) + (4 - int(p.y)) * 5;
  return float((kGlyphs[glyph] >> bit) & 1);
}
void main() {
  vec4 c = Tap(uv);
  float cell = 8.0 * max(_Value, 0.25);
  vec2 px = uv * PictureSize();
  vec2 id = floor(px / cell);
  vec2 f = fract(px / cell);
  vec3 col = Tap((id + 0.5) * cell / PictureSize()).rgb;
  int glyph = int(clamp(Luma(col), 0.0, 0.999) * 8.0);
  vec3 ascii = col * GlyphBit(glyph, f) * 1.2;
  fragColor = vec4(mix(c.rgb, clamp(ascii, 0.0, 1.0), clamp(_Fade, 0.0, 1.0)), c.a);
}
)GLSL";

// A Kuwahara filter: each pixel takes the mean of the least varied of its
// four neighbouring quadrants.
constexpr const char* kOilPaint = R"GLSL(
uniform float _Value;
void main() {
  vec4 c = Tap(uv);
  vec2 t = _MainTex_TexelSize.xy * max(_Value, 0.1) * 1.5;
  vec3 best = c.rgb;
  float best_var = 1e9;
  for (int q = 0; q < 4; ++q) {
    vec2 s = vec2(q == 0 || q == 3 ? -1.0 : 1.0, q < 2 ? 1.0 : -1.0);
    vec3 m = vec3(0.0), m2 = vec3(0.0);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        vec3 v = Tap(uv + vec2(float(i), float(j)) * s * t).rgb;
        m += v;
        m2 += v * v;
      }
    m /= 9.0;
    vec3 var = abs(m2 / 9.0 - m * m);
    float sv = var.r + var.g + var.b;
    if (sv < best_var) {
      best_var = sv;
      best = m;
    }
  }
  // Slightly richer colours, as paint.
  best = mix(vec3(Luma(best)), best, 1.15);
  fragColor = vec4(clamp(best, 0.0, 1.0), c.a);
}
)GLSL";

// A pencil drawing: strokes in three directions where the picture is dark,
// _Number of them per six pixels, wobbling by _Random, over the outlines.
constexpr const char* kLines = R"GLSL(
uniform float _Number;
uniform float _Random;
void main() {
  vec4 c = Tap(uv);
  float l = Luma(c.rgb);
  vec2 px = uv * PictureSize();
  float spacing = 6.0 / max(_Number, 0.05);
  float paper = 1.0;
  for (int k = 0; k < 3; ++k) {
    float fk = float(k);
    float ang = 0.785 + fk * 1.05 + (Hash12(vec2(fk, 3.1)) - 0.5) * _Random;
    vec2 dir = vec2(cos(ang), sin(ang));
    float coord = dot(px, vec2(-dir.y, dir.x)) / spacing;
    float band = floor(coord);
    float wobble = (Hash12(vec2(band, fk)) - 0.5) * _Random * 0.5 +
                   (ValueNoise(vec2(dot(px, dir) * 0.04, band + fk * 13.0)) - 0.5) * _Random;
    float dd = abs(fract(coord + wobble) - 0.5);
    float stroke = (1.0 - smoothstep(0.1, 0.2, dd)) * step((fk + 1.0) * 0.25, 1.1 - l);
    paper -= stroke * 0.3;
  }
  paper -= clamp(Edge(uv, 1.0) * 1.2, 0.0, 0.85);
  fragColor = vec4(clamp(paper, 0.0, 1.0) * vec3(1.0, 0.98, 0.94), c.a);
}
)GLSL";

// Hatches every ten pixels, _Width pixels wide, one more direction for each
// step darker.
constexpr const char* kCrosshatch = R"GLSL(
uniform float _Width;
void main() {
  vec4 c = Tap(uv);
  float l = Luma(c.rgb);
  vec2 px = uv * PictureSize();
  const float period = 10.0;
  float w = clamp(_Width, 0.25, period);
  float ink = 0.0;
  if (l < 0.85 && mod(px.x + px.y, period) < w) ink = 1.0;
  if (l < 0.65 && mod(px.x - px.y, period) < w) ink = 1.0;
  if (l < 0.45 && mod(px.x + px.y - period * 0.5, period) < w) ink = 1.0;
  if (l < 0.25 && mod(px.x - px.y - period * 0.5, period) < w) ink = 1.0;
  fragColor = vec4(mix(vec3(1.0), c.rgb * 0.15, ink), c.a);
}
)GLSL";

// A curved tube screen: barrel distortion, colour fringes, scan lines,
// vignette, noise and flicker.
constexpr const char* kVintage = R"GLSL(
uniform float _Distortion;
void main() {
  vec4 c = Tap(uv);
  vec2 d = uv - 0.5;
  vec2 q = 0.5 + d * (1.0 + _Distortion * 0.1 * dot(d, d));
  if (q.x < 0.0 || q.x > 1.0 || q.y < 0.0 || q.y > 1.0) {
    fragColor = vec4(0.0, 0.0, 0.0, c.a);
    return;
  }
  float jitter = (Hash12(vec2(floor(_Time * 30.0), floor(q.y * 240.0))) - 0.5) * 0.002;
  float fringe = 1.5 * _MainTex_TexelSize.x;
  vec3 col = vec3(Tap(q + vec2(fringe + jitter, 0.0)).r, Tap(q + vec2(jitter, 0.0)).g,
                  Tap(q - vec2(fringe - jitter, 0.0)).b);
  col *= 0.82 + 0.18 * abs(sin(q.y * _MainTex_TexelSize.w * 1.5707963));
  col = mix(vec3(Luma(col)), col, 0.7) * vec3(1.05, 1.0, 0.88);
  col *= smoothstep(0.85, 0.3, length(q - 0.5));
  col += (Hash12(q * PictureSize() + fract(_Time) * 100.0) - 0.5) * 0.06;
  col *= 0.97 + 0.03 * sin(_Time * 40.0);
  fragColor = vec4(clamp(col, 0.0, 1.0), c.a);
}
)GLSL";

// Old film: sepia grain, a shaking and warped gate, scratches, dust,
// flicker and vignette, all stronger with _Distortion; 24 film frames a
// second.
constexpr const char* kOldMovie = R"GLSL(
uniform float _Distortion;
void main() {
  vec4 c = Tap(uv);
  float t = floor(_Time * 24.0);
  vec2 q = uv + (Hash22(vec2(t, 1.0)) - 0.5) * 0.004 * _Distortion;
  vec2 d = q - 0.5;
  q = 0.5 + d * (1.0 + 0.08 * _Distortion * dot(d, d));
  vec3 col = Tap(clamp(q, vec2(0.0), vec2(1.0))).rgb;
  vec3 s = vec3(Luma(col)) * vec3(1.07, 0.95, 0.78);
  s += (Hash12(uv * PictureSize() + t * 13.1) - 0.5) * 0.12;
  for (int i = 0; i < 3; ++i) {
    float fi = float(i);
    float x = Hash12(vec2(t, fi * 7.3));
    float on = step(0.4, Hash12(vec2(t, fi * 3.1 + 1.0)));
    float dx = abs(uv.x - x) * PictureSize().x;
    s = mix(s, vec3(0.92, 0.88, 0.8), on * (1.0 - smoothstep(0.0, 1.5, dx)) * 0.6);
  }
  vec2 g = uv * vec2(Aspect(), 1.0) * 14.0;
  vec2 id = floor(g);
  if (Hash12(id + t) > 0.97) {
    float spot = 1.0 - smoothstep(0.05, 0.15, length(fract(g) - Hash22(id + t)));
    s = mix(s, vec3(0.1), spot * 0.8);
  }
  s *= 0.9 + 0.1 * Hash12(vec2(t, 5.0));
  s *= smoothstep(0.95, 0.25, length(uv - 0.5));
  fragColor = vec4(clamp(mix(col, s, clamp(0.6 + 0.4 * _Distortion, 0.0, 1.0)), 0.0, 1.0), c.a);
}
)GLSL";

// Cracked glass: shards (cells) that each shift the picture a little, bright
// crack lines, shadowed rims near them and rays from the point of impact.
constexpr const char* kBrokenScreen = R"GLSL(
uniform float _Fade;
uniform float _Shadow;
void main() {
  vec4 c = Tap(uv);
  vec2 p = uv * vec2(Aspect(), 1.0);
  vec2 impact = vec2(0.56, 0.44) * vec2(Aspect(), 1.0);
  vec2 rel = p - impact;
  float r = length(rel);
  // Smaller shards near the impact.
  vec2 g = p * (4.0 + 6.0 * (1.0 - smoothstep(0.0, 0.6, r)));
  vec2 id = floor(g);
  vec2 f = fract(g);
  float f1 = 8.0, f2 = 8.0;
  vec2 shard = id;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      vec2 n = vec2(float(i), float(j));
      vec2 diff = n + Hash22(id + n) - f;
      float dist = dot(diff, diff);
      if (dist < f1) {
        f2 = f1;
        f1 = dist;
        shard = id + n;
      } else if (dist < f2) {
        f2 = dist;
      }
    }
  float edge = sqrt(f2) - sqrt(f1);
  float crack = 1.0 - smoothstep(0.0, 0.05, edge);
  float a = atan(rel.y, rel.x) / 6.2831853 * 13.0 + ValueNoise(vec2(r * 8.0, 1.0)) * 0.6;
  float ray = (1.0 - smoothstep(0.0, 0.06, abs(fract(a) - 0.5) * (0.3 + r * 4.0))) * step(0.02, r);
  crack = max(crack, ray * 0.8);
  vec2 shift = (Hash22(shard) - 0.5) * 0.012;
  vec3 col = Tap(uv + shift).rgb;
  col *= 1.0 - _Shadow * 0.4 * (1.0 - smoothstep(0.0, 0.2, edge));
  col = mix(col, vec3(0.95), crack * 0.75);
  col *= 1.0 - _Shadow * 0.25 * (1.0 - smoothstep(0.0, 0.08, r));
  fragColor = vec4(mix(c.rgb, clamp(col, 0.0, 1.0), clamp(_Fade, 0.0, 1.0)), c.a);
}
)GLSL";

// Four layers of falling, drifting snow flakes and a cold haze.
constexpr const char* kBlizzard = R"GLSL(
uniform float _Speed;
uniform float _Size;
uniform float _Fade;
void main() {
  vec4 c = Tap(uv);
  float snow = 0.0;
  for (int k = 0; k < 4; ++k) {
    float fk = float(k);
    float scale = 6.0 * (1.0 + fk) / max(_Size, 0.05);
    vec2 p = uv * vec2(Aspect(), 1.0) * scale;
    p.y += _Time * _Speed * (2.0 + fk);
    p.x += sin(_Time * 0.7 + p.y * 0.3 + fk) * 0.5 + _Time * _Speed * 0.6 * (1.0 + fk);
    vec2 id = floor(p);
    vec2 f = fract(p) - 0.5;
    vec2 o = (Hash22(id + fk * 17.0) - 0.5) * 0.6;
    float rad = 0.1 + 0.12 * Hash12(id + 3.3 + fk);
    float flake = 1.0 - smoothstep(rad * 0.4, rad, length(f - o));
    snow += flake * step(0.3, Hash12(id + 9.1 + fk)) * (1.0 - 0.15 * fk);
  }
  vec3 col = mix(c.rgb, vec3(0.85, 0.9, 1.0), 0.18 * _Fade);
  col = mix(col, vec3(1.0), clamp(snow, 0.0, 1.0) * clamp(_Fade, 0.0, 1.0));
  fragColor = vec4(col, c.a);
}
)GLSL";

// Rain streaks in three layers, slanted by _DirectionX, bending the picture
// behind them by _Distortion, with lightning flashes when _StormFlashOnOff is
// above 0.5.
constexpr const char* kRain = R"GLSL(
uniform float _Fade;
uniform float _Intensity;
uniform float _DirectionX;
uniform float _Size;
uniform float _Speed;
uniform float _Distortion;
uniform float _StormFlashOnOff;
void main() {
  vec2 p = uv * vec2(Aspect(), 1.0);
  p.x += p.y * _DirectionX;
  float rain = 0.0;
  float bend = 0.0;
  for (int k = 0; k < 3; ++k) {
    float fk = float(k);
    float scale = (16.0 + 12.0 * fk) / max(_Size, 0.05);
    vec2 q = vec2(p.x * scale, p.y * scale * 0.1 + _Time * _Speed * 12.0 * (1.0 + 0.3 * fk));
    vec2 id = floor(q);
    vec2 f = fract(q);
    float on = step(1.0 - clamp(_Intensity, 0.0, 1.0) * 0.7, Hash12(id + fk * 31.7));
    float x = f.x - 0.5 - (Hash12(id + 5.0) - 0.5) * 0.6;
    float streak = (1.0 - smoothstep(0.04, 0.12, abs(x))) * smoothstep(0.0, 0.5, f.y) * (1.0 - smoothstep(0.6, 1.0, f.y));
    rain += on * streak * (0.7 - 0.15 * fk);
    bend += on * streak * sign(x);
  }
  vec4 c = Tap(uv);
  vec3 col = Tap(uv + vec2(bend * _Distortion * 0.04, 0.0)).rgb;
  col *= 1.0 - 0.15 * clamp(_Fade, 0.0, 1.0);
  col = mix(col, vec3(0.8, 0.85, 0.92), clamp(rain, 0.0, 1.0) * clamp(_Fade, 0.0, 1.0));
  if (_StormFlashOnOff > 0.5) {
    float slot = floor(_Time * 4.0);
    float flash = step(0.93, Hash12(vec2(slot, 7.0))) * (1.0 - fract(_Time * 4.0));
    col += vec3(flash * 0.6);
  }
  fragColor = vec4(mix(c.rgb, clamp(col, 0.0, 1.0), clamp(_Fade, 0.0, 1.0)), c.a);
}
)GLSL";

// Digital glitches twelve times a second: torn bands, colour split and
// corrupted blocks, all scaled by _Amount.
constexpr const char* kGlitch = R"GLSL(
uniform float _Amount;
void main() {
  vec4 c = Tap(uv);
  float t = floor(_Time * 12.0);
  float band = floor(uv.y * 24.0);
  float h = Hash12(vec2(band, t));
  vec2 q = uv;
  q.x += (Hash12(vec2(band, t + 1.0)) - 0.5) * 0.15 * _Amount * step(0.7, h);
  float split = (0.008 + 0.008 * Hash12(vec2(t, 2.0))) * _Amount;
  vec3 col = vec3(Tap(q + vec2(split, 0.0)).r, Tap(q).g, Tap(q - vec2(split, 0.0)).b);
  vec2 cell = floor(uv * vec2(16.0, 9.0));
  float corrupt = step(1.0 - 0.08 * clamp(_Amount, 0.0, 2.0), Hash12(cell + t * 1.7));
  col = mix(col, col.gbr, corrupt);
  float line = step(0.995 - 0.01 * clamp(_Amount, 0.0, 2.0), Hash12(vec2(floor(uv.y * PictureSize().y), t)));
  col = mix(col, vec3(Hash12(uv * 97.0 + t)), line);
  fragColor = vec4(col, c.a);
}
)GLSL";

// A badly tuned television: wobbling colour channels, a rolling bar and scan
// lines.
constexpr const char* kChromatical = R"GLSL(
uniform float _Intensity;
uniform float _Speed;
void main() {
  vec4 c = Tap(uv);
  float t = _Time * _Speed;
  float wob = sin(t * 2.0 + uv.y * 10.0) * 0.5 + sin(t * 5.3 + uv.y * 43.0) * 0.25;
  vec2 off = vec2(0.006 * _Intensity * (1.0 + wob), 0.0);
  vec3 col = vec3(Tap(uv + off).r, c.g, Tap(uv - off).b);
  float bar = 1.0 - smoothstep(0.0, 0.08, abs(fract(uv.y - t * 0.2) - 0.5) - 0.38);
  col *= 1.0 - 0.12 * bar * clamp(_Intensity, 0.0, 1.0);
  col *= 1.0 - 0.12 * clamp(_Intensity, 0.0, 1.0) * (1.0 - abs(sin(uv.y * _MainTex_TexelSize.w * 1.5707963)));
  fragColor = vec4(clamp(col, 0.0, 1.0), c.a);
}
)GLSL";

// Glyphs of the ascii filter, darkest to brightest, as 5 rows of 5 columns.
constexpr std::array<std::array<const char*, 5>, 8> kGlyphRows = {{
    {"00000", "00000", "00000", "00000", "00000"},  // blank
    {"00000", "00000", "00000", "00000", "00100"},  // .
    {"00000", "00100", "00000", "00100", "00000"},  // :
    {"00000", "00000", "01110", "00000", "00000"},  // -
    {"00000", "00100", "01110", "00100", "00000"},  // +
    {"10101", "01110", "11111", "01110", "10101"},  // *
    {"01010", "11111", "01010", "11111", "01010"},  // #
    {"01110", "10111", "10111", "10000", "01111"},  // @
}};

// Packs each glyph drawing into one integer, column plus five times row giving the bit, and writes
// the eight numbers into the shader as a list. GlyphBit in kAscii reads the bits by the same rule,
// so both must change together. The second glyph has its only dot in row 4, column 2, which is bit
// 22 and the number 4194304; the 25 bits of a glyph fit an int. The shader picks a glyph by
// multiplying brightness by 8, so the rows must stay sorted from dark to bright, and a different
// number of glyphs needs new sizes there as well.
std::string AsciiSource() {
  std::string list;
  for (size_t g = 0; g < kGlyphRows.size(); ++g) {
    int bits = 0;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 5; ++col)
        if (kGlyphRows[g][static_cast<size_t>(row)][col] == '1') bits |= 1 << (col + row * 5);
    if (g) list += ", ";
    list += std::to_string(bits);
  }
  std::string s = kAscii;
  // The 8 is the length of the marker @GLYPHS@. The marker has to stay in kAscii, spelled the
  // same: if find came back empty-handed, replace would throw std::out_of_range.
  s.replace(s.find("@GLYPHS@"), 8, list);
  return s;
}

// Both pointers refer to text that lives as long as the program, so entries own nothing and can be
// copied freely. A null body marks a source that has to be built at run time.
struct Entry {
  const char* name;
  const char* body;
};

// The one list behind Names, Order and Source; moving a line here changes where that pass runs in
// a chain. For instance Stack.Outline has rank 0, Filter.Sigmoid 6, Filter.Ascii 12 and
// Stack.Pixelate 23. Keep the array size equal to the number of lines: with too few lines the
// remaining entries would have null names, which Names and Order would then try to read as
// strings. Names must also be unique, since Order stops at the first match.
const std::array<Entry, 24>& Table() {
  static const std::array<Entry, 24> t = {{
      {"Stack.Outline", kOutline},
      {"Stack.Bloom", kBloom},
      {"Stack.LensDirt", kLensDirt},
      {"Stack.ChromaticAberration", kChromaticAberration},
      {"Stack.ColorGrading", kColorGrading},
      {"Stack.ToneMapping", kToneMapping},
      {"Filter.Sigmoid", kSigmoid},
      {"Filter.Manga", kManga},
      {"Filter.MangaFlash", kMangaFlash},
      {"Filter.EightBits", kEightBits},
      {"Filter.RGB", kRGB},
      {"Filter.Sepia", kSepia},
      {"Filter.Ascii", nullptr},
      {"Filter.OilPaint", kOilPaint},
      {"Filter.Lines", kLines},
      {"Filter.Crosshatch", kCrosshatch},
      {"Filter.Vintage", kVintage},
      {"Filter.OldMovie", kOldMovie},
      {"Filter.BrokenScreen", kBrokenScreen},
      {"Filter.Blizzard", kBlizzard},
      {"Filter.Rain", kRain},
      {"Filter.Glitch", kGlitch},
      {"Filter.Chromatical", kChromatical},
      {"Stack.Pixelate", kPixelate},
  }};
  return t;
}

}  // namespace

// The list is copied from Table on the first call and kept until the program ends, so callers may
// hold on to the reference. An index into it equals what Order returns for the name found there.
const std::vector<std::string>& EffectPasses::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Entry& e : Table()) v.emplace_back(e.name);
    return v;
  }();
  return names;
}

// Compares whole names, prefix and letter case included, so "Bloom" is not found while
// "Stack.Bloom" gives 1. The -1 is more than an error mark: being lower than any real rank, it
// makes Ensure count foreign passes as coming before every effect.
int EffectPasses::Order(std::string_view name) {
  const auto& t = Table();
  for (size_t i = 0; i < t.size(); ++i)
    if (name == t[i].name) return static_cast<int>(i);
  return -1;
}

// The helpers go first because GLSL needs a function declared before it is used, and the bodies
// call Tap, Luma, Edge and the others freely. The result is not a complete shader on its own: it
// reads _MainTex, _MainTex_TexelSize, _Time and uv and writes fragColor without declaring them, so
// those declarations must come ahead of it when it is compiled. The string is put together anew on
// each call.
std::string EffectPasses::Source(std::string_view name) {
  int i = Order(name);
  if (i < 0) return {};
  const Entry& e = Table()[static_cast<size_t>(i)];
  return std::string(kCommon) + (e.body ? std::string(e.body) : AsciiSource());
}

// A pass that is already in the chain is returned untouched, with its place and its enabled state
// as they are, so repeated calls add no duplicates. Only a missing one is created and placed. The
// name should be one from Names: for any other, Source gives an empty text and the rank is -1,
// which no pass is below, so the index would stay 0.
PostProcessPass& EffectPasses::Ensure(Camera& cam, std::string_view name) {
  PostProcessChain& chain = cam.PostProcess();
  if (PostProcessPass* p = chain.FindPass(name)) return *p;
  int order = Order(name);
  PostProcessPass& added = chain.AddPass(std::string(name), Source(name));
  // Until the owner of the effect switches it on, a new pass must not change the picture; asking
  // for one just to prepare it therefore has no visible result.
  added.SetEnabled(false);
  // Behind every pass that is not an effect's and every effect pass that
  // comes earlier in the fixed order.
  int index = 0;
  // Counts the passes that belong in front of the new one. With a foreign pass, Stack.Bloom (1)
  // and Filter.Rain (20) in the chain, adding Stack.ToneMapping (5) counts the foreign pass and
  // Bloom, so the index is 2 and the new pass goes between Bloom and Rain. The count is the right
  // slot as long as the chain already has foreign passes first and effects in table order behind
  // them.
  for (int i = 0; i < chain.Count(); ++i) {
    PostProcessPass& p = chain.At(i);
    // The new pass is in the chain already and is left out by address, so that the index describes
    // the chain without it.
    if (&p == &added) continue;
    if (Order(p.Name()) < order) ++index;
  }
  std::string key(name);
  chain.MovePass(key, index);
  // Looked up again by name instead of returning the earlier reference, so the result holds even
  // if moving a pass changes where it is stored. The pointer can be dereferenced because a pass of
  // this name was added above.
  return *chain.FindPass(key);
}

}  // namespace tv
