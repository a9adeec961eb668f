#pragma once
// Wind on a character's spring bones: short random gusts, summed late in
// each frame into one force that goes to the character's VRM runtime as the
// external force of its spring bones.
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/vrm/vrm_instance.h"

namespace tv {

// One gust: a linear rise to its peak, then a linear fall to zero.
struct WindItem {
  Vector3 Orientation{0.0f};
  float RiseCount = 0;
  float SitCount = 0;
  float MaxFactor = 0;
  float TotalTime = 0;
  float TimeCount = 0;

  WindItem() = default;
  WindItem(const Vector3& orientation, float rise, float sit, float maxFactor)
      : Orientation(orientation), RiseCount(rise), SitCount(sit), MaxFactor(maxFactor), TotalTime(rise + sit) {}

  // The factor at the gust's age. A rise of zero (or less) puts the gust at
  // its peak at once; a fall of zero keeps the peak until the gust ends.
  float CurrentFactor() const;
};

class VRMWind final : public Component {
public:
  VRMWind() = default;
  VRMWind(const VRMWind&) = default;

  bool loadAutomatic = false;
  bool enableWind = true;
  Vector3 windBaseOrientation{1.0f, 0.0f, 0.0f};
  float windOrientationRandomPower = 0.2f;
  Vector2 windStrengthRange{0.03f, 0.3f};  // (min, max)
  Vector2 windIntervalRange{0.7f, 1.4f};   // seconds
  Vector2 windRiseCountRange{0.4f, 0.6f};  // seconds
  Vector2 windSitCountRange{1.3f, 1.8f};   // seconds
  float strengthFactor = 1.0f;
  float timeFactor = 1.0f;

  bool EnableWind() const { return enableWind; }
  void SetEnableWind(bool v) { enableWind = v; }
  Vector3 WindBaseOrientation() const { return windBaseOrientation; }
  void SetWindBaseOrientation(const Vector3& v) { windBaseOrientation = v; }
  float WindOrientationRandomPower() const { return windOrientationRandomPower; }
  void SetWindOrientationRandomPower(float v) { windOrientationRandomPower = v; }
  float StrengthFactor() const { return strengthFactor; }
  void SetStrengthFactor(float v) { strengthFactor = v; }
  float TimeFactor() const { return timeFactor; }
  void SetTimeFactor(float v) { timeFactor = v; }

  // Binds to the VRM instance on `vrmRoot` (none when it has none).
  void LoadVrm(SceneObject* vrmRoot);
  void UnloadVrm() { _instance = nullptr; }
  void DisableWind() {}
  VrmInstance* Instance() const { return _instance.Get(); }

  void Start() override;
  void LateUpdate() override;
  // One late-frame step of `dt` seconds: a gust may start, the gusts age and
  // their sum goes to the bound runtime. Nothing while the wind is off.
  void Step(float dt);

  const std::vector<WindItem>& WindItems() const { return _windItems; }
  // The force of the last step.
  Vector3 Force() const { return _force; }

private:
  float _windGenerateCount = 0;
  Ref<VrmInstance> _instance;
  std::vector<WindItem> _windItems;
  Vector3 _force{0.0f};
};

}  // namespace tv
