/*
 * Runs the look and character handlers against real scene objects and checks what they leave on
 * lights, materials, panels, transforms and stored settings. Tests of a single handler build a
 * bare scene and wire its sliders and buttons by hand, while the LookTest ones start the app's
 * stage scene and find its panels through LookScene. Input goes in through slider values, button
 * clicks or direct handler calls, and results that need a frame are read after a step. Much of the
 * state is static (AppStatic, Prefs, RenderSettings, AppServices), so tests set the parts they
 * depend on before using them.
 */
#include <gtest/gtest.h>

#include "platform/app_services.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "stage/characters/char_pos.h"
#include "stage/look/light_handler.h"
#include "stage/look/transparent_shadow_handler.h"
#include "tests/look/look_fixture.h"

namespace tv::test {
namespace {

// ---------------------------------------------------------------- light

TEST(Light, StartsAt120_0_90AndCapsTheAmbientLevel) {
  Scene scene;
  Application app(scene);
  SceneObject* lightObj = scene.CreateObject("Light");
  auto* light = lightObj->AddComponent<Light>();
  light->SetIntensity(0.9f);
  light->SetShadowStrength(0.7f);
  SceneObject* ui = scene.CreateObject("UI");
  auto* handler = scene.CreateObject("LightHandler")->AddComponent<LightHandler>();
  handler->WorldLight = light;
  handler->LightTransform = lightObj->GetTransform();
  // The slider already stands at the light's intensity: the start still
  // brings the ambient level in line.
  handler->LightSlider = MakeSlider(scene, ui->GetTransform(), "Intensity", 0, 2, 0.9f);
  handler->RotationSlider = MakeSlider(scene, ui->GetTransform(), "RotX", 0, 360, 120);
  handler->RotationSliderY = MakeSlider(scene, ui->GetTransform(), "RotY", 0, 360, 0);
  // Starts at 0 although the light's shadow strength is 0.7, so the 0.7 read after the first step
  // can only have been copied from the light to the slider.
  handler->RealtimeShadowStrength = MakeSlider(scene, ui->GetTransform(), "Shadow", 0, 1, 0);
  handler->LightColorPicker = scene.CreateObject("Colour", ui->GetTransform())->AddComponent<ColorPicker>();
  handler->LightSlider->Bind("LightHandler.HandleLightSlider", handler, &LightHandler::HandleLightSlider);
  handler->RotationSlider->Bind("LightHandler.HandleRotationSlider", handler, &LightHandler::HandleRotationSlider);
  // Both rotation sliders call the same method, so a move of one has to keep the angle of the
  // other.
  handler->RotationSliderY->Bind("LightHandler.HandleRotationSlider", handler, &LightHandler::HandleRotationSlider);
  handler->RealtimeShadowStrength->Bind("LightHandler.HandleShadowSlider", handler, &LightHandler::HandleShadowSlider);
  handler->LightColorPicker->Bind("LightHandler.HandleLightColor", handler, &LightHandler::HandleLightColor);
  // The handler's start runs in this step, so its references and the slider bindings have to be in
  // place before it.
  app.Step();

  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product: 1 means equal. The bound of 1 - 1e-5 used below lets the rotations differ by about
  // half a degree.
  auto facing = [&](const Vector3& euler) {
    return std::fabs(glm::dot(lightObj->GetTransform()->Rotation(), Quat::Euler(euler)));
  };
  EXPECT_GT(facing(Vector3(120, 0, 90)), 1 - 1e-5f);
  EXPECT_FLOAT_EQ(handler->LightSlider->Value(), 0.9f);
  EXPECT_FLOAT_EQ(handler->RealtimeShadowStrength->Value(), 0.7f);
  // The ambient level follows the intensity but is capped at 0.85, so the light's 0.9 gives 0.85.
  EXPECT_FLOAT_EQ(RenderSettings::AmbientIntensity(), 0.85f);

  struct Case {
    float slider, intensity, ambient;
  };
  // One case above the cap, one below and one exactly on it: 1.2 lights at 1.2 with ambient 0.85,
  // while 0.5 gives 0.5 for both.
  for (Case c : {Case{1.2f, 1.2f, 0.85f}, Case{0.5f, 0.5f, 0.5f}, Case{0.85f, 0.85f, 0.85f}}) {
    handler->LightSlider->SetValue(c.slider);
    EXPECT_FLOAT_EQ(light->Intensity(), c.intensity);
    EXPECT_FLOAT_EQ(RenderSettings::AmbientIntensity(), c.ambient) << c.slider;
  }

  handler->RotationSlider->SetValue(30);
  handler->RotationSliderY->SetValue(200);
  // X comes from the first slider and Y from the second; Z stays at 90, which has no slider.
  EXPECT_GT(facing(Vector3(30, 200, 90)), 1 - 1e-5f);
  handler->LightColorPicker->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(light->GetColor().g, 0.0f);
  handler->RealtimeShadowStrength->SetValue(0.2f);
  EXPECT_FLOAT_EQ(light->ShadowStrength(), 0.2f);

  // The reset returns to the intensity and shadow strength the light had at the start, 0.9 and
  // 0.7, and turns the red light's green channel back to 1.
  handler->ResetLightAndRotation();
  EXPECT_GT(facing(Vector3(120, 0, 90)), 1 - 1e-5f);
  EXPECT_FLOAT_EQ(light->Intensity(), 0.9f);
  EXPECT_FLOAT_EQ(light->ShadowStrength(), 0.7f);
  EXPECT_EQ(light->GetColor().g, 1.0f);
}

// ---------------------------------------------------------------- toon materials

TEST(ToonMaterials, EachPropertyIsWrittenOnlyWhereTheMaterialHasIt) {
  Scene scene;
  scene.MakeCurrent();
  // A lit shader with a shade colour but no outline, rim, shade texture or shading shift, to show
  // that properties are tested one by one and not by kind of shader.
  auto partialShader = std::make_shared<Shader>(
      "Test/ShadeOnly", ShaderProgram::Lit, 2000,
      std::vector<ShaderProperty>{{"_MainTex", ShaderPropertyType::Texture, Vector4(0), "white"},
                                  {"_Color", ShaderPropertyType::Color, Vector4(1), ""},
                                  {"_ShadeColor", ShaderPropertyType::Color, Vector4(1), ""}});
  auto tex = std::make_shared<Texture2D>(4, 4);
  auto toon = std::make_shared<Material>(Shaders::kToon);
  toon->SetMainTexture(tex);
  toon->SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1));
  auto partial = std::make_shared<Material>(partialShader);
  partial->SetMainTexture(tex);
  partial->SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 1));
  auto plain = std::make_shared<Material>(Shaders::kUnlitTexture);
  plain->SetMainTexture(tex);

  SceneObject* obj = scene.CreateObject("Body");
  auto* renderer = obj->AddComponent<SkinnedMeshRenderer>();
  renderer->SetSharedMaterials({toon, partial, plain});
  // Assigning the whole list drops any renderers an earlier test left in this static.
  AppStatic::SkinnedMeshRendererList = {renderer};
  auto* handler = obj->AddComponent<MaterialHandler>();
  auto* toony = MakeSlider(scene, nullptr, "Toony", 0, 1, 0.3f);
  handler->ToonySlider = toony;

  // Fetched before the edits, so these pointers show what the handler writes, and the version
  // taken below is the one from before any write.
  auto own = renderer->GetMaterials();
  ASSERT_EQ(own.size(), 3u);
  EXPECT_NE(own[0], toon) << "the character's own copies are edited, not the shared ones";
  uint64_t plainVersion = own[2]->Version();

  handler->SetMToonOutlineWidth(0.4f);
  // The slider is not bound here, so the handler is called by hand and reads the 0.3 the slider
  // was made with.
  handler->HandleToonySlider();
  handler->HandleOutlineColor(Color(1, 0, 0, 1));
  handler->HandleShadowColorPicker(Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(own[0]->GetFloat("_OutlineWidth"), 0.4f);
  EXPECT_FLOAT_EQ(own[0]->GetFloat("_ShadingToonyFactor"), 0.3f);
  EXPECT_EQ(own[0]->GetColor("_OutlineColor").r, 1.0f);
  EXPECT_EQ(own[1]->GetColor("_ShadeColor").g, 1.0f);
  // The calls above went to this material too; what its shader lacks must not even be stored on
  // it.
  for (const char* p : {"_OutlineWidth", "_ShadingToonyFactor", "_OutlineColor"}) EXPECT_FALSE(own[1]->IsSet(p)) << p;

  handler->RimLightOFF();
  EXPECT_EQ(own[0]->GetColor("_RimColor").r, 0.0f);
  // Switching the rim off blackens the colours but leaves the matcap's alpha at 1.
  EXPECT_EQ(own[0]->GetColor("_MatcapColor").a, 1.0f);
  for (const char* p : {"_RimLift", "_RimFresnelPower", "_RimLightingMix"}) EXPECT_EQ(own[0]->GetFloat(p), 0.0f) << p;

  handler->ShadowOFF();
  // Shadows are switched off by making the shaded side look like the lit one: the main texture
  // becomes the shade texture and the main colour the shade colour.
  EXPECT_EQ(own[0]->GetTexture("_ShadeTex"), tex);
  EXPECT_FLOAT_EQ(own[0]->GetFloat("_ShadingShiftFactor"), 0.65f);
  // Blue of each material's own main colour: 0.6 for the toon one, 0.3 for the partial one. This
  // replaces the green shade set above.
  EXPECT_FLOAT_EQ(own[0]->GetColor("_ShadeColor").b, 0.6f);
  EXPECT_FLOAT_EQ(own[1]->GetColor("_ShadeColor").b, 0.3f);
  for (const char* p : {"_ShadeTex", "_ShadingShiftFactor", "_RimColor", "_RimLift"}) EXPECT_FALSE(own[1]->IsSet(p)) << p;

  EXPECT_EQ(own[2]->Version(), plainVersion) << "a material without toon properties is never written";
  // The shared material is compared with a newly made one, so the shader's default need not be
  // repeated here as a number.
  EXPECT_EQ(toon->GetFloat("_ShadingShiftFactor"), Material(Shaders::kToon).GetFloat("_ShadingShiftFactor"));

  // A material with the shade colour but no main texture keeps its shade.
  auto noTex = std::make_shared<Material>(Shaders::kToon);
  noTex->SetColor("_ShadeColor", Color(0.5f, 0.5f, 0.5f, 1));
  renderer->SetSharedMaterials({noTex});
  // New shared materials mean new copies; those in `own` no longer belong to the renderer.
  auto own2 = renderer->GetMaterials();
  handler->ShadowOFF();
  EXPECT_FALSE(own2[0]->IsSet("_ShadingShiftFactor"));
}

