#pragma once
// The hands panel of the active character: hand-shape buttons write twenty
// finger muscles into one hand of the humanoid pose, curl sliders turn the
// bones of one finger (or, "All", of every finger) directly. While the
// posing controller's mirror mark is shown each change is copied mirrored
// onto the other hand. The component also holds the character's thirty
// finger bones, which the pose flip reads.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/humanoid.h"
#include "platform/humanoid_pose.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

// A hand shape: finger muscle values, in this order.
struct FingerConfig {
  std::string name;
  float thumb1Stretched = 0, thumb2Stretched = 0, thumb3Stretched = 0, thumbSpread = 0;
  float index1Stretched = 0, index2Stretched = 0, index3Stretched = 0, indexSpread = 0;
  float middle1Stretched = 0, middle2Stretched = 0, middle3Stretched = 0, middleSpread = 0;
  float ring1Stretched = 0, ring2Stretched = 0, ring3Stretched = 0, ringSpread = 0;
  float pinky1Stretched = 0, pinky2Stretched = 0, pinky3Stretched = 0, pinkySpread = 0;

  // The twenty values in muscle order from a hand's first finger muscle:
  // per finger 1 Stretched, Spread, 2 Stretched, 3 Stretched.
  std::array<float, 20> Muscles() const;
};

// The hand shapes the panel offers.
const std::vector<FingerConfig>& BuiltInHandShapes();

class HandChanger final : public Component {
public:
  // Tab images and the scroll area of each tab, index-aligned.
  std::vector<Ref<UIImage>> HandTabList;
  std::vector<Ref<SceneObject>> HandScrollAreaList;
  Ref<Slider> LeftThumbSlider, LeftIndexSlider, LeftMiddleSlider, LeftRingSlider, LeftLittleSlider, LeftAllSlider;
  Ref<Slider> RightThumbSlider, RightIndexSlider, RightMiddleSlider, RightRingSlider, RightLittleSlider, RightAllSlider;

  void Awake() override;
  // Looks up the finger bones of the active character and reads its pose;
  // nothing without an active animator.
  void GetFingers();
  // Reads the active character's pose (root at the origin for the read).
  void GetPoseAndHandler();
  void ApplyToLeftHand(const FingerConfig& config) { ApplyToHand(config, true); }
  void ApplyToRightHand(const FingerConfig& config) { ApplyToHand(config, false); }
  // Copies one hand's finger rotations mirrored onto the other.
  void MirrorLeftHand() { MirrorHand(true); }
  void MirrorRightHand() { MirrorHand(false); }
  void SwitchTab(int index);

  void HandleLeftThumbSlider() { Curl(true, 0); }
  void HandleLeftIndexSlider() { Curl(true, 1); }
  void HandleLeftMiddleSlider() { Curl(true, 2); }
  void HandleLeftRingSlider() { Curl(true, 3); }
  void HandleLeftLittleSlider() { Curl(true, 4); }
  void HandleLeftAllSlider() { CurlAll(true); }
  void HandleRightThumbSlider() { Curl(false, 0); }
  void HandleRightIndexSlider() { Curl(false, 1); }
  void HandleRightMiddleSlider() { Curl(false, 2); }
  void HandleRightRingSlider() { Curl(false, 3); }
  void HandleRightLittleSlider() { Curl(false, 4); }
  void HandleRightAllSlider() { CurlAll(false); }

  // Left thumb proximal .. right little distal (HumanoidBone order), none
  // where the avatar lacks the bone.
  const std::array<Ref<Transform>, 30>& Fingers() const { return _fingers; }
  Transform* Finger(HumanoidBone b) const;
  const HumanoidPose& Pose() const { return _pose; }

private:
  void ApplyToHand(const FingerConfig& config, bool left);
  void MirrorHand(bool fromLeft);
  void Curl(bool left, int finger);
  void CurlAll(bool left);
  const Ref<Slider>& FingerSlider(bool left, int finger) const;
  bool MirrorOn() const;

  std::array<Ref<Transform>, 30> _fingers{};
  std::unique_ptr<HumanPoseHandler> _handler;
  HumanoidPose _pose;
};

// A hand-shape button of either hand; without a shape it does nothing.
class LeftHandButton final : public Component {
public:
  const FingerConfig* ThisFingerConfig = nullptr;
  void HandleLeftHand();
};

class RightHandButton final : public Component {
public:
  const FingerConfig* ThisFingerConfig = nullptr;
  void HandleRightHand();
};

}  // namespace tv
