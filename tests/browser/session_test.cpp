// The session against the fake service: the states a login passes
// through, the two login panels by state, one login at a time, the retry of
// a stale stored login, logout, and an expired session.
#include <gtest/gtest.h>

#include "browser/session/api_controller.h"
#include "platform/service/account_file.h"
#include "tests/browser/browser_fixture.h"

using namespace tv;
using namespace tv::browser;
using State = ApiModel::State;

namespace {

class SessionTest : public test::BrowserTest {
protected:
  // Used in these tests only after BuildWithHub, because it dereferences routes_ without a check.
  ApiController& Session() { return *routes_->Session(); }
  // Renders into the views and notes each new state it renders.
  OnResponse Record() {
    return [this](const IRenderer& r) {
      State s = Session().Model().AuthorizationState;
      // Only a repeat of the last state is skipped, so rendering A, A, B, A is kept as A, B, A.
      // The state is read from the model at the moment of rendering, which makes states_ the order
      // of changes that the login table compares.
      if (states_.empty() || states_.back() != s) states_.push_back(s);
      r.Rendering(*root_);
    };
  }
  // Has to run before BuildWithHub, since the session takes up the stored login while it is built.
  // A known login gets tokens that the hub itself issued; an unknown one gets a made-up pair,
  // which the session can only find out by using it.
  void StoreLogin(bool known) {
    service::StoredTokens t;
    if (known) std::tie(t.access_token, t.refresh_token) = hub_.IssueTokens();
    else t.access_token = "at-unknown", t.refresh_token = "rt-unknown";
    service::AccountFile(AccountPath()).Save(t);
  }
  // A login check whose request counts its answers.
  void Check() {
    // Each call brings its own callback, so logged_in_ counts answered callers and not logins:
    // three overlapping checks end with 3 after a single login.
    BaseController::CheckLogin(Session(), Record(), [this](const service::Account& a) {
      ++logged_in_;
      user_ = a.id;
    });
  }
  // A login that has stopped being pending must also have left a trace: an answered caller, a
  // failed connection or an error message. Failures never reach the callback of Check, so waiting
  // for logged_in_ alone would run into the time limit on a denied login.
  bool Settled() {
    State s = Session().Model().AuthorizationState;
    return !Session().LoginPending() && (logged_in_ > 0 || s == State::CONNECTION_FAILED || root_->ApiErrorMessage->Active());
  }

