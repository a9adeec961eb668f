// The look area: backgrounds (a plane behind the characters, the sky), the
// light's panel, toon-material settings, the ground shadow, wind on the
// spring bones, the built-in character tiles with the hashtag area, the
// meta panel of the active model, and the position and scale steps.
//
// The tool boxes go into the panel shell's boxes group (made by the stage
// area); a bar along the bottom opens them. Objects:
//   "Look"                       the look handlers
//   "Main Camera/Background"     the background plane (a child of the camera)
//   "LookStage/Ground"           the shadow-catching ground plane
//   "LookStage/WindDirection"    the wind-direction node (hidden with its gizmo)
//   "Canvas/LookBar"             the bar that opens the boxes
#include <functional>

#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui.h"
#include "stage/characters/app_static.h"
#include "stage/look/background_change.h"
#include "stage/characters/change_character.h"
#include "stage/characters/char_manager.h"
#include "stage/characters/char_pos.h"
#include "stage/look/custom_bg.h"
#include "stage/look/light_handler.h"
#include "stage/shell/main_camera_handler.h"
#include "stage/look/material_handler.h"
#include "stage/characters/meta_info.h"
#include "stage/shell/panel_switcher.h"
#include "stage/look/transparent_shadow_handler.h"
#include "stage/look/wind_panel.h"

