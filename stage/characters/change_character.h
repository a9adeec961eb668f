#pragma once
// The grid of built-in character tiles and the fan-art hashtag area of the
// active built-in character.
#include <memory>

#include "platform/routine.h"
#include "platform/scene.h"

namespace tv {

class CharManager;
class RawImage;
class Text;
class Texture;

// One tile: the character's picture; a press shows that character.
class ChangeCharacterButton final : public Component {
public:
  Ref<RawImage> ThisImage;

  void HandleButtonPress();
  void SetThisCharacterData(std::shared_ptr<Texture> texture, int index);
  int Index() const { return _index; }

private:
  int _index = 0;
};

class ChangeCharacter final : public Component {
public:
  // Scene content (a plain tile is made when there is no template).
  Ref<SceneObject> CharacterTileTemplate;
  Ref<Transform> ScrollArea;
  // The "copied" hint, shown for a moment after a copy.
  Ref<SceneObject> CopiedAnimator;
  Ref<SceneObject> HashTagArea;
  Ref<Text> HashTagText;
  // The character manager whose built-in characters are shown (found in the
  // scene when not set).
  Ref<tv::CharManager> Manager;

  // Seconds the "copied" hint stays.
  static constexpr float kCopiedHintSeconds = 1.5f;

  void Awake() override;
  void Start() override;

  void SwitchCharMeataUI();
  void HideCharMeta();
  void OpenTwitterUrl();
  void CopyHashtag();

  std::vector<ChangeCharacterButton*> Tiles() const;

private:
  Routine BuildTilesAtEndOfFrame();
  void BuildTiles();
  // The active built-in character's hashtag and link ("" when none).
  std::string ActiveHashTag() const;
  std::string ActiveTwitterUrl() const;
};

}  // namespace tv
