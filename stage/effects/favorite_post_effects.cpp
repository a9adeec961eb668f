/*
 * Keeps a folder of saved effect states and a row of buttons that apply or delete them. Awake has
 * to compute the folder path before the routine begun in Start reads it. Saving goes from the
 * effect handler to a record, to JSON, to a file and last to a button; restoring goes from file to
 * button. Both routines start a file operation and then check a shared FileResult once per frame
 * until its callback has run. Each button holds its own record, so applying one reads no file.
 */
#include "stage/effects/favorite_post_effects.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "stage/characters/app_static.h"
#include "stage/effects/effect_handler.h"

namespace tv {

// ---------------------------------------------------------------- button

void FavoritePostEffectsButton::InitThis(const PostEffectsData& data, const std::string& filename) {
  // A copy, because the callers pass a local record that does not outlive their routine.
  ThisData = data;
  ThisFileName = filename;
  if (Text* t = ThisText.Get()) t->text = filename;
}

void FavoritePostEffectsButton::Apply() {
  if (EffectHandler* h = AppStatic::EffectHandler.Get()) h->ApplyPostEffectData(ThisData);
}

void FavoritePostEffectsButton::Delete() {
  // Passes the name without extension, which the receiver adds. The call destroys this button's
  // object, so do no further work on the button after it.
  if (FavoritePostEffects* f = AppStatic::FavoritePostEffects.Get()) f->Delete(ThisFileName, Owner());
}

// ---------------------------------------------------------------- favourites

namespace {

// Filled by a file callback and polled by the waiting routine. The callbacks set done last, so a
// routine that sees it true finds the other fields ready. An empty error means success.
struct FileResult {
  bool done = false;
  std::string text;
  std::string error;
};

}  // namespace

void FavoritePostEffects::Awake() {
  AppStatic::FavoritePostEffects = this;
  // The directory name begins with a slash, so joining the strings is enough: "/data/app" gives
  // "/data/app/postEffects".
  _favoritePostEffectsDirPath = Files::PersistentDir().string() + _postEffectsDirname;
}

void FavoritePostEffects::Start() { StartRoutine(RestoreButtons()); }

bool FavoritePostEffects::IsUsableName(std::string_view name) const {
  // Both checks count. An empty name would turn into ".json" and no longer be empty, while a long
  // name may only exceed the limit once the extension is added.
  return Files::IsSafeName(name) && Files::IsSafeName(std::string(name) + FILE_EXTENSION);
}

void FavoritePostEffects::HandleFavoriteModal(bool isActive) {
  if (SceneObject* m = FavoriteModal.Get()) m->SetActive(isActive);
  if (!isActive) return;
  if (InputField* in = FavoriteNameInput.Get()) {
    in->SetText("");
    in->ActivateInputField();
  }
  // Set directly, so Add is disabled whether or not SetText raises a change event.
  if (Button* b = AddButton.Get()) b->SetInteractable(false);
}

void FavoritePostEffects::HandleNameInputChange() {
  InputField* in = FavoriteNameInput.Get();
  if (Button* b = AddButton.Get()) b->SetInteractable(in && IsUsableName(in->Text()));
}

void FavoritePostEffects::Add() {
  StartRoutine(AsyncAdd());
  // Closing returns before the input is emptied, so the typed name stays there for AsyncAdd to
  // read.
  HandleFavoriteModal(false);
}

Routine FavoritePostEffects::AsyncAdd() {
  InputField* in = FavoriteNameInput.Get();
  std::string name = in ? in->Text() : std::string();
  if (!IsUsableName(name)) co_return;
  EffectHandler* h = AppStatic::EffectHandler.Get();
  if (!h) co_return;
  // Taken before the first wait, so sliders moved during the write change neither the file nor the
  // button.
  PostEffectsData data = h->GeneratePostEffectData();
  std::string json = PostEffectsDataToJson(data);
  std::filesystem::path path = Files::SafeJoin(_favoritePostEffectsDirPath, name + FILE_EXTENSION);
  // The callback holds a share too, so the result stays valid even if the routine ends first.
  auto result = std::make_shared<FileResult>();
  Files::WriteTextAsync(this, path, std::move(json), [result](std::string error) {
    result->error = std::move(error);
    result->done = true;
  });
  while (!result->done) co_await NextFrame{};
  if (!result->error.empty()) {
    Log::Error("Favourite effects " + name + " not saved: " + result->error);
    co_return;
  }
  // Reached only after a successful write, so a failed save adds no button.
  GenerateButton(data, name);
}

Routine FavoritePostEffects::RestoreButtons() {
  std::vector<std::filesystem::path> files;
  try {
    std::filesystem::path dir(_favoritePostEffectsDirPath);
    if (!Files::Exists(dir)) Files::CreateFolder(dir);
    // Paths are gathered before any loading, so no directory iterator stays open across the frames
    // spent waiting.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
  } catch (const std::exception& e) {
    Log::Error(std::string("Favourite effects folder cannot be read: ") + e.what());
    // Set on failure too, or code waiting for Restored() would wait forever.
    restored_ = true;
    co_return;
  }
  for (const auto& path : files) {
    if (Files::Extension(path) != FILE_EXTENSION) continue;
    std::string name = Files::FileNameWithoutExtension(path);
    auto result = std::make_shared<FileResult>();
    Files::ReadTextAsync(this, path, [result](std::string text, std::string error) {
      result->text = std::move(text);
      result->error = std::move(error);
      result->done = true;
    });
    while (!result->done) co_await NextFrame{};
    if (!result->error.empty()) {
      Log::Error("Favourite effects file " + path.string() + " skipped: " + result->error);
      continue;
    }
    PostEffectsData data;
    try {
      data = PostEffectsDataFromJson(result->text);
    } catch (const std::exception& e) {
      Log::Error("Favourite effects file " + path.string() + " skipped: " + e.what());
      continue;
    }
    GenerateButton(data, name);
  }
  restored_ = true;
}

void FavoritePostEffects::GenerateButton(const PostEffectsData& data, const std::string& name) {
  SceneObject* templ = FavoriteButtonTemplate.Get();
  Scene* scene = GetScene();
  if (!templ || !scene) return;
  SceneObject* obj = scene->Instantiate(templ, FavoriteAreaParent.Get());
  if (auto* b = obj->GetComponent<FavoritePostEffectsButton>()) b->InitThis(data, name);
}

void FavoritePostEffects::Delete(const std::string& filename, SceneObject* button) {
  try {
    std::filesystem::path path = Files::SafeJoin(_favoritePostEffectsDirPath, filename + FILE_EXTENSION);
    std::error_code ec;
    // With an error_code this overload reports failure without throwing, and a file that is
    // already gone is not an error.
    std::filesystem::remove(path, ec);
    if (ec) Log::Error("Favourite effects file " + path.string() + " not deleted: " + ec.message());
  } catch (const std::exception& e) {
    Log::Error("Favourite effects " + filename + " not deleted: " + e.what());
  }
  if (button && GetScene()) GetScene()->Destroy(button);
}

}  // namespace tv