namespace tv::app {

namespace {

// Sets one text size, 13, for the captions and value fields of the boxes. Callers that show
// changing text keep the returned pointer in a handler field, as BuildModelBox does for the name
// and authors; callers that need a fixed caption drop it.
Text* AddLabel(Scene& scene, const std::string& name, const char* text, Transform* parent) {
  auto* t = Add<Text>(scene, name, parent, text);
  t->fontSize = 13;
  return t;
}

// A slider with its caption.
Slider* AddSlider(Scene& scene, const char* name, const char* caption, Transform* parent, float lo, float hi,
                  float value) {
  // The start value goes in while no handler is bound. Callers attach theirs to the returned
  // slider afterwards, so setting up a box does not report the start value as if the user had
  // moved the slider.
  auto* s = MakeSlider(scene, name, parent, lo, hi, value);
  s->caption = caption;
  return s;
}

// A small picture: a vertical blend from `top` to `bottom`.
std::shared_ptr<Texture2D> Gradient(int w, int h, Color32 top, Color32 bottom, const char* name) {
  auto tex = std::make_shared<Texture2D>(w, h);
  // Pixels are stored row by row, at index y * w + x, with the bottom row first. The pictures made
  // here are 32 by 64, so the buffer holds 2048 entries.
  std::vector<Color32> px(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    // Dividing by h - 1 rather than h lets the last row reach the end colour exactly: with h = 64,
    // row 0 gives 0 (pure `bottom`) and row 63 gives 63 / 63 = 1 (pure `top`). A height of 1 would
    // divide by zero, so it takes 0 and shows `bottom`.
    float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;  // 0 at the bottom row
    Color c = Color::Lerp(bottom.ToColor(), top.ToColor(), t);
    Color32 c32 = ToColor32RoundEven(c);
    // The blend depends on the row alone, so its colour is worked out once and copied across the
    // width.
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = c32;
  }
  // The buffer is moved out here, so px must not be read after this line.
  tex->SetPixels32(std::move(px));
  tex->Apply();
  tex->SetName(name);
  return tex;
}

// A box of the panel shell's boxes group (or of `fallback` without a shell).
Transform* LookBox(Scene& scene, PanelSwitcher* panels, Transform* fallback, const char* name, const char* title) {
  // The fallback is taken when there is no shell and also when the shell's BoxesGroup is unset, so
  // both are tested before the group is used.
  Transform* parent = panels && panels->BoxesGroup ? panels->BoxesGroup.Get() : fallback;
  return MakeBox(scene, parent, name, title)->GetTransform();
}

// Opens a box of the shell: the shell's own opener when it has one, else
// the boxes area with only this box shown.
std::function<void()> Opener(PanelSwitcher* panels, SceneObject* box, void (PanelSwitcher::*open)()) {
  // The returned function outlives the build and runs at each click, so it keeps Ref handles, not
  // the raw pointers, and checks them every time. If the shell is gone, the click falls back to
  // switching the box itself; if the box is gone too, it does nothing.
  Ref<PanelSwitcher> ps = panels;
  Ref<SceneObject> b = box;
  return [ps, b, open] {
    if (PanelSwitcher* p = ps.Get()) {
      if (open) (p->*open)();
      else {
        // The area is opened first and the box switched on second, so this box ends up active
        // whatever the first call does to the boxes. In the reverse order that call would have the
        // last word.
        p->HandleBoxesArea(true);
        if (b) b->SetActive(true);
      }
    } else if (b) {
      // Without a shell the button is a switch for its own box: one click shows a hidden box and
      // the next hides it. Other boxes are left as they are, so several can be open together.
      b->SetActive(!b->ActiveSelf());
    }
  };
}


}  // namespace

namespace {

// What BuildLook hands to the box builders. The raw pointers are meant for the time of the build;
// code that runs later, such as the openers, takes Ref handles made from them.
struct Look {
  SceneObject* obj = nullptr;
  // Null when the scene has no shell, so the builders test it before they fill in one of its
  // fields.
  PanelSwitcher* panels = nullptr;
  Transform* fallback = nullptr;  // where boxes go without a shell
  Transform* bar = nullptr;
};

// Builds the plane, then the controls for two handlers that both sit on the "Look" object:
// CustomBg works on the plane and its picture, BackgroundChange on the sky. The plane has to exist
// first because CustomBg is given its renderer and transform.
void BuildBackgroundBox(Scene& scene, Look& look) {
  Transform* box = LookBox(scene, look.panels, look.fallback, "BackgroundBox", "Background");
  // ShowBackground takes no argument, so this field is what tells the shell which box is meant. It
  // must be set before the bar button can be clicked.
  if (look.panels) look.panels->BackgroundBox = box->Owner();

  auto* bg = look.obj->AddComponent<CustomBg>();
  auto* sky = look.obj->AddComponent<BackgroundChange>();

  // The plane rides with the camera, far behind the characters.
  SceneObject* camObj = scene.Find("Main Camera");
  // A scene without "Main Camera" is accepted: the plane is then created without a parent, and the
  // handler's camera field stays null.
  Camera* cam = camObj ? camObj->GetComponent<Camera>() : nullptr;
  SceneObject* plane = scene.CreateObject("Background", camObj ? camObj->GetTransform() : nullptr);
  plane->GetTransform()->SetLocalPosition(Vector3(0, 0, 60));
  plane->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateQuad());
  auto* renderer = plane->AddComponent<MeshRenderer>();
  // The plane takes no part in shadows in either direction, so the characters' shadows cannot fall
  // on the picture.
  renderer->SetShadowCasting(ShadowCastingMode::Off);
  renderer->SetReceiveShadows(false);
  bg->BackgroundMeshRenderer = renderer;
  bg->BackgroundTransform = plane->GetTransform();
  bg->BackgroundMaterial = std::make_shared<Material>(Shaders::kBackground);
  // The "Default" preset below reuses this same texture object, so the handler's default and the
  // preset cannot drift apart.
  bg->DefaultTexture = Gradient(32, 64, Color32(200, 220, 240, 255), Color32(120, 130, 150, 255), "DefaultBackground");
  bg->SolidColorTexture = Texture2D::White();
  bg->MainCamera = cam;

