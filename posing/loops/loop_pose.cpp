/*
 * Plays a loop by blending body, muscles, expressions and gaze between neighbouring keyframes, and
 * hosts a VRM animation as the alternative. Update turns a keyframe index and a frame counter into
 * a fraction for ApplyPose, which fills _targetPose and sends it out through WritePose. ApplyVRMA
 * records the character's state in _beforeVrma before attaching a clip, and RemoveVRMA puts it
 * back; while an animation is current, Update leaves the character alone.
 */
#include "posing/loops/loop_pose.h"

#include <algorithm>
#include <cmath>

#include "posing/face/face_panels.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"

namespace tv {

namespace {

// The animation's objects (often one object for both), never `keep`.
void DestroyObjects(Scene* scene, SceneObject* a, SceneObject* b, SceneObject* keep) {
  if (!scene) return;
  if (a && a != keep) scene->Destroy(a);
  // When one object carries both components, the b != a test prevents a second Destroy.
  if (b && b != a && b != keep) scene->Destroy(b);
}

}  // namespace

float EaseInQuad(float t) { return t * t; }
// Fast at first, then slowing: t = 0.5 gives 0.75.
float EaseOutQuad(float t) { return -(t - 2.0f) * t; }
// Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float EaseInOutQuad(float t) {
  float u = 2.0f * t;
  if (u < 1.0f) return u * u / 2.0f;
  return -((u - 1.0f) * (u - 3.0f) - 1.0f) / 2.0f;
}

float Ease(EasingType type, float t) {
  float e = t;
  switch (type) {
    case EasingType::LINEAR: e = t; break;
    case EasingType::EASEIN: e = EaseInQuad(t); break;
    case EasingType::EASEOUT: e = EaseOutQuad(t); break;
    case EasingType::EASEINOUT: e = EaseInOutQuad(t); break;
  }
  if (!(e > 0.0f)) return 0.0f;  // NaN too
  return e > 1.0f ? 1.0f : e;
}

void LoopPose::Start() { EnsureSetUp(); }

bool LoopPose::EnsureSetUp() {
  if (_setUp) return _animator && _posehandler && _posehandler->IsValid();
  // Set before anything can fail, so the components are looked up only once; later calls just test
  // what was found.
  _setUp = true;
  _animator = GetComponent<Animator>();
  _vrmInstance = GetComponent<VrmInstance>();
  if (!_animator) return false;
  _posehandler = std::make_unique<HumanPoseHandler>(_animator.Get(), _animator->GetTransform());
  GetBasePose();
  return _posehandler->IsValid();
}

// Gives _targetPose a complete starting pose, including the muscle array whose size ApplyPose
// works within.
void LoopPose::GetBasePose() {
  if (!_posehandler || !_posehandler->IsValid()) return;
  _targetPose = CharManager::ReadPoseAtOrigin(Owner(), *_posehandler);
  _targetPose.bodyRotation = NormalizeBodyRotation(_targetPose.bodyRotation);
}

void LoopPose::Update() {
  if (!EnsureSetUp() || !LoopFlag || LoopPoseList.size() < 2) return;
  if (_vrmInstance && _vrmInstance->CurrentAnimation()) return;
  const int count = static_cast<int>(LoopPoseList.size());
  // The list may have become shorter since the last frame, so an index outside it restarts the
  // loop.
  if (LoopCount < 0 || LoopCount >= count) LoopCount = 0, EachLoopCounter = 0;
  // The last keyframe is shown for one frame, with the counter at 0, and the next frame wraps to
  // the first.
  if (LoopCount >= count - 1 && EachLoopCounter > 0) {
    LoopCount = 0;
    EachLoopCounter = 0;
  }
  // The test is > and not >=, so 8 steps take nine frames, counter 0 to 8, and the blend reaches
  // fraction 1.0 before moving on.
  if (EachLoopCounter > LoopPoseList[static_cast<size_t>(LoopCount)].Steps()) {
    LoopCount += 1;
    EachLoopCounter = 0;
  }
  const int steps = LoopPoseList[static_cast<size_t>(LoopCount)].Steps();
  ApplyPose(LoopCount, static_cast<float>(EachLoopCounter) / static_cast<float>(steps));
  EachLoopCounter += 1;
}

