#pragma once
// The app's own scene for the stage tests (app::BuildAppScene, as the
// program builds it: the built-in characters, the character manager, the
// VRM loader, the strip, the panel shell, the posing controller, the
// camera and every other area), in the test's fresh context and folders,
// with handles on the parts the tests drive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "app/app_scene.h"
#include "platform/app.h"
#include "platform/file_picker.h"
#include "platform/files.h"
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

// The component T on the object at `path` (an object path of the app's
// scene, inactive objects too); fails the test when there is none.
template <typename T>
T* At(const std::string& path) {
  SceneObject* o = UI::FindByPath(path);
  T* c = o ? o->GetComponent<T>() : nullptr;
  EXPECT_NE(c, nullptr) << "no " << typeid(T).name() << " at " << path;
  return c;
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
    app::AppContext ctx(scene, app);
    ctx.width = Screen::Width();
    ctx.height = Screen::Height();
    ctx.dataDir = Files::PersistentDir();
    app::BuildAppScene(ctx);
    charParent = UI::FindByPath("Stage/Characters")->GetTransform();
    manager = At<CharManager>("Stage/Logic");
    loader = At<VRMRuntimeLoader>("Stage/Logic");
    strip = At<CharViewListHandler>("Stage/Logic");
    panels = At<PanelSwitcher>("Stage/Logic");
    posing = At<CustomPose>("Stage/Logic");
    camera = At<MainCameraHandler>("Main Camera");
    springCheck = manager->EnableSpringBoneCheckmark.Get();
    shadowToggle = manager->DisableShadowToggle.Get();
    rimToggle = manager->DisableRimLightToggle.Get();
    errorArea = loader->ErrorArea.Get();
    errorText = loader->ErrorText.Get();
    zoom = camera->ZoomSlider.Get();
    fov = camera->FOVSlider.Get();
  }

  void Frames(int n) { app.RunFrames(n); }
  bool RunUntil(const std::function<bool()>& done, int max_frames = 600) { return app.RunUntil(done, max_frames); }
  // Steps frames while VRM loads run on the worker pool (waiting a little
  // between frames), then `extra` more frames for the hand-over.
  void FinishLoads(int extra = 3) {
    for (int i = 0; i < 5000 && VrmLoader::PendingLoads() > 0; ++i) {
      app.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    app.RunFrames(extra);
  }
  std::vector<SceneObject*> Characters() const { return manager->LiveCharacters(); }
  // The name of the built-in character of index i (its template's).
  std::string BuiltInName(size_t i) const {
    SceneObject* t = i < manager->CharList.size() ? manager->CharList[i].CharacterTemplate.Get() : nullptr;
    return t ? t->Name() : std::string();
  }
  // A screen point over the stage, on no panel (the UI as last laid out).
  Vector2 StagePoint() const {
    UI::EnsureLayout();
    for (float y = 0.5f; y < 0.9f; y += 0.02f)
      for (float x = 0.9f; x > 0.1f; x -= 0.02f) {
        Vector2 p(x * static_cast<float>(Screen::Width()), y * static_cast<float>(Screen::Height()));
        bool clear = true;
        for (float dx : {-60.0f, 0.0f, 60.0f})
          for (float dy : {-60.0f, 0.0f, 60.0f})
            if (UI::IsPointerOverUI(p + Vector2(dx, dy))) clear = false;
        if (clear) return p;
      }
    ADD_FAILURE() << "no free stage point";
    return Vector2(0.0f);
  }
  // The middle of the stage panel.
  Vector2 PanelPoint() const {
    UI::EnsureLayout();
    return At<Panel>("Canvas/Stage")->ScreenRect().center();
  }
};

struct StageTest : ::testing::Test {
  void SetUp() override { Log::SetQuiet(true); }
  // A fresh scene over the current folders (a start or a restart).
  StageScene& Start() {
    stage.reset();
    Prefs::Reload();
    stage = std::make_unique<StageScene>();
    return *stage;
  }

  AppFolders folders;
  std::unique_ptr<StageScene> stage;
};

}  // namespace tv::test
