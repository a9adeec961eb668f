#pragma once
// An IK handle of posing mode: a hand or foot target, an elbow or knee bend
// goal (carrying its limb's type) or the head's look-at target. A tap on it
// starts a touch drag that keeps the handle under the finger, at the offset
// it had when the touch began and at its own screen depth, until the
// pointer is released.
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

enum class IKType { LEFT_HAND = 0, RIGHT_HAND = 1, LEFT_FOOT = 2, RIGHT_FOOT = 3, LOOK_AT = 4 };

class IKJoint final : public Component {
public:
  Vector3 _objPos{0.0f};
  Vector3 _mousePos{0.0f};
  Vector3 _diffPos{0.0f};
  IKType ThisIKType = IKType::LEFT_HAND;
  bool _ikFlag = false;

  // The tap picking hit this handle.
  void OnDown();
  void OnDrag();
  void OnUp();
  void Update() override;
};

}  // namespace tv
