// The engine: the hover ranking within and across gizmos, one hovered handle
// per frame, render cameras and the far-to-near drawing order.
#include <gtest/gtest.h>

#include "gizmo/runtime/core/gizmo_hover_ranking.h"
#include "kit_fixture.h"

using namespace tv;

namespace {

// The frame run in SetUp lets the kit's camera become a render camera, which hovering and drawing
// both depend on.
struct EngineFixture : test::KitFixture {
  void SetUp() override {
    KitFixture::SetUp();
    Frames(1);
  }
};

}  // namespace

TEST(GizmoHoverRanking, TheTableOfHits) {
  // Gizmo A at the origin, gizmo B at (0, 0, 5); the pointer ray starts at
  // (0, 0, -10). Each hit names its gizmo, handle, dimension and where it
  // lies: a ray parameter for 3D, a screen point for 2D.
  Gizmo a, b;
  // From the ray origin at z = -10, gizmo A is 10 units away and gizmo B 15. Those distances
  // settle the mixed 2D and 3D case further down.
  b.Transform().SetPosition3D({0, 0, 5});
  GizmoHandle* a1 = a.CreateHandle(1);
  GizmoHandle* a2 = a.CreateHandle(2);
  GizmoHandle* b1 = b.CreateHandle(1);
  const Ray ray({0, 0, -10}, {0, 0, 1});
  const Vector3 pointer(100, 100, 0);
  // The handles have no shapes; the hits are made up here, so the ranking is tested without any
  // ray casting.
  auto hit3 = [&](GizmoHandle* h, float t) { return GizmoHandleHoverData(ray, *h, t); };
  auto hit2 = [&](GizmoHandle* h, Vector2 p) { return GizmoHandleHoverData(ray, *h, p); };

  struct Case {
    const char* name;
    // Changes priorities on the shared gizmos and handles just before the comparison, after all of
    // them have been set back to zero.
    std::function<void()> prepare;
    GizmoHandleHoverData first, second;
    bool acrossGizmos;
    int expected;  // sign: -1 the first entry ranks first
  };
  // Lower priority values rank first: -1 beats 0, and 3 loses to it. On equal priorities the
  // smaller distance decides, so the ray parameter 3 beats 5, and a point 1 pixel from the pointer
  // beats one 20 pixels away. In the mixed case across gizmos, A wins with 10 units against 15
  // although B's hit has a ray parameter of only 1.
  const Case cases[] = {
      {"2D before 3D on equal generic priorities", [] {}, hit3(a1, 1), hit2(a2, {100, 100}), false, 1},
      {"a lower generic value beats the 2D hit", [&] { a1->GenericHoverPriority().SetValue(-1); }, hit3(a1, 9),
       hit2(a2, {100, 100}), false, -1},
      {"3D: the nearer hit on equal priorities", [] {}, hit3(a1, 5), hit3(a2, 3), false, 1},
      {"3D: the priority before the distance", [&] { a1->HoverPriority3D().SetValue(-5); }, hit3(a1, 5),
       hit3(a2, 3), false, -1},
      {"2D: the nearer point on equal priorities", [] {}, hit2(a1, {120, 100}), hit2(a2, {101, 100}), false, 1},
      {"2D: the priority before the distance", [&] { a2->HoverPriority2D().SetValue(3); }, hit2(a1, {120, 100}),
       hit2(a2, {101, 100}), false, -1},
      {"across: handle priorities do not count", [&] { a1->HoverPriority3D().MakeHighest(); }, hit3(a1, 6),
       hit3(b1, 2), true, 1},
      {"across: the highest gizmo priority wins from behind",
       [&] {
         b.HoverPriority3D().MakeHighest();
         a.HoverPriority3D().MakeLowest();
       },
       hit3(a1, 1), hit3(b1, 9), true, 1},
      {"across: 2D against 3D goes to the gizmo nearer the ray origin", [] {}, hit2(a1, {100, 100}), hit3(b1, 1),
       true, -1},
      {"across: unless the generic priorities differ", [&] { b.GenericHoverPriority().SetValue(-1); },
       hit2(a1, {100, 100}), hit3(b1, 1), true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share these objects, so a priority left over from one would decide the next. The
    // handle of B is not in the list because no case touches its priorities.
    for (Priority* p : {&a.GenericHoverPriority(), &a.HoverPriority2D(), &a.HoverPriority3D(),
                        &b.GenericHoverPriority(), &b.HoverPriority2D(), &b.HoverPriority3D(),
                        &a1->GenericHoverPriority(), &a1->HoverPriority2D(), &a1->HoverPriority3D(),
                        &a2->GenericHoverPriority(), &a2->HoverPriority2D(), &a2->HoverPriority3D()})
      p->SetValue(0);
    c.prepare();
    auto compare = [&](const GizmoHandleHoverData& x, const GizmoHandleHoverData& y) {
      return c.acrossGizmos ? GizmoHoverRanking::CompareAcrossGizmos(x, y, pointer, ray.origin)
                            : GizmoHoverRanking::CompareWithinGizmo(x, y, Vector3(100, 100, 0.3f));
    };
    // Swapping the arguments must flip the sign; otherwise the winner would depend on the order in
    // which the hits were collected.
    int forward = compare(c.first, c.second), backward = compare(c.second, c.first);
    // Only the sign of a comparison matters, so any positive result is reduced to 1 and any
    // negative one to -1.
    EXPECT_EQ((forward > 0) - (forward < 0), c.expected);
    EXPECT_EQ((backward > 0) - (backward < 0), -c.expected);
    // The one-pass pick finds the same winner in either order.
    std::vector<GizmoHandleHoverData> list = {c.first, c.second};
    // PickBest returns an index into the list, so the same winner is 0 in one order and 1 in the
    // other.
    EXPECT_EQ(GizmoHoverRanking::PickBest(list, compare), c.expected < 0 ? 0 : 1);
    std::vector<GizmoHandleHoverData> reversed = {c.second, c.first};
    EXPECT_EQ(GizmoHoverRanking::PickBest(reversed, compare), c.expected < 0 ? 1 : 0);
  }
  // With no hits there is no valid index, and -1 says so.
  EXPECT_EQ(GizmoHoverRanking::PickBest({}, [](auto&, auto&) { return 0; }), -1);
}

TEST_F(EngineFixture, OneHandleOfAllGizmosIsHovered) {
  Gizmo* nearG = engine->CreateGizmo();
  Gizmo* farG = engine->CreateGizmo();
  farG->Transform().SetPosition3D({0, 0, 4});
  // Both spheres lie behind the same screen point. Neither handle is given a drag session here, so
  // the finger can stay down while the hover is worked out anew each frame.
  SphereHandle(*nearG, 20, {0, 0, 0}, 1);
  SphereHandle(*farG, 20, {0, 0, 4}, 1);
  Input::FingerDown(1, ScreenOf({0, 0, 0}));
  Frames(1);
  EXPECT_EQ(engine->HoveredGizmo(), nearG);
  EXPECT_TRUE(nearG->IsHovered());
  EXPECT_FALSE(farG->IsHovered());
  EXPECT_TRUE(engine->HasHoveredSceneEntity());

  // The far gizmo with the highest priority wins from behind.
  farG->HoverPriority3D().MakeHighest();
  // Nothing has moved since the last frame; the change of priority alone transfers the hover at
  // the next update.
  Frames(1);
  EXPECT_EQ(engine->HoveredGizmo(), farG);
  EXPECT_FALSE(nearG->IsHovered());

  // A vetoed handle drops out; a veto of the whole update hovers nothing.
  EventToken t = farG->GetHandleById_SystemCall(20).CanHover.Subscribe(
      [](int, Gizmo*, const GizmoHandleHoverData&, YesNoAnswer& a) { a.No(); });
  // The far gizmo still has the highest priority, so the near one can win only because the vetoed
  // hit is left out of the ranking.
  Frames(1);
  EXPECT_EQ(engine->HoveredGizmo(), nearG);
  // Lifts the handle's veto first, so that the missing hover below is due to the engine-wide veto
  // alone.
  farG->GetHandleById_SystemCall(20).CanHover.Unsubscribe(t);
  engine->CanDoHoverUpdate.Subscribe([](YesNoAnswer& a) { a.No(); });
  Frames(1);
  EXPECT_EQ(engine->HoveredGizmo(), nullptr);
  EXPECT_FALSE(farG->IsHovered());
}

TEST_F(EngineFixture, NoHoverOutsideARenderTargetCamera) {
  Gizmo* g = engine->CreateGizmo();
  SphereHandle(*g, 20, {0, 0, 0}, 1);
  // The handle is still under the pointer; only the camera's place among the render cameras is
  // taken away.
  engine->RemoveRenderCamera(*camera);
  Input::FingerDown(1, ScreenOf({0, 0, 0}));
  Frames(1);
  EXPECT_FALSE(g->IsHovered());
  engine->AddRenderCamera(*camera);
  engine->AddRenderCamera(*camera);
  // Adding the same camera twice registers it once.
  EXPECT_EQ(engine->NumRenderCameras(), 1);
  Frames(1);
  EXPECT_TRUE(g->IsHovered());
}

TEST_F(EngineFixture, GizmosDrawFarToNearIntoRenderCamerasOnly) {
  std::vector<std::string> drawn;
  // Each tag ends in a space because it is put in front of the hook's name, and `renders` cuts the
  // entry at the first space to get the tag back.
  auto make = [&](const char* tag, float z) {
    Gizmo* g = engine->CreateGizmo();
    g->Transform().SetPosition3D({0, 0, z});
    g->CreateHandle(20);
    auto* b = g->AddBehaviour<test::LoggingBehaviour>();
    b->log = &drawn;
    b->tag = tag;
  };
  // The creation order matches neither the far-to-near order nor its reverse, so sorted and
  // unsorted drawing cannot be mistaken for each other.
  make("near ", 0);
  make("far ", 5);
  make("middle ", 2);
  auto renders = [&] {
    std::vector<std::string> out;
    for (auto& s : drawn)
      if (s.find("OnGizmoRender") != std::string::npos) out.push_back(s.substr(0, s.find(' ')));
    // Empties the log on each call, so every check sees only the draws since the one before.
    drawn.clear();
    return out;
  };
  drawn.clear();
  engine->Render_SystemCall(*camera);
  EXPECT_EQ(renders(), (std::vector<std::string>{"far", "middle", "near"}));
  EXPECT_EQ(engine->PipelineStage(), GizmosEnginePipelineStage::PostRender);
  engine->Settings().SetEnableGizmoSorting(false);
  engine->Render_SystemCall(*camera);
  // With sorting off the gizmos are drawn in the order they were created.
  EXPECT_EQ(renders(), (std::vector<std::string>{"near", "far", "middle"}));

  // This camera was never added to the engine's render cameras, so rendering it reaches no gizmo.
  Camera* other = scene.CreateObject("Other")->AddComponent<Camera>();
  engine->Render_SystemCall(*other);
  EXPECT_TRUE(renders().empty());
}
