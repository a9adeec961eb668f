// Downloading models against the fake service: licence, 302 to storage with
// no credentials, progress, the encrypted cache (hits, eviction, tampering)
// and failures; web pictures.
#include <sys/stat.h>

#include <fstream>

#include "platform/files.h"
#include "platform/image.h"
#include "platform/service/model_loader.h"
#include "platform/service/web_image.h"
#include "platform/vrm/vrm_instance.h"
#include "tests/common/service_fixture.h"
#include "tests/vrm/vrm_fixtures.h"

using namespace tv;
using namespace tv::service;

namespace {

// Runs the loader from the licence request to the finished scene object, with a cache in the
// test's own data folder. The fake's counters tell a download from a cache hit.
class ModelTest : public test::ServiceTest {
protected:
  // The base fixture goes first. All ids of the list then get the same model bytes, and the loader
  // starts with an empty cache limited to ten entries.
  void SetUp() override {
    ServiceTest::SetUp();
    vrm_ = test::MakeMiniVrm().Bytes();
    for (const auto& id : test::FakeHub::ListIds("hearts")) hub_.SetModelFile(id, vrm_);
    loader_.Initialize(client_->GetConfig(), api_, "app password", 10, CacheDir());
  }
  std::filesystem::path CacheDir() const { return folders_.Data() / "service" / "models"; }
  // Builds the record from the fake's own JSON without sending a request, so the counters stay
  // untouched.
  CharacterModel Model(const std::string& id) {
    return ReadRecord<CharacterModel>(hub_.ModelJson(id));
  }

  // Starts with no model and no error, so a test can tell which callback ran from the field that
  // changed.
  struct Outcome {
    SceneObject* model = nullptr;
    std::string error;
    std::vector<float> progress;
    bool done = false;
  };
  Outcome Load(const CharacterModel& m) {
    Outcome o;
    loader_.Load(
        m,
        [&](SceneObject* obj) {
          o.model = obj;
          o.done = true;
        },
        [&](float p) { o.progress.push_back(p); },
        [&](const ModelLoadError& e) {
          o.error = e.what();
          o.done = true;
        });
    // Holds for cache hits too: even when nothing has to be fetched, the result arrives while
    // pumping.
    EXPECT_FALSE(o.done);
    EXPECT_TRUE(PumpUntil([&] { return o.done; }));
    return o;
  }
  int StorageCount(const std::string& id) { return hub_.Count("storage:/files/" + id + ".vrm"); }

