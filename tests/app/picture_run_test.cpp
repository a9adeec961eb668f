// A plain headless run: the stage's picture goes to the gallery and its path
// is printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/image.h"
#include "tests/common/program_run.h"

namespace fs = std::filesystem;
using namespace tv;
using namespace tv::test;

// Runs the program once without a script, takes its standard output as a file path, and loads the
// picture found there. Home, configuration, data and temporary folders all lie under the test's
// own folder, so the path can be checked against them.
TEST_F(ProgramTest, APlainHeadlessRunSavesThePictureAndPrintsItsPath) {
  const std::string home = (dir / "home").string();
  ProgramOptions o;
  o.args = {"--headless", "--size", "128x128", "--data-dir", (dir / "data").string()};
  o.env = {{"HOME", home}, {"XDG_CONFIG_HOME", home + "/config"}, {"XDG_DATA_HOME", home + "/share"},
           {"TMPDIR", (dir / "tmp").string()}};
  fs::create_directories(dir / "tmp");
  // Output and errors go to separate files because the whole output, less its line end, is used as
  // the path.
  o.output_file = dir / "out.txt";
  o.errors_file = dir / "err.txt";
  ProgramRun r = RunProgram(o);
  if (r.errors.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_EQ(r.status, 0) << r.errors;
  std::string path = r.output;
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  EXPECT_EQ(fs::path(path).filename(), "tolvane.png") << r.output;
  // Finding home at position 0 means that the path starts with it.
  EXPECT_EQ(path.rfind(home, 0), 0u) << "the gallery is under the user's pictures folder: " << path;
  ASSERT_TRUE(fs::exists(path)) << path;
  Image img = LoadImageFile(path);
  EXPECT_GT(img.Width(), 0);
  EXPECT_GT(img.Height(), 0);
}
