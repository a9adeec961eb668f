/*
 * Writes toon shading values into the materials of the character renderers listed in AppStatic. At
 * creation the component hooks its two switches into the character manager's steps; slider and
 * colour changes come in through the handlers. All of them go through ForEachMaterial, which reads
 * the list afresh, so a material added later keeps its own values until a setter runs again.
 */
#include "stage/look/material_handler.h"

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"

namespace tv {

namespace {

void SetFloatIfPresent(Material& m, std::string_view name, float v) {
  if (m.HasProperty(name)) m.SetFloat(name, v);
}

void SetColorIfPresent(Material& m, std::string_view name, const Color& c) {
  if (m.HasProperty(name)) m.SetColor(name, c);
}

}  // namespace

void MaterialHandler::Awake() {
  AppStatic::MaterialHandler = this;
  if (!Manager) Manager = GetScene()->FindObjectOfType<tv::CharManager>(true);
  if (tv::CharManager* cm = Manager.Get()) {
    // The steps hold a Ref and test it, so a step called after this component is gone does
    // nothing.
    Ref<MaterialHandler> self = this;
    cm->Steps.RimLightOFF = [self] {
      if (self) self->RimLightOFF();
    };
    cm->Steps.ShadowOFF = [self] {
      if (self) self->ShadowOFF();
    };
  }
}

void MaterialHandler::ForEachMaterial(const std::function<void(Material&)>& fn) {
  for (const Ref<SkinnedMeshRenderer>& r : AppStatic::SkinnedMeshRendererList) {
    SkinnedMeshRenderer* renderer = r.Get();
    if (!renderer) continue;
    for (const std::shared_ptr<Material>& m : renderer->GetMaterials())
      if (m) fn(*m);
  }
}

void MaterialHandler::HandleOutlineWidthSlider() {
  if (OutlineWidthSlider) SetMToonOutlineWidth(OutlineWidthSlider->Value());
}

void MaterialHandler::SetMToonOutlineWidth(float width) {
  ForEachMaterial([width](Material& m) { SetFloatIfPresent(m, "_OutlineWidth", width); });
}

void MaterialHandler::HandleToonySlider() {
  if (!ToonySlider) return;
  float v = ToonySlider->Value();
  ForEachMaterial([v](Material& m) { SetFloatIfPresent(m, "_ShadingToonyFactor", v); });
}

void MaterialHandler::SetMToonColor(const Color& colour) {
  ForEachMaterial([&colour](Material& m) { SetColorIfPresent(m, "_OutlineColor", colour); });
}

void MaterialHandler::HandleShadowColorPicker(Color colour) {
  ForEachMaterial([&colour](Material& m) { SetColorIfPresent(m, "_ShadeColor", colour); });
}

// Black colours and zero factors take the rim away; the old values are not kept, so nothing here
// can bring it back.
void MaterialHandler::RimLightOFF() {
  const Color black(0, 0, 0, 1);
  ForEachMaterial([&black](Material& m) {
    SetColorIfPresent(m, "_MatcapColor", black);
    SetColorIfPresent(m, "_RimColor", black);
    SetFloatIfPresent(m, "_RimLift", 0.0f);
    SetFloatIfPresent(m, "_RimFresnelPower", 0.0f);
    SetFloatIfPresent(m, "_RimLightingMix", 0.0f);
  });
}

void MaterialHandler::ShadowOFF() {
  ForEachMaterial([this](Material& m) {
    _mainTex = m.GetTexture("_MainTex");
    // Skips the whole material, shift factor included, unless it has both a main texture and a
    // shade colour.
    if (!_mainTex || !m.HasProperty("_ShadeColor")) return;
    if (m.HasProperty("_ShadeTex")) m.SetTexture("_ShadeTex", _mainTex);
    SetFloatIfPresent(m, "_ShadingShiftFactor", 0.65f);
    // With the same texture and colour on both sides, shaded parts look like lit ones.
    m.SetColor("_ShadeColor", m.GetColor("_Color"));
  });
}

}  // namespace tv
