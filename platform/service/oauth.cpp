/*
 * Obtains, stores and uses the login tokens for the service. A browser login with PKCE and a
 * device code login both end in StoreTokens, which replaces tokens_ and saves them to the account
 * file. SendAuthorized adds the access token to requests and renews it through Refresh when it is
 * about to expire or the server answers 401. Releasing the account raises generation_, so that
 * code exchanges and refreshes sent before it cannot bring the login back. Browser and the device
 * login each hold one login at a time, are driven by a frame ticker, and compare pointers to
 * ignore answers meant for an earlier login.
 */
#include "platform/service/oauth.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cctype>

#include "platform/app_services.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "platform/service/loopback.h"

namespace tv::service {
namespace {

// Body limit for token and device login answers, 65536 bytes; these are short JSON objects.
constexpr uint64_t kTokenAnswerBytes = 64 * 1024;

void EnsureSodium() {
  // sodium_init returns 0 the first time, 1 when already started and -1 on failure. The result is
  // kept, so after a failure each later call throws as well.
  static const bool ok = sodium_init() >= 0;
  if (!ok) throw PlatformError("The cryptography library could not start");
}

int64_t UnixNow() {
  using namespace std::chrono;
  // Wall clock time, because expires_at is saved to disk and must still mean something after a
  // restart.
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

double SteadyNow() {
  using namespace std::chrono;
  // For deadlines and poll times within one run; setting the system clock does not move it.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Base64Url(const unsigned char* data, size_t n) {
  // The length macro counts the terminating zero, which the resize below cuts off again: 32 bytes
  // need a buffer of 44 and give 43 characters.
  std::string out(sodium_base64_ENCODED_LEN(n, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(out.data(), out.size(), data, n, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  out.resize(std::strlen(out.c_str()));
  return out;
}

// Outside text shown in a message: printable ASCII, at most `max` characters.
std::string Clean(std::string_view text, size_t max) {
  std::string out;
  for (unsigned char c : text) {
    if (out.size() >= max) break;
    // Other bytes are dropped, not replaced, and do not count towards `max`: "a", a line break and
    // "b" become "ab". Text with no printable ASCII comes out empty.
    if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
  }
  return out;
}

// Accepts 0x21 to 0x7e, so no spaces or line breaks: a token that passes cannot start a new line
// in the Authorization header. Empty text is refused.
bool IsPrintableToken(std::string_view s, size_t max) {
  if (s.empty() || s.size() > max) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool SameSecret(const std::string& a, const std::string& b) {
  // The sizes must be compared first, since sodium_memcmp reads a.size() bytes from both. It takes
  // the same time wherever the first difference lies.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Gives a failure found locally the same form as one from the driver, so ErrorFromResponse passes
// its code and message on unchanged.
HttpResponse ErrorResponse(std::string code, std::string message) {
  HttpResponse r;
  r.error_code = std::move(code);
  r.error_message = std::move(message);
  return r;
}

HttpResponse AuthorizedErrorResponse() {
  return ErrorResponse(std::string(kAuthorizedError), "VRoid Hub no longer accepts this login. Please log in again.");
}

// The OAuth error word of a token-endpoint answer ("authorization_pending").
std::string OAuthErrorWord(const HttpResponse& r) {
  try {
    Json j = ParseJson(r.Text());
    if (j.is_object() && j.contains("error") && j["error"].is_string()) return Clean(j["error"].get<std::string>(), 64);
  } catch (const FormatError&) {
  }
  // Reached when the body is not JSON or has no error string; PollDevice takes the empty word as a
  // final failure.
  return {};
}

}  // namespace

ApiError MakeError(std::string code, std::string message) {
  ApiError e;
  e.code = std::move(code);
  e.message = std::move(message);
  return e;
}

// Tries the most specific source first: an error already set on the response, then an "error"
// object, then an OAuth error string, and last the bare status. A 503 with an HTML body ends as
// code "HTTP_503".
ApiError ErrorFromResponse(const HttpResponse& r) {
  if (!r.error_code.empty()) return MakeError(r.error_code, r.error_message);
  std::string status = std::to_string(r.status);
  try {
    Json j = ParseJson(r.Text());
    if (j.is_object() && j.contains("error")) {
      const Json& err = j["error"];
      if (err.is_object()) {
        ApiError e = ReadRecord<ApiError>(err);
        // An error object with neither code nor message says nothing useful, so it falls through
        // to the status error at the end.
        if (!e.code.empty() || !e.message.empty()) {
          e.code = e.code.empty() ? "HTTP_" + status : Clean(e.code, 64);
          e.message = e.message.empty() ? "VRoid Hub answered with status " + status + "." : Clean(e.message, 1000);
          if (!e.details.is_object()) e.details = Json::object();
          return e;
        }
      } else if (err.is_string()) {
        // An OAuth error: {"error": "invalid_grant", "error_description": "..."}.
        std::string word = Clean(err.get<std::string>(), 64);
        std::string text = "VRoid Hub refused the login (" + word + ").";
        // The server's description, when there is one, replaces the general sentence built above.
        if (auto d = j.find("error_description"); d != j.end() && d->is_string())
          text = Clean(d->get<std::string>(), 1000);
        return MakeError(word.empty() ? "HTTP_" + status : word, text);
      }
    }
  } catch (const FormatError&) {
  }
  return MakeError("HTTP_" + status, "VRoid Hub answered with status " + status + ".");
}

// Throws FormatError when the body is not a JSON object or has no "data", so callers must be ready
// to catch it. `whole` may be null; otherwise it receives the complete answer, and on a throw it
// is left untouched.
Json AnswerData(const HttpResponse& r, Json* whole) {
  Json j = ParseJson(r.Text());
  if (!j.is_object()) throw FormatError("the answer is not a JSON object");
  auto it = j.find("data");
  if (it == j.end()) throw FormatError("the answer has no \"data\"");
  // Copied, not referenced, because `it` points into `j`, which may be moved away on the next
  // line.
  Json data = *it;
  if (whole) *whole = std::move(j);
  return data;
}

// `bytes` counts random bytes, not characters: 16 give 22 characters and 32 give 43. The raw bytes
// are wiped before returning.
std::string RandomUrlToken(size_t bytes) {
  EnsureSodium();
  std::vector<unsigned char> b(bytes);
  randombytes_buf(b.data(), b.size());
  std::string out = Base64Url(b.data(), b.size());
  sodium_memzero(b.data(), b.size());
  return out;
}

// Hashes the verifier's text, not the random bytes it was made from. The 32-byte hash always gives
// 43 characters.
std::string PkceChallenge(std::string_view verifier) {
  EnsureSodium();
  unsigned char hash[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
  return Base64Url(hash, sizeof hash);
}

// ------------------------------------------------------------ OAuthClient

struct OAuthClient::DeviceLogin {
  std::string device_code;
  std::function<void(const OAuthAccount&)> on_success;
  ErrorCallback on_failure;
  // In SteadyNow seconds, as is next_poll.
  double deadline = 0;
  double next_poll = 0;
  // Seconds between polls; grows by 5 with each "slow_down".
  int64_t interval = 5;
  // True while a poll waits for its answer, so that later frames do not send another.
  bool polling = false;
  FrameTicker ticker;
};

OAuthClient::OAuthClient(Config config, std::shared_ptr<HttpDriver> driver, std::filesystem::path account_file)
    : config_(std::move(config)),
      driver_(std::move(driver)),
      file_(account_file.empty() ? AccountFile::DefaultPath() : std::move(account_file)) {
  tokens_ = file_.Load();
}

OAuthClient::~OAuthClient() = default;

// Answers from memory, not from the disk: it is also true when the tokens could not be saved.
bool OAuthClient::AccountFileExists() const { return tokens_.has_value(); }

void OAuthClient::ReleaseAuthorizedAccount() {
  tokens_.reset();
  file_.Remove();
  // Token requests in flight compare this number when they are answered, and refuse to store
  // tokens if it has changed.
  ++generation_;
  // Ends a device login without calling its callbacks; a late answer finds another device_ and is
  // ignored.
  device_.reset();
}

// For results known without a request: posting them lets the caller's function return before its
// callback runs.
void OAuthClient::Later(std::function<void()> fn) { MainQueue::Post(Guarded(life_, std::move(fn))); }

void OAuthClient::PostToken(std::vector<std::pair<std::string, std::string>> form, ResponseCallback done) {
  form.insert(form.begin(), {"client_id", config_.client_id});
  if (config_.client_secret) form.push_back({"client_secret", *config_.client_secret});
  HttpRequest r;
  r.method = "POST";
  r.url = config_.Url("/oauth/token");
  r.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
               {"Accept", "application/json"},
               {"X-Api-Version", std::string(kApiVersion)}};
  r.body = FormEncode(form);
  r.max_body_bytes = kTokenAnswerBytes;
  driver_->Send(std::move(r), Guarded(life_, std::move(done)));
}

// On success sets tokens_, saves them and fills `account`. On failure fills `error` and leaves the
// previous tokens in place.
bool OAuthClient::StoreTokens(const HttpResponse& resp, OAuthAccount& account, ApiError& error) {
  StoredTokens t;
  try {
    Json j = ParseJson(resp.Text());
    if (!j.is_object()) throw FormatError("not an object");
    auto text = [&](const char* key) -> std::string {
      auto it = j.find(key);
      // A missing or null field reads as empty; one of another type makes the whole answer
      // malformed.
      if (it == j.end() || it->is_null()) return {};
      if (!it->is_string()) throw FormatError(key);
      return it->get<std::string>();
    };
    t.access_token = text("access_token");
    t.refresh_token = text("refresh_token");
    t.token_type = text("token_type");
    t.scope = text("scope");
    // The access token is required, the refresh token optional, but one that is present must be
    // well formed too.
    if (!IsPrintableToken(t.access_token, 8192) ||
        (!t.refresh_token.empty() && !IsPrintableToken(t.refresh_token, 8192)))
      throw FormatError("access_token");
    if (auto it = j.find("expires_in"); it != j.end() && !it->is_null()) {
      if (!it->is_number_integer() && !it->is_number_unsigned()) throw FormatError("expires_in");
      int64_t s = it->get<int64_t>();
      // The cap of ten years (315360000 seconds) keeps a huge value from overflowing the sum; 3600
      // gives an expiry one hour from now. Zero or less leaves expires_at at its default.
      if (s > 0) t.expires_at = UnixNow() + std::min<int64_t>(s, int64_t{10} * 365 * 86400);
    }
  } catch (const FormatError&) {
    error = MakeError("MALFORMED_RESPONSE", "VRoid Hub's login answer could not be read.");
    return false;
  }
  if (t.token_type.empty()) t.token_type = "Bearer";
  // A refresh answer may leave out the refresh token when the old one stays in use. Without this
  // line the next refresh would have nothing to send.
  if (t.refresh_token.empty() && tokens_) t.refresh_token = tokens_->refresh_token;
  tokens_ = t;
  // A failed save is only logged: the login works for this run, but the file does not hold the new
  // tokens.
  try {
    file_.Save(t);
  } catch (const std::exception& e) {
    Log::Error(std::string("Could not store the VRoid Hub login: ") + e.what());
  }
  account = OAuthAccount{t.token_type, t.scope, t.expires_at};
  return true;
}

void OAuthClient::ExchangeCode(const std::string& code, const std::string& verifier, const std::string& redirect_uri,
                               std::function<void(const OAuthAccount&)> onSuccess, ErrorCallback onFailure) {
  uint64_t gen = generation_;
  PostToken({{"grant_type", "authorization_code"},
             {"code", code},
             {"code_verifier", verifier},
             {"redirect_uri", redirect_uri}},
            [this, gen, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](HttpResponse resp) {
              // The account was released while the code was being exchanged, so the tokens in the
              // answer are not stored.
              if (gen != generation_) return onFailure(MakeError("LOGIN_CANCELLED", "The login was cancelled."));
              if (!resp.Ok()) return onFailure(ErrorFromResponse(resp));
              OAuthAccount account;
              ApiError error;
              if (!StoreTokens(resp, account, error)) return onFailure(error);
              onSuccess(account);
            });
}

// Joins callers together: the first one sends the request, and those who come before its answer
// only wait for it. Several requests that meet a 401 at once therefore cost one refresh.
void OAuthClient::Refresh(std::function<void(const ApiError* error)> done) {
  refresh_waiters_.push_back(std::move(done));
  if (refresh_waiters_.size() > 1) return;
  auto finish = [this](const ApiError* error) {
    // The list is emptied before the waiters run, because one of them may call Refresh again. With
    // old entries still in it, that call would take a refresh to be under way and never send its
    // own.
    auto waiters = std::move(refresh_waiters_);
    refresh_waiters_.clear();
    for (auto& w : waiters) w(error);
  };
  if (!tokens_ || tokens_->refresh_token.empty()) {
    Later([finish] {
      ApiError e = ErrorFromResponse(AuthorizedErrorResponse());
      finish(&e);
    });
    return;
  }
  uint64_t gen = generation_;
  PostToken({{"grant_type", "refresh_token"}, {"refresh_token", tokens_->refresh_token}},
            [this, gen, finish](HttpResponse resp) {
              ApiError error;
              if (gen != generation_) {
                error = ErrorFromResponse(AuthorizedErrorResponse());
              } else if (!resp.error_code.empty()) {
                // A failure in the driver keeps its own code, so being offline is not reported as
                // a refused login.
                error = ErrorFromResponse(resp);
              } else if (!resp.Ok()) {
                error = ErrorFromResponse(AuthorizedErrorResponse());
              } else {
                OAuthAccount account;
                if (StoreTokens(resp, account, error)) return finish(nullptr);
              }
              finish(&error);
            });
}

void OAuthClient::SendAuthorized(HttpRequest request, ResponseCallback done) { Attempt(std::move(request), std::move(done), false); }

// `refreshed` is true on the second try and limits a request to one refresh. Without it, a server
// that keeps answering 401 would cause an endless loop.
void OAuthClient::Attempt(HttpRequest request, ResponseCallback done, bool refreshed) {
  if (!tokens_) {
    Later([done] { done(AuthorizedErrorResponse()); });
    return;
  }
  // The bearer token may go only to the origin of base_url, so this check comes before a refresh
  // or a send.
  if (!SameOrigin(request.url, config_.base_url)) {
    Later([done] { done(ErrorResponse("FORBIDDEN_URL", "Refused to send the login to another host.")); });
    return;
  }
  // Holds the request as the caller gave it, without the headers added below, so a second try does
  // not send them twice and picks up the new token.
  auto retry = [this, request, done](const ApiError* error) {
    if (!error) return Attempt(request, done, true);
    done(ErrorResponse(error->code, error->message));
  };
  // Counts as expired 30 seconds early, so the token does not run out on its way: with expires_at
  // 1000 it is renewed from 970 on. An expires_at of 0 means no known expiry, and then a 401
  // triggers the refresh.
  bool expired = tokens_->expires_at > 0 && tokens_->expires_at - 30 <= UnixNow();
  if (expired && !refreshed && !tokens_->refresh_token.empty()) {
    Refresh(retry);
    return;
  }
  HttpRequest r = request;
  r.headers.push_back({"Authorization", "Bearer " + tokens_->access_token});
  r.headers.push_back({"X-Api-Version", std::string(kApiVersion)});
  r.headers.push_back({"Accept", "application/json"});
  driver_->Send(std::move(r), Guarded(life_, [this, refreshed, retry, done](HttpResponse resp) {
                  if (resp.error_code.empty() && resp.status == 401) {
                    // tokens_ is tested again because the account may have been released while the
                    // request was under way.
                    if (!refreshed && tokens_ && !tokens_->refresh_token.empty()) return Refresh(retry);
                    return done(AuthorizedErrorResponse());
                  }
                  done(std::move(resp));
                }));
}

void OAuthClient::LoginWithDeviceFlow(std::function<void(const DeviceAuthorization&)> onUserCode,
                                      std::function<void(const OAuthAccount&)> onSuccess, ErrorCallback onFailure) {
  if (device_) {
    // Taken out before the reset, which drops the login that holds it.
    ErrorCallback old = std::move(device_->on_failure);
    device_.reset();
    Later([old] { old(MakeError("LOGIN_SUPERSEDED", "A newer login replaced this one.")); });
  }
  if (!config_.device_authorization_path) {
    Later([onFailure] {
      onFailure(MakeError("NOT_CONFIGURED", "The service configuration names no device login endpoint."));
    });
    return;
  }
  // Set before the request goes out, so a newer call can replace this login and the answer can be
  // matched to it.
  device_ = std::make_shared<DeviceLogin>();
  device_->on_success = std::move(onSuccess);
  device_->on_failure = std::move(onFailure);
  std::shared_ptr<DeviceLogin> login = device_;

  std::vector<std::pair<std::string, std::string>> form = {{"client_id", config_.client_id},
                                                          {"scope", config_.scope}};
  if (config_.client_secret) form.push_back({"client_secret", *config_.client_secret});
  HttpRequest r;
  r.method = "POST";
  r.url = config_.Url(*config_.device_authorization_path);
  r.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
               {"Accept", "application/json"},
               {"X-Api-Version", std::string(kApiVersion)}};
  r.body = FormEncode(form);
  r.max_body_bytes = kTokenAnswerBytes;
  // Call this only while device_ is the login concerned, since it reads the callback through it.
  // device_ is cleared before the callback runs, so the callback may start a new login.
  auto fail = [this](ApiError e) {
    ErrorCallback f = std::move(device_->on_failure);
    device_.reset();
    f(e);
  };
  driver_->Send(std::move(r), Guarded(life_, [this, login, fail, onUserCode](HttpResponse resp) {
                  if (device_ != login) return;
                  if (!resp.Ok()) return fail(ErrorFromResponse(resp));
                  DeviceAuthorization auth;
                  try {
                    Json j = ParseJson(resp.Text());
                    // Takes the fields either at the top level or wrapped in "data".
                    if (j.is_object() && j.contains("data") && j["data"].is_object()) j = j["data"];
                    auth = ReadRecord<DeviceAuthorization>(j);
                  } catch (const FormatError&) {
                    return fail(MakeError("MALFORMED_RESPONSE", "VRoid Hub's device login answer could not be read."));
                  }
                  // The device code is sent back with each poll, while the user code and address
                  // are for the user to see, so a malformed one ends the login here.
                  if (!IsPrintableToken(auth.device_code, 4096) || !IsPrintableToken(auth.user_code, 64) ||
                      !IsAllowedTransport(auth.verification_uri))
                    return fail(MakeError("MALFORMED_RESPONSE", "VRoid Hub's device login answer could not be read."));
                  login->device_code = auth.device_code;
                  login->interval = std::clamp<int64_t>(auth.interval, 0, 60);
                  double now = SteadyNow();
                  // A lifetime of 1800 seconds is used as it is, 7200 is cut to 3600, and zero or
                  // less becomes 900.
                  login->deadline = now + static_cast<double>(auth.expires_in > 0 ? std::min<int64_t>(auth.expires_in, 3600) : 900);
                  login->next_poll = now + static_cast<double>(login->interval);
                  // The login owns the ticker, so a strong pointer in the ticker's callback would
                  // form a cycle and neither would be freed.
                  std::weak_ptr<DeviceLogin> weak = login;
                  login->ticker = StartFrameTicker([this, weak] {
                    if (device_ != weak.lock()) return false;
                    PollDevice();
                    // Compared again because PollDevice may have finished the login or, through a
                    // callback, started another.
                    return device_ == weak.lock();
                  });
                  DeviceAuthorization shown = auth;
                  // The user needs only the user code and the address; the device code stays here
                  // for polling.
                  shown.device_code.clear();
                  onUserCode(shown);
                }));
}

// Runs once a frame, but sends only when no poll is in flight and next_poll has been reached. The
// deadline is likewise checked between polls, so an answer already on its way can still complete
// the login.
void OAuthClient::PollDevice() {
  std::shared_ptr<DeviceLogin> login = device_;
  if (!login || login->polling) return;
  auto fail = [this](ApiError e) {
    ErrorCallback f = std::move(device_->on_failure);
    device_.reset();
    f(e);
  };
  double now = SteadyNow();
  if (now > login->deadline) return fail(MakeError("TIMEOUT", "The device code expired before the login was confirmed."));
  if (now < login->next_poll) return;
  login->polling = true;
  PostToken({{"grant_type", "urn:ietf:params:oauth:grant-type:device_code"}, {"device_code", login->device_code}},
            [this, login, fail](HttpResponse resp) {
              if (device_ != login) return;
              login->polling = false;
              if (resp.Ok()) {
                OAuthAccount account;
                ApiError error;
                if (!StoreTokens(resp, account, error)) return fail(error);
                auto success = std::move(login->on_success);
                // Cleared before the callback, which may start another login.
                device_.reset();
                return success(account);
              }
              // A driver error carries no OAuth word, so it ends the login through the last line.
              std::string word = resp.error_code.empty() ? OAuthErrorWord(resp) : std::string();
              if (word == "authorization_pending" || word == "slow_down") {
                // The longer interval stays for the rest of the login: 5 becomes 10, then 15 after
                // a second "slow_down".
                if (word == "slow_down") login->interval += 5;
                // Counted from the answer rather than from the sending, so a slow server gets the
                // full pause.
                login->next_poll = SteadyNow() + static_cast<double>(login->interval);
                return;
              }
              fail(ErrorFromResponse(resp));
            });
}

// ---------------------------------------------------------------- Browser

struct Browser::Pending {
  // Kept here until the exchange; the authorize URL carries only its hash.
  std::string verifier;
  // Sent in the authorize URL and expected back with the answer, which ties that answer to this
  // login.
  std::string state;
  std::string redirect_uri;
  std::string authorize_url;
  // Null with the out-of-band redirect, and again once a code has been accepted.
  std::unique_ptr<LoopbackListener> listener;
  std::function<void(const OAuthAccount&)> on_success;
  ErrorCallback on_failure;
  double deadline = 0;
  // True once a code is being exchanged; Step and SendCode then do nothing, and the login deadline
  // no longer applies.
  bool exchanging = false;
};

Browser::Browser(OAuthClient& client, const Config& config) : client_(client), config_(config) {}

Browser::~Browser() = default;

bool Browser::IsPending() const { return pending_ != nullptr; }

// Calls neither callback; the answer to an exchange in flight finds another pending_ and is
// ignored.
void Browser::Cancel() {
  pending_.reset();
  ticker_.reset();
}

std::string Browser::AuthorizeUrl() const { return pending_ ? pending_->authorize_url : std::string(); }

std::string Browser::RedirectUri() const { return pending_ ? pending_->redirect_uri : std::string(); }

void Browser::Fail(ApiError error) {
  // Moved out before the callback runs, so IsPending is already false there and the callback may
  // call Login.
  auto p = std::move(pending_);
  ticker_.reset();
  if (p && p->on_failure) p->on_failure(error);
}

void Browser::Login(std::function<void(const OAuthAccount&)> onSuccess, ErrorCallback onFailure) {
  if (pending_) {
    ErrorCallback old = std::move(pending_->on_failure);
    Cancel();
    client_.Later([old] { old(MakeError("LOGIN_SUPERSEDED", "A newer login replaced this one.")); });
  }
  auto p = std::make_shared<Pending>();
  p->on_success = std::move(onSuccess);
  p->on_failure = std::move(onFailure);
  p->verifier = RandomUrlToken(32);
  p->state = RandomUrlToken(16);
  p->deadline = SteadyNow() + kLoginTimeoutSeconds;
  if (config_.redirect == RedirectKind::Loopback) {
    try {
      // Opened before the URL is built, because the redirect address needs the listener's port.
      p->listener = std::make_unique<LoopbackListener>();
    } catch (const PlatformError& e) {
      // pending_ is not set yet, so Fail would find no callback; the error is posted directly.
      ErrorCallback f = std::move(p->on_failure);
      std::string what = e.what();
      client_.Later([f, what] { f(MakeError("NETWORK_ERROR", what)); });
      return;
    }
    p->redirect_uri = "http://127.0.0.1:" + std::to_string(p->listener->Port());
  } else {
    // Nothing listens in this case: the user copies the code from the browser and it arrives
    // through SendCode.
    p->redirect_uri = std::string(kOutOfBandRedirect);
  }
  p->authorize_url = config_.Url("/oauth/authorize") + "?" +
                     FormEncode({{"response_type", "code"},
                                 {"client_id", config_.client_id},
                                 {"redirect_uri", p->redirect_uri},
                                 {"scope", config_.scope},
                                 {"state", p->state},
                                 {"code_challenge", PkceChallenge(p->verifier)},
                                 {"code_challenge_method", "S256"}});
  std::string url = p->authorize_url;
  pending_ = std::move(p);
  if (!AppServices::OpenURL(url)) {
    // Remembered because Cancel or a newer Login may come before the posted call, which must then
    // leave the present login alone.
    std::shared_ptr<Pending> login = pending_;
    client_.Later(Guarded(life_, [this, login] {
      if (pending_ == login)
        Fail(MakeError("BROWSER_ERROR", "Could not open the system browser for the VRoid Hub login."));
    }));
    return;
  }
  ticker_ = StartFrameTicker([this] { return Step(); });
}

// Returns whether the ticker should go on.
bool Browser::Step() {
  if (!pending_ || pending_->exchanging) return false;
  if (SteadyNow() > pending_->deadline) {
    Fail(MakeError("TIMEOUT", "The VRoid Hub login was not finished in time."));
    return false;
  }
  // Without a listener only the deadline is watched here.
  if (!pending_->listener) return true;
  std::string code;
  bool got = false;
  std::optional<ApiError> refused;
  // Refers into pending_, so neither Fail nor Complete may run inside the poll callback: Fail
  // drops the login and Complete its listener. The callback therefore only records the outcome,
  // which is acted on after Poll returns.
  const std::string& state = pending_->state;
  pending_->listener->Poll([&](std::string_view target) -> LoopbackListener::Answer {
    size_t q = target.find('?');
    std::string_view query = q == std::string_view::npos ? std::string_view() : target.substr(q + 1);
    std::string c = QueryValue(query, "code"), err = QueryValue(query, "error");
    // Other requests, such as a browser asking for its icon, get a 404 and the login keeps
    // waiting.
    if (c.empty() && err.empty()) return {404, "<p>Not found.</p>"};
    // One poll may bring several answers; the first valid one stands.
    if (got || refused) return {400, "<p>This login has already been answered.</p>"};
    // Checked before the error or the code is used. A wrong state gets an error page but does not
    // end the login, so a leftover tab from an earlier try cannot spoil it.
    if (!SameSecret(QueryValue(query, "state"), state))
      return {400, "<p>This answer does not belong to the login in progress. Please start the login again from Tolvane.</p>"};
    if (!err.empty()) {
      refused = MakeError("LOGIN_REFUSED", "VRoid Hub refused the login (" + Clean(err, 64) + ").");
      return {200, "<p>The login was cancelled. You can close this window.</p>"};
    }
    got = true;
    code = c;
    return {200, "<p>Tolvane is connected to VRoid Hub. You can close this window.</p>"};
  });
  if (refused) {
    Fail(*refused);
    return false;
  }
  if (got) {
    if (!IsPrintableToken(code, 1024)) {
      Fail(MakeError("LOGIN_REFUSED", "VRoid Hub's login answer could not be read."));
      return false;
    }
    Complete(code);
    return false;
  }
  return true;
}

// Returns false without ending the login when the text is unusable, so the user can try again.
// Surrounding blanks from pasting are removed; a blank inside is refused.
bool Browser::SendCode(std::string_view typed) {
  if (!pending_ || pending_->exchanging) return false;
  std::string_view code = Trim(typed);
  if (!IsPrintableToken(code, 1024)) return false;
  Complete(std::string(code));
  return true;
}

void Browser::Complete(const std::string& code) {
  std::shared_ptr<Pending> login = pending_;
  login->exchanging = true;
  // One accepted answer is enough, so the port is closed before the exchange.
  login->listener.reset();
  // The redirect address must be the one sent in the authorize URL, since OAuth has the server
  // compare the two.
  client_.ExchangeCode(
      code, login->verifier, login->redirect_uri, Guarded(life_, [this, login](const OAuthAccount& account) {
        if (pending_ != login) return;
        // Emptied before the callback, so that it sees no login pending and may start one.
        auto p = std::move(pending_);
        p->on_success(account);
      }),
      Guarded(life_, [this, login](const ApiError& error) {
        if (pending_ != login) return;
        Fail(error);
      }));
}

}  // namespace tv::service