  Transform* presets = Row(scene, "Presets", box);
  // One row of the preset table. The texture is shared, so it lives on in the button component
  // after the local table is gone.
  struct Preset {
    const char* name;
    const char* caption;
    std::shared_ptr<Texture> texture;
    Color32 tint;
    bool isDefault;
  };
  // "Default" and "Dusk" carry their colours in the texture and use a white tint. "Studio" does
  // the opposite: a white texture with the grey 70, 70, 76 as its tint. Only "Default" sets the
  // skybox flag.
  const Preset list[] = {
      {"Default", "Default", bg->DefaultTexture, Color32(255, 255, 255, 255), true},
      {"Dusk", "Dusk", Gradient(32, 64, Color32(250, 170, 120, 255), Color32(60, 50, 90, 255), "Dusk"),
       Color32(255, 255, 255, 255), false},
      {"Studio", "Studio", Texture2D::White(), Color32(70, 70, 76, 255), false},
  };
  for (const Preset& p : list) {
    auto* b = AddButton(scene, p.name, p.caption, presets);
    // Each button gets a component of its own that holds its texture, tint and flag. That lets one
    // argument-free method serve every preset, and a new preset needs only another row in the
    // table.
    auto* preset = b->Owner()->AddComponent<BackgroundChangeButton>();
    preset->ThisTexture = p.texture;
    preset->ThisColor = p.tint;
    preset->IsDefaultSkybox = p.isDefault;
    b->Bind("BackgroundChangeButton.HandleBackgroundChange", preset, &BackgroundChangeButton::HandleBackgroundChange);
  }
  auto* imageButton = AddButton(scene, "Grass", "Grass", presets);
  // This button uses a different component from the presets above, one that is given just a
  // texture, with no tint and no default flag.
  auto* image = imageButton->Owner()->AddComponent<BackgroundImageButton>();
  image->ThisTexture = Gradient(32, 64, Color32(150, 200, 255, 255), Color32(70, 140, 60, 255), "Grass");
  imageButton->Bind("BackgroundImageButton.HandleBackgroundChange", image, &BackgroundImageButton::HandleBackgroundChange);

  AddButton(scene, "Gallery", "Picture from gallery", box)
      ->Bind("CustomBg.SelectPhotoAndChangeBg", bg, &CustomBg::SelectPhotoAndChangeBg);

  auto* scale = AddSlider(scene, "Scale", "Picture scale", box, 0.5f, 3.0f, 1.0f);
  scale->Bind("CustomBg.HandleImgScaleSlider", bg, &CustomBg::HandleImgScaleSlider);
  // The handler keeps the slider as well as listening to it, so the reset button's method can
  // reach the slider without being passed it.
  bg->BgScaleSlider = scale;
  AddButton(scene, "ResetScale", "Reset scale", box)->Bind("CustomBg.ResetScaleSlicer", bg, &CustomBg::ResetScaleSlicer);

  // HandleSolidColorArea needs a true or false that a button click does not supply, so small
  // functions provide it. They hold a Ref and test it, which makes a click harmless once the
  // handler is gone.
  Ref<CustomBg> bgRef = bg;
  Transform* colourRow = Row(scene, "SolidColor", box);
  AddButton(scene, "Open", "Solid colour", colourRow)->Bind("CustomBg.HandleSolidColorArea(true)", [bgRef] {
    if (bgRef) bgRef->HandleSolidColorArea(true);
  });
  AddButton(scene, "Close", "Hide", colourRow)->Bind("CustomBg.HandleSolidColorArea(false)", [bgRef] {
    if (bgRef) bgRef->HandleSolidColorArea(false);
  });
  SceneObject* area = Group(scene, "SolidColorArea", box)->Owner();
  auto* picker = scene.CreateObject("Picker", area->GetTransform())->AddComponent<ColorPicker>();
  picker->Bind("CustomBg.OnSolidColorPickerChanged", bg, &CustomBg::OnSolidColorPickerChanged);
  bg->SolidColorArea = area;
  bg->SolidColorPicker = picker;
  // The picker starts hidden; the "Solid colour" button above asks the handler to show it.
  area->SetActive(false);

