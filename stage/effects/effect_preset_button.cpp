/*
 * Parses the preset's JSON text once and passes the resulting record to the registered effect
 * handler when applied.
 */
#include "stage/effects/effect_preset_button.h"

#include "platform/log.h"
#include "stage/characters/app_static.h"
#include "stage/effects/effect_handler.h"

namespace tv {

void EffectPresetButton::Start() { Parse(); }

void EffectPresetButton::Parse() {
  // Set before parsing, so Apply does not retry a text that already threw.
  tried_ = true;
  try {
    ThisData = PostEffectsDataFromJson(DataStr);
    parsed_ = true;
  } catch (const std::exception& e) {
    parsed_ = false;
    Log::Error("Effect preset " + (Owner() ? Owner()->Name() : std::string()) + " cannot be read: " + e.what());
  }
}

void EffectPresetButton::Apply() {
  if (!tried_) Parse();
  if (!parsed_) return;
  if (EffectHandler* h = AppStatic::EffectHandler.Get()) h->ApplyPostEffectData(ThisData);
}

}  // namespace tv