// ---------------------------------------------------------------- ground shadow

TEST(GroundShadow, ShownOnAFreshInstallAndTheChoiceIsStored) {
  // Lives across all four runs below, so a choice stored by one is there for the next.
  AppFolders folders;
  Prefs::Reload();
  // One call stands for one program start, with its own scene and application. It returns whether
  // the shadow was visible before any toggle, which is what the stored choice decides.
  auto run = [](bool toggle) {
    Scene scene;
    Application app(scene);
    SceneObject* plane = scene.CreateObject("ShadowPlane");
    auto* renderer = plane->AddComponent<MeshRenderer>();
    SceneObject* check = scene.CreateObject("ShadowCheck");
    auto* h = scene.CreateObject("Shadow")->AddComponent<TransparentShadowHandler>();
    h->ShadowMeshRenderer = renderer;
    h->ShadowCheckmark = check;
    app.Step();
    EXPECT_EQ(AppStatic::TransparentShadowHandler.Get(), h);
    bool shownAtStart = plane->ActiveSelf();
    EXPECT_EQ(check->ActiveSelf(), shownAtStart);
    if (toggle) h->ToggleTransparentShadow();
    EXPECT_EQ(plane->ActiveSelf(), toggle ? !shownAtStart : shownAtStart);
    // The fallback of -1 matches neither state, so a key that was never written fails here too.
    EXPECT_EQ(Prefs::GetInt("TRANSPARENT_SHADOW_KEY", -1), plane->ActiveSelf() ? 1 : 0);
    return shownAtStart;
  };
  // The runs depend on their order: shown and toggled off, found hidden and left so, found hidden
  // and toggled on, found shown. Each reload in between makes the next run read the stored value
  // again.
  EXPECT_TRUE(run(true)) << "fresh install";
  Prefs::Reload();
  EXPECT_FALSE(run(false)) << "the hidden choice comes back";
  Prefs::Reload();
  EXPECT_FALSE(run(true));
  Prefs::Reload();
  EXPECT_TRUE(run(false));
}

