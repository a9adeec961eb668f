#pragma once
// A stage scene for the tests: the character root with two built-in
// characters (test humanoids as templates), the character manager, the VRM
// loader, the strip, the panel shell, the posing controller and the camera,
// in fresh folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/app.h"
#include "platform/file_picker.h"
#include "platform/files.h"
#include "platform/humanoid_test_rig.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/vrm/vrm_loader.h"
#include "posing/pose/custom_pose.h"
#include "posing/face/face_panels.h"
#include "posing/loops/loop_pose_handler.h"
#include "posing/hands/hand_changer.h"
#include "posing/props/props_handler.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/characters/char_view_list_handler.h"
#include "stage/shell/main_camera_handler.h"
#include "stage/shell/panel_switcher.h"
#include "stage/characters/vrm_bridge.h"
#include "stage/characters/vrm_runtime_loader.h"
#include "tests/common/app_folders.h"

namespace tv::test {

namespace fs = std::filesystem;

inline std::string DefaultPoseText() {
  return Files::ReadText(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "poses" / "default.json");
}

struct StageScene {
  Scene scene;
  Application app{scene};
  Transform* charParent = nullptr;
  CharManager* manager = nullptr;
  VRMRuntimeLoader* loader = nullptr;
  CharViewListHandler* strip = nullptr;
  PanelSwitcher* panels = nullptr;
  CustomPose* posing = nullptr;
  MainCameraHandler* camera = nullptr;
  SceneObject* springCheck = nullptr;
  Toggle* shadowToggle = nullptr;
  Toggle* rimToggle = nullptr;
  SceneObject* errorArea = nullptr;
  Text* errorText = nullptr;
  Slider* zoom = nullptr;
  Slider* fov = nullptr;

  StageScene() {
    scene.MakeCurrent();
    SceneObject* stage = scene.CreateObject("Stage");
    charParent = scene.CreateObject("Characters", stage->GetTransform())->GetTransform();

    SceneObject* ui = scene.CreateObject("Canvas");
    ui->AddComponent<Panel>(PanelSide::Left);
    springCheck = scene.CreateObject("SpringCheck", ui->GetTransform());
    springCheck->AddComponent<Text>("on");
    shadowToggle = scene.CreateObject("ShadowToggle", ui->GetTransform())->AddComponent<Toggle>();
    rimToggle = scene.CreateObject("RimToggle", ui->GetTransform())->AddComponent<Toggle>();
    errorArea = scene.CreateObject("ErrorArea", ui->GetTransform());
    errorText = errorArea->AddComponent<Text>();
    errorArea->SetActive(false);
    zoom = scene.CreateObject("Zoom", ui->GetTransform())->AddComponent<Slider>();
    zoom->SetRange(1, 20);
    fov = scene.CreateObject("Fov", ui->GetTransform())->AddComponent<Slider>();
    fov->SetRange(5, 90);
    fov->SetValueWithoutNotify(20);

    SceneObject* logic = scene.CreateObject("Logic");
    manager = logic->AddComponent<CharManager>();
    manager->CharParent = charParent;
    manager->DefaultPose.Pose = DefaultPoseText();
    manager->EnableSpringBoneCheckmark = springCheck;
    manager->DisableShadowToggle = shadowToggle;
    manager->DisableRimLightToggle = rimToggle;
    shadowToggle->Bind("CharManager.SaveDisableShadowStatus", manager, &CharManager::SaveDisableShadowStatus);
    rimToggle->Bind("CharManager.SaveDisableRimLightStatus", manager, &CharManager::SaveDisableRimLightStatus);
    for (const char* name : {"CharA", "CharB"}) {
      TestHumanoidOptions o;
      o.scale = name[4] == 'A' ? 1.0f : 0.8f;
      SceneObject* t = BuildTestHumanoid(scene, o, name);
      t->SetActive(false);
      manager->CharList.push_back(CharacterData{t, "", "", nullptr});
    }

    loader = logic->AddComponent<VRMRuntimeLoader>();
    loader->ErrorArea = errorArea;
    loader->ErrorText = errorText;
    manager->VRMRuntimeLoader = loader;

    strip = logic->AddComponent<CharViewListHandler>();
    strip->Content = scene.CreateObject("Strip", ui->GetTransform())->GetTransform();
    strip->DeleteButton = scene.CreateObject("Delete", ui->GetTransform());
    strip->DeleteButton->AddComponent<Button>("Delete");
    strip->DeleteButton->SetActive(false);

    panels = logic->AddComponent<PanelSwitcher>();
    panels->CustomPosePanel = scene.CreateObject("CustomPosePanel", ui->GetTransform());
    panels->CustomPosePanel->SetActive(false);
    panels->CharPosStartButton = scene.CreateObject("CharPosStart", ui->GetTransform());
    panels->CharPosDoneButton = scene.CreateObject("CharPosDone", ui->GetTransform());
    panels->CharPosDoneButton->SetActive(false);
    posing = logic->AddComponent<CustomPose>();
    logic->AddComponent<PropsHandler>();
    logic->AddComponent<EyePosHandler>();
    logic->AddComponent<EmoteHandler>();
    logic->AddComponent<HandChanger>();
    logic->AddComponent<LoopPoseHandler>();

    SceneObject* cam = scene.CreateObject("MainCamera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    // In front of the characters (they face +Z), looking towards -Z.
    cam->GetTransform()->SetPositionAndRotation(Vector3(0, 1.2f, 6), Quat::Euler(0.0f, 180.0f, 0.0f));
    SceneObject* target = scene.CreateObject("CameraTarget");
    target->GetTransform()->SetPosition(Vector3(0, 1.2f, 0));
    camera = cam->AddComponent<MainCameraHandler>();
    camera->MainCamera = c;
    camera->CameraTarget = target;
    camera->ZoomSlider = zoom;
    camera->FOVSlider = fov;
    zoom->Bind("MainCameraHandler.HandleZoomSlider", camera, &MainCameraHandler::HandleZoomSlider);
    fov->Bind("MainCameraHandler.HandleFOVSlider", camera, &MainCameraHandler::HandleFOVSlider);
  }

  void Frames(int n) { app.RunFrames(n); }
  bool RunUntil(const std::function<bool()>& done, int max_frames = 600) { return app.RunUntil(done, max_frames); }
  // Steps frames while VRM loads run on their worker (waiting a little
  // between frames), then `extra` more frames for the hand-over.
  void FinishLoads(int extra = 3) {
    for (int i = 0; i < 5000 && VrmLoader::PendingLoads() > 0; ++i) {
      app.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    app.RunFrames(extra);
  }
  std::vector<SceneObject*> Characters() const { return manager->LiveCharacters(); }
};

struct StageTest : ::testing::Test {
  void SetUp() override {
    Log::SetQuiet(true);
    AppStatic::Reset();
  }
  void TearDown() override {
    stage.reset();
    AppStatic::Reset();
  }
  // A fresh scene over the current folders (a start or a restart).
  StageScene& Start() {
    stage.reset();
    AppStatic::Reset();
    Prefs::Reload();
    stage = std::make_unique<StageScene>();
    return *stage;
  }

  AppFolders folders;
  std::unique_ptr<StageScene> stage;
};

}  // namespace tv::test
