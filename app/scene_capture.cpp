// The capture area's objects and controls.
#include "app/app_scene.h"

namespace tv::app {

void BuildCapture(AppContext&) {}

}  // namespace tv::app
