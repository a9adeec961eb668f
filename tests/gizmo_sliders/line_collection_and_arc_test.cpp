// Line slider collections (lookup, bulk operations, far-to-near order), the
// NaN-safe drawing-order sort and the 3D rotation arc's drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "gizmo/geometry/helpers/sort_ex.h"
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d_collection.h"
#include "gizmo/sliders/slider3d/gizmo_rotation_arc_3d.h"
#include "slider_fixture.h"

using namespace tv;
using test::Draw;
using test::SameColor;

namespace {

struct CollectionFixture : test::SliderFixture {
  // The six axis sliders of a move gizmo, +X, +Y, +Z, -X, -Y, -Z.
  std::vector<std::unique_ptr<GizmoLineSlider3D>> AxisSliders() {
    std::vector<std::unique_ptr<GizmoLineSlider3D>> out;
    for (int i = 0; i < 6; ++i) {
      auto s = std::make_unique<GizmoLineSlider3D>(*gizmo, GizmoHandleId::PXSlider + i, GizmoHandleId::PXCap + i);
      s->MapDirection(i % 3, i < 3 ? AxisSign::Positive : AxisSign::Negative);
      out.push_back(std::move(s));
    }
    return out;
  }
};

}  // namespace

TEST_F(CollectionFixture, ACollectionKeepsOneSliderPerHandleId) {
  auto sliders = AxisSliders();
  GizmoLineSlider3DCollection collection;
  for (auto& s : sliders) collection.Add(*s);
  collection.Add(*sliders[0]);
  EXPECT_EQ(collection.Count(), 6);
  EXPECT_EQ(collection[GizmoHandleId::NYSlider], sliders[4].get());
  EXPECT_TRUE(collection.Contains(*sliders[2]));
  EXPECT_TRUE(collection.ContainsCapId(GizmoHandleId::NZCap));
  EXPECT_FALSE(collection.Contains(GizmoHandleId::NZCap));
  EXPECT_FALSE(collection.ContainsCapId(GizmoHandleId::NZSlider));
  // An id that is not there: none from Find; the indexer asserts in debug.
  EXPECT_EQ(collection.Find(GizmoHandleId::XYDblSlider), nullptr);
#ifdef NDEBUG
  EXPECT_EQ(collection[GizmoHandleId::XYDblSlider], nullptr);
#else
  EXPECT_DEATH((void)collection[GizmoHandleId::XYDblSlider], "no slider with that handle id");
#endif
  collection.Remove(*sliders[4]);
  EXPECT_FALSE(collection.Contains(GizmoHandleId::NYSlider));
  EXPECT_EQ(collection.Count(), 5);

  // Bulk operations reach every slider.
  collection.SetDragChannel(GizmoDragChannel::Scale);
  collection.Set3DCapsVisible(false);
  collection.Make3DHoverPriorityLowerThan(Priority(4));
  collection.RegisterScalerHandle(GizmoHandleId::MidScaleCap, {1});
  for (GizmoLineSlider3D* s : collection.Sliders()) {
    EXPECT_EQ(s->DragChannel(), GizmoDragChannel::Scale);
    EXPECT_FALSE(s->Is3DCapVisible());
    EXPECT_EQ(s->HoverPriority3D().Value(), 5);
    EXPECT_TRUE(s->IsScalerHandleRegistered(GizmoHandleId::MidScaleCap, 1));
  }
  EXPECT_EQ(sliders[4]->DragChannel(), GizmoDragChannel::Offset);
  collection.SetVisible(false);
  EXPECT_FALSE(sliders[0]->IsVisible());
  EXPECT_TRUE(sliders[4]->IsVisible());
}

TEST_F(CollectionFixture, SlidersAreDrawnFarToNearForEachCamera) {
  auto sliders = AxisSliders();
  GizmoLineSlider3DCollection collection;
  for (auto& s : sliders) collection.Add(*s);
  // A camera on the +X side looking back at the gizmo.
  camera->GetTransform()->SetPosition({12, 0, 0});
  camera->GetTransform()->SetRotation(Quat::LookRotation({-1, 0, 0}));
  Frames(1);
  std::vector<GizmoLineSlider3D*> sorted = collection.GetRenderSortedSliders(*camera);
  ASSERT_EQ(sorted.size(), 6u);
  EXPECT_EQ(sorted.front(), sliders[3].get());  // -X
  EXPECT_EQ(sorted.back(), sliders[0].get());   // +X
  EXPECT_EQ(collection.Sliders().front(), sliders[0].get());  // its own order stays
  // Drawn in that order, the +X bar comes last.
  for (int i = 0; i < 6; ++i) sliders[static_cast<size_t>(i)]->LookAndFeel().SetColor({0.1f * (i + 1), 0, 0, 1});
  std::vector<Draw> draws = Record([&] {
    for (GizmoLineSlider3D* s : sorted) s->Render(*camera);
  });
  ASSERT_EQ(draws.size(), 12u);
  EXPECT_TRUE(SameColor(draws[1].color, {0.4f, 0, 0, 1}));  // -X: its cap, then its bar
  EXPECT_TRUE(SameColor(draws[10].color, {0.1f, 0, 0, 1}));  // +X: bar, then its cap last
}

TEST(SortEx, FarToNearKeepsTiesInOrderAndCountsNaNAsZero) {
  std::vector<int> items{0, 1, 2, 3, 4};
  const float keys[] = {1.0f, std::nanf(""), 3.0f, 1.0f, -2.0f};
  std::vector<int> sorted = SortEx::FarToNear(items, [&](int i) { return keys[i]; });
  EXPECT_EQ(sorted, (std::vector<int>{2, 0, 3, 1, 4}));
}

// ---------------------------------------------------------------- rotation arc

TEST_F(CollectionFixture, TheArcDrawsItsPieOnlyWithTheAreaFlagAndAlwaysItsBorder) {
  GizmoRotationArc3D arc;
  arc.SetArcData({0, 0, 1}, {0, 0, 0}, {1, 0, 0}, 3);
  arc.SetRotationAngle(90);
  EXPECT_NEAR(arc.Radius(), 3.0f, 1e-6f);
  EXPECT_TRUE(test::Near(arc.Arc().StartPoint(), {3, 0, 0}));
  GizmoRotationArc3DLookAndFeel look;
  EXPECT_TRUE(look.UseShortestRotation());

  std::vector<Draw> draws = Record([&] { arc.Render(look); });
  ASSERT_GE(draws.size(), 2u);
  EXPECT_EQ(draws[0].material, Draw::Material::Solid);
  EXPECT_FALSE(draws[0].lit);
  EXPECT_TRUE(SameColor(draws[0].color, {0.5f, 0.5f, 0.5f, 0.1f}));
  for (size_t i = 1; i < draws.size(); ++i) {
    EXPECT_EQ(draws[i].material, Draw::Material::Line);
    EXPECT_TRUE(SameColor(draws[i].color, {0.8f, 0.8f, 0.8f, 0.8f}));
  }
  look.SetFillFlags(GizmoRotationArcFillFlags::None);
  draws = Record([&] { arc.Render(look); });
  ASSERT_FALSE(draws.empty());
  for (const Draw& d : draws) EXPECT_EQ(d.material, Draw::Material::Line);

  // Beyond 180 degrees the short way is taken only when the look asks.
  arc.SetRotationAngle(270);
  Record([&] { arc.Render(look); });
  EXPECT_TRUE(arc.Arc().IsShort());
  look.SetUseShortestRotation(false);
  Record([&] { arc.Render(look); });
  EXPECT_FALSE(arc.Arc().IsShort());
}