  std::vector<State> states_;
  int logged_in_ = 0;
  std::string user_;
};

enum class Stored { None, Valid, Stale };
enum class Outcome { AnswerBrowser, BrowserFails, DeviceConfirms, DeviceDenied, None };

struct LoginRow {
  const char* name;
  // BuildWithHub takes these two the other way round, manual first. Both are bool, so a swap would
  // compile: the row with false, true here is built with (true, false).
  bool device, manual;
  Stored stored;
  Outcome outcome;
  // Holds only what went through Record. A stored login that is still good renders nothing on its
  // way to the callback, so its row expects an empty list although the session starts as
  // AUTHORIZED.
  std::vector<State> states;  // rendered, in order (the start first)
  int pages_opened;
};

class LoginStates : public SessionTest, public ::testing::WithParamInterface<LoginRow> {};

TEST_P(LoginStates, FollowTheTable) {
  const LoginRow& row = GetParam();
  test::FakeHub::Failures f;
  f.device_pending = row.outcome == Outcome::DeviceConfirms ? 2 : 0;
  f.device_denied = row.outcome == Outcome::DeviceDenied;
  hub_.Script(f);
  if (row.stored != Stored::None) StoreLogin(row.stored == Stored::Valid);
  if (row.outcome == Outcome::BrowserFails)
    AppServices::SetUrlOpener([this](const std::string& url) {
      // The page is noted even though opening it fails, which is why the row
      // SystemBrowserCannotOpen still expects one opened page.
      opened_.push_back(url);
      return false;
    });
  BuildWithHub(row.manual, row.device);
  // A stored login is believed until it is used: the stale row also starts as AUTHORIZED, and only
  // the check below brings the refusal.
  EXPECT_EQ(Session().Model().AuthorizationState,
            row.stored == Stored::None ? State::NOT_AUTHORIZED : State::AUTHORIZED);
  Check();
  // Only these rows need a person at the login page. The others come to their end by the hub's
  // answers or the failing opener while PumpUntil runs.
  if (row.outcome == Outcome::AnswerBrowser) AnswerLogin();
  ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
  EXPECT_EQ(states_, row.states);
  EXPECT_EQ(opened_.size(), static_cast<size_t>(row.pages_opened));
  // Success is told from the outcome alone, so Outcome::None counts as success. It belongs to the
  // good stored login, where one caller is answered with no page opened.
  bool ok = row.outcome != Outcome::BrowserFails && row.outcome != Outcome::DeviceDenied;
  EXPECT_EQ(logged_in_, ok ? 1 : 0);
  if (ok) EXPECT_EQ(user_, "me");
  EXPECT_EQ(Session().IsAuthorized(), ok);
}

// Browser logins pass through AUTHORIZATION_CODE_REQUESTED, device logins through REQUEST_POOLED
// without opening a page. The stale row goes straight to the code request and never renders
// NOT_AUTHORIZED. The row names become test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Session, LoginStates,
    ::testing::Values(
        LoginRow{"BrowserManualNoStoredLogin", false, true, Stored::None, Outcome::AnswerBrowser,
                 {State::NOT_AUTHORIZED, State::AUTHORIZATION_CODE_REQUESTED, State::AUTHORIZED}, 1},
        LoginRow{"StoredLoginStillGood", false, false, Stored::Valid, Outcome::None, {}, 0},
        LoginRow{"StoredLoginStaleGivesOneFreshLogin", false, false, Stored::Stale, Outcome::AnswerBrowser,
                 {State::AUTHORIZATION_CODE_REQUESTED, State::AUTHORIZED}, 1},
        LoginRow{"SystemBrowserCannotOpen", false, false, Stored::None, Outcome::BrowserFails,
                 {State::NOT_AUTHORIZED, State::AUTHORIZATION_CODE_REQUESTED, State::CONNECTION_FAILED}, 1},
        LoginRow{"DeviceFlowConfirmed", true, false, Stored::None, Outcome::DeviceConfirms,
                 {State::NOT_AUTHORIZED, State::REQUEST_POOLED, State::AUTHORIZED}, 0},
        LoginRow{"DeviceFlowDenied", true, false, Stored::None, Outcome::DeviceDenied,
                 {State::NOT_AUTHORIZED, State::REQUEST_POOLED, State::CONNECTION_FAILED}, 0}),
    [](const ::testing::TestParamInfo<LoginRow>& info) { return std::string(info.param.name); });

// Each part of a login panel: 'S' shown, 'H' hidden, '-' left as it was.
std::string Parts(std::initializer_list<BaseView*> parts) {
  std::string s;
  // One letter per part, in the order given, so a position in the string names the part. An 'S'
  // cannot tell a part that the renderer turned on from one it never touched, as both are active.
  for (BaseView* p : parts) s += p->Active() ? 'S' : 'H';
  return s;
}

