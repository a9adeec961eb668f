/*
 * Keeps a ground shadow object, its check mark and a stored preference in step: SetShown changes
 * the state, and HandleShadow then applies and saves it.
 */
#include "stage/look/transparent_shadow_handler.h"

#include "platform/prefs.h"
#include "platform/render/renderer.h"
#include "stage/characters/app_static.h"

namespace tv {

void TransparentShadowHandler::Awake() { AppStatic::TransparentShadowHandler = this; }

void TransparentShadowHandler::Start() {
  // With nothing stored the shadow is shown; a stored value other than 1 hides it.
  SetShown(Prefs::GetInt(TRANSPARENT_SHADOW_KEY, 1) == 1);
  HandleShadow();
}

// The check mark, when set, outranks _shown.
bool TransparentShadowHandler::IsShown() const { return ShadowCheckmark ? ShadowCheckmark->ActiveSelf() : _shown; }

void TransparentShadowHandler::SetShown(bool shown) {
  _shown = shown;
  if (ShadowCheckmark) ShadowCheckmark->SetActive(shown);
}

void TransparentShadowHandler::HandleShadow() {
  bool shown = IsShown();
  if (MeshRenderer* r = ShadowMeshRenderer.Get()) r->Owner()->SetActive(shown);
  Prefs::SetInt(TRANSPARENT_SHADOW_KEY, shown ? 1 : 0);
  Prefs::Save();
}

void TransparentShadowHandler::ToggleTransparentShadow() {
  SetShown(!IsShown());
  HandleShadow();
}

}  // namespace tv
