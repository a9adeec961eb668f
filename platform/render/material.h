#pragma once
// Shaders (looked up by name) and materials (a shader and named properties).
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/render/render_types.h"
#include "platform/render/texture.h"
#include "platform/scene.h"

namespace tv {

enum class ShaderPropertyType { Float, Int, Color, Vector, Matrix, Texture };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 default_value{0.0f};      // float/int in x; colour as rgba
  std::string default_texture;      // "white", "black", "gray", "bump" or ""
};

// The program families the devices know how to draw.
enum class ShaderProgram {
  Unlit,          // colour x texture x vertex colour
  Lit,            // diffuse + specular, directional/point lights, shadows
  Toon,           // the VRM toon material (lit/shade, rim, matcap, emission, outline)
  Sprite,         // texture x colour x vertex colour, alpha blended
  Background,     // "_MainTex" x "_Color", unlit, behind everything in its queue
  Sky,            // solid colour, vertical gradient or panorama picture
  ShadowOnly,     // transparent plane that shows only received shadow
  Particle,       // texture x colour x vertex colour, additive or blended
  Text,           // the font atlas's alpha x colour
  GizmoColor,     // "GxStageApp/SimpleColor"
  GizmoSolid,     // "GxStageApp/GizmoSolidHandle"
  GizmoLabel,     // "GxStageApp/TintedTexture"
  GizmoCircle,    // "GxStageApp/CircleCull"
  GizmoTorus,     // "GxStageApp/TorusCull"
  GizmoCylTorus,  // "GxStageApp/CylindricalTorusCull"
  GizmoGradient,  // "GxStageApp/LinearGradientCameraBk"
  GizmoGrid,      // "GxStageApp/XZGrid_Plane"
};

class Shader final : public Object {
public:
  Shader(std::string name, ShaderProgram program, int render_queue, std::vector<ShaderProperty> properties);

  // The built-in shader of that name; none when there is no such shader.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // Every built-in shader name.
  static std::vector<std::string> AllNames();

  const std::string& Name() const { return name_; }
  ShaderProgram Program() const { return program_; }
  int RenderQueue() const { return queue_; }
  int PassCount() const { return 1; }
  bool HasProperty(std::string_view name) const;
  const ShaderProperty* FindProperty(std::string_view name) const;
  const std::vector<ShaderProperty>& Properties() const { return properties_; }

private:
  std::string name_;
  ShaderProgram program_;
  int queue_;
  std::vector<ShaderProperty> properties_;
};

// Names of the built-in shaders.
namespace Shaders {
inline constexpr const char* kUnlitColor = "Unlit/Color";
inline constexpr const char* kUnlitTexture = "Unlit/Texture";
inline constexpr const char* kUnlitTransparent = "Unlit/Transparent";
inline constexpr const char* kUnlitCutout = "Unlit/Transparent Cutout";
inline constexpr const char* kStandard = "Standard";
inline constexpr const char* kDiffuse = "Legacy Shaders/Diffuse";
inline constexpr const char* kToon = "Tolvane/Toon";
inline constexpr const char* kSprite = "Sprites/Default";
inline constexpr const char* kBackground = "Tolvane/Background";
inline constexpr const char* kSkySolid = "Skybox/SolidColor";
inline constexpr const char* kSkyGradient = "Skybox/Gradient";
inline constexpr const char* kSkyPanoramic = "Skybox/Panoramic";
inline constexpr const char* kTransparentShadow = "Tolvane/TransparentShadow";
inline constexpr const char* kParticles = "Particles/Simple";
inline constexpr const char* kParticlesAdditive = "Particles/Additive";
inline constexpr const char* kText = "Tolvane/Text";
inline constexpr const char* kGxLinearGradientCameraBk = "GxStageApp/LinearGradientCameraBk";
inline constexpr const char* kGxXZGridPlane = "GxStageApp/XZGrid_Plane";
inline constexpr const char* kGxGizmoSolidHandle = "GxStageApp/GizmoSolidHandle";
inline constexpr const char* kGxTintedTexture = "GxStageApp/TintedTexture";
inline constexpr const char* kGxSimpleColor = "GxStageApp/SimpleColor";
inline constexpr const char* kGxCircleCull = "GxStageApp/CircleCull";
inline constexpr const char* kGxTorusCull = "GxStageApp/TorusCull";
inline constexpr const char* kGxCylindricalTorusCull = "GxStageApp/CylindricalTorusCull";
}  // namespace Shaders

