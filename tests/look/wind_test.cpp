/*
 * Checks the wind from a single gust up to the settings panel. The gust tests compare strength
 * over time with a table, then seed the random generator, step the wind, seed it again and repeat
 * the draws by hand to get the expected values. The panel tests move sliders and toggles on a
 * running stage and look at the wind components and spring joints that result. Random state is
 * shared by the whole process, so a seed only holds if nothing else draws between it and the step
 * under test.
 */
#include <gtest/gtest.h>

#include "tests/look/look_fixture.h"

namespace tv::test {
namespace {

// The factor climbs linearly over the rise, then drops linearly over the fall. With rise 0.4 and
// fall 1.2, time 1.0 is 0.6 past the peak, half of the fall, so half the strength is left.
TEST(WindItem, RisesToItsPeakThenFallsToZero) {
  struct Case {
    float rise, sit, t, expect;
  };
  const Case cases[] = {
      {0.4f, 1.2f, 0.0f, 0.0f},  {0.4f, 1.2f, 0.2f, 0.5f}, {0.4f, 1.2f, 0.4f, 1.0f},
      {0.4f, 1.2f, 1.0f, 0.5f},  {0.4f, 1.2f, 1.6f, 0.0f},
      // A zero rise is at its peak at once; a zero fall keeps the peak.
      {0.0f, 1.0f, 0.0f, 1.0f},  {0.0f, 1.0f, 0.5f, 0.5f}, {0.5f, 0.0f, 0.5f, 1.0f},
      {0.0f, 0.0f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    WindItem w(Vector3(1, 0, 0), c.rise, c.sit, 2.0f);
    w.TimeCount = c.t;
    float f = w.CurrentFactor();
    // A zero rise or fall invites a division 0/0, whose NaN this line reports plainly.
    EXPECT_TRUE(std::isfinite(f));
    EXPECT_NEAR(f, 2.0f * c.expect, 1e-5f) << "rise " << c.rise << " fall " << c.sit << " t " << c.t;
  }
}

TEST(VRMWind, DrawsIntervalDirectionRiseFallPeakInThatOrderAndAgesGustsOut) {
  Scene scene;
  scene.MakeCurrent();
  auto* wind = scene.CreateObject("W")->AddComponent<VRMWind>();
  wind->windBaseOrientation = Vector3(0, 0, 2);
  wind->strengthFactor = 2.0f;
  Random::Seed(7);
  wind->Step(0.1f);
  ASSERT_EQ(wind->WindItems().size(), 1u) << "the first step starts a gust";
  EXPECT_GT(glm::length(wind->Force()), 0.0f);

  // The replay must make its draws in the wind's own order, as each one advances the generator.
  // The interval is drawn first and its value dropped here, but leaving the call out would shift
  // all later numbers.
  Random::Seed(7);
  Random::Range(0.7f, 1.4f);
  // The base (0, 0, 2) is normalized before the jitter is added, so its length does not weaken the
  // jitter.
  Vector3 d(0, 0, 1);
  d.x += Random::Range(-0.2f, 0.2f);
  d.y += Random::Range(-0.2f, 0.2f);
  d.z += Random::Range(-0.2f, 0.2f);
  d = glm::normalize(d);
  float rise = Random::Range(0.4f, 0.6f);
  float fall = Random::Range(1.3f, 1.8f);
  float peak = Random::Range(0.03f, 0.3f) * 2.0f;
  const WindItem& g = wind->WindItems()[0];
  EXPECT_NEAR(glm::length(g.Orientation - d), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(g.RiseCount, rise);
  EXPECT_FLOAT_EQ(g.SitCount, fall);
  EXPECT_FLOAT_EQ(g.MaxFactor, peak);
  // One step makes the gust 0.1 s old, still rising because a rise takes at least 0.4 s. With a
  // rise of 0.5 the force is a fifth of the peak.
  EXPECT_NEAR(glm::length(wind->Force() - d * (0.1f * peak / rise)), 0.0f, 1e-6f);

  // Without new gusts the first one is gone once its time is up.
  wind->windIntervalRange = Vector2(100, 100);
  // This gust lasts at most 0.6 + 1.8 = 2.4 s, and thirty steps cover 3 s.
  for (int i = 0; i < 30; ++i) wind->Step(0.1f);
  EXPECT_TRUE(wind->WindItems().empty());
  EXPECT_EQ(wind->Force(), Vector3(0.0f));
}

TEST(VRMWind, ZeroBaseDirectionBlowsOnlyWhereTheJitterPoints) {
  Scene scene;
  scene.MakeCurrent();
  auto* wind = scene.CreateObject("W")->AddComponent<VRMWind>();
  wind->windBaseOrientation = Vector3(0.0f);
  Random::Seed(3);
  wind->Step(0.05f);
  Random::Seed(3);
  Random::Range(0.7f, 1.4f);
  Vector3 jitter(0.0f);
  // Components are filled in x, y, z order to match the draws. A zero base cannot be normalized
  // without NaN, so the jitter alone must give the direction.
  for (int i = 0; i < 3; ++i) jitter[i] = Random::Range(-0.2f, 0.2f);
  ASSERT_EQ(wind->WindItems().size(), 1u);
  EXPECT_NEAR(glm::length(wind->WindItems()[0].Orientation - glm::normalize(jitter)), 0.0f, 1e-5f);

  wind->enableWind = false;
  // Five seconds would outlast any gust drawn from the default ranges, so the item still being
  // there shows that gusts do not age while the wind is off.
  wind->Step(5.0f);
  EXPECT_EQ(wind->WindItems().size(), 1u) << "nothing happens while the wind is off";
}

struct WindPanelTest : StageTest {};

TEST_F(WindPanelTest, DirectionOfEuler0_90_0PushesSpringJointsAlongPlusX) {
  StageScene& s = Start();
  LookScene look(s);
  s.Frames(2);
  look.windX->SetValue(0);
  // Going to 1 first makes the move to 90 a real change, whatever the slider held before.
  look.windY->SetValue(1);
  look.windY->SetValue(90);
  EXPECT_NEAR(glm::length(look.wind->WindDirection - Vector3(1, 0, 0)), 0.0f, 1e-5f);
  look.strength->SetValue(1.0f);

  SceneObject* still = look.LoadMiniVrm("still");
  SceneObject* blown = look.LoadMiniVrm("blown");
  // Only this model is handed to the manager; the other stays as the unblown control.
  s.manager->UseVrm(blown, "blown.vrm");
  s.Frames(2);
  auto winds = look.wind->Winds();
  ASSERT_EQ(winds.size(), 2u) << "one per character on stage";
  VRMWind* w = blown->GetComponent<VRMWind>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Enabled());
  EXPECT_EQ(w->Instance(), blown->GetComponent<VrmInstance>());

  Random::Seed(11);
  s.Frames(60);
  Vector3 force = vrm_bridge::ExternalForce(blown);
  EXPECT_GT(force.x, 0.0f);
  // Jitter is at most 0.2 an axis on a unit +X direction, so x is at least 0.8 against 0.4 for y
  // and z together, before normalizing.
  EXPECT_GT(force.x, std::fabs(force.y) + std::fabs(force.z));
  auto tip = [](SceneObject* root) {
    return root->GetComponent<VrmInstance>()->SpringChains()[0].joints.back().node->Position();
  };
  EXPECT_GT(tip(blown).x, tip(still).x + 0.02f) << tip(blown).x - tip(still).x;
  EXPECT_NEAR(tip(blown).y, tip(still).y, 0.1f);
}

TEST_F(WindPanelTest, PanelChangesReachEveryWindAndWindOffStopsSpringBones) {
  StageScene& s = Start();
  LookScene look(s);
  s.Frames(1);
  // Set while only the first character is there, to show that the one added next does not inherit
  // it.
  look.interval->SetValue(3.0f);
  s.manager->ShowCharacter();
  s.Frames(2);
  auto winds = look.wind->Winds();
  ASSERT_EQ(winds.size(), 2u);
  EXPECT_EQ(winds[1]->windIntervalRange, Vector2(0.7f, 1.4f)) << "a later character keeps the default interval";
  EXPECT_FLOAT_EQ(winds[1]->windStrengthRange.y, 0.3f);

  look.strength->SetValue(0.8f);
  look.interval->SetValue(2.0f);
  for (VRMWind* w : winds) {
    EXPECT_FLOAT_EQ(w->windStrengthRange.y, 0.8f);
    EXPECT_FLOAT_EQ(w->windIntervalRange.y, 2.0f);
  }

  look.windToggle->SetIsOn(false);
  EXPECT_FALSE(vrm_bridge::SpringBonesLateUpdate());
  EXPECT_FALSE(s.springCheck->ActiveSelf());
  for (VRMWind* w : winds) EXPECT_FALSE(w->Enabled() || w->EnableWind());
  look.windToggle->SetIsOn(true);
  EXPECT_TRUE(vrm_bridge::SpringBonesLateUpdate());
  EXPECT_TRUE(s.springCheck->ActiveSelf());
  for (VRMWind* w : winds) EXPECT_TRUE(w->Enabled() && w->EnableWind());

  // Reset: interval 1, strength 0.5, direction +X with the sliders at (0, 90),
  // pushed to every wind even where a slider already stood at its value.
  look.interval->SetValue(1.0f);
  s.manager->ShowCharacter();
  s.Frames(2);
  winds = look.wind->Winds();
  ASSERT_EQ(winds.size(), 3u);
  EXPECT_FLOAT_EQ(winds[2]->windIntervalRange.y, 1.4f);
  look.windX->SetValue(30);
  look.wind->ResetWind();
  EXPECT_FLOAT_EQ(look.interval->Value(), 1.0f);
  EXPECT_FLOAT_EQ(look.strength->Value(), 0.5f);
  EXPECT_NEAR(look.windX->Value(), 0.0f, 1e-3f);
  EXPECT_NEAR(look.windY->Value(), 90.0f, 1e-3f);
  for (VRMWind* w : winds) {
    EXPECT_EQ(w->windBaseOrientation, Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(w->windStrengthRange.y, 0.5f);
    EXPECT_FLOAT_EQ(w->windIntervalRange.y, 1.0f);
  }

  // Deleted characters drop out of every loop.
  s.strip->DeleteCharacter();
  s.Frames(2);
  // Moving a slider after the deletion makes the panel walk its winds, which must no longer
  // include the deleted one.
  look.strength->SetValue(0.2f);
  EXPECT_EQ(look.wind->Winds().size(), 2u);
}

}  // namespace
}  // namespace tv::test
