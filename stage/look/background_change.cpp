/*
 * Swaps the sky material, and hands a pressed button's picture and tint to the CustomBg registered
 * in AppStatic, noting there whether the default background is in use.
 */
#include "stage/look/background_change.h"

#include "platform/render/light.h"
#include "stage/characters/app_static.h"
#include "stage/look/custom_bg.h"

namespace tv {

void BackgroundChange::Awake() { AppStatic::BackgroundChange = this; }

void BackgroundChange::ChangeSkyboxAndGround(std::shared_ptr<Material> material) {
  RenderSettings::SetSkybox(std::move(material));
}

// Only one sky is remembered; a second call replaces the first.
void BackgroundChange::SavePrevMat() { _prevSkyboxMat = RenderSettings::Skybox(); }

void BackgroundChange::SetPrevMat() {
  if (_prevSkyboxMat) RenderSettings::SetSkybox(_prevSkyboxMat);
}

void BackgroundChangeButton::HandleBackgroundChange() {
  if (CustomBg* bg = AppStatic::CustomBg.Get()) bg->ApplyCustomBg(ThisTexture, ThisColor);
  AppStatic::IsDefaultSkybox = IsDefaultSkybox;
}

void BackgroundImageButton::HandleBackgroundChange() {
  // A button without a picture leaves both the background and the default flag alone.
  if (!ThisTexture) return;
  if (CustomBg* bg = AppStatic::CustomBg.Get()) bg->ApplyCustomBg(ThisTexture, AppStatic::WhiteColor);
  AppStatic::IsDefaultSkybox = false;
}

}  // namespace tv