void LoopPose::ApplyPose(int keyInt, float keyFloat) {
  if (!EnsureSetUp() || keyInt < 0 || keyInt >= static_cast<int>(LoopPoseList.size())) return;
  const LoopPoseData& a = LoopPoseList[static_cast<size_t>(keyInt)];
  // The last keyframe has nothing to blend towards: it is shown as it is.
  const bool blend = keyFloat != 0.0f && keyInt + 1 < static_cast<int>(LoopPoseList.size());
  std::vector<float>& muscles = _targetPose.muscles;
  if (!blend) {
    _targetPose.bodyPosition = a.BodyPosition;
    _targetPose.bodyRotation = a.BodyRotation;
    std::copy_n(a.Values.begin(), std::min(a.Values.size(), muscles.size()), muscles.begin());
  } else {
    const LoopPoseData& b = LoopPoseList[static_cast<size_t>(keyInt) + 1];
    const float e = Ease(a.ThisEasingType, keyFloat);
    // Kept for the expression and gaze blend below, so they follow the same eased fraction as the
    // body.
    _applyValue = e;
    _targetPose.bodyPosition = a.BodyPosition + (b.BodyPosition - a.BodyPosition) * e;
    // A component-wise mix is shorter than unit length, about 0.92 halfway between the identity
    // and a 90 degree turn, so it is normalised afterwards.
    Quaternion mixed = a.BodyRotation * (1.0f - e) + b.BodyRotation * e;
    _targetPose.bodyRotation = NormalizeBodyRotation(mixed);
    const size_t n = muscles.size();
    for (size_t i = 0; i < n; ++i) {
      // A missing value counts as 0, which keeps short lists from being read past their end.
      const float va = i < a.Values.size() ? a.Values[i] : 0.0f;
      const float vb = i < b.Values.size() ? b.Values[i] : 0.0f;
      muscles[i] = va + (vb - va) * e;
    }
  }
  WritePose();
  // The flag holds back only expressions and gaze; the body pose has already been written.
  if (!EnableExpressionFlag) return;
  VrmInstance* vrm = _vrmInstance.Get();
  if (!blend) {
    ApplyExpression(a.Expressions, vrm);
    ApplyLookAt(a.Yaw, a.Pitch, vrm);
    return;
  }
  const LoopPoseData& b = LoopPoseList[static_cast<size_t>(keyInt) + 1];
  const float e = _applyValue;
  _applyExpressions.clear();
  for (const auto& [key, w] : a.Expressions) {
    // A key the next keyframe lacks keeps its weight.
    auto it = b.Expressions.find(key);
    const float n = it == b.Expressions.end() ? w : it->second;
    // From 0.2 to 0.6 at an eased fraction of 0.5 the weight is 0.4.
    _applyExpressions.emplace(key, w == n ? w : w + (n - w) * e);
  }
  ApplyExpression(_applyExpressions, vrm);
  ApplyLookAt(a.Yaw + (b.Yaw - a.Yaw) * e, a.Pitch + (b.Pitch - a.Pitch) * e, vrm);
}

void LoopPose::WritePose() {
  if (_posehandler) _posehandler->SetHumanPose(_targetPose);
}

// Zero weights go first, so expressions being switched off are cleared before the active ones are
// set. Negative weights are not written.
void LoopPose::ApplyExpression(const std::map<ExpressionKey, float>& weights, VrmInstance* instance) {
  if (!instance) return;
  for (const auto& [key, w] : weights)
    if (w == 0.0f) instance->SetWeight(key, w);
  for (const auto& [key, w] : weights)
    if (w > 0.0f) instance->SetWeight(key, w);
}

void LoopPose::ApplyLookAt(float yaw, float pitch, VrmInstance* instance) {
  if (!instance) return;
  // Happens only on the change of mode: the look target is dropped and the camera check mark
  // hidden. Later frames just set the angles.
  if (instance->LookAtMode() != LookAtTargetMode::YawPitch) {
    instance->SetLookAtTarget(nullptr);
    instance->SetLookAtMode(LookAtTargetMode::YawPitch);
    if (EyePosHandler* eyes = AppStatic::EyePosHandler.Get())
      if (eyes->LookAtCameraCheck) eyes->LookAtCameraCheck->SetActive(false);
  }
  instance->SetLookAtYawPitch(yaw, pitch);
}

