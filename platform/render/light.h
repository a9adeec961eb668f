#pragma once
// Lights and the scene-wide render settings (ambient light, sky material).
#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/render_types.h"
#include "platform/scene.h"

namespace tv {

// A directional light shines along its object's forward (+Z); point and spot
// lights sit at its position. Only the first directional light with shadows
// casts them.
class Light final : public Component {
public:
  Light() = default;
  Light(const Light&) = default;

  LightType Type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
  float Range() const { return range_; }  // point and spot
  void SetRange(float r) { range_ = r < 0 ? 0 : r; }
  float SpotAngle() const { return spot_angle_; }
  void SetSpotAngle(float a) { spot_angle_ = Mathf::Clamp(a, 1.0f, 179.0f); }
  LightShadows Shadows() const { return shadows_; }
  void SetShadows(LightShadows s) { shadows_ = s; }
  float ShadowStrength() const { return shadow_strength_; }
  void SetShadowStrength(float s) { shadow_strength_ = Mathf::Clamp01(s); }
  float ShadowBias() const { return shadow_bias_; }
  void SetShadowBias(float b) { shadow_bias_ = b; }
  float ShadowNormalBias() const { return shadow_normal_bias_; }
  void SetShadowNormalBias(float b) { shadow_normal_bias_ = b; }
  uint32_t CullingMask() const { return culling_mask_; }
  void SetCullingMask(uint32_t m) { culling_mask_ = m; }

  // Direction the light travels (world); for directional lights.
  Vector3 Direction() const;

private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spot_angle_ = 30.0f;
  LightShadows shadows_ = LightShadows::Soft;
  float shadow_strength_ = 1.0f;
  float shadow_bias_ = 0.05f;
  float shadow_normal_bias_ = 0.4f;
  uint32_t culling_mask_ = 0xffffffffu;
};

// Scene-wide settings, kept in the platform context (one stage at a time).
class RenderSettings {
public:
  // Ambient light: colour x intensity is added to lit surfaces.
  static float AmbientIntensity() { return V().ambient_intensity; }
  static void SetAmbientIntensity(float v) { V().ambient_intensity = v < 0 ? 0 : v; }
  static Color AmbientLight() { return V().ambient_color; }
  static void SetAmbientLight(const Color& c) { V().ambient_color = c; }
  // The sky drawn by cameras that clear with CameraClearFlags::Skybox; none
  // clears with the camera's background colour.
  static const std::shared_ptr<Material>& Skybox() { return V().skybox; }
  static void SetSkybox(std::shared_ptr<Material> m) { V().skybox = std::move(m); }
  // Side of the directional light's shadow map in pixels.
  static int ShadowMapSize() { return V().shadow_map_size; }
  static void SetShadowMapSize(int s) { V().shadow_map_size = s < 64 ? 64 : (s > 8192 ? 8192 : s); }
  // Distance from the camera the directional shadow covers.
  static float ShadowDistance() { return V().shadow_distance; }
  static void SetShadowDistance(float d) { V().shadow_distance = d > 0.1f ? d : 0.1f; }
  // Back to the defaults (tests).
  static void Reset();

private:
  struct Values {
    float ambient_intensity = 1.0f;
    Color ambient_color{0.212f, 0.227f, 0.259f, 1.0f};
    std::shared_ptr<Material> skybox;
    int shadow_map_size = 2048;
    float shadow_distance = 20.0f;
  };
  static Values& V();
};

}  // namespace tv