  // The sky behind everything (seen where the plane does not cover).
  auto gradient = std::make_shared<Material>(Shaders::kSkyGradient);
  // Both sky materials are made once and captured by the button functions, which keeps them alive
  // as long as the bindings. Every click passes the same material object, not a fresh copy.
  auto solid = std::make_shared<Material>(Shaders::kSkySolid);
  Ref<BackgroundChange> skyRef = sky;
  Transform* skyRow = Row(scene, "Sky", box);
  AddButton(scene, "Gradient", "Sky: gradient", skyRow)
      ->Bind("BackgroundChange.ChangeSkyboxAndGround(gradient)", [skyRef, gradient] {
        if (skyRef) skyRef->ChangeSkyboxAndGround(gradient);
      });
  AddButton(scene, "Solid", "Sky: solid", skyRow)->Bind("BackgroundChange.ChangeSkyboxAndGround(solid)", [skyRef, solid] {
    if (skyRef) skyRef->ChangeSkyboxAndGround(solid);
  });
  Transform* skyMemo = Row(scene, "SkyMemo", box);
  AddButton(scene, "Save", "Remember sky", skyMemo)
      ->Bind("BackgroundChange.SavePrevMat", sky, &BackgroundChange::SavePrevMat);
  AddButton(scene, "Restore", "Restore sky", skyMemo)
      ->Bind("BackgroundChange.SetPrevMat", sky, &BackgroundChange::SetPrevMat);

