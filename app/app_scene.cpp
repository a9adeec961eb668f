#include "app/app_scene.h"

namespace tv::app {

void BuildAppScene(AppContext& ctx) {
  BuildShell(ctx);
}

}  // namespace tv::app
