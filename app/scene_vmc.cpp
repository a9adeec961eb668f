// The vmc area's objects and controls.
#include "app/app_scene.h"

namespace tv::app {

void BuildVmc(AppContext&) {}

}  // namespace tv::app
