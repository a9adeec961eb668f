#include "browser/views/panels.h"

#include "platform/rich_text.h"
#include "platform/service/captions.h"

namespace tv::browser {

void CharacterModelThumbnail::Init(const service::CharacterModel& model) {
  CharacterModel = model;
  if (_name) _name->text = model.name;
  if (_image) _image->Load(model.portrait_image.sq150);
}

void GltfMaterialItem::Init(const service::GltfMaterial& material) {
  std::string text = service::DecorateBold(service::DecorateColor("#B1CC29", EscapeRichText(material.name)));
  if (material.HasExtensions()) {
    text += "\n";
    if (material.HasUnlit()) text += "\t KHR_materials_unlit\uFF1A{}\n";
  }
  if (_message) _message->SetText(std::move(text));
}

}  // namespace tv::browser
