/*
 * Checks the basic building blocks of the gizmo code: priorities, yes/no votes, colour fades,
 * settings and toolbar tabs, a bounded sample list, a dictionary that saves to two lists, and a
 * lazily made singleton. Much of it concerns edges: integer limits, zero durations, null pointers,
 * bad indices and repeated keys. The fade tests share a fixture in which a ColorTransition writes
 * into a shared ColorRef on each active Update and raises events that the fixture counts. The
 * other tests build their own objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "gizmo/geometry/helpers/color_transition.h"
#include "gizmo/geometry/base/priority.h"
#include "gizmo/geometry/base/serializable_dictionary.h"
#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/base/singleton.h"
#include "gizmo/geometry/helpers/vec3_samples.h"
#include "gizmo/geometry/base/yes_no_answer.h"

using namespace tv;

// A smaller number means a higher priority, so the operators run against the values: -1 > 0 holds
// for priorities. CompareTo follows the numbers instead and is negative when the left side ranks
// higher.
TEST(Priority, StepsAndInvertedComparisons) {
  Priority p;
  EXPECT_EQ(p.Value(), 0);
  Priority higher;
  higher.MakeHigherThan(p);
  EXPECT_EQ(higher.Value(), -1);
  EXPECT_TRUE(higher > p);
  EXPECT_TRUE(higher >= p);
  EXPECT_FALSE(higher < p);
  EXPECT_TRUE(p < higher);
  EXPECT_TRUE(p <= higher);
  EXPECT_LT(higher.CompareTo(p), 0);
  Priority lower;
  lower.MakeLowerThan(p);
  EXPECT_EQ(lower.Value(), 1);
  EXPECT_TRUE(lower < p);
  EXPECT_TRUE(Priority(5) == Priority(5));
  EXPECT_TRUE(Priority(5).Equals(Priority(5)));
  EXPECT_TRUE(Priority(5) != Priority(6));
}

TEST(Priority, SaturatesAtTheEndsAndComparesWithoutOverflow) {
  Priority highest, lowest, p;
  highest.MakeHighest();
  lowest.MakeLowest();
  EXPECT_EQ(highest.Value(), INT32_MIN);
  EXPECT_EQ(lowest.Value(), INT32_MAX);
  // Stepping past either end stays there; wrapping around would turn the highest priority into the
  // lowest.
  p.MakeHigherThan(highest);
  EXPECT_EQ(p.Value(), INT32_MIN);
  p.MakeLowerThan(lowest);
  EXPECT_EQ(p.Value(), INT32_MAX);
  // A subtracting comparison would overflow here and flip the sign.
  EXPECT_LT(highest.CompareTo(lowest), 0);
  EXPECT_GT(lowest.CompareTo(highest), 0);
  EXPECT_TRUE(highest > lowest);

  std::vector<Priority> list = {Priority(3), lowest, Priority(-7), highest, Priority(0)};
  // Sorting on CompareTo < 0 puts the highest priority first: INT32_MIN, -7, 0, 3, INT32_MAX.
  // Sorting with the < operator would reverse the list.
  std::sort(list.begin(), list.end(), [](const Priority& a, const Priority& b) { return a.CompareTo(b) < 0; });
  EXPECT_EQ(list.front().Value(), INT32_MIN);
  EXPECT_EQ(list[1].Value(), -7);
  EXPECT_EQ(list.back().Value(), INT32_MAX);
}

TEST(YesNoAnswer, OneNoOutweighsYes) {
  YesNoAnswer none;
  // Without any vote the answer is not a yes: HasOnlyYes needs at least one yes as well as no no.
  EXPECT_FALSE(none.HasOnlyYes());
  EXPECT_FALSE(none.HasNo());
  YesNoAnswer yes;
  yes.Yes();
  yes.Yes();
  EXPECT_TRUE(yes.HasOnlyYes());
  YesNoAnswer both;
  both.Yes();
  both.No();
  EXPECT_TRUE(both.HasYes());
  EXPECT_TRUE(both.HasNo());
  EXPECT_FALSE(both.HasOnlyYes());
}

namespace {
// Gives each test a fresh black-to-white fade and event counters at zero. ref has to be declared
// before fade, since members are initialised in that order and fade is built from ref. The
// handlers capture this, which holds because fade belongs to the same fixture.
struct FadeFixture : ::testing::Test {
  std::shared_ptr<ColorRef> ref = std::make_shared<ColorRef>(Color(0, 0, 0, 1));
  ColorTransition fade{ref};
  int begins = 0, ends = 0;
  void SetUp() override {
    fade.SetFadeInColor(Color(1, 1, 1, 1));
    fade.SetFadeOutColor(Color(0, 0, 0, 1));
    fade.TransitionBegin.Subscribe([this](ColorTransition&) { ++begins; });
    fade.TransitionEnd.Subscribe([this](ColorTransition&) { ++ends; });
  }
};
}  // namespace

TEST_F(FadeFixture, FadesInHalfwayThenExactlyAndEndsOnce) {
  EXPECT_EQ(fade.TransitionState(), ColorTransition::State::Ready);
  fade.SetDurationInSeconds(0.2f);
  fade.BeginFadeIn(false);
  EXPECT_EQ(begins, 1);
  EXPECT_TRUE(fade.IsActive());
  // 0.1 s of 0.2 s is halfway, so the red channel stands at 0.5 between black and white.
  fade.Update(0.1f);
  EXPECT_NEAR(ref->Value().r, 0.5f, 1e-5f);
  EXPECT_EQ(fade.TransitionState(), ColorTransition::State::FadingIn);
  fade.Update(0.1f);
  EXPECT_EQ(ref->Value(), Color(1, 1, 1, 1));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(fade.TransitionState(), ColorTransition::State::CompleteFadeIn);
  fade.Update(0.1f);  // inactive: nothing more
  EXPECT_EQ(ends, 1);
}

TEST_F(FadeFixture, FadeOutFromCurrentColourAndRestartRaisesNoEnd) {
  fade.SetDurationInSeconds(1.0f);
  ref->SetValue(Color(0.8f, 0.8f, 0.8f, 1));
  // Passing true overwrites the fade-in colour with the 0.8 grey now in ref, so the fade starts
  // without a jump. Halfway to black is 0.4.
  fade.BeginFadeOut(true);  // the present colour becomes the start
  EXPECT_EQ(fade.FadeInColor(), Color(0.8f, 0.8f, 0.8f, 1));
  fade.Update(0.5f);
  EXPECT_NEAR(ref->Value().r, 0.4f, 1e-5f);
  // Starting again replaces the running fade: a second begin is raised, but the end event is kept
  // for a fade that reaches its target.
  fade.BeginFadeIn(false);  // interrupts the fade-out
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(begins, 2);
  fade.Update(1.0f);
  EXPECT_EQ(fade.TransitionState(), ColorTransition::State::CompleteFadeIn);
  EXPECT_EQ(ends, 1);
}

TEST_F(FadeFixture, ZeroOrNegativeDurationCompletesAtFirstUpdate) {
  // A negative duration is stored as 0. The update must then finish the fade without dividing the
  // elapsed time by the duration, as 0 / 0 is NaN.
  fade.SetDurationInSeconds(-3.0f);
  EXPECT_EQ(fade.DurationInSeconds(), 0.0f);
  fade.BeginFadeIn(false);
  fade.Update(0.0f);
  EXPECT_EQ(ref->Value(), Color(1, 1, 1, 1));  // no NaN colour
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(fade.IsActive());
}

TEST(Settings, DisplayStateAndNullLabel) {
  // Adds nothing to Settings, so the checks below see the defaults of the base.
  struct Rec : Settings {};
  Rec r;
  EXPECT_TRUE(r.CanBeDisplayed());
  EXPECT_TRUE(r.IsExpanded());
  EXPECT_FALSE(r.UsesFoldout());
  EXPECT_EQ(r.FoldoutLabel(), "Settings");
  // A null label is accepted and the default text still shows.
  r.SetFoldoutLabel(static_cast<const char*>(nullptr));
  EXPECT_EQ(r.FoldoutLabel(), "Settings");
  r.SetFoldoutLabel("Grid");
  EXPECT_EQ(r.FoldoutLabel(), "Grid");
}

TEST(EditorToolbar, ClampsTabsPerRowAndGuardsIndices) {
  struct Rec : Settings {};
  auto a = std::make_shared<EditorToolbarTab>("General", nullptr);
  auto b = std::make_shared<EditorToolbarTab>(nullptr, "tip");
  EXPECT_EQ(a->Tooltip(), "");
  EXPECT_EQ(b->Text(), "");
  EditorToolbar bar({a, b}, 6, Color(0, 1, 0, 1));
  EXPECT_EQ(bar.NumTabsPerRow(), 6);
  // The first tab is active from the start, and the toolbar hands out plain pointers to the tabs
  // held here.
  EXPECT_EQ(bar.ActiveTab(), a.get());
  EXPECT_EQ(bar.GetTabByIndex(2), nullptr);
  EXPECT_EQ(bar.GetTabByIndex(-1), nullptr);
  // Fewer than one tab per row makes no layout, so 0 and negative counts become 1.
  for (int v : {0, -4}) {
    bar.SetNumTabsPerRow(v);
    EXPECT_EQ(bar.NumTabsPerRow(), 1);
  }
  Rec r;
  a->AddTargetSettings(&r);
  // Adding the same settings twice or adding null changes nothing, so the count stays 1 and index
  // 1 is already out of range.
  a->AddTargetSettings(&r);
  a->AddTargetSettings(nullptr);
  EXPECT_EQ(a->NumTargetSettings(), 1);
  EXPECT_EQ(a->GetTargetSettings(1), nullptr);
}

TEST(Vec3Samples, NewestFirstBoundedNormalisedAverage) {
  Vec3Samples s;
  Vector3 a(1, 0, 0), b(0, 1, 0), c(0, 0, 1);
  s.AddSample(a);
  s.AddSample(b);
  s.AddSample(c);
  // The list holds two samples by default, so the third pushes out the oldest, a, and index 0 is
  // the newest.
  ASSERT_EQ(s.NumSamples(), 2);
  EXPECT_EQ(s.GetSample(0), c);
  EXPECT_EQ(s.GetSample(1), b);
  // The sum of b and c is (0, 1, 1), scaled to unit length: y and z are both about 0.707.
  Vector3 avg = s.GetAverage();
  EXPECT_NEAR(glm::length(avg), 1.0f, 1e-6f);
  EXPECT_NEAR(avg.y, avg.z, 1e-6f);
  // Lowering the limit trims at once and drops the older sample.
  s.SetMaxNumSamples(1);
  ASSERT_EQ(s.NumSamples(), 1);
  EXPECT_EQ(s.GetSample(0), c);
  Vec3Samples opposite;
  opposite.AddSample(a);
  opposite.AddSample(-a);
  // Opposite samples cancel to a zero sum, which has no direction; the result is zero rather than
  // NaN.
  EXPECT_EQ(opposite.GetAverage(), Vector3(0.0f));
}

TEST(SerializableDictionary, SaveLoadImageAndNullKeys) {
  int x = 1, y = 2;
  SerializableDictionary<int*, std::string> d;
  d.Add(&x, "x");
  // A null key may live in the dictionary but is left out when saving, together with its value, so
  // the two lists stay paired.
  d.Add(nullptr, "null");
  d[&y] = "y";
  // Add refuses a key that is present and keeps the old value, while operator[] above inserts a
  // missing one.
  EXPECT_FALSE(d.Add(&x, "again"));
  d.OnBeforeSerialize();
  EXPECT_EQ(d.SerializedKeys(), (std::vector<int*>{&x, &y}));
  EXPECT_EQ(d.SerializedValues(), (std::vector<std::string>{"x", "y"}));

  // Loading pairs up to the shorter list; a repeated key keeps its last value.
  SerializableDictionary<std::string, int> e;
  // Five keys meet four values, so "c" has no partner and is dropped. "a" gets 1 and then 3.
  e.SerializedKeys() = {"a", "b", "a", "", "c"};
  e.SerializedValues() = {1, 2, 3, 4};
  e.OnAfterDeserialize();
  // Loading uses up both lists, so the saved image is not kept beside the live entries.
  EXPECT_TRUE(e.SerializedKeys().empty());
  EXPECT_TRUE(e.SerializedValues().empty());
  ASSERT_EQ(e.Count(), 2);
  EXPECT_EQ(*e.Find("a"), 3);
  EXPECT_EQ(*e.Find("b"), 2);
  EXPECT_FALSE(e.ContainsKey("c"));

  SerializableDictionary<std::string, int> copy;
  copy.Add("z", 9);
  // Copy replaces the contents rather than merging: "z" is gone afterwards.
  copy.Copy(e);
  EXPECT_EQ(copy.Dictionary(), e.Dictionary());
}

namespace {
// made counts constructions across the whole process, so a second hidden instance would show up in
// it.
struct Counter {
  static inline int made = 0;
  Counter() { ++made; }
  int value = 0;
};
}  // namespace

TEST(Singleton, OneInstanceMadeOnFirstUse) {
  Counter& a = Singleton<Counter>::Get();
  a.value = 7;
  EXPECT_EQ(&Singleton<Counter>::Get(), &a);
  EXPECT_EQ(Singleton<Counter>::Get().value, 7);
  // Three calls to Get have run by now, yet the constructor ran once.
  EXPECT_EQ(Counter::made, 1);
}