// ---------------------------------------------------------------- meta panel

struct LookTest : StageTest {};

// Feeds the panel hand-made terms first and a loaded model last. A permission that is granted is
// tinted white, a refused one grey.
TEST_F(LookTest, MetaPanelShowsTermsAndPermissionTints) {
  StageScene& s = Start();
  LookScene look(s);
  s.Frames(1);
  MetaInfo* meta = look.meta;
  const Color white = AppStatic::WhiteColor.ToColor(), grey = AppStatic::GreyColor.ToColor();
  auto tint = [](const Ref<Graphic>& g) { return g->color; };

  struct Case {
    CommercialUsage usage;
    bool commercial, corporation;
  };
  // The usages widen step by step: personal profit lights only the commercial mark, corporation
  // lights both.
  for (Case c : {Case{CommercialUsage::PersonalNonProfit, false, false}, Case{CommercialUsage::PersonalProfit, true, false},
                 Case{CommercialUsage::Corporation, true, true}}) {
    VrmMeta m;
    m.commercial_usage = c.usage;
    meta->SetMeta(m, nullptr);
    EXPECT_EQ(tint(meta->CommercialUsage), c.commercial ? white : grey) << ToString(c.usage);
    EXPECT_EQ(tint(meta->CorporationUsage), c.corporation ? white : grey) << ToString(c.usage);
  }

  VrmMeta m;
  EXPECT_EQ(MetaInfo::AuthorsText(m), "");
  m.name = "Model";
  m.authors = {"A", "B"};
  m.credit_notation = tv::CreditNotation::Unnecessary;
  m.modification = tv::Modification::AllowModificationRedistribution;
  // Two of the four permissions are granted and two keep their default, so a mark reading the
  // wrong flag would show.
  m.allow_excessively_violent_usage = true;
  m.allow_antisocial_or_hate_usage = true;
  meta->SetMeta(m, nullptr);
  // Every author is followed by a space, the last one too.
  EXPECT_EQ(meta->Authors->text, "A B ");
  EXPECT_EQ(meta->Name->text, "Model");
  EXPECT_EQ(meta->CreditNotation->text, "unnecessary");
  EXPECT_EQ(meta->Modification->text, "allowModificationRedistribution");
  EXPECT_EQ(tint(meta->Violence), white);
  EXPECT_EQ(tint(meta->SexualActs), grey);
  EXPECT_EQ(tint(meta->PoliticalOrReligiousUsage), grey);
  EXPECT_EQ(tint(meta->AntisocialOrHateUsage), white);

  // A VRM file show fills the panel from the model through the state refill.
  s.manager->UseVrm(look.LoadMiniVrm(), "mini.vrm");
  // The name comes from the model's own meta data, not from the object name "mini" or the file
  // name, and replaces the "Model" set above.
  EXPECT_EQ(meta->Name->text, "Mini");
  EXPECT_EQ(meta->Modification->text, "allowModification");
}

