/*
 * Supplies the shader text from which programs are put together as strings. None of the strings
 * has a #version line, so one must come first, then any #define block, then the source. kVertex
 * pairs with kFragment, and their v-prefixed outputs and inputs must agree in name and type or
 * linking fails. kFullscreenVertex instead feeds its uv to kSkyFragment, or to kPostPrelude
 * followed by a pass body such as kCopyFragment. Uniforms are found by name at run time, so
 * renaming one here breaks its setter without a compile error.
 */
#pragma once
// GLSL sources of the built-in programs (OpenGL 3.3 core). One vertex and
// one fragment source serve every material program; a #define block in
// front of them selects the program family and the pass.
namespace tv::glsl {

// A unit torus vertex minus its normal is its point on the core circle, so each radius scales
// separately: position (2,0,0) with normal (1,0,0) gives core (1,0,0), and radii 5 and 0.5 put it
// at x = 5.5. This needs unit normals in the mesh. World-width outlines move wp, so lighting and
// shadow lookups follow the moved surface; screen-width ones move only clip. Clip space spans 2
// units of height, hence 2.0 * w, and multiplying by clip.w cancels the perspective divide: w =
// 0.01 is 1% of the height. textureLod is needed because vertex shaders have no derivatives.
inline constexpr const char* kVertex = R"GLSL(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec2 aUV2;
layout(location = 4) in vec4 aColor;

uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMat;
uniform vec4 uTint;
uniform mat4 uShadowMatrix;
uniform float uTime;

#if defined(PROG_TORUS) || defined(PROG_CYLTORUS)
uniform float _TorusCoreRadius;
#endif
#ifdef PROG_TORUS
uniform float _TorusTubeRadius;
#endif
#ifdef PROG_CYLTORUS
uniform float _TorusHrzRadius;
uniform float _TorusVertRadius;
#endif
#ifdef PASS_OUTLINE
uniform float _OutlineWidthMode;
uniform float _OutlineWidth;
uniform sampler2D _OutlineWidthTex;
uniform vec4 _OutlineWidthTex_ST;
#endif

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadowPos;
out vec3 vLocalPos;

void main() {
  vec3 p = aPos;
  vec3 n = aNormal;
#ifdef PROG_TORUS
  // The unit torus (core radius 1, tube radius 1) reshaped to the radii.
  vec3 core = p - n;
  p = core * _TorusCoreRadius + n * _TorusTubeRadius;
#endif
#ifdef PROG_CYLTORUS
  // The unit cylindrical torus; the ring direction is in the second UV set.
  vec3 dir = vec3(aUV2.x, 0.0, aUV2.y);
  float sh = dot(p, dir) >= 1.0 ? 1.0 : -1.0;
  float sv = p.y >= 0.0 ? 1.0 : -1.0;
  p = dir * (_TorusCoreRadius + sh * _TorusHrzRadius) + vec3(0.0, sv * _TorusVertRadius, 0.0);
#endif
  vec4 wp = uModel * vec4(p, 1.0);
  vec3 wn = uNormalMat * n;
  float nl = length(wn);
  wn = nl > 1e-12 ? wn / nl : vec3(0.0, 0.0, -1.0);
#ifdef PASS_OUTLINE
  float w = _OutlineWidth * textureLod(_OutlineWidthTex, aUV * _OutlineWidthTex_ST.xy + _OutlineWidthTex_ST.zw, 0.0).g;
  if (_OutlineWidthMode < 1.5) wp.xyz += wn * w;
#endif
  vec4 clip = uProj * uView * wp;
#ifdef PASS_OUTLINE
  if (_OutlineWidthMode > 1.5) {
    // A fraction of the screen height, measured on screen; none where the
    // normal faces the camera.
    vec3 vn = mat3(uView) * wn;
    vec2 cn = (uProj * vec4(vn, 0.0)).xy;
    float cl = length(cn);
    if (cl > 1e-6) {
      cn /= cl;
      float aspect_fix = uProj[0][0] / max(uProj[1][1], 1e-6);
      clip.xy += cn * vec2(aspect_fix, 1.0) * (2.0 * w) * clip.w * clamp(1.0 - abs(normalize(vn).z), 0.0, 1.0);
    }
  }
#endif
  gl_Position = clip;
  vWorldPos = wp.xyz;
  vNormal = wn;
  vUV = aUV;
  vColor = aColor * uTint;
  vShadowPos = uShadowMatrix * wp;
  vLocalPos = p;
}
)GLSL";

