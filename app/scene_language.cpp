// The language area's objects and controls.
#include "app/app_scene.h"

namespace tv::app {

void BuildLanguage(AppContext&) {}

}  // namespace tv::app
