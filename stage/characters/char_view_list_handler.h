#pragma once
// The strip of characters on stage: one item per character in sibling
// order, the active-character switch and the deletion of a character.
#include <memory>

#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace tv {

class RawImage;
class UIImage;
class Texture;

// One item of the strip: the model's thumbnail in a frame tinted by state.
class CharViewListItem final : public Component {
public:
  Ref<RawImage> ThisRawImage;
  Ref<UIImage> ThisWrapperImage;
  Color32 ActiveColor{235, 133, 126, 255};
  Color32 PassiveColor{0, 0, 0, 0};

  // Makes the character of this item active (the item's place in the strip).
  void ActivateThisChar();
  void InitThisItem(std::shared_ptr<Texture> texture);
  // Tints the frame with ActiveColor or PassiveColor.
  void SetActiveLook(bool active);
  // Index among the strip's items that are not being destroyed.
  int LiveSiblingIndex() const;
};

class CharViewListHandler final : public Component {
public:
  // Scene content: where the items go, the item template (a plain item is
  // made when there is none), and the delete button.
  Ref<Transform> CharViewListParent;
  // Older name of CharViewListParent, used when that one is not set.
  Ref<Transform> Content;
  Ref<SceneObject> CharViewItemTemplate;
  Ref<SceneObject> DeleteButton;
  int NowIndex = 0;

  void Awake() override;

  // A shown character joined the stage (add mode).
  void AddCharacter(SceneObject* character);
  void AddCharacter();
  // Rebuilds the strip at the end of the frame.
  void ChangeCharacter(SceneObject* character);
  // A new rebuild replaces a pending one, so quick calls never duplicate
  // items.
  void RebuildList();
  // Makes the character at `index` (sibling order) active; an index outside
  // the stage's characters is ignored.
  void SwitchActiveCharacter(int index);
  // Deletes the active character; does nothing with one character or none.
  void DeleteCharacter();

  // Items on the strip (those being destroyed left out), in order.
  std::vector<CharViewListItem*> Items() const;
  int TileCount() const { return static_cast<int>(Items().size()); }
  Transform* ListParent() const { return CharViewListParent ? CharViewListParent.Get() : Content.Get(); }

private:
  Routine RebuildAtEndOfFrame();
  Routine AfterDelete();
  void BuildItems();
  SceneObject* MakeItem(Transform* parent);
  RoutineId _rebuild = 0;
};

}  // namespace tv