// Outside PASS_SHADOW, main needs one Shade(), so exactly one program must be defined. uPointCount
// must stay within the arrays' 8 entries. Point light falls off as a squared ramp: at half range
// it is 0.25. A spot with w = 0.5 fades in between cosines 0.5 and 0.55. Shadow lookups average
// four comparisons, so three lit at strength 1 give 0.75; positions outside the map count as lit,
// and the bias triples at grazing angles. Toon shading with toony 0.9 ramps from -0.1 to 0.1.
// uAlphaTest 1 cuts below _Cutoff; 2 also drops alpha up to 0.002.
inline constexpr const char* kFragment = R"GLSL(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadowPos;
in vec3 vLocalPos;
out vec4 fragColor;

uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform float uOrtho;
uniform mat4 uView;
uniform float uTime;
uniform vec4 uViewport;  // x, y, width, height in pixels

// Lighting.
uniform float uHasLight;
uniform vec3 uLightDir;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec4 uPointSpot[8];  // spot direction, cosine of the half angle (-1: a point light)
// Shadows.
uniform float uShadowOn;
uniform float uReceiveShadows;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _Cutoff;
uniform float uAlphaTest;

vec4 MainTex(vec2 uv) { return texture(_MainTex, uv * _MainTex_ST.xy + _MainTex_ST.zw); }

// The 3D scene's own programs work in linear light: material and vertex
// colours and colour textures are sRGB values and are decoded, the light and
// ambient arrive linear, and the result is encoded once as it is written.
// Everything else (UI, gizmos, effects) works on display values as given.
#if defined(PROG_LIT) || defined(PROG_TOON) || defined(PROG_UNLIT)
#define LINEAR_LIGHT 1
#endif
vec3 ToLinear(vec3 c) {
  c = max(c, vec3(0.0));
  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
vec3 ToSrgb(vec3 c) {
  c = max(c, vec3(0.0));
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
vec4 Lin(vec4 c) { return vec4(ToLinear(c.rgb), c.a); }
vec4 Tex(sampler2D s, vec4 st, vec2 uv) { return texture(s, uv * st.xy + st.zw); }

// A tangent-space normal map (green up, v from the bottom) applied to `n`,
// with the tangent frame taken from the screen-space derivatives of the
// position and the UVs. The world is left-handed, so the frame the
// derivatives give is turned round.
vec3 NormalMapped(vec3 n, sampler2D map, vec4 st, float scale, vec2 uv) {
  if (scale == 0.0) return n;
  vec2 muv = uv * st.xy + st.zw;
  vec3 dp1 = dFdx(vWorldPos), dp2 = dFdy(vWorldPos);
  vec2 duv1 = dFdx(muv), duv2 = dFdy(muv);
  vec3 dp2perp = cross(n, dp2), dp1perp = cross(dp1, n);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float m = max(dot(t, t), dot(b, b));
  if (m < 1e-20) return n;
  float inv = inversesqrt(m);
  vec3 tn = texture(map, muv).xyz * 2.0 - 1.0;
  tn.xy *= scale;
  vec3 r = mat3(t * inv, b * inv, n) * tn;
  float rl = length(r);
  return rl > 1e-6 ? r / rl : n;
}

float ShadowVisibility(vec3 n) {
  if (uShadowOn < 0.5 || uReceiveShadows < 0.5) return 1.0;
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - abs(dot(n, uLightDir));
  float z = p.z - uShadowBias * (1.0 + 2.0 * slope);
  float s = 0.0;
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, z));
  s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, z));
  return mix(1.0, s * 0.25, uShadowStrength);
}

