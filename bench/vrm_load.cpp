// VRM loading and spring bones.
//
// BM_TinyGltfParse/<file>: tinygltf's parse of the file alone (pictures not
//   decoded), the floor any loader on it pays.
// BM_VrmParse/<file>: our read (checks, VRM records, pictures decoded), the
//   half that runs on a worker thread.
// BM_VrmLoad/<file>: read plus building the character in a scene; the
//   "x_tinygltf" counter is its time over tinygltf's parse with tinygltf's
//   own decoding of the pictures (aim: 1.3 or less). Files the loader
//   refuses are skipped.
// BM_SpringStep: one spring-bone step of three characters on stage, per frame.
//
// Files: the built-in characters and, when present, the shared test assets
// and their corpus.
#include <benchmark/benchmark.h>
#include <tiny_gltf.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/vrm/vrm_loader.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

// `decode`: tinygltf's own picture decoder runs too.
bool TinyParse(const std::vector<uint8_t>& bytes, bool decode = false) {
  tinygltf::TinyGLTF loader;
  if (!decode) loader.SetImageLoader(&SkipImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  return loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()));
}

void BM_TinyGltfParse(benchmark::State& state, fs::path p) {
  std::vector<uint8_t> bytes = ReadAll(p);
  for (auto _ : state) benchmark::DoNotOptimize(TinyParse(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_VrmParse(benchmark::State& state, fs::path p) {
  std::vector<uint8_t> bytes = ReadAll(p);
  try {
    VrmLoader::Parse(bytes);
  } catch (const std::exception& e) {
    state.SkipWithError((std::string("refused: ") + e.what()).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(VrmLoader::Parse(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_VrmLoad(benchmark::State& state, fs::path p) {
  std::vector<uint8_t> bytes = ReadAll(p);
  Scene scene;
  try {
    scene.DestroyImmediate(VrmLoader::LoadBytes(scene, bytes, p.stem().string())->Owner());
  } catch (const std::exception& e) {
    state.SkipWithError((std::string("refused: ") + e.what()).c_str());
    return;
  }
  // tinygltf runs beside each load, so both see the same machine load.
  using Clock = std::chrono::steady_clock;
  double ours = 0, tiny = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    VrmInstance* vrm = VrmLoader::LoadBytes(scene, bytes, p.stem().string());
    auto t1 = Clock::now();
    state.PauseTiming();
    scene.DestroyImmediate(vrm->Owner());
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(TinyParse(bytes, true));
    auto t3 = Clock::now();
    state.ResumeTiming();
    ours += std::chrono::duration<double>(t1 - t0).count();
    tiny += std::chrono::duration<double>(t3 - t2).count();
  }
  state.counters["x_tinygltf"] = tiny > 0 ? ours / tiny : 0;
}

fs::path Characters() { return fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "characters"; }

void BM_SpringStep(benchmark::State& state) {
  Scene scene;
  std::vector<VrmInstance*> chars;
  for (const char* f : {"tolva.vrm", "vane.vrm", "tolva.vrm"}) chars.push_back(VrmLoader::Load(scene, Characters() / f));
  size_t joints = 0;
  for (VrmInstance* c : chars) joints += c->SpringJointCount();
  for (VrmInstance* c : chars) c->SetExternalForce(Vector3(0.5f, 0, 0.2f));
  for (auto _ : state)
    for (VrmInstance* c : chars) c->StepSpringBones(1 / 30.0f);
  state.SetLabel(std::to_string(joints) + " joints");
}
BENCHMARK(BM_SpringStep)->Unit(benchmark::kMicrosecond);

// Registered per file before main runs.
const bool kRegistered = [] {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const char* f : {"tolva.vrm", "vane.vrm"}) files.push_back(Characters() / f);
  const fs::path shared = TOLVANE_SHARED_ASSETS;
  for (const fs::path& dir : {shared, shared / "corpus"}) {
    if (!fs::is_directory(dir, ec)) continue;
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.path().extension() == ".vrm" || e.path().extension() == ".glb") found.push_back(e.path());
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  for (const fs::path& f : files) {
    const std::string name = f.filename().string();
    benchmark::RegisterBenchmark(("BM_TinyGltfParse/" + name).c_str(), BM_TinyGltfParse, f)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_VrmParse/" + name).c_str(), BM_VrmParse, f)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_VrmLoad/" + name).c_str(), BM_VrmLoad, f)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
