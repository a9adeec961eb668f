#pragma once
// The avatar service's OAuth 2.0 client: the stored login, token exchange and
// refresh, authorised requests, the device-code login, and the browser login
// (authorisation code with PKCE S256 and a checked `state`).
//
// Every callback runs on the main thread in a later frame than the call that
// started it, exactly once per operation, and never after its object is
// destroyed. Tokens, codes and verifiers are never logged or put in errors.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/service/account_file.h"
#include "platform/service/config.h"
#include "platform/service/http.h"
#include "platform/service/records.h"

namespace tv::service {

using ErrorCallback = std::function<void(const ApiError& error)>;

// A transport failure or a non-2xx answer as an error record: the service's
// {"error": {code, message, details}} when it sent one, else ours.
ApiError ErrorFromResponse(const HttpResponse& response);
ApiError MakeError(std::string code, std::string message);
// The "data" member of a 2xx JSON answer; FormatError when the answer is not
// a JSON object with one.
Json AnswerData(const HttpResponse& response, Json* whole = nullptr);

// Random bytes as base64url text without padding.
std::string RandomUrlToken(size_t bytes);
// BASE64URL(SHA-256(verifier)), the S256 code challenge.
std::string PkceChallenge(std::string_view verifier);

// The client outlives the Browser, Api and ModelLoader made from it.
class OAuthClient {
public:
  // The driver is shared with whoever made it; the stored login is read from
  // `account_file` (default: AccountFile::DefaultPath()).
  OAuthClient(Config config, std::shared_ptr<HttpDriver> driver, std::filesystem::path account_file = {});
  ~OAuthClient();
  OAuthClient(const OAuthClient&) = delete;
  OAuthClient& operator=(const OAuthClient&) = delete;

  const Config& GetConfig() const { return config_; }
  HttpDriver& Driver() { return *driver_; }

  // An authorised account is stored on this device.
  bool AccountFileExists() const;
  bool IsAuthorized() const { return tokens_.has_value(); }
  // Forgets the stored account (memory and file); a device login under way
  // ends without calling its callbacks, a code exchange under way fails.
  void ReleaseAuthorizedAccount();

  // Device-code login (RFC 8628): `onUserCode` first, then one of the others.
  void LoginWithDeviceFlow(std::function<void(const DeviceAuthorization&)> onUserCode,
                           std::function<void(const OAuthAccount&)> onSuccess, ErrorCallback onFailure);

  // Trades an authorisation code for tokens and stores them.
  void ExchangeCode(const std::string& code, const std::string& verifier, const std::string& redirect_uri,
                    std::function<void(const OAuthAccount&)> onSuccess, ErrorCallback onFailure);

  // Sends a request to the service with the bearer token. Only URLs of the
  // configured base origin are accepted. A refused token (401) or an expired
  // one is refreshed once; a second refusal, a failed refresh or no stored
  // login answers "AUTHORIZED_ERROR". Transport failures arrive as responses
  // with an error code, as from the driver.
  using ResponseCallback = std::function<void(HttpResponse response)>;
  void SendAuthorized(HttpRequest request, ResponseCallback done);

  // Runs `fn` on the main thread in a later frame, unless this client is gone.
  void Later(std::function<void()> fn);

private:
  struct DeviceLogin;
  void Attempt(HttpRequest request, ResponseCallback done, bool refreshed);
  void Refresh(std::function<void(const ApiError* error)> done);
  void PostToken(std::vector<std::pair<std::string, std::string>> form, ResponseCallback done);
  bool StoreTokens(const HttpResponse& response, OAuthAccount& account, ApiError& error);
  void PollDevice();

  Config config_;
  std::shared_ptr<HttpDriver> driver_;
  AccountFile file_;
  std::optional<StoredTokens> tokens_;
  std::vector<std::function<void(const ApiError*)>> refresh_waiters_;
  uint64_t generation_ = 0;  // bumped by release: answers of older logins are dropped
  std::shared_ptr<DeviceLogin> device_;  // callbacks hold it, so a newer login never shares its address
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The browser login: opens the service's authorisation page in the system
// browser and completes on the redirect to the loopback listener (when the
// configuration asks for it) or on a typed code, whichever comes first.
class Browser {
public:
  Browser(OAuthClient& client, const Config& config);
  ~Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  // Starts a login; one already under way fails first ("LOGIN_SUPERSEDED").
  void Login(std::function<void(const OAuthAccount&)> onSuccess, ErrorCallback onFailure);
  // A code the user typed: taken only while a login waits for one, once;
  // trimmed; refused when empty, longer than 1024 or not printable ASCII.
  bool SendCode(std::string_view code);
  bool IsPending() const;
  // Ends a login under way without calling its callbacks.
  void Cancel();
  // The authorisation page of the login under way ("" when none).
  std::string AuthorizeUrl() const;
  // The loopback redirect of the login under way ("" when none).
  std::string RedirectUri() const;

  // How long a login waits for the user.
  static constexpr int kLoginTimeoutSeconds = 600;

private:
  struct Pending;
  void Complete(const std::string& code);
  void Fail(ApiError error);
  bool Step();

  OAuthClient& client_;
  Config config_;
  std::shared_ptr<Pending> pending_;
  FrameTicker ticker_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace tv::service