vec3 PointLights(vec3 n, out vec3 sum_color) {
  vec3 diffuse = vec3(0.0);
  sum_color = vec3(0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i] - vWorldPos;
    float dist = length(d);
    float r = max(uPointRange[i], 1e-4);
    float att = clamp(1.0 - dist / r, 0.0, 1.0);
    att *= att;
    vec3 l = dist > 1e-6 ? d / dist : vec3(0.0, 1.0, 0.0);
    if (uPointSpot[i].w > -1.0) {
      // A soft edge over the outer tenth of the cone.
      float c = dot(-l, uPointSpot[i].xyz);
      float inner = mix(uPointSpot[i].w, 1.0, 0.1);
      att *= smoothstep(uPointSpot[i].w, inner, c);
    }
    diffuse += uPointColor[i] * att * max(dot(n, l), 0.0);
    sum_color += uPointColor[i] * att;
  }
  return diffuse;
}

vec3 ViewDir() { return uOrtho > 0.5 ? -uCamForward : normalize(uCamPos - vWorldPos); }

vec3 FrontNormal() {
  vec3 n = normalize(vNormal);
  return gl_FrontFacing ? n : -n;
}

#ifdef PROG_LIT
uniform float _Glossiness;
uniform float _Metallic;
uniform vec4 _EmissionColor;
uniform sampler2D _EmissionMap;
uniform sampler2D _BumpMap;
uniform vec4 _BumpMap_ST;
uniform float _BumpScale;
vec4 Shade() {
  vec4 albedo = Lin(_Color) * Lin(MainTex(vUV)) * Lin(vColor);
  vec3 n = NormalMapped(FrontNormal(), _BumpMap, _BumpMap_ST, _BumpScale, vUV);
  vec3 v = ViewDir();
  vec3 col = uAmbient * albedo.rgb;
  vec3 spec_color = mix(vec3(0.04), albedo.rgb, _Metallic);
  vec3 diffuse_color = albedo.rgb * (1.0 - _Metallic);
  float power = exp2(10.0 * _Glossiness + 1.0);
  if (uHasLight > 0.5) {
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    float vis = ShadowVisibility(n);
    vec3 h = normalize(l + v);
    float sp = pow(max(dot(n, h), 0.0), power) * _Glossiness;
    col += (diffuse_color * ndl + spec_color * sp * ndl) * uLightColor * vis;
  }
  vec3 pc;
  col += diffuse_color * PointLights(n, pc);
  col += ToLinear(_EmissionColor.rgb) * ToLinear(texture(_EmissionMap, vUV).rgb);
  return vec4(col, albedo.a);
}
#endif

#ifdef PROG_TOON
// The VRM toon material (VRMC_materials_mtoon 1.0). Vertex colours are not
// used. Each texture has its own transform; UV animation runs before it.
uniform vec4 _ShadeColor;
uniform sampler2D _ShadeTex;
uniform vec4 _ShadeTex_ST;
uniform float _ShadingShiftFactor;
uniform sampler2D _ShadingShiftTex;
uniform vec4 _ShadingShiftTex_ST;
uniform float _ShadingShiftTexScale;
uniform float _ShadingToonyFactor;
uniform float _GiEqualization;
uniform sampler2D _BumpMap;
uniform vec4 _BumpMap_ST;
uniform float _BumpScale;
uniform vec4 _EmissionColor;
uniform sampler2D _EmissionMap;
uniform vec4 _EmissionMap_ST;
uniform vec4 _MatcapColor;
uniform sampler2D _MatcapTex;
uniform vec4 _RimColor;
uniform sampler2D _RimTex;
uniform vec4 _RimTex_ST;
uniform float _RimLightingMix;
uniform float _RimFresnelPower;
uniform float _RimLift;
uniform vec4 _OutlineColor;
uniform float _OutlineLightingMix;
uniform sampler2D _UvAnimMaskTex;
uniform vec4 _UvAnimMaskTex_ST;
uniform float _UvAnimScrollXSpeed;
uniform float _UvAnimScrollYSpeed;
uniform float _UvAnimRotationSpeed;