// A texture slot: the texture and its scale and offset.
struct TextureSlot {
  std::shared_ptr<Texture> texture;
  Vector2 scale{1.0f, 1.0f};
  Vector2 offset{0.0f, 0.0f};
};

class Material final : public Object {
public:
  explicit Material(std::shared_ptr<Shader> shader);
  // By shader name; RenderError when there is no such shader.
  explicit Material(std::string_view shader_name);
  // A copy of every property, keyword and setting, with a new identity.
  Material(const Material& o);
  Material& operator=(const Material&) = delete;
  ~Material() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  // Keeps the properties already set.
  void SetShader(std::shared_ptr<Shader> shader);

  // True when the shader declares the property.
  bool HasProperty(std::string_view name) const;

  // Values. Getters give the value set, else the shader's default, else 0 /
  // black / none. Ints are stored as floats.
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetColor(std::string_view name, const Color& c);
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& v);
  Vector4 GetVector(std::string_view name) const;
  void SetMatrix(std::string_view name, const Matrix4x4& m);
  Matrix4x4 GetMatrix(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  void SetTextureScale(std::string_view name, const Vector2& s);
  void SetTextureOffset(std::string_view name, const Vector2& o);
  Vector2 GetTextureScale(std::string_view name) const;
  Vector2 GetTextureOffset(std::string_view name) const;
  // Whether a value was set on this material (not just declared).
  bool IsSet(std::string_view name) const;

  // "_Color" and "_MainTex".
  Color GetMainColor() const { return GetColor("_Color"); }
  void SetMainColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  void EnableKeyword(std::string_view k);
  void DisableKeyword(std::string_view k);
  bool IsKeywordEnabled(std::string_view k) const;
  const std::set<std::string, std::less<>>& ShaderKeywords() const { return keywords_; }

  // The queue this material draws in: its own when set (>= 0), else the
  // shader's (toon materials: by "_AlphaMode", blend = transparent).
  int RenderQueue() const;
  void SetRenderQueue(int q) { queue_ = q; Touch(); }
  int RawRenderQueue() const { return queue_; }
  // Drawn in the transparent pass (queue above 2500).
  bool IsTransparent() const { return RenderQueue() > 2500; }

  // Takes every property and keyword of `o` (the shader stays).
  void CopyPropertiesFromMaterial(const Material& o);

  int PassCount() const { return 1; }
  // Makes this material current for immediate-mode drawing (GL and
  // Graphics::DrawMeshNow). Pass numbers other than 0 select pass 0.
  bool SetPass(int pass);

  // Releases the material (IsAlive() false afterwards).
  void Destroy();
  uint64_t Version() const { return version_; }

  // Raw storage, for devices and recordings.
  const std::map<std::string, Vector4, std::less<>>& Values() const { return values_; }
  const std::map<std::string, Matrix4x4, std::less<>>& Matrices() const { return matrices_; }
  const std::map<std::string, TextureSlot, std::less<>>& Textures() const { return textures_; }
  // Texture slot with the shader's default texture when none is set.
  TextureSlot GetTextureSlot(std::string_view name) const;

private:
  void Touch() { ++version_; }
  std::string name_;
  std::shared_ptr<Shader> shader_;
  std::map<std::string, Vector4, std::less<>> values_;  // float, int, colour, vector
  std::map<std::string, Matrix4x4, std::less<>> matrices_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
  std::set<std::string, std::less<>> keywords_;
  int queue_ = -1;
  uint64_t version_ = 1;
};

}  // namespace tv
