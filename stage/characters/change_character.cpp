/*
 * Builds one selectable tile per entry of the character manager's list and keeps the hashtag
 * display in step with the active character. Each tile carries its list index; pressing it stores
 * that index in AppStatic::ActiveCharIndex, asks the manager to show the character and refreshes
 * the hashtag. The hashtag and the URL are looked up from that shared index on each use, so no
 * copy of them can go stale.
 */
#include "stage/characters/change_character.h"

#include "platform/app_services.h"
#include "platform/prefs.h"
#include "platform/render/texture.h"
#include "platform/ui.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/shell/main_camera_handler.h"
#include "stage/shell/panel_switcher.h"

namespace tv {

namespace {

// Gives null for a missing manager or an index outside the list: with three characters, -1 and 3
// both give null. Callers then treat the hashtag or URL as empty.
const CharacterData* ActiveBuiltIn(const tv::CharManager* cm) {
  int i = AppStatic::ActiveCharIndex;
  if (!cm || i < 0 || i >= static_cast<int>(cm->CharList.size())) return nullptr;
  return &cm->CharList[static_cast<size_t>(i)];
}

}  // namespace

// ---------------------------------------------------------------- tile

void ChangeCharacterButton::HandleButtonPress() {
  if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->HideFocusGizmo();
  if (PanelSwitcher* ps = AppStatic::PanelSwitcher.Get()) ps->HandleCharPos(false);
  // Must come before the calls below, since SwitchCharMeataUI looks up the hashtag through this
  // index.
  AppStatic::ActiveCharIndex = _index;
  if (tv::CharManager* cm = AppStatic::CharManager.Get()) cm->ShowCharacter();
  if (tv::ChangeCharacter* cc = AppStatic::ChangeCharacter.Get()) cc->SwitchCharMeataUI();
  Prefs::Save();
}

void ChangeCharacterButton::SetThisCharacterData(std::shared_ptr<Texture> texture, int index) {
  if (ThisImage) ThisImage->texture = std::move(texture);
  _index = index;
}

// ---------------------------------------------------------------- tiles and hashtag

void ChangeCharacter::Awake() {
  AppStatic::ChangeCharacter = this;
  // A manager set in the scene wins; the search only fills an empty reference.
  if (!Manager) Manager = GetScene()->FindObjectOfType<tv::CharManager>(true);
  if (tv::CharManager* cm = Manager.Get()) {
    Ref<ChangeCharacter> self = this;
    // Lets the manager hide the hashtag without knowing this class. The captured Ref makes the
    // step do nothing once this object is gone.
    cm->Steps.HideCharMeta = [self] {
      if (self) self->HideCharMeta();
    };
  }
}

void ChangeCharacter::Start() { StartRoutine(BuildTilesAtEndOfFrame()); }

Routine ChangeCharacter::BuildTilesAtEndOfFrame() {
  // Tiles are not there yet during the first frame's start steps; Tiles() finds them only after
  // this wait.
  co_await EndOfFrame{};
  BuildTiles();
  SwitchCharMeataUI();
}

void ChangeCharacter::BuildTiles() {
  tv::CharManager* cm = Manager.Get();
  Transform* area = ScrollArea.Get();
  if (!cm || !area) return;
  Scene* scene = GetScene();
  // Tiles are added without removing earlier ones, so a second call would show each character
  // twice.
  for (size_t i = 0; i < cm->CharList.size(); ++i) {
    const CharacterData& data = cm->CharList[i];
    SceneObject* tile;
    ChangeCharacterButton* button;
    if (CharacterTileTemplate) {
      tile = scene->Instantiate(CharacterTileTemplate.Get(), area);
      tile->SetActive(true);
      button = tile->GetComponent<ChangeCharacterButton>();
      // A template without the tile component gets one here, so that the index can be stored in
      // either case.
      if (!button) button = tile->AddComponent<ChangeCharacterButton>();
    } else {
      tile = scene->CreateObject("Tile", area);
      auto* b = tile->AddComponent<Button>();
      button = tile->AddComponent<ChangeCharacterButton>();
      // Only the tile built in code is bound here; a copy of the template gets no press binding
      // from this method.
      b->Bind("ChangeCharacterButton.HandleButtonPress", button, &ChangeCharacterButton::HandleButtonPress);
      auto* image = scene->CreateObject("Picture", tile->GetTransform())->AddComponent<RawImage>();
      // Keeps the picture from catching the pointer, so that a press on it reaches the button.
      image->raycastTarget = false;
      button->ThisImage = image;
    }
    if (auto* b = tile->GetComponent<Button>(); b && data.CharacterTemplate) b->caption = data.CharacterTemplate->Name();
    // The index is the position in CharList, so reordering that list later would make existing
    // tiles select the wrong character.
    button->SetThisCharacterData(data.Tumbnail, static_cast<int>(i));
  }
}

std::vector<ChangeCharacterButton*> ChangeCharacter::Tiles() const {
  std::vector<ChangeCharacterButton*> out;
  if (!ScrollArea) return out;
  for (Transform* t : ScrollArea->Children())
    if (!t->Owner()->IsDestroyPending())
      if (auto* b = t->Owner()->GetComponent<ChangeCharacterButton>()) out.push_back(b);
  return out;
}

std::string ChangeCharacter::ActiveHashTag() const {
  const CharacterData* d = ActiveBuiltIn(Manager.Get());
  return d ? d->FanArtHashTag : std::string();
}

std::string ChangeCharacter::ActiveTwitterUrl() const {
  const CharacterData* d = ActiveBuiltIn(Manager.Get());
  return d ? d->TwitterUrl : std::string();
}

void ChangeCharacter::SwitchCharMeataUI() {
  std::string tag = ActiveHashTag();
  // The area is hidden for a character with no tag and whenever UsingVrmrFlag is set, because
  // ActiveCharIndex may still point at a list entry then.
  if (HashTagArea) HashTagArea->SetActive(!AppStatic::UsingVrmrFlag && !tag.empty());
  if (HashTagText) HashTagText->text = tag;
}

void ChangeCharacter::HideCharMeta() {
  // Only the area is hidden; the text stays until SwitchCharMeataUI sets it again.
  if (HashTagArea) HashTagArea->SetActive(false);
}

void ChangeCharacter::OpenTwitterUrl() {
  std::string url = ActiveTwitterUrl();
  if (!url.empty()) AppServices::OpenURL(url);
}

void ChangeCharacter::CopyHashtag() {
  AppServices::SetClipboardText(ActiveHashTag());
  if (SceneObject* hint = CopiedAnimator.Get()) {
    hint->SetActive(true);
    // The delayed call checks this Ref, since the hint may be destroyed before the time is up.
    Ref<SceneObject> ref = hint;
    Invoke(
        [ref] {
          if (ref) ref->SetActive(false);
        },
        kCopiedHintSeconds);
  }
}

}  // namespace tv
