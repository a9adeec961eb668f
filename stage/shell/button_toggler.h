#pragma once
// Two looks of a button (default and active) that swap.
#include "platform/scene.h"

namespace tv {

class ButtonToggler final : public Component {
public:
  Ref<SceneObject> DefaultObject;
  Ref<SceneObject> ActiveObject;

  // The default look takes the active look's state, then the active look flips.
  void Toggle();
  void Activate();
  void Passivate();
};

}  // namespace tv
