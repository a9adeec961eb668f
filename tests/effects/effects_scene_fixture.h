#pragma once
// The effects area as the app builds it (shell and effects builders) on a
// scene with a main camera, in a fresh persistent folder. Restart() throws
// the scene away and builds it again over the same folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/app_scene.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/effects/camera_filters.h"
#include "platform/render/effects/post_process_stack.h"
#include "platform/ui.h"
#include "stage/characters/app_static.h"
#include "stage/effects/effect_handler.h"
#include "stage/effects/effect_sliders.h"
#include "stage/effects/favorite_post_effects.h"
#include "tests/common/app_folders.h"

namespace tv::testing {

namespace fs = std::filesystem;

// One built app scene; the camera is given before the effects are built.
struct EffectsScene {
  Scene scene;
  Application app{scene};
  Camera* cam = nullptr;
  EffectHandler* handler = nullptr;
  FavoritePostEffects* favorites = nullptr;

  // `after_build` runs on the built scene before its first frame.
  explicit EffectsScene(const std::function<void(Scene&)>& after_build = {}) {
    scene.MakeCurrent();
    app.SetFixedStep(true);
    SceneObject* c = scene.CreateObject("Main Camera");
    c->SetTag("MainCamera");
    cam = c->AddComponent<Camera>();
    app::AppContext ctx(scene, app);
    ctx.dataDir = Files::PersistentDir();
    app::BuildShell(ctx);
    app::BuildEffects(ctx);
    if (after_build) after_build(scene);
    app.Step();
    handler = AppStatic::EffectHandler.Get();
    favorites = AppStatic::FavoritePostEffects.Get();
  }
  ~EffectsScene() {
    Files::WaitIdle();
  }

  // Steps frames, letting file work finish, until `done` or 200 frames.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
      if (done()) return true;
      Files::WaitIdle();
      app.Step();
    }
    return done();
  }

  PostProcessStack& Stack() { return *handler->PostStack.Get(); }
  template <typename T>
  T& Control(const std::string& path) {
    SceneObject* o = UI::FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  // The labels of the favourite buttons, in order.
  std::vector<std::string> FavoriteNames() {
    std::vector<std::string> out;
    Transform* area = favorites->FavoriteAreaParent.Get();
    for (Transform* t : area->Children()) {
      if (t->Owner()->IsDestroyPending()) continue;
      if (auto* b = t->Owner()->GetComponent<FavoritePostEffectsButton>()) out.push_back(b->ThisFileName);
    }
    return out;
  }
  FavoritePostEffectsButton* FavoriteButton(size_t i) {
    Transform* area = favorites->FavoriteAreaParent.Get();
    return i < area->Children().size() ? area->Children()[i]->Owner()->GetComponent<FavoritePostEffectsButton>()
                                       : nullptr;
  }
};

}  // namespace tv::testing
