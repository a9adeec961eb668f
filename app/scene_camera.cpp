// The camera area's objects and controls.
#include "app/app_scene.h"

namespace tv::app {

void BuildCamera(AppContext&) {}

}  // namespace tv::app
