// Logging in against the fake service: the browser login with PKCE and state
// on the loopback redirect, the typed code, the device flow, the stored
// account file and the configuration.
#include <sys/stat.h>

#include "platform/files.h"
#include "tests/common/service_fixture.h"

using namespace tv;
using namespace tv::service;

namespace {

// Counts rather than flags, so a callback that runs twice does not look like one that ran once.
struct LoginResult {
  int successes = 0;
  int failures = 0;
  ApiError error;
};

// Adds a recorder for the browser login. The callbacks write into result_, a fixture member, so it
// outlives the Browser that a test creates on its stack.
class LoginTest : public test::ServiceTest {
protected:
  void StartLogin(Browser& browser) {
    browser.Login([this](const OAuthAccount&) { result_.successes++; },
                  [this](const ApiError& e) {
                    result_.failures++;
                    result_.error = e;
                  });
  }
  // Either outcome ends the wait, so a failed login is reported with its message instead of as a
  // timeout.
  bool Done() const { return result_.successes + result_.failures > 0; }
  LoginResult result_;
};

TEST_F(LoginTest, BrowserLoginChecksStateAndVerifierThenStoresAnOwnerOnlyAccount) {
  auto client = NewClient(MakeConfig());
  EXPECT_FALSE(client->AccountFileExists());
  Browser browser(*client, client->GetConfig());
  StartLogin(browser);
  // Login opens the page within the call itself, so no pumping is needed before this check. It is
  // fatal because the first entry is read next.
  ASSERT_EQ(opened_.size(), 1u);
  const std::string& url = opened_[0];
  EXPECT_EQ(url.rfind(hub_.Base() + "/oauth/authorize?", 0), 0u) << url;
  EXPECT_NE(url.find("code_challenge_method=S256"), std::string::npos);
  EXPECT_NE(url.find("scope=default"), std::string::npos);

  // The user agrees on the service, which redirects to our listener.
  auto authorize = BrowserGet(url);
  // The redirect is returned instead of followed, which lets the test send a forged answer before
  // the real one.
  ASSERT_EQ(authorize.status, 302);
  ASSERT_EQ(authorize.location.rfind(browser.RedirectUri() + "/?code=", 0), 0u) << authorize.location;

  // An answer with another state is refused and the login keeps waiting.
  std::string forged = authorize.location.substr(0, authorize.location.find("&state=")) + "&state=forged";
  // The forged address keeps the genuine code and changes just the state, so the state check alone
  // decides.
  EXPECT_EQ(BrowserGet(forged).status, 400);
  // Gives a wrongly accepted answer time to reach the callbacks before the test claims that
  // nothing happened.
  PumpFor(0.05);
  EXPECT_FALSE(Done());
  EXPECT_TRUE(browser.IsPending());

  // The real answer still works, which shows that the forged one neither used up the code nor
  // closed the listener.
  EXPECT_EQ(BrowserGet(authorize.location).status, 200);
  ASSERT_TRUE(PumpUntil([&] { return Done(); }));
  EXPECT_EQ(result_.successes, 1) << result_.error.message;
  EXPECT_TRUE(client->AccountFileExists());
  EXPECT_FALSE(browser.IsPending());

  struct stat st {};
  ASSERT_EQ(::stat(AccountPath().c_str(), &st), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions. The folder needs 0700
  // rather than 0600, because a directory cannot be entered without the execute bit.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(AccountPath().parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // The stored login works after a restart.
  client.reset();
  // The first client is gone, so the account file is the one place this login can come from.
  auto restarted = NewClient(MakeConfig());
  EXPECT_TRUE(restarted->AccountFileExists());
  Api api(*restarted);
  std::string name;
  api.GetAccount([&](const Account& a) { name = a.name; }, [](const ApiError&) {});
  // The error callback does nothing, so a failed request appears here as a wait that runs out.
  ASSERT_TRUE(PumpUntil([&] { return !name.empty(); }));
  EXPECT_EQ(name, "Tester");

  // Nothing secret reached the log.
  for (const auto& line : Log::Lines()) {
    EXPECT_EQ(line.text.find("-secret"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("code-"), std::string::npos) << line.text;
  }
}

TEST_F(LoginTest, RefusalOnTheServiceFailsTheLoginOnce) {
  auto client = NewClient(MakeConfig());
  Browser browser(*client, client->GetConfig());
  StartLogin(browser);
  ASSERT_EQ(opened_.size(), 1u);
  std::string url = opened_[0];
  // The refusal has to carry the state of this login to count, and the state is found in the
  // opened address. QueryValue expects the bare query, so everything up to the question mark is
  // cut off.
  std::string state = QueryValue(url.substr(url.find('?') + 1), "state");
  // The refusal is answered and fails the login in the same step: wait for
  // the failure, then read the page the browser got.
  auto page = BrowserGetAsync(browser.RedirectUri() + "/?error=access_denied&state=" + state);
  ASSERT_TRUE(PumpUntil([&] { return Done(); }, 120));
  // get blocks until the page has arrived, so it comes after the pump; called earlier, it would
  // stop the thread that has to answer.
  EXPECT_EQ(page.get().status, 200);
  EXPECT_EQ(result_.failures, 1);
  // The browser login reports the service's "access_denied" under its own code, whereas the device
  // flow passes that text through unchanged.
  EXPECT_EQ(result_.error.code, "LOGIN_REFUSED");
  EXPECT_FALSE(client->AccountFileExists());
  // The login is over, so a code typed afterwards is turned away.
  EXPECT_FALSE(browser.SendCode("late"));
}

TEST_F(LoginTest, TypedCodeIsTakenOnlyWhileALoginWaitsAndOnce) {
  auto client = NewClient(MakeConfig("oob"));
  // The "oob" redirect is enough to make a login manual; the manual_login setting is a second,
  // separate way.
  EXPECT_TRUE(client->GetConfig().IsManual());
  Browser browser(*client, client->GetConfig());
  EXPECT_FALSE(browser.SendCode("code-1"));  // no login under way

  StartLogin(browser);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_NE(opened_[0].find("redirect_uri=urn%3Aietf%3Awg%3Aoauth%3A2.0%3Aoob"), std::string::npos);
  auto page = BrowserGet(opened_[0]);  // the service shows the code
  ASSERT_EQ(page.status, 200);
  // Blanks are trimmed first, which leaves nothing here, and the next line is refused for its
  // control character. Neither attempt ends the login.
  EXPECT_FALSE(browser.SendCode("   "));
  EXPECT_FALSE(browser.SendCode("bad\x01code"));
  // The blanks and the line break around the code are removed. True means that the code was taken;
  // whether the login succeeds is reported later through the callbacks.
  EXPECT_TRUE(browser.SendCode("  " + page.body + "\n"));
  // Refused at once, before any pumping: taking a code closes the entry even though its exchange
  // is still under way.
  EXPECT_FALSE(browser.SendCode(page.body));  // once
  ASSERT_TRUE(PumpUntil([&] { return Done(); }));
  EXPECT_EQ(result_.successes, 1) << result_.error.message;
  EXPECT_TRUE(client->IsAuthorized());
}

TEST_F(LoginTest, AWrongCodeFailsTheLoginAndStoresNothing) {
  auto client = NewClient(MakeConfig("oob"));
  Browser browser(*client, client->GetConfig());
  StartLogin(browser);
  // Opening the page lets the fake start an authorization, as in a real login, before a code that
  // it did not show is typed.
  BrowserGet(opened_.at(0));
  // Taken, because only the form of a code can be checked here. The service refuses it during the
  // exchange, and its own error code reaches the callback below.
  EXPECT_TRUE(browser.SendCode("code-999"));
  ASSERT_TRUE(PumpUntil([&] { return Done(); }));
  EXPECT_EQ(result_.failures, 1);
  EXPECT_EQ(result_.error.code, "invalid_grant");
  EXPECT_FALSE(client->AccountFileExists());
  // Looks at the disk itself, apart from what the client says about it.
  EXPECT_FALSE(Files::Exists(AccountPath()));
}

TEST_F(LoginTest, DeviceFlowShowsTheUserCodeThenLogsIn) {
  test::FakeHub::Failures f;
  // The first polls are answered as still pending, so the client has to keep asking before it gets
  // its tokens.
  f.device_pending = 2;
  hub_.Script(f);
  auto client = NewClient(MakeConfig("loopback", true));
  // One list for all three callbacks records their sequence, so a success reported before the code
  // was shown would fail the comparison.
  std::vector<std::string> order;
  DeviceAuthorization shown;
  client->LoginWithDeviceFlow(
      [&](const DeviceAuthorization& d) {
        order.push_back("code");
        shown = d;
      },
      [&](const OAuthAccount&) { order.push_back("success"); }, [&](const ApiError&) { order.push_back("failure"); });
  EXPECT_TRUE(order.empty());  // never inside the call
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"code", "success"}));
  EXPECT_EQ(shown.user_code, "WDJBMJHT");
  EXPECT_EQ(shown.verification_uri, hub_.Base() + "/device");
  // The device code is what a client polls with to fetch the tokens, so the copy handed to the
  // display callback has it removed.
  EXPECT_TRUE(shown.device_code.empty());
  EXPECT_TRUE(client->AccountFileExists());
}

