/*
 * Fills panel items from service records and shows widgets with captions from the current language
 * table. References that are unset are skipped.
 */
#include "browser/views/panels.h"

#include "browser/views/translator.h"
#include "platform/rich_text.h"
#include "platform/service/captions.h"

namespace tv::browser {

void ShowCaptioned(Button* button, std::string_view key) {
  if (!button) return;
  button->SetActive(true);
  // The caption is read once, here, so text already on screen keeps its language until this runs
  // again.
  if (Message* m = button->Message.Get()) m->SetText(Translator::Lang().Get(key));
}

void ShowCaptioned(Message* message, std::string_view key) {
  if (!message) return;
  message->SetActive(true);
  message->SetText(Translator::Lang().Get(key));
}

void CharacterModelThumbnail::Init(const service::CharacterModel& model) {
  CharacterModel = model;
  if (_name) _name->text = model.name;
  if (_image) _image->Load(model.portrait_image.sq150);
}

void GltfMaterialItem::Init(const service::GltfMaterial& material) {
  // Escaping comes first: done after the decoration, it would also hit the color and bold tags
  // added here.
  std::string text = service::DecorateBold(service::DecorateColor("#B1CC29", EscapeRichText(material.name)));
  if (material.HasExtensions()) {
    text += "\n";
    if (material.HasUnlit()) text += "\t KHR_materials_unlit\uFF1A{}\n";
  }
  if (_message) _message->SetText(std::move(text));
}

}  // namespace tv::browser
