/*
 * Answers a client's login, browsing and download requests from in-memory tables that the test
 * fills and inspects while the servers run. A login stores a code, the token route trades it for a
 * token pair, and the API routes look the access token up on each request. Those routes share one
 * order: record the request, apply a scripted failure, check the token, then answer. A download
 * goes from licence to redirect to the storage server, which finds the bytes by file name. Server
 * threads and the test share all of this state under one mutex.
 */
#pragma once
// A stand-in for VRoid Hub on 127.0.0.1: the OAuth endpoints (authorise,
// token with PKCE check, refresh, device flow), the account, the three model
// lists (three models each) in pages of the size asked for, model details,
// download licences with a 302 to a second server ("storage") that serves
// the model files and pictures, and scripted failures. Both servers run on
// their own threads until destroyed.
#include <httplib.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/json.h"

namespace tv::test {

// The route handlers capture `this`, so the object must stay where it was built; its mutex and
// threads rule out copying and moving anyway.
class FakeHub {
public:
  // The defaults leave all answers normal. The path fields are compared with the whole request
  // path, without the query, and act on the API routes alone: the OAuth and storage handlers do
  // not look at them.
  struct Failures {
    // Also hits tokens issued later, until Script is called again, whereas ExpireAccessTokens
    // affects just those already handed out.
    bool expire_tokens_on_use = false;  // every access token is refused (401)
    bool refuse_refresh = false;        // refresh_token grants are refused
    bool foreign_next = false;          // next links point at the storage server
    bool drop_download = false;         // storage cuts the body short
    std::string status500_path;         // this path answers 500
    std::string slow_path;              // this path answers after `slow_ms`
    int slow_ms = 0;
    std::string oversized_path;         // this path answers 5 MiB of JSON
    std::string malformed_path;         // this path answers text that is not JSON
    // Counted down by the token route: with 2, the first two polls are told to wait and the third
    // gets tokens.
    int device_pending = 0;             // device polls answered "authorization_pending"
    // Device polls are answered "access_denied". Checked before `device_pending`, so it wins when
    // both are set and the count stays as it is.
    bool device_denied = false;
    int page_size = 0;                  // pages hold at most this many models (0: as many as asked)
    std::string expire_after_path;      // once this path is answered, every token handed out so far
                                        // stops working (refresh tokens too)
  };