TEST_F(LoginTest, DeviceFlowFailsWhenDeniedOrNotConfigured) {
  test::FakeHub::Failures f;
  f.device_denied = true;
  hub_.Script(f);
  // Configured, the service is asked and denies the login after the code was shown. Not
  // configured, there is no code to show and the failure comes alone.
  for (bool configured : {true, false}) {
    auto client = NewClient(MakeConfig("loopback", configured));
    std::vector<std::string> order;
    ApiError error;
    client->LoginWithDeviceFlow([&](const DeviceAuthorization&) { order.push_back("code"); },
                                [&](const OAuthAccount&) { order.push_back("success"); },
                                [&](const ApiError& e) {
                                  order.push_back("failure");
                                  error = e;
                                });
    // Waits for the last event rather than the first, because the configured case reports "code"
    // before its failure.
    ASSERT_TRUE(PumpUntil([&] { return !order.empty() && order.back() == "failure"; })) << configured;
    std::vector<std::string> expected = {"failure"};
    if (configured) expected.insert(expected.begin(), "code");
    EXPECT_EQ(order, expected);
    EXPECT_EQ(error.code, configured ? "access_denied" : "NOT_CONFIGURED");
    EXPECT_FALSE(client->AccountFileExists());
  }
}

TEST_F(LoginTest, DamagedAccountFileIsRefusedAndLogsOut) {
  // Broken JSON, a value of the wrong type, missing fields and an empty file: all four must end in
  // the same logged-out state.
  for (std::string damaged : {"{not json", "{\"access_token\": 5}", "{}", ""}) {
    // No client has been created in this test yet, so the folder may not be there.
    std::filesystem::create_directories(AccountPath().parent_path());
    Files::WriteAtomic(AccountPath(), damaged, FileAccess::OwnerOnly);
    // Without this, the message from the previous round would satisfy the log check of the next
    // one.
    Log::Clear();
    auto client = NewClient(MakeConfig());
    // Reading the stored account happens while the client is created, so the damaged file is
    // already gone here, before any request.
    EXPECT_FALSE(client->AccountFileExists()) << damaged;
    EXPECT_FALSE(Files::Exists(AccountPath())) << damaged;
    EXPECT_TRUE(Log::Contains("damaged; logged out")) << damaged;
    ApiError error;
    Api api(*client);
    api.GetAccount([](const Account&) {}, [&](const ApiError& e) { error = e; });
    ASSERT_TRUE(PumpUntil([&] { return !error.code.empty(); }));
    // A client without a login answers with the same error as one whose login was refused, so
    // callers need just one way of handling both.
    EXPECT_EQ(error.code, kAuthorizedError);
  }
}

