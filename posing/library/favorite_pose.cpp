/*
 * Keeps the user's poses in two parallel string lists, pose JSON and name, and addresses the tiles
 * by the same index. Start fills the lists from the preferences store and builds the tiles;
 * saving, deleting and renaming change the lists and then write both back through SaveFavList. A
 * tile knows its own index and reaches the handler through AppStatic, so indices must be renewed
 * whenever an earlier entry goes. Renaming spans two calls: opening the modal remembers the tile,
 * closing it hands that tile the field's text.
 */
#include "posing/library/favorite_pose.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/humanoid.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "posing/library/prefs_utility.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/characters/pose_scriptable.h"
#include "stage/shell/main_camera_handler.h"

namespace tv {

namespace {

// The rename modal stops the camera motion when it opens and restarts it when it closes, so the
// two calls belong together.
void FreezeCamera(bool frozen) {
  MainCameraHandler* cam = AppStatic::MainCameraHandler.Get();
  if (!cam) return;
  if (frozen) cam->StopMainCameraMotion();
  else cam->StartMainCameraMotion();
}

}  // namespace

void FavoritePoseHandler::Awake() { AppStatic::FavoritePoseHandler = this; }

// Turns a decoding failure into an empty list. `failed` is set but not reset here, so one flag can
// gather the outcome of several calls.
std::vector<std::string> FavoritePoseHandler::LoadKept(const std::string& key, bool& failed) {
  try {
    return PrefsUtility::LoadList(key);
  } catch (const FormatError& e) {
    failed = true;
    Log::Error("Favourite poses: the stored " + key + " does not decode (" + e.what() + "): " +
               Prefs::GetString(key).substr(0, 200));
    return {};
  }
}

void FavoritePoseHandler::Start() {
  bool failed = false;
  _favoriteHumanPoseList = LoadKept(FAV_LIST_KEY, failed);
  _favoritePoseNameList = LoadKept(FAV_NAME_LIST_KEY, failed);
  // One undecodable list is enough to keep copies of both, and this has to happen before the
  // length repair below, which may already overwrite the stored names.
  if (failed) {
    // Both stored values, as they are, before a save overwrites them.
    for (const std::string& key : {FAV_LIST_KEY, FAV_NAME_LIST_KEY})
      if (Prefs::HasKey(key)) Prefs::SetString(DamagedKey(key), Prefs::GetString(key));
    Prefs::Save();
    Log::Error("Favourite poses: the stored values are kept as " + DamagedKey(FAV_LIST_KEY) + " and " +
               DamagedKey(FAV_NAME_LIST_KEY));
  }
  // The pose list decides the length: 5 poses with 3 names gain two empty names, 2 poses with 3
  // names lose the last one. With no poses nothing is written back here.
  if (_favoritePoseNameList.size() != _favoriteHumanPoseList.size()) {
    _favoritePoseNameList.resize(_favoriteHumanPoseList.size());
    if (!_favoriteHumanPoseList.empty()) {
      PrefsUtility::SaveList(FAV_NAME_LIST_KEY, _favoritePoseNameList);
      Prefs::Save();
    }
  }
  for (size_t i = 0; i < _favoriteHumanPoseList.size(); ++i)
    GenerateFavButtonItem(static_cast<int>(i), _favoriteHumanPoseList[i], _favoritePoseNameList[i]);
}

void FavoritePoseHandler::GenerateFavButtonItem(int index, const std::string& pose, const std::string& name) {
  if (!FavoriteButtonTemplate) return;
  // Without a FavParent the tiles go under the handler's own transform.
  Transform* parent = FavParent ? FavParent.Get() : GetTransform();
  SceneObject* tile = GetScene()->Instantiate(FavoriteButtonTemplate.Get(), parent);
  tile->SetActive(true);
  auto* button = tile->GetComponent<FavoritePoseButton>();
  if (!button) return;
  button->InitFavButton(index, pose, name);
  _favButtonList.push_back(button);
}

void FavoritePoseHandler::SaveNowPoseToFav() {
  Animator* a = AppStatic::ActiveCharAnimator.Get();
  if (!a || !a->IsHuman()) return;
  HumanPoseHandler handler(a, a->GetTransform());
  std::string json = HumanoidPoseToJson(CharManager::ReadPoseAtOrigin(a->Owner(), handler));
  _favoriteHumanPoseList.push_back(json);
  // An empty name keeps both lists the same length, and the tile then shows its number.
  _favoritePoseNameList.emplace_back();
  // Runs after the push, so size - 1 is the new entry's index: the fourth favourite gets index 3
  // and the label "4".
  GenerateFavButtonItem(static_cast<int>(_favoriteHumanPoseList.size()) - 1, json, "");
  SaveFavList();
}

// Both lists are written even when only one changed, so the stored pair keeps matching lengths.
void FavoritePoseHandler::SaveFavList() {
  PrefsUtility::SaveList(FAV_LIST_KEY, _favoriteHumanPoseList);
  PrefsUtility::SaveList(FAV_NAME_LIST_KEY, _favoritePoseNameList);
  Prefs::Save();
}

void FavoritePoseHandler::DeleteFavItem(int index) {
  if (index < 0 || index >= static_cast<int>(_favoriteHumanPoseList.size())) return;
  auto at = static_cast<size_t>(index);
  _favoriteHumanPoseList.erase(_favoriteHumanPoseList.begin() + index);
  _favoritePoseNameList.erase(_favoritePoseNameList.begin() + index);
  // The tile list can be shorter than the pose list, for instance when no template was set, so it
  // has its own bounds check.
  if (at < _favButtonList.size()) {
    if (FavoritePoseButton* tile = _favButtonList[at].Get()) GetScene()->Destroy(tile->Owner());
    _favButtonList.erase(_favButtonList.begin() + index);
  }
  // Entries behind the deleted one moved up. Deleting index 1 of 4 turns indices 2 and 3 into 1
  // and 2, and unnamed tiles among them now read "2" and "3".
  for (size_t i = 0; i < _favButtonList.size(); ++i)
    if (FavoritePoseButton* tile = _favButtonList[i].Get()) {
      tile->SetIndex(static_cast<int>(i));
      tile->UpdateIndexText();
    }
  SaveFavList();
}

// Changes only the stored name. The label belongs to the tile, whose UpdateThisName refreshes it
// before calling this.
void FavoritePoseHandler::UpdatePoseName(int index, const std::string& name) {
  if (index < 0 || index >= static_cast<int>(_favoritePoseNameList.size())) return;
  _favoritePoseNameList[static_cast<size_t>(index)] = name;
  SaveFavList();
}

void FavoritePoseHandler::ShowUpdatePoseNameModal(FavoritePoseButton* tile) {
  if (!tile) return;
  FreezeCamera(true);
  _targetFavButton = tile;
  if (UpdateFavNameModal) UpdateFavNameModal->SetActive(true);
  if (UpdateFavNameInputField) {
    // The field starts from the current name, so closing without an edit writes the same name
    // back.
    UpdateFavNameInputField->SetTextWithoutNotify(tile->ThisName);
    UpdateFavNameInputField->ActivateInputField();
  }
}

// Closing always commits the text. The tile's UpdateThisName sets its label and calls
// UpdatePoseName, which saves; an emptied field stores an empty name and brings the number back.
void FavoritePoseHandler::HideUpdatePoseNameModal() {
  if (FavoritePoseButton* tile = _targetFavButton.Get(); tile && UpdateFavNameInputField)
    tile->UpdateThisName(UpdateFavNameInputField->Text());
  _targetFavButton = nullptr;
  if (UpdateFavNameModal) UpdateFavNameModal->SetActive(false);
  FreezeCamera(false);
}

// ---------------------------------------------------------------- tiles

SceneObject* FavoritePoseButton::MakeTemplate(Scene& scene, const std::string& name) {
  SceneObject* t = scene.CreateTemplate(name);
  auto* row = t->AddComponent<Panel>();
  row->direction = LayoutDirection::Horizontal;
  row->background = Color(0, 0, 0, 0);
  auto* tile = t->AddComponent<FavoritePoseButton>();
  tile->ThisText = scene.CreateObject("Label", t->GetTransform())->AddComponent<Text>("");
  auto button = [&](const char* obj, const char* caption, void (FavoritePoseButton::*fn)(), const char* label) {
    scene.CreateObject(obj, t->GetTransform())->AddComponent<Button>(caption)->Bind(label, tile, fn);
  };
  button("Apply", "Apply", &FavoritePoseButton::ChangePoseToThis, "FavoritePoseButton.ChangePoseToThis");
  button("Rename", "Rename", &FavoritePoseButton::EditThisItem, "FavoritePoseButton.EditThisItem");
  button("Delete", "Delete", &FavoritePoseButton::HandleDelete, "FavoritePoseButton.HandleDelete");
  return t;
}

void FavoritePoseButton::InitFavButton(int index, const std::string& pose, const std::string& name) {
  _thisIndex = index;
  _thisHumanPoseStr = pose;
  ThisName = name;
  // Comes last because the label is built from the index and name set above.
  UpdateIndexText();
}

void FavoritePoseButton::UpdateIndexText() {
  if (ThisText) ThisText->text = ThisName.empty() ? std::to_string(_thisIndex + 1) : ThisName;
}

// The stored text is parsed at each press, and text that yields no pose leaves the character as it
// is.
void FavoritePoseButton::ChangePoseToThis() {
  std::optional<HumanoidPose> pose = ParsePoseText(_thisHumanPoseStr, "Favourite pose");
  CharManager* manager = AppStatic::CharManager.Get();
  if (pose && manager) manager->SetPose(*pose);
}

void FavoritePoseButton::HandleDelete() {
  // Relies on DeleteFavItem having renumbered the tiles after earlier deletions; an outdated index
  // would remove another favourite.
  if (FavoritePoseHandler* h = AppStatic::FavoritePoseHandler.Get()) h->DeleteFavItem(_thisIndex);
}

void FavoritePoseButton::EditThisItem() {
  if (FavoritePoseHandler* h = AppStatic::FavoritePoseHandler.Get()) h->ShowUpdatePoseNameModal(this);
}

void FavoritePoseButton::UpdateThisName(const std::string& name) {
  ThisName = name;
  UpdateIndexText();
  if (FavoritePoseHandler* h = AppStatic::FavoritePoseHandler.Get()) h->UpdatePoseName(_thisIndex, name);
}

}  // namespace tv
