// The UI shell: the canvas every area's panels live under, and the app bar.
#include "app/app_scene.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace tv::app {

void AppShell::Quit() {
  Log::Info("quit requested: the program ends after this frame");
  if (Application* app = Application::Current()) app->Quit(0);
}

void BuildShell(AppContext& ctx) {
  SceneObject* canvas = ctx.scene.CreateObject("Canvas");
  int ui_layer = Layers::NameToLayer("UI");
  if (ui_layer >= 0) canvas->SetLayer(ui_layer);
  ctx.canvas = canvas->GetTransform();
  auto* shell = canvas->AddComponent<AppShell>();

  // A thin bar along the top: the app's name and Quit.
  SceneObject* bar = ctx.scene.CreateObject("AppBar", ctx.canvas);
  auto* panel = bar->AddComponent<Panel>(PanelSide::Top);
  panel->direction = LayoutDirection::Horizontal;
  panel->size = 40.0f;
  panel->padding = 4.0f;
  auto* title = ctx.scene.CreateObject("Title", bar->GetTransform())->AddComponent<Text>("Tolvane");
  title->bold = true;
  title->preferredWidth = 80.0f;
  auto* quit = ctx.scene.CreateObject("Quit", bar->GetTransform())->AddComponent<Button>("Quit");
  quit->preferredWidth = 72.0f;
  quit->Bind("AppShell.Quit", shell, &AppShell::Quit);
}

}  // namespace tv::app