TEST_F(LoginTest, ReleaseForgetsTheAccount) {
  auto client = LoggedInClient();
  ASSERT_TRUE(client->AccountFileExists());
  client->ReleaseAuthorizedAccount();
  EXPECT_FALSE(client->AccountFileExists());
  EXPECT_FALSE(Files::Exists(AccountPath()));
  // A new client finds nothing either, so the account was removed from the disk and not just from
  // memory.
  EXPECT_FALSE(NewClient(MakeConfig())->AccountFileExists());
}

TEST(ServiceConfig, ParsesOurFormatAndRefusesTheRest) {
  Config c = ParseConfig(R"({"client_id": "abc", "client_secret": "s3cret", "manual_login": true})");
  EXPECT_EQ(c.client_id, "abc");
  EXPECT_EQ(c.client_secret.value_or(""), "s3cret");
  EXPECT_EQ(c.base_url, "https://hub.vroid.com");
  EXPECT_EQ(c.redirect, RedirectKind::Loopback);
  // The redirect is still the loopback one; manual_login alone makes this configuration manual.
  EXPECT_TRUE(c.IsManual());
  // The trailing slash is dropped, so that appending a path such as "/api/account" does not give a
  // double slash.
  EXPECT_EQ(ParseConfig(R"({"client_id": "abc", "base_url": "http://127.0.0.1:8080/"})").base_url,
            "http://127.0.0.1:8080");
  // An empty secret counts as no secret, not as a secret of length zero.
  EXPECT_FALSE(ParseConfig(R"({"client_id": "abc", "client_secret": ""})").client_secret.has_value());

  struct Case {
    const char* text;
    const char* message;
  };
  // Each text is matched as a part of the message, so the wording around it may change but the
  // named setting may not.
  for (const Case& k : std::vector<Case>{
           {"{\"client_id\": \"abc\"", "not valid JSON"},
           {"[]", "expected a JSON object"},
           {"{}", "\"client_id\" is missing"},
           {R"({"client_id": 7})", "\"client_id\" must be text"},
           {R"({"client_id": "a", "redirect": "deeplink"})", "\"redirect\""},
           {R"({"client_id": "a", "manual_login": "yes"})", "\"manual_login\""},
           {R"({"client_id": "a", "base_url": "http://hub.vroid.com"})", "must use https"},
           {R"({"client_id": "a", "base_url": "https://hub.vroid.com/api"})", "must be an origin"},
           {R"({"client_id": "a", "base_url": "https://user:pw@hub.vroid.com"})", "must be an origin"},
           {R"({"client_id": "a", "device_authorization_path": "oauth"})", "device_authorization_path"},
       }) {
    // Written as try and catch because the message is inspected; EXPECT_THROW would check the type
    // alone.
    try {
      ParseConfig(k.text);
      ADD_FAILURE() << k.text;
    } catch (const ConfigError& e) {
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << k.text << " -> " << e.what();
      // The message must not quote what the file contains. The first row is the one with this
      // client id, in text that the JSON parser rejects.
      EXPECT_EQ(std::string(e.what()).find("abc"), std::string::npos) << e.what();
    }
  }
}

TEST(ServiceConfig, CredentialFileIsReadFromTheDataFolder) {
  // Supplies the data folder that the credential path is built from, so it must exist before the
  // first lookup.
  test::AppFolders folders;
  // A missing file is an ordinary state and gives an empty optional; an oversized one, below,
  // throws.
  EXPECT_FALSE(ReadCredentialText().has_value());
  Files::WriteAtomic(CredentialPath(), R"({"client_id": "abc"})");
  EXPECT_EQ(CredentialPath(), folders.Data() / "credential.json");
  EXPECT_EQ(ParseConfig(ReadCredentialText().value()).client_id, "abc");
  // 70 * 1024 is 71680 bytes, more than the reader accepts.
  Files::WriteAtomic(CredentialPath(), std::string(70 * 1024, ' '));
  EXPECT_THROW(ReadCredentialText(), FileError);
}

TEST(ServicePkce, ChallengeIsTheBase64UrlSha256OfTheVerifier) {
  // RFC 7636 appendix B.
  EXPECT_EQ(PkceChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  std::string v = RandomUrlToken(32);
  // 32 bytes are 256 bits. At 6 bits a character that takes 42.67, rounded up to 43, with no
  // padding sign at the end.
  EXPECT_EQ(v.size(), 43u);
  EXPECT_NE(v, RandomUrlToken(32));
  EXPECT_EQ(v.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
}

}  // namespace
