/*
 * Loads the preset poses by category, applies a chosen one to the character and switches the
 * category tabs. LoadPoseCategories reads the list into records, opens each named pose and keeps
 * those that parse, in listed order; a button later parses its pose text again before passing it
 * to CharManager.
 */
#include "posing/library/pose_presets.h"

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/shell/panel_switcher.h"

namespace tv {

// The field names here are the JSON keys of the list file, so renaming one changes the format.
struct CategoryRecord {
  std::string name;
  std::vector<std::string> poses;
};
TV_JSON_FIELDS(CategoryRecord, name, poses)
struct CategoriesRecord {
  std::vector<CategoryRecord> categories;
};
TV_JSON_FIELDS(CategoriesRecord, categories)

void SelectCategorySwitcher::UpdateCategory(int index) {
  SwitchTabs(CategoryImageList, PoseAreaList, index, _activeColor, _passiveColor);
}

void SelectPoseButton::ChangePoseToThis() {
  std::optional<HumanoidPose> pose = ParsePoseText(ThisPoseScriptable.Pose, "Preset pose");
  CharManager* manager = AppStatic::CharManager.Get();
  if (pose && manager) manager->SetPose(*pose);
}

std::vector<PoseCategory> LoadPoseCategories(const std::filesystem::path& poses_dir) {
  auto record = FromJsonValue<CategoriesRecord>(ParseJson(Files::ReadText(poses_dir / "categories.json")));
  std::vector<PoseCategory> out;
  for (const CategoryRecord& c : record.categories) {
    PoseCategory category{c.name, {}};
    for (const std::string& stem : c.poses) {
      // The try sits inside the loop so that one bad pose does not stop the others.
      try {
        auto file = stem == "default" ? poses_dir / "default.json" : Files::SafeJoin(poses_dir / "presets", stem + ".json");
        PoseScriptable pose = PoseScriptable::FromFile(file);
        if (ParsePoseText(pose.Pose, "Preset pose " + stem)) category.poses.push_back({stem, std::move(pose)});
      } catch (const PlatformError& e) {
        Log::Error("Preset pose " + stem + " not read: " + e.what());
      }
    }
    // A category whose poses were all left out is still added, so positions match the list file.
    out.push_back(std::move(category));
  }
  return out;
}

}  // namespace tv
