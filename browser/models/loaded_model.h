#pragma once
// The end of the browser's road: the loaded model is remembered, its
// technical properties are fetched, and it is handed to the app (MainSystem
// puts it on stage). Also the property view's renderer and the preview
// rotation component.
#include <cstdint>
#include <optional>
#include <string>

#include "browser/models/character_model_detail.h"
#include "browser/views/translator.h"

namespace tv::browser {

// Receives loaded models and language changes.
class CharacterModelExampleEventHandler : public Component {
public:
  virtual void OnModelLoaded(const std::string& modelId, SceneObject* model) = 0;
  virtual void OnLangChanged(Translator::Locales locale) = 0;
};

// Hands loaded models to the character manager and names the app's three
// browser entries.
class MainSystem final : public CharacterModelExampleEventHandler {
public:
  Ref<tv::Text> _selectModelText;
  Ref<tv::Text> _licenseCheckText;
  Ref<tv::Text> _modelPropertyText;

  void OnModelLoaded(const std::string& modelId, SceneObject* model) override;
  void OnLangChanged(Translator::Locales locale) override;
};

struct LoadedCharacterModelModel : ApplicationModel {
  std::optional<service::CharacterModel> CharacterModel;
};

struct CharacterModelPropertyModel : ApplicationModel {
  std::optional<service::CharacterModelProperty> CharacterModelProperty;
};

// The property view; before the record arrives its captions stand with
// empty values.
class CharacterModelPropertyRenderer final : public IRenderer {
public:
  explicit CharacterModelPropertyRenderer(const CharacterModelPropertyModel& model)
      : _isActive(model.Active), _property(model.CharacterModelProperty) {}
  void Rendering(CharacterModelRootView& root) const override;

private:
  bool _isActive;
  std::optional<service::CharacterModelProperty> _property;
};

class CharacterModelPropertyController final : public BaseController {
public:
  explicit CharacterModelPropertyController(ApiController& api) : _api(api) {}
  const CharacterModelPropertyModel& Model() const { return _model; }

  // The answer of the latest request only is kept.
  void GetCharacterModelProperty(const service::CharacterModel& model, const OnResponse& onResponse);
  void ShowCharacterModelProperty(const OnResponse& onResponse);
  void HideCharacterModelProperty(const OnResponse& onResponse);

private:
  CharacterModelPropertyModel _model;
  ApiController& _api;
  uint64_t _generation = 0;
};

class LoadedCharacterModelController final : public BaseController {
public:
  LoadedCharacterModelController(CharacterModelPropertyController& propertyController,
                                 CharacterModelExampleEventHandler* eventHandler)
      : _propertyController(propertyController), _eventHandler(eventHandler) {}
  const LoadedCharacterModelModel& Model() const { return _model; }

  // Without an event handler the model is destroyed (with a log line).
  void SetLoadedModel(const service::CharacterModel& model, SceneObject* object, const OnResponse& onResponse);
  void ShowLoadedCharacterModel(const OnResponse& onResponse);

private:
  LoadedCharacterModelModel _model;
  CharacterModelPropertyController& _propertyController;
  Ref<CharacterModelExampleEventHandler> _eventHandler;
};

// Turns a preview object about the vertical axis by pointer drags. The
// pointer position it reads is fixed at (0, 0) and nothing starts a hold,
// so it never turns; Reset brings the rotation back to none.
class ModelRotationController final : public Component {
public:
  void OnPoint();
  void OnClick() { _isHolding = false; }
  void Reset();

private:
  Vector2 _prevPosition{0.0f};
  bool _isHolding = false;
};

}  // namespace tv::browser
