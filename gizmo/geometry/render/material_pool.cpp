/*
 * Creates each material on first request from the matching shader in the shader pool and keeps it
 * for later calls. All accessors go through one helper, which also replaces a material that is no
 * longer alive.
 */
#include "gizmo/geometry/render/material_pool.h"

#include "gizmo/geometry/render/shader_pool.h"

namespace tv {

namespace {

// Returns a reference to the pool's own slot, so a later call may change what it refers to; copy
// the pointer to hold on to a material.
const std::shared_ptr<Material>& Lazy(std::shared_ptr<Material>& slot, const std::shared_ptr<Shader>& shader) {
  // Without a shader the slot becomes null and null is returned, and the next call tries again.
  // While the material is alive, the shader argument is ignored.
  if (!slot || !slot->IsAlive()) slot = shader ? std::make_shared<Material>(shader) : nullptr;
  return slot;
}

ShaderPool& Pool() { return ShaderPool::Get(); }

}  // namespace

const std::shared_ptr<Material>& MaterialPool::LinearGradientCameraBk() {
  return Lazy(_linearGradientCameraBk, Pool().LinearGradientCameraBk());
}
const std::shared_ptr<Material>& MaterialPool::XZGrid_Plane() { return Lazy(_xzGrid_Plane, Pool().XZGrid_Plane()); }
const std::shared_ptr<Material>& MaterialPool::GizmoSolidHandle() {
  return Lazy(_gizmoSolidHandle, Pool().GizmoSolidHandle());
}
const std::shared_ptr<Material>& MaterialPool::TintedTexture() { return Lazy(_tintedTexture, Pool().TintedTexture()); }
const std::shared_ptr<Material>& MaterialPool::SimpleColor() { return Lazy(_simpleColor, Pool().SimpleColor()); }
const std::shared_ptr<Material>& MaterialPool::CircleCull() { return Lazy(_circleCull, Pool().CircleCull()); }
const std::shared_ptr<Material>& MaterialPool::TorusCull() { return Lazy(_torusCull, Pool().TorusCull()); }
const std::shared_ptr<Material>& MaterialPool::CylindricalTorusCull() {
  return Lazy(_cylindricalTorusCull, Pool().CylindricalTorusCull());
}

}  // namespace tv
