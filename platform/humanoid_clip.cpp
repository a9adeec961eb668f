/*
 * Samples keyframed humanoid animation and drives an avatar's bones with it. Check validates a
 * clip's curves, SampleCurve evaluates one of them at a time, and ApplyHumanoidClip turns the
 * samples into local bone rotations and a hips position. The player holds a clip, a time and a
 * playing flag; Update advances the time and then applies the clip to its target. Sampling indexes
 * the value arrays without testing their sizes, so a clip must have passed Check first, which
 * SetClip does for the player.
 */
#include "platform/humanoid_clip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app.h"
#include "platform/errors.h"

namespace tv {

namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const Quaternion& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

// Hermite blend of glTF cubic-spline keys (value a with out-tangent ta, value
// b with in-tangent tb, over a segment of length dt).
template <typename T>
T Hermite(const T& a, const T& ta, const T& b, const T& tb, float dt, float s) {
  // Tangents are per unit of time, hence the dt factor. At s = 0.5 the weights are 0.5 for a and
  // b, dt/8 for ta and -dt/8 for tb.
  float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a + (s3 - 2 * s2 + s) * dt * ta + (-2 * s3 + 3 * s2) * b + (s3 - s2) * dt * tb;
}

Quaternion Hermite(const Quaternion& a, const Quaternion& ta, const Quaternion& b_in, const Quaternion& tb_in,
                   float dt, float s) {
  // Keep b on a's side so the blend takes the short way.
  float sign = Quat::Dot(a, b_in) < 0.0f ? -1.0f : 1.0f;
  glm::vec4 va(a.x, a.y, a.z, a.w), vta(ta.x, ta.y, ta.z, ta.w);
  glm::vec4 vb = sign * glm::vec4(b_in.x, b_in.y, b_in.z, b_in.w);
  // The tangent must flip along with its value, or the curve would arrive at b heading the wrong
  // way.
  glm::vec4 vtb = sign * glm::vec4(tb_in.x, tb_in.y, tb_in.z, tb_in.w);
  glm::vec4 r = Hermite(va, vta, vb, vtb, dt, s);
  // Blending the four components separately leaves the unit sphere, so the length is restored
  // here.
  return Quat::Normalize(Quat::Make(r.x, r.y, r.z, r.w));
}

template <typename T>
T Blend(const T& a, const T& b, float s) {
  return a + (b - a) * s;
}

// Overload resolution prefers this to the template, so rotations are slerped, not blended by
// component.
Quaternion Blend(const Quaternion& a, const Quaternion& b, float s) { return Quat::SlerpUnclamped(a, b, s); }

// Cubic keys are stored as in-tangent, value, out-tangent: the value of key 2 is entry 7.
template <typename T>
T Value(const Curve<T>& c, size_t key) {
  return c.interpolation == CurveInterpolation::CubicSpline ? c.values[3 * key + 1] : c.values[key];
}

template <typename T>
T Sample(const Curve<T>& c, float time) {
  const std::vector<float>& ts = c.times;
  size_t n = ts.size();
  if (n == 0) return T{};
  // Written as a negation so that a NaN time also takes the first key.
  if (!(time > ts.front())) return Value(c, 0);
  if (time >= ts.back()) return Value(c, n - 1);
  // First key after `time`; the segment is [k - 1, k].
  size_t k = static_cast<size_t>(std::upper_bound(ts.begin(), ts.end(), time) - ts.begin());
  // The two returns above keep k within 1..n-1. When keys share a time the last of them starts the
  // segment: times 0, 1, 1, 2 sampled at 1 give j = 2, which makes a clean jump.
  size_t j = k - 1;
  float dt = ts[k] - ts[j];
  if (c.interpolation == CurveInterpolation::Step || !(dt > 0.0f)) return Value(c, j);
  float s = (time - ts[j]) / dt;
  if (c.interpolation == CurveInterpolation::Linear) return Blend(c.values[j], c.values[k], s);
  return Hermite(c.values[3 * j + 1], c.values[3 * j + 2], c.values[3 * k + 1], c.values[3 * k], dt, s);
}

// Requires a length above about 1e-6, since a shorter quaternion has no dependable direction to
// normalize.
bool Usable(const Quaternion& q) { return Quat::Dot(q, q) > 1e-12f; }

template <typename T>
void CheckOne(const Curve<T>& c, const std::string& what) {
  auto fail = [&](const std::string& why) { throw FormatError("animation clip: " + what + ": " + why); };
  if (c.times.empty()) fail("no keys");
  if (c.interpolation != CurveInterpolation::Step && c.interpolation != CurveInterpolation::Linear &&
      c.interpolation != CurveInterpolation::CubicSpline)
    fail("unknown interpolation");
  size_t per = c.interpolation == CurveInterpolation::CubicSpline ? 3 : 1;
  if (c.values.size() != c.times.size() * per)
    fail(std::to_string(c.values.size()) + " values for " + std::to_string(c.times.size()) + " keys");
  for (size_t i = 0; i < c.times.size(); ++i) {
    if (!Finite(c.times[i])) fail("key time " + std::to_string(i) + " is not finite");
    // Equal neighbouring times pass; only a step backwards is refused.
    if (i > 0 && c.times[i] < c.times[i - 1]) fail("key times go backwards at key " + std::to_string(i));
  }
  for (size_t i = 0; i < c.values.size(); ++i) {
    if (!Finite(c.values[i])) fail("value " + std::to_string(i) + " is not finite");
    if constexpr (std::is_same_v<T, Quaternion>) {
      // Tangents may be zero, so only the middle entry of each cubic triple must have a length.
      bool tangent = per == 3 && i % 3 != 1;
      if (!tangent && !Usable(c.values[i])) fail("rotation " + std::to_string(i) + " has no length");
    }
  }
}

template <typename T>
float LastTime(const std::optional<Curve<T>>& c) {
  return c && !c->times.empty() ? c->times.back() : 0.0f;
}

}  // namespace

