// The stage area: the character root with the built-in characters, the
// light, the character manager with its loader, strip and the posing
// components it calls, and the "Stage" panel with their controls.
//
// Objects other areas use (find them with UI::FindByPath):
//   "Stage/Characters"          the character root (CharManager::CharParent)
//   "Stage/Directional Light"   the stage's light
//   "Stage/Logic"               CharManager, VRMRuntimeLoader, CharViewListHandler,
//                               PanelSwitcher and the posing components
//   "Canvas/Stage"              the stage panel; "Canvas/Stage/Strip" holds the tiles
//   "Canvas/Stage/Boxes"        the tool boxes (PanelSwitcher::BoxesGroup); the
//                               character box "ChangeCharacterBox" is made here
#include <algorithm>
#include <filesystem>

#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/files.h"
#include "platform/humanoid_test_rig.h"
#include "platform/log.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"
#include "platform/vrm/vrm_instance.h"
#include "platform/ui.h"
#include "posing/pose/custom_pose.h"
#include "posing/face/face_panels.h"
#include "posing/loops/loop_pose_handler.h"
#include "posing/hands/hand_changer.h"
#include "posing/props/props_handler.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/characters/char_view_list_handler.h"
#include "stage/shell/panel_switcher.h"
#include "stage/characters/vrm_bridge.h"
#include "stage/characters/vrm_runtime_loader.h"

namespace tv::app {

namespace {

namespace fs = std::filesystem;

// The stage at a glance, for people and scripts: how many characters stand
// on stage, which one is active (1-based, with its name) and the show mode.
class StageStatus final : public Component {
public:
  Ref<Text> Count, Active, Mode;
  void LateUpdate() override {
    CharManager* cm = AppStatic::CharManager.Get();
    if (!cm) return;
    auto chars = cm->LiveCharacters();
    SceneObject* active = AppStatic::CharSceneObject.Get();
    std::string active_text = "active: none";
    for (size_t i = 0; i < chars.size(); ++i)
      if (chars[i] == active) active_text = "active: " + std::to_string(i + 1) + " (" + active->Name() + ")";
    if (Count) Count->text = std::to_string(chars.size()) + " on stage";
    if (Active) Active->text = active_text;
    if (Mode) Mode->text = cm->NowLoadType == VrmLoadType::ADD ? "mode: add" : "mode: switch";
  }
};

// The normal UI as one switch: hiding this object hides every other panel
// of the canvas except the modal ones named in `Keep` (settings, VMC), and
// showing it again brings back exactly those it hid.
class NormalUiGroup final : public Component {
public:
  std::vector<std::string> Keep;
  void OnDisable() override {
    Transform* canvas = GetTransform()->Parent();
    if (!canvas) return;
    _hidden.clear();
    for (Transform* t : canvas->Children()) {
      SceneObject* o = t->Owner();
      if (o == Owner() || !o->ActiveSelf() || std::find(Keep.begin(), Keep.end(), o->Name()) != Keep.end()) continue;
      o->SetActive(false);
      _hidden.push_back(o);
    }
  }
  void OnEnable() override {
    for (auto& o : _hidden)
      if (o) o->SetActive(true);
    _hidden.clear();
  }

private:
  std::vector<Ref<SceneObject>> _hidden;
};

std::vector<fs::path> CharacterFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && Files::Extension(e.path()) == ".vrm") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The built-in characters: every VRM file of the assets' "characters"
// folder, as templates. Without any, two plain humanoid skeletons stand in
// so that the stage still works (logged as an error).
std::vector<CharacterData> BuiltInCharacters(Scene& scene, Transform* parent) {
  std::vector<CharacterData> out;
  fs::path dir = Resources::Root() / "characters";
  for (const fs::path& file : CharacterFiles(dir)) {
    try {
      SceneObject* t = vrm_bridge::LoadCharacterTemplate(scene, file);
      VrmInstance* vrm = vrm_bridge::FindInstance(t).Get();
      out.push_back(CharacterData{t, "", "", vrm ? vrm->Thumbnail() : nullptr});
    } catch (const std::exception& e) {
      Log::Error("Built-in character " + file.filename().string() + " not loaded: " + e.what());
    }
  }
  if (out.empty()) {
    Log::Error("No built-in character in " + dir.string() + "; plain humanoids stand in");
    for (const char* name : {"Mannequin", "MannequinSmall"}) {
      TestHumanoidOptions o;
      o.scale = name[9] ? 0.85f : 1.0f;
      SceneObject* t = BuildTestHumanoid(scene, o, name);
      t->GetTransform()->SetParent(parent, false);
      t->SetActive(false);
      out.push_back(CharacterData{t, "", "", nullptr});
    }
  }
  return out;
}

}  // namespace

