// The borders of the 3D plane slider: the box frame around a quad (its
// geometry, its hover and its far-to-near drawing), the ring kinds around a
// circle with the ring material, and a hidden border.
#include <gtest/gtest.h>

#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d.h"
#include "slider_fixture.h"

using namespace tv;
using test::Draw;
using test::Near;
using test::SameColor;

namespace {

struct BorderFixture : test::SliderFixture {
  // A slider with look sizes in world units (no zoom factor).
  std::unique_ptr<GizmoPlaneSlider3D> FixedSizeSlider() {
    auto s = std::make_unique<GizmoPlaneSlider3D>(*gizmo, GizmoHandleId::XYDblSlider);
    s->LookAndFeel().SetUseZoomFactor(false);
    // The frame lays the shapes out again with the zoom factor off, so a caller can read geometry
    // at once. Later look changes need a frame of their own.
    Frames(1);
    return s;
  }
};

}  // namespace

TEST_F(BorderFixture, TheBoxFrameLinesTheQuadFlushWithItsEdges) {
  auto slider = FixedSizeSlider();
  const GizmoQuad3DBorder& border = slider->QuadBorder();
  GizmoHandle& handle = slider->Handle();
  // The setter changes only the look. The handle's shape flags follow in the next update, so the
  // thin border still counts as visible on the line below.
  slider->LookAndFeel().SetQuadBorderType(GizmoQuad3DBorderType::Box);
  EXPECT_TRUE(handle.Is3DShapeVisible(border.BorderQuadIndex()));  // until the next update
  Frames(1);
  EXPECT_FALSE(handle.Is3DShapeVisible(border.BorderQuadIndex()));
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(handle.Is3DShapeVisible(border.BoxIndex(i))) << i;

  // Top, right, bottom, left, then the corners from top-left clockwise.
  const Vector3 centers[] = {{0, 0.41f, 0},      {0.41f, 0, 0},      {0, -0.41f, 0},      {-0.41f, 0, 0},
                             {-0.41f, 0.41f, 0}, {0.41f, 0.41f, 0}, {0.41f, -0.41f, 0}, {-0.41f, -0.41f, 0}};
  // The quad is 1 wide and a box 0.18 deep. A box centre sits at 0.5 - 0.09 = 0.41, which puts the
  // outer face exactly on the quad's edge at 0.5. An edge box fills what two corners leave: 1 - 2
  // * 0.18 = 0.64.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const BoxShape3D& box = border.Box(i);
    EXPECT_TRUE(Near(box.Center(), centers[i]));
    // Corners are 0.18 cubes, edges 0.64 long; all 0.18 across the plane.
    EXPECT_NEAR(box.Width(), i < 4 ? 0.64f : 0.18f, 1e-5f);
    EXPECT_NEAR(box.Height(), 0.18f, 1e-5f);
    EXPECT_NEAR(box.Depth(), 0.18f, 1e-5f);
    EXPECT_NEAR(box.GetSizeAlongDirection({0, 0, 1}), 0.18f, 1e-5f);  // the height stands on the normal
    // This is the default hover margin. It is wide enough for the boxes to reach over the middle
    // of a quad this small, so the hover checks further down set their own.
    EXPECT_NEAR(box.SizeEps().x, 0.7f, 1e-6f);
  }
  // A quad narrower than two box depths gets edges of |W - 2b|.
  slider->LookAndFeel().SetQuadWidth(0.2f);
  Frames(1);
  // |0.2 - 2 * 0.18| = |-0.16| = 0.16: the length stays positive even though the corner boxes
  // overlap.
  EXPECT_NEAR(border.Box(0).Width(), 0.16f, 1e-5f);

  // Any box hovers the slider's handle and lights the whole frame.
  slider->LookAndFeel().SetQuadWidth(1);
  // With the default margin of 0.7 the frame would also catch the pointer at the centre, and the
  // miss expected there could not be seen.
  slider->Settings().SetBorderBoxHoverEps(0.01f);
  // This hides the area but not its border, so a hit or a draw from here on can come only from the
  // frame.
  slider->SetVisible(false);
  Frames(1);
  EXPECT_EQ(HoverIdAt({0, 0, 0}), 0);
  // The bottom-right corner box spans 0.32 to 0.5 in x and -0.5 to -0.32 in y, so the point lies
  // inside it.
  EXPECT_EQ(HoverIdAt({0.45f, -0.45f, 0}), GizmoHandleId::XYDblSlider);
  // The press lands on the right edge box alone (x from 0.32 to 0.5, y within 0.32 of zero), yet
  // all eight draws must take the hover colour.
  PressAt({0.45f, 0.1f, 0});
  std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
  ASSERT_EQ(draws.size(), 8u);
  for (const Draw& d : draws) {
    EXPECT_EQ(d.material, Draw::Material::Solid);
    EXPECT_TRUE(d.mesh);
    EXPECT_TRUE(d.lit);
    EXPECT_TRUE(SameColor(d.color, GxSystemValues::HoveredAxisColor()));
  }
  Release();
}