TEST_F(SessionTest, TheLoginPanelsShowTheirPartsByState) {
  // No credential file is needed here, because the renderers are called directly with a model made
  // by hand and the session takes no part.
  Build("");
  LoginView& lv = *root_->loginView;
  DeviceLoginView& dv = *root_->deviceLoginView;
  // The letters must keep the order of the Parts calls in the loop. The eighth device letter is
  // the whole browser login panel, which the device renderer hides in every row but AUTHORIZED and
  // AUTHORIZATION_CODE_REQUESTED.
  struct Row {
    State state;
    const char* login;   // connect, logout, account, code, login, connection failure, login failure
    const char* device;  // connect, logout, account, connection failure, login failure, uri, user code, login panel
  };
  // Every part starts shown, so a part left unchanged reads 'S'.
  const Row rows[] = {
      {State::AUTHORIZED, "HSSHHHH", "HSSHHHHS"},
      {State::NOT_AUTHORIZED, "SHHHHHH", "SHHHHHHH"},
      {State::AUTHORIZATION_CODE_REQUESTED, "HHHSSHH", "SSSSSSSS"},
      {State::REQUEST_POOLED, "SSSSSSS", "HHHHHSSH"},
      {State::CONNECTION_FAILED, "SHHHHSH", "SHHSHHHH"},
      {State::REQUEST_FAILED, "SHHHHHS", "SHHHSHHH"},
  };
  ApiModel model(true);
  model.Active = true;
  // The user and the device authorization are both filled in for all states, so that only
  // AuthorizationState decides which parts appear.
  model.CurrentUser = service::Account{};
  model.CurrentUser->name = "Tester";
  model.DeviceAuthorization = service::DeviceAuthorization{};
  model.DeviceAuthorization->user_code = "WDJBMJHT";
  model.DeviceAuthorization->verification_uri = "https://hub.example/device";
  // Sets everything back to shown before a renderer runs. Without it, a part hidden by the
  // previous row would still read 'H' and pass for one hidden by this row. The error message is
  // included so that its hiding can be checked as well.
  auto showAll = [&] {
    for (BaseView* p : std::initializer_list<BaseView*>{
             lv.loginConnectButton.Get(), lv.logoutButton.Get(), lv.accountInfo.Get(), lv.codeField.Get(),
             lv.loginButton.Get(), lv.connectionFailureMessageText.Get(), lv.loginFailureMessageText.Get(),
             dv.loginConnectButton.Get(), dv.logoutButton.Get(), dv.accountInfo.Get(),
             dv.connectionFailureMessageText.Get(), dv.loginFailureMessageText.Get(), dv.verificationURIField.Get(),
             dv.userCodeField.Get(), &lv, &dv, root_->ApiErrorMessage.Get()})
      p->SetActive(true);
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.state));
    model.AuthorizationState = row.state;
    showAll();
    LoginViewRenderer(model).Rendering(*root_);
    EXPECT_FALSE(root_->ApiErrorMessage->Active());
    EXPECT_EQ(Parts({lv.loginConnectButton.Get(), lv.logoutButton.Get(), lv.accountInfo.Get(), lv.codeField.Get(),
                     lv.loginButton.Get(), lv.connectionFailureMessageText.Get(), lv.loginFailureMessageText.Get()}),
              row.login);
    // The login renderer has just hidden some of the parts, so the device renderer needs a new
    // start.
    showAll();
    DeviceLoginViewRenderer(model).Rendering(*root_);
    EXPECT_EQ(Parts({dv.loginConnectButton.Get(), dv.logoutButton.Get(), dv.accountInfo.Get(),
                     dv.connectionFailureMessageText.Get(), dv.loginFailureMessageText.Get(),
                     dv.verificationURIField.Get(), dv.userCodeField.Get(), &lv}),
              row.device);
  }
  // The captions and texts that go with them.
  model.AuthorizationState = State::REQUEST_POOLED;
  DeviceLoginViewRenderer(model).Rendering(*root_);
  // The code is split after its third letter for reading: WDJBMJHT becomes WDJ and BMJHT.
  EXPECT_EQ(TextOf(dv.userCodeField->userCode), "WDJ - BMJHT");
  EXPECT_EQ(TextOf(dv.verificationURIField->verificationURI), "https://hub.example/device");
  EXPECT_EQ(TextOf(dv.userCodeField->userCodeDescription), "Log in to VRoid Hub, and enter the code below.");
  model.AuthorizationState = State::AUTHORIZATION_CODE_REQUESTED;
  LoginViewRenderer(model).Rendering(*root_);
  EXPECT_EQ(TextOf(lv.codeField->Label), "Authorization code");
  EXPECT_EQ(CaptionOf(lv.loginButton), "Login");
  model.AuthorizationState = State::CONNECTION_FAILED;
  LoginViewRenderer(model).Rendering(*root_);
  EXPECT_EQ(CaptionOf(lv.loginConnectButton), "Connect to VRoid Hub");
  EXPECT_EQ(TextOf(lv.connectionFailureMessageText), "Connection Failed");
  // A hidden panel is rendered hidden.
  model.Active = false;
  LoginViewRenderer(model).Rendering(*root_);
  EXPECT_FALSE(lv.Active());
}

struct OffCase {
  const char* name;
  const char* file;  // "" none
  // Looked for both in the log and in the error message on screen, as a part of the text and not
  // the whole of it.
  const char* logged;
};

