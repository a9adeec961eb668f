#pragma once
// The app's scene: every area (the UI shell, the stage, the camera, ...)
// adds its objects, components, panels and control bindings in one builder.
//
// Adding an area: write app/scene_<area>.cpp defining
// `void Build<Area>(AppContext&)`, declare it below, and call it from
// BuildAppScene in app/app_scene.cpp. Builders run in the order listed there;
// the shell runs first and makes `canvas`, under which every area puts its
// root panels. Each control's handler is bound with a label naming the
// method ("CameraController.ResetView") so --list-controls can show it.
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

// Area builders (app/scene_<area>.cpp).
void BuildShell(AppContext& ctx);

}  // namespace tv::app