TEST_F(BorderFixture, FrameBoxesAreDrawnFarToNearSolidOrAsWire) {
  auto slider = FixedSizeSlider();
  slider->LookAndFeel().SetQuadBorderType(GizmoQuad3DBorderType::Box);
  slider->LookAndFeel().SetBorderShadeMode(GizmoShadeMode::Flat);
  slider->SetVisible(false);
  // The two eyes call for different orders, so a fixed order cannot pass. From the first, high
  // above, the bottom row is farthest; from the second, low on the left, it is the top-right
  // corner.
  const Vector3 eyes[] = {{0, 6, -8}, {-6, -6, -8}};
  for (const Vector3& eye : eyes) {
    SCOPED_TRACE(eye.x);
    camera->GetTransform()->SetPosition(eye);
    // The direction from the eye to the origin is -eye, so the frame stays in the middle of the
    // view.
    camera->GetTransform()->SetRotation(Quat::LookRotation(-eye));
    Frames(1);
    std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
    ASSERT_EQ(draws.size(), 8u);
    for (size_t i = 0; i < draws.size(); ++i) {
      EXPECT_FALSE(draws[i].lit);
      EXPECT_TRUE(SameColor(draws[i].color, {1, 1, 1, 1}));
      if (i > 0) {
        // Squared distances sort the same way as distances. The slack allows for boxes that are
        // equally far apart from rounding, such as the two top corners seen from x = 0.
        EXPECT_GE(glm::length2(draws[i - 1].origin - eye), glm::length2(draws[i].origin - eye) - 1e-4f);
      }
    }
  }
  // No frame runs before the next recording: Render reads the fill mode itself, unlike the border
  // type, which waits for an update.
  slider->LookAndFeel().SetBorderFillMode(GizmoFillMode3D::Wire);
  std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
  ASSERT_EQ(draws.size(), 8u);
  for (const Draw& d : draws) {
    EXPECT_EQ(d.material, Draw::Material::Solid);
    // Wire boxes use the same material as filled ones, so the mesh is what tells them apart.
    EXPECT_NE(d.meshId, MeshPool::Get().UnitBox()->Id());
  }
}

