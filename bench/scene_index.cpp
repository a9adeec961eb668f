// The scene index with three built-in characters and 20 props on stage: a
// pointer ray cast through the index against a scan of every triangle of
// every mesh, and the per-frame refresh after one character moved.
// Goal: a ray cast under 50 us and at least 20 times faster than the scan.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <limits>
#include <random>

#include "gizmo/geometry/index/gx_mesh_db.h"
#include "gizmo/geometry/maths/triangle_math.h"
#include "gizmo/geometry/meshes/box_mesh.h"
#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/runtime/scene/gx_scene.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"
#include "platform/screen.h"
#include "stage/characters/vrm_bridge.h"

namespace {

using namespace tv;
namespace fs = std::filesystem;

// The app is built from the scene, so the scene has to stay declared before it.
struct Stage {
  Scene scene;
  Application app{scene};
  GxScene* index = nullptr;
  Camera* camera = nullptr;
  std::vector<SceneObject*> characters;
  std::vector<Ray> rays;
  SceneRaycastFilter drawn;

  Stage() {
    Log::SetQuiet(true);
    Screen::SetSize(540, 960);
    scene.MakeCurrent();
    index = scene.CreateObject("GxScene")->AddComponent<GxScene>();
    SceneObject* cam = scene.CreateObject("Camera");
    camera = cam->AddComponent<Camera>();
    // The half turn makes the camera look along -Z from z = 3, toward the characters around the
    // origin.
    cam->GetTransform()->SetPositionAndRotation(Vector3(0, 0.9f, 3), Quat::Euler(0, 180, 0));

    SceneObject* character = nullptr;
    std::error_code ec;
    // With an error code, a missing folder gives an empty loop instead of an exception, and
    // character stays null.
    for (const auto& e : fs::directory_iterator(Resources::Root() / "characters", ec))
      if (e.path().extension() == ".vrm" && !character) character = vrm_bridge::LoadCharacterTemplate(scene, e.path());
    // Leaves characters and rays empty. The benchmarks must check Ready() first, since picking a
    // ray takes a remainder by rays.size().
    if (!character) return;
    for (int i = 0; i < 3; ++i) {
      SceneObject* c = scene.Instantiate(character);
      // The copies stand at x = -1.2, 0 and 1.2.
      c->GetTransform()->SetPosition(Vector3(static_cast<float>(i - 1) * 1.2f, 0, 0));
      characters.push_back(c);
    }
    // The fixed seed repeats the same props and rays from run to run, which keeps timings
    // comparable.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1, 1);
    for (int i = 0; i < 20; ++i) {
      SceneObject* prop = scene.CreateObject("Prop" + std::to_string(i));
      prop->AddComponent<MeshFilter>()->SetSharedMesh(BoxMesh::CreateBox(0.3f, 0.3f, 0.3f, Color::White()));
      prop->AddComponent<MeshRenderer>();
      prop->GetTransform()->SetPosition(Vector3(u(rng) * 3, 1 + u(rng), u(rng) * 2));
    }
    // Nothing in this benchmark draws the scene, so the visible flags are set by hand.
    for (Renderer* r : scene.FindObjectsOfType<Renderer>()) r->SetVisibleFlag(true);
    app.RunFrames(1);
    // Compiling and the first index update come after every object is placed, so the timed ray
    // casts do not include that first build.
    GxMeshCompiler::CompileEntireScene(*index);
    index->Update_SystemCall();
    // Limits hits to mesh objects, the same kind the triangle scan tests.
    drawn.AllowedObjectTypes = {SceneObjectType::Mesh};
    // Pointer rays from the camera over the part of the screen the stage fills.
    for (int i = 0; i < 256; ++i) {
      // u lies between -1 and 1, so the points fall within 10% to 90% of the screen: x from 54 to
      // 486, y from 96 to 864.
      Vector3 p(540 * (0.5f + 0.4f * u(rng)), 960 * (0.5f + 0.4f * u(rng)), 0);
      rays.push_back(camera->ScreenPointToRay(p));
    }
  }
  bool Ready() const { return !characters.empty(); }
};

Stage& TheStage() {
  // Built once, on first use, and shared by the three benchmarks, so a change one makes stays for
  // the next. The refresh benchmark moves the first character; it is registered last, after both
  // ray tests.
  static Stage stage;
  return stage;
}

void BM_PointerRaycastThroughIndex(benchmark::State& state) {
  Stage& s = TheStage();
  if (!s.Ready()) return state.SkipWithError("no built-in character");
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    // Cycles through the 256 rays, so the time is an average over the screen, hits and misses
    // together.
    SceneRaycastHit hit = s.index->Raycast(s.rays[i++ % s.rays.size()], SceneRaycastPrecision::BestFit, &s.drawn);
    hits += hit.WasAnObjectHit();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(s.index->Tree().NumObjects());
}
BENCHMARK(BM_PointerRaycastThroughIndex)->Unit(benchmark::kMicrosecond);

// Every triangle of every mesh on stage, in world space, one by one.
void BM_PointerRaycastScanEveryTriangle(benchmark::State& state) {
  Stage& s = TheStage();
  if (!s.Ready()) return state.SkipWithError("no built-in character");
  // The object list is gathered outside the timing; the mesh lookup and the vertex transforms are
  // repeated for each ray.
  std::vector<SceneObject*> meshes;
  for (SceneObject* root : s.scene.RootObjects())
    for (SceneObject* o : SceneObjectEx::GetMeshObjectsInHierarchy(*root)) meshes.push_back(o);
  size_t i = 0, triangles = 0;
  for (auto _ : state) {
    const Ray& ray = s.rays[i++ % s.rays.size()];
    float best = std::numeric_limits<float>::max();
    // Reset for each ray, so the counter reports one full pass and not a sum over iterations.
    triangles = 0;
    for (SceneObject* o : meshes) {
      GxMesh* mesh = GxMeshDb::Get().GetGxMesh(SceneObjectEx::GetMesh(*o));
      if (!mesh) continue;
      const Matrix4x4& m = o->GetTransform()->LocalToWorldMatrix();
      const auto& v = mesh->Vertices();
      const auto& idx = mesh->VertIndices();
      // An incomplete last group is left out: 7 indices give t = 0 and 3, two triangles, which
      // agrees with size / 3 below.
      for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        float d = 0;
        // The ray is in world space, so the three corners are transformed first. The distance is
        // compared only after a hit, and the nearest one is kept.
        if (TriangleMath::Raycast(ray, d, Mat4::MultiplyPoint3x4(m, v[idx[t]]), Mat4::MultiplyPoint3x4(m, v[idx[t + 1]]),
                                  Mat4::MultiplyPoint3x4(m, v[idx[t + 2]])) &&
            d < best)
          best = d;
      }
      triangles += idx.size() / 3;
    }
    benchmark::DoNotOptimize(best);
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_PointerRaycastScanEveryTriangle)->Unit(benchmark::kMicrosecond);

// One character steps aside: the index refits its moved objects.
void BM_RefreshAfterACharacterMoved(benchmark::State& state) {
  Stage& s = TheStage();
  if (!s.Ready()) return state.SkipWithError("no built-in character");
  Transform* moved = s.characters[0]->GetTransform();
  float x = -1.2f;
  for (auto _ : state) {
    // Alternates between -0.9 and -1.2, starting with -0.9, so every iteration really moves the
    // character and the refresh always has a change to process.
    x = x < -1.0f ? -0.9f : -1.2f;
    moved->SetPosition(Vector3(x, 0, 0));
    s.index->Update_SystemCall();
  }
}
BENCHMARK(BM_RefreshAfterACharacterMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
