// The stage area's objects and controls.
#include "app/app_scene.h"

namespace tv::app {

void BuildStage(AppContext&) {}

}  // namespace tv::app
