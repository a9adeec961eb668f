/*
 * Turns the wrappers' setters into shader property writes on whichever pool material is current at
 * the time of the call. The values live in that material and not in the wrapper, so a material
 * fetched anew, or another ring variant, does not receive earlier writes.
 */
#include "gizmo/runtime/core/gizmo_materials.h"

#include "platform/render/camera.h"

namespace tv {

// A fetch that yields none is not remembered as a failure: the next call asks the pool again.
const std::shared_ptr<Material>& PooledGizmoMaterial::Get() const {
  if (!_material || !_material->IsAlive()) _material = (MaterialPool::Get().*_entry)();
  return _material;
}

// ---------------------------------------------------------------- shared writes

void GizmoMaterialBase::SetInt(const char* name, int value) {
  if (Material* m = Current()) m->SetInt(name, value);
}

void GizmoMaterialBase::SetFloat(const char* name, float value) {
  if (Material* m = Current()) m->SetFloat(name, value);
}

void GizmoMaterialBase::SetVector(const char* name, const Vector3& v) {
  if (Material* m = Current()) m->SetVector(name, Vector4(v, 0.0f));
}

// Without a material this reads as unlit, just as the intensity below reads as 0.
bool GizmoMaterialBase::IsLit() const {
  Material* m = Current();
  return m && m->GetInt("_IsLit") == 1;
}

float GizmoMaterialBase::LightIntensity() const {
  Material* m = Current();
  return m ? m->GetFloat("_LightIntensity") : 0.0f;
}

void GizmoMaterialBase::SetColor(const Color& color) {
  if (Material* m = Current()) m->SetColor("_Color", color);
}

void GizmoMaterialBase::SetTexture(std::shared_ptr<Texture> texture) {
  if (Material* m = Current()) m->SetTexture("_MainTex", std::move(texture));
}

void GizmoMaterialBase::SetPass(int) {
  if (Material* m = Current()) m->SetPass(0);
}

// Reaches the material through the virtual Current(), so a constructor may call it only in the
// derived class, once the pool members exist. On the ring wrapper it resets the current variant
// alone.
void GizmoShadedMaterial::ResetValuesToSensibleDefaults() {
  SetZWriteEnabled(false);
  SetZTestAlways();
  SetCullModeBack();
  SetLit(true);
  SetLightIntensity(1.23f);
}

// ---------------------------------------------------------------- wrappers

void GizmoLineMaterial::ResetValuesToSensibleDefaults() {
  SetZWriteEnabled(false);
  SetZTestAlways();
}

// Only the selected variant is fetched, so an unused one costs no pool request.
std::shared_ptr<Material> GizmoCircularMaterial::Material() const {
  switch (_circularType) {
    case Type::Torus: return TorusMaterial();
    case Type::CylindricalTorus: return CylindricalTorusMaterial();
    default: return CircleMaterial();
  }
}

// The property name depends on the type, so SetCircularType has to come first.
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

// Needed again after a type change: set while Circle is current, the values never reach the Torus
// material.
void GizmoCircularMaterial::SetCamera(const Camera& camera) {
  SetVector("_CamLook", camera.GetTransform()->Forward());
  SetInt("_OrthoCam", camera.Orthographic() ? 1 : 0);
}

}  // namespace tv
