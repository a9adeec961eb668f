// Service requests against the fake service: the account, the three lists
// with paging, properties, token refresh and "AUTHORIZED_ERROR", where the
// token may go, and every scripted failure as an error record.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/common/service_fixture.h"

using namespace tv;
using namespace tv::service;

namespace {

// Each test gets a client that already holds a login and an Api on top of it, so a test starts at
// the request it is about. Requests complete while the fixture pumps, which Run hides behind a
// plain return value.
class ApiTest : public test::ServiceTest {
protected:
  // Waits for one of the callbacks; the error's code is empty on success.
  template <typename Start>
  ApiError Run(Start start) {
    // Start receives two callables: a plain completion, which the test calls after copying its
    // results out, and an error callback. Either one ends the wait, so a failing request returns
    // at once with its record.
    bool done = false;
    ApiError error;
    start([&] { done = true; }, [&](const ApiError& e) {
      error = e;
      done = true;
    });
    // Must come before the pump, since afterwards a synchronous callback could not be told from a
    // normal one. EXPECT is used because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_FALSE(done) << "callbacks never run inside the call";
    EXPECT_TRUE(PumpUntil([&] { return done; }));
    return error;
  }
  // Order matters: api_ binds to *client_, and members are built in declaration order and
  // destroyed in reverse, so the client exists before the Api and outlives it.
  std::unique_ptr<OAuthClient> client_ = LoggedInClient();
  Api api_{*client_};
};

// Keeps the order of the models, so comparing the result checks the sequence as well as the
// content.
std::vector<std::string> Ids(const std::vector<CharacterModel>& models) {
  std::vector<std::string> ids;
  for (const auto& m : models) ids.push_back(m.id);
  return ids;
}

TEST_F(ApiTest, EachListComesInTwoPagesFollowingTheNextLink) {
  using Models = std::vector<CharacterModel>;
  // Puts the three lists behind one signature so a single loop can drive them. Note that next
  // takes no page size: the second page is reached from the links alone.
  struct Case {
    std::string list;
    std::function<void(ListCallback<CharacterModel>, ErrorCallback)> first;
    std::function<void(const Links&, ListCallback<CharacterModel>, ErrorCallback)> next;
  };
  // Turns a callback for models into one for staff picks by pulling out each pick's model. The
  // callback is captured by value because the returned lambda runs long after unwrap's own
  // parameter is gone.
  auto unwrap = [](ListCallback<CharacterModel> cb) {
    return [cb](const std::vector<StaffPick>& picks, const Links& l) {
      Models m;
      for (const auto& p : picks) m.push_back(p.character_model);
      cb(m, l);
    };
  };
  // The account's models and the hearts share one call for the next page; staff picks carry a
  // different record and need their own.
  std::vector<Case> cases = {
      {"mine", [&](auto ok, auto err) { api_.GetAccountCharacterModels(2, ok, err); },
       [&](const Links& l, auto ok, auto err) { api_.GetNextCharacterModels(l, ok, err); }},
      {"hearts", [&](auto ok, auto err) { api_.GetHearts(2, ok, err); },
       [&](const Links& l, auto ok, auto err) { api_.GetNextCharacterModels(l, ok, err); }},
      {"picks", [&](auto ok, auto err) { api_.GetStaffPicks(2, unwrap(ok), err); },
       [&](const Links& l, auto ok, auto err) { api_.GetNextStaffPicks(l, unwrap(ok), err); }},
  };
  for (const Case& c : cases) {
    Models page1, page2;
    Links links1, links2;
    // The inner callback copies done, a parameter of the outer lambda that is gone when the answer
    // arrives. The pages and links are captured by reference because they live in the loop body,
    // past the end of Run.
    EXPECT_TRUE(Run([&](auto done, auto err) {
                  c.first([&, done](const Models& m, const Links& l) { page1 = m, links1 = l, done(); }, err);
                }).code.empty());
    // With a page size of 2 and the ids 0, 1, 2, the first page must hold 0 and 1 and the second
    // just 2.
    auto ids = test::FakeHub::ListIds(c.list);
    EXPECT_EQ(Ids(page1), (std::vector<std::string>{ids[0], ids[1]})) << c.list;
    // A fatal check, because the next step follows this link.
    ASSERT_TRUE(links1.HasNext()) << c.list;
    EXPECT_TRUE(Run([&](auto done, auto err) {
                  c.next(links1, [&, done](const Models& m, const Links& l) { page2 = m, links2 = l, done(); }, err);
                }).code.empty());
    EXPECT_EQ(Ids(page2), (std::vector<std::string>{ids[2]})) << c.list;
    // The missing link is how a caller learns that the last page has been reached.
    EXPECT_FALSE(links2.HasNext()) << c.list;
  }
}

TEST_F(ApiTest, ModelRecordsCarryWhatTheBrowserShows) {
  std::vector<CharacterModel> models;
  Run([&](auto done, auto err) {
    api_.GetHearts(1, [&, done](const std::vector<CharacterModel>& m, const Links&) { models = m, done(); }, err);
  });
  // Run's result is dropped above, so this also catches a failed request: models would still be
  // empty. It has to be fatal because the next line takes the first element.
  ASSERT_EQ(models.size(), 1u);
  const CharacterModel& m = models[0];
  EXPECT_EQ(m.name, "Model hearts-1");
  EXPECT_EQ(m.character.user.id, "owner");
  EXPECT_EQ(m.portrait_image.sq150.url, hub_.StorageBase() + "/img/hearts-1.png");
  EXPECT_EQ(m.SpecVersion(), "1.0");
  EXPECT_EQ(m.VersionId(), "v1-hearts-1");
  EXPECT_TRUE(m.published_at.empty());  // null
  ASSERT_TRUE(m.license.has_value());
  // The five fields hold five different values, so a field read from the wrong key shows up as a
  // mismatch.
  EXPECT_EQ(m.license->CanUseAvatar(), LicenseType::ok);
  EXPECT_EQ(m.license->CanModify(), LicenseType::ng);
  EXPECT_EQ(m.license->ShowCredit(), LicenseType::need);
  EXPECT_EQ(m.license->CanUsePersonalCommercial(), LicenseType::profit);
  EXPECT_EQ(m.license->CanRedistribute(), LicenseType::notset);
  // The same record is also read as a VRM 1.0 licence, whose questions differ: corporate use, for
  // instance, is an answer of its own here.
  VrmLicense10 l10 = m.LicenseVrm10();
  EXPECT_EQ(l10.CanUseAvatarByOtherUser(), LicenseType::ok);
  EXPECT_EQ(l10.CanUseCommercial(), LicenseType::profit);
  EXPECT_EQ(l10.CanUseCorporate(), LicenseType::ng);
  EXPECT_EQ(l10.ShowCredit(), LicenseType::need);  // the VRM 1.0 default
  EXPECT_EQ(l10.CanModify(), LicenseType::ng);

  CharacterModelProperty p;
  // Properties are a separate request by model id. As above, a failure is noticed through the
  // untouched default record.
  Run([&](auto done, auto err) {
    api_.GetCharacterModelsProperty("hearts-1", [&, done](const CharacterModelProperty& r) { p = r, done(); }, err);
  });
  EXPECT_EQ(p.id, "hearts-1");
  EXPECT_EQ(p.exporter_version, "Exporter 1");
  EXPECT_EQ(p.triangle_count, 1234);
  ASSERT_EQ(p.materials.size(), 2u);
  // One material with the unlit extension and one with none cover both answers of the extension
  // queries.
  EXPECT_TRUE(p.materials[0].HasUnlit());
  EXPECT_FALSE(p.materials[1].HasExtensions());
}

TEST_F(ApiTest, ANextLinkToAnotherHostIsRefusedWithoutARequest) {
  test::FakeHub::Failures f;
  // Makes the fake hand out a next link that points at its storage server instead of the service
  // itself.
  f.foreign_next = true;
  hub_.Script(f);
  Links links;
  Run([&](auto done, auto err) {
    api_.GetAccountCharacterModels(2, [&, done](const auto&, const Links& l) { links = l, done(); }, err);
  });
  // The list call itself succeeds and passes the foreign link on. The refusal comes when the link
  // is followed.
  ASSERT_TRUE(links.HasNext());
  // rfind with position 0 can match only at the start, so a result of 0 means that the link begins
  // with the storage address.
  ASSERT_EQ(links.next->href.rfind(hub_.StorageBase(), 0), 0u);
  ApiError e = Run([&](auto done, auto err) { api_.GetNextCharacterModels(links, [done](auto&, auto&) { done(); }, err); });
  EXPECT_EQ(e.code, "FORBIDDEN_URL");
  // Counts under "storage:" are requests that reached the storage server. Zero shows that the link
  // was refused before anything was sent, not after an answer came back.
  EXPECT_EQ(hub_.Count("storage:/api/account/character_models"), 0);
}

TEST_F(ApiTest, AnExpiredTokenIsRefreshedOnce) {
  // The client still holds the old token and learns of the expiry from the refused request. It
  // then refreshes and repeats the request, so the caller sees just the success.
  hub_.ExpireAccessTokens();
  std::string name;
  EXPECT_TRUE(Run([&](auto done, auto err) { api_.GetAccount([&, done](const Account& a) { name = a.name, done(); }, err); })
                  .code.empty());
  EXPECT_EQ(name, "Tester");
  EXPECT_EQ(hub_.Count("refresh"), 1);
  // The new tokens are stored: a restart uses them without refreshing.
  auto restarted = NewClient(MakeConfig());
  Api api(*restarted);
  EXPECT_TRUE(Run([&](auto done, auto err) { api.GetAccount([done](const Account&) { done(); }, err); }).code.empty());
  // The count is a running total: still 1 means that the restarted client added no refresh of its
  // own.
  EXPECT_EQ(hub_.Count("refresh"), 1);
}

TEST_F(ApiTest, ARefusedLoginAfterOneRefreshIsAnAuthorizedError) {
  struct Case {
    const char* name;
    bool refuse_refresh;
  };
  for (Case c : {Case{"refresh refused", true}, Case{"new token refused too", false}}) {
    test::FakeHub::Failures f;
    // Tokens are refused when used, a freshly issued one included, so a client that refreshed
    // after each refusal would loop.
    f.expire_tokens_on_use = true;
    f.refuse_refresh = c.refuse_refresh;
    hub_.Script(f);
    // The counters run on across both cases, so each case compares against its own starting
    // values. Both cases also share client_, so the second one needs the refused refresh of the
    // first to leave the client able to try again.
    int before = hub_.Count("refresh");
    int accounts = hub_.Count("/api/account");
    ApiError e = Run([&](auto done, auto err) { api_.GetAccount([done](const Account&) { done(); }, err); });
    EXPECT_EQ(e.code, kAuthorizedError) << c.name;
    EXPECT_FALSE(e.message.empty());
    EXPECT_EQ(hub_.Count("refresh") - before, 1) << c.name;
    // If the refresh is refused there is nothing to retry with, which leaves one account request.
    // If it succeeds, the request is repeated once with the new token, which makes two.
    EXPECT_EQ(hub_.Count("/api/account") - accounts, c.refuse_refresh ? 1 : 2) << c.name;
  }
}

TEST_F(ApiTest, ConcurrentRequestsShareOneRefresh) {
  hub_.ExpireAccessTokens();
  int ok = 0;
  // All three requests start before anything is pumped, so they all go out with the expired token.
  // Errors are ignored here; a failed request shows as ok staying below 3 until the wait gives up.
  for (int i = 0; i < 3; ++i) api_.GetAccount([&](const Account&) { ok++; }, [](const ApiError&) {});
  ASSERT_TRUE(PumpUntil([&] { return ok == 3; }));
  EXPECT_EQ(hub_.Count("refresh"), 1);
}

TEST_F(ApiTest, FailuresBecomeErrorRecords) {
  struct Case {
    const char* name;
    test::FakeHub::Failures script;
    const char* code;
    long timeout_ms;
  };
  test::FakeHub::Failures status500, slow, oversized, malformed;
  status500.status500_path = "/api/account";
  slow.slow_path = "/api/account";
  // Far above the 300 ms limit of the "slow" case, so the timeout comes first. The other cases get
  // 30000 ms, which keeps a timeout from hiding the error they expect.
  slow.slow_ms = 2000;
  oversized.oversized_path = "/api/account";
  malformed.malformed_path = "/api/account";
  for (const Case& c : {Case{"500", status500, "INTERNAL", 30000}, Case{"slow", slow, "TIMEOUT", 300},
                        Case{"oversized", oversized, "RESPONSE_TOO_LARGE", 30000},
                        Case{"malformed", malformed, "MALFORMED_RESPONSE", 30000}}) {
    // The limit belongs to the driver, so the driver is replaced before the client is created; the
    // fixture's own client_ and api_ are not used in this test.
    driver_ = std::make_shared<HttpDriver>(HttpDriver::Options{c.timeout_ms, 10000, 30});
    auto client = LoggedInClient();
    Api api(*client);
    hub_.Script(c.script);
    ApiError e = Run([&](auto done, auto err) { api.GetAccount([done](const Account&) { done(); }, err); });
    EXPECT_EQ(e.code, c.code) << c.name;
    EXPECT_FALSE(e.message.empty()) << c.name;
    // The request carried the access token in its header. Neither the log text nor the details of
    // the record may repeat it.
    EXPECT_EQ(ToLogText(e).find("Bearer"), std::string::npos);
    EXPECT_EQ(DumpJson(e.details).find("secret"), std::string::npos);
  }
  hub_.Script({});
}

TEST_F(ApiTest, ADroppedConnectionIsANetworkError) {
  // A service that reads the request and hangs up without answering.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so the system picks a free one. getsockname reads it back below, and it
  // goes into the base URL.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // Listening starts before the thread does, so a connection made before accept is reached waits
  // in the queue instead of being refused.
  ASSERT_EQ(::listen(fd, 1), 0);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // accept and recv block, so they need their own thread while the test thread pumps the client.
  std::thread hangup([fd] {
    int c = ::accept(fd, nullptr, nullptr);
    char buf[4096];
    ::recv(c, buf, sizeof buf, 0);
    ::close(c);
  });
  Config c = ParseConfig(Json{{"client_id", "x"}, {"base_url", "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port))}}.dump());
  // Called for its side effect: it leaves a stored account behind. The client built next reads
  // that file, so it has a login and really sends its request to the dropping server.
  LoggedInClient();
  OAuthClient other(c, driver_, AccountPath());
  Api api(other);
  ApiError e = Run([&](auto done, auto err) { api.GetAccount([done](const Account&) { done(); }, err); });
  // The thread must be finished before its listening socket is closed, and destroying a thread
  // that was not joined would end the program.
  hangup.join();
  ::close(fd);
  EXPECT_EQ(e.code, "NETWORK_ERROR");
  EXPECT_FALSE(e.message.empty());
}

TEST_F(ApiTest, TheTokenGoesOnlyToTheServiceOrigin) {
  HttpResponse resp;
  bool done = false;
  HttpRequest r;
  // The path is one the service does serve, so the origin is the only thing that can cause the
  // refusal.
  r.url = hub_.StorageBase() + "/api/account";
  client_->SendAuthorized(r, [&](HttpResponse x) { resp = std::move(x), done = true; });
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  // SendAuthorized has a single callback, so a refusal arrives as a response with an error code.
  EXPECT_EQ(resp.error_code, "FORBIDDEN_URL");
  EXPECT_FALSE(hub_.StorageSawAuthorization());
  EXPECT_EQ(hub_.Count("storage:/api/account"), 0);
}

TEST_F(ApiTest, CancelledAndOrphanedRequestsNeverCallBack) {
  bool called = false;
  auto id = driver_->Send(HttpRequest{"GET", hub_.Base() + "/api/account"}, [&](HttpResponse) { called = true; });
  // Cancelled before the first pump, so the answer cannot have been delivered yet.
  driver_->Cancel(id);
  {
    // The inner scope destroys the Api and its client while the request is under way. The flag
    // lives outside the scope, so a stray callback would still be recorded.
    auto client = LoggedInClient();
    Api api(*client);
    api.GetAccount([&](const Account&) { called = true; }, [&](const ApiError&) { called = true; });
  }
  // Silence has no event to wait for, so the test pumps for a fixed time in which a late callback
  // could show up.
  PumpFor(0.2);
  EXPECT_FALSE(called);
}

TEST(ServiceUrls, TransportAndOriginRules) {
  struct Case {
    const char* url;
    bool allowed;
  };
  for (Case c : {Case{"https://hub.vroid.com/api", true}, Case{"https://s3.example.com/x?sig=1", true},
                 Case{"http://127.0.0.1:8080/x", true}, Case{"http://hub.vroid.com/api", false},
                 Case{"http://localhost:8080/", false}, Case{"http://127.0.0.2/", false},
                 Case{"ftp://hub.vroid.com/", false}, Case{"file:///etc/passwd", false},
                 Case{"https://user:pw@hub.vroid.com/", false}, Case{"https://hub.vroid.com/a b", false},
                 Case{"/api/account", false}, Case{"", false}}) {
    EXPECT_EQ(IsAllowedTransport(c.url), c.allowed) << c.url;
  }
  // An origin is scheme, host and port. The host ignores case, and a missing port counts as 443
  // for https, so these two match.
  EXPECT_TRUE(SameOrigin("https://hub.vroid.com/a", "https://HUB.vroid.com:443/b?c"));
  // Comparing only the beginning of the host would accept this one.
  EXPECT_FALSE(SameOrigin("https://hub.vroid.com/a", "https://hub.vroid.com.evil.example/a"));
  EXPECT_FALSE(SameOrigin("https://hub.vroid.com/a", "http://hub.vroid.com/a"));
  EXPECT_FALSE(SameOrigin("http://127.0.0.1:1/a", "http://127.0.0.1:2/a"));
  EXPECT_EQ(QueryValue("code=a%2Fb+c&state=x", "code"), "a/b c");
  // The name must match as a whole: "codex" is skipped and the later "code" gives 2.
  EXPECT_EQ(QueryValue("codex=1&code=2", "code"), "2");
  // An incomplete escape is kept as it stands instead of being dropped or failing.
  EXPECT_EQ(QueryValue("code=%4", "code"), "%4");
  // Spaces are written as %20, although QueryValue reads a plus as a space too. The last letter
  // becomes its two UTF-8 bytes, C3 and A9.
  EXPECT_EQ(FormEncode({{"a b", "c&d=é"}}), "a%20b=c%26d%3D%C3%A9");
}

}  // namespace