// ---------------------------------------------------------------- strip

TEST_F(LookTest, StripListsCharactersInOrderAndFollowsDeletions) {
  StageScene& s = Start();
  s.Frames(1);
  s.manager->ShowCharacter();
  AppStatic::ActiveCharIndex = 1;
  s.manager->ShowCharacter();
  // Quick calls never duplicate items.
  s.strip->RebuildList();
  // Two rebuilds without a frame between them; the items are counted only after the next frame.
  s.strip->RebuildList();
  s.Frames(1);
  auto chars = s.Characters();
  // The one from the start and the two shown above.
  ASSERT_EQ(chars.size(), 3u);
  // Expects one item per character in the same order, captioned with its name. Only the active one
  // has a coloured wrapper; the others are fully transparent.
  auto check = [&](const std::vector<SceneObject*>& expect, SceneObject* active) {
    auto items = s.strip->Items();
    ASSERT_EQ(items.size(), expect.size());
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i]->GetComponent<Button>()->caption, expect[i]->Name()) << i;
      Color want = (expect[i] == active ? Color32(235, 133, 126, 255) : Color32(0, 0, 0, 0)).ToColor();
      EXPECT_EQ(items[i]->ThisWrapperImage->color, want) << i;
    }
  };
  check(chars, chars[2]);
  EXPECT_EQ(s.strip->NowIndex, 2);

  // The items just made are pressed before the old ones are gone.
  s.strip->RebuildList();
  s.Frames(1);
  // A click makes the item's character the current one at once; the highlight is checked a frame
  // later.
  s.strip->Items()[1]->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(AppStatic::CharSceneObject.Get(), chars[1]);
  s.Frames(1);
  check(chars, chars[1]);

  // Deletes the current character, the middle one. `chars` still holds its pointer, so only
  // entries 0 and 2 are used from here on, and the selection falls to the first.
  s.strip->DeleteCharacter();
  s.Frames(2);
  check({chars[0], chars[2]}, chars[0]);
}

