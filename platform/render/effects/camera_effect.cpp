/*
 * Stores effect parameters in a map and pushes them into named passes on a camera's
 * post-processing chain. Setters, enabling and disabling lead to Sync, which resolves the camera,
 * creates the passes that are needed and copies the values; LateUpdate repeats it when the
 * resolved camera changes.
 */
#include "platform/render/effects/camera_effect.h"

#include "platform/render/effects/effect_passes.h"

namespace tv {

Camera* CameraEffect::ResolveCamera() const {
  if (Camera* c = targetCamera.Get()) return c;
  if (SceneObject* o = Owner())
    if (Camera* c = o->GetComponent<Camera>()) return c;
  return Camera::Main();
}

void CameraEffect::OnDestroy() {
  if (Camera* old = synced_camera_.Get())
    for (auto& [name, on] : PassStates()) old->PostProcess().RemovePass(name);
  synced_camera_.Reset();
}

void CameraEffect::LateUpdate() {
  if (ResolveCamera() != synced_camera_.Get()) Sync();
}

std::string CameraEffect::Key(std::string_view pass, std::string_view uniform) {
  std::string k(pass);
  // The separator keeps pairs apart: without it "ab" + "c" and "a" + "bc" would share an entry.
  k += '|';
  k += uniform;
  return k;
}

float CameraEffect::GetFloat(std::string_view pass, std::string_view uniform) const {
  auto it = params_.find(Key(pass, uniform));
  return it == params_.end() ? 0.0f : it->second.f;
}

Vector4 CameraEffect::GetVector(std::string_view pass, std::string_view uniform) const {
  auto it = params_.find(Key(pass, uniform));
  return it == params_.end() ? Vector4(0.0f) : it->second.v;
}

void CameraEffect::InitFloat(std::string_view pass, std::string_view uniform, float v) {
  Param& p = params_[Key(pass, uniform)];
  p.pass = std::string(pass);
  p.uniform = std::string(uniform);
  p.is_vector = false;
  p.f = v;
}

void CameraEffect::InitVector(std::string_view pass, std::string_view uniform, const Vector4& v) {
  Param& p = params_[Key(pass, uniform)];
  p.pass = std::string(pass);
  p.uniform = std::string(uniform);
  p.is_vector = true;
  p.v = v;
}

void CameraEffect::SetFloat(std::string_view pass, std::string_view uniform, float v) {
  InitFloat(pass, uniform, v);
  // Before the component has an owner the value is only stored; a later Sync delivers it.
  if (Owner()) Sync();
}

void CameraEffect::SetVector(std::string_view pass, std::string_view uniform, const Vector4& v) {
  InitVector(pass, uniform, v);
  if (Owner()) Sync();
}

void CameraEffect::Sync(bool active) {
  if (!Owner()) return;
  Camera* cam = ResolveCamera();
  Camera* old = synced_camera_.Get();
  auto states = PassStates();
  // Moving to another camera switches the passes off on the old one but leaves them in its chain,
  // where they can be found again.
  if (old && old != cam)
    for (auto& [name, on] : states)
      if (PostProcessPass* p = old->PostProcess().FindPass(name)) p->SetEnabled(false);
  // Recorded even when null, so LateUpdate syncs again once a camera turns up.
  synced_camera_ = cam;
  if (!cam) return;
  for (auto& [name, on] : states) {
    bool enabled = active && on;
    PostProcessPass* p = cam->PostProcess().FindPass(name);
    if (!p) {
      // An effect that is off gets no new pass; its values wait in the map until it is switched
      // on.
      if (!enabled) continue;
      p = &EffectPasses::Ensure(*cam, name);
    }
    for (auto& [key, param] : params_) {
      if (param.pass != name) continue;
      if (param.is_vector)
        p->SetVector(param.uniform, param.v);
      else
        p->SetFloat(param.uniform, param.f);
    }
    p->SetEnabled(enabled);
  }
}

}  // namespace tv