vec2 AnimatedUV() {
  float mask = Tex(_UvAnimMaskTex, _UvAnimMaskTex_ST, vUV).b;
  vec2 uv = vUV;
  float a = uTime * _UvAnimRotationSpeed * mask;
  if (a != 0.0) {
    vec2 c = uv - 0.5;
    float s = sin(a), k = cos(a);
    uv = vec2(c.x * k - c.y * s, c.x * s + c.y * k) + 0.5;
  }
  uv += vec2(_UvAnimScrollXSpeed, _UvAnimScrollYSpeed) * uTime * mask;
  return uv;
}

float LinearStep(float a, float b, float t) { return clamp((t - a) / max(b - a, 1e-4), 0.0, 1.0); }

vec4 Shade() {
  vec2 uv = AnimatedUV();
  vec4 lit = Lin(_Color) * Lin(MainTex(uv));
  vec3 shade = ToLinear(_ShadeColor.rgb) * ToLinear(Tex(_ShadeTex, _ShadeTex_ST, uv).rgb);
#ifdef PASS_OUTLINE
  vec3 n = normalize(vNormal);
#else
  vec3 n = NormalMapped(FrontNormal(), _BumpMap, _BumpMap_ST, _BumpScale, uv);
#endif
  vec3 v = ViewDir();
  vec3 col = vec3(0.0);
  vec3 lighting = vec3(0.0);
  if (uHasLight > 0.5) {
    float shading = dot(n, -uLightDir) + _ShadingShiftFactor +
                    Tex(_ShadingShiftTex, _ShadingShiftTex_ST, uv).r * _ShadingShiftTexScale;
    shading = LinearStep(-1.0 + _ShadingToonyFactor, 1.0 - _ShadingToonyFactor, shading);
    shading *= ShadowVisibility(n);
    col = mix(shade, lit.rgb, shading) * uLightColor;
    lighting = uLightColor;
  }
  vec3 pc;
  col += lit.rgb * PointLights(n, pc);
  lighting += pc;
  // Ambient is the same from every side here, so equalising it changes nothing.
  col += lit.rgb * uAmbient;
  lighting += uAmbient;
  col += ToLinear(_EmissionColor.rgb) * ToLinear(Tex(_EmissionMap, _EmissionMap_ST, uv).rgb);
  // Rim: the matcap (on the view's right and up without its roll) and the
  // parametric rim, mixed with the light by the lighting mix.
  vec3 wx = normalize(vec3(-v.z, 0.0, v.x) + vec3(1e-6, 0.0, 0.0));
  vec3 wy = cross(wx, v);
  vec2 muv = vec2(dot(wx, n), dot(wy, n)) * 0.495 + 0.5;
  vec3 rim = ToLinear(_MatcapColor.rgb) * ToLinear(texture(_MatcapTex, muv).rgb);
  float f = clamp(1.0 - dot(n, v) + _RimLift, 0.0, 1.0);
  rim += ToLinear(_RimColor.rgb) * pow(f, max(_RimFresnelPower, 1e-5));
  rim *= ToLinear(Tex(_RimTex, _RimTex_ST, uv).rgb);
  col += rim * mix(vec3(1.0), lighting, _RimLightingMix);
#ifdef PASS_OUTLINE
  // The outline colour, mixed with the lit surface by the lighting mix.
  return vec4(ToLinear(_OutlineColor.rgb) * mix(vec3(1.0), col, _OutlineLightingMix), lit.a);
#else
  return vec4(col, lit.a);
#endif
}
#endif

#ifdef PROG_UNLIT
vec4 Shade() { return Lin(_Color) * Lin(MainTex(vUV)) * Lin(vColor); }
#endif

#if defined(PROG_SPRITE) || defined(PROG_BACKGROUND) || defined(PROG_PARTICLE) || defined(PROG_LABEL)
vec4 Shade() { return _Color * MainTex(vUV) * vColor; }
#endif

#ifdef PROG_TEXT
vec4 Shade() { return vec4(vColor.rgb * _Color.rgb, vColor.a * _Color.a * MainTex(vUV).a); }
#endif

