// The camera area: the main camera with its touch handler and target, the
// gizmo kit (its loop, input device, gizmo engine and focus camera), the
// "Camera" bar, the settings panel (graphics quality, the split view, the
// camera focus, the version) and hidden-UI mode with its double tap.
//
// Objects other areas use:
//   "Main Camera"          the stage camera (tag "MainCamera"), MainCameraHandler
//   "CameraTarget"         the orbit centre
//   "Canvas/Camera"        the camera bar
//   "Canvas/Settings"      the settings panel (hidden until opened)
//   "HiddenUi"             the hidden-UI panel (outside the canvas)
#include "app/app_scene.h"
#include "app/ui_build.h"
#include "gizmo/runtime/app/gyrex_app.h"
#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/camera/gx_focus_camera.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/runtime/scene/gx_scene.h"
#include "gizmo/runtime/undo/gx_undo_redo.h"
#include "gizmo/sliders/gizmos/gizmo_kind_makers.h"
#include "gizmo/sliders/scene_gizmo/scene_gizmo.h"
#include "platform/app_services.h"
#include "platform/render/camera.h"
#include "platform/ui.h"
#include "stage/characters/app_static.h"
#include "stage/shell/file_list_panel.h"
#include "stage/shell/main_camera_handler.h"
#include "stage/shell/panel_switcher.h"

