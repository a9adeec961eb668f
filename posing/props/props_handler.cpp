#include "posing/props/props_handler.h"

#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "stage/characters/app_static.h"

namespace tv {

void PropsHandler::Awake() { AppStatic::PropsHandler = this; }

void PropsHandler::HideGizmo() {
  if (TransformGizmo && TransformGizmo->Gizmo()) TransformGizmo->Gizmo()->SetEnabled(false);
}

}  // namespace tv
