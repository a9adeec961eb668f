/*
 * Switches a marker's material and collider together; an unset material or a missing renderer just
 * leaves the look unchanged.
 */
#include "posing/pose/joint_handler.h"

#include "platform/render/renderer.h"

namespace tv {

void JointHandler::UpdateJointTarget(bool isActive) {
  if (Renderer* r = Owner()->GetComponent<Renderer>()) {
    const auto& m = isActive ? ActiveJointMaterial : PassiveJointMaterial;
    if (m) r->SetSharedMaterial(m);
  }
  if (ThisCollider) ThisCollider->SetEnabled(!isActive);
}

}  // namespace tv
