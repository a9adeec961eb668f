#pragma once
// One shared material per kit shader, made on first use and kept; made anew
// when the stored one was destroyed. None when the shader is missing.
#include <memory>

#include "gizmo/geometry/base/singleton.h"
#include "platform/render/material.h"

namespace tv {

class MaterialPool : public Singleton<MaterialPool> {
public:
  const std::shared_ptr<Material>& LinearGradientCameraBk();
  const std::shared_ptr<Material>& XZGrid_Plane();
  const std::shared_ptr<Material>& GizmoSolidHandle();
  const std::shared_ptr<Material>& TintedTexture();
  const std::shared_ptr<Material>& SimpleColor();
  const std::shared_ptr<Material>& CircleCull();
  const std::shared_ptr<Material>& TorusCull();
  const std::shared_ptr<Material>& CylindricalTorusCull();

private:
  friend class Singleton<MaterialPool>;
  MaterialPool() = default;
  std::shared_ptr<Material> _linearGradientCameraBk;
  std::shared_ptr<Material> _xzGrid_Plane;
  std::shared_ptr<Material> _gizmoSolidHandle;
  std::shared_ptr<Material> _tintedTexture;
  std::shared_ptr<Material> _simpleColor;
  std::shared_ptr<Material> _circleCull;
  std::shared_ptr<Material> _torusCull;
  std::shared_ptr<Material> _cylindricalTorusCull;
};

}  // namespace tv