  AddButton(scene, "Background", "Background", look.bar)
      ->Bind("PanelSwitcher.ShowBackground", Opener(look.panels, box->Owner(), &PanelSwitcher::ShowBackground));
}

// Connects the light, its sliders and the ground shadow. It looks up both the light and the ground
// by path, so BuildLook has to create "LookStage/Ground" before calling it.
void BuildLightBox(Scene& scene, Look& look) {
  Transform* box = LookBox(scene, look.panels, look.fallback, "LightBox", "Light");
  if (look.panels) look.panels->LightBox = box->Owner();
  auto* h = look.obj->AddComponent<LightHandler>();
  SceneObject* lightObj = scene.Find("Stage/Directional Light");
  if (!lightObj) {
    // Without a stage area the look brings its own light.
    lightObj = scene.CreateObject("Directional Light");
    // This light is made at the scene root, not under "Stage", so a later search for
    // "Stage/Directional Light" does not find it. The handler therefore takes it from lightObj
    // below.
    lightObj->AddComponent<Light>();
  }
  h->WorldLight = lightObj->GetComponent<Light>();
  h->LightTransform = lightObj->GetTransform();

  h->LightSlider = AddSlider(scene, "Intensity", "Intensity", box, 0.0f, 2.0f, 1.0f);
  h->LightSlider->Bind("LightHandler.HandleLightSlider", h, &LightHandler::HandleLightSlider);
  h->RotationSlider = AddSlider(scene, "RotationX", "Height (degrees)", box, 0.0f, 360.0f, 120.0f);
  h->RotationSliderY = AddSlider(scene, "RotationY", "Turn (degrees)", box, 0.0f, 360.0f, 0.0f);
  // Both angle sliders call the same method, so the call alone does not say which of them moved.
  // Both fields are filled in before either slider is bound, so the handler can reach the pair
  // from the first call on.
  h->RotationSlider->Bind("LightHandler.HandleRotationSlider", h, &LightHandler::HandleRotationSlider);
  h->RotationSliderY->Bind("LightHandler.HandleRotationSlider", h, &LightHandler::HandleRotationSlider);
  h->RealtimeShadowStrength = AddSlider(scene, "ShadowStrength", "Shadow strength", box, 0.0f, 1.0f, 0.5f);
  h->RealtimeShadowStrength->Bind("LightHandler.HandleShadowSlider", h, &LightHandler::HandleShadowSlider);
  h->LightColorPicker = scene.CreateObject("Colour", box)->AddComponent<ColorPicker>();
  h->LightColorPicker->Bind("LightHandler.HandleLightColor", h, &LightHandler::HandleLightColor);
  AddButton(scene, "Reset", "Reset light", box)
      ->Bind("LightHandler.ResetLightAndRotation", h, &LightHandler::ResetLightAndRotation);

  // The ground shadow belongs with the light.
  auto* shadow = look.obj->AddComponent<TransparentShadowHandler>();
  SceneObject* ground = scene.Find("LookStage/Ground");
  // A missing ground is tolerated here and leaves the renderer field null.
  shadow->ShadowMeshRenderer = ground ? ground->GetComponent<MeshRenderer>() : nullptr;
  Transform* row = Row(scene, "GroundShadow", box);
  AddButton(scene, "Toggle", "Ground shadow", row)
      ->Bind("TransparentShadowHandler.ToggleTransparentShadow", shadow, &TransparentShadowHandler::ToggleTransparentShadow);
  // The mark is a whole object with a text on it, so the handler can show or hide it without
  // touching the button beside it.
  shadow->ShadowCheckmark = scene.CreateObject("Check", row);
  shadow->ShadowCheckmark->AddComponent<Text>("shown");

  AddButton(scene, "Light", "Light", look.bar)
      ->Bind("PanelSwitcher.ShowLight", Opener(look.panels, box->Owner(), &PanelSwitcher::ShowLight));
}

// The two sliders are stored in the handler, while the two colour pickers are only bound to it:
// their colours reach the handler through the callbacks alone.
void BuildToonBox(Scene& scene, Look& look) {
  Transform* box = LookBox(scene, look.panels, look.fallback, "MToonBox", "Toon shading");
  if (look.panels) look.panels->MToonBox = box->Owner();
  auto* h = look.obj->AddComponent<MaterialHandler>();
  // The range is very narrow, 0 to 0.01, and starts at 0, the lower end.
  h->OutlineWidthSlider = AddSlider(scene, "OutlineWidth", "Outline width", box, 0.0f, 0.01f, 0.0f);
  h->OutlineWidthSlider->Bind("MaterialHandler.HandleOutlineWidthSlider", h, &MaterialHandler::HandleOutlineWidthSlider);
  h->ToonySlider = AddSlider(scene, "Toony", "Toon factor", box, 0.0f, 1.0f, 0.9f);
  h->ToonySlider->Bind("MaterialHandler.HandleToonySlider", h, &MaterialHandler::HandleToonySlider);
  AddLabel(scene, "OutlineColourLabel", "Outline colour", box);
  scene.CreateObject("OutlineColour", box)
      ->AddComponent<ColorPicker>()
      ->Bind("MaterialHandler.HandleOutlineColor", h, &MaterialHandler::HandleOutlineColor);
  AddLabel(scene, "ShadeColourLabel", "Shade colour", box);
  scene.CreateObject("ShadeColour", box)
      ->AddComponent<ColorPicker>()
      ->Bind("MaterialHandler.HandleShadowColorPicker", h, &MaterialHandler::HandleShadowColorPicker);
  Transform* row = Row(scene, "Switches", box);
  AddButton(scene, "RimLightOff", "Rim light off", row)->Bind("MaterialHandler.RimLightOFF", h, &MaterialHandler::RimLightOFF);
  AddButton(scene, "ShadeOff", "Shade off", row)->Bind("MaterialHandler.ShadowOFF", h, &MaterialHandler::ShadowOFF);

  AddButton(scene, "Toon", "Toon", look.bar)
      ->Bind("PanelSwitcher.ShowMToonArea", Opener(look.panels, box->Owner(), &PanelSwitcher::ShowMToonArea));
}

void BuildWindBox(Scene& scene, Look& look) {
  Transform* box = LookBox(scene, look.panels, look.fallback, "WindBox", "Wind");
  if (look.panels) look.panels->WindBox = box->Owner();
  auto* w = look.obj->AddComponent<WindPanel>();
  SceneObject* node = scene.Find("LookStage/WindDirection");
  // The handler keeps the node's transform, not its path, so the link still holds after BuildLook
  // hides the node.
  w->WindGizmoTransform = node ? node->GetTransform() : nullptr;

  auto* toggle = scene.CreateObject("Wind", box)->AddComponent<Toggle>();
  toggle->caption = "Wind";
  // The toggle is set to on silently and before ToggleWind is bound, so the start state does not
  // count as a click.
  toggle->SetIsOnWithoutNotify(true);
  toggle->Bind("WindPanel.ToggleWind", w, &WindPanel::ToggleWind);
  w->WindToggle = toggle;
  w->WindStrengthSlider = AddSlider(scene, "Strength", "Strength", box, 0.0f, 1.0f, 0.3f);
  w->WindStrengthSlider->Bind("WindPanel.ChangeWindStrength", w, &WindPanel::ChangeWindStrength);
  w->WindIntervalSlider = AddSlider(scene, "Interval", "Interval (seconds)", box, 0.7f, 5.0f, 1.4f);
  w->WindIntervalSlider->Bind("WindPanel.ChangeWindInterval", w, &WindPanel::ChangeWindInterval);
  w->WindXSlider = AddSlider(scene, "DirectionX", "Direction: up and down (degrees)", box, 0.0f, 360.0f, 0.0f);
  w->WindYSlider = AddSlider(scene, "DirectionY", "Direction: around (degrees)", box, 0.0f, 360.0f, 90.0f);
  // As with the light's angles, one method serves both direction sliders, so both fields are set
  // before the first binding.
  w->WindXSlider->Bind("WindPanel.HandleWindSlider", w, &WindPanel::HandleWindSlider);
  w->WindYSlider->Bind("WindPanel.HandleWindSlider", w, &WindPanel::HandleWindSlider);
  Transform* row = Row(scene, "Buttons", box);
  AddButton(scene, "Reset", "Reset wind", row)->Bind("WindPanel.ResetWind", w, &WindPanel::ResetWind);
  AddButton(scene, "Gizmo", "Direction handle", row)->Bind("WindPanel.ToggleWindGizmo", w, &WindPanel::ToggleWindGizmo);

  AddButton(scene, "Wind", "Wind", look.bar)
      ->Bind("PanelSwitcher.ShowWindArea", Opener(look.panels, box->Owner(), &PanelSwitcher::ShowWindArea));
}

// Prefers the character box the shell already has and adds to it; a box of its own is made only
// when there is none. Nothing is added to the bar here, unlike in the other builders.
void BuildCharacterBox(Scene& scene, Look& look) {
  // The tiles and the hashtag area go into the shell's character box.
  Transform* charBox = look.panels && look.panels->ChangeCharacterBox
                           ? look.panels->ChangeCharacterBox->GetTransform()
                           : LookBox(scene, look.panels, look.fallback, "ChangeCharacterBox", "Characters");
  auto* cc = look.obj->AddComponent<ChangeCharacter>();
  AddLabel(scene, "TilesTitle", "Built-in characters", charBox);
  SceneObject* tiles = scene.CreateObject("Tiles", charBox);
  auto* view = tiles->AddComponent<ScrollView>();
  view->columns = 3;
  cc->ScrollArea = tiles->GetTransform();

  SceneObject* area = scene.CreateObject("HashTagArea", charBox);
  area->AddComponent<Panel>()->background = Color(0.1f, 0.1f, 0.1f, 0.5f);
  cc->HashTagText = AddLabel(scene, "HashTag", "", area->GetTransform());
  Transform* row = Row(scene, "Buttons", area->GetTransform());
  AddButton(scene, "Copy", "Copy hashtag", row)->Bind("ChangeCharacter.CopyHashtag", cc, &ChangeCharacter::CopyHashtag);
  AddButton(scene, "Link", "Open link", row)->Bind("ChangeCharacter.OpenTwitterUrl", cc, &ChangeCharacter::OpenTwitterUrl);
  cc->CopiedAnimator = scene.CreateObject("Copied", area->GetTransform());
  cc->CopiedAnimator->AddComponent<Text>("Copied")->fontSize = 12;
  // The "Copied" note and the hashtag area around it both start hidden. Showing the area does not
  // show the note, because each object has its own active switch.
  cc->CopiedAnimator->SetActive(false);
  cc->HashTagArea = area;
  area->SetActive(false);
}

// Creates empty widgets and hands them to MetaInfo, which receives them as fields. The fixed
// captions, such as "Credit:", are separate labels, so writing a value does not overwrite its
// caption.
void BuildModelBox(Scene& scene, Look& look) {
  Transform* box = LookBox(scene, look.panels, look.fallback, "ModelBox", "Model");
  auto* meta = look.obj->AddComponent<MetaInfo>();
  meta->Thumbnail = scene.CreateObject("Thumbnail", box)->AddComponent<RawImage>();
  meta->Thumbnail->preferredHeight = 96.0f;
  meta->Name = AddLabel(scene, "Name", "", box);
  meta->Authors = AddLabel(scene, "Authors", "", box);
  Transform* credit = Row(scene, "Credit", box);
  AddLabel(scene, "Label", "Credit:", credit);
  meta->CreditNotation = AddLabel(scene, "Value", "", credit);
  Transform* modification = Row(scene, "Modification", box);
  AddLabel(scene, "Label", "Modification:", modification);
  meta->Modification = AddLabel(scene, "Value", "", modification);
  struct Icon {
    const char* name;
    const char* caption;
    // Points at the MetaInfo field that receives this row's mark, so the loop can fill a different
    // field on each pass. The pointers stay valid because the component outlives the table.
    Ref<Graphic>* field;
  };
  const Icon icons[] = {
      {"CommercialUsage", "Commercial use", &meta->CommercialUsage},
      {"CorporationUsage", "Use by corporations", &meta->CorporationUsage},
      {"Violence", "Violent acts", &meta->Violence},
      {"SexualActs", "Sexual acts", &meta->SexualActs},
      {"PoliticalOrReligiousUsage", "Political or religious use", &meta->PoliticalOrReligiousUsage},
      {"AntisocialOrHateUsage", "Antisocial or hate use", &meta->AntisocialOrHateUsage},
  };
  for (const Icon& icon : icons) {
    // The tinted mark is the icon; white when granted, grey when not.
    Transform* row = Row(scene, icon.name, box);
    auto* mark = scene.CreateObject("Icon", row)->AddComponent<UIImage>();
    mark->preferredWidth = 18.0f;
    mark->preferredHeight = 18.0f;
    *icon.field = mark;
    AddLabel(scene, "Label", icon.caption, row);
  }

  // The null third argument says the shell has no method of its own for this box, so the opener
  // uses the general boxes area and then shows the box.
  AddButton(scene, "Model", "Model", look.bar)->Bind("PanelSwitcher.HandleBoxesArea(model)", Opener(look.panels, box->Owner(), nullptr));
}

void BuildPositionBox(Scene& scene, Look& look) {
  Transform* box = LookBox(scene, look.panels, look.fallback, "PositionBox", "Position and size");
  auto* pos = look.obj->AddComponent<CharPos>();
  auto* scale = look.obj->AddComponent<CharScale>();
  // The spawn area is read once, at build time. The character manager must therefore exist with
  // its CharParent set before BuildLook runs; without a manager the field keeps its initial value.
  if (CharManager* cm = scene.FindObjectOfType<CharManager>(true)) pos->CharSpawnArea = cm->CharParent;
  Transform* vertical = Row(scene, "Vertical", box);
  auto* up = AddButton(scene, "Up", "Up", vertical);
  up->Bind("CharPos.Up", pos, &CharPos::Up);
  auto* down = AddButton(scene, "Down", "Down", vertical);
  down->Bind("CharPos.Down", pos, &CharPos::Down);
  Transform* horizontal = Row(scene, "Horizontal", box);
  auto* left = AddButton(scene, "Left", "Left", horizontal);
  left->Bind("CharPos.Left", pos, &CharPos::Left);
  auto* right = AddButton(scene, "Right", "Right", horizontal);
  right->Bind("CharPos.Right", pos, &CharPos::Right);
  // The handler is given the objects that carry the buttons, not the Button components, so the
  // buttons have to be created first.
  pos->UpButton = up->Owner();
  pos->DownButton = down->Owner();
  pos->LeftButton = left->Owner();
  pos->RightButton = right->Owner();
  AddButton(scene, "Reset", "Centre", box)->Bind("CharPos.Reset", pos, &CharPos::Reset);
  Transform* size = Row(scene, "Scale", box);
  AddButton(scene, "ScaleUp", "Larger", size)->Bind("CharScale.ScaleUp", scale, &CharScale::ScaleUp);
  AddButton(scene, "ScaleDown", "Smaller", size)->Bind("CharScale.ScaleDown", scale, &CharScale::ScaleDown);

  AddButton(scene, "Position", "Position", look.bar)
      ->Bind("PanelSwitcher.HandleBoxesArea(position)", Opener(look.panels, box->Owner(), nullptr));
}

}  // namespace