void BuildStage(AppContext& ctx) {
  Scene& scene = ctx.scene;

  // 3D: the stage root, the character root and the light.
  SceneObject* stage = scene.CreateObject("Stage");
  Transform* char_parent = scene.CreateObject("Characters", stage->GetTransform())->GetTransform();
  SceneObject* light_obj = scene.CreateObject("Directional Light", stage->GetTransform());
  auto* light = light_obj->AddComponent<Light>();
  light->SetType(LightType::Directional);
  light->SetIntensity(1.0f);
  // The light handler turns it at start: from above and in front of the
  // characters, who face the camera at +Z.
  light_obj->GetTransform()->SetRotation(Quat::Euler(Vector3(120, 0, 90)));
  SceneObject* templates = scene.CreateObject("CharacterTemplates", stage->GetTransform());
  templates->SetActive(false);

  // Logic.
  SceneObject* logic = scene.CreateObject("Logic", stage->GetTransform());
  auto* manager = logic->AddComponent<CharManager>();
  manager->CharParent = char_parent;
  manager->CharList = BuiltInCharacters(scene, templates->GetTransform());
  try {
    manager->DefaultPose = PoseScriptable::FromFile(Resources::Root() / "poses" / "default.json");
  } catch (const std::exception& e) {
    Log::Error(std::string("Default pose not read: ") + e.what());
  }
  auto* loader = logic->AddComponent<VRMRuntimeLoader>();
  manager->VRMRuntimeLoader = loader;
  auto* strip = logic->AddComponent<CharViewListHandler>();
  auto* panels = logic->AddComponent<PanelSwitcher>();
  auto* posing = logic->AddComponent<CustomPose>();
  logic->AddComponent<PropsHandler>();
  logic->AddComponent<EyePosHandler>();
  logic->AddComponent<EmoteHandler>();
  logic->AddComponent<HandChanger>();
  logic->AddComponent<LoopPoseHandler>();

  // The stage panel.
  SceneObject* root = scene.CreateObject("Stage", ctx.canvas);
  auto* panel = root->AddComponent<Panel>(PanelSide::Left);
  panel->size = 220.0f;
  panel->title = "Stage";
  Transform* p = root->GetTransform();
  // On a narrow screen the panel folds away behind a button on the app bar.
  auto* fold = ctx.canvas->Owner()->AddComponent<SidePanelFold>();
  fold->Panel = root;
  auto* fold_button = AddButton(scene, "Fold", "Hide panel", p);
  fold_button->Bind("SidePanelFold.Fold", fold, &SidePanelFold::Fold);
  fold->FoldButton = fold_button->Owner();
  Transform* app_bar = ButtonBar(ctx, "StageBar");
  auto* opener = AddButton(scene, "StagePanel", "Stage", app_bar);
  opener->Bind("SidePanelFold.ToggleOpen", fold, &SidePanelFold::ToggleOpen);
  opener->GetTransform()->SetSiblingIndex(1);
  fold->Opener = opener->Owner();
  auto* status = root->AddComponent<StageStatus>();
  Transform* status_row = Row(scene, "Status", p);
  status->Count = scene.CreateObject("Count", status_row)->AddComponent<Text>("");
  status->Mode = scene.CreateObject("Mode", status_row)->AddComponent<Text>("");
  status->Active = scene.CreateObject("Active", p)->AddComponent<Text>("");
  for (Text* t : {status->Count.Get(), status->Mode.Get(), status->Active.Get()}) t->fontSize = 13;

  // Loading a VRM file, and the error area for a refused one.
  AddButton(scene, "LoadVrm", "Load VRM file", p)->Bind("VRMRuntimeLoader.LoadVRM", loader, &VRMRuntimeLoader::LoadVRM);
  SceneObject* error = scene.CreateObject("VrmError", p);
  auto* error_panel = error->AddComponent<Panel>();
  error_panel->background = Color(0.45f, 0.12f, 0.12f, 1.0f);
  error_panel->padding = 6.0f;
  // The reason is set with each refusal, in the UI's language.
  loader->ErrorReason = scene.CreateObject("Message", error->GetTransform())->AddComponent<Text>("");
  loader->ErrorText = scene.CreateObject("FileName", error->GetTransform())->AddComponent<Text>("");
  AddButton(scene, "Close", "Close", error->GetTransform())
      ->Bind("VRMRuntimeLoader.HandleVrmFileError(false)", [loader = Ref<VRMRuntimeLoader>(loader)] {
        if (loader) loader->HandleVrmFileError(false);
      });
  loader->ErrorArea = error;
  error->SetActive(false);

  // Add or switch mode, and the character box with the built-in characters.
  Transform* modes = Row(scene, "Mode", p);
  AddButton(scene, "AddCharacter", "Add", modes)
      ->Bind("PanelSwitcher.ShowAddCharacter", panels, &PanelSwitcher::ShowAddCharacter);
  AddButton(scene, "ChangeCharacter", "Switch", modes)
      ->Bind("PanelSwitcher.ShowChangeCharacter", panels, &PanelSwitcher::ShowChangeCharacter);
  Transform* marks = Row(scene, "ModeMarks", p);
  panels->AddCharacterImage = scene.CreateObject("AddCharacterImage", marks)->AddComponent<UIImage>();
  panels->ChangeCharacterImage =
      scene.CreateObject("ChangeCharacterImage", marks)->AddComponent<UIImage>();
  panels->AddCharacterImage->preferredHeight = 6.0f;
  panels->ChangeCharacterImage->preferredHeight = 6.0f;
  panels->AddCharacterImage->color = panels->ActiveColor.ToColor();
  panels->ChangeCharacterImage->color = panels->PassiveColor.ToColor();

  SceneObject* boxes_panel = Group(scene, "BoxesPanel", p)->Owner();
  SceneObject* boxes = Group(scene, "Boxes", boxes_panel->GetTransform())->Owner();
  SceneObject* char_box = Group(scene, "ChangeCharacterBox", boxes->GetTransform())->Owner();
  for (size_t i = 0; i < manager->CharList.size(); ++i) {
    SceneObject* tmpl = manager->CharList[i].CharacterTemplate.Get();
    std::string name = "Character" + std::to_string(i);
    auto* b = scene.CreateObject(name, char_box->GetTransform())->AddComponent<Button>(tmpl ? tmpl->Name() : name);
    int index = static_cast<int>(i);
    b->Bind("CharManager.ShowCharacter(" + std::to_string(i) + ")", [manager = Ref<CharManager>(manager), index] {
      if (!manager) return;
      AppStatic::ActiveCharIndex = index;
      manager->ShowCharacter();
    });
  }
  AddButton(scene, "CloseBox", "Close", boxes_panel->GetTransform())
      ->Bind("PanelSwitcher.HandleBoxesArea(false)", [panels = Ref<PanelSwitcher>(panels)] {
        if (panels) panels->HandleBoxesArea(false);
      });
  panels->BoxesPanel = boxes_panel;
  fold->OpensWith.push_back(boxes_panel);
  fold->Refresh();
  panels->BoxesGroup = boxes->GetTransform();
  panels->ChangeCharacterBox = char_box;
  char_box->SetActive(false);
  boxes_panel->SetActive(false);

  // The strip of characters on stage and the delete button.
  scene.CreateObject("StripTitle", p)->AddComponent<Text>("On stage:");
  SceneObject* strip_obj = Group(scene, "Strip", p)->Owner();
  strip->Content = strip_obj->GetTransform();
  auto* del = AddButton(scene, "DeleteCharacter", "Delete character", p);
  del->Bind("CharViewListHandler.DeleteCharacter", strip, &CharViewListHandler::DeleteCharacter);
  strip->DeleteButton = del->Owner();
  del->Owner()->SetActive(false);

  // Spring bones (the check mark's state is the switch), shadow and rim light.
  Transform* spring = Row(scene, "SpringBones", p);
  AddButton(scene, "Toggle", "Spring bones", spring)
      ->Bind("CharManager.ToggleSpringBoneCheck", manager, &CharManager::ToggleSpringBoneCheck);
  manager->EnableSpringBoneCheckmark = scene.CreateObject("Check", spring);
  manager->EnableSpringBoneCheckmark->AddComponent<Text>("on");
  auto* shadow = scene.CreateObject("DisableShadow", p)->AddComponent<Toggle>();
  shadow->caption = "No shade";
  shadow->Bind("CharManager.SaveDisableShadowStatus", manager, &CharManager::SaveDisableShadowStatus);
  manager->DisableShadowToggle = shadow;
  auto* rim = scene.CreateObject("DisableRimLight", p)->AddComponent<Toggle>();
  rim->caption = "No rim light";
  rim->Bind("CharManager.SaveDisableRimLightStatus", manager, &CharManager::SaveDisableRimLightStatus);
  manager->DisableRimLightToggle = rim;

  // Poses and custom pose mode.
  Transform* poses = Row(scene, "Pose", p);
  AddButton(scene, "SetPrevPose", "Re-pose", poses)
      ->Bind("CharManager.SetPrevPose", manager, &CharManager::SetPrevPose);
  AddButton(scene, "SetPrevCharIndex", "Keep pose", poses)
      ->Bind("CharManager.SetPrevCharIndex", manager, &CharManager::SetPrevCharIndex);
  SceneObject* home = Group(scene, "HomeInner", p)->Owner();
  AddButton(scene, "CustomPose", "Custom pose", home->GetTransform())
      ->Bind("PanelSwitcher.HandleCustomPose(true)", [panels = Ref<PanelSwitcher>(panels)] {
        if (panels) panels->HandleCustomPose(true);
      });
  SceneObject* custom = scene.CreateObject("CustomPosePanel", p);
  custom->AddComponent<Panel>()->background = Color(0.1f, 0.2f, 0.3f, 0.6f);
  scene.CreateObject("Hint", custom->GetTransform())->AddComponent<Text>("Custom pose: joints shown");
  AddButton(scene, "Done", "Done", custom->GetTransform())
      ->Bind("CharManager.LeaveFromCustomPose", [panels = Ref<PanelSwitcher>(panels), manager = Ref<CharManager>(manager)] {
        if (manager) manager->LeaveFromCustomPose(false);
        if (panels) panels->HandleCustomPose(false);
      });
  custom->SetActive(false);
  panels->HomeInnerPanel = home;
  panels->CustomPosePanel = custom;
  (void)posing;

  // The normal UI: every panel of the canvas but the modal ones; hidden-UI
  // mode is built with the camera.
  SceneObject* normal = scene.CreateObject("NormalUi", ctx.canvas);
  normal->AddComponent<NormalUiGroup>()->Keep = {"Settings", "VmcPanel"};
  panels->NormalPanel = normal;
}

}  // namespace tv::app