class BrowserOff : public SessionTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(BrowserOff, WithoutAValidCredentialFileTheBrowserStaysOffAndSaysWhy) {
  const OffCase& c = GetParam();
  Build(c.file);
  EXPECT_FALSE(routes_->Enabled());
  EXPECT_TRUE(Log::Contains(c.logged));
  // The malformed file carries this marker as a value, so finding it in a log line would mean that
  // credential contents had been written out.
  for (const auto& line : Log::Lines()) EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
  // Nothing shows at start; turning to the browser shows why, and only that.
  EXPECT_FALSE(root_->ApiErrorMessage->Active());
  // Four different ways into the browser are tried in a row, and none of them may bring up a panel
  // or open a login page.
  routes_->ShowCharacterModels();
  routes_->ShowLoginPanel();
  routes_->ChangeTab(1);
  routes_->UseCharacterModel();
  PumpFor(0.1);
  EXPECT_TRUE(root_->ApiErrorMessage->Active());
  EXPECT_NE(TextOf(root_->ApiErrorMessage).find(c.logged), std::string::npos) << TextOf(root_->ApiErrorMessage);
  EXPECT_FALSE(root_->characterModelsView->Active());
  EXPECT_FALSE(root_->loginView->Active());
  EXPECT_TRUE(opened_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Session, BrowserOff,
    ::testing::Values(
        OffCase{"Missing", "", "You have to place the credential.json.bytes in\u00A0any of the\u00A0Resources folders"},
        OffCase{"Malformed", "{\"client_id\": 5, \"secret_marker\": \"s3cr3t\"}", "Could not parse textAsset: "}),
    [](const ::testing::TestParamInfo<OffCase>& info) { return std::string(info.param.name); });

TEST_F(SessionTest, TheFirstOpeningWhileLoggedOutStaysHiddenAndLaterOnesShow) {
  BuildWithHub();
  // This call and the next are the same, so the different result comes from what the session
  // remembers of the first opening.
  Session().OpenLogin(Record());
  EXPECT_FALSE(root_->loginView->Active());
  Session().OpenLogin(Record());
  EXPECT_TRUE(root_->loginView->Active());
  Session().CloseLogin(Record());
  EXPECT_FALSE(root_->loginView->Active());
  // Logging out while logged out only renders.
  Session().Logout(Record());
  EXPECT_EQ(Session().Model().AuthorizationState, State::NOT_AUTHORIZED);
  EXPECT_TRUE(root_->loginView->loginConnectButton->Active());
}

TEST_F(SessionTest, LoginsOverlapIntoOneAndEachCallerIsAnsweredOnce) {
  // All three checks are made before the login page is answered, so the later two find a login
  // already under way.
  BuildWithHub();
  Check();
  Check();
  Check();
  AnswerLogin();
  ASSERT_TRUE(PumpUntil([&] { return logged_in_ == 3; }));
  // PumpUntil stops as soon as the count is 3; the extra time lets a surplus answer show itself.
  PumpFor(0.3);
  EXPECT_EQ(logged_in_, 3);
  EXPECT_EQ(opened_.size(), 1u);
  EXPECT_EQ(hub_.Count("/api/account"), 1);
  // Logged in, the cached account answers at once without a request.
  Check();
  // Nothing is pumped after the check, so the answer must come within the call itself.
  EXPECT_EQ(logged_in_, 4);
  EXPECT_EQ(hub_.Count("/api/account"), 1);
}

TEST_F(SessionTest, ALogoutDropsTheLoginUnderWayAndForgetsTheStoredLogin) {
  StoreLogin(true);
  BuildWithHub();
  Check();  // the account request is under way
  // Without a request under way the logout would have nothing to drop, and the rest would prove
  // nothing.
  ASSERT_TRUE(Session().LoginPending());
  Session().Logout(Record());
  EXPECT_FALSE(std::filesystem::exists(AccountPath()));
  // Gives the hub's answer time to arrive, so that the checks below show it being ignored.
  PumpFor(0.5);
  EXPECT_EQ(logged_in_, 0);
  EXPECT_EQ(Session().Model().AuthorizationState, State::NOT_AUTHORIZED);
  EXPECT_FALSE(Session().Model().CurrentUser.has_value());
}

TEST_F(SessionTest, ASecondRefusalAfterTheFreshLoginIsShownAndEndsTheSession) {
  StoreLogin(false);
  test::FakeHub::Failures f;
  f.expire_tokens_on_use = true;  // every token is refused, also the new one
  hub_.Script(f);
  BuildWithHub();
  Check();
  AnswerLogin();
  ASSERT_TRUE(PumpUntil([&] { return Settled(); }));
  EXPECT_EQ(logged_in_, 0);
  // The stored tokens and then the fresh ones are refused, yet only one page was opened: a refusal
  // leads to one new login and not to a loop.
  EXPECT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(root_->ApiErrorMessage->Active());
  EXPECT_FALSE(TextOf(root_->ApiErrorMessage).empty());
  EXPECT_FALSE(Session().IsAuthorized());
}

}  // namespace
