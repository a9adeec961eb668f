/*
 * Builds the table of built-in shaders on first use and implements the materials that draw with
 * them. A material stores only what was set on it, in maps keyed by property name; a read that
 * finds nothing there falls back to the default its shader declares, and then to a plain value
 * such as 0. One shader object is shared by the materials that use it, and nothing here changes it
 * after construction. Setting a value, texture, keyword or shader raises the material's version
 * through Touch(). GL's pointer to the current material is cleared when that material is destroyed
 * or deleted.
 */
#include "platform/render/material.h"

#include <mutex>
#include <unordered_map>

#include "platform/render/gl.h"

namespace tv {

// ---------------------------------------------------------------- shaders

Shader::Shader(std::string name, ShaderProgram program, int render_queue, std::vector<ShaderProperty> properties)
    : name_(std::move(name)), program_(program), queue_(render_queue), properties_(std::move(properties)) {}

bool Shader::HasProperty(std::string_view name) const { return FindProperty(name) != nullptr; }

// Scans in declaration order, so the first of two equal names would win. The pointer aims into
// properties_ and is good only as long as the shader lives.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (const auto& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

namespace {

using PT = ShaderPropertyType;

ShaderProperty F(const char* n, float v) { return {n, PT::Float, Vector4(v, 0, 0, 0), ""}; }
// The int is kept as a float in x, the same form Material::SetInt stores, so GetInt reads a
// default and a set value alike. Whole numbers stay exact up to 2^24 in a float.
ShaderProperty I(const char* n, int v) { return {n, PT::Int, Vector4(static_cast<float>(v), 0, 0, 0), ""}; }
ShaderProperty C(const char* n, float r, float g, float b, float a = 1.0f) { return {n, PT::Color, Vector4(r, g, b, a), ""}; }
ShaderProperty V(const char* n, float x = 0, float y = 0, float z = 0, float w = 0) { return {n, PT::Vector, Vector4(x, y, z, w), ""}; }
// Carries no usable default: the zero vector is only a filler, and Material::GetMatrix gives the
// identity until a matrix is set.
ShaderProperty M(const char* n) { return {n, PT::Matrix, Vector4(0.0f), ""}; }
// White is the usual default because it leaves a colour unchanged where the texture is multiplied
// in. The name is turned into a real texture only in Material::GetTextureSlot.
ShaderProperty T(const char* n, const char* def = "white") { return {n, PT::Texture, Vector4(0.0f), def}; }

// Takes `a` by value so that the shared lists below can be reused for several shaders without
// being altered. The entries of `b` come last, so on a repeated name FindProperty would return the
// one from `a`.
std::vector<ShaderProperty> Join(std::vector<ShaderProperty> a, const std::vector<ShaderProperty>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Registry {
  std::unordered_map<std::string, std::shared_ptr<Shader>> by_name;
  // Names in the order they were added, since iterating an unordered_map gives no dependable
  // order. AllNames() returns this list.
  std::vector<std::string> order;

  void Add(const char* name, ShaderProgram prog, int queue, std::vector<ShaderProperty> props) {
    // A second Add under the same name would replace the shader here yet list the name twice in
    // `order`, so each name must be added once.
    by_name[name] = std::make_shared<Shader>(name, prog, queue, std::move(props));
    order.emplace_back(name);
  }

  Registry() {
    // Default state lists shared by several entries. They are only defaults: a material can
    // override each of them by setting the same name.
    const std::vector<ShaderProperty> depth = {I("_ZWrite", 1), I("_ZTest", 4), I("_CullMode", 2)};
    const std::vector<ShaderProperty> overlay_depth = {I("_ZWrite", 0), I("_ZTest", 8), I("_CullMode", 0)};

    Add(Shaders::kUnlitColor, ShaderProgram::Unlit, RenderQueue::kGeometry, Join({C("_Color", 1, 1, 1)}, depth));
    Add(Shaders::kUnlitTexture, ShaderProgram::Unlit, RenderQueue::kGeometry,
        Join({C("_Color", 1, 1, 1), T("_MainTex")}, depth));
    Add(Shaders::kUnlitTransparent, ShaderProgram::Unlit, RenderQueue::kTransparent,
        {C("_Color", 1, 1, 1), T("_MainTex"), I("_ZWrite", 0), I("_ZTest", 4), I("_CullMode", 2), I("_Blend", 1)});
    Add(Shaders::kUnlitCutout, ShaderProgram::Unlit, RenderQueue::kAlphaTest,
        Join({C("_Color", 1, 1, 1), T("_MainTex"), F("_Cutoff", 0.5f)}, depth));

    // Lit: "_Mode" 0 opaque, 1 cutout, 2 blended.
    // "_BumpScale" 0 leaves the normals as they are (no normal map).
    const std::vector<ShaderProperty> lit = {C("_Color", 1, 1, 1),        T("_MainTex"),       F("_Glossiness", 0.5f),
                                             F("_Metallic", 0.0f),        C("_EmissionColor", 0, 0, 0), T("_EmissionMap"),
                                             F("_Cutoff", 0.5f),          I("_Mode", 0),       T("_BumpMap"),
                                             F("_BumpScale", 0.0f)};
    Add(Shaders::kStandard, ShaderProgram::Lit, RenderQueue::kGeometry, Join(lit, depth));
    Add(Shaders::kDiffuse, ShaderProgram::Lit, RenderQueue::kGeometry,
        Join({C("_Color", 1, 1, 1), T("_MainTex"), F("_Glossiness", 0.0f), I("_Mode", 0), F("_Cutoff", 0.5f)}, depth));

    // The VRM toon material. "_AlphaMode": 0 opaque, 1 cutout, 2 blended.
    // "_OutlineWidthMode": 0 none, 1 world (width in metres), 2 screen (width
    // as a fraction of the screen height).
    Add(Shaders::kToon, ShaderProgram::Toon, RenderQueue::kGeometry,
        {C("_Color", 1, 1, 1),
         T("_MainTex"),
         C("_ShadeColor", 0.97f, 0.81f, 0.86f),
         T("_ShadeTex"),
         F("_ShadingShiftFactor", 0.0f),
         T("_ShadingShiftTex", "black"),
         F("_ShadingShiftTexScale", 0.0f),
         F("_ShadingToonyFactor", 0.9f),
         F("_GiEqualization", 0.9f),
         T("_BumpMap"),
         F("_BumpScale", 0.0f),
         C("_EmissionColor", 0, 0, 0),
         T("_EmissionMap"),
         C("_MatcapColor", 1, 1, 1),
         T("_MatcapTex", "black"),
         C("_RimColor", 0, 0, 0),
         T("_RimTex"),
         F("_RimLightingMix", 1.0f),
         F("_RimFresnelPower", 5.0f),
         F("_RimLift", 0.0f),
         I("_OutlineWidthMode", 0),
         F("_OutlineWidth", 0.0f),
         T("_OutlineWidthTex"),
         C("_OutlineColor", 0, 0, 0),
         F("_OutlineLightingMix", 1.0f),
         T("_UvAnimMaskTex"),
         F("_UvAnimScrollXSpeed", 0.0f),
         F("_UvAnimScrollYSpeed", 0.0f),
         F("_UvAnimRotationSpeed", 0.0f),
         I("_AlphaMode", 0),
         F("_Cutoff", 0.5f),
         I("_TransparentWithZWrite", 0),
         I("_RenderQueueOffset", 0),
         I("_CullMode", 2)});

    Add(Shaders::kSprite, ShaderProgram::Sprite, RenderQueue::kTransparent,
        {T("_MainTex"), C("_Color", 1, 1, 1), I("_ZWrite", 0), I("_ZTest", 4), I("_CullMode", 0)});
    Add(Shaders::kBackground, ShaderProgram::Background, RenderQueue::kGeometry,
        {T("_MainTex"), C("_Color", 1, 1, 1), I("_ZWrite", 1), I("_ZTest", 4), I("_CullMode", 0)});
    // "_SkyAlpha" is the alpha the sky leaves in the picture (0: captures see
    // through it).
    Add(Shaders::kSkySolid, ShaderProgram::Sky, RenderQueue::kBackground,
        {C("_Color", 0.5f, 0.5f, 0.5f), I("_SkyMode", 0), F("_SkyAlpha", 0.0f)});
    // The three sky shaders share one program, and the "_SkyMode" default tells them apart: 0
    // solid, 1 gradient, 2 panorama. A new sky shader needs its own number as well as its own
    // name.
    Add(Shaders::kSkyGradient, ShaderProgram::Sky, RenderQueue::kBackground,
        {C("_TopColor", 0.35f, 0.55f, 0.85f), C("_HorizonColor", 0.85f, 0.9f, 0.95f), C("_BottomColor", 0.4f, 0.4f, 0.4f),
         F("_Exponent", 1.0f), I("_SkyMode", 1), F("_SkyAlpha", 0.0f)});
    Add(Shaders::kSkyPanoramic, ShaderProgram::Sky, RenderQueue::kBackground,
        {T("_MainTex", "gray"), C("_Tint", 1, 1, 1), F("_Exposure", 1.0f), F("_Rotation", 0.0f), I("_SkyMode", 2), F("_SkyAlpha", 0.0f)});
    Add(Shaders::kTransparentShadow, ShaderProgram::ShadowOnly, RenderQueue::kAlphaTest + 50,
        {C("_Color", 0, 0, 0, 1), I("_ZWrite", 0), I("_ZTest", 4), I("_CullMode", 2)});
    Add(Shaders::kParticles, ShaderProgram::Particle, RenderQueue::kTransparent,
        {T("_MainTex"), C("_Color", 1, 1, 1), I("_ZWrite", 0), I("_ZTest", 4), I("_CullMode", 0), I("_Blend", 1)});
    // Same program, queue and defaults as kParticles except for "_Blend", which is 2 here and 1
    // there.
    Add(Shaders::kParticlesAdditive, ShaderProgram::Particle, RenderQueue::kTransparent,
        {T("_MainTex"), C("_Color", 1, 1, 1), I("_ZWrite", 0), I("_ZTest", 4), I("_CullMode", 0), I("_Blend", 2)});
    Add(Shaders::kText, ShaderProgram::Text, RenderQueue::kOverlay, Join({T("_MainTex"), C("_Color", 1, 1, 1)}, overlay_depth));

    // The gizmo kit's shaders.
    const std::vector<ShaderProperty> solid = {I("_ZWrite", 0),          I("_ZTest", 8),         I("_CullMode", 2),
                                               I("_IsLit", 1),           F("_LightIntensity", 1.23f), V("_LightDir", 0, 0, 1),
                                               C("_Color", 1, 1, 1)};
    // Added to `solid` for the circle and torus shaders, which then append their own shape.
    // kGxCircleCull, for example, ends with 7 + 3 + 1 = 11 properties.
    const std::vector<ShaderProperty> cull = {V("_CamLook", 0, 0, 1), I("_OrthoCam", 0), F("_CullAlphaScale", 0.0f)};
    Add(Shaders::kGxSimpleColor, ShaderProgram::GizmoColor, RenderQueue::kOverlay,
        {I("_ZWrite", 0), I("_ZTest", 8), I("_CullMode", 0), C("_Color", 1, 1, 1)});
    Add(Shaders::kGxGizmoSolidHandle, ShaderProgram::GizmoSolid, RenderQueue::kOverlay, solid);
    Add(Shaders::kGxTintedTexture, ShaderProgram::GizmoLabel, RenderQueue::kOverlay,
        {I("_ZWrite", 1), I("_ZTest", 4), I("_CullMode", 0), C("_Color", 1, 1, 1), T("_MainTex")});
    Add(Shaders::kGxCircleCull, ShaderProgram::GizmoCircle, RenderQueue::kOverlay,
        Join(Join(solid, cull), {V("_CircleCenter")}));
    Add(Shaders::kGxTorusCull, ShaderProgram::GizmoTorus, RenderQueue::kOverlay,
        Join(Join(solid, cull), {V("_TorusCenter"), F("_TorusCoreRadius", 1.0f), F("_TorusTubeRadius", 0.1f)}));
    Add(Shaders::kGxCylindricalTorusCull, ShaderProgram::GizmoCylTorus, RenderQueue::kOverlay,
        Join(Join(solid, cull), {V("_TorusCenter"), F("_TorusCoreRadius", 1.0f), F("_TorusHrzRadius", 0.1f),
                                 F("_TorusVertRadius", 0.1f)}));
    Add(Shaders::kGxLinearGradientCameraBk, ShaderProgram::GizmoGradient, RenderQueue::kBackground,
        {I("_ZWrite", 0), I("_ZTest", 4), I("_CullMode", 0), C("_FirstColor", 71 / 255.0f, 71 / 255.0f, 71 / 255.0f),
         C("_SecondColor", 0, 0, 0), F("_GradientOffset", 0.0f), F("_FarPlaneHeight", 1.0f)});
    Add(Shaders::kGxXZGridPlane, ShaderProgram::GizmoGrid, RenderQueue::kTransparent,
        {I("_ZWrite", 0), I("_ZTest", 4), I("_CullMode", 0), F("_CamFarPlaneDist", 1000.0f), V("_CamWorldPos"),
         V("_GridOrigin"), V("_GridRight", 1, 0, 0), V("_GridLook", 0, 0, 1), M("_TransformMatrix"),
         F("_CellSizeX", 1.0f), F("_CellSizeZ", 1.0f), C("_LineColor", 0.5f, 0.5f, 0.5f, 0.4f)});
  }
};

// The table is built on the first call, so it does not depend on the order in which static objects
// of other source files are initialised. C++ runs that construction once even when several threads
// arrive together; afterwards Find and AllNames only read it.
Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  auto& r = Reg();
  // This map has no transparent hash, so the view has to become a std::string before the lookup.
  // The match is exact, including case.
  auto it = r.by_name.find(std::string(name));
  return it == r.by_name.end() ? nullptr : it->second;
}

std::vector<std::string> Shader::AllNames() { return Reg().order; }

// ---------------------------------------------------------------- materials

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
  // Tests the member, since the parameter has already been moved from. Both constructors throw on
  // a missing shader and SetShader ignores null, so shader_ is never null and the other methods
  // use it without a check.
  if (!shader_) throw RenderError("a material needs a shader");
  name_ = shader_->Name();
}

Material::Material(std::string_view shader_name) : shader_(Shader::Find(shader_name)) {
  if (!shader_) throw RenderError("no shader named '" + std::string(shader_name) + "'");
  name_ = shader_->Name();
}

// version_ is not in the list, so a copy starts again at 1 whatever the source had reached. Shader
// and textures are shared with the source, not duplicated; the maps are the copy's own, so later
// sets on one material do not show in the other.
Material::Material(const Material& o)
    : Object(o),
      name_(o.name_),
      shader_(o.shader_),
      values_(o.values_),
      matrices_(o.matrices_),
      textures_(o.textures_),
      keywords_(o.keywords_),
      queue_(o.queue_) {}

Material::~Material() {
  // GL is given a plain pointer in SetPass, which would dangle once this object is gone.
  if (GL::CurrentMaterial() == this) GL::SetCurrentMaterial(nullptr);
}

// Null is ignored and leaves the material unchanged. Values whose names the new shader does not
// declare stay stored and readable, and come into use again if a shader that declares them
// returns. The material's name stays that of the first shader unless SetName changed it.
void Material::SetShader(std::shared_ptr<Shader> shader) {
  if (!shader) return;
  shader_ = std::move(shader);
  Touch();
}

bool Material::HasProperty(std::string_view name) const { return shader_->HasProperty(name); }

// Looks at storage, not at the shader's declaration. A slot made by SetTextureScale, or by setting
// a null texture, also counts, though GetTexture returns null for it.
bool Material::IsSet(std::string_view name) const {
  return values_.count(name) || matrices_.count(name) || textures_.count(name);
}

// Floats, ints, colours and vectors share values_, so a name holds one value whatever setter was
// used last. SetFloat replaces the whole vector: after a colour (0.2, 0.4, 0.6, 1) GetFloat gives
// 0.2, and SetFloat of 0.5 leaves (0.5, 0, 0, 0).
void Material::SetFloat(std::string_view name, float v) {
  auto it = values_.find(name);
  if (it == values_.end()) values_.emplace(std::string(name), Vector4(v, 0, 0, 0));
  else it->second = Vector4(v, 0, 0, 0);
  Touch();
}

float Material::GetFloat(std::string_view name) const {
  if (auto it = values_.find(name); it != values_.end()) return it->second.x;
  if (auto* p = shader_->FindProperty(name)) return p->default_value.x;
  return 0.0f;
}

void Material::SetColor(std::string_view name, const Color& c) { SetVector(name, c.ToVector4()); }

Color Material::GetColor(std::string_view name) const {
  Vector4 v = GetVector(name);
  return Color(v.x, v.y, v.z, v.w);
}

void Material::SetVector(std::string_view name, const Vector4& v) {
  // The map's std::less<> lets find take the view directly; a std::string is built only when the
  // name is new.
  auto it = values_.find(name);
  if (it == values_.end()) values_.emplace(std::string(name), v);
  else it->second = v;
  Touch();
}

Vector4 Material::GetVector(std::string_view name) const {
  if (auto it = values_.find(name); it != values_.end()) return it->second;
  if (auto* p = shader_->FindProperty(name)) return p->default_value;
  return Vector4(0.0f);
}

void Material::SetMatrix(std::string_view name, const Matrix4x4& m) {
  auto it = matrices_.find(name);
  if (it == matrices_.end()) matrices_.emplace(std::string(name), m);
  else it->second = m;
  Touch();
}

// The shader is not asked here, because a ShaderProperty has no room for a matrix default. An
// unset name gives the identity.
Matrix4x4 Material::GetMatrix(std::string_view name) const {
  if (auto it = matrices_.find(name); it != matrices_.end()) return it->second;
  return Matrix4x4(1.0f);
}

// Replaces only the texture of an existing slot, so a scale or offset set earlier survives, in
// whichever order the calls come. A null texture keeps the slot too.
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
  auto it = textures_.find(name);
  if (it == textures_.end()) textures_.emplace(std::string(name), TextureSlot{std::move(t)});
  else it->second.texture = std::move(t);
  Touch();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  // A texture may have been destroyed while this slot still holds a reference to it; it is then
  // reported as none.
  if (it == textures_.end() || !it->second.texture || !it->second.texture->IsAlive()) return nullptr;
  return it->second.texture;
}

