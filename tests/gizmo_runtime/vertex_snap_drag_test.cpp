// The vertex snap drag over a fixed scene source: the pivot is the target
// vertex nearest the pointer, the drag jumps to the nearest vertex of an
// object under the pointer, falls back to the grid's cell points, and stays
// where nothing is near.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

#include "gizmo/runtime/drags/gizmo_object_vertex_snap_drag.h"
#include "kit_fixture.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "tests/gizmo_geometry/test_util.h"

using namespace tv;
using test::Near;

namespace {

// Answers with the listed objects whose projected box holds the point, and
// with a unit grid at y = -2 when it is visible.
struct FixedSource : IGizmoVertexSnapSource {
  std::vector<SceneObject*> objects;
  bool gridVisible = false;

  void GetObjectsUnderScreenPoint(const Camera& camera, const Vector2& p, std::vector<SceneObject*>& out) override {
    for (SceneObject* o : objects) {
      Mesh* mesh = o->GetComponent<MeshFilter>()->SharedMesh().get();
      Bounds b = mesh->GetBounds();
      Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
      for (int i = 0; i < 8; ++i) {
        Vector3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z);
        Vector3 s = camera.WorldToScreenPoint(o->GetTransform()->TransformPoint(corner));
        lo = glm::min(lo, Vector2(s.x, s.y));
        hi = glm::max(hi, Vector2(s.x, s.y));
      }
      if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) out.push_back(o);
    }
  }
  bool RaycastSceneGridCell(const Ray& ray, Vector3& hit, std::array<Vector3, 5>& cell) override {
    float t = 0.0f;
    if (!gridVisible || !Plane(Vector3(0, 1, 0), Vector3(0, -2, 0)).Raycast(ray, t)) return false;
    hit = ray.GetPoint(t);
    float x = std::floor(hit.x), z = std::floor(hit.z);
    cell = {Vector3(x + 0.5f, -2, z + 0.5f), Vector3(x, -2, z), Vector3(x + 1, -2, z), Vector3(x + 1, -2, z + 1),
            Vector3(x, -2, z + 1)};
    return true;
  }
};

struct VertexSnapFixture : test::KitFixture {
  FixedSource source;
  GizmoObjectVertexSnapDrag3D drag;
  Gizmo* gizmo = nullptr;
  SceneObject* target = nullptr;
  SceneObject* destination = nullptr;

  void SetUp() override {
    KitFixture::SetUp();
    Frames(1);
    gizmo = engine->CreateGizmo();
    target = Cube("target", {0, 0, 0});
    destination = Cube("destination", {3, 0, 0});
    source.objects = {target, destination};
    drag.SetSnapSource(&source);
    drag.SetTargetObjects({target});
    drag.AddTargetTransform(&gizmo->Transform());
  }
  // A unit cube of its own mesh at the position.
  SceneObject* Cube(const char* name, const Vector3& at, Transform* parent = nullptr) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->GetTransform()->SetPosition(at);
    auto mesh = Mesh::CreateCube();
    mesh->RecalculateBounds();
    o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    o->AddComponent<MeshRenderer>();
    return o;
  }
  bool fingerDown = false;
  void Touch(const Vector2& screen) {
    if (fingerDown) Input::FingerMove(1, screen);
    else Input::FingerDown(1, screen);
    fingerDown = true;
    Frames(1);
  }
  void Lift(const Vector2& screen) {
    Input::FingerUp(1, screen);
    fingerDown = false;
    Frames(1);
  }
  // Picks the pivot at the target's front top right corner and begins.
  void BeginAtTargetCorner() {
    Touch(ScreenOf({0.5f, 0.5f, -0.5f}));
    ASSERT_TRUE(drag.SelectSnapPivotPoint(*gizmo));
    ASSERT_TRUE(Near(drag.SnapPivot(), {0.5f, 0.5f, -0.5f}));
    ASSERT_TRUE(drag.Begin());
  }
  // Moves the finger to the screen point and updates; the offset it made.
  Vector3 UpdateAt(const Vector2& screen) {
    Touch(screen);
    EXPECT_TRUE(drag.Update());
    return drag.RelativeDragOffset();
  }
  // Just inside the destination's front top left corner on screen.
  Vector2 NearDestinationCorner() const { return ScreenOf({2.5f, 0.5f, -0.5f}) + Vector2(1, -1); }
};

}  // namespace

