// The browser as a person meets it: the built program, headless, on a
// script, against the fake VRoid Hub. A stand-in for the person's web
// browser answers every login page the program opens.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/image.h"
#include "platform/json.h"
#include "platform/service/http.h"
#include "tests/common/fake_hub.h"
#include "tests/common/program_run.h"
#include "tests/vrm/vrm_fixtures.h"

namespace fs = std::filesystem;
using namespace tv;

namespace {

const std::string kBox = "Canvas/Stage/BoxesPanel/Boxes/ChangeCharacterBox/VroidHub/";
const std::string kHub = "Canvas/VroidHub/";

// GET of an absolute http://127.0.0.1:PORT/... address.
httplib::Result Get(const std::string& url) {
  std::string rest = url.substr(url.find("://") + 3);
  size_t slash = rest.find('/');
  std::string host = rest.substr(0, slash);
  httplib::Client c(host.substr(0, host.find(':')), std::stoi(host.substr(host.find(':') + 1)));
  c.set_read_timeout(30, 0);
  return c.Get(rest.substr(slash).c_str());
}

class BrowserProgram : public test::ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    data_ = dir / "data";
    fs::create_directories(data_);
    Json config = {{"client_id", test::FakeHub::kClientId}, {"redirect", "loopback"}, {"base_url", hub_.Base()}};
    std::ofstream(data_ / "credential.json") << config.dump();
    std::vector<uint8_t> png = EncodePng(Image(4, 4, Rgba8{200, 100, 50, 255}));
    std::vector<uint8_t> vrm = test::MakeMiniVrm().Bytes();
    hub_.SetPicture("me", png);
    for (const char* list : {"mine", "hearts", "picks"})
      for (const auto& id : test::FakeHub::ListIds(list)) {
        hub_.SetPicture(id, png);
        hub_.SetModelFile(id, vrm);
      }
  }

  // Runs the script while the stand-in browser, the program given to
  // --browser, agrees to every login page the program opens.
  test::ProgramRun Walk(const std::string& steps) {
    const fs::path opened = dir / "opened.txt";
    const fs::path browser_program = dir / "browser";
    std::ofstream(browser_program) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
    fs::permissions(browser_program, fs::perms::owner_all);
    std::atomic<bool> over{false};
    std::thread browser([&] {
      size_t from = 0;
      while (!over) {
        std::string out = test::ReadWholeFile(opened);
        for (size_t end; (end = out.find('\n', from)) != std::string::npos; from = end + 1) {
          std::string page = out.substr(from, end - from);
          pages_.push_back(page);
          auto agreed = Get(page);  // the service redirects to the program's listener
          if (agreed && agreed->status == 302) Get(agreed->get_header_value("Location"));
          ++logins_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    test::ProgramRun r =
        RunScript(steps, {"--size", "540x960", "--data-dir", data_.string(), "--browser", browser_program.string()});
    over = true;
    browser.join();
    return r;
  }

  test::FakeHub hub_;
  fs::path data_;
  std::atomic<int> logins_{0};
  std::vector<std::string> pages_;  // every address the stand-in browser got
};

TEST_F(BrowserProgram, LogInListOpenAcceptDownloadAndTheModelStandsOnStage) {
  // The hearted list answers slowly: a change to the staff picks while it
  // is under way wins, and the late hearts change nothing.
  test::FakeHub::Failures f;
  f.slow_path = "/api/hearts";
  f.slow_ms = 1500;
  hub_.Script(f);
  const std::string list = kHub + "CharacterModels/";
  const std::string first = list + "Models/Thumbnail[0]/Name";
  const std::string detail = kHub + "DetailVrm10/";
  Json steps = Json::array({
      {{"press", "Canvas/Stage/Mode/ChangeCharacter"}},
      {{"press", kBox + "SelectModel"}},
      {{"expect", first}, {"value", "Model mine-1"}, {"within", 1500}},
      {{"press", list + "Header/Tabs/Hearts"}},
      {{"press", list + "Header/Tabs/StaffPicks"}},
      {{"expect", first}, {"value", "Model picks-1"}, {"within", 1500}},
      {{"expect_log", "came after a newer request and was dropped"}, {"within", 1500}},
      {{"expect", first}, {"value", "Model picks-1"}},
      {{"press", list + "Models/Thumbnail[0]"}},
      {{"expect", detail + "Head/Names/ModelName"}, {"value", "Model picks-1"}},
      {{"expect", detail + "Buttons/Use"}, {"interactable", false}},
      {{"toggle", detail + "Accept"}, {"value", true}},
      {{"expect", detail + "Buttons/Use"}, {"interactable", true}},
      {{"screenshot", "detail.png"}},
      {{"press", detail + "Buttons/Use"}},
      {{"expect_log", "The VRoid Hub model picks-1 is on stage."}, {"within", 1500}},
      {{"expect", kHub + "Download"}, {"active", false}},
      {{"expect", kHub + "CharacterModels"}, {"active", false}},
      {{"expect", kHub + "DetailVrm10"}, {"active", false}},
      {{"press", kBox + "ModelProperty"}},
      {{"expect", kHub + "Property/ModelId"}, {"value", "Model Id：picks-1"}},
      {{"expect", kHub + "Property/TriangleCount"}, {"value", "Triangle Count：1234"}},
      {{"screenshot", "property.png"}},
      {{"press", kHub + "Property/Close"}},
      {{"press", kBox + "License"}},
      {{"expect", detail + "Accept"}, {"active", false}},
      {{"expect", detail + "Buttons/Cancel"}, {"shown", true}},
  });
  test::ProgramRun r = Walk(steps.dump());
  if (r.NoDrawing()) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(logins_, 1);
  // The browser got the whole login address; the log shows it without its state.
  ASSERT_EQ(pages_.size(), 1u);
  std::string state = service::QueryValue(pages_[0].substr(pages_[0].find('?') + 1), "state");
  ASSERT_FALSE(state.empty());
  EXPECT_EQ(r.output.find(state), std::string::npos);
  EXPECT_NE(r.output.find("open URL (headless, recorded): " + hub_.Base()), std::string::npos);
  EXPECT_NE(r.output.find("&state=***&"), std::string::npos);
  EXPECT_EQ(hub_.Count("/api/download_licenses"), 1);
  EXPECT_FALSE(hub_.StorageSawAuthorization());
  EXPECT_TRUE(fs::exists(dir / "property.png"));
}

TEST_F(BrowserProgram, AnExpiredSessionLogsInAgainOnTheNextAction) {
  // Every token stops working once the first hearts page is answered.
  test::FakeHub::Failures f;
  f.expire_after_path = "/api/hearts";
  hub_.Script(f);
  const std::string list = kHub + "CharacterModels/";
  const std::string first = list + "Models/Thumbnail[0]/Name";
  Json steps = Json::array({
      {{"press", "Canvas/Stage/Mode/ChangeCharacter"}},
      // The account entry shows the login panel, whose connect button logs in.
      {{"press", kBox + "Account"}},
      {{"expect", kHub + "Login/Connect/Caption"}, {"value", "Connect to VRoid Hub"}},
      {{"press", kHub + "Login/Connect"}},
      {{"expect_log", "User LoggedIn Success."}, {"within", 1500}},
      {{"expect", kHub + "Login"}, {"active", false}},
      // Logged in, the entry shows the account.
      {{"press", kBox + "Account"}},
      {{"expect", kHub + "Login/Logout"}, {"shown", true}},
      {{"expect", kHub + "Login/Account/Name"}, {"value", "Tester"}},
      {{"press", kHub + "Login/Close"}},
      {{"press", kBox + "SelectModel"}},
      {{"expect", first}, {"value", "Model mine-1"}, {"within", 1500}},
      {{"press", list + "Header/Tabs/Hearts"}},
      {{"expect", first}, {"value", "Model hearts-1"}, {"within", 1500}},
      // Refused: the error line, and the session is over.
      {{"press", list + "Header/Tabs/StaffPicks"}},
      {{"expect", kHub + "Error"}, {"active", true}, {"within", 1500}},
      {{"expect_log", "the next action logs in again"}},
      // The next action logs in first, then shows its answer.
      {{"press", list + "Header/Tabs/StaffPicks"}},
      {{"expect", first}, {"value", "Model picks-1"}, {"within", 1500}},
      {{"expect", kHub + "Error"}, {"active", false}},
  });
  test::ProgramRun r = Walk(steps.dump());
  if (r.NoDrawing()) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(logins_, 2);
}

}  // namespace