  FakeHub() {
    // sodium_init returns 1 when the library is already initialised, as with a second hub in one
    // process, so only a negative result is an error.
    if (sodium_init() < 0) throw std::runtime_error("sodium");
    Routes();
    // Routes are in place and both ports are bound before the threads start, so no request meets a
    // half-built server, and Base and StorageBase hold real ports once the constructor returns.
    // The system picks free ports, which lets several hubs run side by side.
    hub_port_ = hub_.bind_to_any_port("127.0.0.1");
    storage_port_ = storage_.bind_to_any_port("127.0.0.1");
    hub_thread_ = std::thread([this] { hub_.listen_after_bind(); });
    storage_thread_ = std::thread([this] { storage_.listen_after_bind(); });
    // A stop before a server listens would be lost and its thread never end.
    while (!hub_.is_running() || !storage_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeHub() {
    // Stopping makes both listen calls return, so the joins can end. The joins must come before
    // the members go: handlers use the tables, and destroying a joinable std::thread terminates
    // the program.
    hub_.stop();
    storage_.stop();
    hub_thread_.join();
    storage_thread_.join();
  }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(hub_port_); }
  std::string StorageBase() const { return "http://127.0.0.1:" + std::to_string(storage_port_); }
  static constexpr const char* kClientId = "test-client";

  void Script(const Failures& f) {
    std::lock_guard lock(m_);
    // Replaces the whole set, so a failure scripted earlier is gone unless it is set again in `f`.
    // A default Failures brings back normal answers.
    failures_ = f;
  }
  // The model file storage serves for `model_id` ("/files/{id}.vrm").
  void SetModelFile(const std::string& model_id, std::vector<uint8_t> bytes) {
    std::lock_guard lock(m_);
    files_[model_id + ".vrm"] = std::move(bytes);
  }
  // The picture storage serves for `id` ("/img/{id}.png": a portrait or
  // the user's icon).
  void SetPicture(const std::string& id, std::vector<uint8_t> bytes) {
    std::lock_guard lock(m_);
    files_[id + ".png"] = std::move(bytes);
  }
  // Storage answers requests for `id`'s file (model or picture) after `ms`.
  void SetStorageDelay(const std::string& id, int ms) {
    std::lock_guard lock(m_);
    // Keyed without the extension, so one entry delays both "mine-1.vrm" and "mine-1.png".
    storage_delay_ms_[id] = ms;
  }
  // A valid token pair, as after a login.
  std::pair<std::string, std::string> IssueTokens() {
    std::lock_guard lock(m_);
    return NewTokensLocked();
  }
  // The access tokens handed out so far stop working (refresh tokens still do).
  void ExpireAccessTokens() {
    std::lock_guard lock(m_);
    access_.clear();
  }
  // Requests seen per path (storage paths start with "storage:").
  int Count(const std::string& path) {
    std::lock_guard lock(m_);
    // A path not seen yet yields 0, as operator[] adds a zero entry. The key "refresh" holds the
    // number of refresh grants tried, refused ones included.
    return counts_[path];
  }
  // Whether any storage request carried an Authorization header.
  bool StorageSawAuthorization() {
    std::lock_guard lock(m_);
    return storage_saw_auth_;
  }
  // The bodies of every request the hub received (to check what was sent).
  std::vector<std::string> Bodies() {
    std::lock_guard lock(m_);
    // Returns a copy made under the lock, so the test can read it while requests keep coming.
    // Storage requests are not in it, because that handler does not call Seen.
    return bodies_;
  }

  // The model records of each list, in the service's order.
  static std::vector<std::string> ListIds(const std::string& list) {
    // The order matters: List pages through it and uses the last id of a page as the cursor for
    // the next.
    return {list + "-1", list + "-2", list + "-3"};
  }
  // Builds a record from the id alone and checks it against no list, so any id gives a model. It
  // reads nothing that `m_` guards, so handlers may call it with or without the lock.
  Json ModelJson(const std::string& id) const {
    return Json{{"id", id},
                {"name", "Model " + id},
                {"is_private", false},
                {"is_downloadable", true},
                {"portrait_image", {{"sq150", {{"url", StorageBase() + "/img/" + id + ".png"}, {"width", 150}}}}},
                {"license", {{"modification", "disallow"}, {"credit", "necessary"},
                             {"characterization_allowed_user", "everyone"}, {"personal_commercial_use", "profit"}}},
                {"heart_count", 3},
                {"published_at", nullptr},
                {"tags", Json::array({Json{{"name", "cute"}, {"locale", nullptr}}})},
                // The account's own models are the user's ("me"); the others another's.
                {"character", {{"id", "c-" + id}, {"name", "Character " + id},
                               {"user", id.rfind("mine", 0) == 0 ? Json{{"id", "me"}, {"name", "Tester"}}
                                                                 : Json{{"id", "owner"}, {"name", "Owner"}}}}},
                {"latest_character_model_version",
                 {{"id", "v1-" + id},
                  {"spec_version", "1.0"},
                  {"exporter_version", "Exporter 1"},
                  {"triangle_count", 1234},
                  {"material_count", 2},
                  {"materials", Json::array({Json{{"name", "Skin"}, {"extensions", {{"KHR_materials_unlit", Json::object()}}}},
                                             Json{{"name", "Hair"}}})},
                  {"vrm_meta", {{"avatarPermission", "everyone"}, {"commercialUsage", "personalProfit"}}}}}};
  }

private:
  // The S256 form of PKCE: SHA-256 of the verifier in URL-safe base64 without padding. The 32 hash
  // bytes become 43 characters and a terminating zero, which fit in `out`.
  static std::string Challenge(const std::string& verifier) {
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
    char out[64];
    sodium_bin2base64(out, sizeof out, hash, sizeof hash, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return out;
  }

  // The caller must hold `m_`. Locking here again would hang or worse, since std::mutex is not
  // recursive.
  std::pair<std::string, std::string> NewTokensLocked() {
    // Codes draw on the same counter, so a number is never used twice: after "code-1" the first
    // pair is "at-2-secret" and "rt-2-secret".
    ++serial_;
    std::string at = "at-" + std::to_string(serial_) + "-secret";
    std::string rt = "rt-" + std::to_string(serial_) + "-secret";
    access_.insert(at);
    refresh_.insert(rt);
    return {at, rt};
  }

  static void Send(httplib::Response& res, int status, const Json& j) {
    res.status = status;
    res.set_content(j.dump(), "application/json");
  }
  static Json OAuthError(const std::string& word) { return Json{{"error", word}, {"error_description", word}}; }

  // Takes the lock itself, so a handler must call it before locking `m_`. The hub's handlers do so
  // first, which means that refused and failed requests are counted too.
  void Seen(const httplib::Request& req) {
    std::lock_guard lock(m_);
    counts_[req.path]++;
    bodies_.push_back(req.body);
  }

  // Scripted failures shared by every API path; true when answered.
  bool Scripted(const httplib::Request& req, httplib::Response& res) {
    // Works on a copy so that the sleep below runs without the lock; otherwise one slow path would
    // hold up other requests and the test's own calls.
    Failures f;
    {
      std::lock_guard lock(m_);
      f = failures_;
    }
    // Only delays: unless the same path is also scripted to fail, the request goes on to its
    // normal answer.
    if (req.path == f.slow_path) std::this_thread::sleep_for(std::chrono::milliseconds(f.slow_ms));
    if (req.path == f.status500_path) {
      Send(res, 500, Json{{"error", {{"code", "INTERNAL"}, {"message", "Something broke"}, {"details", Json::object()}}}});
      return true;
    }
    if (req.path == f.oversized_path) {
      // 5 x 1,048,576 spaces and then "{}". Leading blanks are legal in JSON, so the body parses
      // and its size is the only thing unusual about it.
      res.set_content(std::string(5u << 20, ' ') + "{}", "application/json");
      return true;
    }
    if (req.path == f.malformed_path) {
      res.set_content("{\"data\": [", "application/json");
      return true;
    }
    return false;
  }

  // The bearer check of every API path; true when refused.
  bool Refused(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(m_);
    std::string auth = req.get_header_value("Authorization");
    // The prefix test comes first because substr(7) throws on a header shorter than that. A
    // missing or different X-Api-Version gets the same 401 as an unknown token.
    bool ok = auth.rfind("Bearer ", 0) == 0 && access_.count(auth.substr(7)) &&
              req.get_header_value("X-Api-Version") == "11" && !failures_.expire_tokens_on_use;
    if (ok) return false;
    Send(res, 401, Json{{"error", {{"code", "OAUTH_UNAUTHORIZED"}, {"message", "OAuth unauthorized"}, {"details", Json::object()}}}});
    return true;
  }

  // Registers one paged list route. With `staff` each entry is a pick that wraps the model under
  // "character_model"; otherwise the entries are the models themselves.
  void List(const std::string& path, const std::string& list, bool staff) {
    hub_.Get(path, [this, list, staff](const httplib::Request& req, httplib::Response& res) {
      Seen(req);
      // The scripted failure comes before the token check, so it is answered even to a request
      // without a valid token.
      if (Scripted(req, res) || Refused(req, res)) return;
      int count = req.has_param("count") ? std::stoi(req.get_param_value("count")) : 10;
      {
        std::lock_guard lock(m_);
        if (failures_.page_size > 0) count = std::min(count, failures_.page_size);
      }
      std::string after = req.get_param_value("max_id");
      auto ids = ListIds(list);
      size_t start = 0;
      // The page starts after the id named by max_id; an id not in the list leaves `start` at 0
      // and gives the first page again. With count=2 the first answer holds mine-1 and mine-2 and
      // links on with max_id=mine-2; the second starts at 2, holds mine-3 and has no next link.
      if (!after.empty())
        for (size_t i = 0; i < ids.size(); ++i)
          if (ids[i] == after) start = i + 1;
      Json data = Json::array();
      size_t end = std::min(ids.size(), start + static_cast<size_t>(count));
      for (size_t i = start; i < end; ++i)
        data.push_back(staff ? Json{{"id", "pick-" + ids[i]}, {"character_model", ModelJson(ids[i])}} : ModelJson(ids[i]));
      Json links = Json::object();
      if (end < ids.size()) {
        bool foreign;
        {
          std::lock_guard lock(m_);
          foreign = failures_.foreign_next;
        }
        std::string origin = foreign ? StorageBase() : Base();
        // Carries the count after the page_size limit, so following the link asks for pages of the
        // same size.
        links["next"] = {{"href", origin + req.path + "?count=" + std::to_string(count) + "&max_id=" + ids[end - 1]}};
      }
      Send(res, 200, Json{{"data", data}, {"_links", links}});
      Answered(req);
    });
  }

  // The scripted expiry after an answer.
  void Answered(const httplib::Request& req) {
    std::lock_guard lock(m_);
    if (req.path != failures_.expire_after_path) return;
    // Cleared so that the expiry happens once and tokens from a later login keep working. The
    // request that set it off has passed its token check already and still gets its full answer.
    failures_.expire_after_path.clear();
    access_.clear();
    refresh_.clear();
  }

  void Routes() {
    // Stands for a user who agrees at once: a well-formed request gets its code with no page in
    // between, and one lacking any of the checked parameters gets a 400.
    hub_.Get("/oauth/authorize", [this](const httplib::Request& req, httplib::Response& res) {
      Seen(req);
      if (req.get_param_value("client_id") != kClientId || req.get_param_value("response_type") != "code" ||
          req.get_param_value("code_challenge_method") != "S256" || req.get_param_value("state").empty() ||
          req.get_param_value("code_challenge").empty()) {
        res.status = 400;
        return;
      }
      std::string code, redirect = req.get_param_value("redirect_uri");
      {
        std::lock_guard lock(m_);
        code = "code-" + std::to_string(++serial_);
        // Kept for the token route, which hands out tokens only if the redirect is the same and
        // the verifier hashes to this challenge.
        codes_[code] = {req.get_param_value("code_challenge"), redirect};
      }
      // The out-of-band redirect has no address to return to, so the code itself is the body for
      // the client to pick up.
      if (redirect == "urn:ietf:wg:oauth:2.0:oob") {
        res.set_content(code, "text/plain");
        return;
      }
      res.status = 302;
      // The slash is added here, so a redirect of the form scheme, host and port is what fits. The
      // state goes back for the client to compare with the one it sent.
      res.set_header("Location", redirect + "/?code=" + code + "&state=" + req.get_param_value("state"));
    });

    hub_.Post("/oauth/token", [this](const httplib::Request& req, httplib::Response& res) {
      Seen(req);
      // Held for the whole handler, so looking up a code or refresh token and removing it is one
      // step, and two requests at once cannot both redeem it.
      std::lock_guard lock(m_);
      if (req.get_param_value("client_id") != kClientId) return Send(res, 401, OAuthError("invalid_client"));
      std::string grant = req.get_param_value("grant_type");
      std::pair<std::string, std::string> tokens;
      if (grant == "authorization_code") {
        auto it = codes_.find(req.get_param_value("code"));
        if (it == codes_.end() || it->second.redirect != req.get_param_value("redirect_uri") ||
            it->second.challenge != Challenge(req.get_param_value("code_verifier")))
          return Send(res, 400, OAuthError("invalid_grant"));
        // A code works once. It is removed only on success, so a try with a wrong verifier leaves
        // it usable.
        codes_.erase(it);
      } else if (grant == "refresh_token") {
        counts_["refresh"]++;
        // Erasing is also the check: it returns 0 for an unknown token. A refresh token thus works
        // once and is replaced by the one in the new pair. With refuse_refresh the erase is
        // skipped and the token survives.
        if (failures_.refuse_refresh || !refresh_.erase(req.get_param_value("refresh_token")))
          return Send(res, 400, OAuthError("invalid_grant"));
      } else if (grant == "urn:ietf:params:oauth:grant-type:device_code") {
        if (req.get_param_value("device_code") != "device-secret") return Send(res, 400, OAuthError("invalid_grant"));
        if (failures_.device_denied) return Send(res, 400, OAuthError("access_denied"));
        if (failures_.device_pending > 0) {
          failures_.device_pending--;
          return Send(res, 400, OAuthError("authorization_pending"));
        }
      } else {
        return Send(res, 400, OAuthError("unsupported_grant_type"));
      }
      // Reached by all three grants after their own checks. Earlier access tokens stay valid, and
      // the lifetime of 3600 is only reported: the hub has no clock that ends a token.
      tokens = NewTokensLocked();
      Send(res, 200, Json{{"access_token", tokens.first}, {"refresh_token", tokens.second},
                          {"token_type", "Bearer"}, {"expires_in", 3600}, {"scope", "default"}});
    });

    hub_.Post("/oauth/device_authorization", [this](const httplib::Request& req, httplib::Response& res) {
      Seen(req);
      if (req.get_param_value("client_id") != kClientId) return Send(res, 401, OAuthError("invalid_client"));
      // The interval of 0 lets a client poll again at once, so tests need not sit out a waiting
      // time.
      Send(res, 200, Json{{"device_code", "device-secret"}, {"user_code", "WDJBMJHT"},
                          {"verification_uri", Base() + "/device"}, {"expires_in", 600}, {"interval", 0}});
    });

    hub_.Get("/api/account", [this](const httplib::Request& req, httplib::Response& res) {
      Seen(req);
      if (Scripted(req, res) || Refused(req, res)) return;
      Send(res, 200, Json{{"data", {{"user_detail", {{"user", {{"id", "me"}, {"name", "Tester"},
                              {"icon", {{"sq170", {{"url", StorageBase() + "/img/me.png"}}}}}}}}}}}});
      Answered(req);
    });
    List("/api/account/character_models", "mine", false);
    List("/api/hearts", "hearts", false);
    List("/api/staff_picks", "picks", true);

    hub_.Get(R"(/api/character_models/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
      Seen(req);
      if (Scripted(req, res) || Refused(req, res)) return;
      Send(res, 200, Json{{"data", {{"character_model", ModelJson(req.matches[1])}}}});
      Answered(req);
    });

    hub_.Post("/api/download_licenses", [this](const httplib::Request& req, httplib::Response& res) {
      Seen(req);
      if (Scripted(req, res) || Refused(req, res)) return;
      // Parsing without exceptions gives a discarded value for a broken body. That is not an
      // object, so the id becomes empty and the answer is still a 200.
      Json body = Json::parse(req.body, nullptr, false);
      std::string id = body.is_object() && body.contains("character_model_id") ? body["character_model_id"].get<std::string>() : "";
      // The licence id contains the model id, so nothing has to be stored between requests:
      // "mine-1" gives "lic-mine-1", and the download route cuts "mine-1" out again.
      Send(res, 200, Json{{"data", {{"id", "lic-" + id}, {"character_model_id", id},
                                    {"character_model_version_id", "v1-" + id}}}});
    });

    hub_.Get(R"(/api/download_licenses/lic-([^/]+)/download)", [this](const httplib::Request& req, httplib::Response& res) {
      Seen(req);
      if (Scripted(req, res) || Refused(req, res)) return;
      res.status = 302;
      // The signature is in the query, which is not part of req.path, so storage counts the
      // request as "storage:/files/mine-1.vrm".
      res.set_header("Location", StorageBase() + "/files/" + std::string(req.matches[1]) + ".vrm?signature=presigned");
    });

    storage_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::vector<uint8_t> bytes;
      bool drop;
      int delay = 0;
      {
        // Everything needed is copied out in this block, so that neither the delay nor a slow
        // transfer keeps the lock. The count goes up before the lookup and includes requests
        // answered with 404.
        std::lock_guard lock(m_);
        counts_["storage:" + req.path]++;
        if (req.has_header("Authorization")) storage_saw_auth_ = true;
        drop = failures_.drop_download;
        // Only the last part of the path matters, so models and pictures share one table and the
        // extension keeps them apart.
        std::string name = req.path.substr(req.path.rfind('/') + 1);
        std::string id = name.substr(0, name.rfind('.'));
        auto it = files_.find(name);
        if (it == files_.end()) {
          res.status = 404;
          return;
        }
        bytes = it->second;
        if (auto d = storage_delay_ms_.find(id); d != storage_delay_ms_.end()) delay = d->second;
      }
      if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      // The provider runs after this handler has returned, so the bytes live in a shared pointer
      // that the lambda holds until the transfer ends.
      auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
      size_t total = shared->size();
      res.set_content_provider(total, "application/octet-stream",
                               [shared, drop](size_t offset, size_t length, httplib::DataSink& sink) {
                                 if (drop) {
                                   // Half the file, then the connection closes.
                                   sink.write(reinterpret_cast<const char*>(shared->data()), shared->size() / 2);
                                   // The full length has been announced, so returning false after
                                   // half the bytes leaves the client with a body that is visibly
                                   // too short.
                                   return false;
                                 }
                                 // Sends at most 16 KiB a call and is called again with a higher
                                 // offset: a file of 40 KiB goes out as 16, 16 and 8.
                                 size_t n = std::min<size_t>(length, 16 * 1024);
                                 sink.write(reinterpret_cast<const char*>(shared->data() + offset), n);
                                 return true;
                               });
    });
  }

  // What a code was issued for; both values must match when it is redeemed.
  struct CodeInfo {
    std::string challenge;
    std::string redirect;
  };
  httplib::Server hub_, storage_;
  int hub_port_ = 0, storage_port_ = 0;
  std::thread hub_thread_, storage_thread_;
  // Guards all the members below it, which both servers' threads and the test's thread touch.
  std::mutex m_;
  Failures failures_;
  std::map<std::string, CodeInfo> codes_;
  // Being in the set is what makes a token valid; expiring one means taking it out.
  std::set<std::string> access_, refresh_;
  std::map<std::string, std::vector<uint8_t>> files_;
  std::map<std::string, int> storage_delay_ms_;
  std::map<std::string, int> counts_;
  std::vector<std::string> bodies_;
  bool storage_saw_auth_ = false;
  int serial_ = 0;
};

}  // namespace tv::test
