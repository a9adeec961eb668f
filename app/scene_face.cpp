// The face boxes of the panel shell: expressions (preset buttons, reset,
// tabs between the expression and the blend-shape sliders) and the eyes
// (eye target with its move gizmo, look at the camera, auto blink).
//
// Objects:
//   "Canvas/Stage/Face"                               the buttons that open the boxes
//   "Canvas/Stage/BoxesPanel/Boxes/EmoteBox"          expressions and blend shapes
//   "Canvas/Stage/BoxesPanel/Boxes/EyePosBox"         the eyes
#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "posing/face/face_panels.h"
#include "stage/shell/button_toggler.h"
#include "stage/shell/panel_switcher.h"

namespace tv::app {

namespace {

// Fills the expressions box and hands its parts to the handler. Tab index 0 means expressions and
// 1 means blend shapes throughout: in the button callbacks, in SwitchButtonList and in
// BlendshapeScrollList. Both lists are expected to be empty on entry, because the fixed indexes 0
// and 1 further down must hit the entries added here.
void BuildEmoteBox(Scene& scene, Transform* boxes, PanelSwitcher* panels, EmoteHandler* emote) {
  SceneObject* box = MakeBox(scene, boxes, "EmoteBox", "Expressions");
  Transform* b = box->GetTransform();
  Transform* presets = Row(scene, "Presets", b);
  const std::pair<const char*, ExpressionPreset> buttons[] = {
      {"Happy", ExpressionPreset::Happy}, {"Angry", ExpressionPreset::Angry}, {"Sad", ExpressionPreset::Sad},
      {"Relaxed", ExpressionPreset::Relaxed}, {"Surprised", ExpressionPreset::Surprised}};
  for (const auto& [name, preset] : buttons) {
    Button* button = AddButton(scene, name, name, presets);
    // SetEmote is bound without an argument, so every button carries its own EmoteButton that
    // remembers the preset. A click on Sad, for example, reaches the component whose ThisEmote is
    // ExpressionPreset::Sad.
    auto* e = button->Owner()->AddComponent<EmoteButton>();
    e->ThisEmote = preset;
    button->Bind("EmoteButton.SetEmote", e, &EmoteButton::SetEmote);
  }
  AddButton(scene, "Reset", "Reset face", b)->Bind("EmoteHandler.ResetEmote", emote, &EmoteHandler::ResetEmote);

  Transform* tabs = Row(scene, "Tabs", b);
  Transform* marks = Row(scene, "TabMarks", b);
  const char* tab_names[] = {"Expressions", "BlendShapes"};
  const char* tab_captions[] = {"Expressions", "Blend shapes"};
  for (int i = 0; i < 2; ++i) {
    // The callback outlives this loop, so it copies i and holds the handler through a Ref that it
    // tests on each click.
    AddButton(scene, tab_names[i], tab_captions[i], tabs)
        ->Bind("EmoteHandler.SwitchEmoteType(" + std::to_string(i) + ")", [emote = Ref<EmoteHandler>(emote), i] {
          if (emote) emote->SwitchEmoteType(i);
        });
    auto* mark = Add<UIImage>(scene, tab_names[i], marks);
    mark->preferredHeight = 4.0f;
    // The mark and the group of a tab are appended in the same pass, which keeps their positions
    // equal: pass 1 adds the BlendShapes mark and the BlendShapes group, both at index 1.
    emote->SwitchButtonList.push_back(mark);
    emote->BlendshapeScrollList.push_back(Group(scene, tab_names[i], b)->Owner());
  }
  emote->SliderParent = emote->BlendshapeScrollList[0]->GetTransform();
  emote->BlendshapeParent = emote->BlendshapeScrollList[1]->GetTransform();
  // Starts on the expressions tab through the same call a click makes. It comes last so that both
  // lists and both parents are already set.
  emote->SwitchEmoteType(0);
  if (panels) panels->EmoteBox = box;
}

void BuildEyePosBox(Scene& scene, Transform* boxes, PanelSwitcher* panels, EyePosHandler* eye) {
  SceneObject* box = MakeBox(scene, boxes, "EyePosBox", "Eyes");
  Transform* b = box->GetTransform();

  Transform* target = Row(scene, "EyeTarget", b);
  // The two captions beside this button show the gizmo state, and only "off" is left active at the
  // start.
  Button* toggle = AddButton(scene, "Toggle", "Eye target", target);
  auto* toggler = toggle->Owner()->AddComponent<ButtonToggler>();
  toggler->DefaultObject = scene.CreateObject("Off", target);
  toggler->DefaultObject->AddComponent<Text>("off");
  toggler->ActiveObject = scene.CreateObject("On", target);
  toggler->ActiveObject->AddComponent<Text>("on");
  toggler->ActiveObject->SetActive(false);
  eye->Toggler = toggler;
  // The gizmo is toggled first and its state read afterwards, so the caption follows what the
  // handler reports instead of counting clicks. If EyeGizmoShown is false after the click,
  // Passivate runs. The Refs are tested separately, so the gizmo still toggles when the toggler is
  // gone.
  toggle->Bind("EyePosHandler.ToggleEyePosGizmo", [eye = Ref<EyePosHandler>(eye), toggler = Ref<ButtonToggler>(toggler)] {
    if (!eye) return;
    eye->ToggleEyePosGizmo();
    if (!toggler) return;
    if (eye->EyeGizmoShown()) toggler->Activate();
    else toggler->Passivate();
  });

  // CheckRow returns the check and passes its button back through this variable. The second call
  // overwrites it, so each button must be bound before the next row is made.
  Button* button = nullptr;
  eye->LookAtCameraCheck = CheckRow(scene, "LookAtCamera", "Look at camera", b, button);
  button->Bind("EyePosHandler.LookAtCamera", eye, &EyePosHandler::LookAtCamera);
  eye->AutoBlinkCheck = CheckRow(scene, "AutoBlink", "Auto blink", b, button);
  button->Bind("EyePosHandler.ToggleAutoBlink", eye, &EyePosHandler::ToggleAutoBlink);

  eye->BlinkIntervalSlider = MakeSlider(scene, "BlinkInterval", b, 0.1f, 10.0f, 1.0f);
  eye->BlinkIntervalSlider->caption = "Seconds between blinks";
  eye->BlinkIntervalSlider->Bind("EyePosHandler.HandleBlinkIntervalSlider", eye, &EyePosHandler::HandleBlinkIntervalSlider);
  eye->ClosingTimeSlider = MakeSlider(scene, "ClosingTime", b, 0.0f, 1.0f, 0.06f);
  eye->ClosingTimeSlider->caption = "Seconds shut";
  eye->ClosingTimeSlider->Bind("EyePosHandler.HandleClosingTimeSlider", eye, &EyePosHandler::HandleClosingTimeSlider);
  // Despite the name, the value is a duration in seconds, as its caption says: 0.5 opens the eyes
  // more slowly than 0.06.
  eye->SpeedSlider = MakeSlider(scene, "Speed", b, 0.01f, 0.5f, 0.06f);
  eye->SpeedSlider->caption = "Seconds to open";
  eye->SpeedSlider->Bind("EyePosHandler.HandleSpeedSlider", eye, &EyePosHandler::HandleSpeedSlider);
  if (panels) panels->EyePosBox = box;
}

}  // namespace

// Needs the stage logic object with its handlers and the box group to exist already. Everything is
// checked before the first object is created, so a failed check logs an error and leaves no
// half-built boxes.
void BuildFace(AppContext& ctx) {
  Scene& scene = ctx.scene;
  SceneObject* logic = scene.Find("Stage/Logic");
  EmoteHandler* emote = logic ? logic->GetComponent<EmoteHandler>() : nullptr;
  EyePosHandler* eye = logic ? logic->GetComponent<EyePosHandler>() : nullptr;
  PanelSwitcher* panels = logic ? logic->GetComponent<PanelSwitcher>() : nullptr;
  SceneObject* stage_panel = scene.FindInactive("Canvas/Stage");
  if (!emote || !eye || !panels || !panels->BoxesGroup || !stage_panel) {
    Log::Error("Face boxes not built: the stage area has no face handlers");
    return;
  }
  // The boxes come before the opener buttons, so EmoteBox and EyePosBox are set on the switcher by
  // the time a button can ask it to show one.
  BuildEmoteBox(scene, panels->BoxesGroup.Get(), panels, emote);
  BuildEyePosBox(scene, panels->BoxesGroup.Get(), panels, eye);

  Transform* openers = Row(scene, "Face", stage_panel->GetTransform());
  AddButton(scene, "ShowEmote", "Expressions", openers)->Bind("PanelSwitcher.ShowEmote", panels, &PanelSwitcher::ShowEmote);
  AddButton(scene, "ShowEyePos", "Eyes", openers)
      ->Bind("PanelSwitcher.ShowEyePosArea", panels, &PanelSwitcher::ShowEyePosArea);
}

}  // namespace tv::app