float SampleCurve(const FloatCurve& c, float time) { return Sample(c, time); }
Vector3 SampleCurve(const PositionCurve& c, float time) { return Sample(c, time); }
Quaternion SampleCurve(const RotationCurve& c, float time) {
  if (c.times.empty()) return Quat::Identity();
  // Check accepts rotations that are not unit length, and held or step keys come back as stored.
  return Quat::Normalize(Sample(c, time));
}

// Measured from time 0, not from the first key: keys from 2 to 5 give 5.
float HumanoidClip::Length() const {
  float len = std::max(LastTime(hipsPosition), LastTime(lookAtTarget));
  for (const auto& r : rotations) len = std::max(len, LastTime(r));
  for (const auto& [name, c] : curves)
    if (!c.times.empty()) len = std::max(len, c.times.back());
  return len;
}

void HumanoidClip::Check() const {
  for (int i = 0; i < kHumanoidBoneCount; ++i)
    if (const auto& r = rotations[static_cast<size_t>(i)])
      CheckOne(*r, std::string(HumanoidBoneName(static_cast<HumanoidBone>(i))) + " rotation");
  if (hipsPosition) CheckOne(*hipsPosition, "hips position");
  if (lookAtTarget) CheckOne(*lookAtTarget, "look-at target");
  if (!Finite(hipsHeight) || hipsHeight < 0.0f) throw FormatError("animation clip: hips height is not a size");
  for (size_t i = 0; i < curves.size(); ++i) {
    CheckOne(curves[i].second, "curve \"" + curves[i].first + "\"");
    for (size_t j = 0; j < i; ++j)
      if (curves[j].first == curves[i].first)
        throw FormatError("animation clip: two curves named \"" + curves[i].first + "\"");
  }
}

// Bones without a curve, or that the avatar lacks, are skipped, so they keep their current pose.
void ApplyHumanoidClip(const HumanoidClip& clip, float time, const Animator& animator) {
  if (!animator.IsHuman()) return;
  const Avatar& av = *animator.GetAvatar();
  Transform* root = animator.GetTransform();
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    const auto& curve = clip.rotations[static_cast<size_t>(i)];
    if (!curve) continue;
    auto b = static_cast<HumanoidBone>(i);
    Transform* t = animator.GetBoneTransform(b);
    if (!t) continue;
    t->SetLocalRotation(Quat::Normalize(av.LocalFromNormalized(b, SampleCurve(*curve, time))));
  }
  if (clip.hipsPosition) {
    if (Transform* hips = animator.GetBoneTransform(HumanoidBone::Hips)) {
      // Fits the motion to the avatar's size: with a clip height of 1.0 and an avatar height of
      // 0.8, a sampled y of 1.0 becomes 0.8. A clip height of 0 means no scaling.
      float scale = clip.hipsHeight > 0.0f ? av.HipsHeight() / clip.hipsHeight : 1.0f;
      hips->SetPosition(root->TransformPoint(SampleCurve(*clip.hipsPosition, time) * scale));
    }
  }
}

// ------------------------------------------------------------------ player

void HumanoidClipPlayer::SetClip(std::shared_ptr<const HumanoidClip> clip) {
  // Runs before any member changes, so a clip that throws leaves the current one playing. Null is
  // accepted and clears the player.
  if (clip) clip->Check();
  clip_ = std::move(clip);
  time_ = 0.0f;
  playing_ = false;
}

std::string_view HumanoidClipPlayer::ClipName() const { return clip_ ? std::string_view(clip_->name) : ""; }

void HumanoidClipPlayer::Play() {
  if (!clip_) return;
  // A clip that ran to its end restarts; otherwise playback resumes from the current time.
  if (!loop_ && time_ >= Length()) time_ = 0.0f;
  playing_ = true;
}

void HumanoidClipPlayer::Stop() {
  playing_ = false;
  time_ = 0.0f;
}

// Moves the time only; the bones follow at the next ApplyTo or playing Update.
void HumanoidClipPlayer::SetTime(float seconds) {
  time_ = std::isfinite(seconds) ? Mathf::Clamp(seconds, 0.0f, Length()) : 0.0f;
}

float HumanoidClipPlayer::CurveValue(std::string_view name) const {
  if (!clip_) return 0.0f;
  for (const auto& [n, c] : clip_->curves)
    if (n == name) return SampleCurve(c, time_);
  return 0.0f;
}

// Leaves out untouched when it returns false.
bool HumanoidClipPlayer::LookAtTarget(Vector3& out) const {
  if (!clip_ || !clip_->lookAtTarget) return false;
  out = SampleCurve(*clip_->lookAtTarget, time_);
  return true;
}

void HumanoidClipPlayer::ApplyTo(const Animator& animator) const {
  if (clip_) ApplyHumanoidClip(*clip_, time_, animator);
}

void HumanoidClipPlayer::Update() {
  if (!playing_ || !clip_) return;
  float length = Length();
  float t = time_ + tv::Time::DeltaTime();
  if (t >= length) {
    if (loop_) {
      // The remainder copes with a frame longer than the clip: length 2 and t = 5.5 give 1.5.
      // Length 0 is kept away from fmod, which would return NaN.
      t = length > 0.0f ? std::fmod(t, length) : 0.0f;  // a one-key clip holds its pose
    } else {
      // Stops exactly on the end, and the final pose is still applied below.
      t = length;
      playing_ = false;
    }
  }
  time_ = t;
  if (Animator* a = target_.Get()) ApplyHumanoidClip(*clip_, time_, *a);
}

}  // namespace tv
