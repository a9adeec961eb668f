#pragma once
// Favourite poses: the user's own poses as tiles that apply, rename and
// delete them, kept in the preferences store across runs.
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

class FavoritePoseButton;

class FavoritePoseHandler final : public Component {
public:
  Ref<Transform> FavParent;
  // A tile: carries a FavoritePoseButton (FavoritePoseButton::MakeTemplate).
  Ref<SceneObject> FavoriteButtonTemplate;
  Ref<SceneObject> UpdateFavNameModal;
  Ref<InputField> UpdateFavNameInputField;

  static inline const std::string FAV_LIST_KEY = "FAV_LIST_KEY";
  static inline const std::string FAV_NAME_LIST_KEY = "FAV_NAME_LIST_KEY";
  // Where a stored value that does not decode is kept before anything
  // overwrites it.
  static std::string DamagedKey(const std::string& key) { return key + ".damaged"; }

  void Awake() override;
  // Loads the stored favourites and makes their tiles.
  void Start() override;

  // Saves the active character's pose (read at the origin) as a new
  // favourite without a name.
  void SaveNowPoseToFav();
  void ShowUpdatePoseNameModal(FavoritePoseButton* tile);
  // The remembered tile takes the field's text as its name.
  void HideUpdatePoseNameModal();
  // Out-of-range indices change nothing.
  void DeleteFavItem(int index);
  void UpdatePoseName(int index, const std::string& name);
  // Stores both lists and flushes the store.
  void SaveFavList();
  void GenerateFavButtonItem(int index, const std::string& pose, const std::string& name);

  const std::vector<std::string>& Poses() const { return _favoriteHumanPoseList; }
  const std::vector<std::string>& Names() const { return _favoritePoseNameList; }
  const std::vector<Ref<FavoritePoseButton>>& Tiles() const { return _favButtonList; }

private:
  std::vector<std::string> LoadKept(const std::string& key, bool& failed);

  std::vector<std::string> _favoriteHumanPoseList;
  std::vector<std::string> _favoritePoseNameList;
  std::vector<Ref<FavoritePoseButton>> _favButtonList;
  Ref<FavoritePoseButton> _targetFavButton;
};

class FavoritePoseButton final : public Component {
public:
  Ref<Text> ThisText;
  std::string ThisName;

  // A tile template: a row with the label "Label" and the buttons "Apply",
  // "Rename" and "Delete" bound to its FavoritePoseButton.
  static SceneObject* MakeTemplate(Scene& scene, const std::string& name);

  void InitFavButton(int index, const std::string& pose, const std::string& name);
  void ChangePoseToThis();
  void HandleDelete();
  void EditThisItem();
  void UpdateThisName(const std::string& name);
  // The label: the name, or the position + 1 when the name is empty.
  void UpdateIndexText();

  int Index() const { return _thisIndex; }
  void SetIndex(int i) { _thisIndex = i; }
  const std::string& PoseText() const { return _thisHumanPoseStr; }

private:
  std::string _thisHumanPoseStr;
  int _thisIndex = 0;
};

}  // namespace tv
