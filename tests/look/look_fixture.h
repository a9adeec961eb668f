#pragma once
// The stage scene of the stage tests with the look handlers added: wind
// panel, material handler, meta panel, tiles and hashtag area.
#include "platform/render/light.h"
#include "platform/vrm/vrm_instance.h"
#include "stage/characters/change_character.h"
#include "stage/look/material_handler.h"
#include "stage/characters/meta_info.h"
#include "stage/look/wind_panel.h"
#include "tests/stage/stage_fixture.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv::test {

inline Slider* MakeSlider(Scene& scene, Transform* parent, const char* name, float lo, float hi, float value) {
  auto* s = scene.CreateObject(name, parent)->AddComponent<Slider>();
  s->SetRange(lo, hi);
  s->SetValueWithoutNotify(value);
  return s;
}

struct LookScene {
  StageScene& s;
  WindPanel* wind = nullptr;
  Toggle* windToggle = nullptr;
  Slider *strength = nullptr, *interval = nullptr, *windX = nullptr, *windY = nullptr;
  Transform* windNode = nullptr;
  MetaInfo* meta = nullptr;
  ChangeCharacter* tiles = nullptr;

  explicit LookScene(StageScene& stage) : s(stage) {
    Scene& scene = s.scene;
    SceneObject* logic = scene.Find("Logic");
    Transform* ui = scene.Find("Canvas")->GetTransform();

    wind = logic->AddComponent<WindPanel>();
    windToggle = scene.CreateObject("WindToggle", ui)->AddComponent<Toggle>();
    windToggle->SetIsOnWithoutNotify(true);
    windToggle->Bind("WindPanel.ToggleWind", wind, &WindPanel::ToggleWind);
    strength = MakeSlider(scene, ui, "WindStrength", 0, 1, 0.3f);
    strength->Bind("WindPanel.ChangeWindStrength", wind, &WindPanel::ChangeWindStrength);
    interval = MakeSlider(scene, ui, "WindInterval", 0.5f, 5, 1.4f);
    interval->Bind("WindPanel.ChangeWindInterval", wind, &WindPanel::ChangeWindInterval);
    windX = MakeSlider(scene, ui, "WindX", 0, 360, 0);
    windY = MakeSlider(scene, ui, "WindY", 0, 360, 90);
    windX->Bind("WindPanel.HandleWindSlider", wind, &WindPanel::HandleWindSlider);
    windY->Bind("WindPanel.HandleWindSlider", wind, &WindPanel::HandleWindSlider);
    windNode = scene.CreateObject("WindDirection")->GetTransform();
    wind->WindToggle = windToggle;
    wind->WindStrengthSlider = strength;
    wind->WindIntervalSlider = interval;
    wind->WindXSlider = windX;
    wind->WindYSlider = windY;
    wind->WindGizmoTransform = windNode;

    logic->AddComponent<MaterialHandler>();

    meta = logic->AddComponent<MetaInfo>();
    meta->Name = scene.CreateObject("MetaName", ui)->AddComponent<Text>();
    meta->Authors = scene.CreateObject("MetaAuthors", ui)->AddComponent<Text>();
    meta->CreditNotation = scene.CreateObject("MetaCredit", ui)->AddComponent<Text>();
    meta->Modification = scene.CreateObject("MetaModification", ui)->AddComponent<Text>();
    meta->CommercialUsage = scene.CreateObject("Commercial", ui)->AddComponent<UIImage>();
    meta->CorporationUsage = scene.CreateObject("Corporation", ui)->AddComponent<UIImage>();
    meta->Violence = scene.CreateObject("Violence", ui)->AddComponent<UIImage>();
    meta->SexualActs = scene.CreateObject("Sexual", ui)->AddComponent<UIImage>();
    meta->PoliticalOrReligiousUsage = scene.CreateObject("Political", ui)->AddComponent<UIImage>();
    meta->AntisocialOrHateUsage = scene.CreateObject("Antisocial", ui)->AddComponent<UIImage>();

    tiles = logic->AddComponent<ChangeCharacter>();
    tiles->ScrollArea = scene.CreateObject("Tiles", ui)->GetTransform();
    tiles->HashTagArea = scene.CreateObject("HashTagArea", ui);
    tiles->HashTagText = tiles->HashTagArea->AddComponent<Text>();
    tiles->CopiedAnimator = scene.CreateObject("Copied", ui);
    tiles->CopiedAnimator->SetActive(false);
  }

  // A small VRM character (hair spring chain, toon material) as a root.
  SceneObject* LoadMiniVrm(const std::string& name = "mini") {
    MiniVrm m = MakeMiniVrm();
    return VrmLoader::LoadBytes(s.scene, m.Bytes(), name)->Owner();
  }
};

}  // namespace tv::test
