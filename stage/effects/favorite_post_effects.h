#pragma once
// Named favourites of the whole effect state: one JSON file per favourite
// ("<name>.json" in "<persistent folder>/postEffects"), restored as buttons
// at start, applied with a tap, deleted with the button's delete control.
//
// A name must be usable as a plain file name: not empty, no '/' or '\\', no
// "..", no control characters, and short enough for the file system with
// ".json" added. Files are written to a temporary name and renamed. At
// start an unreadable or unparsable file is skipped with an error line
// naming it; the other favourites still load.
#include <string>
#include <string_view>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/effects/post_effects_data.h"

namespace tv {

class FavoritePostEffectsButton final : public Component {
public:
  PostEffectsData ThisData;
  std::string ThisFileName;
  Ref<Text> ThisText;

  // Keeps both and shows the name.
  void InitThis(const PostEffectsData& data, const std::string& filename);
  // A tap: EffectHandler::ApplyPostEffectData(ThisData).
  void Apply();
  // The delete control: FavoritePostEffects::Delete with this favourite.
  void Delete();
};

class FavoritePostEffects final : public Component {
public:
  Ref<SceneObject> FavoriteModal;
  Ref<InputField> FavoriteNameInput;
  Ref<Button> AddButton;
  Ref<Transform> FavoriteAreaParent;
  // A template carrying a FavoritePostEffectsButton.
  Ref<SceneObject> FavoriteButtonTemplate;

  const std::string FILE_EXTENSION = ".json";
  const std::string _postEffectsDirname = "/postEffects";
  std::string _favoritePostEffectsDirPath;

  // Registers as AppStatic::FavoritePostEffects and computes the folder.
  void Awake() override;
  // Creates the folder when missing and restores the buttons, one file at a
  // time.
  void Start() override;

  // The naming dialog's open (true) and cancel (false) controls. Opening
  // empties the name, focuses it and disables Add; closing only hides.
  void HandleFavoriteModal(bool isActive);
  // Bound to the name input: Add is interactable exactly while the name is
  // usable.
  void HandleNameInputChange();
  // Saves the current effect state under the typed name, then closes the
  // dialog; the button appears once the file is written.
  void Add();
  // Deletes "<filename>.json" and destroys the button (also when the file is
  // already gone).
  void Delete(const std::string& filename, SceneObject* button);
  // A favourite button under FavoriteAreaParent holding `data` and `name`.
  void GenerateButton(const PostEffectsData& data, const std::string& name);

  bool IsUsableName(std::string_view name) const;
  // True once every file found at start has been handled.
  bool Restored() const { return restored_; }

private:
  Routine RestoreButtons();
  Routine AsyncAdd();
  bool restored_ = false;
};

}  // namespace tv
