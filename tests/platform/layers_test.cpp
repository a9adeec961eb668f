// The layering check of the test command (scripts/check_layers.sh): the
// tree keeps the layer order, and a planted upward include is caught.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The test data folder sits two levels below the source root, so two parent_path calls climb to
// it.
const fs::path kSourceRoot = fs::path(TOLVANE_TEST_DATA).parent_path().parent_path();

struct CheckRun {
  // Stays -1 when the pipe cannot be opened, so a run that never started does not look like a
  // pass.
  int status = -1;
  std::string output;
};

CheckRun CheckLayers(const fs::path& root) {
  std::string cmd = "bash '" + (kSourceRoot / "scripts" / "check_layers.sh").string() + "' '" + root.string() + "' 2>&1";
  CheckRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  // pclose gives the wait status and not the bare exit code (on Linux an exit code of 1 arrives as
  // 256), so the tests compare it with zero only.
  r.status = ::pclose(p);
  return r;
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // script reads it.
  std::ofstream(file) << text;
}

}  // namespace

TEST(LayerCheck, TheTreeKeepsTheLayerOrder) {
  CheckRun r = CheckLayers(kSourceRoot);
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST(LayerCheck, APlantedUpwardIncludeFails) {
  tv::test::TempDir dir("tolvane-layers");
  const fs::path root = dir.Path();
  Write(root / "platform" / "fine.h", "#include \"platform/other.h\"\n#include <vector>\n");
  Write(root / "stage" / "fine.cpp", "#include \"gizmo/sliders/s.h\"\n#include \"posing/p.h\"\n");
  Write(root / "app" / "top.cpp", "#include \"stage/fine.h\"\n");
  // The unplanted tree has to pass first; otherwise the failures below would prove nothing about
  // the planted files.
  EXPECT_EQ(CheckLayers(root).status, 0) << "downward and sideways includes are fine";

  struct Case {
    const char* file;
    const char* include;
  };
  for (Case c : {Case{"platform/scene.h", "gizmo/geometry/base/singleton.h"}, Case{"gizmo/geometry/x.cpp", "gizmo/runtime/y.h"},
                 Case{"gizmo/sliders/z.h", "stage/characters/app_static.h"}, Case{"posing/q.cpp", "app/app_scene.h"}}) {
    SCOPED_TRACE(c.file);
    const fs::path planted = root / c.file;
    // The include stands on the second line with loose spacing around the #, so the check has to
    // accept that form and report ":2:".
    Write(planted, std::string("// planted\n  #  include \"") + c.include + "\"\n");
    CheckRun r = CheckLayers(root);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(std::string(c.file) + ":2: includes \"" + c.include + "\""), std::string::npos) << r.output;
    // Removed so that the next case fails only for its own file.
    fs::remove(planted);
  }
}
