// The effects area: the post-processing stack and the camera filters on the
// main camera, the switchboard with one switch and slider area per effect,
// the built-in presets and the favourites.
//
// Controls live in "Canvas/Stage/BoxesPanel/Boxes/EffectBox" (opened by the
// app bar's "Effects" button) when the stage area built its box area, else
// in a panel "Canvas/EffectsPanel" of their own.
#include <string>

#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/effects/camera_filters.h"
#include "platform/render/effects/post_process_stack.h"
#include "platform/ui.h"
#include "stage/effects/effect_handler.h"
#include "stage/effects/effect_preset_button.h"
#include "stage/effects/effect_sliders.h"
#include "stage/effects/favorite_post_effects.h"
#include "stage/shell/panel_switcher.h"

namespace tv::app {

namespace {

// An effect's slider panel (a component on `root`), its switch and, below
// the switch, its slider area (hidden while off); the three go into the
// handler's fields for the effect.
template <typename P>
struct Effect {
  // Plain pointers for use while the controls are being built; the lasting references are the Refs
  // in the handler.
  P* panel = nullptr;
  SceneObject* content = nullptr;
};

// P is deduced from panel_field, so the field passed in decides which slider component is created.
// The toggle and content fields have the same type for every effect, so passing another effect's
// field there still compiles; check those arguments by eye when copying a block.
template <typename P>
Effect<P> AddEffect(AppContext& ctx, SceneObject* root, Transform* list, const std::string& name,
                    const std::string& caption, EffectHandler* handler, void (EffectHandler::*toggle_method)(),
                    Ref<Toggle> EffectHandler::*toggle_field, Ref<SceneObject> EffectHandler::*content_field,
                    Ref<P> EffectHandler::*panel_field) {
  // The component goes on the shared root rather than on the content object, so hiding the slider
  // area does not deactivate it.
  P* panel = root->AddComponent<P>();
  // The toggle is created before the content, which puts each switch directly above its own slider
  // area in the list.
  auto* toggle = Add<Toggle>(ctx.scene, name + "Toggle", list);
  toggle->caption = caption;
  // The name yields both object names and the label: "Bloom" gives "BloomToggle", "BloomContent"
  // and "EffectHandler.ToggleBloom". It has to match the method's name for the label to be true,
  // as the compiler compares only the method pointer.
  toggle->Bind("EffectHandler.Toggle" + name, handler, toggle_method);
  SceneObject* content = ctx.scene.CreateObject(name + "Content", list);
  auto* group = content->AddComponent<Panel>();
  group->padding = 4.0f;
  group->background = Color(0.18f, 0.18f, 0.21f, 1.0f);
  content->SetActive(false);
  // The pointers to members pick which of the handler's fields are filled, so one function serves
  // every effect with a slider area.
  handler->*toggle_field = toggle;
  handler->*content_field = content;
  handler->*panel_field = panel;
  return {panel, content};
}

// Unlike the slider helper of the capture area, this one also binds the callback. P is deduced
// from both panel and method, so a method of another slider class does not compile; the label is
// free text and gets no such check.
template <typename P>
Slider* AddSlider(AppContext& ctx, SceneObject* content, const std::string& name, const std::string& caption, float lo,
                  float hi, float value, const std::string& label, P* panel, void (P::*method)(), bool whole = false) {
  // The start value goes in while the slider has no callback yet, so setting it cannot run the
  // panel's method.
  auto* s = MakeSlider(ctx.scene, name, content->GetTransform(), lo, hi, value, whole);
  s->caption = caption;
  s->Bind(label, panel, method);
  return s;
}

// Called after an effect's sliders have been added, so the button ends up below them. The object
// is named "Reload" after the method, while the user reads "Reset".
template <typename P>
void AddReload(AppContext& ctx, SceneObject* content, const std::string& label, P* panel, void (P::*method)()) {
  AddButton(ctx.scene, "Reload", "Reset", content->GetTransform())->Bind(label, panel, method);
}

// Creates the filter switched off, so building the scene leaves the picture unchanged until an
// effect is turned on.
template <typename F>
F* AddFilter(SceneObject* host) {
  auto* f = host->AddComponent<F>();
  f->SetEnabled(false);
  return f;
}

// The built-in presets, by button caption.
std::vector<std::pair<std::string, PostEffectsData>> Presets() {
  // The list order is the order of the buttons. Each preset names only the effects it wants and
  // leaves the rest at the defaults of PostEffectsData.
  std::vector<std::pair<std::string, PostEffectsData>> p;
  PostEffectsData soft;
  soft.ToneMappingACES = true;
  // The groups are filled by position, with the on switch first and the amounts after it.
  // Reordering the members of such a group would change what these numbers mean, often without a
  // compile error.
  soft.Bloom = {true, 0.3f, 0.75f};
  soft.Vibrance = {true, 0.3f};
  p.emplace_back("Soft glow", soft);
  PostEffectsData manga;
  // The amounts fit the sliders built further down: 3.5 lies within the 1 to 12 of the manga dots,
  // and 8.5 within the 0 to 20 of the sigmoid gain.
  manga.Manga = {true, 3.5f};
  manga.Sigmoid = {true, 8.5f};
  // Five amounts follow the switch, as many as the manga flash has sliders.
  manga.MangaFlash = {true, 1.0f, 1.0f, 0.5f, 0.5f, 0.6f};
  p.emplace_back("Manga", manga);
  PostEffectsData tv;
  // 3.0 lies within the vintage distortion slider's 0 to 10.
  tv.Vintage = {true, 3.0f};
  tv.Chromatical = {true, 0.6f, 1.0f};
  p.emplace_back("Retro TV", tv);
  PostEffectsData film;
  film.OldMovie = {true, 1.0f};
  film.Contrast = {true, 1.2f};
  p.emplace_back("Old film", film);
  PostEffectsData storm;
  // Seven amounts follow the switch, one for each of the rain sliders.
  storm.Rain = {true, 1.0f, 0.5f, 0.12f, 1.5f, 0.275f, 0.05f, 1.0f};
  // A negative amount is valid here, as the vibrance slider runs from -1 to 2; the "Soft glow"
  // preset uses the same strength with the opposite sign.
  storm.Vibrance = {true, -0.3f};
  storm.Contrast = {true, 1.15f};
  p.emplace_back("Storm", storm);
  PostEffectsData game;
  // The 200 is the resolution, whose slider runs from 32 to 1080; the small fraction before it is
  // the brightness, which stays between -0.5 and 0.5.
  game.EightBits = {true, 0.1018792f, 200};
  // Black at alpha 230 of 255, about 90 percent opaque. The outline controls have sliders for R, G
  // and B but none for alpha, so a preset can set something here that the panel does not offer.
  game.Outline = {true, Color32(0, 0, 0, 230), 2.0f};
  p.emplace_back("8-bit", game);
  return p;
}

}  // namespace

// Looks up the camera, the canvas's app bar and the panel switcher instead of creating them. The
// areas that build those therefore have to run first, or this one takes its fallbacks: a host
// object and a panel of its own.
void BuildEffects(AppContext& ctx) {
  // The stack and the filters sit on the main camera; without one yet they
  // wait on an object of their own for the main camera to appear.
  Camera* cam = Camera::Main();
  // The main camera is preferred; failing that, any camera the search returns will do.
  if (!cam) cam = ctx.scene.FindObjectOfType<Camera>();
  // From here on the host is not null, so the stack and the filters are added the same way in
  // either case.
  SceneObject* host = cam ? cam->Owner() : ctx.scene.CreateObject("PostEffects");

  // The logic sits on an object of its own rather than in the effects panel, so closing the panel
  // does not deactivate the handler, the favourites or the slider components that AddEffect puts
  // here.
  SceneObject* root = ctx.scene.CreateObject("Effects");
  auto* handler = root->AddComponent<EffectHandler>();
  auto* favorites = root->AddComponent<FavoritePostEffects>();
  // The stack is added as it is, without the switching off that AddFilter does. Bloom, vibrance,
  // contrast, brightness, pixelate, chromatic aberration, lens dirt and outline get no filter
  // below, which leaves the stack to serve them.
  handler->PostStack = host->AddComponent<PostProcessStack>();
  // Each filter is stored in the handler field of the same name. A new filter effect needs a line
  // here as well as a switch block at the end of this function, plus its method and fields in
  // EffectHandler.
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
  // A scene without a switcher and a switcher without a box area both end up as a null here, so
  // one test covers the two cases.
  Transform* boxes = switcher ? switcher->BoxesGroup.Get() : nullptr;
  Transform* bar = ctx.canvas ? ctx.canvas->Find("AppBar") : nullptr;
  SceneObject* panel_obj = nullptr;
  // Both are needed: a box in the stage panel has no way to be opened without the app bar to carry
  // its button. The switcher needs no test of its own, because boxes can only be set when there is
  // one.
  if (boxes && bar) {
    panel_obj = MakeBox(ctx.scene, boxes, "EffectBox", "Effects");
    // The switcher has to know the box before its ShowEffect, bound on the next line, can have
    // something to show.
    switcher->EffectBox = panel_obj;
    AddButton(ctx.scene, "Effects", "Effects", bar)->Bind("PanelSwitcher.ShowEffect", switcher, &PanelSwitcher::ShowEffect);
  } else {
    // No opening button is made in this case, and the panel is not hidden here either.
    panel_obj = ctx.scene.CreateObject("EffectsPanel", ctx.canvas);
    panel_obj->AddComponent<Panel>(PanelSide::Right)->title = "Effects";
  }
  // Both cases meet here; everything below adds to this list without knowing which kind of panel
  // holds it. Controls appear in the order they are created.
  Transform* list = panel_obj->GetTransform();

  // Created first, so it stands at the top of the list, above the presets and the switches.
  auto* reset = ctx.scene.CreateObject("ResetEffect", list)->AddComponent<Button>("All effects off");
  reset->Bind("EffectHandler.ResetEffect", handler, &EffectHandler::ResetEffect);

  // Presets.
  SceneObject* presets = ctx.scene.CreateObject("Presets", list);
  presets->AddComponent<Panel>();
  // Counts the presets for both the row breaks and the object names.
  int i = 0;
  Transform* row = nullptr;
  // The loop keeps the returned list alive until it ends, so caption and data are valid only
  // inside the body. What has to last is handed to the components there.
  for (auto& [caption, data] : Presets()) {
    // Starts a new row at every third preset: the six presets give "Row0" with numbers 0 to 2 and
    // "Row1" with 3 to 5. The first pass has i at 0 and so creates a row before one is used.
    if (i % 3 == 0) {
      SceneObject* r = ctx.scene.CreateObject("Row" + std::to_string(i / 3), presets->GetTransform());
      r->AddComponent<Panel>()->direction = LayoutDirection::Horizontal;
      row = r->GetTransform();
    }
    // The counter moves on inside this expression: the object gets the current number, and after
    // this line i already belongs to the next preset.
    SceneObject* o = ctx.scene.CreateObject("Preset" + std::to_string(i++), row);
    // The preset is turned into JSON text once, while building, and the component is constructed
    // with that text instead of the struct.
    auto* preset = o->AddComponent<EffectPresetButton>(PostEffectsDataToJson(data));
    // The button sits on the same object as the preset component and calls it directly, so the two
    // go away together.
    o->AddComponent<Button>(caption)->Bind("EffectPresetButton.Apply", preset, &EffectPresetButton::Apply);
  }

  // Favourites: the naming dialog and the buttons.
  SceneObject* fav = ctx.scene.CreateObject("Favorites", list);
  fav->AddComponent<Panel>();
  auto* open = ctx.scene.CreateObject("OpenFavoriteModal", fav->GetTransform())->AddComponent<Button>("Save as favourite");
  // HandleFavoriteModal takes an argument, hence the lambdas for opening and cancelling. They hold
  // a Ref by value, because the component sits on the "Effects" object and not in the panel; if it
  // is gone, the click does nothing.
  Ref<FavoritePostEffects> fav_ref(favorites);
  open->Bind("FavoritePostEffects.HandleFavoriteModal(true)", [fav_ref] {
    if (FavoritePostEffects* f = fav_ref.Get()) f->HandleFavoriteModal(true);
  });
  // The dialog is part of the favourites group, placed between the opening button and the saved
  // favourites, and not a window over the screen.
  SceneObject* modal = ctx.scene.CreateObject("FavoriteModal", fav->GetTransform());
  modal->AddComponent<Panel>()->padding = 4.0f;
  auto* name = ctx.scene.CreateObject("FavoriteNameInput", modal->GetTransform())->AddComponent<InputField>();
  name->placeholder = "Favourite name";
  name->characterLimit = 120;
  // Runs when the text changes, not just when the name is confirmed, so the component can follow
  // the name as it is typed.
  name->BindValueChanged("FavoritePostEffects.HandleNameInputChange", favorites,
                         &FavoritePostEffects::HandleNameInputChange);
  SceneObject* buttons = ctx.scene.CreateObject("Buttons", modal->GetTransform());
  buttons->AddComponent<Panel>()->direction = LayoutDirection::Horizontal;
  auto* add = ctx.scene.CreateObject("AddButton", buttons->GetTransform())->AddComponent<Button>("Add");
  add->Bind("FavoritePostEffects.Add", favorites, &FavoritePostEffects::Add);
  // No name has been typed at this point, so there is nothing to add yet. The component receives
  // this button below and can enable it from its name callback.
  add->SetInteractable(false);
  auto* cancel = ctx.scene.CreateObject("Cancel", buttons->GetTransform())->AddComponent<Button>("Cancel");
  cancel->Bind("FavoritePostEffects.HandleFavoriteModal(false)", [fav_ref] {
    if (FavoritePostEffects* f = fav_ref.Get()) f->HandleFavoriteModal(false);
  });
  // Hidden once its contents are in place; the component gets it as FavoriteModal to show and hide
  // it.
  modal->SetActive(false);
  // Left empty here; it is the parent handed to the component for the favourites' buttons.
  SceneObject* area = ctx.scene.CreateObject("FavoriteArea", fav->GetTransform());
  area->AddComponent<Panel>();

  // The model for one saved favourite: a row with an apply button and a delete button. It is made
  // with CreateTemplate and given no parent, so it is not itself an entry of the list.
  SceneObject* templ = ctx.scene.CreateTemplate("FavoriteButton");
  templ->AddComponent<Panel>()->direction = LayoutDirection::Horizontal;
  // The bindings and the label below refer only to objects inside the template. Keep it so: a row
  // has to act on its own favourite, and a reference to something outside would be shared by every
  // row.
  auto* fav_button = templ->AddComponent<FavoritePostEffectsButton>();
  // Made without a caption, since the text differs for each favourite; it comes from the label
  // child, which the component reaches through ThisText.
  auto* apply = ctx.scene.CreateObject("Apply", templ->GetTransform())->AddComponent<Button>();
  apply->Bind("FavoritePostEffectsButton.Apply", fav_button, &FavoritePostEffectsButton::Apply);
  fav_button->ThisText = ctx.scene.CreateObject("Label", apply->Owner()->GetTransform())->AddComponent<Text>();
  auto* del = ctx.scene.CreateObject("Delete", templ->GetTransform())->AddComponent<Button>("Delete");
  del->preferredWidth = 72.0f;
  del->Bind("FavoritePostEffectsButton.Delete", fav_button, &FavoritePostEffectsButton::Delete);

  // The component gets its parts only here, once all of them exist. The callbacks bound above
  // depend on these fields, so a control added to the dialog has to be handed over here too if the
  // component uses it.
  favorites->FavoriteModal = modal;
  favorites->FavoriteNameInput = name;
  favorites->AddButton = add;
  // The parent and the template belong together: one says where a favourite's row goes, the other
  // what it is made from.
  favorites->FavoriteAreaParent = area->GetTransform();
  favorites->FavoriteButtonTemplate = templ;

  // The switches, each followed by its slider area.
  auto* aces = ctx.scene.CreateObject("ToneMappingACESToggle", list)->AddComponent<Toggle>();
  // Built by hand because AddEffect requires a slider component and a content area, and ACES has
  // neither; in the preset data it is likewise a plain on or off value.
  aces->caption = "ACES tone mapping";
  aces->Bind("EffectHandler.ToggleToneMappingACES", handler, &EffectHandler::ToggleToneMappingACES);
  handler->ToneMappingACESToggle = aces;
  {
    // Each effect has its own block so that the names panel and content can be used again. This
    // first one shows the pattern: create the switch, add one slider for each amount, then the
    // reset button.
    auto [panel, content] = AddEffect(ctx, root, list, "Bloom", "Bloom", handler, &EffectHandler::ToggleBloom,
                                      &EffectHandler::BloomToggle, &EffectHandler::BloomContent, &EffectHandler::BloomSlider);
    // The start value is read from the component's own default, so the number is kept in one
    // place. Slider names such as "IntensitySlider" come back in other effects; they stay apart
    // because each has its own content object as parent.
    panel->IntensitySlider = AddSlider(ctx, content, "IntensitySlider", "Intensity", 0.0f, 2.0f, panel->_defaultIntensity, "BloomSlider.HandleIntensity", panel, &BloomSlider::HandleIntensity);
    panel->ThresholdSlider = AddSlider(ctx, content, "ThresholdSlider", "Threshold", 0.0f, 1.0f, panel->_defaultThreshold, "BloomSlider.HandleThreshold", panel, &BloomSlider::HandleThreshold);
    AddReload(ctx, content, "BloomSlider.Reload", panel, &BloomSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Vibrance", "Vibrance", handler, &EffectHandler::ToggleVibrance,
                                      &EffectHandler::VibranceToggle, &EffectHandler::VibranceContent, &EffectHandler::VibranceSlider);
    // The range goes below zero, so the effect can work in either direction; 0 lies a third of the
    // way along the slider.
    panel->VibranceValueSlider = AddSlider(ctx, content, "VibranceValueSlider", "VibranceValue", -1.0f, 2.0f, panel->_defaultVibrance, "VibranceSlider.HandleVibrance", panel, &VibranceSlider::HandleVibrance);
    AddReload(ctx, content, "VibranceSlider.Reload", panel, &VibranceSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Contrast", "Contrast", handler, &EffectHandler::ToggleContrast,
                                      &EffectHandler::ContrastToggle, &EffectHandler::ContrastContent, &EffectHandler::ContrastSlider);
    // The presets stay close to the middle of this range, with 1.2 for "Old film" and 1.15 for
    // "Storm".
    panel->ContrastValueSlider = AddSlider(ctx, content, "ContrastValueSlider", "ContrastValue", 0.0f, 2.0f, panel->_defaultContrast, "ContrastSlider.HandleContrast", panel, &ContrastSlider::HandleContrast);
    AddReload(ctx, content, "ContrastSlider.Reload", panel, &ContrastSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Brightness", "Brightness", handler, &EffectHandler::ToggleBrightness,
                                      &EffectHandler::BrightnessToggle, &EffectHandler::BrightnessContent, &EffectHandler::BrightnessSlider);
    // Separate from the brightness of the 8-bit effect, which has its own slider with a range
    // around zero.
    panel->BrightnessValueSlider = AddSlider(ctx, content, "BrightnessValueSlider", "BrightnessValue", 0.0f, 2.0f, panel->_defaultBrightness, "BrightnessSlider.HandleBrightness", panel, &BrightnessSlider::HandleBrightness);
    AddReload(ctx, content, "BrightnessSlider.Reload", panel, &BrightnessSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Pixelate", "Pixelate", handler, &EffectHandler::TogglePixelate,
                                      &EffectHandler::PixelateToggle, &EffectHandler::PixelateContent, &EffectHandler::PixelateSlider);
    // The range begins at 1, so this slider cannot hand the component a zero. It is not limited to
    // whole numbers, so values between two sizes can arrive.
    panel->PixelateValueSlider = AddSlider(ctx, content, "PixelateValueSlider", "PixelateValue", 1.0f, 64.0f, panel->_defaultPixelate, "PixelateSlider.HandlePixelate", panel, &PixelateSlider::HandlePixelate);
    AddReload(ctx, content, "PixelateSlider.Reload", panel, &PixelateSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "ChromaticAberration", "Chromatic aberration", handler, &EffectHandler::ToggleChromaticAberration,
                                      &EffectHandler::ChromaticAberrationToggle, &EffectHandler::ChromaticAberrationContent, &EffectHandler::ChromaticAberrationSlider);
    // A much narrower range than the other intensities: the top is 0.3, against 2 for bloom and 3
    // for lens dirt.
    panel->IntensitySlider = AddSlider(ctx, content, "IntensitySlider", "Intensity", 0.0f, 0.3f, panel->_defaultIntensity, "ChromaticAberrationSlider.HandleIntensity", panel, &ChromaticAberrationSlider::HandleIntensity);
    // The field says Smoothing and the method Smoothness; the label follows the method, as with
    // the other sliders.
    panel->SmoothingSlider = AddSlider(ctx, content, "SmoothingSlider", "Smoothing", 0.0f, 1.0f, panel->_defaultSmoothing, "ChromaticAberrationSlider.HandleSmoothness", panel, &ChromaticAberrationSlider::HandleSmoothness);
    AddReload(ctx, content, "ChromaticAberrationSlider.Reload", panel, &ChromaticAberrationSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "LensDirt", "Lens dirt", handler, &EffectHandler::ToggleLensDirt,
                                      &EffectHandler::LensDirtToggle, &EffectHandler::LensDirtContent, &EffectHandler::LensDirtSlider);
    // The same two controls as bloom, but on a component of its own, so changing one effect leaves
    // the other's values alone. The intensity reaches 3 here instead of 2.
    panel->IntensitySlider = AddSlider(ctx, content, "IntensitySlider", "Intensity", 0.0f, 3.0f, panel->_defaultIntensity, "LensDirtSlider.HandleIntensity", panel, &LensDirtSlider::HandleIntensity);
    panel->ThresholdSlider = AddSlider(ctx, content, "ThresholdSlider", "Threshold", 0.0f, 1.0f, panel->_defaultThreshold, "LensDirtSlider.HandleThreshold", panel, &LensDirtSlider::HandleThreshold);
    AddReload(ctx, content, "LensDirtSlider.Reload", panel, &LensDirtSlider::Reload);
  }
  {
    // The first argument after the list serves the object names and the label, the second is only
    // shown to the user, so the caption can be reworded freely.
    auto [panel, content] = AddEffect(ctx, root, list, "Sigmoid", "Sigmoid edge", handler, &EffectHandler::ToggleSigmoid,
                                      &EffectHandler::SigmoidToggle, &EffectHandler::SigmoidContent, &EffectHandler::SigmoidSlider);
    panel->GainSlider = AddSlider(ctx, content, "GainSlider", "Gain", 0.0f, 20.0f, panel->_defaultGain, "SigmoidSlider.HandleGain", panel, &SigmoidSlider::HandleGain);
    AddReload(ctx, content, "SigmoidSlider.Reload", panel, &SigmoidSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Manga", "Manga dots", handler, &EffectHandler::ToggleManga,
                                      &EffectHandler::MangaToggle, &EffectHandler::MangaContent, &EffectHandler::MangaSlider);
    // Starts at 1, so the slider cannot produce a dot size of zero.
    panel->SizeSlider = AddSlider(ctx, content, "SizeSlider", "Size", 1.0f, 12.0f, panel->_defaultSize, "MangaSlider.HandleSize", panel, &MangaSlider::HandleSize);
    AddReload(ctx, content, "MangaSlider.Reload", panel, &MangaSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "MangaFlash", "Manga flash", handler, &EffectHandler::ToggleMangaFlash,
                                      &EffectHandler::MangaFlashToggle, &EffectHandler::MangaFlashContent, &EffectHandler::MangaFlashSlider);
    panel->SizeSlider = AddSlider(ctx, content, "SizeSlider", "Size", 0.0f, 3.0f, panel->_defaultSize, "MangaFlashSlider.HandleSize", panel, &MangaFlashSlider::HandleSize);
    panel->SpeedSlider = AddSlider(ctx, content, "SpeedSlider", "Speed", 0.0f, 10.0f, panel->_defaultSpeed, "MangaFlashSlider.HandleSpeed", panel, &MangaFlashSlider::HandleSpeed);
    // Both positions run from 0 to 1, so they are fractions and not pixel counts; 0.5 is the
    // middle of either range.
    panel->PosXSlider = AddSlider(ctx, content, "PosXSlider", "PosX", 0.0f, 1.0f, panel->_defaultPosX, "MangaFlashSlider.HandlePosX", panel, &MangaFlashSlider::HandlePosX);
    panel->PosYSlider = AddSlider(ctx, content, "PosYSlider", "PosY", 0.0f, 1.0f, panel->_defaultPosY, "MangaFlashSlider.HandlePosY", panel, &MangaFlashSlider::HandlePosY);
    panel->IntensitySlider = AddSlider(ctx, content, "IntensitySlider", "Intensity", 0.0f, 1.0f, panel->_defaultIntensity, "MangaFlashSlider.HandleIntensity", panel, &MangaFlashSlider::HandleIntensity);
    AddReload(ctx, content, "MangaFlashSlider.Reload", panel, &MangaFlashSlider::Reload);
  }
  {
    // Name and caption differ more here: "EightBits" has to match ToggleEightBits for the label,
    // while "8-bit" is what the user reads.
    auto [panel, content] = AddEffect(ctx, root, list, "EightBits", "8-bit", handler, &EffectHandler::ToggleEightBits,
                                      &EffectHandler::EightBitsToggle, &EffectHandler::EightBitsContent, &EffectHandler::EightBitsSlider);
    // Runs evenly around zero, so the middle of the slider adds no brightness, unlike the separate
    // brightness effect with its range of 0 to 2.
    panel->BrightnessSlider = AddSlider(ctx, content, "BrightnessSlider", "Brightness", -0.5f, 0.5f, panel->_defaultBrightness, "EightBitsSlider.HandleBrightness", panel, &EightBitsSlider::HandleBrightness);
    // The default is converted because the slider works with floats. The lower end of 32 keeps the
    // resolution well away from zero.
    panel->ResolutionSlider = AddSlider(ctx, content, "ResolutionSlider", "Resolution", 32.0f, 1080.0f, static_cast<float>(panel->_defaultResolution), "EightBitsSlider.HandleResolution", panel, &EightBitsSlider::HandleResolution);
    AddReload(ctx, content, "EightBitsSlider.Reload", panel, &EightBitsSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "RGB", "Colour tint", handler, &EffectHandler::ToggleRGB,
                                      &EffectHandler::RGBToggle, &EffectHandler::RGBContent, &EffectHandler::RGBSlider);
    // The four channels share HandleColor, and each slider also goes into its own field, so the
    // component can put together the whole colour whichever one moved. Whole steps from 0 to 255
    // match the values of an 8-bit colour channel.
    panel->RSlider = AddSlider(ctx, content, "RSlider", "R", 0.0f, 255.0f, panel->_defaultR, "RGBSlider.HandleColor", panel, &RGBSlider::HandleColor, true);
    panel->GSlider = AddSlider(ctx, content, "GSlider", "G", 0.0f, 255.0f, panel->_defaultG, "RGBSlider.HandleColor", panel, &RGBSlider::HandleColor, true);
    panel->BSlider = AddSlider(ctx, content, "BSlider", "B", 0.0f, 255.0f, panel->_defaultB, "RGBSlider.HandleColor", panel, &RGBSlider::HandleColor, true);
    // Alpha can be set here, whereas the outline effect below offers only the three colour
    // channels.
    panel->ASlider = AddSlider(ctx, content, "ASlider", "A", 0.0f, 255.0f, panel->_defaultA, "RGBSlider.HandleColor", panel, &RGBSlider::HandleColor, true);
    AddReload(ctx, content, "RGBSlider.Reload", panel, &RGBSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Sepia", "Sepia", handler, &EffectHandler::ToggleSepia,
                                      &EffectHandler::SepiaToggle, &EffectHandler::SepiaContent, &EffectHandler::SepiaSlider);
    // Fade has the same range of 0 to 1 in every effect that offers it, so a component can treat
    // it as a share.
    panel->FadeSlider = AddSlider(ctx, content, "FadeSlider", "Fade", 0.0f, 1.0f, panel->_defaultFade, "SepiaSlider.HandleFade", panel, &SepiaSlider::HandleFade);
    AddReload(ctx, content, "SepiaSlider.Reload", panel, &SepiaSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Ascii", "Ascii", handler, &EffectHandler::ToggleAscii,
                                      &EffectHandler::AsciiToggle, &EffectHandler::AsciiContent, &EffectHandler::AsciiSlider);
    // The range reaches from a quarter to four times 1 and leaves out zero.
    panel->ValueSlider = AddSlider(ctx, content, "ValueSlider", "Value", 0.25f, 4.0f, panel->_defaultValue, "AsciiSlider.HandleValue", panel, &AsciiSlider::HandleValue);
    panel->FadeSlider = AddSlider(ctx, content, "FadeSlider", "Fade", 0.0f, 1.0f, panel->_defaultFade, "AsciiSlider.HandleFade", panel, &AsciiSlider::HandleFade);
    AddReload(ctx, content, "AsciiSlider.Reload", panel, &AsciiSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "OilPaint", "Oil paint", handler, &EffectHandler::ToggleOilPaint,
                                      &EffectHandler::OilPaintToggle, &EffectHandler::OilPaintContent, &EffectHandler::OilPaintSlider);
    // Like the other size-like amounts, this one stops short of zero, at 0.2.
    panel->ValueSlider = AddSlider(ctx, content, "ValueSlider", "Value", 0.2f, 4.0f, panel->_defaultValue, "OilPaintSlider.HandleValue", panel, &OilPaintSlider::HandleValue);
    AddReload(ctx, content, "OilPaintSlider.Reload", panel, &OilPaintSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Lines", "Drawn lines", handler, &EffectHandler::ToggleLines,
                                      &EffectHandler::LinesToggle, &EffectHandler::LinesContent, &EffectHandler::LinesSlider);
    panel->NumberSlider = AddSlider(ctx, content, "NumberSlider", "Number", 0.2f, 4.0f, panel->_defaultNumber, "LinesSlider.HandleNumber", panel, &LinesSlider::HandleNumber);
    // Zero is allowed here, unlike for the number above it, whose range starts at 0.2.
    panel->RandomSlider = AddSlider(ctx, content, "RandomSlider", "Random", 0.0f, 2.0f, panel->_defaultRandom, "LinesSlider.HandleRandom", panel, &LinesSlider::HandleRandom);
    AddReload(ctx, content, "LinesSlider.Reload", panel, &LinesSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Crosshatch", "Crosshatch", handler, &EffectHandler::ToggleCrosshatch,
                                      &EffectHandler::CrosshatchToggle, &EffectHandler::CrosshatchContent, &EffectHandler::CrosshatchSlider);
    // The lowest width is 0.5, so the slider cannot reach a width of zero.
    panel->WidthSlider = AddSlider(ctx, content, "WidthSlider", "Width", 0.5f, 8.0f, panel->_defaultWidth, "CrosshatchSlider.HandleWidth", panel, &CrosshatchSlider::HandleWidth);
    AddReload(ctx, content, "CrosshatchSlider.Reload", panel, &CrosshatchSlider::Reload);
  }
  {
    // The "Retro TV" preset combines this effect with Chromatical; the two still have separate
    // switches and separate filters.
    auto [panel, content] = AddEffect(ctx, root, list, "Vintage", "Vintage TV", handler, &EffectHandler::ToggleVintage,
                                      &EffectHandler::VintageToggle, &EffectHandler::VintageContent, &EffectHandler::VintageSlider);
    panel->DistortionSlider = AddSlider(ctx, content, "DistortionSlider", "Distortion", 0.0f, 10.0f, panel->_defaultDistortion, "VintageSlider.HandleDistortion", panel, &VintageSlider::HandleDistortion);
    AddReload(ctx, content, "VintageSlider.Reload", panel, &VintageSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "OldMovie", "Old movie", handler, &EffectHandler::ToggleOldMovie,
                                      &EffectHandler::OldMovieToggle, &EffectHandler::OldMovieContent, &EffectHandler::OldMovieSlider);
    // The default is called _defaultOldMovie although the slider is the distortion, the only
    // amount this effect has. The "Old film" preset sets it to 1.0.
    panel->DistortionSlider = AddSlider(ctx, content, "DistortionSlider", "Distortion", 0.0f, 3.0f, panel->_defaultOldMovie, "OldMovieSlider.HandleDistortion", panel, &OldMovieSlider::HandleDistortion);
    AddReload(ctx, content, "OldMovieSlider.Reload", panel, &OldMovieSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "BrokenScreen", "Broken screen", handler, &EffectHandler::ToggleBrokenScreen,
                                      &EffectHandler::BrokenScreenToggle, &EffectHandler::BrokenScreenContent, &EffectHandler::BrokenScreenSlider);
    panel->FadeSlider = AddSlider(ctx, content, "FadeSlider", "Fade", 0.0f, 1.0f, panel->_defaultFade, "BrokenScreenSlider.HandleFade", panel, &BrokenScreenSlider::HandleFade);
    // Shadow goes up to 2 while the fade above stops at 1, so the two values are not on the same
    // scale.
    panel->ShadowSlider = AddSlider(ctx, content, "ShadowSlider", "Shadow", 0.0f, 2.0f, panel->_defaultShadow, "BrokenScreenSlider.HandleShadow", panel, &BrokenScreenSlider::HandleShadow);
    AddReload(ctx, content, "BrokenScreenSlider.Reload", panel, &BrokenScreenSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Blizzard", "Blizzard", handler, &EffectHandler::ToggleBlizzard,
                                      &EffectHandler::BlizzardToggle, &EffectHandler::BlizzardContent, &EffectHandler::BlizzardSlider);
    panel->SpeedSlider = AddSlider(ctx, content, "SpeedSlider", "Speed", 0.0f, 5.0f, panel->_defaultSpeed, "BlizzardSlider.HandleSpeed", panel, &BlizzardSlider::HandleSpeed);
    // Speed and fade may go down to zero, but the size stops at 0.2.
    panel->SizeSlider = AddSlider(ctx, content, "SizeSlider", "Size", 0.2f, 4.0f, panel->_defaultSize, "BlizzardSlider.HandleSize", panel, &BlizzardSlider::HandleSize);
    panel->FadeSlider = AddSlider(ctx, content, "FadeSlider", "Fade", 0.0f, 1.0f, panel->_defaultFade, "BlizzardSlider.HandleFade", panel, &BlizzardSlider::HandleFade);
    AddReload(ctx, content, "BlizzardSlider.Reload", panel, &BlizzardSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Rain", "Rain", handler, &EffectHandler::ToggleRain,
                                      &EffectHandler::RainToggle, &EffectHandler::RainContent, &EffectHandler::RainSlider);
    panel->FadeSlider = AddSlider(ctx, content, "FadeSlider", "Fade", 0.0f, 1.0f, panel->_defaultFade, "RainSlider.HandleFade", panel, &RainSlider::HandleFade);
    // The method is declared as HnaldeIntensity, and the label repeats that spelling. Renaming it
    // means changing both, and the compiler notices only the method pointer.
    panel->IntensitySlider = AddSlider(ctx, content, "IntensitySlider", "Intensity", 0.0f, 1.0f, panel->_defaultIntensity, "RainSlider.HnaldeIntensity", panel, &RainSlider::HnaldeIntensity);
    // Runs from -1 to 1, so the sign picks the side and 0 in the middle means no sideways
    // direction.
    panel->DirectionXSlider = AddSlider(ctx, content, "DirectionXSlider", "DirectionX", -1.0f, 1.0f, panel->_defaultDirectionX, "RainSlider.HandleDirectionX", panel, &RainSlider::HandleDirectionX);
    panel->SizeSlider = AddSlider(ctx, content, "SizeSlider", "Size", 0.3f, 4.0f, panel->_defaultSize, "RainSlider.HandleSize", panel, &RainSlider::HandleSize);
    panel->SpeedSlider = AddSlider(ctx, content, "SpeedSlider", "Speed", 0.0f, 2.0f, panel->_defaultSpeed, "RainSlider.HandleSpeed", panel, &RainSlider::HandleSpeed);
    // The range ends at 0.5, much lower than the distortion of the vintage and old movie effects,
    // which go to 10 and 3.
    panel->DistortionSlider = AddSlider(ctx, content, "DistortionSlider", "Distortion", 0.0f, 0.5f, panel->_defaultDistortion, "RainSlider.HandleDistortion", panel, &RainSlider::HandleDistortion);
    // A slider in spite of its name: whole steps are not requested, so values between 0 and 1 can
    // be set as well.
    panel->StormFlashOnOffSlider = AddSlider(ctx, content, "StormFlashOnOffSlider", "StormFlashOnOff", 0.0f, 1.0f, panel->_defaultStormFlashOnOff, "RainSlider.HandleStormFlashOnOff", panel, &RainSlider::HandleStormFlashOnOff);
    AddReload(ctx, content, "RainSlider.Reload", panel, &RainSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Glitch", "Glitch", handler, &EffectHandler::ToggleGlitch,
                                      &EffectHandler::GlitchToggle, &EffectHandler::GlitchContent, &EffectHandler::GlitchSlider);
    panel->ValueSlider = AddSlider(ctx, content, "ValueSlider", "Value", 0.0f, 2.0f, panel->_defaultValue, "GlitchSlider.HandleValue", panel, &GlitchSlider::HandleValue);
    AddReload(ctx, content, "GlitchSlider.Reload", panel, &GlitchSlider::Reload);
  }
  {
    // Not the same as the chromatic aberration above: this one has its own filter on the host, its
    // own component and wider ranges. The similar names are easy to mix up when copying a block.
    auto [panel, content] = AddEffect(ctx, root, list, "Chromatical", "Chromatical TV", handler, &EffectHandler::ToggleChromatical,
                                      &EffectHandler::ChromaticalToggle, &EffectHandler::ChromaticalContent, &EffectHandler::ChromaticalSlider);
    panel->IntensitySlider = AddSlider(ctx, content, "IntensitySlider", "Intensity", 0.0f, 3.0f, panel->_defaultIntensity, "ChromaticalSlider.HandleIntensity", panel, &ChromaticalSlider::HandleIntensity);
    panel->SpeedSlider = AddSlider(ctx, content, "SpeedSlider", "Speed", 0.0f, 5.0f, panel->_defaultSpeed, "ChromaticalSlider.HandleSpeed", panel, &ChromaticalSlider::HandleSpeed);
    AddReload(ctx, content, "ChromaticalSlider.Reload", panel, &ChromaticalSlider::Reload);
  }
  {
    auto [panel, content] = AddEffect(ctx, root, list, "Outline", "Outline", handler, &EffectHandler::ToggleOutline,
                                      &EffectHandler::OutlineToggle, &EffectHandler::OutlineContent, &EffectHandler::OutlineSlider);
    // As with the colour tint, the channels share one callback and take whole steps from 0 to 255,
    // but there is no alpha slider.
    panel->RSlider = AddSlider(ctx, content, "RSlider", "R", 0.0f, 255.0f, panel->_defaultR, "OutlineSlider.HandleColor", panel, &OutlineSlider::HandleColor, true);
    panel->GSlider = AddSlider(ctx, content, "GSlider", "G", 0.0f, 255.0f, panel->_defaultG, "OutlineSlider.HandleColor", panel, &OutlineSlider::HandleColor, true);
    panel->BSlider = AddSlider(ctx, content, "BSlider", "B", 0.0f, 255.0f, panel->_defaultB, "OutlineSlider.HandleColor", panel, &OutlineSlider::HandleColor, true);
    // Blur has a callback of its own because it is not part of the colour. The "8-bit" preset's
    // 2.0 lies within this range of 0 to 5.
    panel->BlurSlider = AddSlider(ctx, content, "BlurSlider", "Blur", 0.0f, 5.0f, panel->_defaultBlur, "OutlineSlider.HandleBlur", panel, &OutlineSlider::HandleBlur);
    AddReload(ctx, content, "OutlineSlider.Reload", panel, &OutlineSlider::Reload);
  }
}

}  // namespace tv::app
