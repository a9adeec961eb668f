// The effects area's objects and controls.
#include "app/app_scene.h"

namespace tv::app {

void BuildEffects(AppContext&) {}

}  // namespace tv::app
