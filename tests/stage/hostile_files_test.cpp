// Crafted files picked through the built program, headless: models nested
// too deep, accessors and pictures that claim far more than they hold, a
// named pipe, a huge file. Each is refused with a message that names it,
// the run's peak memory stays near an ordinary run's, and a good file loads
// afterwards in the same run.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/json.h"
#include "tests/common/program_run.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

fs::path WriteBytes(const fs::path& p, const std::vector<uint8_t>& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return p;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// The GLB file with its JSON chunk replaced by `json`.
std::vector<uint8_t> WithJsonText(const std::vector<uint8_t>& glb, std::string json) {
  uint32_t old_len = 0;
  std::memcpy(&old_len, glb.data() + 12, 4);
  while (json.size() % 4) json += ' ';
  std::vector<uint8_t> out(glb.begin(), glb.begin() + 20);
  out.insert(out.end(), json.begin(), json.end());
  out.insert(out.end(), glb.begin() + 20 + old_len, glb.end());
  PutLe32(out, 8, static_cast<uint32_t>(out.size()));
  PutLe32(out, 12, static_cast<uint32_t>(json.size()));
  return out;
}

// A chain of `n` nodes hung under the model's last hair joint.
std::vector<uint8_t> DeepHierarchyVrm(int n) {
  MiniVrm m = MakeMiniVrm();
  Json& nodes = m.writer.Doc()["nodes"];
  int parent = m.hair[2];
  for (int i = 0; i < n; ++i) {
    const int index = static_cast<int>(nodes.size());
    nodes[static_cast<size_t>(parent)]["children"].push_back(index);
    nodes.push_back(Json{{"name", "n" + std::to_string(i)}});
    parent = index;
  }
  return m.Bytes();
}

// A member nested `depth` arrays deep in the model's JSON.
std::vector<uint8_t> DeepJsonVrm(int depth) {
  MiniVrm m = MakeMiniVrm();
  std::string json = DumpJson(m.writer.Doc());
  json.insert(1, "\"extras\":" + std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']') + ",");
  return WithJsonText(m.Bytes(), json);
}

// A mesh of twelve primitives whose positions claim 2^24 vertices each,
// with no data behind them.
std::vector<uint8_t> HollowAccessorsVrm() {
  MiniVrm m = MakeMiniVrm();
  Json primitives = Json::array();
  for (int i = 0; i < 12; ++i) {
    int a = m.writer.Push("accessors", Json{{"componentType", 5126}, {"count", 1 << 24}, {"type", "VEC3"}});
    primitives.push_back(Json{{"attributes", {{"POSITION", a}}}});
  }
  int mesh = m.writer.Push("meshes", Json{{"primitives", primitives}});
  int node = m.writer.Push("nodes", Json{{"name", "hollow"}, {"mesh", mesh}});
  m.writer.Doc()["nodes"][static_cast<size_t>(m.root)]["children"].push_back(node);
  return m.Bytes();
}

uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  uint32_t c = 0xffffffffu;
  for (uint8_t b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return c ^ 0xffffffffu;
}

// A chunk whose length field says `claimed` (its real length, or a lie).
void PutPngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data, uint32_t claimed) {
  PutBe32(out, claimed);
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBe32(out, Crc32(typed));
}

std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h, uint8_t colour) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  PutBe32(ihdr, w);
  PutBe32(ihdr, h);
  ihdr.insert(ihdr.end(), {8, colour, 0, 0, 0});
  PutPngChunk(out, "IHDR", ihdr, 13);
  return out;
}

