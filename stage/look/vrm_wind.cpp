/*
 * Makes random gusts on a timer and feeds their sum to the bound VRM instance. A step may first
 * add a gust, then ages them all and drops those that are over, and last adds up direction times
 * factor. A gust's direction, rise, fall and peak are drawn once, when it starts.
 */
#include "stage/look/vrm_wind.h"

#include "platform/app.h"
#include "stage/characters/vrm_bridge.h"

namespace tv {

namespace {

Vector3 NormalizedOrZero(const Vector3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector3(0.0f);
}

}  // namespace

float WindItem::CurrentFactor() const {
  // For rise 0.5, fall 1.5 and peak 0.3, age 0.25 gives 0.15, and age 1.25 gives 0.3 x (1 - 0.75 /
  // 1.5) = 0.15.
  if (RiseCount > 0 && TimeCount < RiseCount) return TimeCount * MaxFactor / RiseCount;
  if (!(SitCount > 0)) return MaxFactor;
  return MaxFactor * (1.0f - (TimeCount - std::max(RiseCount, 0.0f)) / SitCount);
}

void VRMWind::LoadVrm(SceneObject* vrmRoot) { _instance = vrm_bridge::FindInstance(vrmRoot); }

void VRMWind::Start() {
  if (loadAutomatic) LoadVrm(Owner());
}

void VRMWind::LateUpdate() { Step(Time::DeltaTime()); }

void VRMWind::Step(float dt) {
  if (!enableWind) return;
  _windGenerateCount -= dt;
  if (_windGenerateCount <= 0) {
    _windGenerateCount = Random::Range(windIntervalRange.x, windIntervalRange.y) * timeFactor;
    Vector3 dir = NormalizedOrZero(windBaseOrientation);
    float p = windOrientationRandomPower;
    dir.x += Random::Range(-p, p);
    dir.y += Random::Range(-p, p);
    dir.z += Random::Range(-p, p);
    dir = NormalizedOrZero(dir);
    float rise = Random::Range(windRiseCountRange.x, windRiseCountRange.y);
    float sit = Random::Range(windSitCountRange.x, windSitCountRange.y);
    float peak = Random::Range(windStrengthRange.x, windStrengthRange.y) * strengthFactor;
    _windItems.emplace_back(dir, rise, sit, peak);
  }
  // Runs backwards so that erasing an item does not shift those still to be visited.
  for (size_t i = _windItems.size(); i-- > 0;) {
    _windItems[i].TimeCount += dt;
    if (_windItems[i].TimeCount >= _windItems[i].TotalTime) _windItems.erase(_windItems.begin() + static_cast<long>(i));
  }
  Vector3 force(0.0f);
  for (const WindItem& w : _windItems) force += w.Orientation * w.CurrentFactor();
  _force = force;
  if (VrmInstance* vrm = _instance.Get()) vrm->SetExternalForce(force);
}

}  // namespace tv
