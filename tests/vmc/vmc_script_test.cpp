// The built program run headless with a script that sets the VMC panel's
// port to a receiver of the test's own and presses Send: the stage's
// character arrives frame by frame, and nothing more after Stop.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/json.h"
#include "vmc_receiver.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

fs::path Program() { return fs::path(TOLVANE_BINARY_DIR) / "tolvane"; }

TEST(VmcScript, ThePanelStreamsTheStageCharacterUntilStop) {
  if (!fs::exists(Program())) GTEST_SKIP() << "the program is not built: " << Program();
  std::string tmpl = (fs::temp_directory_path() / "tolvane-vmc-run-XXXXXX").string();
  ASSERT_TRUE(::mkdtemp(tmpl.data()));
  const fs::path dir = tmpl;
  test::VmcReceiver rx;

  const Json steps = Json::array({
      Json{{"wait", 10}},
      Json{{"press", "Canvas/AppBar/Vmc"}},
      Json{{"set", "Canvas/VmcPanel/Port"}, {"value", std::to_string(rx.Port())}},
      Json{{"press", "Canvas/VmcPanel/Send"}},
      Json{{"wait", 3}},
      Json{{"press", "Canvas/VmcPanel/Stop"}},
      Json{{"wait", 3}},
      Json{{"quit", 0}},
  });
  std::ofstream(dir / "script.json") << steps.dump(1);
  const std::string d = dir.string();
  std::string cmd = "env HOME='" + d + "' TMPDIR='" + d + "' XDG_DATA_HOME='" + d +
                    "/xdg' ASAN_OPTIONS=detect_leaks=0 '" + Program().string() +
                    "' --headless --size 128x128 --script '" + d + "/script.json' > '" + d + "/output.txt' 2>&1";
  int raw = std::system(cmd.c_str());
  std::ifstream in(dir / "output.txt");
  std::string output((std::istreambuf_iterator<char>(in)), {});
  std::error_code ec;
  fs::remove_all(dir, ec);
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;

  // Whole frames only: bones, trackers, OK 1, T; then silence.
  int frames = 0;
  while (auto bones = rx.Next(500)) {
    ASSERT_TRUE(bones->bundle);
    ASSERT_FALSE(bones->messages.empty());
    EXPECT_EQ(bones->messages[0].address, "/VMC/Ext/Bone/Pos");
    EXPECT_EQ(std::get<std::string>(bones->messages[0].args[0]), "Hips");
    auto rest = rx.Take(3);
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(rest[0].messages.size(), 6u);
    EXPECT_EQ(rest[1].messages.at(0).address, "/VMC/Ext/OK");
    EXPECT_EQ(std::get<int32_t>(rest[1].messages.at(0).args.at(0)), 1);
    EXPECT_EQ(rest[2].messages.at(0).address, "/VMC/Ext/T");
    ++frames;
  }
  // One frame a step: Send's frame, the wait step's frame and the three it
  // holds; Stop's frame sends nothing.
  EXPECT_EQ(frames, 5);
}

}  // namespace
}  // namespace tv