namespace tv::app {

void BuildCamera(AppContext& ctx) {
  Scene& scene = ctx.scene;

  // The gizmo kit: its loop with the input device and the gizmo engine
  // under it (the kit's own hierarchy).
  GyrexApp* kit = GyrexApp::Get();
  if (!kit) {
    SceneObject* kit_obj = scene.CreateObject("GyrexApp");
    kit = kit_obj->AddComponent<GyrexApp>();
    scene.CreateObject("GxInputDevice", kit_obj->GetTransform())->AddComponent<GxInputDevice>();
    auto* engine = scene.CreateObject("GxGizmosEngine", kit_obj->GetTransform())->AddComponent<GxGizmosEngine>();
    AddGizmoKindMakers(*engine);
    AddSceneGizmoMaker(*engine);
    scene.CreateObject("GxScene", kit_obj->GetTransform())->AddComponent<GxScene>();
    scene.CreateObject("GxUndoRedo", kit_obj->GetTransform())->AddComponent<GxUndoRedo>();
  }

  // The stage camera, in front of the characters (they face +Z) looking
  // towards -Z; the handler frames the character once it stands there, and
  // the stage view puts the picture beside the panels.
  SceneObject* target = scene.CreateObject("CameraTarget");
  target->GetTransform()->SetPosition(Vector3(0.0f, 0.85f, 0));
  SceneObject* cam_obj = scene.CreateObject("Main Camera");
  cam_obj->SetTag("MainCamera");
  auto* cam = cam_obj->AddComponent<Camera>();
  cam->SetFieldOfView(20.0f);
  cam->SetDepth(0);
  cam_obj->GetTransform()->SetPositionAndRotation(Vector3(0.0f, 0.85f, 9.0f), Quat::Euler(0.0f, 180.0f, 0.0f));
  auto* handler = cam_obj->AddComponent<MainCameraHandler>();
  handler->MainCamera = cam;
  handler->CameraTarget = target;
  cam_obj->AddComponent<StageView>()->ViewCamera = cam;

  // The kit's focus camera works in the stage camera. The touch handler is
  // what moves the camera, so the kit's own mouse-and-keyboard controller
  // stays off; the kit's switches (asked by the scene orientation gizmo)
  // turn and frame the view about the orbit centre, which the handler keeps
  // as the kit's focus point.
  if (!GxFocusCamera::Get()) {
    auto* focus = scene.CreateObject("GxFocusCamera", kit->GetTransform())->AddComponent<GxFocusCamera>(cam);
    focus->Settings().SetCanProcessInput(false);
    focus->RotationSwitchSettings().SetSwitchType(CameraRotationSwitchType::AroundFocusPoint);
  }
  Ref<MainCameraHandler> h = handler;
  kit->Hooks().AdjustBackgroundToWindow = [h] {
    if (h && h->AdjustPlaneToWindow) h->AdjustPlaneToWindow();
  };
  kit->Hooks().ShowOrthographicCheck = [h](bool orthographic) {
    if (h && h->OrthographicCheckImage) h->OrthographicCheckImage->SetActive(orthographic);
  };

  PanelSwitcher* panels = AppStatic::PanelSwitcher.Get();
  if (!panels) panels = scene.FindObjectOfType<PanelSwitcher>();

  // The camera bar.
  SceneObject* bar = scene.CreateObject("Camera", ctx.canvas);
  auto* bar_panel = bar->AddComponent<Panel>(PanelSide::Bottom);
  bar_panel->padding = 4.0f;
  Transform* b = bar->GetTransform();
  Transform* sliders = Row(scene, "Sliders", b);
  handler->ZoomSlider = MakeSlider(scene, "Zoom", sliders, 1.0f, 20.0f, 9.0f);
  handler->ZoomSlider->caption = "Distance";
  handler->ZoomSlider->Bind("MainCameraHandler.HandleZoomSlider", handler, &MainCameraHandler::HandleZoomSlider);
  handler->FOVSlider = MakeSlider(scene, "FOV", sliders, 5.0f, 90.0f, 20.0f);
  handler->FOVSlider->caption = "Field of view";
  handler->FOVSlider->Bind("MainCameraHandler.HandleFOVSlider", handler, &MainCameraHandler::HandleFOVSlider);

  Transform* modes = Row(scene, "Modes", b);
  AddButton(scene, "Orbit", "Orbit", modes)
      ->Bind("MainCameraHandler.ChangeCameraMovementToOrbit", handler, &MainCameraHandler::ChangeCameraMovementToOrbit);
  handler->OrbitCheck = scene.CreateObject("OrbitCheck", modes);
  handler->OrbitCheck->AddComponent<Text>("(orbit)");
  AddButton(scene, "Pan", "Pan", modes)
      ->Bind("MainCameraHandler.ChangeCameraMovementToPan", handler, &MainCameraHandler::ChangeCameraMovementToPan);
  handler->PanCheck = scene.CreateObject("PanCheck", modes);
  handler->PanCheck->AddComponent<Text>("(pan)");
  handler->PanCheck->SetActive(false);
  handler->OrthographicCheckImage = scene.CreateObject("OrthographicCheck", modes);
  handler->OrthographicCheckImage->AddComponent<Text>("(ortho)");
  handler->OrthographicCheckImage->SetActive(false);
  AddButton(scene, "ResetCamera", "Reset", modes)
      ->Bind("MainCameraHandler.ResetMainCameraTransform", handler, &MainCameraHandler::ResetMainCameraTransform);

  Transform* actions = Row(scene, "Actions", b);
  auto* pos_start = AddButton(scene, "CharPosStart", "Move character", actions);
  auto* pos_done = AddButton(scene, "CharPosDone", "Done", actions);
  AddButton(scene, "ResetFocus", "Reset position", actions)
      ->Bind("MainCameraHandler.ResetFocusPos", handler, &MainCameraHandler::ResetFocusPos);
  auto* hide_button = AddButton(scene, "HideUI", "Hide UI", actions);
  auto* settings_button = AddButton(scene, "Settings", "Settings", actions);

  // Settings: graphics quality, the split view and the version.
  SceneObject* settings = scene.CreateObject("Settings", ctx.canvas);
  // The lower half in portrait: the split view shows the stage above it.
  auto* settings_panel = settings->AddComponent<Panel>(PanelSide::Bottom);
  settings_panel->title = "Settings";
  settings_panel->size = static_cast<float>(ctx.height) / 2.0f;
  Transform* sp = settings->GetTransform();
  scene.CreateObject("QualityLabel", sp)->AddComponent<Text>("Graphics quality");
  SceneObject* quality_obj = Group(scene, "Quality", sp)->Owner();
  auto* group = quality_obj->AddComponent<ToggleGroup>();
  // The handler lives outside the (hidden) panel: it applies the stored level at start.
  auto* quality = scene.CreateObject("QualityHandler")->AddComponent<QualityHandler>();
  const auto& names = AppServices::QualityLevelNames();
  for (size_t i = 0; i < names.size(); ++i) {
    SceneObject* o = scene.CreateObject("Level" + std::to_string(i), quality_obj->GetTransform());
    auto* t = o->AddComponent<Toggle>();
    t->caption = names[i];
    t->SetGroup(group);
    auto* item = o->AddComponent<QualityRadioItem>();
    item->ThisToggle = t;
    item->ThisValue = static_cast<int>(i);
    t->Bind("QualityRadioItem.HandleClick", item, &QualityRadioItem::HandleClick);
    quality->QualityRadioItemList.push_back(item);
  }
  if (auto* chooser = ctx.canvas->Owner()->GetComponent<FileChooserSetting>()) {
    auto* own = Add<Toggle>(scene, "OwnFileList", sp);
    own->caption = "Choose files in the app's own list";
    own->Bind("FileChooserSetting.HandleOwnListToggle", chooser, &FileChooserSetting::HandleOwnListToggle);
    chooser->OwnListToggle = own;
    chooser->Apply();
  }
  SceneObject* split = scene.CreateObject("SplitView", sp);
  split->AddComponent<Text>("Split view: the stage above (portrait) or on the right (landscape)");
  SceneObject* sub = scene.CreateObject("SubCamera", split->GetTransform());
  auto* sub_cam = sub->AddComponent<Camera>();
  sub_cam->SetFieldOfView(20.0f);
  sub_cam->SetDepth(1);
  sub->GetTransform()->SetPositionAndRotation(cam_obj->GetTransform()->Position(), cam_obj->GetTransform()->Rotation());
  auto* dual = split->AddComponent<DualCameraAdjuster>();
  dual->SubCamera = sub_cam;
  // The camera focus: the point the camera turns about, where the kit's
  // switches leave it too.
  Transform* focus_box = Group(scene, "CameraFocus", sp);
  scene.CreateObject("Label", focus_box)->AddComponent<Text>("Camera focus");
  auto* focus_handler = focus_box->Owner()->AddComponent<CameraFocusHandler>();
  focus_handler->FocusTarget = target->GetTransform();
  Slider* axes[3] = {};
  const char* axis_names[3] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    Transform* row = Row(scene, axis_names[i], focus_box);
    scene.CreateObject("Label", row)->AddComponent<Text>(axis_names[i]);
    axes[i] = MakeSlider(scene, "Value", row, -10.0f, 10.0f, 0.0f);
    axes[i]->Bind("CameraFocusHandler.HandleSlider", focus_handler, &CameraFocusHandler::HandleSlider);
  }
  focus_handler->XSlider = axes[0];
  focus_handler->YSlider = axes[1];
  focus_handler->ZSlider = axes[2];
  AddButton(scene, "Reset", "Reset focus", focus_box)
      ->Bind("CameraFocusHandler.Reset", focus_handler, &CameraFocusHandler::Reset);
  scene.CreateObject("Version", sp)->AddComponent<Text>("")->Owner()->AddComponent<VersionShower>();
  auto* close_settings = AddButton(scene, "Close", "Close", sp);
  settings->SetActive(false);

