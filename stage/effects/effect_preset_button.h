#pragma once
// A built-in effect preset: a PostEffectsData record held as JSON text in
// the scene, applied by its button.
#include <string>

#include "platform/scene.h"
#include "stage/effects/post_effects_data.h"

namespace tv {

class EffectPresetButton final : public Component {
public:
  EffectPresetButton() = default;
  explicit EffectPresetButton(std::string data) : DataStr(std::move(data)) {}

  std::string DataStr;
  PostEffectsData ThisData;

  // Parses DataStr into ThisData; a text that does not parse is logged and
  // leaves the preset without a record.
  void Start() override;
  // The preset button: EffectHandler::ApplyPostEffectData(ThisData) (the
  // text is parsed first if Start has not run yet). A preset without a
  // record does nothing.
  void Apply();

private:
  void Parse();
  bool tried_ = false;
  bool parsed_ = false;
};

}  // namespace tv