TEST_F(VertexSnapFixture, JumpsToTheNearestVertexUnderThePointerAndStaysWhereNoneIs) {
  BeginAtTargetCorner();
  EXPECT_TRUE(Near(UpdateAt(NearDestinationCorner()), {2, 0, 0}));
  EXPECT_TRUE(Near(drag.SnapPivot(), {2.5f, 0.5f, -0.5f}));
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {2, 0, 0}));
  // Still over the same vertex: no further move.
  EXPECT_TRUE(Near(UpdateAt(NearDestinationCorner() + Vector2(1, 0)), {0, 0, 0}));
  // Over nothing, with the grid hidden: the pivot stays.
  EXPECT_EQ(UpdateAt({20, 20}), Vector3(0.0f));
  EXPECT_TRUE(Near(drag.TotalDragOffset(), {2, 0, 0}));
  drag.End();
  EXPECT_TRUE(Near(drag.SnapPivot(), {2.5f, 0.5f, -0.5f}));  // kept after the drag
  EXPECT_EQ(drag.TotalDragOffset(), Vector3(0.0f));
}

TEST_F(VertexSnapFixture, OverNoObjectTheGridsNearestCellPointIsTheDestination) {
  source.gridVisible = true;
  BeginAtTargetCorner();
  // The hit (-3.1, -2, 1.2) lies in the cell from (-4, 1) to (-3, 2); its
  // corner (-3, 1) is nearer than the centre.
  Vector3 offset = UpdateAt(ScreenOf({-3.1f, -2, 1.2f}));
  EXPECT_TRUE(Near(offset, Vector3(-3, -2, 1) - Vector3(0.5f, 0.5f, -0.5f), 1e-3f));
  // With object vertices switched off, an object under the pointer does not
  // stop the grid.
  GizmoObjectVertexSnapSettings shared;
  shared.SetCanSnapToObjectVerts(false);
  drag.End();
  drag.SetSettings(&shared);
  drag.SetSettings(nullptr);  // ignored: the shared record stays
  BeginAtTargetCorner();
  Vector2 over = ScreenOf({3.2f, -0.4f, -0.5f});  // the destination's front face, lower half
  Touch(over);
  ASSERT_TRUE(drag.Update());
  Ray ray = camera->ScreenPointToRay(over);
  float t = 0;
  ASSERT_TRUE(Plane(Vector3(0, 1, 0), Vector3(0, -2, 0)).Raycast(ray, t));
  Vector3 hit = ray.GetPoint(t);
  EXPECT_NEAR(drag.SnapPivot().y, -2.0f, 1e-4f);
  EXPECT_LT(glm::length(drag.SnapPivot() - hit), 0.71f);  // a cell point of the hit's cell
}

TEST_F(VertexSnapFixture, ObjectsThatMayNotReceiveThePivotAreSkipped) {
  struct Case {
    const char* name;
    // Makes the one object at the destination's place.
    std::function<SceneObject*(GizmoObjectVertexSnapSettings&)> make;
  };
  const Case cases[] = {
      {"a child of the target", [&](GizmoObjectVertexSnapSettings&) {
         return Cube("child", {3, 0, 0}, target->GetTransform());
       }},
      {"a layer left out of the mask", [&](GizmoObjectVertexSnapSettings& settings) {
         SceneObject* o = Cube("layer 5", {3, 0, 0});
         o->SetLayer(5);
         settings.SetLayerSnapDestination(5, false);
         EXPECT_FALSE(settings.IsLayerSnapDestination(5));
         EXPECT_TRUE(settings.IsLayerSnapDestination(4));
         return o;
       }},
      {"a mesh that cannot be read", [&](GizmoObjectVertexSnapSettings&) {
         SceneObject* o = Cube("unreadable", {3, 0, 0});
         o->GetComponent<MeshFilter>()->SharedMesh()->UploadMeshData(true);
         // An object without points does not fall back to the grid.
         source.gridVisible = true;
         return o;
       }},
  };
  GizmoObjectVertexSnapSettings settings[std::size(cases)];
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    source.gridVisible = false;
    drag.SetSettings(&settings[i]);
    source.objects = {target, cases[i].make(settings[i])};
    BeginAtTargetCorner();
    EXPECT_EQ(UpdateAt(NearDestinationCorner()), Vector3(0.0f));
    drag.End();
    Lift(NearDestinationCorner());
  }
  // The settings travel by Transfer.
  GizmoObjectVertexSnapSettings copy;
  settings[1].Transfer(copy);
  EXPECT_EQ(copy.SnapDestinationLayers(), settings[1].SnapDestinationLayers());
  EXPECT_FALSE(copy.IsLayerSnapDestination(5));
}

TEST_F(VertexSnapFixture, WithoutTargetsThereIsNoPivotAndNoDrag) {
  drag.SetTargetObjects({});
  Touch(ScreenOf({0.5f, 0.5f, -0.5f}));
  EXPECT_FALSE(drag.SelectSnapPivotPoint(*gizmo));
  EXPECT_FALSE(drag.Begin());
  // A destroyed target drops out by itself.
  drag.SetTargetObjects({target});
  scene.Destroy(target);
  Frames(1);
  EXPECT_FALSE(drag.Begin());
}
