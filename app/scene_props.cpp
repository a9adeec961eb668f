// The props panel: ready-made objects and effects, GLB models, pictures,
// ground pictures and lights, and the list of placed props.
//
// Objects:
//   "Stage/Props"                                  where props are placed
//   "Stage/PropTemplates"                          the ready-made props, the picture and light templates
//   "Canvas/Stage/BoxesPanel/Boxes/PropsBox"       the box (opened by "Canvas/Stage/ShowProps")
//   ".../PropsBox/List/<row>"                      one row per prop ("PropRow", "LightRow")
// Effects come from assets/props/effects.json.
#include <cmath>

#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/files.h"
#include "platform/json_math.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particles.h"
#include "platform/render/resources.h"
#include "platform/render/texture.h"
#include "platform/ui.h"
#include "posing/props/props_handler.h"
#include "stage/shell/panel_switcher.h"

namespace tv {

// One effect of assets/props/effects.json: its emitter, placed `offsetY`
// above the prop's origin.
struct EffectTemplate {
  // Used as the name of the effect's template and, through that, as the caption of its button.
  std::string name;
  // Zero, the default, puts the emitter at the prop's own origin.
  float offsetY = 0.0f;
  ParticleSettings particles;
};
// Ties the fields to JSON for FromJson in ReadEffects. A new field has to be added to this list as
// well as to the struct.
TV_JSON_FIELDS(EffectTemplate, name, offsetY, particles)

namespace app {

namespace {

// The layer of the props a tap selects.
constexpr int kPropsLayer = 10;

// Each call makes a separate material, so recolouring one prop's material leaves the other
// ready-made props alone.
std::shared_ptr<Material> Lit(const Color& c) {
  auto m = std::make_shared<Material>(Shaders::kStandard);
  m->SetColor("_Color", c);
  return m;
}

// Builds a ready-made prop that a tap can select, which takes both the collider and the props
// layer.
SceneObject* MeshProp(Scene& scene, const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                      const Color& c, const Vector3& scale) {
  SceneObject* o = scene.CreateObject(name, parent);
  o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(Lit(c));
  o->GetTransform()->SetLocalScale(scale);
  auto* box = o->AddComponent<BoxCollider>();
  // As a trigger the box gives picking something to hit without acting as a solid obstacle.
  box->SetIsTrigger(true);
  // Takes its size from the renderer, so the mesh and the renderer have to be in place first.
  box->FitToRenderer();
  o->SetLayer(kPropsLayer);
  return o;
}

// A failed read or parse is logged and gives an empty list, so the panel is still built and just
// has no effect buttons. The list is taken whole or not at all: an exception over one entry drops
// the others too.
std::vector<EffectTemplate> ReadEffects() {
  const auto file = Resources::Root() / "props" / "effects.json";
  try {
    return FromJson<std::vector<EffectTemplate>>(Files::ReadText(file));
  } catch (const std::exception& e) {
    Log::Error("Effects not read from " + file.string() + ": " + e.what());
    return {};
  }
}

SceneObject* EffectProp(Scene& scene, Transform* parent, const EffectTemplate& e) {
  SceneObject* o = scene.CreateObject(e.name, parent);
  // The particles come from a child, so the offset moves the emitter and not the prop. With an
  // offsetY of 0.5 the prop's origin stays where it is placed and the particles start half a unit
  // above it.
  SceneObject* emitter = scene.CreateObject("Emitter", o->GetTransform());
  emitter->GetTransform()->SetLocalPosition(Vector3(0, e.offsetY, 0));
  emitter->AddComponent<ParticleSystem>()->settings = e.particles;
  return o;
}

// A round icon for the lights.
std::shared_ptr<Texture2D> LightIcon() {
  constexpr int n = 32;
  auto t = std::make_shared<Texture2D>(n, n, TextureFormat::RGBA32, false);
  std::vector<Color32> px(static_cast<size_t>(n * n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Measured from the pixel's centre, hence the added half. This keeps the disc symmetric: x =
      // 0 gives -15.5 and x = 31 gives 15.5.
      const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
      // Scaled so that 1 is the middle of the texture's edge. The limit of 0.8 below is then a
      // radius of 12.8 pixels: at y = 16, x = 28 gives about 0.78 and is white, while x = 29 gives
      // about 0.84 and is clear.
      const float d = std::sqrt(dx * dx + dy * dy) / (n / 2.0f);
      px[static_cast<size_t>(y * n + x)] = d < 0.8f ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 0);
    }
  // px is moved from and must not be read after this. Apply has to follow for the new pixels to
  // reach the renderer.
  t->SetPixels32(std::move(px));
  t->Apply();
  return t;
}

// Passes straight on to MakeSlider, but makes the caller say whether the slider takes whole
// numbers.
Slider* RowSlider(Scene& scene, const std::string& name, Transform* parent, float lo, float hi, float v, bool whole) {
  return MakeSlider(scene, name, parent, lo, hi, v, whole);
}

// One layout serves objects and effects alike. The item keeps hold of the effect button and its
// icon so that it can treat them apart from the rest of the row.
SceneObject* PropRowTemplate(Scene& scene) {
  SceneObject* t = scene.CreateTemplate("PropRow");
  auto* panel = t->AddComponent<Panel>();
  panel->direction = LayoutDirection::Horizontal;
  panel->background = Color(0.15f, 0.15f, 0.2f, 0.8f);
  auto* item = t->AddComponent<PropsUIItem>();
  item->ObjectName = Add<Text>(scene, "Name", t->GetTransform(), "");
  AddButton(scene, "Move", "Select", t->GetTransform())->Bind("PropsUIItem.MoveThis", item, &PropsUIItem::MoveThis);
  auto* effect = AddButton(scene, "Effect", "Play/Pause", t->GetTransform());
  effect->Bind("PropsUIItem.ToggleEffect", item, &PropsUIItem::ToggleEffect);
  item->EffectButton = effect->Owner();
  // The icon is a Text, so PauseSprite is used as its first string and not as an image.
  item->EffectImage = Add<Text>(scene, "EffectIcon", t->GetTransform(), item->PauseSprite);
  AddButton(scene, "Delete", "Delete", t->GetTransform())->Bind("PropsUIItem.DeleteThis", item, &PropsUIItem::DeleteThis);
  return t;
}

// The name and the buttons go into a nested row, which leaves the panel itself to stack that row
// and the sliders.
SceneObject* LightRowTemplate(Scene& scene) {
  SceneObject* t = scene.CreateTemplate("LightRow");
  t->AddComponent<Panel>()->background = Color(0.2f, 0.18f, 0.1f, 0.8f);
  auto* item = t->AddComponent<LightPropsUIItem>();
  Transform* top = Row(scene, "Top", t->GetTransform());
  item->ObjectName = Add<Text>(scene, "Name", top, "");
  AddButton(scene, "Move", "Select", top)->Bind("LightPropsUIItem.MoveThis", item, &LightPropsUIItem::MoveThis);
  AddButton(scene, "Icon", "Icon", top)->Bind("LightPropsUIItem.ToggleLightIcon", item, &LightPropsUIItem::ToggleLightIcon);
  item->ToggleImage = Add<Text>(scene, "IconState", top, item->HideSprite);
  AddButton(scene, "Delete", "Delete", top)->Bind("LightPropsUIItem.DeleteThis", item, &LightPropsUIItem::DeleteThis);
  // Pointers to the item's Ref fields let the loop store each new slider. The order has to match
  // names, or a slider marked "R" would end up as the green one.
  Ref<Slider>* rgb[3] = {&item->RSlider, &item->GSlider, &item->BSlider};
  const char* names[3] = {"R", "G", "B"};
  for (int i = 0; i < 3; ++i) {
    // Whole steps from 0 to 255, and all three start at 255, which together is white.
    Slider* s = RowSlider(scene, names[i], t->GetTransform(), 0, 255, 255, true);
    // All three sliders call the same handler, so a change of one channel is handled as a change
    // of the whole colour.
    s->Bind("LightPropsUIItem.HandleColor", item, &LightPropsUIItem::HandleColor);
    *rgb[i] = s;
  }
  // Starts at 3, the range that BuildProps gives the light template; change the two together, or a
  // new row would show a range its light does not have. The lower end of 0.1 keeps the range above
  // zero.
  item->RangeSlider = RowSlider(scene, "Range", t->GetTransform(), 0.1f, 20.0f, 3.0f, false);
  item->RangeSlider->Bind("LightPropsUIItem.HandleRange", item, &LightPropsUIItem::HandleRange);
  item->IntensitySlider = RowSlider(scene, "Intensity", t->GetTransform(), 0.0f, 8.0f, 1.0f, false);
  item->IntensitySlider->Bind("LightPropsUIItem.HandleIntensity", item, &LightPropsUIItem::HandleIntensity);
  return t;
}

}  // namespace

// Needs the props handler and the panel switcher on "Stage/Logic", the switcher's BoxesGroup, a
// parent above the logic object and "Canvas/Stage". They are checked together before anything is
// made, so a failure adds nothing to the scene.
void BuildProps(AppContext& ctx) {
  Scene& scene = ctx.scene;
  SceneObject* logic = scene.Find("Stage/Logic");
  PropsHandler* h = logic ? logic->GetComponent<PropsHandler>() : nullptr;
  PanelSwitcher* panels = logic ? logic->GetComponent<PanelSwitcher>() : nullptr;
  Transform* stage_root = logic ? logic->GetTransform()->Parent() : nullptr;
  SceneObject* stage = stage_root ? stage_root->Owner() : nullptr;
  SceneObject* stage_panel = scene.FindInactive("Canvas/Stage");
  if (!h || !panels || !panels->BoxesGroup || !stage || !stage_panel) {
    Log::Error("Props panel not built: the stage area has no props handler or boxes");
    return;
  }
  // Objects here get their layer by number, so the name "Props" must stand for kPropsLayer.
  if (Layers::NameToLayer("Props") < 0) Layers::Define(kPropsLayer, "Props");
  h->PropsParent = scene.CreateObject("Props", stage->GetTransform())->GetTransform();
  SceneObject* templates = scene.CreateObject("PropTemplates", stage->GetTransform());
  // The inactive parent keeps the templates from being drawn or run while their own active flags
  // stay on. A copy placed under "Stage/Props" is therefore visible without being switched on.
  templates->SetActive(false);
  Transform* tt = templates->GetTransform();

  SceneObject* sprite = scene.CreateObject("Picture", tt);
  // Has no sprite yet, because the picture is chosen later.
  sprite->AddComponent<SpriteRenderer>();
  sprite->SetLayer(kPropsLayer);
  h->SpriteObject = sprite;

  SceneObject* light_obj = scene.CreateObject("Point Light", tt);
  auto* light = light_obj->AddComponent<Light>();
  light->SetType(LightType::Point);
  light->SetRange(3.0f);
  light->SetShadows(LightShadows::None);
  // The icon is a child, so it moves with the light and can be hidden without turning the light
  // off.
  SceneObject* icon = scene.CreateObject("Icon", light_obj->GetTransform());
  icon->GetTransform()->SetLocalScale(Vector3(0.5f));
  auto icon_tex = LightIcon();
  // The rectangle covers the whole texture, and is read from its size so that LightIcon can change
  // its resolution freely.
  icon->AddComponent<SpriteRenderer>()->SetSprite(
      Sprite::Create(icon_tex, Rect(0, 0, static_cast<float>(icon_tex->Width()), static_cast<float>(icon_tex->Height()))));
  h->LightPropsObject = light_obj;

  h->PropsUIItemTemplate = PropRowTemplate(scene);
  h->LightPropsUIItemTemplate = LightRowTemplate(scene);

  SceneObject* box = MakeBox(scene, panels->BoxesGroup.Get(), "PropsBox", "Props");
  panels->PropsBox = box;
  Transform* p = box->GetTransform();
  // Captures by reference, which is fine because it is called only while this function runs. The
  // press handler it binds uses pb and not the lambda.
  auto button_for = [&](Transform* row, SceneObject* templ, bool effect) {
    // The template's name becomes both the button's object name and its caption, so renaming a
    // template changes what the user reads and the button's path.
    auto* b = AddButton(scene, templ->Name(), templ->Name(), row);
    auto* pb = b->Owner()->AddComponent<PropsButton>();
    pb->ThisTemplate = templ;
    pb->IsEffect = effect;
    b->Bind("PropsButton.GenerateThisProps", pb, &PropsButton::GenerateThisProps);
  };
  Transform* objects = Row(scene, "Objects", p);
  button_for(objects, MeshProp(scene, "Cube", tt, Mesh::CreateCube(), Color(0.8f, 0.5f, 0.3f, 1), Vector3(0.3f)), false);
  button_for(objects, MeshProp(scene, "Ball", tt, Mesh::CreateSphere(), Color(0.3f, 0.6f, 0.9f, 1), Vector3(0.3f)), false);
  button_for(objects, MeshProp(scene, "Pillar", tt, Mesh::CreateCube(), Color(0.85f, 0.85f, 0.8f, 1), Vector3(0.25f, 1.2f, 0.25f)),
             false);
  Transform* effects = Row(scene, "Effects", p);
  // The list is a temporary that lives until the loop ends, and EffectProp has stored the particle
  // settings by then. An empty list leaves the row without buttons.
  for (const EffectTemplate& e : ReadEffects()) button_for(effects, EffectProp(scene, tt, e), true);

  Transform* files = Row(scene, "Add", p);
  AddButton(scene, "Glb", "GLB model", files)->Bind("PropsHandler.ImportGlb", h, &PropsHandler::ImportGlb);
  AddButton(scene, "Picture", "Picture", files)->Bind("PropsHandler.ImportPictureProps", h, &PropsHandler::ImportPictureProps);
  Transform* more = Row(scene, "More", p);
  AddButton(scene, "Ground", "Ground picture", more)
      ->Bind("PropsHandler.GeneratePictureGround", h, &PropsHandler::GeneratePictureGround);
  AddButton(scene, "Light", "Light", more)->Bind("PropsHandler.GenerateLightProps", h, &PropsHandler::GenerateLightProps);
  // The dash stands for no selection.
  h->SelectedText = Add<Text>(scene, "Selected", p, "-");
  // Starts empty: rows are made later from the two row templates.
  h->PropsUIParent = Group(scene, "List", p);

  AddButton(scene, "ShowProps", "Props", stage_panel->GetTransform())
      ->Bind("PanelSwitcher.ShowPropsArea", panels, &PanelSwitcher::ShowPropsArea);
}

}  // namespace app
}  // namespace tv
