// The UI shell: the canvas every area's panels live under, the app bar, and
// the app's own file list with the setting that chooses it (its toggle is
// on the settings panel, built with the camera).
#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "stage/shell/file_list_panel.h"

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

  BuildFileList(ctx);
}

void BuildFileList(AppContext& ctx) {
  Scene& scene = ctx.scene;
  SceneObject* panel = CenterPanel(scene, ctx.canvas, "FileList", "Choose a file", 360.0f);
  Transform* p = panel->GetTransform();
  auto* list = panel->AddComponent<FileListPanel>();
  list->Panel = panel;
  list->TitleText = Add<Text>(scene, "For", p, "");
  list->TitleText->bold = true;
  auto* location = Add<InputField>(scene, "Location", p);
  location->BindEndEdit("FileListPanel.HandleLocation", list, &FileListPanel::HandleLocation);
  list->Location = location;
  Transform* buttons = Row(scene, "Buttons", p);
  AddButton(scene, "Up", "Up", buttons)->Bind("FileListPanel.Up", list, &FileListPanel::Up);
  AddButton(scene, "Cancel", "Cancel", buttons)->Bind("FileListPanel.Cancel", list, &FileListPanel::Cancel);
  auto* rows = Add<ScrollView>(scene, "Files", p);
  rows->preferredHeight = 320.0f;
  list->RowParent = rows->GetTransform();
  list->StatusText = Add<Text>(scene, "Status", p, "");
  list->StatusText->fontSize = 13;
  list->Register();
  // The panel listens to the picker even while hidden.
  panel->SetActive(false);

  auto* setting = ctx.canvas->Owner()->AddComponent<FileChooserSetting>();
  setting->headless = ctx.headless;
  setting->Apply();
}

}  // namespace tv::app
