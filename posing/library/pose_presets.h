#pragma once
// Preset poses: buttons that apply a pose asset, grouped in category tabs.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/characters/pose_scriptable.h"

namespace tv {

class SelectCategorySwitcher final : public Component {
public:
  std::vector<Ref<UIImage>> CategoryImageList;
  std::vector<Ref<SceneObject>> PoseAreaList;
  Color32 _activeColor{255, 255, 255, 255};
  Color32 _passiveColor{255, 255, 255, 100};

  // Tab `index` looks active and only its pose area shows.
  void UpdateCategory(int index);
};

class SelectPoseButton final : public Component {
public:
  PoseScriptable ThisPoseScriptable;
  void ChangePoseToThis();
};

// One tab of preset poses, as listed in the poses folder's
// "categories.json": {"categories":[{"name":..,"poses":[file stem, ...]}]}.
struct PosePreset {
  std::string name;  // the file stem
  PoseScriptable pose;
};
struct PoseCategory {
  std::string name;
  std::vector<PosePreset> poses;
};

// The categories of `poses_dir` with their poses from "<stem>.json" in its
// "presets" folder (the stem "default" names the folder's own default.json).
// A pose that does not read or is not a valid pose is left out with an
// error line; FormatError / FileError when the list itself is bad.
std::vector<PoseCategory> LoadPoseCategories(const std::filesystem::path& poses_dir);

}  // namespace tv