#ifdef PROG_SHADOWONLY
vec4 Shade() {
  float vis = ShadowVisibility(FrontNormal());
  return vec4(_Color.rgb, _Color.a * (1.0 - vis));
}
#endif

#ifdef PROG_GIZMOCOLOR
vec4 Shade() { return _Color * vColor; }
#endif

#if defined(PROG_GIZMOSOLID) || defined(PROG_CIRCLE) || defined(PROG_TORUS) || defined(PROG_CYLTORUS)
uniform float _IsLit;
uniform float _LightIntensity;
uniform vec4 _LightDir;
vec4 Solid() {
  vec4 c = _Color * vColor;
  if (_IsLit > 0.5) {
    vec3 n = FrontNormal();
    vec3 l = _LightDir.xyz;
    float ll = length(l);
    l = ll > 1e-6 ? l / ll : vec3(0.0, 0.0, 1.0);
    float ndl = max(dot(n, -l), 0.0);
    c.rgb *= clamp((0.35 + 0.65 * ndl) * _LightIntensity * 0.82, 0.0, 1.5);
  }
  return c;
}
#endif

#ifdef PROG_GIZMOSOLID
vec4 Shade() { return Solid(); }
#endif

#if defined(PROG_CIRCLE) || defined(PROG_TORUS) || defined(PROG_CYLTORUS)
uniform vec4 _CamLook;
uniform float _OrthoCam;
uniform float _CullAlphaScale;
#ifdef PROG_CIRCLE
uniform vec4 _CircleCenter;
vec3 Centre() { return _CircleCenter.xyz; }
#else
uniform vec4 _TorusCenter;
vec3 Centre() { return _TorusCenter.xyz; }
#endif
vec4 Shade() {
  vec4 c = Solid();
  vec3 look = _OrthoCam > 0.5 ? _CamLook.xyz : Centre() - uCamPos;
  float away = dot(vWorldPos - Centre(), look);
  // The half of the ring beyond the centre, as the camera sees it.
  if (away > 1e-5 * max(length(look), 1.0)) c.a *= _CullAlphaScale;
  return c;
}
#endif

#ifdef PROG_GRADIENT
uniform vec4 _FirstColor;
uniform vec4 _SecondColor;
uniform float _GradientOffset;
uniform float _FarPlaneHeight;
vec4 Shade() {
  float t = clamp((gl_FragCoord.y - uViewport.y) / max(uViewport.w, 1.0) + _GradientOffset, 0.0, 1.0);
  return mix(_SecondColor, _FirstColor, t);
}
#endif

#ifdef PROG_GRID
uniform float _CamFarPlaneDist;
uniform vec4 _CamWorldPos;
uniform vec4 _GridOrigin;
uniform vec4 _GridRight;
uniform vec4 _GridLook;
uniform float _CellSizeX;
uniform float _CellSizeZ;
uniform vec4 _LineColor;
vec4 Shade() {
  vec3 r = vWorldPos - _GridOrigin.xyz;
  vec2 g = vec2(dot(r, _GridRight.xyz) / max(_CellSizeX, 1e-6), dot(r, _GridLook.xyz) / max(_CellSizeZ, 1e-6));
  vec2 w = fwidth(g);
  vec2 d = abs(fract(g - 0.5) - 0.5) / max(w, vec2(1e-6));
  float line = 1.0 - min(min(d.x, d.y), 1.0);
  float dist = length(vWorldPos - _CamWorldPos.xyz);
  float fade = 1.0 - clamp(dist / max(_CamFarPlaneDist * 0.5, 1e-3), 0.0, 1.0);
  return vec4(_LineColor.rgb, _LineColor.a * line * fade);
}
#endif

void main() {
#ifdef PASS_SHADOW
  fragColor = vec4(1.0);
#else
  vec4 c = Shade();
  if (uAlphaTest > 0.5 && c.a < _Cutoff) discard;
  if (uAlphaTest > 1.5 && c.a <= 0.002) discard;
#ifdef LINEAR_LIGHT
  c.rgb = ToSrgb(c.rgb);
#endif
  fragColor = c;
#endif
}
)GLSL";

