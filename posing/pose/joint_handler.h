#pragma once
// The component on each joint marker: the bone it sits on (the marker's
// parent) and its selected and passive looks.
#include <memory>

#include "platform/humanoid.h"
#include "platform/physics.h"
#include "platform/render/material.h"
#include "platform/scene.h"

namespace tv {

class JointHandler final : public Component {
public:
  Ref<SphereCollider> ThisCollider;
  std::shared_ptr<Material> ActiveJointMaterial, PassiveJointMaterial;
  // LastBone for the markers of all-bones mode.
  HumanoidBone BoneId = HumanoidBone::LastBone;

  // The selected look (its collider off, so it does not catch the next tap)
  // or the passive one.
  void UpdateJointTarget(bool isActive);
};

}  // namespace tv
