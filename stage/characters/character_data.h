#pragma once
// A built-in character: its template, fan-art hashtag, link and tile picture.
#include <memory>
#include <string>

#include "platform/scene.h"

namespace tv {

class Texture2D;

struct CharacterData {
  // Instantiated under the stage's character root when shown.
  Ref<SceneObject> CharacterTemplate;
  // Shown in the hashtag area and copied to the clipboard; "" hides the area.
  std::string FanArtHashTag;
  // Opened by the character's link button; "" does nothing.
  std::string TwitterUrl;
  std::shared_ptr<Texture2D> Tumbnail;
};

}  // namespace tv
