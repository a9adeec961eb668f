#include "app/app_scene.h"

#include "platform/ui.h"
#include "stage/characters/app_static.h"

namespace tv::app {

void BuildAppScene(AppContext& ctx) {
  // The app's static hub starts empty with each scene.
  AppStatic::Reset();
  BuildShell(ctx);
  BuildStage(ctx);
  BuildPosing(ctx);
  BuildFace(ctx);
  BuildPoseLibrary(ctx);
  BuildLoops(ctx);
  BuildProps(ctx);
  BuildCamera(ctx);
  BuildLook(ctx);
  BuildEffects(ctx);
  BuildCapture(ctx);
  BuildVmc(ctx);
  BuildBrowser(ctx);
  BuildLanguage(ctx);
  // Quit ends the app bar, after the buttons the areas put there.
  if (SceneObject* quit = UI::FindByPath("Canvas/AppBar/Quit")) quit->GetTransform()->SetAsLastSibling();
  // The file list lies over every other panel.
  if (SceneObject* list = UI::FindByPath("Canvas/FileList")) list->GetTransform()->SetAsLastSibling();
}

}  // namespace tv::app
