// The loop panel: keyframe capture, the tiles, play and scrub, the loop
// files and the VRM-animation controls.
//
// Objects:
//   "Canvas/Stage/BoxesPanel/Boxes/LoopBox"      the box (opened by "Canvas/Stage/ShowLoops")
//   ".../LoopBox/Keyframes/Keyframe<i>"          the tile of keyframe i
//   ".../LoopBox/Files"                          export and the two imports
//   ".../LoopBox/Vrma"                           the VRM-animation controls
#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "posing/loops/loop_pose_handler.h"
#include "stage/shell/panel_switcher.h"

namespace tv::app {

namespace {

// A keyframe tile: thumbnail and last-keyframe mark, frame steps, easing,
// replace and delete.
SceneObject* TileTemplate(Scene& scene) {
  // Builds one tile whose LoopPoseButton refers to widgets inside the same tile. BuildLoops hands
  // the result to the handler as a template and does not place it in the keyframe area itself.
  SceneObject* t = scene.CreateTemplate("KeyframeTile");
  auto* panel = t->AddComponent<Panel>();
  panel->background = Color(0.15f, 0.15f, 0.2f, 0.8f);
  panel->padding = 4.0f;
  auto* tile = t->AddComponent<LoopPoseButton>();
  Transform* top = Row(scene, "Top", t->GetTransform());
  auto* image = Add<RawImage>(scene, "Thumbnail", top);
  image->preferredWidth = 64.0f;
  image->preferredHeight = 64.0f;
  tile->ThisImage = image;
  SceneObject* overlay = scene.CreateObject("Overlay", top);
  overlay->AddComponent<Text>("last");
  tile->Overlay = overlay;
  // The step count runs from 1 to 60 and starts at 8, so a keyframe cannot be given zero frames
  // here.
  auto* frames = MakeSlider(scene, "Frames", t->GetTransform(), 1.0f, 60.0f, 8.0f, true);
  frames->Bind("LoopPoseButton.HandleFrameSlider", tile, &LoopPoseButton::HandleFrameSlider);
  tile->ThisFrameSlider = frames;
  auto* easing = Add<Dropdown>(scene, "Easing", t->GetTransform());
  // The order of these options has to match the values of EasingType, because the next line turns
  // an enum value straight into an option index. Inserting or moving an entry would make the
  // dropdown show the wrong easing.
  easing->AddOptions({"Linear", "Ease in", "Ease out", "Ease in and out"});
  easing->SetValueWithoutNotify(static_cast<int>(EasingType::EASEOUT));
  easing->Bind("LoopPoseButton.HandleEasingDropdown", tile, &LoopPoseButton::HandleEasingDropdown);
  tile->ThisEasingDropdown = easing;
  Transform* edit = Row(scene, "Edit", t->GetTransform());
  AddButton(scene, "Replace", "Replace", edit)->Bind("LoopPoseButton.Replace", tile, &LoopPoseButton::Replace);
  AddButton(scene, "Delete", "Delete", edit)->Bind("LoopPoseButton.Delete", tile, &LoopPoseButton::Delete);
  return t;
}

}  // namespace

// Builds the box and fills in the handler's widget fields as it goes. The stage area must have run
// first, since the handler, the shell and its boxes group all come from there.
void BuildLoops(AppContext& ctx) {
  Scene& scene = ctx.scene;
  SceneObject* logic = scene.Find("Stage/Logic");
  LoopPoseHandler* h = logic ? logic->GetComponent<LoopPoseHandler>() : nullptr;
  PanelSwitcher* panels = logic ? logic->GetComponent<PanelSwitcher>() : nullptr;
  SceneObject* stage_panel = scene.FindInactive("Canvas/Stage");
  // Everything needed is checked before the first object is made, including the stage panel that
  // is used only near the end. A failure therefore logs an error and leaves no half-built box
  // behind.
  if (!h || !panels || !panels->BoxesGroup || !stage_panel) {
    Log::Error("Loop panel not built: the stage area has no loop handler or boxes");
    return;
  }
  SceneObject* box = MakeBox(scene, panels->BoxesGroup.Get(), "LoopBox", "Pose loop");
  Transform* p = box->GetTransform();

  Transform* capture = Row(scene, "Capture", p);
  AddButton(scene, "Add", "Add pose", capture)->Bind("LoopPoseHandler.AddLoopPose", h, &LoopPoseHandler::AddLoopPose);
  auto* clear = AddButton(scene, "Clear", "Clear", capture);
  clear->Bind("LoopPoseHandler.ClearLoopPose", h, &LoopPoseHandler::ClearLoopPose);
  h->ClearButton = clear;

  Transform* play = Row(scene, "Playback", p);
  auto* play_button = AddButton(scene, "Play", "Play/Pause", play);
  play_button->Bind("LoopPoseHandler.TogglePlayOrPause", h, &LoopPoseHandler::TogglePlayOrPause);
  h->PlayOrStopButton = play_button;
  // The icon is a Text that starts with the handler's PlaySprite, read at build time. The
  // animation controls further down start with PauseSprite instead.
  h->PlayOrPauseImage = Add<Text>(scene, "Icon", play, h->PlaySprite);
  h->PoseLoopCountText = Add<Text>(scene, "Count", play, "-/-");
  // The range starts as 0 to 0, so the slider has nowhere to move until its limits are changed.
  // The handler is given the slider and can do that.
  auto* scrub = MakeSlider(scene, "Scrub", p, 0.0f, 0.0f, 0.0f);
  scrub->Bind("LoopPoseHandler.HandleAnimationSlider", h, &LoopPoseHandler::HandleAnimationSlider);
  h->AnimationSlider = scrub;

  // CheckRow returns the checkmark and hands the button back through its last argument, so expr is
  // usable only after the call.
  Button* expr = nullptr;
  h->EnableExpressionCheckmark = CheckRow(scene, "Expressions", "Expressions and eyes", p, expr);
  expr->Bind("LoopPoseHandler.ToggleEnableExpression", h, &LoopPoseHandler::ToggleEnableExpression);

  h->LoopPoseButtonArea = Group(scene, "Keyframes", p);
  h->LoopPoseButtonTemplate = TileTemplate(scene);

  // The captured Ref takes the name of the raw pointer and hides it, so the function cannot use
  // the raw one by mistake. A click after the handler is gone does nothing.
  AddButton(scene, "OpenFiles", "Files", p)->Bind("LoopPoseHandler.HandleImportExportArea(true)", [h = Ref<LoopPoseHandler>(h)] {
    if (h) h->HandleImportExportArea(true);
  });
  SceneObject* files = Group(scene, "Files", p)->Owner();
  auto* exp = AddButton(scene, "Export", "Export loop", files->GetTransform());
  exp->Bind("LoopPoseHandler.ExportVPDLoop", h, &LoopPoseHandler::ExportVPDLoop);
  h->ExportLoopButton = exp;
  AddButton(scene, "Import", "Import loop", files->GetTransform())
      ->Bind("LoopPoseHandler.ImportVPDLoop", h, &LoopPoseHandler::ImportVPDLoop);
  auto* vrma = AddButton(scene, "ImportVrma", "Import VRM animation", files->GetTransform());
  vrma->Bind("LoopPoseHandler.OpenVrmaFile", h, &LoopPoseHandler::OpenVrmaFile);
  h->ImportVrmaButton = vrma;
  AddButton(scene, "Close", "Close", files->GetTransform())
      ->Bind("LoopPoseHandler.HandleImportExportArea(false)", [h = Ref<LoopPoseHandler>(h)] {
        if (h) h->HandleImportExportArea(false);
      });
  h->ImportExportArea = files;
  // The file buttons start hidden; "Files" opens the group and its own "Close" button hides it
  // again.
  files->SetActive(false);

  SceneObject* vrma_area = Group(scene, "Vrma", p)->Owner();
  Transform* vrma_row = Row(scene, "Controls", vrma_area->GetTransform());
  AddButton(scene, "Toggle", "Play/Pause", vrma_row)->Bind("LoopPoseHandler.ToggleVrma", h, &LoopPoseHandler::ToggleVrma);
  h->VrmaPlayOrPauseImage = Add<Text>(scene, "Icon", vrma_row, h->PauseSprite);
  AddButton(scene, "Replay", "Replay", vrma_row)->Bind("LoopPoseHandler.ReplayVrma", h, &LoopPoseHandler::ReplayVrma);
  AddButton(scene, "Remove", "Remove", vrma_row)->Bind("LoopPoseHandler.RemoveVrma", h, &LoopPoseHandler::RemoveVrma);
  // The slider covers 0 to 1 until the handler, which keeps it, sets other limits.
  auto* time = MakeSlider(scene, "Time", vrma_area->GetTransform(), 0.0f, 1.0f, 0.0f);
  time->Bind("LoopPoseHandler.HandleVrmaSlider", h, &LoopPoseHandler::HandleVrmaSlider);
  h->VrmaSlider = time;
  h->VrmaMaxFrameText = Add<Text>(scene, "TimeText", vrma_area->GetTransform(), "0.0/0.0");
  h->VrmaArea = vrma_area;
  vrma_area->SetActive(false);

  AddButton(scene, "ShowLoops", "Pose loop", stage_panel->GetTransform())
      ->Bind("PanelSwitcher.HandleBoxesArea(loop)", [panels = Ref<PanelSwitcher>(panels), b = Ref<SceneObject>(box)] {
        if (!panels) return;
        // The boxes area is opened before the box is switched on, so the box ends up active
        // whatever the first call does to the boxes.
        panels->HandleBoxesArea(true);
        if (b) b->SetActive(true);
      });
  // Called last because the handler's widget fields are filled in above; an earlier call would run
  // while some of them were still unset.
  h->SwichActiveLoop();
}

}  // namespace tv::app
