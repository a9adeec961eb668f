#pragma once
// The app's scene: every area (the UI shell, the stage, the camera, ...)
// adds its objects, components, panels and control bindings in one builder.
//
// Adding an area: write app/scene_<area>.cpp defining
// `void Build<Area>(AppContext&)`, declare it below, and call it from
// BuildAppScene in app/app_scene.cpp. Builders run in the order listed there;
// the shell runs first and makes `canvas`, under which every area puts its
// root panels (a Panel component on an object under `canvas`; controls are
// components on its children, see platform/ui.h). Each control's handler is
// bound with a label naming the method, so --list-controls shows it:
//   auto* b = scene.CreateObject("Reset", panel)->AddComponent<Button>("Reset");
//   b->Bind("MainCameraHandler.ResetView", handler, &MainCameraHandler::ResetView);
// A script reaches the control by its object path ("Canvas/Camera/Reset";
// docs/scripting.md), so give siblings distinct names. The screen (window
// or headless) and the scene renderer exist before the builders run.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/scene.h"

namespace tv::app {

struct AppContext {
  AppContext(Scene& s, Application& a) : scene(s), app(a) {}
  Scene& scene;
  Application& app;
  // Screen size in pixels at start (Screen::Width/Height follow resizes).
  int width = 540;
  int height = 960;
  // No window: input comes from a script, URLs are recorded, not opened.
  bool headless = true;
  // The persistent folder (Files::PersistentDir()).
  std::filesystem::path dataDir;
  // Root of the UI; set by BuildShell.
  Transform* canvas = nullptr;
  // Links asked for by the app in a headless run, in order (the URL opener
  // records them instead of starting a browser).
  std::vector<std::string>* openedUrls = nullptr;
};

// Builds the whole scene: each area's builder in turn.
void BuildAppScene(AppContext& ctx);

// Whether `name` names one of the gizmo kit's sample scripts.
bool IsGizmoSample(const std::string& name);
// Adds the named sample with the objects it looks for (app/scene_samples.cpp).
void BuildGizmoSample(AppContext& ctx, const std::string& name);

// Area builders (app/scene_<area>.cpp), in the order BuildAppScene runs them.
void BuildShell(AppContext& ctx);
void BuildFileList(AppContext& ctx);  // by BuildShell
void BuildStage(AppContext& ctx);
void BuildPosing(AppContext& ctx);
void BuildFace(AppContext& ctx);
void BuildPoseLibrary(AppContext& ctx);
void BuildLoops(AppContext& ctx);
void BuildProps(AppContext& ctx);
void BuildCamera(AppContext& ctx);
void BuildLook(AppContext& ctx);
void BuildEffects(AppContext& ctx);
void BuildCapture(AppContext& ctx);
void BuildVmc(AppContext& ctx);
void BuildBrowser(AppContext& ctx);
void BuildLanguage(AppContext& ctx);

// The shell's own handlers ("Canvas" carries it).
class AppShell final : public Component {
public:
  // Ends the program after this frame (exit status 0).
  void Quit();
};

}  // namespace tv::app