  // Hidden-UI mode: a transparent panel over the whole screen; a double tap
  // brings the UI back; a hint on the first entry.
  SceneObject* hidden = scene.CreateObject("HiddenUi");
  auto* hidden_panel = hidden->AddComponent<Panel>(PanelSide::Fill);
  hidden_panel->background = Color(0, 0, 0, 0);
  hidden_panel->blocksPointer = false;
  SceneObject* hint = scene.CreateObject("Hint", hidden->GetTransform());
  auto* hint_panel = hint->AddComponent<Panel>();
  hint_panel->background = Color(0.1f, 0.1f, 0.12f, 1.0f);
  scene.CreateObject("Text", hint->GetTransform())->AddComponent<Text>("Double-tap to bring the UI back");
  auto* hide_ui = hidden->AddComponent<HideUIController>();
  hide_ui->HideUIDialog = hint;
  AddButton(scene, "Close", "OK", hint->GetTransform())
      ->Bind("HideUIController.HandleHideUIDialog(false)", [hide_ui = Ref<HideUIController>(hide_ui)] {
        if (hide_ui) hide_ui->HandleHideUIDialog(false);
      });
  hint->SetActive(false);
  hidden->SetActive(false);

  if (!panels) return;
  Ref<PanelSwitcher> ps = panels;
  panels->CharPosStartButton = pos_start->Owner();
  panels->CharPosDoneButton = pos_done->Owner();
  pos_done->Owner()->SetActive(false);
  pos_start->Bind("PanelSwitcher.HandleCharPos(true)", [ps] {
    if (ps) ps->HandleCharPos(true);
  });
  pos_done->Bind("PanelSwitcher.HandleCharPos(false)", [ps] {
    if (ps) ps->HandleCharPos(false);
  });
  hide_button->Bind("PanelSwitcher.HandleHideUI(true)", [ps] {
    if (ps) ps->HandleHideUI(true);
  });
  settings_button->Bind("PanelSwitcher.HandleSettings(true)", [ps] {
    if (ps) ps->HandleSettings(true);
  });
  close_settings->Bind("PanelSwitcher.HandleSettings(false)", [ps] {
    if (ps) ps->HandleSettings(false);
  });
  panels->SettingsPanel = settings;
  panels->HideUiPanel = hidden;
}

}  // namespace tv::app
