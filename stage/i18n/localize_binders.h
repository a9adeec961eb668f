#pragma once
// Binder components: they show the text or picture of the selected language
// on the UI element of their own object, each time they are activated and on
// every LocalizeMaster::ChangeLang.
#include <memory>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/i18n/localize_data.h"

namespace tv::Lexilane {

// A UI text. The element is the Text on the same object; on an object
// without one, the caption of its control or the title of its panel.
class LocalizeUIText final : public Component {
public:
  std::shared_ptr<Lexilane::LocalizeMaster> LocalizeMaster;
  std::shared_ptr<const LocalizeData> LocalizeScritableObject;

  void Awake() override;
  void OnEnable() override { Apply(); }
  void Apply();

private:
  Ref<Text> text_;
  Ref<Selectable> control_;
  Ref<Panel> panel_;
};

// A text drawn in the world. A world text has no engine component of its own
// here: the binder keeps the text it shows and raises TextChanged, which the
// object's drawing code subscribes to.
class Localize3DText final : public Component {
public:
  std::shared_ptr<Lexilane::LocalizeMaster> LocalizeMaster;
  std::shared_ptr<const LocalizeData> LocalizeScritableObject;

  void OnEnable() override { Apply(); }
  void Apply();
  const std::string& CurrentText() const { return text_; }
  Event<const std::string&> TextChanged;

private:
  std::string text_;
};

// A UI image's sprite.
class LocalizeUIImage final : public Component {
public:
  std::shared_ptr<Lexilane::LocalizeMaster> LocalizeMaster;
  std::vector<std::shared_ptr<Sprite>> langSpriteList;  // same order as the master's langs
  std::shared_ptr<Sprite> defaultSprite;

  void Awake() override;
  void OnEnable() override { Apply(); }
  void Apply();

private:
  Ref<UIImage> image_;
};

}  // namespace tv::Lexilane
