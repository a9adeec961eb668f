// The built program run headless with a script that sets the VMC panel's
// port to a receiver of the test's own and presses Send: the stage's
// character arrives frame by frame, and nothing more after Stop.
#include <gtest/gtest.h>

#include <string>

#include "platform/json.h"
#include "tests/common/program_run.h"
#include "vmc_receiver.h"

namespace tv {
namespace {

using VmcScript = test::ProgramTest;

TEST_F(VmcScript, ThePanelStreamsTheStageCharacterUntilStop) {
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
  const std::string d = dir.string();
  const test::ProgramRun run = RunScript(steps.dump(1), {"--size", "128x128"},
                                         {{"HOME", d},
                                          {"TMPDIR", d},
                                          {"XDG_DATA_HOME", d + "/xdg"},
                                          {"ASAN_OPTIONS", "detect_leaks=0"}});
  ASSERT_EQ(run.status, 0) << run.output;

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