// Works before a texture is set: the slot is created empty and SetTexture fills it later.
void Material::SetTextureScale(std::string_view name, const Vector2& s) {
  auto it = textures_.find(name);
  if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
  it->second.scale = s;
  Touch();
}

void Material::SetTextureOffset(std::string_view name, const Vector2& o) {
  auto it = textures_.find(name);
  if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
  it->second.offset = o;
  Touch();
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vector2(1.0f) : it->second.scale;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? Vector2(0.0f) : it->second.offset;
}

// The form meant for drawing, where GetTexture would give null. It works on a copy, so a dead
// texture is replaced in the result while the stored slot stays as it was, and the scale and
// offset are kept even when the texture is the default. An undeclared name, or a default other
// than black, gray or bump, ends in white.
TextureSlot Material::GetTextureSlot(std::string_view name) const {
  TextureSlot s;
  if (auto it = textures_.find(name); it != textures_.end()) s = it->second;
  if (s.texture && !s.texture->IsAlive()) s.texture.reset();
  if (!s.texture) {
    const ShaderProperty* p = shader_->FindProperty(name);
    std::string_view def = p ? std::string_view(p->default_texture) : std::string_view("white");
    if (def == "black") s.texture = Texture2D::Black();
    else if (def == "gray") s.texture = Texture2D::Gray();
    else if (def == "bump") s.texture = Texture2D::Bump();
    else s.texture = Texture2D::White();
  }
  return s;
}

