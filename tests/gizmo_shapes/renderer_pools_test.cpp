/*
 * Draws through GLRenderer inside a camera pass on a recording device and compares the recorded
 * vertices with values worked out by hand. The drawing tests read the calls back after each draw
 * and clear them before the next, since the device keeps adding to one list. The pool tests need
 * no device: they fetch shaders, materials and textures twice, and check what comes back after a
 * destroy or once a missing file appears.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/render/material_pool.h"
#include "gizmo/geometry/render/shader_pool.h"
#include "gizmo/geometry/render/texture_pool.h"
#include "platform/image.h"
#include "platform/render/resources.h"
#include "shape_test_util.h"

using namespace tv;
using tv::test::ExpectVec;

namespace {

// Adds nothing to the fixture; it gives these tests their own suite name.
class GLRendererTest : public test::DrawFixture {};

TEST_F(GLRendererTest, PrimitiveCountsFollowTheCountRules) {
  const Vector3 a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0), e(2, 2, 0);
  struct Case {
    const char* name;
    // The lambdas capture by reference, so the point lists must be declared before the table and
    // outlive it.
    std::function<void()> draw;
    PrimitiveType prim;
    size_t vertices;  // 0: no draw at all
  };
  std::vector<Vector2> two = {{10, 10}, {20, 10}}, one = {{10, 10}};
  std::vector<Vector2> seven(7, Vector2(5, 5)), three(3, Vector2(5, 5));
  // A loop of n points gives 2n line vertices and a strip 2(n - 1), so 3 points make 6 and 4.
  // Leftover points are treated differently by shape: 7 quad points draw one quad from the first
  // group of 4, but an odd number of pair points draws nothing.
  const Case cases[] = {
      {"loop of 2 points draws the segment twice", [&] { GLRenderer::DrawLineLoop2D(two, *cam); },
       PrimitiveType::Lines, 4},
      {"loop of 1 point", [&] { GLRenderer::DrawLineLoop2D(one, *cam); }, PrimitiveType::Lines, 0},
      {"strip of 1 point", [&] { GLRenderer::DrawLines2D(one, *cam); }, PrimitiveType::Lines, 0},
      {"7 quad points: one quad", [&] { GLRenderer::DrawQuads2D(seven, *cam); }, PrimitiveType::Triangles, 6},
      {"3 quad points", [&] { GLRenderer::DrawQuads2D(three, *cam); }, PrimitiveType::Triangles, 0},
      {"5 pair points", [&] { GLRenderer::DrawLinePairs3D({a, b, c, d, e}); }, PrimitiveType::Lines, 0},
      {"4 pair points", [&] { GLRenderer::DrawLinePairs3D({a, b, c, d}); }, PrimitiveType::Lines, 4},
      {"3D loop of 3", [&] { GLRenderer::DrawLineLoop3D({a, b, c}); }, PrimitiveType::Lines, 6},
      {"3D strip of 3", [&] { GLRenderer::DrawLineStrip3D({a, b, c}); }, PrimitiveType::Lines, 4},
      {"fan of 1 point", [&] { GLRenderer::DrawTriangleFan3D(a, {b}); }, PrimitiveType::Triangles, 0},
      {"rect", [&] { GLRenderer::DrawRect2D(Rect(0, 0, 10, 10), *cam); }, PrimitiveType::Triangles, 6},
      {"rect border", [&] { GLRenderer::DrawRectBorder2D(Rect(0, 0, 10, 10), *cam); }, PrimitiveType::Lines, 8},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    device.ClearCalls();
    cs.draw();
    auto calls = Immediate();
    if (cs.vertices == 0) {
      // Too few points must record no call at all, not a call with zero vertices.
      EXPECT_TRUE(calls.empty());
      continue;
    }
    // One shape is one batch. The ASSERT also guards the indexing of calls[0] below.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->primitive, cs.prim);
    EXPECT_EQ(calls[0]->positions.size(), cs.vertices);
  }
}

// A fan of n points gives n - 1 triangles. Three points make 6 vertices, with no closing triangle
// from c back to a.
TEST_F(GLRendererTest, FansAreNotClosedAndMapTheirOrigin) {
  const Vector3 o(0, 0, 0), a(1, 0, 0), b(0, 1, 0), c(-1, 0, 0);
  GLRenderer::DrawTriangleFan3D(o, {a, b, c});
  auto v = ImmediatePositions(PrimitiveType::Triangles);
  ASSERT_EQ(v.size(), 6u);
  ExpectVec(v[0], o), ExpectVec(v[1], a), ExpectVec(v[2], b);
  ExpectVec(v[3], o), ExpectVec(v[4], b), ExpectVec(v[5], c);

  device.ClearCalls();
  // Points are scaled first and then moved: (1, 0, 0) * 2 + (1, 2, 3) = (3, 2, 3). Moving first
  // would give x = 4.
  GLRenderer::DrawTriangleFan3D(o, {a, b}, Vector3(1, 2, 3), Vector3(2, 2, 2));
  v = ImmediatePositions(PrimitiveType::Triangles);
  ASSERT_EQ(v.size(), 3u);
  ExpectVec(v[0], {1, 2, 3});
  ExpectVec(v[1], {3, 2, 3});
}

TEST_F(GLRendererTest, ScreenPointsArriveAsViewportPointsOfTheCamerasRectangle) {
  cam->SetRect(Rect(0.5f, 0, 0.5f, 1));  // pixels 100..200 x 0..100
  // The pass has to start again for the new rectangle to take effect.
  Begin();
  GLRenderer::DrawLine2D({150, 25}, {200, 100}, *cam);
  auto calls = Immediate();
  ASSERT_EQ(calls.size(), 1u);
  // Pixels are taken relative to the camera's own rectangle: (150 - 100) / 100 = 0.5 and 25 / 100
  // = 0.25.
  ExpectVec(calls[0]->positions[0], {0.5f, 0.25f, 0});
  ExpectVec(calls[0]->positions[1], {1, 1, 0});
  // Drawn on the unit square, and the camera's matrices are back afterwards.
  ExpectVec(Mat4::MultiplyPoint(calls[0]->projection, {1, 1, 0}), {1, 1, 0});
  test::ExpectMat(GL::Modelview(), cam->WorldToCameraMatrix());

  device.ClearCalls();
  // The offset (100, 50) and the scale (5, 1) work in pixels, before the change to viewport units:
  // x = 10 * 5 + 100 = 150, which becomes 0.5.
  GLRenderer::DrawLines2D({{0, 0}, {10, 0}}, Vector2(100, 50), Vector2(5, 1), *cam);
  calls = Immediate();
  ASSERT_EQ(calls.size(), 1u);
  ExpectVec(calls[0]->positions[0], {0, 0.5f, 0});
  ExpectVec(calls[0]->positions[1], {0.5f, 0.5f, 0});
}

TEST_F(GLRendererTest, CirclesFollowTheirOutlines) {
  GLRenderer::DrawCircle3D({0, 0, 5}, 2, {1, 0, 0}, {0, 1, 0}, 9);
  auto v = ImmediatePositions(PrimitiveType::Triangles);
  // 9 outline points make 8 fan triangles of 3 vertices.
  ASSERT_EQ(v.size(), 8u * 3u);
  ExpectVec(v[0], {0, 0, 5});  // the centre keeps its z
  ExpectVec(v[1], {0, 2, 5});  // the outline starts at the top
  device.ClearCalls();
  GLRenderer::DrawCircleBorder2D({100, 50}, 10, 4, *cam);
  // The border is a loop, so 4 points give 4 segments, or 8 vertices.
  EXPECT_EQ(ImmediatePositions(PrimitiveType::Lines).size(), 8u);
}

TEST_F(GLRendererTest, SphereBorderLiesOnTheSilhouetteAndVanishesBehindTheCamera) {
  GLRenderer::DrawSphereBorder(*cam, {0, 0, 0}, 1, 16);
  auto v = ImmediatePositions(PrimitiveType::Lines);
  ASSERT_EQ(v.size(), 32u);
  // Must match the camera position set in the fixture.
  Vector3 eye(0, 0, -10);
  for (const Vector3& p : v) {
    EXPECT_NEAR(glm::length(p), 1.0f, 1e-4f);
    // On a unit sphere at the origin a point is its own normal, so a zero dot means the ray is
    // tangent there. Seen from 10 units away, the outline lies at z = -0.1, slightly nearer the
    // eye than the sphere's middle.
    EXPECT_NEAR(glm::dot(p, glm::normalize(p - eye)), 0.0f, 1e-3f);  // the view ray grazes the sphere
  }
  // Spheres across or behind the camera plane (not round the camera).
  for (const Vector3& behind : {Vector3(2, 0, -10.2f), Vector3(0, 0, -12)}) {
    device.ClearCalls();
    GLRenderer::DrawSphereBorder(*cam, behind, 1, 16);
    // The first sphere spans z from -11.2 to -9.2 and so crosses the camera plane at -10, but its
    // centre is about 2.01 from the eye, which keeps the camera outside it.
    EXPECT_TRUE(Immediate().empty()) << behind.x << " " << behind.z;
  }
}

TEST_F(GLRendererTest, NothingIsDrawnOutsideACameraPass) {
  // TearDown ends the pass once more, so EndCamera has to accept being called with no pass open.
  GL::EndCamera();
  GLRenderer::DrawLine3D({0, 0, 0}, {1, 1, 1});
  GLRenderer::DrawLine2D({0, 0}, {1, 1}, *cam);
  // Looks at calls of every kind, not only immediate ones.
  EXPECT_TRUE(device.Calls().empty());
}

TEST(Pools, ShadersAndMaterialsAreSharedAndRemadeAfterADestroy) {
  auto& shaders = ShaderPool::Get();
  const std::pair<const std::shared_ptr<Shader>&, const char*> named[] = {
      {shaders.LinearGradientCameraBk(), "GxStageApp/LinearGradientCameraBk"},
      {shaders.XZGrid_Plane(), "GxStageApp/XZGrid_Plane"},
      {shaders.GizmoSolidHandle(), "GxStageApp/GizmoSolidHandle"},
      {shaders.TintedTexture(), "GxStageApp/TintedTexture"},
      {shaders.SimpleColor(), "GxStageApp/SimpleColor"},
      {shaders.CircleCull(), "GxStageApp/CircleCull"},
      {shaders.TorusCull(), "GxStageApp/TorusCull"},
      {shaders.CylindricalTorusCull(), "GxStageApp/CylindricalTorusCull"},
  };
  for (const auto& [shader, name] : named) {
    ASSERT_TRUE(shader) << name;
    EXPECT_EQ(shader->Name(), name);
  }

  auto& materials = MaterialPool::Get();
  auto first = materials.SimpleColor();
  ASSERT_TRUE(first);
  EXPECT_EQ(materials.SimpleColor(), first);
  // The material uses the pool's own shader object, not another one of the same name.
  EXPECT_EQ(first->GetShader(), shaders.SimpleColor());
  // Depth test always, depth write off.
  EXPECT_EQ(first->GetInt("_ZTest"), 8);
  EXPECT_EQ(first->GetInt("_ZWrite"), 0);
  // Holding the destroyed material keeps its address taken, so the comparison with its replacement
  // is meaningful.
  first->Destroy();
  auto second = materials.SimpleColor();
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->IsAlive());
  EXPECT_NE(second, first);
  EXPECT_NE(materials.GizmoSolidHandle(), materials.CircleCull());
}

TEST(Pools, AMissingLabelTextureIsEmptyAndLookedForAgain) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  auto root = std::filesystem::temp_directory_path() / ("tv_label_textures_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Textures");
  auto oldRoot = Resources::Root();
  Resources::SetRoot(root);
  // Without this, a texture cached under the old root could answer the lookups below.
  Resources::ClearCache();

  auto& pool = TexturePool::Get();
  EXPECT_EQ(pool.XAxisLabel(), nullptr);
  // The second miss shows that asking again is harmless; the file written next must then be found
  // with no ClearCache in between, so a miss may not be remembered.
  EXPECT_EQ(pool.XAxisLabel(), nullptr);

  Image img(4, 2, Rgba8{255, 0, 0, 255});
  auto png = EncodePng(img);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the pool reads the file.
  std::ofstream(root / "Textures" / "XAxisLabel.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  auto tex = pool.XAxisLabel();
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->Width(), 4);
  EXPECT_EQ(pool.XAxisLabel(), tex);
  // Each label is looked up by itself; finding X does not affect Y.
  EXPECT_EQ(pool.YAxisLabel(), nullptr);

  // Put the root back before clearing the cache, so later tests load from the usual folder and not
  // from the one deleted next.
  Resources::SetRoot(oldRoot);
  Resources::ClearCache();
  std::filesystem::remove_all(root);
}

}  // namespace
