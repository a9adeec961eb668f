#pragma once
// Base of the picture-effect components (the post-processing stack and the
// camera filters): each keeps its parameters and mirrors them into its
// passes of a camera's post-processing chain. A pass is enabled only while
// its component is active and enabled and its effect is on, so an effect
// that is off costs nothing.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/render/camera.h"
#include "platform/scene.h"

namespace tv {

class CameraEffect : public Component {
public:
  // The camera whose chain carries the passes: this one when set, else the
  // camera on the same object, else the main camera.
  Ref<Camera> targetCamera;
  Camera* ResolveCamera() const;

  void OnEnable() override { Sync(); }
  void OnDisable() override { Sync(false); }
  void OnDestroy() override;
  // Picks up a camera that appeared after the effect was set.
  void LateUpdate() override;

  // Mirrors the parameters and switches into the passes now.
  void Sync() { Sync(IsActiveAndEnabled()); }

protected:
  CameraEffect() = default;
  // A copy mirrors into its own camera's chain, not the original's.
  CameraEffect(const CameraEffect& o) : Component(o), targetCamera(o.targetCamera), params_(o.params_) {}

  // A uniform of one of this component's passes.
  float GetFloat(std::string_view pass, std::string_view uniform) const;
  void SetFloat(std::string_view pass, std::string_view uniform, float v);
  Vector4 GetVector(std::string_view pass, std::string_view uniform) const;
  void SetVector(std::string_view pass, std::string_view uniform, const Vector4& v);
  // Sets a starting value without touching any chain (constructors).
  void InitFloat(std::string_view pass, std::string_view uniform, float v);
  void InitVector(std::string_view pass, std::string_view uniform, const Vector4& v);

  // The component's passes and whether each one's effect is on.
  virtual std::vector<std::pair<std::string, bool>> PassStates() const = 0;

private:
  struct Param {
    std::string pass, uniform;
    bool is_vector = false;
    float f = 0;
    Vector4 v{0.0f};
  };
  void Sync(bool active);
  static std::string Key(std::string_view pass, std::string_view uniform);
  // By pass and uniform.
  std::map<std::string, Param, std::less<>> params_;
  Ref<Camera> synced_camera_;
};

}  // namespace tv
