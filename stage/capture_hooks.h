#pragma once
// Calls the capture handlers make into other areas around a grab or a
// recording: ending the character-position mode, hiding the props gizmo,
// the background plane and resuming touch camera control. The areas that
// own them install these at start; an empty hook is skipped.
#include <functional>

#include "platform/scene.h"

namespace tv {

struct CaptureHooks {
  // PanelSwitcher.HandleCharPos(false).
  std::function<void()> endCharacterPositionMode;
  // PropsHandler.HideGizmo().
  std::function<void()> hidePropsGizmo;
  // The object of CustomBg.BackgroundMeshRenderer (the background plane).
  std::function<SceneObject*()> backgroundPlane;
  // MainCameraHandler.PreventMainCameraMovement = false.
  std::function<void()> resumeCameraMotion;

  static CaptureHooks& Get() {
    static CaptureHooks hooks;
    return hooks;
  }
};

}  // namespace tv
