#include "app/app_scene.h"

namespace tv::app {

void BuildAppScene(AppContext& ctx) {
  BuildShell(ctx);
  BuildStage(ctx);
  BuildPosing(ctx);
  BuildCamera(ctx);
  BuildLook(ctx);
  BuildEffects(ctx);
  BuildCapture(ctx);
  BuildVmc(ctx);
  BuildLanguage(ctx);
}

}  // namespace tv::app