// Creates what the builders look up or attach to, then runs them: the ground and wind node, the
// bar, and the fallback panel if there is no shell. The shell is searched for once, so it must
// already exist to be used.
void BuildLook(AppContext& ctx) {
  Scene& scene = ctx.scene;
  Look look;
  look.obj = scene.CreateObject("Look");
  look.panels = scene.FindObjectOfType<PanelSwitcher>(true);

  // 3D: the ground that catches the shadow, and the wind-direction node.
  SceneObject* stage3d = scene.CreateObject("LookStage");
  SceneObject* ground = scene.CreateObject("Ground", stage3d->GetTransform());
  // The ground receives shadows but casts none; its only visible job is to show the shadow that
  // falls on it.
  ground->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreatePlane(1));
  auto* groundRenderer = ground->AddComponent<MeshRenderer>();
  groundRenderer->SetSharedMaterial(std::make_shared<Material>(Shaders::kTransparentShadow));
  groundRenderer->SetShadowCasting(ShadowCastingMode::Off);
  groundRenderer->SetReceiveShadows(true);
  SceneObject* windNode = scene.CreateObject("WindDirection", stage3d->GetTransform());
  windNode->GetTransform()->SetPosition(Vector3(0, 1.2f, 0));

  // The bar along the bottom that opens the look's boxes.
  SceneObject* bar = scene.CreateObject("LookBar", ctx.canvas);
  auto* barPanel = bar->AddComponent<Panel>(PanelSide::Bottom);
  barPanel->direction = LayoutDirection::Horizontal;
  barPanel->size = 40.0f;
  barPanel->padding = 4.0f;
  // Set before any builder runs, because the builders hang their opener buttons on it. The order
  // of the calls below is thus the order of the buttons: Model, Position, Background, Light, Toon,
  // Wind.
  look.bar = bar->GetTransform();
  if (!look.panels) {
    SceneObject* boxes = scene.CreateObject("LookBoxes", ctx.canvas);
    auto* p = boxes->AddComponent<Panel>(PanelSide::Right);
    p->size = 240.0f;
    look.fallback = boxes->GetTransform();
  }

  BuildCharacterBox(scene, look);
  BuildModelBox(scene, look);
  BuildPositionBox(scene, look);
  BuildBackgroundBox(scene, look);
  BuildLightBox(scene, look);
  BuildToonBox(scene, look);
  // The wind box finds its node by path, which sees active objects only.
  BuildWindBox(scene, look);
  windNode->SetActive(false);
}

}  // namespace tv::app