void Material::EnableKeyword(std::string_view k) {
  keywords_.emplace(k);
  Touch();
}
void Material::DisableKeyword(std::string_view k) {
  // Erasing through the iterator avoids building a std::string. Disabling a keyword that is not
  // enabled changes nothing except the version.
  if (auto it = keywords_.find(k); it != keywords_.end()) keywords_.erase(it);
  Touch();
}
bool Material::IsKeywordEnabled(std::string_view k) const { return keywords_.count(k) > 0; }

// Worked out on each call, so a change of "_AlphaMode", "_Mode" or shader moves the material at
// once unless an own queue was set. Any own value from 0 up wins; a negative one hands the choice
// back.
int Material::RenderQueue() const {
  if (queue_ >= 0) return queue_;
  switch (shader_->Program()) {
    case ShaderProgram::Toon: {
      int mode = GetInt("_AlphaMode");
      int off = GetInt("_RenderQueueOffset");
      // The offset counts only for blended toon materials: mode 2 with offset -3 gives
      // kTransparent - 3, while modes 0 and 1 ignore it.
      if (mode == 2) return RenderQueue::kTransparent + off;
      if (mode == 1) return RenderQueue::kAlphaTest;
      return RenderQueue::kGeometry;
    }
    case ShaderProgram::Lit: {
      int mode = GetInt("_Mode");
      // Lit treats each mode from 2 up as blended, whereas toon accepts exactly 2 and sends other
      // unknown modes to the geometry queue.
      if (mode >= 2) return RenderQueue::kTransparent;
      if (mode == 1) return RenderQueue::kAlphaTest;
      return RenderQueue::kGeometry;
    }
    default:
      return shader_->RenderQueue();
  }
}

// Replaces rather than merges: a value set here but not in `o` is lost and reads as the shader's
// default again. The own render queue is taken over as well, including an unset -1.
void Material::CopyPropertiesFromMaterial(const Material& o) {
  values_ = o.values_;
  matrices_ = o.matrices_;
  textures_ = o.textures_;
  keywords_ = o.keywords_;
  queue_ = o.queue_;
  Touch();
}

bool Material::SetPass(int) {
  GL::SetCurrentMaterial(this);
  return true;
}

// Releases the texture references but keeps shader_ and the plain values, so getters still work on
// a dead material and texture slots fall back to defaults.
void Material::Destroy() {
  MarkDead();
  textures_.clear();
  if (GL::CurrentMaterial() == this) GL::SetCurrentMaterial(nullptr);
}

}  // namespace tv