  std::vector<uint8_t> vrm_;
  // The loader uses the Api and the Api uses the client. Declared in this order, they are
  // destroyed from the loader back to the client.
  std::unique_ptr<OAuthClient> client_ = LoggedInClient();
  Api api_{*client_};
  ModelLoader loader_;
};

TEST_F(ModelTest, DownloadFollowsTheLicenceToStorageWithoutCredentialsThenHitsTheCache) {
  Outcome first = Load(Model("hearts-1"));
  ASSERT_NE(first.model, nullptr) << first.error;
  EXPECT_NE(first.model->GetComponent<VrmInstance>(), nullptr);
  EXPECT_EQ(hub_.Count("/api/download_licenses"), 1);
  EXPECT_EQ(StorageCount("hearts-1"), 1);
  // The licence answer redirects to storage, so the client must follow it without taking the
  // Authorization header along.
  EXPECT_FALSE(hub_.StorageSawAuthorization());
  ASSERT_FALSE(first.progress.empty());
  EXPECT_EQ(first.progress.back(), 1.0f);
  // Progress may repeat a value but not fall, and the next check allows 1.0 a single time, so it
  // can serve as the sign of completion.
  EXPECT_TRUE(std::is_sorted(first.progress.begin(), first.progress.end()));
  EXPECT_EQ(std::count(first.progress.begin(), first.progress.end(), 1.0f), 1);
  // The licence was asked for the model by id.
  bool asked = false;
  for (const auto& body : hub_.Bodies()) asked |= body == R"({"character_model_id":"hearts-1"})";
  EXPECT_TRUE(asked);

  // The cache holds it encrypted, owner-only.
  std::filesystem::path entry = loader_.Cache()->EntryPath("hearts-1", "v1-hearts-1");
  ASSERT_TRUE(Files::Exists(entry));
  auto stored = Files::ReadBytes(entry);
  // Searches the stored file for the first 64 bytes of the plain model; reaching the end means
  // they are not there in readable form.
  EXPECT_EQ(std::search(stored.begin(), stored.end(), vrm_.begin(), vrm_.begin() + 64), stored.end());
  struct stat st {};
  ASSERT_EQ(::stat(entry.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((CacheDir() / "cache.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  Outcome second = Load(Model("hearts-1"));
  ASSERT_NE(second.model, nullptr) << second.error;
  // Both counters stand where the first load left them, so a hit needs neither a download nor a
  // new licence.
  EXPECT_EQ(StorageCount("hearts-1"), 1);
  EXPECT_EQ(hub_.Count("/api/download_licenses"), 1);
  EXPECT_EQ(second.progress, std::vector<float>{1.0f});
}

TEST_F(ModelTest, ADamagedCacheEntryIsRefusedAndDownloadedAgain) {
  ASSERT_NE(Load(Model("hearts-1")).model, nullptr);
  std::filesystem::path entry = loader_.Cache()->EntryPath("hearts-1", "v1-hearts-1");
  std::vector<uint8_t> good = Files::ReadBytes(entry);
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  std::vector<Case> cases = {
      {"flipped byte", [](auto& b) { b[b.size() / 2] ^= 0x40; }},
      {"truncated", [](auto& b) { b.resize(b.size() - 20); }},
      {"cut at a chunk", [](auto& b) { b.resize(5 + 24 + 65536 + 17); }},
      {"empty", [](auto& b) { b.clear(); }},
  };
  // One download so far. Each damaged entry must cost exactly one more, so the four cases expect
  // 2, 3, 4 and 5.
  int downloads = StorageCount("hearts-1");
  for (const Case& c : cases) {
    // Damages a copy, so the cases do not add up.
    std::vector<uint8_t> bad = good;
    c.damage(bad);
    Files::WriteAtomic(entry, std::string_view(reinterpret_cast<const char*>(bad.data()), bad.size()));
    // The same loader still knows the entry, so the damage has to be noticed when the file is
    // read. The caller just gets a model.
    Outcome o = Load(Model("hearts-1"));
    ASSERT_NE(o.model, nullptr) << c.name << ": " << o.error;
    EXPECT_EQ(StorageCount("hearts-1"), ++downloads) << c.name;
    EXPECT_TRUE(Log::Contains("damaged or changed")) << c.name;
    // The fresh download replaced the entry.
    good = Files::ReadBytes(entry);
  }
  // An entry made with another password is refused too.
  ModelCache other(CacheDir(), "another password", 10);
  // Folder and key file are the same and only the password differs. The result is no value, not
  // wrongly decrypted bytes.
  EXPECT_FALSE(other.Find("hearts-1", "v1-hearts-1").has_value());
}

TEST_F(ModelTest, TheCacheKeepsTheTenMostRecentlyUsedModels) {
  ModelCache cache(folders_.Data() / "cache", "pw", 10);
  std::vector<uint8_t> bytes = {1, 2, 3};
  // Fills the cache exactly to its limit, with m0 as the oldest entry.
  for (int i = 0; i < 10; ++i) cache.Store("m" + std::to_string(i), "v1", bytes);
  ASSERT_TRUE(cache.Find("m0", "v1").has_value());  // m0 is now the most recent
  // The eleventh entry pushes one out. Because m0 was just read, the oldest is now m1, and its
  // file goes with it.
  cache.Store("m10", "v1", bytes);
  EXPECT_EQ(cache.Entries().size(), 10u);
  EXPECT_FALSE(cache.Contains("m1", "v1"));
  EXPECT_FALSE(Files::Exists(cache.EntryPath("m1", "v1")));
  EXPECT_TRUE(cache.Contains("m0", "v1"));
  // Entries are listed from the most to the least recently used.
  EXPECT_EQ(cache.Entries().front(), (std::pair<std::string, std::string>{"m10", "v1"}));
  // Another version of a model is another entry.
  EXPECT_FALSE(cache.Find("m0", "v2").has_value());

  // A restart keeps the entries and their order.
  ModelCache reopened(folders_.Data() / "cache", "pw", 10);
  EXPECT_EQ(reopened.Entries(), cache.Entries());
  EXPECT_EQ(reopened.Find("m5", "v1"), bytes);
  // Bodies of any size round-trip, chunk boundaries included.
  for (size_t n : {size_t{0}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{200000}}) {
    std::vector<uint8_t> body(n);
    for (size_t i = 0; i < n; ++i) body[i] = static_cast<uint8_t>(i * 7);
    // The size doubles as the version, so each body gets an entry of its own.
    reopened.Store("size", std::to_string(n), body);
    EXPECT_EQ(reopened.Find("size", std::to_string(n)), body) << n;
  }
}

TEST_F(ModelTest, ADroppedDownloadIsAnErrorAndCachesNothing) {
  test::FakeHub::Failures f;
  f.drop_download = true;
  hub_.Script(f);
  Outcome o = Load(Model("hearts-2"));
  EXPECT_EQ(o.model, nullptr);
  EXPECT_NE(o.error.find("could not be downloaded"), std::string::npos) << o.error;
  EXPECT_FALSE(loader_.Cache()->Contains("hearts-2", "v1-hearts-2"));
  // 1.0 is kept for a complete file, so a dropped transfer has to stay below it.
  for (float p : o.progress) EXPECT_LT(p, 1.0f);
}

TEST_F(ModelTest, ServiceAndFileFailuresReachTheErrorCallback) {
  test::FakeHub::Failures f;
  f.status500_path = "/api/download_licenses";
  hub_.Script(f);
  Outcome refused = Load(Model("hearts-1"));
  // The message sent by the service is passed on word for word.
  EXPECT_EQ(refused.error, "Something broke");
  hub_.Script({});

  // The download succeeds and reading the model fails, which gives a different message from a
  // failed download.
  hub_.SetModelFile("hearts-3", {'n', 'o', 't', ' ', 'v', 'r', 'm'});
  Outcome broken = Load(Model("hearts-3"));
  EXPECT_EQ(broken.model, nullptr);
  EXPECT_NE(broken.error.find("could not be loaded"), std::string::npos) << broken.error;

  // The record itself is valid, but no file was set for this id.
  Outcome unknown = Load(Model("nobody"));
  EXPECT_NE(unknown.error.find("could not be downloaded"), std::string::npos) << unknown.error;
}

TEST_F(ModelTest, WebPicturesComeWithoutCredentialsAndWithinBounds) {
  Image picture(3, 2, {10, 20, 30, 255});
  hub_.SetPicture("me", EncodePng(picture));
  // One pixel too wide but only one high: the data is tiny, so it is the side length that exceeds
  // the bound.
  Image big(WebImageDownloader::kMaxSide + 1, 1, {0, 0, 0, 255});
  hub_.SetPicture("big", EncodePng(big));
  WebImageDownloader images(driver_);
  struct Got {
    Image image;
    std::string error;
    bool done = false;
  };
  auto fetch = [&](const std::string& url) {
    Got g;
    images.Request(url, [&](Image i, std::string e) { g = {std::move(i), std::move(e), true}; });
    EXPECT_TRUE(PumpUntil([&] { return g.done; }));
    return g;
  };
  Got ok = fetch(hub_.StorageBase() + "/img/me.png");
  EXPECT_TRUE(ok.error.empty()) << ok.error;
  // PNG is lossless, so the picture must come back pixel for pixel.
  EXPECT_EQ(ok.image, picture);
  EXPECT_FALSE(hub_.StorageSawAuthorization());
  EXPECT_FALSE(fetch(hub_.StorageBase() + "/img/big.png").error.empty());
  EXPECT_FALSE(fetch(hub_.StorageBase() + "/img/missing.png").error.empty());
  EXPECT_FALSE(fetch("http://example.com/a.png").error.empty());

  bool called = false;
  // This address loaded without trouble above, so silence now can only come from the cancellation.
  uint64_t id = images.Request(hub_.StorageBase() + "/img/me.png", [&](Image, std::string) { called = true; });
  images.Cancel(id);
  PumpFor(0.1);
  EXPECT_FALSE(called);
}

}  // namespace