// Builds one oversized triangle from gl_VertexID alone, so draw three vertices starting at 0 with
// no attributes; the core profile still wants a vertex array object bound. IDs 0, 1 and 2 give uv
// (0,0), (2,0) and (0,2), which become clip positions (-1,-1), (3,-1) and (-1,3). Clipping leaves
// exactly the viewport, where uv runs from 0 to 1 from the bottom left, and there is no diagonal
// seam as with two triangles. Depth lands on the far plane at 1.0, so against a buffer cleared to
// 1 a strict less-than test rejects it: use less-or-equal or turn the test off.
inline constexpr const char* kFullscreenVertex = R"GLSL(
out vec2 uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)GLSL";

// Each pixel is turned back into a world direction, so uInvViewProj must be built from a view
// without translation or the sky would shift as the camera moves. _SkyMode picks a flat colour
// (0), a gradient (1) or a panorama (2). In the gradient, exponent 2 at d.y = 0.25 gives 0.5,
// halfway to the top colour. In the panorama, +Z maps to u = 0.5, +X to 0.75 and straight up to v
// = 1. Rotation can push u outside 0..1, so the texture must repeat horizontally. Zero gradients
// keep the jump in atan behind the viewer from selecting a tiny mip level and drawing a seam.
inline constexpr const char* kSkyFragment = R"GLSL(
in vec2 uv;
out vec4 fragColor;
uniform mat4 uInvViewProj;  // clip to world directions (no translation)
uniform float _SkyMode;
uniform float _SkyAlpha;
uniform vec4 _Color;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform float _Exponent;
uniform sampler2D _MainTex;
uniform vec4 _Tint;
uniform float _Exposure;
uniform float _Rotation;
void main() {
  vec4 p = uInvViewProj * vec4(uv * 2.0 - 1.0, 1.0, 1.0);
  vec3 d = normalize(p.xyz / p.w);
  vec3 c;
  if (_SkyMode < 0.5) {
    c = _Color.rgb;
  } else if (_SkyMode < 1.5) {
    float e = max(_Exponent, 1e-3);
    if (d.y >= 0.0) c = mix(_HorizonColor.rgb, _TopColor.rgb, pow(d.y, 1.0 / e));
    else c = mix(_HorizonColor.rgb, _BottomColor.rgb, pow(-d.y, 1.0 / e));
  } else {
    float u = atan(d.x, d.z) / 6.2831853 + 0.5 - _Rotation / 360.0;
    float v = 1.0 - acos(clamp(d.y, -1.0, 1.0)) / 3.14159265;
    c = textureGrad(_MainTex, vec2(u, v), vec2(0.0), vec2(0.0)).rgb * _Tint.rgb * _Exposure;
  }
  fragColor = vec4(c, _SkyAlpha);
}
)GLSL";

// Goes in front of the body of a post pass, which adds main() and any uniforms of its own; the
// body must not declare these names again. The input uv has to keep the name and type that
// kFullscreenVertex writes, or the program will not link. A body may ignore any of these uniforms:
// the linker can then drop them, their location becomes -1, and OpenGL silently ignores values set
// there, so the same setup code can serve every body. Compile errors count lines from the start of
// the joined text, not from the body.
inline constexpr const char* kPostPrelude = R"GLSL(
in vec2 uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Time;
)GLSL";

// A body for kPostPrelude, which declares every name used here, so it does not compile alone. All
// four channels pass through, alpha included, with no colour conversion in the shader; blending
// must be off for the result to replace what is in the target. When source and viewport have the
// same size, pixel centres fall on texel centres and the copy is exact: at a width of 4 the first
// pixel has u = 0.125, the middle of the first texel. At other sizes the texture's filter decides
// how the image is scaled.
inline constexpr const char* kCopyFragment = R"GLSL(
void main() { fragColor = texture(_MainTex, uv); }
)GLSL";

}  // namespace tv::glsl
