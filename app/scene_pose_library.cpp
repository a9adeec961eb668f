// The pose library box of the panel shell: preset poses in category tabs,
// the favourite poses with their rename dialog, and pose files.
//
// Objects:
//   "Canvas/Stage/ShowSelectPose"                         opens the box
//   ".../Boxes/SelectPoseBox/Tabs/<category>"             a tab (its mark in TabMarks)
//   ".../Boxes/SelectPoseBox/Presets/<category>/<pose>"   a preset pose
//   ".../Boxes/SelectPoseBox/SaveFavorite"                saves the pose as a favourite
//   ".../Boxes/SelectPoseBox/Favorites/FavoriteTile[i]"   a favourite: Label, Apply, Rename, Delete
//   ".../Boxes/SelectPoseBox/PoseFiles/Export|Import"     pose files
//   "Canvas/RenameFavorite/Name|Done"                     the rename dialog
#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/log.h"
#include "platform/render/resources.h"
#include "platform/ui.h"
#include "posing/library/favorite_pose.h"
#include "posing/library/pose_presets.h"
#include "posing/library/pose_share.h"
#include "stage/shell/panel_switcher.h"

namespace tv::app {

namespace {

// Tabs, marks and areas are filled in one loop, so index i stands for the same category in
// CategoryImageList, in PoseAreaList and in the call its tab makes. A category that got into one
// list but not the other would shift all later ones out of step.
void BuildPresets(Scene& scene, Transform* box) {
  std::vector<PoseCategory> categories;
  try {
    categories = LoadPoseCategories(Resources::Root() / "poses");
  } catch (const PlatformError& e) {
    // Returning here comes before the switcher and the rows exist, so a failed read leaves the box
    // without a preset section. BuildPoseLibrary goes on and still adds the favourites and the
    // pose files.
    Log::Error(std::string("Preset poses not read: ") + e.what());
    return;
  }
  auto* switcher = box->Owner()->AddComponent<SelectCategorySwitcher>();
  Transform* tabs = Row(scene, "Tabs", box);
  Transform* marks = Row(scene, "TabMarks", box);
  Transform* areas = Group(scene, "Presets", box);
  for (size_t i = 0; i < categories.size(); ++i) {
    const PoseCategory& c = categories[i];
    int index = static_cast<int>(i);
    // The press handler holds a Ref and tests it before use, and takes its own copy of index. It
    // captures nothing from the loop by reference, since both i and categories are gone by the
    // time a tab is pressed.
    AddButton(scene, c.name, c.name, tabs)
        ->Bind("SelectCategorySwitcher.UpdateCategory(" + std::to_string(i) + ")",
               [switcher = Ref<SelectCategorySwitcher>(switcher), index] {
                 if (switcher) switcher->UpdateCategory(index);
               });
    auto* mark = Add<UIImage>(scene, c.name, marks);
    mark->preferredHeight = 4.0f;
    switcher->CategoryImageList.push_back(mark);
    Transform* area = Row(scene, c.name, areas);
    switcher->PoseAreaList.push_back(area->Owner());
    for (const PosePreset& p : c.poses) {
      Button* button = AddButton(scene, p.name, p.name, area);
      auto* preset = button->Owner()->AddComponent<SelectPoseButton>();
      // categories ends with this function, so the button must never hold an address inside it.
      preset->ThisPoseScriptable = p.pose;
      button->Bind("SelectPoseButton.ChangePoseToThis", preset, &SelectPoseButton::ChangePoseToThis);
    }
  }
  // Opens the first tab, and has to wait until both lists are filled.
  switcher->UpdateCategory(0);
}

// The handler sits on the logic object, its buttons and tiles lie in the box, and its dialog hangs
// directly under the canvas. The fields set here are what joins the three.
void BuildFavorites(AppContext& ctx, SceneObject* logic, Transform* box) {
  Scene& scene = ctx.scene;
  auto* fav = logic->AddComponent<FavoritePoseHandler>();
  scene.CreateObject("FavoritesTitle", box)->AddComponent<Text>("Favourites");
  AddButton(scene, "SaveFavorite", "Save pose as favourite", box)
      ->Bind("FavoritePoseHandler.SaveNowPoseToFav", fav, &FavoritePoseHandler::SaveNowPoseToFav);
  // No tiles are made at this point: the handler is given the parent to put them under and the
  // template to make them from.
  fav->FavParent = Group(scene, "Favorites", box);
  fav->FavoriteButtonTemplate = FavoritePoseButton::MakeTemplate(scene, "FavoriteTile");

  // The parent is ctx.canvas, which BuildShell sets, so the shell has to be built first.
  SceneObject* modal = CenterPanel(scene, ctx.canvas, "RenameFavorite", "Pose name", 260.0f);
  fav->UpdateFavNameModal = modal;
  fav->UpdateFavNameInputField = scene.CreateObject("Name", modal->GetTransform())->AddComponent<InputField>();
  AddButton(scene, "Done", "Done", modal->GetTransform())
      ->Bind("FavoritePoseHandler.HideUpdatePoseNameModal", fav, &FavoritePoseHandler::HideUpdatePoseNameModal);
}

}  // namespace

// Needs "Stage/Logic" with a PanelSwitcher whose BoxesGroup is set, and "Canvas/Stage". All of it
// is checked before anything is created, so a failure logs an error and leaves the scene as it
// was.
void BuildPoseLibrary(AppContext& ctx) {
  Scene& scene = ctx.scene;
  SceneObject* logic = scene.Find("Stage/Logic");
  PanelSwitcher* panels = logic ? logic->GetComponent<PanelSwitcher>() : nullptr;
  SceneObject* stage_panel = scene.FindInactive("Canvas/Stage");
  if (!panels || !panels->BoxesGroup || !stage_panel) {
    Log::Error("Pose library not built: the stage area has no panel shell");
    return;
  }
  SceneObject* box = MakeBox(scene, panels->BoxesGroup.Get(), "SelectPoseBox", "Poses");
  panels->SelectPoseBox = box;
  BuildPresets(scene, box->GetTransform());
  BuildFavorites(ctx, logic, box->GetTransform());

  auto* share = logic->AddComponent<PoseShare>();
  Transform* files = Row(scene, "PoseFiles", box->GetTransform());
  AddButton(scene, "Export", "Export pose", files)->Bind("PoseShare.ExportPoseJson", share, &PoseShare::ExportPoseJson);
  AddButton(scene, "Import", "Import pose", files)->Bind("PoseShare.ImportPoseJson", share, &PoseShare::ImportPoseJson);
  // The switcher gets the whole row, so both file buttons can be shown or hidden as one object.
  panels->PoseImportExportArea = files->Owner();

  // The opening button belongs to the stage panel and not to the box, because a hidden box would
  // hide its own opener.
  AddButton(scene, "ShowSelectPose", "Poses", stage_panel->GetTransform())
      ->Bind("PanelSwitcher.ShowSelectPose", panels, &PanelSwitcher::ShowSelectPose);
}

}  // namespace tv::app
