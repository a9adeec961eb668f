// Ray casts against an avatar's skinned body mesh through the kit's triangle
// tree against a tight Möller–Trumbore scan over every triangle, and the
// tree's build time.
//
// The mesh is the first built-in character's body, else the first shared
// test avatar's, else a fine procedural sphere (the label says which).
#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <random>

#include "gizmo/geometry/index/gx_mesh.h"
#include "tests/gizmo_geometry/avatar_mesh.h"

namespace tv {
namespace {

struct Fixture {
  std::shared_ptr<Mesh> mesh;
  std::string label;
  std::vector<Ray> rays;
};

const Fixture& Data() {
  static const Fixture fixture = [] {
    Fixture f;
    const std::filesystem::path assets = TOLVANE_DEFAULT_ASSETS_DIR;
    test::AvatarMesh avatar = test::LoadAvatarBodyMesh(assets, TOLVANE_SHARED_ASSETS);
    if (avatar.mesh) {
      f.mesh = avatar.mesh;
      f.label = avatar.source;
    } else {
      f.mesh = Mesh::CreateSphere(200, 100);
      f.label = "procedural sphere";
    }
    f.label += ", " + std::to_string(f.mesh->TriangleCount()) + " triangles";
    // Rays from around the mesh towards points inside its bounds.
    const Bounds b = f.mesh->GetBounds();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    const float reach = glm::length(b.extents) * 3 + 1;
    for (int i = 0; i < 256; ++i) {
      Vector3 from = b.center + Vector3(u(rng), u(rng), u(rng)) * reach;
      Vector3 to = b.center + Vector3(u(rng), u(rng), u(rng)) * b.extents;
      f.rays.emplace_back(from, to - from);
    }
    return f;
  }();
  return fixture;
}

// The nearest front-facing triangle by scanning them all (Möller–Trumbore,
// back faces culled by the determinant's sign).
float ScanClosest(const std::vector<Vector3>& v, const std::vector<uint32_t>& idx, const Ray& ray) {
  float best = std::numeric_limits<float>::max();
  const Vector3 o = ray.origin, d = ray.direction;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vector3 &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
    const Vector3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    if (det <= 1e-12f) continue;  // back face or edge-on
    const Vector3 s = o - a;
    const float u = glm::dot(s, p);
    if (u < 0 || u > det) continue;
    const Vector3 q = glm::cross(s, e1);
    const float w = glm::dot(d, q);
    if (w < 0 || u + w > det) continue;
    const float t = glm::dot(e2, q) / det;
    if (t >= 0 && t < best) best = t;
  }
  return best;
}

void BM_MeshTreeRaycast(benchmark::State& state) {
  const Fixture& f = Data();
  auto gx = GxMesh::Create(f.mesh.get());
  gx->BuildTree();
  size_t i = 0;
  for (auto _ : state) {
    auto hit = gx->Raycast(f.rays[i++ % f.rays.size()], Matrix4x4(1.0f));
    benchmark::DoNotOptimize(hit);
  }
  state.SetLabel(f.label);
}
BENCHMARK(BM_MeshTreeRaycast);

void BM_ScanRaycast(benchmark::State& state) {
  const Fixture& f = Data();
  const auto idx = f.mesh->GetTriangles();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ScanClosest(f.mesh->Vertices(), idx, f.rays[i++ % f.rays.size()]));
  state.SetLabel(f.label);
}
BENCHMARK(BM_ScanRaycast);

// Both over the same rays; "ratio" is scan time / tree time (aim: 20 or more).
void BM_TreeOverScanRatio(benchmark::State& state) {
  const Fixture& f = Data();
  auto gx = GxMesh::Create(f.mesh.get());
  gx->BuildTree();
  const auto idx = f.mesh->GetTriangles();
  using Clock = std::chrono::steady_clock;
  double treeSeconds = 0, scanSeconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (const Ray& ray : f.rays) benchmark::DoNotOptimize(gx->Raycast(ray, Matrix4x4(1.0f)));
    auto t1 = Clock::now();
    for (const Ray& ray : f.rays) benchmark::DoNotOptimize(ScanClosest(f.mesh->Vertices(), idx, ray));
    auto t2 = Clock::now();
    treeSeconds += std::chrono::duration<double>(t1 - t0).count();
    scanSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = treeSeconds > 0 ? scanSeconds / treeSeconds : 0;
  state.SetLabel(f.label);
}
BENCHMARK(BM_TreeOverScanRatio)->Unit(benchmark::kMillisecond);

void BM_MeshTreeBuild(benchmark::State& state) {
  const Fixture& f = Data();
  auto gx = GxMesh::Create(f.mesh.get());
  for (auto _ : state) {
    state.PauseTiming();
    gx->SetDirty();
    state.ResumeTiming();
    gx->BuildTree();
    benchmark::ClobberMemory();
  }
  state.SetLabel(f.label);
}
BENCHMARK(BM_MeshTreeBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv
