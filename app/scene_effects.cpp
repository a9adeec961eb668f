// The effects area: the post-processing stack and the camera filters on the
// main camera, the switchboard with one switch and slider area per effect,
// the built-in presets and the favourites.
//
// Controls live in "Canvas/Stage/BoxesPanel/Boxes/EffectBox" (opened by the
// app bar's "Effects" button) when the stage area built its box area, else
// in a panel "Canvas/EffectsPanel" of their own.
#include <string>

#include "app/app_scene.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/effects/camera_filters.h"
#include "platform/render/effects/post_process_stack.h"
#include "platform/ui.h"
#include "stage/effect_handler.h"
#include "stage/effect_preset_button.h"
#include "stage/effect_sliders.h"
#include "stage/favorite_post_effects.h"
#include "stage/panel_switcher.h"

namespace tv::app {

namespace {

struct EffectArea {
  Toggle* toggle = nullptr;
  SceneObject* content = nullptr;
};

// The effect's switch and, below it, its slider area (hidden while off).
EffectArea AddEffectArea(AppContext& ctx, Transform* list, const std::string& name, const std::string& caption,
                         EffectHandler* handler, void (EffectHandler::*toggle_method)()) {
  EffectArea a;
  a.toggle = ctx.scene.CreateObject(name + "Toggle", list)->AddComponent<Toggle>();
  a.toggle->caption = caption;
  a.toggle->Bind("EffectHandler.Toggle" + name, handler, toggle_method);
  a.content = ctx.scene.CreateObject(name + "Content", list);
  auto* group = a.content->AddComponent<Panel>();
  group->padding = 4.0f;
  group->background = Color(0.18f, 0.18f, 0.21f, 0.9f);
  a.content->SetActive(false);
  return a;
}

template <typename P>
Slider* AddSlider(AppContext& ctx, SceneObject* content, const std::string& name, const std::string& caption, float lo,
                  float hi, bool whole, float value, const std::string& label, P* panel, void (P::*method)()) {
  auto* s = ctx.scene.CreateObject(name, content->GetTransform())->AddComponent<Slider>();
  s->caption = caption;
  s->SetRange(lo, hi);
  s->SetWholeNumbers(whole);
  s->SetValueWithoutNotify(value);
  s->Bind(label, panel, method);
  return s;
}

template <typename P>
void AddReload(AppContext& ctx, SceneObject* content, const std::string& label, P* panel, void (P::*method)()) {
  auto* b = ctx.scene.CreateObject("Reload", content->GetTransform())->AddComponent<Button>("Reset");
  b->Bind(label, panel, method);
}

template <typename F>
F* AddFilter(SceneObject* host) {
  auto* f = host->AddComponent<F>();
  f->SetEnabled(false);
  return f;
}

// The built-in presets, by button caption.
std::vector<std::pair<std::string, PostEffectsData>> Presets() {
  std::vector<std::pair<std::string, PostEffectsData>> p;
  PostEffectsData soft;
  soft.ToneMappingACES = true;
  soft.Bloom = {true, 0.3f, 0.75f};
  soft.Vibrance = {true, 0.3f};
  p.emplace_back("Soft glow", soft);
  PostEffectsData manga;
  manga.Manga = {true, 3.5f};
  manga.Sigmoid = {true, 8.5f};
  manga.MangaFlash = {true, 1.0f, 1.0f, 0.5f, 0.5f, 0.6f};
  p.emplace_back("Manga", manga);
  PostEffectsData tv;
  tv.Vintage = {true, 3.0f};
  tv.Chromatical = {true, 0.6f, 1.0f};
  p.emplace_back("Retro TV", tv);
  PostEffectsData film;
  film.OldMovie = {true, 1.0f};
  film.Contrast = {true, 1.2f};
  p.emplace_back("Old film", film);
  PostEffectsData storm;
  storm.Rain = {true, 1.0f, 0.5f, 0.12f, 1.5f, 0.275f, 0.05f, 1.0f};
  storm.Vibrance = {true, -0.3f};
  storm.Contrast = {true, 1.15f};
  p.emplace_back("Storm", storm);
  PostEffectsData game;
  game.EightBits = {true, 0.1018792f, 200};
  game.Outline = {true, Color32(0, 0, 0, 230), 2.0f};
  p.emplace_back("8-bit", game);
  return p;
}

}  // namespace

void BuildEffects(AppContext& ctx) {
  // The stack and the filters sit on the main camera; without one yet they
  // wait on an object of their own for the main camera to appear.
  Camera* cam = Camera::Main();
  if (!cam) cam = ctx.scene.FindObjectOfType<Camera>();
  SceneObject* host = cam ? cam->Owner() : ctx.scene.CreateObject("PostEffects");

  SceneObject* root = ctx.scene.CreateObject("Effects");
  auto* handler = root->AddComponent<EffectHandler>();
  auto* favorites = root->AddComponent<FavoritePostEffects>();
  handler->PostStack = host->AddComponent<PostProcessStack>();
  handler->AsciiFilter = AddFilter<AsciiFilter>(host);
  handler->BlizzardFilter = AddFilter<BlizzardFilter>(host);
  handler->BrokenScreenFilter = AddFilter<BrokenScreenFilter>(host);
  handler->ChromaticalFilter = AddFilter<ChromaticalFilter>(host);
  handler->CrosshatchFilter = AddFilter<CrosshatchFilter>(host);
  handler->EightBitsFilter = AddFilter<EightBitsFilter>(host);
  handler->GlitchFilter = AddFilter<GlitchFilter>(host);
  handler->LinesFilter = AddFilter<LinesFilter>(host);
  handler->MangaFlashFilter = AddFilter<MangaFlashFilter>(host);
  handler->MangaFilter = AddFilter<MangaFilter>(host);
  handler->OilPaintFilter = AddFilter<OilPaintFilter>(host);
  handler->OldMovieFilter = AddFilter<OldMovieFilter>(host);
  handler->RainFilter = AddFilter<RainFilter>(host);
  handler->RGBFilter = AddFilter<RGBFilter>(host);
  handler->SepiaFilter = AddFilter<SepiaFilter>(host);
  handler->SigmoidFilter = AddFilter<SigmoidFilter>(host);
  handler->VintageFilter = AddFilter<VintageFilter>(host);

  // The effects box opens in the stage panel's box area, from the app bar;
  // a scene without that area gets a panel of its own.
  PanelSwitcher* switcher = ctx.scene.FindObjectOfType<PanelSwitcher>();
  Transform* boxes = switcher ? switcher->BoxesGroup.Get() : nullptr;
  Transform* bar = ctx.canvas ? ctx.canvas->Find("AppBar") : nullptr;
  SceneObject* panel_obj = nullptr;
  if (boxes && bar) {
    panel_obj = ctx.scene.CreateObject("EffectBox", boxes);
    panel_obj->AddComponent<Panel>()->background = Color(0, 0, 0, 0);
    ctx.scene.CreateObject("Title", panel_obj->GetTransform())->AddComponent<Text>("Effects")->bold = true;
    switcher->EffectBox = panel_obj;
    auto* open_box = ctx.scene.CreateObject("Effects", bar)->AddComponent<Button>("Effects");
    open_box->Bind("PanelSwitcher.ShowEffect", switcher, &PanelSwitcher::ShowEffect);
    panel_obj->SetActive(false);
  } else {
    panel_obj = ctx.scene.CreateObject("EffectsPanel", ctx.canvas);
    panel_obj->AddComponent<Panel>(PanelSide::Right)->title = "Effects";
  }
  Transform* list = panel_obj->GetTransform();

  auto* reset = ctx.scene.CreateObject("ResetEffect", list)->AddComponent<Button>("All effects off");
  reset->Bind("EffectHandler.ResetEffect", handler, &EffectHandler::ResetEffect);

  // Presets.
  SceneObject* presets = ctx.scene.CreateObject("Presets", list);
  presets->AddComponent<Panel>();
  int i = 0;
  Transform* row = nullptr;
  for (auto& [caption, data] : Presets()) {
    if (i % 3 == 0) {
      SceneObject* r = ctx.scene.CreateObject("Row" + std::to_string(i / 3), presets->GetTransform());
      r->AddComponent<Panel>()->direction = LayoutDirection::Horizontal;
      row = r->GetTransform();
    }
    SceneObject* o = ctx.scene.CreateObject("Preset" + std::to_string(i++), row);
    auto* preset = o->AddComponent<EffectPresetButton>(PostEffectsDataToJson(data));
    o->AddComponent<Button>(caption)->Bind("EffectPresetButton.Apply", preset, &EffectPresetButton::Apply);
  }

  // Favourites: the naming dialog and the buttons.
  SceneObject* fav = ctx.scene.CreateObject("Favorites", list);
  fav->AddComponent<Panel>();
  auto* open = ctx.scene.CreateObject("OpenFavoriteModal", fav->GetTransform())->AddComponent<Button>("Save as favourite");
  Ref<FavoritePostEffects> fav_ref(favorites);
  open->Bind("FavoritePostEffects.HandleFavoriteModal(true)", [fav_ref] {
    if (FavoritePostEffects* f = fav_ref.Get()) f->HandleFavoriteModal(true);
  });
  SceneObject* modal = ctx.scene.CreateObject("FavoriteModal", fav->GetTransform());
  modal->AddComponent<Panel>()->padding = 4.0f;
  auto* name = ctx.scene.CreateObject("FavoriteNameInput", modal->GetTransform())->AddComponent<InputField>();
  name->placeholder = "Favourite name";
  name->characterLimit = 120;
  name->BindValueChanged("FavoritePostEffects.HandleNameInputChange", favorites,
                         &FavoritePostEffects::HandleNameInputChange);
  SceneObject* buttons = ctx.scene.CreateObject("Buttons", modal->GetTransform());
  buttons->AddComponent<Panel>()->direction = LayoutDirection::Horizontal;
  auto* add = ctx.scene.CreateObject("AddButton", buttons->GetTransform())->AddComponent<Button>("Add");
  add->Bind("FavoritePostEffects.Add", favorites, &FavoritePostEffects::Add);
  add->SetInteractable(false);
  auto* cancel = ctx.scene.CreateObject("Cancel", buttons->GetTransform())->AddComponent<Button>("Cancel");
  cancel->Bind("FavoritePostEffects.HandleFavoriteModal(false)", [fav_ref] {
    if (FavoritePostEffects* f = fav_ref.Get()) f->HandleFavoriteModal(false);
  });
  modal->SetActive(false);
  SceneObject* area = ctx.scene.CreateObject("FavoriteArea", fav->GetTransform());
  area->AddComponent<Panel>();

  SceneObject* templ = ctx.scene.CreateTemplate("FavoriteButton");
  templ->AddComponent<Panel>()->direction = LayoutDirection::Horizontal;
  auto* fav_button = templ->AddComponent<FavoritePostEffectsButton>();
  auto* apply = ctx.scene.CreateObject("Apply", templ->GetTransform())->AddComponent<Button>();
  apply->Bind("FavoritePostEffectsButton.Apply", fav_button, &FavoritePostEffectsButton::Apply);
  fav_button->ThisText = ctx.scene.CreateObject("Label", apply->Owner()->GetTransform())->AddComponent<Text>();
  auto* del = ctx.scene.CreateObject("Delete", templ->GetTransform())->AddComponent<Button>("Delete");
  del->preferredWidth = 72.0f;
  del->Bind("FavoritePostEffectsButton.Delete", fav_button, &FavoritePostEffectsButton::Delete);

  favorites->FavoriteModal = modal;
  favorites->FavoriteNameInput = name;
  favorites->AddButton = add;
  favorites->FavoriteAreaParent = area->GetTransform();
  favorites->FavoriteButtonTemplate = templ;

  // The switches, each followed by its slider area.
  auto* aces = ctx.scene.CreateObject("ToneMappingACESToggle", list)->AddComponent<Toggle>();
  aces->caption = "ACES tone mapping";
  aces->Bind("EffectHandler.ToggleToneMappingACES", handler, &EffectHandler::ToggleToneMappingACES);
  handler->ToneMappingACESToggle = aces;
  {
    auto* panel = root->AddComponent<BloomSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Bloom", "Bloom", handler, &EffectHandler::ToggleBloom);
    handler->BloomToggle = area.toggle;
    handler->BloomContent = area.content;
    handler->BloomSlider = panel;
    panel->IntensitySlider = AddSlider(ctx, area.content, "IntensitySlider", "Intensity", 0.0f, 2.0f, false, panel->_defaultIntensity, "BloomSlider.HandleIntensity", panel, &BloomSlider::HandleIntensity);
    panel->ThresholdSlider = AddSlider(ctx, area.content, "ThresholdSlider", "Threshold", 0.0f, 1.0f, false, panel->_defaultThreshold, "BloomSlider.HandleThreshold", panel, &BloomSlider::HandleThreshold);
    AddReload(ctx, area.content, "BloomSlider.Reload", panel, &BloomSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<VibranceSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Vibrance", "Vibrance", handler, &EffectHandler::ToggleVibrance);
    handler->VibranceToggle = area.toggle;
    handler->VibranceContent = area.content;
    handler->VibranceSlider = panel;
    panel->VibranceValueSlider = AddSlider(ctx, area.content, "VibranceValueSlider", "VibranceValue", -1.0f, 2.0f, false, panel->_defaultVibrance, "VibranceSlider.HandleVibrance", panel, &VibranceSlider::HandleVibrance);
    AddReload(ctx, area.content, "VibranceSlider.Reload", panel, &VibranceSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<ContrastSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Contrast", "Contrast", handler, &EffectHandler::ToggleContrast);
    handler->ContrastToggle = area.toggle;
    handler->ContrastContent = area.content;
    handler->ContrastSlider = panel;
    panel->ContrastValueSlider = AddSlider(ctx, area.content, "ContrastValueSlider", "ContrastValue", 0.0f, 2.0f, false, panel->_defaultContrast, "ContrastSlider.HandleContrast", panel, &ContrastSlider::HandleContrast);
    AddReload(ctx, area.content, "ContrastSlider.Reload", panel, &ContrastSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<BrightnessSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Brightness", "Brightness", handler, &EffectHandler::ToggleBrightness);
    handler->BrightnessToggle = area.toggle;
    handler->BrightnessContent = area.content;
    handler->BrightnessSlider = panel;
    panel->BrightnessValueSlider = AddSlider(ctx, area.content, "BrightnessValueSlider", "BrightnessValue", 0.0f, 2.0f, false, panel->_defaultBrightness, "BrightnessSlider.HandleBrightness", panel, &BrightnessSlider::HandleBrightness);
    AddReload(ctx, area.content, "BrightnessSlider.Reload", panel, &BrightnessSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<PixelateSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Pixelate", "Pixelate", handler, &EffectHandler::TogglePixelate);
    handler->PixelateToggle = area.toggle;
    handler->PixelateContent = area.content;
    handler->PixelateSlider = panel;
    panel->PixelateValueSlider = AddSlider(ctx, area.content, "PixelateValueSlider", "PixelateValue", 1.0f, 64.0f, false, panel->_defaultPixelate, "PixelateSlider.HandlePixelate", panel, &PixelateSlider::HandlePixelate);
    AddReload(ctx, area.content, "PixelateSlider.Reload", panel, &PixelateSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<ChromaticAberrationSlider>();
    EffectArea area = AddEffectArea(ctx, list, "ChromaticAberration", "Chromatic aberration", handler, &EffectHandler::ToggleChromaticAberration);
    handler->ChromaticAberrationToggle = area.toggle;
    handler->ChromaticAberrationContent = area.content;
    handler->ChromaticAberrationSlider = panel;
    panel->IntensitySlider = AddSlider(ctx, area.content, "IntensitySlider", "Intensity", 0.0f, 0.3f, false, panel->_defaultIntensity, "ChromaticAberrationSlider.HandleIntensity", panel, &ChromaticAberrationSlider::HandleIntensity);
    panel->SmoothingSlider = AddSlider(ctx, area.content, "SmoothingSlider", "Smoothing", 0.0f, 1.0f, false, panel->_defaultSmoothing, "ChromaticAberrationSlider.HandleSmoothness", panel, &ChromaticAberrationSlider::HandleSmoothness);
    AddReload(ctx, area.content, "ChromaticAberrationSlider.Reload", panel, &ChromaticAberrationSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<LensDirtSlider>();
    EffectArea area = AddEffectArea(ctx, list, "LensDirt", "Lens dirt", handler, &EffectHandler::ToggleLensDirt);
    handler->LensDirtToggle = area.toggle;
    handler->LensDirtContent = area.content;
    handler->LensDirtSlider = panel;
    panel->IntensitySlider = AddSlider(ctx, area.content, "IntensitySlider", "Intensity", 0.0f, 3.0f, false, panel->_defaultIntensity, "LensDirtSlider.HandleIntensity", panel, &LensDirtSlider::HandleIntensity);
    panel->ThresholdSlider = AddSlider(ctx, area.content, "ThresholdSlider", "Threshold", 0.0f, 1.0f, false, panel->_defaultThreshold, "LensDirtSlider.HandleThreshold", panel, &LensDirtSlider::HandleThreshold);
    AddReload(ctx, area.content, "LensDirtSlider.Reload", panel, &LensDirtSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<SigmoidSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Sigmoid", "Sigmoid edge", handler, &EffectHandler::ToggleSigmoid);
    handler->SigmoidToggle = area.toggle;
    handler->SigmoidContent = area.content;
    handler->SigmoidSlider = panel;
    panel->GainSlider = AddSlider(ctx, area.content, "GainSlider", "Gain", 0.0f, 20.0f, false, panel->_defaultGain, "SigmoidSlider.HandleGain", panel, &SigmoidSlider::HandleGain);
    AddReload(ctx, area.content, "SigmoidSlider.Reload", panel, &SigmoidSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<MangaSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Manga", "Manga dots", handler, &EffectHandler::ToggleManga);
    handler->MangaToggle = area.toggle;
    handler->MangaContent = area.content;
    handler->MangaSlider = panel;
    panel->SizeSlider = AddSlider(ctx, area.content, "SizeSlider", "Size", 1.0f, 12.0f, false, panel->_defaultSize, "MangaSlider.HandleSize", panel, &MangaSlider::HandleSize);
    AddReload(ctx, area.content, "MangaSlider.Reload", panel, &MangaSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<MangaFlashSlider>();
    EffectArea area = AddEffectArea(ctx, list, "MangaFlash", "Manga flash", handler, &EffectHandler::ToggleMangaFlash);
    handler->MangaFlashToggle = area.toggle;
    handler->MangaFlashContent = area.content;
    handler->MangaFlashSlider = panel;
    panel->SizeSlider = AddSlider(ctx, area.content, "SizeSlider", "Size", 0.0f, 3.0f, false, panel->_defaultSize, "MangaFlashSlider.HandleSize", panel, &MangaFlashSlider::HandleSize);
    panel->SpeedSlider = AddSlider(ctx, area.content, "SpeedSlider", "Speed", 0.0f, 10.0f, false, panel->_defaultSpeed, "MangaFlashSlider.HandleSpeed", panel, &MangaFlashSlider::HandleSpeed);
    panel->PosXSlider = AddSlider(ctx, area.content, "PosXSlider", "PosX", 0.0f, 1.0f, false, panel->_defaultPosX, "MangaFlashSlider.HandlePosX", panel, &MangaFlashSlider::HandlePosX);
    panel->PosYSlider = AddSlider(ctx, area.content, "PosYSlider", "PosY", 0.0f, 1.0f, false, panel->_defaultPosY, "MangaFlashSlider.HandlePosY", panel, &MangaFlashSlider::HandlePosY);
    panel->IntensitySlider = AddSlider(ctx, area.content, "IntensitySlider", "Intensity", 0.0f, 1.0f, false, panel->_defaultIntensity, "MangaFlashSlider.HandleIntensity", panel, &MangaFlashSlider::HandleIntensity);
    AddReload(ctx, area.content, "MangaFlashSlider.Reload", panel, &MangaFlashSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<EightBitsSlider>();
    EffectArea area = AddEffectArea(ctx, list, "EightBits", "8-bit", handler, &EffectHandler::ToggleEightBits);
    handler->EightBitsToggle = area.toggle;
    handler->EightBitsContent = area.content;
    handler->EightBitsSlider = panel;
    panel->BrightnessSlider = AddSlider(ctx, area.content, "BrightnessSlider", "Brightness", -0.5f, 0.5f, false, panel->_defaultBrightness, "EightBitsSlider.HandleBrightness", panel, &EightBitsSlider::HandleBrightness);
    panel->ResolutionSlider = AddSlider(ctx, area.content, "ResolutionSlider", "Resolution", 32.0f, 1080.0f, false, static_cast<float>(panel->_defaultResolution), "EightBitsSlider.HandleResolution", panel, &EightBitsSlider::HandleResolution);
    AddReload(ctx, area.content, "EightBitsSlider.Reload", panel, &EightBitsSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<RGBSlider>();
    EffectArea area = AddEffectArea(ctx, list, "RGB", "Colour tint", handler, &EffectHandler::ToggleRGB);
    handler->RGBToggle = area.toggle;
    handler->RGBContent = area.content;
    handler->RGBSlider = panel;
    panel->RSlider = AddSlider(ctx, area.content, "RSlider", "R", 0.0f, 255.0f, true, panel->_defaultR, "RGBSlider.HandleColor", panel, &RGBSlider::HandleColor);
    panel->GSlider = AddSlider(ctx, area.content, "GSlider", "G", 0.0f, 255.0f, true, panel->_defaultG, "RGBSlider.HandleColor", panel, &RGBSlider::HandleColor);
    panel->BSlider = AddSlider(ctx, area.content, "BSlider", "B", 0.0f, 255.0f, true, panel->_defaultB, "RGBSlider.HandleColor", panel, &RGBSlider::HandleColor);
    panel->ASlider = AddSlider(ctx, area.content, "ASlider", "A", 0.0f, 255.0f, true, panel->_defaultA, "RGBSlider.HandleColor", panel, &RGBSlider::HandleColor);
    AddReload(ctx, area.content, "RGBSlider.Reload", panel, &RGBSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<SepiaSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Sepia", "Sepia", handler, &EffectHandler::ToggleSepia);
    handler->SepiaToggle = area.toggle;
    handler->SepiaContent = area.content;
    handler->SepiaSlider = panel;
    panel->FadeSlider = AddSlider(ctx, area.content, "FadeSlider", "Fade", 0.0f, 1.0f, false, panel->_defaultFade, "SepiaSlider.HandleFade", panel, &SepiaSlider::HandleFade);
    AddReload(ctx, area.content, "SepiaSlider.Reload", panel, &SepiaSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<AsciiSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Ascii", "Ascii", handler, &EffectHandler::ToggleAscii);
    handler->AsciiToggle = area.toggle;
    handler->AsciiContent = area.content;
    handler->AsciiSlider = panel;
    panel->ValueSlider = AddSlider(ctx, area.content, "ValueSlider", "Value", 0.25f, 4.0f, false, panel->_defaultValue, "AsciiSlider.HandleValue", panel, &AsciiSlider::HandleValue);
    panel->FadeSlider = AddSlider(ctx, area.content, "FadeSlider", "Fade", 0.0f, 1.0f, false, panel->_defaultFade, "AsciiSlider.HandleFade", panel, &AsciiSlider::HandleFade);
    AddReload(ctx, area.content, "AsciiSlider.Reload", panel, &AsciiSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<OilPaintSlider>();
    EffectArea area = AddEffectArea(ctx, list, "OilPaint", "Oil paint", handler, &EffectHandler::ToggleOilPaint);
    handler->OilPaintToggle = area.toggle;
    handler->OilPaintContent = area.content;
    handler->OilPaintSlider = panel;
    panel->ValueSlider = AddSlider(ctx, area.content, "ValueSlider", "Value", 0.2f, 4.0f, false, panel->_defaultValue, "OilPaintSlider.HandleValue", panel, &OilPaintSlider::HandleValue);
    AddReload(ctx, area.content, "OilPaintSlider.Reload", panel, &OilPaintSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<LinesSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Lines", "Drawn lines", handler, &EffectHandler::ToggleLines);
    handler->LinesToggle = area.toggle;
    handler->LinesContent = area.content;
    handler->LinesSlider = panel;
    panel->NumberSlider = AddSlider(ctx, area.content, "NumberSlider", "Number", 0.2f, 4.0f, false, panel->_defaultNumber, "LinesSlider.HandleNumber", panel, &LinesSlider::HandleNumber);
    panel->RandomSlider = AddSlider(ctx, area.content, "RandomSlider", "Random", 0.0f, 2.0f, false, panel->_defaultRandom, "LinesSlider.HandleRandom", panel, &LinesSlider::HandleRandom);
    AddReload(ctx, area.content, "LinesSlider.Reload", panel, &LinesSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<CrosshatchSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Crosshatch", "Crosshatch", handler, &EffectHandler::ToggleCrosshatch);
    handler->CrosshatchToggle = area.toggle;
    handler->CrosshatchContent = area.content;
    handler->CrosshatchSlider = panel;
    panel->WidthSlider = AddSlider(ctx, area.content, "WidthSlider", "Width", 0.5f, 8.0f, false, panel->_defaultWidth, "CrosshatchSlider.HandleWidth", panel, &CrosshatchSlider::HandleWidth);
    AddReload(ctx, area.content, "CrosshatchSlider.Reload", panel, &CrosshatchSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<VintageSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Vintage", "Vintage TV", handler, &EffectHandler::ToggleVintage);
    handler->VintageToggle = area.toggle;
    handler->VintageContent = area.content;
    handler->VintageSlider = panel;
    panel->DistortionSlider = AddSlider(ctx, area.content, "DistortionSlider", "Distortion", 0.0f, 10.0f, false, panel->_defaultDistortion, "VintageSlider.HandleDistortion", panel, &VintageSlider::HandleDistortion);
    AddReload(ctx, area.content, "VintageSlider.Reload", panel, &VintageSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<OldMovieSlider>();
    EffectArea area = AddEffectArea(ctx, list, "OldMovie", "Old movie", handler, &EffectHandler::ToggleOldMovie);
    handler->OldMovieToggle = area.toggle;
    handler->OldMovieContent = area.content;
    handler->OldMovieSlider = panel;
    panel->DistortionSlider = AddSlider(ctx, area.content, "DistortionSlider", "Distortion", 0.0f, 3.0f, false, panel->_defaultOldMovie, "OldMovieSlider.HandleDistortion", panel, &OldMovieSlider::HandleDistortion);
    AddReload(ctx, area.content, "OldMovieSlider.Reload", panel, &OldMovieSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<BrokenScreenSlider>();
    EffectArea area = AddEffectArea(ctx, list, "BrokenScreen", "Broken screen", handler, &EffectHandler::ToggleBrokenScreen);
    handler->BrokenScreenToggle = area.toggle;
    handler->BrokenScreenContent = area.content;
    handler->BrokenScreenSlider = panel;
    panel->FadeSlider = AddSlider(ctx, area.content, "FadeSlider", "Fade", 0.0f, 1.0f, false, panel->_defaultFade, "BrokenScreenSlider.HandleFade", panel, &BrokenScreenSlider::HandleFade);
    panel->ShadowSlider = AddSlider(ctx, area.content, "ShadowSlider", "Shadow", 0.0f, 2.0f, false, panel->_defaultShadow, "BrokenScreenSlider.HandleShadow", panel, &BrokenScreenSlider::HandleShadow);
    AddReload(ctx, area.content, "BrokenScreenSlider.Reload", panel, &BrokenScreenSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<BlizzardSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Blizzard", "Blizzard", handler, &EffectHandler::ToggleBlizzard);
    handler->BlizzardToggle = area.toggle;
    handler->BlizzardContent = area.content;
    handler->BlizzardSlider = panel;
    panel->SpeedSlider = AddSlider(ctx, area.content, "SpeedSlider", "Speed", 0.0f, 5.0f, false, panel->_defaultSpeed, "BlizzardSlider.HandleSpeed", panel, &BlizzardSlider::HandleSpeed);
    panel->SizeSlider = AddSlider(ctx, area.content, "SizeSlider", "Size", 0.2f, 4.0f, false, panel->_defaultSize, "BlizzardSlider.HandleSize", panel, &BlizzardSlider::HandleSize);
    panel->FadeSlider = AddSlider(ctx, area.content, "FadeSlider", "Fade", 0.0f, 1.0f, false, panel->_defaultFade, "BlizzardSlider.HandleFade", panel, &BlizzardSlider::HandleFade);
    AddReload(ctx, area.content, "BlizzardSlider.Reload", panel, &BlizzardSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<RainSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Rain", "Rain", handler, &EffectHandler::ToggleRain);
    handler->RainToggle = area.toggle;
    handler->RainContent = area.content;
    handler->RainSlider = panel;
    panel->FadeSlider = AddSlider(ctx, area.content, "FadeSlider", "Fade", 0.0f, 1.0f, false, panel->_defaultFade, "RainSlider.HandleFade", panel, &RainSlider::HandleFade);
    panel->IntensitySlider = AddSlider(ctx, area.content, "IntensitySlider", "Intensity", 0.0f, 1.0f, false, panel->_defaultIntensity, "RainSlider.HnaldeIntensity", panel, &RainSlider::HnaldeIntensity);
    panel->DirectionXSlider = AddSlider(ctx, area.content, "DirectionXSlider", "DirectionX", -1.0f, 1.0f, false, panel->_defaultDirectionX, "RainSlider.HandleDirectionX", panel, &RainSlider::HandleDirectionX);
    panel->SizeSlider = AddSlider(ctx, area.content, "SizeSlider", "Size", 0.3f, 4.0f, false, panel->_defaultSize, "RainSlider.HandleSize", panel, &RainSlider::HandleSize);
    panel->SpeedSlider = AddSlider(ctx, area.content, "SpeedSlider", "Speed", 0.0f, 2.0f, false, panel->_defaultSpeed, "RainSlider.HandleSpeed", panel, &RainSlider::HandleSpeed);
    panel->DistortionSlider = AddSlider(ctx, area.content, "DistortionSlider", "Distortion", 0.0f, 0.5f, false, panel->_defaultDistortion, "RainSlider.HandleDistortion", panel, &RainSlider::HandleDistortion);
    panel->StormFlashOnOffSlider = AddSlider(ctx, area.content, "StormFlashOnOffSlider", "StormFlashOnOff", 0.0f, 1.0f, false, panel->_defaultStormFlashOnOff, "RainSlider.HandleStormFlashOnOff", panel, &RainSlider::HandleStormFlashOnOff);
    AddReload(ctx, area.content, "RainSlider.Reload", panel, &RainSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<GlitchSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Glitch", "Glitch", handler, &EffectHandler::ToggleGlitch);
    handler->GlitchToggle = area.toggle;
    handler->GlitchContent = area.content;
    handler->GlitchSlider = panel;
    panel->ValueSlider = AddSlider(ctx, area.content, "ValueSlider", "Value", 0.0f, 2.0f, false, panel->_defaultValue, "GlitchSlider.HandleValue", panel, &GlitchSlider::HandleValue);
    AddReload(ctx, area.content, "GlitchSlider.Reload", panel, &GlitchSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<ChromaticalSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Chromatical", "Chromatical TV", handler, &EffectHandler::ToggleChromatical);
    handler->ChromaticalToggle = area.toggle;
    handler->ChromaticalContent = area.content;
    handler->ChromaticalSlider = panel;
    panel->IntensitySlider = AddSlider(ctx, area.content, "IntensitySlider", "Intensity", 0.0f, 3.0f, false, panel->_defaultIntensity, "ChromaticalSlider.HandleIntensity", panel, &ChromaticalSlider::HandleIntensity);
    panel->SpeedSlider = AddSlider(ctx, area.content, "SpeedSlider", "Speed", 0.0f, 5.0f, false, panel->_defaultSpeed, "ChromaticalSlider.HandleSpeed", panel, &ChromaticalSlider::HandleSpeed);
    AddReload(ctx, area.content, "ChromaticalSlider.Reload", panel, &ChromaticalSlider::Reload);
  }
  {
    auto* panel = root->AddComponent<OutlineSlider>();
    EffectArea area = AddEffectArea(ctx, list, "Outline", "Outline", handler, &EffectHandler::ToggleOutline);
    handler->OutlineToggle = area.toggle;
    handler->OutlineContent = area.content;
    handler->OutlineSlider = panel;
    panel->RSlider = AddSlider(ctx, area.content, "RSlider", "R", 0.0f, 255.0f, true, panel->_defaultR, "OutlineSlider.HandleColor", panel, &OutlineSlider::HandleColor);
    panel->GSlider = AddSlider(ctx, area.content, "GSlider", "G", 0.0f, 255.0f, true, panel->_defaultG, "OutlineSlider.HandleColor", panel, &OutlineSlider::HandleColor);
    panel->BSlider = AddSlider(ctx, area.content, "BSlider", "B", 0.0f, 255.0f, true, panel->_defaultB, "OutlineSlider.HandleColor", panel, &OutlineSlider::HandleColor);
    panel->BlurSlider = AddSlider(ctx, area.content, "BlurSlider", "Blur", 0.0f, 5.0f, false, panel->_defaultBlur, "OutlineSlider.HandleBlur", panel, &OutlineSlider::HandleBlur);
    AddReload(ctx, area.content, "OutlineSlider.Reload", panel, &OutlineSlider::Reload);
  }
}

}  // namespace tv::app
