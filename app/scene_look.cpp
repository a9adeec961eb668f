// The look area's objects and controls.
#include "app/app_scene.h"

namespace tv::app {

void BuildLook(AppContext&) {}

}  // namespace tv::app
