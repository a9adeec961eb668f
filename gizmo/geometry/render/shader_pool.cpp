/*
 * Resolves the kit's shaders by name when they are first asked for and keeps the results in the
 * pool's slots. Each getter pairs one slot with one name constant, and the shared helper decides
 * between lookup and reuse.
 */
#include "gizmo/geometry/render/shader_pool.h"

namespace tv {

namespace {

const std::shared_ptr<Shader>& Lazy(std::shared_ptr<Shader>& slot, const char* name) {
  // A lookup that finds nothing leaves the slot empty, so the next request searches again; callers
  // must be ready for a null pointer.
  if (!slot || !slot->IsAlive()) slot = Shader::Find(name);
  return slot;
}

}  // namespace

const std::shared_ptr<Shader>& ShaderPool::LinearGradientCameraBk() {
  return Lazy(_linearGradientCameraBk, Shaders::kGxLinearGradientCameraBk);
}
const std::shared_ptr<Shader>& ShaderPool::XZGrid_Plane() { return Lazy(_xzGrid_Plane, Shaders::kGxXZGridPlane); }
const std::shared_ptr<Shader>& ShaderPool::GizmoSolidHandle() {
  return Lazy(_gizmoSolidHandle, Shaders::kGxGizmoSolidHandle);
}
const std::shared_ptr<Shader>& ShaderPool::TintedTexture() { return Lazy(_tintedTexture, Shaders::kGxTintedTexture); }
const std::shared_ptr<Shader>& ShaderPool::SimpleColor() { return Lazy(_simpleColor, Shaders::kGxSimpleColor); }
const std::shared_ptr<Shader>& ShaderPool::CircleCull() { return Lazy(_circleCull, Shaders::kGxCircleCull); }
const std::shared_ptr<Shader>& ShaderPool::TorusCull() { return Lazy(_torusCull, Shaders::kGxTorusCull); }
const std::shared_ptr<Shader>& ShaderPool::CylindricalTorusCull() {
  return Lazy(_cylindricalTorusCull, Shaders::kGxCylindricalTorusCull);
}

}  // namespace tv
