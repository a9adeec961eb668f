// The UI shell: the canvas every area's panels live under.
#include "app/app_scene.h"

namespace tv::app {

void BuildShell(AppContext& ctx) {
  SceneObject* canvas = ctx.scene.CreateObject("Canvas");
  int ui_layer = Layers::NameToLayer("UI");
  if (ui_layer >= 0) canvas->SetLayer(ui_layer);
  ctx.canvas = canvas->GetTransform();
}

}  // namespace tv::app