// An earlier animation is removed first, which restores the state from before it, so the new
// snapshot does not capture the old clip's pose. Passing null for either argument therefore only
// removes.
void LoopPose::ApplyVRMA(VrmAnimationInstance* vrma, HumanoidClipPlayer* player) {
  if (Vrma || VrmAnimationCompo) RemoveVRMA();
  if (!vrma || !player) return;
  EnsureSetUp();
  VrmInstance* vrm = _vrmInstance.Get();
  Before before;
  if (_posehandler && _posehandler->IsValid()) _posehandler->GetHumanPose(before.pose);
  if (vrm) {
    before.expressions = vrm->GetKeysAndWeightsFromOutside();
    before.lookMode = vrm->LookAtMode();
    before.lookTarget = vrm->LookAtTarget();
    before.yaw = vrm->LookAtYaw();
    before.pitch = vrm->LookAtPitch();
  }
  _beforeVrma = std::move(before);
  Vrma = vrma;
  VrmAnimationCompo = player;
  _time = 0.0f;
  // Must follow the snapshot, since the animation takes over the character from here.
  if (vrm) vrm->SetCurrentAnimation(vrma->clip, player);
  player->Play();
}

// Detaches the clip from the instance before destroying its objects, then restores the snapshot if
// there is one.
void LoopPose::RemoveVRMA() {
  VrmInstance* vrm = _vrmInstance.Get();
  if (vrm) vrm->SetCurrentAnimation(nullptr, nullptr);
  DestroyObjects(GetScene(), Vrma ? Vrma->Owner() : nullptr,
                 VrmAnimationCompo ? VrmAnimationCompo->Owner() : nullptr, Owner());
  Vrma.Reset();
  VrmAnimationCompo.Reset();
  _time = 0.0f;
  if (!_beforeVrma) return;
  // A snapshot without the full set of muscles is not written.
  if (_posehandler && _posehandler->IsValid() && _beforeVrma->pose.muscles.size() == kHumanoidMuscleCount)
    _posehandler->SetHumanPose(_beforeVrma->pose);
  if (vrm) {
    for (const auto& [key, w] : _beforeVrma->expressions) vrm->SetWeight(key, w);
    vrm->SetLookAtMode(_beforeVrma->lookMode);
    vrm->SetLookAtTarget(_beforeVrma->lookTarget.Get());
    vrm->SetLookAtYawPitch(_beforeVrma->yaw, _beforeVrma->pitch);
  }
  // Cleared so that a second call cannot bring back an outdated state.
  _beforeVrma.reset();
}

// Pauses and resumes: a clip stopped at 2.5 seconds starts again at 2.5.
void LoopPose::HandleVRMA(bool play) {
  HumanoidClipPlayer* p = VrmAnimationCompo.Get();
  if (!p) return;
  if (play) {
    p->SetTime(_time);
    p->Play();
  } else {
    // Read before Stop, so the saved position does not depend on what stopping does to the
    // player's time.
    _time = p->Time();
    p->Stop();
  }
}

void LoopPose::ReplayVrma() {
  HumanoidClipPlayer* p = VrmAnimationCompo.Get();
  if (!p) return;
  _time = 0.0f;
  p->Stop();
  p->SetTime(0.0f);
  p->Play();
}

void LoopPose::UpdateTime() {
  if (HumanoidClipPlayer* p = VrmAnimationCompo.Get()) _time = p->Time();
}

void LoopPose::ScrubVRMA(float seconds) {
  HumanoidClipPlayer* p = VrmAnimationCompo.Get();
  if (!p) return;
  // The runtime poses the character only while the clip plays: play it at
  // that time for one application, then stop.
  p->Play();
  p->SetTime(seconds);
  if (VrmInstance* vrm = _vrmInstance.Get()) vrm->Process(0.0f, false);
  // Lets HandleVRMA(true) continue from the scrubbed position.
  _time = p->Time();
  p->Stop();
}

// Removes the animation's objects without restoring the earlier pose; passing Owner() keeps the
// component's own object out of it.
void LoopPose::OnDestroy() {
  DestroyObjects(GetScene(), Vrma ? Vrma->Owner() : nullptr,
                 VrmAnimationCompo ? VrmAnimationCompo->Owner() : nullptr, Owner());
}

}  // namespace tv