// A one-pixel PNG whose text chunk claims 2^31 bytes.
std::vector<uint8_t> PngWithHugeTextChunk() {
  std::vector<uint8_t> out = PngHeader(1, 1, 6);
  PutPngChunk(out, "tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'}, 0x80000000u);
  return out;
}

// A PNG that claims 16000 x 16000 pixels with a few bytes of image data.
std::vector<uint8_t> PngClaimingHugeSize() {
  std::vector<uint8_t> out = PngHeader(16000, 16000, 2);
  PutPngChunk(out, "IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01}, 9);
  PutPngChunk(out, "IEND", {}, 0);
  return out;
}

// A JPEG whose frame header claims 16000 x 16000 pixels, cut off early.
std::vector<uint8_t> TruncatedJpegClaimingHugeSize() {
  std::vector<uint8_t> b = EncodeJpeg(Image(64, 64, Rgba8{200, 40, 40, 255}));
  for (size_t i = 2; i + 9 < b.size(); ++i)
    if (b[i] == 0xff && b[i + 1] == 0xc0) {
      b[i + 5] = 16000 >> 8, b[i + 6] = 16000 & 0xff, b[i + 7] = 16000 >> 8, b[i + 8] = 16000 & 0xff;
      break;
    }
  // Cut a few bytes into the scan data.
  for (size_t i = 2; i + 1 < b.size(); ++i)
    if (b[i] == 0xff && b[i + 1] == 0xda) {
      b.resize(std::min(b.size(), i + 30));
      break;
    }
  return b;
}

// A complete, all-black 16000 x 16000 greyscale PNG, written row by row.
void WriteHugeBlackPng(const fs::path& p) {
  FILE* f = std::fopen(p.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  const int side = 16000;
  png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  std::vector<png_byte> row(side, 0);
  for (int y = 0; y < side; ++y) png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

struct HostileFiles : ProgramTest {
  ProgramRun Run(const Json& steps) {
    return RunScript(steps.dump(1), {"--size", "270x480", "--data-dir", (dir / "data").string()},
                     {{"HOME", dir.string()}, {"TMPDIR", dir.string()}, {"ASAN_OPTIONS", "detect_leaks=0"}});
  }
  fs::path good_vrm;
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    fs::create_directories(dir / "in");
    good_vrm = WriteBytes(dir / "in" / "good.vrm", MakeMiniVrm().Bytes());
  }
};

const std::string kCount = "Canvas/Stage/Status/Count";
const std::string kBg = "Canvas/Stage/BoxesPanel/Boxes/BackgroundBox/";

// The screen is narrow: the stage panel is folded behind its button.
Json OpenStagePanel() {
  return Json::array({Json{{"wait", 3}}, Json{{"press", "Canvas/AppBar/StagePanel"}}, Json{{"wait", 3}}});
}

// The good model, and the frames until its load (on a worker) has arrived.
void AddGoodModel(Json& steps, const fs::path& good, const std::string& count) {
  steps.push_back({{"press", "Canvas/Stage/LoadVrm"}});
  steps.push_back({{"pick", good.string()}});
  steps.push_back({{"settle", 600}});
  steps.push_back({{"wait", 5}});
  steps.push_back({{"expect", kCount}, {"value", count}});
}

TEST_F(HostileFiles, CraftedModelsAreRefusedCheaplyAndAGoodOneLoadsAfterThem) {
  Json ordinary = OpenStagePanel();
  AddGoodModel(ordinary, good_vrm, "2 on stage");
  ordinary.push_back({{"quit", 0}});
  ProgramRun base = Run(ordinary);
  ASSERT_EQ(base.status, 0) << base.output;

  const fs::path in = dir / "in";
  ASSERT_EQ(::mkfifo((in / "pipe.vrm").c_str(), 0600), 0);
  { std::ofstream(in / "huge.vrm"); }
  fs::resize_file(in / "huge.vrm", 3ull << 30);  // sparse: takes no disk
  WriteBytes(in / "deep_nodes.vrm", DeepHierarchyVrm(30000));
  WriteBytes(in / "deep_json.vrm", DeepJsonVrm(200000));
  WriteBytes(in / "hollow.vrm", HollowAccessorsVrm());
  struct Case {
    const char* file;
    const char* message;  // in the log line that follows "VRM load failed."
  };
  const Case cases[] = {
      {"deep_nodes.vrm", "the node hierarchy is deeper than 256 levels"},
      {"deep_json.vrm", "the JSON is nested too deeply"},
      {"hollow.vrm", "the decoded vertex data is larger than"},
      {"pipe.vrm", "pipe.vrm: not a regular file"},
      {"huge.vrm", "huge.vrm: 3221225472 bytes is larger than a model may be"},
  };
  Json steps = OpenStagePanel();
  for (const Case& c : cases) {
    steps.push_back({{"press", "Canvas/Stage/LoadVrm"}});
    steps.push_back({{"pick", (in / c.file).string()}});
    steps.push_back({{"settle", 600}});
    steps.push_back({{"wait", 2}});
    steps.push_back({{"expect", "Canvas/Stage/VrmError"}, {"active", true}});
    steps.push_back({{"expect", "Canvas/Stage/VrmError/FileName"}, {"value", c.file}});
    steps.push_back({{"expect_log", c.message}});
    steps.push_back({{"expect", kCount}, {"value", "1 on stage"}});
    steps.push_back({{"press", "Canvas/Stage/VrmError/Close"}});
  }
  AddGoodModel(steps, good_vrm, "2 on stage");
  steps.push_back({{"quit", 0}});
  ProgramRun r = Run(steps);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find(".loading-"), std::string::npos) << "messages name the picked files: " << r.output;
  EXPECT_LT(r.peak_kb, base.peak_kb * 3 / 2) << "peak memory against an ordinary run's " << base.peak_kb << " KiB";
  // Only the good file was kept, and nothing half-copied is left.
  std::vector<std::string> kept;
  for (const auto& e : fs::directory_iterator(dir / "data" / "vrm")) kept.push_back(e.path().filename().string());
  EXPECT_EQ(kept, std::vector<std::string>{"vroid.vrm"});
}

TEST_F(HostileFiles, CraftedPicturesAreRefusedOrScaledDownAndAGoodOneShowsAfterThem) {
  const fs::path in = dir / "in";
  const fs::path good = in / "red.png";
  SavePng(Image(64, 64, Rgba8{230, 20, 20, 255}), good);
  auto pick_picture = [](Json& steps, const fs::path& p) {
    steps.push_back({{"press", kBg + "Gallery"}});
    steps.push_back({{"pick", p.string()}});
    steps.push_back({{"settle", 600}});
    steps.push_back({{"wait", 2}});
  };
  Json ordinary = Json::array({Json{{"wait", 3}}, Json{{"press", "Canvas/LookBar/Background"}}});
  pick_picture(ordinary, good);
  ordinary.push_back({{"quit", 0}});
  ProgramRun base = Run(ordinary);
  ASSERT_EQ(base.status, 0) << base.output;

  ASSERT_EQ(::mkfifo((in / "pipe.png").c_str(), 0600), 0);
  WriteBytes(in / "text_chunk.png", PngWithHugeTextChunk());
  WriteBytes(in / "claims_size.png", PngClaimingHugeSize());
  WriteBytes(in / "cut.jpg", TruncatedJpegClaimingHugeSize());
  WriteHugeBlackPng(in / "huge_black.png");
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"pipe.png", "pipe.png: not a regular file"},
      {"text_chunk.png", "text_chunk.png: truncated PNG image: chunk tEXt claims 2147483648 bytes"},
      {"claims_size.png", "claims_size.png: truncated PNG image: 9 bytes of image data cannot hold 16000 x 16000"},
      {"cut.jpg", "cut.jpg: truncated JPEG image"},
  };
  Json steps = Json::array({Json{{"wait", 3}}, Json{{"press", "Canvas/LookBar/Background"}}});
  for (const Case& c : cases) {
    pick_picture(steps, in / c.file);
    steps.push_back({{"expect_log", std::string("Couldn't load texture from ") + (in / c.file).string()}});
    steps.push_back({{"expect_log", c.message}});
  }
  // A complete picture far larger than the screen is taken, scaled down.
  // Each picture is looked at with the UI hidden; a double tap brings it back.
  auto shot = [&](const fs::path& p) {
    steps.push_back({{"press", "Canvas/Camera/Actions/HideUI"}});
    steps.push_back({{"wait", 2}});
    steps.push_back({{"screenshot", p.string()}});
  };
  pick_picture(steps, in / "huge_black.png");
  steps.push_back({{"settle", 3000}});
  steps.push_back({{"wait", 2}});
  shot(dir / "black.png");
  for (int i = 0; i < 2; ++i) {
    steps.push_back({{"tap", Json::array({135, 240})}});
    steps.push_back({{"wait", 2}});
  }
  steps.push_back({{"wait", 12}});
  pick_picture(steps, good);
  shot(dir / "red.png");
  steps.push_back({{"quit", 0}});
  ProgramRun r = Run(steps);
  if (r.NoDrawing()) GTEST_SKIP() << "no drawing here";
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_LT(r.peak_kb, base.peak_kb * 3 / 2) << "peak memory against an ordinary run's " << base.peak_kb << " KiB";
  // The picture fills the view behind the character: look along its right edge.
  Image black = LoadImageFile(dir / "black.png"), red = LoadImageFile(dir / "red.png");
  for (int y : {150, black.Height() - 10}) {
    const int x = black.Width() - 3;
    EXPECT_LT(black.At(x, y).r, 30) << y;
    EXPECT_GT(red.At(x, y).r, 150) << y;
    EXPECT_LT(red.At(x, y).g, 80) << y;
  }
}

TEST_F(HostileFiles, AScriptNestedMillionsDeepIsRefusedWithAMessage) {
  const std::string depth(1'500'000, '[');
  std::ofstream(dir / "deep.json") << "[{\"wait\": " << depth << std::string(depth.size(), ']') << "}]";
  ProgramOptions o;
  o.args = {"--headless", "--data-dir", (dir / "data").string(), "--script", (dir / "deep.json").string()};
  o.output_file = dir / "deep_output.txt";
  ProgramRun deep = RunProgram(o);
  EXPECT_EQ(deep.status, 2) << deep.output;
  EXPECT_NE(deep.output.find("script: nested deeper than 512 levels"), std::string::npos) << deep.output;
}

}  // namespace
}  // namespace tv::test
