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

// The look handlers of the app's stage scene: the wind panel with its
// controls and node, the meta panel and the tiles.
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
    wind = scene.FindObjectOfType<WindPanel>(true);
    meta = scene.FindObjectOfType<MetaInfo>(true);
    tiles = scene.FindObjectOfType<ChangeCharacter>(true);
    EXPECT_TRUE(wind && meta && tiles) << "the app's look handlers";
    if (!wind) return;
    windToggle = wind->WindToggle.Get();
    strength = wind->WindStrengthSlider.Get();
    interval = wind->WindIntervalSlider.Get();
    windX = wind->WindXSlider.Get();
    windY = wind->WindYSlider.Get();
    windNode = wind->WindGizmoTransform.Get();
  }

  // A small VRM character (hair spring chain, toon material) as a root.
  SceneObject* LoadMiniVrm(const std::string& name = "mini") {
    MiniVrm m = MakeMiniVrm();
    return VrmLoader::LoadBytes(s.scene, m.Bytes(), name)->Owner();
  }
};

}  // namespace tv::test
