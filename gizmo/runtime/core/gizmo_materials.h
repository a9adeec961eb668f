#pragma once
// The shared materials gizmo handles are drawn with, one wrapper each:
// flat lines and wires, lit solid shapes, rotation rings whose far half
// fades (three variants) and textured labels. Each fetches its material from
// the kit's material pool on first use (again when it was destroyed), sets
// shader properties by name and makes pass 0 current for immediate drawing.
// Callers set the whole state they need before each draw.
#include <memory>

#include "gizmo/geometry/base/singleton.h"
#include "gizmo/geometry/render/material_pool.h"
#include "platform/math.h"
#include "platform/render/material.h"

namespace tv {

class Camera;

// One pool material, fetched when none or destroyed; none when the pool
// has no such shader.
class PooledGizmoMaterial {
public:
  using Entry = const std::shared_ptr<Material>& (MaterialPool::*)();
  explicit PooledGizmoMaterial(Entry entry) : _entry(entry) {}
  const std::shared_ptr<Material>& Get() const;

private:
  Entry _entry;
  mutable std::shared_ptr<Material> _material;
};

// The property writes of the wrappers, on the wrapper's current material
// (nothing without one). Each wrapper offers its own set of them.
class GizmoMaterialBase {
public:
  static constexpr int kZTestLess = 2, kZTestLessEqual = 4, kZTestAlways = 8;

protected:
  GizmoMaterialBase() = default;
  ~GizmoMaterialBase() = default;
  virtual Material* Current() const = 0;

  void SetZWriteEnabled(bool enabled) { SetInt("_ZWrite", enabled ? 1 : 0); }
  void SetZTestAlways() { SetInt("_ZTest", kZTestAlways); }
  void SetZTestLessEqual() { SetInt("_ZTest", kZTestLessEqual); }
  void SetZTestLess() { SetInt("_ZTest", kZTestLess); }
  // On: less-or-equal; off: always.
  void SetZTestEnabled(bool enabled) { SetInt("_ZTest", enabled ? kZTestLessEqual : kZTestAlways); }
  void SetCullModeOff() { SetInt("_CullMode", 0); }
  void SetCullModeFront() { SetInt("_CullMode", 1); }
  void SetCullModeBack() { SetInt("_CullMode", 2); }
  bool IsLit() const;
  void SetLit(bool lit) { SetInt("_IsLit", lit ? 1 : 0); }
  float LightIntensity() const;
  void SetLightIntensity(float intensity) { SetFloat("_LightIntensity", intensity); }
  void SetLightDirection(const Vector3& direction) { SetVector("_LightDir", direction); }
  void SetColor(const Color& color);
  void SetTexture(std::shared_ptr<Texture> texture);
  // Pass 0, whatever the index.
  void SetPass(int passIndex = 0);

