#pragma once
// A fake VRoid Hub, fresh app folders, a scene and the client's HTTP driver
// for one test, with helpers that pump the main thread and play the user's
// browser.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/app_services.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "platform/scene.h"
#include "platform/service/api.h"
#include "platform/service/config.h"
#include "platform/service/oauth.h"
#include "tests/common/app_folders.h"
#include "tests/common/fake_hub.h"

namespace tv::test {

class ServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::Clear();
    AppServices::SetUrlOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    scene_.MakeCurrent();
  }
  void TearDown() override {
    AppServices::SetUrlOpener({});
    MainQueue::RunPending();
    Log::SetQuiet(false);
  }

  std::string ConfigText(const std::string& redirect = "loopback", bool device = false) const {
    Json j = {{"client_id", FakeHub::kClientId}, {"redirect", redirect}, {"base_url", hub_.Base()}};
    if (device) j["device_authorization_path"] = "/oauth/device_authorization";
    return j.dump();
  }
  service::Config MakeConfig(const std::string& redirect = "loopback", bool device = false) const {
    return service::ParseConfig(ConfigText(redirect, device));
  }
  std::filesystem::path AccountPath() const { return folders_.Data() / "service" / "account.json"; }
  std::unique_ptr<service::OAuthClient> NewClient(const service::Config& config) {
    return std::make_unique<service::OAuthClient>(config, driver_, AccountPath());
  }
  // A client whose stored login the fake service knows.
  std::unique_ptr<service::OAuthClient> LoggedInClient() {
    auto [access, refresh] = hub_.IssueTokens();
    service::StoredTokens t;
    t.access_token = access;
    t.refresh_token = refresh;
    service::AccountFile(AccountPath()).Save(t);
    return NewClient(MakeConfig());
  }

  // One step of the main thread: the main queue (a frame in suites that
  // run the frame loop).
  virtual void Pump() { MainQueue::RunPending(); }
  // Pumps until `done` holds (false after `seconds`).
  template <typename Pred>
  bool PumpUntil(Pred done, double seconds = 30) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Pumps for a while (to see that nothing more arrives).
  void PumpFor(double seconds) {
    PumpUntil([] { return false; }, seconds);
  }

  struct BrowserAnswer {
    int status = 0;
    std::string location;
    std::string body;
  };
  // Starts a GET of `url` (absolute, on 127.0.0.1) on another thread, as a
  // browser would; the main thread must run for it to be answered.
  std::future<BrowserAnswer> BrowserGetAsync(const std::string& url) {
    service::UrlParts p;
    EXPECT_TRUE(service::ParseUrl(url, p)) << url;
    return std::async(std::launch::async, [p] {
      httplib::Client c(p.host, p.port);
      c.set_read_timeout(60, 0);
      auto r = c.Get(p.path.c_str());
      if (!r) return BrowserAnswer{};
      return BrowserAnswer{r->status, r->get_header_value("Location"), r->body};
    });
  }
  // The same, pumping the main thread until the answer is in.
  BrowserAnswer BrowserGet(const std::string& url) {
    auto result = BrowserGetAsync(url);
    PumpUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 60);
    return result.get();
  }

  AppFolders folders_;
  FakeHub hub_;
  std::shared_ptr<service::HttpDriver> driver_ = std::make_shared<service::HttpDriver>();
  Scene scene_;
  std::vector<std::string> opened_;
};

}  // namespace tv::test
