#pragma once
// The props panel's handler (as far as the stage needs it): the selected
// prop's transform gizmo.
#include "platform/scene.h"

namespace tv {

class ObjectTransformGizmo;

class PropsHandler final : public Component {
public:
  void Awake() override;
  // Disables the selected prop's gizmo; the selection stays.
  void HideGizmo();
  ObjectTransformGizmo* TransformGizmo = nullptr;
};

}  // namespace tv