  void SetInt(const char* name, int value);
  void SetFloat(const char* name, float value);
  // As (x, y, z, 0).
  void SetVector(const char* name, const Vector3& v);
};

// The operations of lit solid handles (the solid and the ring materials).
class GizmoShadedMaterial : public GizmoMaterialBase {
public:
  // Depth write off, depth test always, back faces culled, lit, intensity 1.23.
  void ResetValuesToSensibleDefaults();
  using GizmoMaterialBase::IsLit, GizmoMaterialBase::LightIntensity, GizmoMaterialBase::SetColor,
      GizmoMaterialBase::SetCullModeBack, GizmoMaterialBase::SetCullModeFront, GizmoMaterialBase::SetCullModeOff,
      GizmoMaterialBase::SetLightDirection, GizmoMaterialBase::SetLightIntensity, GizmoMaterialBase::SetLit,
      GizmoMaterialBase::SetPass, GizmoMaterialBase::SetZTestAlways, GizmoMaterialBase::SetZTestEnabled,
      GizmoMaterialBase::SetZTestLess, GizmoMaterialBase::SetZWriteEnabled;

protected:
  ~GizmoShadedMaterial() = default;
};

class GizmoLineMaterial final : public GizmoMaterialBase, public Singleton<GizmoLineMaterial> {
public:
  std::shared_ptr<tv::Material> Material() const { return _material.Get(); }
  // Depth write off, depth test always.
  void ResetValuesToSensibleDefaults();
  using GizmoMaterialBase::SetColor, GizmoMaterialBase::SetPass, GizmoMaterialBase::SetZTestAlways,
      GizmoMaterialBase::SetZTestLess, GizmoMaterialBase::SetZTestLessEqual, GizmoMaterialBase::SetZWriteEnabled;

private:
  friend class Singleton<GizmoLineMaterial>;
  GizmoLineMaterial() = default;
  tv::Material* Current() const override { return _material.Get().get(); }
  PooledGizmoMaterial _material{&MaterialPool::SimpleColor};
};

class GizmoSolidMaterial final : public GizmoShadedMaterial, public Singleton<GizmoSolidMaterial> {
public:
  std::shared_ptr<tv::Material> Material() const { return _material.Get(); }

private:
  friend class Singleton<GizmoSolidMaterial>;
  GizmoSolidMaterial() { ResetValuesToSensibleDefaults(); }
  tv::Material* Current() const override { return _material.Get().get(); }
  PooledGizmoMaterial _material{&MaterialPool::GizmoSolidHandle};
};

class GizmoCircularMaterial final : public GizmoShadedMaterial, public Singleton<GizmoCircularMaterial> {
public:
  enum class Type { Circle = 0, Torus = 1, CylindricalTorus = 2 };

  // Every other operation addresses the material of the current type.
  Type CircularType() const { return _circularType; }
  void SetCircularType(Type type) { _circularType = type; }
  std::shared_ptr<tv::Material> Material() const;
  std::shared_ptr<tv::Material> CircleMaterial() const { return _circleMaterial.Get(); }
  std::shared_ptr<tv::Material> TorusMaterial() const { return _torusMaterial.Get(); }
  std::shared_ptr<tv::Material> CylindricalTorusMaterial() const { return _cylindricalTorusMaterial.Get(); }

  void SetCullAlphaScale(float scale) { SetFloat("_CullAlphaScale", scale); }
  // "_CircleCenter" for a circle, "_TorusCenter" for both tori.
  void SetShapeCenter(const Vector3& center);
  // Written for both tori only.
  void SetTorusCoreRadius(float radius);
  // Written for the round torus only.
  void SetTorusTubeRadius(float radius);
  // Written for the cylindrical torus only.
  void SetCylindricalTorusRadii(float horizontalRadius, float verticalRadius);
  // The camera's forward direction and whether it is orthographic.
  void SetCamera(const Camera& camera);

private:
  friend class Singleton<GizmoCircularMaterial>;
  // The defaults go to the circle material, the type it starts with.
  GizmoCircularMaterial() { ResetValuesToSensibleDefaults(); }
  tv::Material* Current() const override { return Material().get(); }
  Type _circularType = Type::Circle;
  PooledGizmoMaterial _circleMaterial{&MaterialPool::CircleCull};
  PooledGizmoMaterial _torusMaterial{&MaterialPool::TorusCull};
  PooledGizmoMaterial _cylindricalTorusMaterial{&MaterialPool::CylindricalTorusCull};
};

class GizmoLabelMaterial final : public GizmoMaterialBase, public Singleton<GizmoLabelMaterial> {
public:
  std::shared_ptr<tv::Material> Material() const { return _material.Get(); }
  // Depth write on.
  void ResetValuesToSensibleDefaults() { SetZWriteEnabled(true); }
  using GizmoMaterialBase::SetColor, GizmoMaterialBase::SetPass, GizmoMaterialBase::SetTexture,
      GizmoMaterialBase::SetZTestAlways, GizmoMaterialBase::SetZTestLess, GizmoMaterialBase::SetZTestLessEqual,
      GizmoMaterialBase::SetZWriteEnabled;

private:
  friend class Singleton<GizmoLabelMaterial>;
  GizmoLabelMaterial() = default;
  tv::Material* Current() const override { return _material.Get().get(); }
  PooledGizmoMaterial _material{&MaterialPool::TintedTexture};
};

}  // namespace tv