TEST_F(BorderFixture, RingBordersLieInsideTheCircleAndDrawWithTheRingMaterial) {
  auto slider = FixedSizeSlider();
  GizmoPlaneSlider3DLookAndFeel& look = slider->LookAndFeel();
  look.SetPlaneType(GizmoPlane3DType::Circle);
  look.SetCircleRadius(6.5f);
  slider->SetVisible(false);
  const GizmoCircle3DBorder& border = slider->CircleBorder();
  GizmoHandle& handle = slider->Handle();
  // One row per border type and fill mode: the single ring shape that must be visible, and the
  // material, mesh and number of the draws it gives.
  struct Case {
    GizmoCircle3DBorderType type;
    GizmoFillMode3D fill;
    int shownIndex;
    Draw::Material material;
    const std::shared_ptr<Mesh>& mesh;  // of each draw
    size_t numDraws;
  };
  MeshPool& pool = MeshPool::Get();
  const Case cases[] = {
      {GizmoCircle3DBorderType::Thin, GizmoFillMode3D::Filled, border.BorderCircleIndex(), Draw::Material::Circle,
       pool.UnitWireCircleXY(), 1},
      {GizmoCircle3DBorderType::Torus, GizmoFillMode3D::Filled, border.BorderTorusIndex(), Draw::Material::Torus,
       pool.UnitTorus(), 1},
      // The wire torus: one circle per axial slice, no tube slices.
      {GizmoCircle3DBorderType::Torus, GizmoFillMode3D::Wire, border.BorderTorusIndex(), Draw::Material::Circle,
       pool.UnitWireCircleXY(), 2},
      {GizmoCircle3DBorderType::CylindricalTorus, GizmoFillMode3D::Filled, border.BorderCylTorusIndex(),
       Draw::Material::CylTorus, pool.UnitCylindricalTorus(), 1},
      {GizmoCircle3DBorderType::CylindricalTorus, GizmoFillMode3D::Wire, border.BorderCylTorusIndex(),
       Draw::Material::Circle, pool.UnitWireCircleXY(), 4},
  };
  // The setter raises 1 to the minimum of 2, which is why the wire torus row expects two draws.
  look.SetNumBorderTorusWireAxialSlices(1);
  EXPECT_EQ(look.NumBorderTorusWireAxialSlices(), 2);
  for (const Case& c : cases) {
    // The trace number packs both enums: the tens hold the border type and the units the fill
    // mode.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.fill));
    look.SetCircleBorderType(c.type);
    look.SetBorderFillMode(c.fill);
    Frames(1);
    // Checking all three ring shapes also proves that the one shown by the previous case has been
    // hidden again.
    for (int index : {border.BorderCircleIndex(), border.BorderTorusIndex(), border.BorderCylTorusIndex()})
      EXPECT_EQ(handle.Is3DShapeVisible(index), index == c.shownIndex) << index;
    std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
    ASSERT_EQ(draws.size(), c.numDraws);
    for (const Draw& d : draws) {
      EXPECT_EQ(d.material, c.material);
      EXPECT_EQ(d.meshId, c.mesh->Id());
      EXPECT_TRUE(SameColor(d.color, {1, 1, 1, 1}));
    }
  }
  // The torus: its outer edge on the circle, its axis along the normal.
  EXPECT_NEAR(border.BorderTorus().CoreRadius(), 6.41f, 1e-5f);
  EXPECT_NEAR(border.BorderTorus().TubeRadius(), 0.09f, 1e-6f);
  // The absolute value accepts an axis pointing either way along the normal, since a torus looks
  // the same from both sides.
  EXPECT_NEAR(std::fabs(glm::dot(border.BorderTorus().Up(), slider->Normal())), 1.0f, 1e-5f);
  EXPECT_EQ(border.BorderTorus().WireRenderDesc()->NumTubeSlices(), 0);
  EXPECT_EQ(border.BorderTorus().WireRenderDesc()->NumAxialSlices(), 2);
  EXPECT_NEAR(border.BorderCylTorus().CoreRadius(), 6.41f, 1e-5f);
  EXPECT_NEAR(border.BorderCylTorus().HrzRadius(), 0.09f, 1e-6f);
  EXPECT_NEAR(border.BorderCylTorus().VertRadius(), 0.09f, 1e-6f);
  EXPECT_NEAR(border.BorderCylTorus().CylHrzRadiusEps(), 0.7f, 1e-6f);
  // A border type outside the enumeration shows and draws nothing.
  look.SetCircleBorderType(static_cast<GizmoCircle3DBorderType>(7));
  Frames(1);
  for (int index : {border.BorderCircleIndex(), border.BorderTorusIndex(), border.BorderCylTorusIndex()})
    EXPECT_FALSE(handle.Is3DShapeVisible(index));
  // The area has been hidden since the start of the test, so without a ring shape there is nothing
  // left to draw.
  EXPECT_TRUE(Record([&] { slider->Render(*camera); }).empty());
}

TEST_F(BorderFixture, AHiddenBorderIsNeitherDrawnNorHitWhileTheAreaStillIs) {
  auto slider = FixedSizeSlider();
  // The quad's edge is at 0.5, so a margin of 0.2 reaches to 0.7 and takes in the point at 0.6.
  // For the triangle, the point at y = -0.1 lies 0.1 below the leg along x.
  slider->Settings().SetBorderLineHoverEps(0.2f);
  const GizmoPlane3DType types[] = {GizmoPlane3DType::Quad, GizmoPlane3DType::RATriangle};
  for (GizmoPlane3DType type : types) {
    SCOPED_TRACE(static_cast<int>(type));
    slider->LookAndFeel().SetPlaneType(type);
    // The previous pass ends with the border hidden, so it has to be shown again before the second
    // type is tried.
    slider->SetBorderVisible(true);
    Frames(1);
    // Just outside the area's edge, within the border's reach.
    const Vector3 besideEdge = type == GizmoPlane3DType::Quad ? Vector3(0.6f, 0, 0) : Vector3(0.3f, -0.1f, 0);
    EXPECT_EQ(HoverIdAt(besideEdge), GizmoHandleId::XYDblSlider);
    std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
    // The area is drawn first and the border's line second.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].material, Draw::Material::Line);

    slider->SetBorderVisible(false);
    Frames(1);
    EXPECT_EQ(HoverIdAt(besideEdge), 0);
    // This point is inside both areas: the quad reaches 0.5 each way from the centre, and the
    // triangle spreads from its right angle at the origin towards +x and +y.
    EXPECT_EQ(HoverIdAt({0.1f, 0.1f, 0}), GizmoHandleId::XYDblSlider);
    draws = Record([&] { slider->Render(*camera); });
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].material, Draw::Material::Solid);
  }
}
