#pragma once
// The browser as the app builds it (its views, the router and the hand-over
// to a stage of two built-in stand-ins) against the fake VRoid Hub, in fresh
// folders, with the frame loop as the pump and helpers that play the user's
// browser and read what the views show.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/app_scene.h"
#include "browser/models/routes.h"
#include "browser/views/panels.h"
#include "platform/app.h"
#include "platform/image.h"
#include "platform/service/config.h"
#include "platform/ui.h"
#include "tests/common/service_fixture.h"

namespace tv::test {

class BrowserTest : public ServiceTest {
protected:
  void SetUp() override {
    ServiceTest::SetUp();
    browser::Translator::ChangeTo(static_cast<int>(browser::Translator::Locales::EN));
    // Pictures: the user's icon and every model's portrait.
    std::vector<uint8_t> png = EncodePng(Image(4, 4, Rgba8{200, 100, 50, 255}));
    hub_.SetPicture("me", png);
    for (const char* list : {"mine", "hearts", "picks"})
      for (const auto& id : FakeHub::ListIds(list)) hub_.SetPicture(id, png);
  }
  void TearDown() override {
    app_.reset();
    ServiceTest::TearDown();
  }

  // Writes "credential.json" (none when `text` is empty) and builds the
  // browser; its router starts in the first frame.
  void Build(const std::string& text) {
    if (!text.empty()) std::ofstream(folders_.Data() / "credential.json") << text;
    app_ = std::make_unique<Application>(scene_);
    app_->SetFixedStep(true);
    canvas_ = scene_.CreateObject("Canvas")->GetTransform();
    app::AppContext ctx(scene_, *app_);
    ctx.canvas = canvas_;
    app::BuildBrowser(ctx);
    routes_ = scene_.FindObjectOfType<browser::Routes>();
    root_ = routes_->_rootView.Get();
    app_->Step();
  }
  void BuildWithHub(bool manual = false, bool device = false) {
    Json j = Json::parse(ConfigText("loopback", device));
    j["manual_login"] = manual;
    Build(j.dump());
  }

  void Pump() override {
    if (app_) app_->Step();
    else ServiceTest::Pump();
  }

  // Plays the user's browser for the login page the app opened last: the
  // fake service redirects to the app's loopback listener with the code.
  void AnswerLogin() {
    ASSERT_TRUE(PumpUntil([&] { return opened_.size() > answered_; })) << "no login page was opened";
    std::string page = opened_[answered_++];
    BrowserAnswer redirect = BrowserGet(page);
    ASSERT_EQ(redirect.status, 302) << page;
    BrowserAnswer done = BrowserGet(redirect.location);
    ASSERT_EQ(done.status, 200) << done.body;
  }

  // Shown: the object is active in the hierarchy.
  static bool Shown(const Component* c) { return c && c->Owner()->ActiveInHierarchy(); }
  template <typename T>
  static bool Shown(const Ref<T>& r) { return Shown(r.Get()); }
  static std::string TextOf(const Ref<browser::Message>& m) { return m ? m->Text() : std::string(); }
  static std::string CaptionOf(const Ref<browser::Button>& b) { return b ? TextOf(b->Message) : std::string(); }

  // The names under the list's thumbnails, in order.
  std::vector<std::string> Thumbnails() const {
    std::vector<std::string> out;
    auto* group = root_->characterModelsView->userCharacterModelsScrollRoot.Get();
    for (Transform* t : group->GetTransform()->Children())
      if (auto* thumb = t->Owner()->GetComponent<browser::CharacterModelThumbnail>()) out.push_back(thumb->CharacterModel.id);
    return out;
  }

  std::unique_ptr<Application> app_;
  Transform* canvas_ = nullptr;
  browser::Routes* routes_ = nullptr;
  browser::CharacterModelRootView* root_ = nullptr;
  size_t answered_ = 0;
};

}  // namespace tv::test
