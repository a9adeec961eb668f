/*
 * Puts hand shapes and finger curls onto the active character by two routes. A shape button
 * rereads the pose, replaces one hand's twenty muscles and writes the whole pose back, while a
 * curl slider sets bone rotations directly. Both then copy the hand to the other side when the
 * mirror mark is shown. Curling and mirroring work on the bones cached by GetFingers, so that must
 * run again whenever the active character changes.
 */
#include "posing/hands/hand_changer.h"

#include "posing/pose/custom_pose.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/shell/panel_switcher.h"

namespace tv {

namespace {

// Five fingers of three bones. In _fingers the left hand takes 0 to 14 and the right hand 15 to
// 29.
constexpr int kFingersPerHand = 15;
// Index of each hand's first finger muscle: the left hand fills 55 to 74, the right 75 to 94.
constexpr int kLeftHandMuscle = 55, kRightHandMuscle = 75;

int FirstFinger(bool left) {
  return ToInt(left ? HumanoidBone::LeftThumbProximal : HumanoidBone::RightThumbProximal);
}

}  // namespace

// The struct keeps spread last in each finger but the muscle order has it second, so the values
// cannot be copied straight through. For example indexSpread lands at 5, which is muscle 60 on the
// left hand.
std::array<float, 20> FingerConfig::Muscles() const {
  return {thumb1Stretched,  thumbSpread,  thumb2Stretched,  thumb3Stretched,  index1Stretched,
          indexSpread,      index2Stretched, index3Stretched, middle1Stretched, middleSpread,
          middle2Stretched, middle3Stretched, ring1Stretched, ringSpread,      ring2Stretched,
          ring3Stretched,   pinky1Stretched, pinkySpread,     pinky2Stretched,  pinky3Stretched};
}

// The list is built on the first call and never changed afterwards, so pointers to its elements,
// such as a button's ThisFingerConfig, stay valid.
const std::vector<FingerConfig>& BuiltInHandShapes() {
  // Stretched -1 curls a joint fully, 0 is the straight reference hand.
  static const std::vector<FingerConfig> shapes = [] {
    auto finger = [](FingerConfig& c, int f, float s1, float s2, float s3, float spread) {
      float* v[5][4] = {{&c.thumb1Stretched, &c.thumb2Stretched, &c.thumb3Stretched, &c.thumbSpread},
                        {&c.index1Stretched, &c.index2Stretched, &c.index3Stretched, &c.indexSpread},
                        {&c.middle1Stretched, &c.middle2Stretched, &c.middle3Stretched, &c.middleSpread},
                        {&c.ring1Stretched, &c.ring2Stretched, &c.ring3Stretched, &c.ringSpread},
                        {&c.pinky1Stretched, &c.pinky2Stretched, &c.pinky3Stretched, &c.pinkySpread}};
      *v[f][0] = s1;
      *v[f][1] = s2;
      *v[f][2] = s3;
      *v[f][3] = spread;
    };
    // Rows run from thumb to pinky; the columns are joints 1, 2 and 3, then spread.
    auto shape = [&](const char* name, const float (&rows)[5][4]) {
      FingerConfig c;
      c.name = name;
      for (int f = 0; f < 5; ++f) finger(c, f, rows[f][0], rows[f][1], rows[f][2], rows[f][3]);
      return c;
    };
    return std::vector<FingerConfig>{
        shape("Open", {{0.2f, 0.2f, 0.2f, 0.6f}, {0.1f, 0.1f, 0.1f, 0.6f}, {0.1f, 0.1f, 0.1f, 0.3f},
                       {0.1f, 0.1f, 0.1f, -0.3f}, {0.1f, 0.1f, 0.1f, -0.6f}}),
        shape("Relaxed", {{-0.2f, -0.2f, -0.2f, 0.2f}, {-0.3f, -0.3f, -0.3f, 0.1f}, {-0.35f, -0.35f, -0.35f, 0.0f},
                          {-0.4f, -0.4f, -0.4f, -0.1f}, {-0.45f, -0.45f, -0.45f, -0.2f}}),
        shape("Fist", {{-0.6f, -0.8f, -0.8f, -0.4f}, {-1, -1, -1, 0}, {-1, -1, -1, 0}, {-1, -1, -1, 0}, {-1, -1, -1, 0}}),
        shape("Point", {{-0.6f, -0.8f, -0.8f, -0.4f}, {0, 0, 0, 0}, {-1, -1, -1, 0}, {-1, -1, -1, 0}, {-1, -1, -1, 0}}),
        shape("Peace", {{-0.6f, -0.8f, -0.8f, -0.4f}, {0, 0, 0, 0.8f}, {0, 0, 0, -0.8f}, {-1, -1, -1, 0}, {-1, -1, -1, 0}}),
        shape("Thumbs up", {{0.3f, 0.3f, 0.3f, 0.8f}, {-1, -1, -1, 0}, {-1, -1, -1, 0}, {-1, -1, -1, 0}, {-1, -1, -1, 0}}),
    };
  }();
  return shapes;
}

void HandChanger::Awake() { AppStatic::HandChanger = this; }

Transform* HandChanger::Finger(HumanoidBone b) const {
  // Relies on the thirty finger bones being consecutive in HumanoidBone, starting at the left
  // thumb. A bone outside that run gives null.
  int i = ToInt(b) - ToInt(HumanoidBone::LeftThumbProximal);
  return i >= 0 && i < 30 ? _fingers[static_cast<size_t>(i)].Get() : nullptr;
}

void HandChanger::GetFingers() {
  Animator* a = AppStatic::ActiveCharAnimator.Get();
  if (!a) return;
  for (int i = 0; i < 30; ++i)
    _fingers[static_cast<size_t>(i)] = a->GetBoneTransform(ToInt(HumanoidBone::LeftThumbProximal) + i);
  GetPoseAndHandler();
}

void HandChanger::GetPoseAndHandler() {
  Animator* a = AppStatic::ActiveCharAnimator.Get();
  SceneObject* root = AppStatic::CharSceneObject.Get();
  if (!a || !root) return;
  // A new handler is made for each read, so it belongs to the animator that is active now.
  _handler = std::make_unique<HumanPoseHandler>(a, a->GetTransform());
  _pose = CharManager::ReadPoseAtOrigin(root, *_handler);
}

void HandChanger::ApplyToHand(const FingerConfig& config, bool left) {
  // The pose is read afresh because SetHumanPose writes all of it back; an older copy would undo
  // changes made since, such as curls set by the sliders.
  GetPoseAndHandler();
  // Also guards the indexing below, which reaches muscle 94 for the right hand.
  if (!_handler || _pose.muscles.size() != static_cast<size_t>(kHumanoidMuscleCount)) return;
  std::array<float, 20> m = config.Muscles();
  int base = left ? kLeftHandMuscle : kRightHandMuscle;
  for (int i = 0; i < 20; ++i) _pose.muscles[static_cast<size_t>(base + i)] = m[static_cast<size_t>(i)];
  _handler->SetHumanPose(_pose);
  // Mirroring reads the bones' local rotations, so it has to follow SetHumanPose. The history
  // entry comes last, when both hands are in place.
  if (MirrorOn()) MirrorHand(left);
  if (CustomPose* cp = AppStatic::CustomPose.Get()) cp->AddPoseHistory();
}

void HandChanger::MirrorHand(bool fromLeft) {
  // From left to right, i = 3 copies bone 3, the first index joint, to bone 18, its counterpart.
  // Pairs with a missing bone are skipped.
  for (int i = 0; i < kFingersPerHand; ++i) {
    Transform* from = _fingers[static_cast<size_t>((fromLeft ? 0 : kFingersPerHand) + i)].Get();
    Transform* to = _fingers[static_cast<size_t>((fromLeft ? kFingersPerHand : 0) + i)].Get();
    if (from && to) CustomPose::HandleSpecificMirror(from->LocalRotation(), to);
  }
}

bool HandChanger::MirrorOn() const {
  CustomPose* cp = AppStatic::CustomPose.Get();
  return cp && cp->MirrorCheck && cp->MirrorCheck->ActiveSelf();
}

const Ref<Slider>& HandChanger::FingerSlider(bool left, int finger) const {
  // Row 0 is the right hand and row 1 the left. The finger index must be 0 (thumb) to 4 (little);
  // it is not checked.
  const Ref<Slider>* sliders[2][5] = {
      {&RightThumbSlider, &RightIndexSlider, &RightMiddleSlider, &RightRingSlider, &RightLittleSlider},
      {&LeftThumbSlider, &LeftIndexSlider, &LeftMiddleSlider, &LeftRingSlider, &LeftLittleSlider}};
  return *sliders[left ? 1 : 0][finger];
}

// The thumb bends about its bones' x axis (mirrored between the hands), the
// other fingers about z; each bone keeps only the w of its rotation.
void HandChanger::Curl(bool left, int finger) {
  const Ref<Slider>& slider = FingerSlider(left, finger);
  if (!slider) return;
  float v = slider->Value();
  int first = FirstFinger(left) + finger * 3;
  for (int joint = 0; joint < 3; ++joint) {
    Transform* bone = Finger(static_cast<HumanoidBone>(first + joint));
    if (!bone) continue;
    float w = bone->LocalRotation().w;
    bool distal = joint == 2;
    // The thumb's last joint turns about z like the other fingers, with the same sign on both
    // hands. The slider value replaces the vector part and the result is normalized: v = 0.5 with
    // w = 1 becomes about (0.447, 0.894), a turn of some 53 degrees.
    Quaternion q = finger == 0 && !distal ? Quat::Make(left ? v : -v, 0, 0, w) : Quat::Make(0, 0, v, w);
    float len = glm::length(q);
    // A slider at 0 on a bone whose w is 0 gives a zero quaternion, which cannot be normalized.
    bone->SetLocalRotation(len > 1e-6f ? q / len : Quat::Identity());
  }
  if (MirrorOn()) MirrorHand(left);
}

void HandChanger::CurlAll(bool left) {
  const Ref<Slider>& all = left ? LeftAllSlider : RightAllSlider;
  if (!all) return;
  // No bone is curled here directly. SetValue, unlike SetValueWithoutNotify, lets each finger
  // slider's own listener do it, so a finger without a slider is left out.
  for (int f = 0; f < 5; ++f)
    if (const Ref<Slider>& s = FingerSlider(left, f)) s->SetValue(all->Value());
  if (MirrorOn()) MirrorHand(left);
}

void HandChanger::SwitchTab(int index) {
  SwitchTabs(HandTabList, HandScrollAreaList, index, Color32{40, 83, 147, 255}, Color32{0, 0, 0, 255});
}

void LeftHandButton::HandleLeftHand() {
  if (ThisFingerConfig)
    if (HandChanger* h = AppStatic::HandChanger.Get()) h->ApplyToLeftHand(*ThisFingerConfig);
}

void RightHandButton::HandleRightHand() {
  if (ThisFingerConfig)
    if (HandChanger* h = AppStatic::HandChanger.Get()) h->ApplyToRightHand(*ThisFingerConfig);
}

}  // namespace tv
