#pragma once
// The background plane, which the capture handlers hide around a grab while
// the default sky is shown. The background handler installs the getter at
// start; an empty getter means there is no plane.
#include <functional>

#include "platform/scene.h"

namespace tv {

struct CaptureHooks {
  // The object of CustomBg.BackgroundMeshRenderer (the background plane).
  std::function<SceneObject*()> backgroundPlane;

  static CaptureHooks& Get() {
    static CaptureHooks hooks;
    return hooks;
  }
};

}  // namespace tv