// ---------------------------------------------------------------- tiles and hashtag

TEST_F(LookTest, TilesShowBuiltInCharactersAndTheHashtagArea) {
  StageScene& s = Start();
  // Set before the first frame, since the hashtag area is expected to be filled after it. The
  // second character gets neither hashtag nor link.
  s.manager->CharList[0].FanArtHashTag = "#tolva";
  s.manager->CharList[0].TwitterUrl = "https://example.com/tolva";
  LookScene look(s);
  std::vector<std::string> opened;
  AppServices::SetUrlOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  s.Frames(1);
  auto tiles = look.tiles->Tiles();
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[1]->Index(), 1);
  EXPECT_TRUE(look.tiles->HashTagArea->ActiveSelf());
  EXPECT_EQ(look.tiles->HashTagText->text, "#tolva");

  look.tiles->CopyHashtag();
  EXPECT_EQ(AppServices::ClipboardText(), "#tolva");
  EXPECT_TRUE(look.tiles->CopiedAnimator->ActiveSelf());
  // The "copied" note goes away by itself, within 60 frames at the latest.
  s.Frames(60);
  EXPECT_FALSE(look.tiles->CopiedAnimator->ActiveSelf());
  look.tiles->OpenTwitterUrl();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://example.com/tolva");

  tiles[1]->Owner()->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(s.Characters().size(), 2u);
  EXPECT_EQ(AppStatic::ActiveCharIndex, 1);
  EXPECT_FALSE(look.tiles->HashTagArea->ActiveSelf()) << "no hashtag for this one";
  look.tiles->OpenTwitterUrl();
  EXPECT_EQ(opened.size(), 1u) << "no link, nothing opened";

  // Points back at the character that does have a hashtag, so the area staying hidden below is due
  // to the file character and not to the index.
  AppStatic::ActiveCharIndex = 0;
  s.manager->UseVrm(look.LoadMiniVrm(), "mini.vrm");
  EXPECT_FALSE(look.tiles->HashTagArea->ActiveSelf()) << "hidden after a file show";
  look.tiles->SwitchCharMeataUI();
  EXPECT_FALSE(look.tiles->HashTagArea->ActiveSelf()) << "still a file character";
  tiles[0]->HandleButtonPress();
  EXPECT_TRUE(look.tiles->HashTagArea->ActiveSelf());
  // The opener is static and refers to the local `opened`, so it is taken out before that list
  // goes out of scope.
  AppServices::SetUrlOpener({});
}

