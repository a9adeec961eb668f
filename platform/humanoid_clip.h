#pragma once
// Humanoid animation clips and the clip player.
//
// A clip holds keyed curves: a rotation per humanoid bone, the hips position,
// an optional look-at target and named float curves (expression weights).
// Bone rotations are in the normalized form of the avatar (Avatar::
// LocalFromNormalized): the local rotation the bone would have in a rig whose
// reference (T-)pose has identity rotations everywhere, so one clip drives any
// avatar. The hips position is relative to the character root in the clip
// rig's units; with `hipsHeight` set (the clip rig's hips height at rest) it
// is scaled to the avatar's hips height (so with hipsHeight 1 the positions
// are multiples of the hips height). The look-at target is a position
// relative to the look-at origin (between the eyes) in character space.
//
// Clips usually come from files (VRM animations), so a clip is checked before
// it is played: SetClip refuses one whose curves are malformed.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/humanoid.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

enum class CurveInterpolation : uint8_t { Step, Linear, CubicSpline };

// Keys at ascending times (equal neighbours allowed: a jump). One value per
// key, or for CubicSpline three per key: in-tangent, value, out-tangent.
// Rotations are interpolated along the shortest arc and come out unit length.
template <typename T>
struct Curve {
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  std::vector<float> times;
  std::vector<T> values;
};
using FloatCurve = Curve<float>;
using PositionCurve = Curve<Vector3>;
using RotationCurve = Curve<Quaternion>;

// The value at `time`; before the first key the first value, after the last
// key the last. The curve must be valid (CheckCurve).
float SampleCurve(const FloatCurve& c, float time);
Vector3 SampleCurve(const PositionCurve& c, float time);
Quaternion SampleCurve(const RotationCurve& c, float time);

struct HumanoidClip {
  std::string name;
  std::array<std::optional<RotationCurve>, kHumanoidBoneCount> rotations;
  std::optional<PositionCurve> hipsPosition;
  float hipsHeight = 0.0f;  // 0: no scaling
  std::optional<PositionCurve> lookAtTarget;
  std::vector<std::pair<std::string, FloatCurve>> curves;

  // The last key time of any curve (0 for a clip without keys).
  float Length() const;
  // FormatError naming the curve when a curve has no keys, times that are not
  // finite or go backwards, a value count that does not fit the keys, values
  // that are not finite or a zero rotation; also for a negative or non-finite
  // hips height and two float curves of one name.
  void Check() const;
};

// Poses `animator`'s bones from `clip` at `time`: the bones the clip has
// curves for and the avatar has (relative to the animator's node), and the
// hips position. Does nothing without a human animator.
void ApplyHumanoidClip(const HumanoidClip& clip, float time, const Animator& animator);

// Plays one clip: keeps its time while playing (frame time) and, when it has
// a target, poses the target from the clip in each frame step while playing.
class HumanoidClipPlayer final : public Component {
public:
  // Checks the clip (FormatError, keeping the previous clip) and makes it the
  // player's clip, stopped at time 0. None clears the clip.
  void SetClip(std::shared_ptr<const HumanoidClip> clip);
  const std::shared_ptr<const HumanoidClip>& Clip() const { return clip_; }
  std::string_view ClipName() const;

  // The character the player poses; none: the player only keeps time and
  // others sample it (CurveValue, LookAtTarget, ApplyTo).
  void SetTarget(Animator* animator) { target_ = animator; }
  Animator* Target() const { return target_.Get(); }

  // Plays from the current time (from 0 when a clip that does not loop has
  // ended). Nothing without a clip.
  void Play();
  // Stops and rewinds to 0; the bones stay as they are.
  void Stop();
  bool IsPlaying() const { return playing_; }

  // Seconds into the clip. Setting clamps to [0, Length()] (non-finite: 0)
  // and poses nothing until the next step or ApplyTo.
  float Time() const { return time_; }
  void SetTime(float seconds);
  float Length() const { return clip_ ? clip_->Length() : 0.0f; }
  // A looping clip starts again after its end (the default); one that does
  // not stops on its last key.
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // The named curve at the current time; 0 when the clip has no such curve.
  float CurveValue(std::string_view name) const;
  // The clip's look-at target at the current time; false when it has none.
  bool LookAtTarget(Vector3& out) const;
  // Poses `animator` from the clip at the current time.
  void ApplyTo(const Animator& animator) const;

  void Update() override;

private:
  std::shared_ptr<const HumanoidClip> clip_;
  Ref<Animator> target_;
  float time_ = 0.0f;
  bool playing_ = false;
  bool loop_ = true;
};

}  // namespace tv
