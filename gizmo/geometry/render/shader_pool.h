#pragma once
// The kit's eight shaders, found by name ("GxStageApp/...") on first use and
// kept; found again when the stored one is gone. None when the engine has no
// shader of that name.
#include <memory>

#include "gizmo/geometry/base/singleton.h"
#include "platform/render/material.h"

namespace tv {

class ShaderPool : public Singleton<ShaderPool> {
public:
  const std::shared_ptr<Shader>& LinearGradientCameraBk();
  const std::shared_ptr<Shader>& XZGrid_Plane();
  const std::shared_ptr<Shader>& GizmoSolidHandle();
  const std::shared_ptr<Shader>& TintedTexture();
  const std::shared_ptr<Shader>& SimpleColor();
  const std::shared_ptr<Shader>& CircleCull();
  const std::shared_ptr<Shader>& TorusCull();
  const std::shared_ptr<Shader>& CylindricalTorusCull();

private:
  friend class Singleton<ShaderPool>;
  ShaderPool() = default;
  std::shared_ptr<Shader> _linearGradientCameraBk;
  std::shared_ptr<Shader> _xzGrid_Plane;
  std::shared_ptr<Shader> _gizmoSolidHandle;
  std::shared_ptr<Shader> _tintedTexture;
  std::shared_ptr<Shader> _simpleColor;
  std::shared_ptr<Shader> _circleCull;
  std::shared_ptr<Shader> _torusCull;
  std::shared_ptr<Shader> _cylindricalTorusCull;
};

}  // namespace tv
