// The hands panel: hand shapes write their muscles into one hand (mirrored
// onto the other while the mirror mark is shown) and are recorded; curl
// sliders turn only their finger's bones, "All" every finger of the hand.
#include <gtest/gtest.h>

#include "posing/hands/hand_changer.h"
#include "tests/posing/posing_fixture.h"

namespace tv::test {
namespace {

using B = HumanoidBone;

// Drives the hands panel of a running posing scene and reads back what the character's fingers
// did. A test calls EnterWithSliders first, because it fills `hands`, which Muscles and the slider
// checks dereference. Shapes are judged by muscle values, sliders by the local rotations of the
// finger bones. The length of the pose history tells whether a change was recorded.
struct HandsTest : PosingModeTest {
  HandChanger* hands = nullptr;
  // Posing mode with the app's hands panel: its twelve curl sliders.
  PosingScene& EnterWithSliders() {
    Enter();
    hands = AppStatic::HandChanger.Get();
    // EXPECT is used since ASSERT needs a function returning void; the && chain stops at a null
    // panel before any slider is read.
    EXPECT_TRUE(hands && hands->LeftThumbSlider && hands->LeftAllSlider && hands->RightThumbSlider &&
                hands->RightAllSlider)
        << "the app's hands panel";
    return *posing;
  }
  // The app's button of `shape` for the left hand.
  LeftHandButton* LeftButtonOf(const FingerConfig& shape) const {
    // The match is by address, so `shape` must be the element of BuiltInHandShapes() itself; an
    // equal copy finds no button.
    for (LeftHandButton* b : posing->s.scene.FindObjectsOfType<LeftHandButton>(true))
      if (b->ThisFingerConfig == &shape) return b;
    return nullptr;
  }
  std::vector<float> Muscles() {
    // The pose is fetched again before each read, and the muscles are returned as a copy, so an
    // earlier result stays as it was.
    hands->GetPoseAndHandler();
    return hands->Pose().muscles;
  }
};

TEST_F(HandsTest, ShapesWriteTheirMusclesIntoOneHandOrBothMirrored) {
  PosingScene& p = EnterWithSliders();
  const auto& shapes = BuiltInHandShapes();
  ASSERT_FALSE(shapes.empty());
  for (const FingerConfig& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::array<float, 20> want = shape.Muscles();
    // The per-finger order: 1 Stretched, Spread, 2 Stretched, 3 Stretched.
    EXPECT_EQ(want[1], shape.thumbSpread);
    // A slot is 4 * finger + place: the index is finger 1, so its 2 Stretched is 4 + 2 = 6, and
    // the pinky's last is 4 * 4 + 3 = 19.
    EXPECT_EQ(want[6], shape.index2Stretched);
    EXPECT_EQ(want[19], shape.pinky3Stretched);

    p.mirror->SetActive(false);
    std::vector<float> before = Muscles();
    size_t history = p.s.posing->PoseHistory().size();
    hands->ApplyToRightHand(shape);
    std::vector<float> after = Muscles();
    for (int i = 0; i < kHumanoidMuscleCount; ++i) {
      // Muscles 75 to 94 are the right hand, so muscle 80 takes want[5]. Everything below, the
      // left hand at 55 to 74 included, must keep its value.
      float expected = i >= 75 ? want[static_cast<size_t>(i - 75)] : before[static_cast<size_t>(i)];
      EXPECT_NEAR(after[static_cast<size_t>(i)], expected, 2e-3f) << "muscle " << i;
    }
    EXPECT_EQ(p.s.posing->PoseHistory().size(), history + 1);

    p.mirror->SetActive(true);
    LeftHandButton* button = LeftButtonOf(shape);
    ASSERT_NE(button, nullptr);
    button->HandleLeftHand();
    after = Muscles();
    for (int i = 0; i < 20; ++i) {
      // Mirroring gives both hands the same muscle values, with no change of sign.
      EXPECT_NEAR(after[static_cast<size_t>(55 + i)], want[static_cast<size_t>(i)], 2e-3f) << "left " << i;
      EXPECT_NEAR(after[static_cast<size_t>(75 + i)], want[static_cast<size_t>(i)], 2e-3f) << "right, mirrored " << i;
    }
    // `history` dates from before the right hand's change, so the button press adds one entry
    // although it writes two hands.
    EXPECT_EQ(p.s.posing->PoseHistory().size(), history + 2);
  }
  size_t history = p.s.posing->PoseHistory().size();
  // This new button has no shape assigned, and pressing it must record nothing.
  p.s.scene.CreateObject("None")->AddComponent<RightHandButton>()->HandleRightHand();
  EXPECT_EQ(p.s.posing->PoseHistory().size(), history);
}

TEST_F(HandsTest, CurlSlidersTurnOnlyTheirFingerAndAllTurnsEveryFinger) {
  PosingScene& p = EnterWithSliders();
  auto rotations = [&] {
    std::vector<Quaternion> out;
    // Local rotations are compared, so turning one bone does not show up in the bones below it.
    for (const Ref<Transform>& f : hands->Fingers()) out.push_back(f->LocalRotation());
    return out;
  };
  // The list holds three bones for each finger, the left hand's 15 first. Bone 22 gives 22 % 15 =
  // 7, 7 / 3 = 2, plus 5 is finger 7, the right middle.
  auto finger_of = [](size_t i) { return static_cast<int>(i % 15) / 3 + (i >= 15 ? 5 : 0); };
  struct Case {
    Ref<Slider> HandChanger::*slider;
    int finger;  // 0..4 left thumb..little, 5..9 right
  };
  const Case cases[] = {{&HandChanger::LeftThumbSlider, 0}, {&HandChanger::LeftIndexSlider, 1},
                        {&HandChanger::LeftLittleSlider, 4}, {&HandChanger::RightThumbSlider, 5},
                        {&HandChanger::RightRingSlider, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finger);
    std::vector<Quaternion> before = rotations();
    (hands->*c.slider)->SetValue(0.4f);
    std::vector<Quaternion> after = rotations();
    for (size_t i = 0; i < after.size(); ++i) {
      if (finger_of(i) != c.finger) {
        ExpectSameRotation(after[i], before[i], 1e-6f);
        continue;
      }
      // The slider keeps w, replaces the other parts and normalises: from the identity, a curl of
      // 0.4 gives z = 0.4 / sqrt(1.16), about 0.371.
      float w = before[i].w;
      // The thumb's first two bones turn about x, with opposite signs on the two hands; its last
      // bone turns about z like the other fingers.
      bool thumb = c.finger % 5 == 0, distal = i % 3 == 2, left = c.finger < 5;
      Quaternion q = thumb && !distal ? Quat::Make(left ? 0.4f : -0.4f, 0, 0, w) : Quat::Make(0, 0, 0.4f, w);
      ExpectSameRotation(after[i], q / glm::length(q), 1e-5f);
    }
    (hands->*c.slider)->SetValue(0.0f);
  }
  EXPECT_EQ(p.s.posing->PoseHistory().size(), 1u) << "slider moves are not recorded";

  // A bone turned half round about x with a zero curl has no rotation left
  // to keep: it falls back to the identity.
  Transform* index = hands->Finger(B::LeftIndexProximal);
  index->SetLocalRotation(Quat::Make(1, 0, 0, 0));
  // With w at 0, a curl of 0.2 normalises to (0, 0, 1, 0). The return to 0 then leaves four zeros,
  // whose length cannot be divided by.
  hands->LeftIndexSlider->SetValue(0.2f);
  hands->LeftIndexSlider->SetValue(0.0f);
  ExpectSameRotation(index->LocalRotation(), Quat::Identity(), 1e-6f);

  // All: every finger of the left hand, mirrored onto the right.
  p.mirror->SetActive(true);
  hands->LeftAllSlider->SetValue(0.6f);
  for (auto* s : {&hands->LeftThumbSlider, &hands->LeftIndexSlider, &hands->LeftMiddleSlider, &hands->LeftRingSlider,
                  &hands->LeftLittleSlider})
    EXPECT_FLOAT_EQ((*s)->Value(), 0.6f);
  std::vector<Quaternion> now = rotations();
  for (size_t i = 0; i < 15; ++i) {
    // Thumb bones curl about x and the others about z, hence the sum. From w = 1, a curl of 0.6
    // gives about 0.51.
    EXPECT_GT(std::fabs(now[i].z) + std::fabs(now[i].x), 0.3f) << "left finger bone " << i << " curled";
    // Bone 15 + i is the right hand's counterpart of left bone i.
    ExpectSameRotation(now[15 + i], CustomPose::MirrorRotation(now[i]), 1e-5f);
  }
}

TEST_F(HandsTest, TabsShowOneAreaAndColourItsTab) {
  EnterWithSliders();
  ASSERT_EQ(hands->HandTabList.size(), 2u);
  ASSERT_EQ(hands->HandScrollAreaList.size(), 2u);
  // One index picks both the area and the tab, which is why both lists must have the same length.
  hands->SwitchTab(1);
  EXPECT_FALSE(hands->HandScrollAreaList[0]->ActiveSelf());
  EXPECT_TRUE(hands->HandScrollAreaList[1]->ActiveSelf());
  EXPECT_EQ(hands->HandTabList[0]->color, Color(0, 0, 0, 1));
  EXPECT_EQ(hands->HandTabList[1]->color, Color(40 / 255.0f, 83 / 255.0f, 147 / 255.0f, 1));
}

}  // namespace
}  // namespace tv::test