// ---------------------------------------------------------------- position and scale

TEST(CharPosition, StepsStopAtTwentyAndResetRestoresTheButtons) {
  Scene scene;
  scene.MakeCurrent();
  auto* pos = scene.CreateObject("CharPos")->AddComponent<CharPos>();
  Transform* area = scene.CreateObject("Area")->GetTransform();
  pos->CharSpawnArea = area;
  pos->UpButton = scene.CreateObject("Up");
  pos->DownButton = scene.CreateObject("Down");
  pos->RightButton = scene.CreateObject("Right");
  pos->LeftButton = scene.CreateObject("Left");
  // A step is 0.01 and twenty are allowed to each side, so the 21st call changes nothing: 20 *
  // 0.01 = 0.2.
  for (int i = 0; i < 21; ++i) pos->Up();
  EXPECT_NEAR(area->Position().y, 0.2f, 1e-5f);
  EXPECT_FALSE(pos->UpButton->ActiveSelf());
  EXPECT_TRUE(pos->DownButton->ActiveSelf());
  for (int i = 0; i < 25; ++i) pos->Left();
  EXPECT_NEAR(area->Position().x, -0.2f, 1e-5f);
  EXPECT_FALSE(pos->LeftButton->ActiveSelf());
  // One step back from the limit, to -0.19, is enough to bring the button back.
  pos->Right();
  EXPECT_TRUE(pos->LeftButton->ActiveSelf());
  pos->Reset();
  EXPECT_EQ(area->Position(), Vector3(0.0f));
  for (auto* b : {&pos->UpButton, &pos->DownButton, &pos->RightButton, &pos->LeftButton}) EXPECT_TRUE((*b)->ActiveSelf());
  // Exactly twenty steps reach the limit and hide the button, so the reset must have cleared the
  // step count as well; with the earlier twenty up still counted, Down would remain visible.
  for (int i = 0; i < 20; ++i) pos->Down();
  EXPECT_NEAR(area->Position().y, -0.2f, 1e-5f);
  EXPECT_FALSE(pos->DownButton->ActiveSelf());
}

// Scaling moves each axis by 0.05 and holds it at 0.1 or above.
TEST(CharScaling, ScaleDownStopsAtATenth) {
  Scene scene;
  scene.MakeCurrent();
  auto* scale = scene.CreateObject("CharScale")->AddComponent<CharScale>();
  scale->ScaleDown();  // no character: nothing
  SceneObject* ch = scene.CreateObject("Char");
  AppStatic::CharSceneObject = ch;
  // One axis that would cross the floor, one already under it and one far away: 0.12 - 0.05 = 0.07
  // becomes 0.1, 0.05 is raised to 0.1, and 1.0 goes to 0.95.
  ch->GetTransform()->SetLocalScale(Vector3(0.12f, 0.05f, 1.0f));
  scale->ScaleDown();
  EXPECT_NEAR(glm::length(ch->GetTransform()->LocalScale() - Vector3(0.1f, 0.1f, 0.95f)), 0.0f, 1e-6f);
  scale->ScaleDown();
  EXPECT_NEAR(ch->GetTransform()->LocalScale().x, 0.1f, 1e-6f);
  // Growing starts from the floor: 0.1 + 4 * 0.05 = 0.3.
  for (int i = 0; i < 4; ++i) scale->ScaleUp();
  EXPECT_NEAR(ch->GetTransform()->LocalScale().x, 0.3f, 1e-5f);
}

}  // namespace
}  // namespace tv::test
