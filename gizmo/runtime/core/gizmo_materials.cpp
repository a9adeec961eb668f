#include "gizmo/runtime/core/gizmo_materials.h"

#include "gizmo/geometry/render/material_pool.h"
#include "platform/render/camera.h"

namespace tv {

namespace {

using PoolEntry = const std::shared_ptr<Material>& (MaterialPool::*)();

// The stored material, fetched from the pool when none or destroyed.
const std::shared_ptr<Material>& Fetch(std::shared_ptr<Material>& slot, PoolEntry entry) {
  if (!slot || !slot->IsAlive()) slot = (MaterialPool::Get().*entry)();
  return slot;
}

Vector4 Direction4(const Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }

}  // namespace

// ---------------------------------------------------------------- shared writes

void GizmoMaterialBase::SetInt(const char* name, int value) {
  if (Material* m = Current()) m->SetInt(name, value);
}
void GizmoMaterialBase::SetFloat(const char* name, float value) {
  if (Material* m = Current()) m->SetFloat(name, value);
}
void GizmoMaterialBase::SetVector(const char* name, const Vector3& v) {
  if (Material* m = Current()) m->SetVector(name, Direction4(v));
}

bool GizmoMaterialBase::IsLit() const {
  Material* m = Current();
  return m && m->GetInt("_IsLit") == 1;
}

float GizmoMaterialBase::LightIntensity() const {
  Material* m = Current();
  return m ? m->GetFloat("_LightIntensity") : 0.0f;
}

void GizmoMaterialBase::SetLightIntensity(float intensity) { SetFloat("_LightIntensity", intensity); }
void GizmoMaterialBase::SetLightDirection(const Vector3& direction) { SetVector("_LightDir", direction); }

void GizmoMaterialBase::SetColor(const Color& color) {
  if (Material* m = Current()) m->SetColor("_Color", color);
}

void GizmoMaterialBase::SetTexture(std::shared_ptr<Texture> texture) {
  if (Material* m = Current()) m->SetTexture("_MainTex", std::move(texture));
}

void GizmoMaterialBase::SetPass(int) {
  if (Material* m = Current()) m->SetPass(0);
}

void GizmoMaterialBase::ResetSolidDefaults() {
  SetZWriteEnabled(false);
  SetZTestAlways();
  SetCullModeBack();
  SetLit(true);
  SetLightIntensity(1.23f);
}

// ---------------------------------------------------------------- wrappers

std::shared_ptr<Material> GizmoLineMaterial::Material() const { return Fetch(_material, &MaterialPool::SimpleColor); }

void GizmoLineMaterial::ResetValuesToSensibleDefaults() {
  SetZWriteEnabled(false);
  SetZTestAlways();
}

GizmoSolidMaterial::GizmoSolidMaterial() { ResetSolidDefaults(); }

std::shared_ptr<Material> GizmoSolidMaterial::Material() const {
  return Fetch(_material, &MaterialPool::GizmoSolidHandle);
}

GizmoCircularMaterial::GizmoCircularMaterial() { ResetSolidDefaults(); }

std::shared_ptr<Material> GizmoCircularMaterial::CircleMaterial() const {
  return Fetch(_circleMaterial, &MaterialPool::CircleCull);
}
std::shared_ptr<Material> GizmoCircularMaterial::TorusMaterial() const {
  return Fetch(_torusMaterial, &MaterialPool::TorusCull);
}
std::shared_ptr<Material> GizmoCircularMaterial::CylindricalTorusMaterial() const {
  return Fetch(_cylindricalTorusMaterial, &MaterialPool::CylindricalTorusCull);
}

std::shared_ptr<Material> GizmoCircularMaterial::Material() const {
  switch (_circularType) {
    case Type::Torus: return TorusMaterial();
    case Type::CylindricalTorus: return CylindricalTorusMaterial();
    default: return CircleMaterial();
  }
}

void GizmoCircularMaterial::SetShapeCenter(const Vector3& center) {
  SetVector(_circularType == Type::Circle ? "_CircleCenter" : "_TorusCenter", center);
}

void GizmoCircularMaterial::SetTorusCoreRadius(float radius) {
  if (_circularType != Type::Circle) SetFloat("_TorusCoreRadius", radius);
}

void GizmoCircularMaterial::SetTorusTubeRadius(float radius) {
  if (_circularType == Type::Torus) SetFloat("_TorusTubeRadius", radius);
}

void GizmoCircularMaterial::SetCylindricalTorusRadii(float horizontalRadius, float verticalRadius) {
  if (_circularType != Type::CylindricalTorus) return;
  SetFloat("_TorusHrzRadius", horizontalRadius);
  SetFloat("_TorusVertRadius", verticalRadius);
}

void GizmoCircularMaterial::SetCamera(const Camera& camera) {
  SetVector("_CamLook", camera.GetTransform()->Forward());
  SetInt("_OrthoCam", camera.Orthographic() ? 1 : 0);
}

std::shared_ptr<Material> GizmoLabelMaterial::Material() const {
  return Fetch(_material, &MaterialPool::TintedTexture);
}

}  // namespace tv
