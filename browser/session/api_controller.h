#pragma once
// The session: the client's OAuth client, browser login and API object, the
// login state machine, the account (fetched once per session), logout, and
// the renderers of the login panels and the error line.
//
// One login is in flight at a time: calls that need a login while one is
// under way wait for it and are answered once with its account. Callbacks
// of a login that was superseded (by a logout) are dropped, and a failed
// login never leaves an authorised session. "AUTHORIZED_ERROR" from any
// request ends the session, so the next action logs in again.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/session/api_model.h"
#include "browser/views/views.h"
#include "platform/service/api.h"
#include "platform/service/config.h"
#include "platform/service/http.h"
#include "platform/service/oauth.h"

namespace tv::browser {

using OnLoggedIn = std::function<void(const service::Account&)>;

// "ABC - DEFG": a blank, a hyphen and a blank after the third character;
// shorter codes as they are.
std::string FormatUserCode(const std::string& code);

class LoginViewRenderer : public IRenderer {
public:
  explicit LoginViewRenderer(const ApiModel& model);
  void Rendering(CharacterModelRootView& root) const override;

protected:
  bool _panelActive;
  ApiModel::State _authorizedState;
  std::string _currentUserName;
  service::WebImage _currentUserIcon;
};

class DeviceLoginViewRenderer final : public LoginViewRenderer {
public:
  explicit DeviceLoginViewRenderer(const ApiModel& model);
  void Rendering(CharacterModelRootView& root) const override;

private:
  std::string _verificationURI;
  std::string _userCode;
};

// Shows the error's message in the root view's error line; logs the error
// when made.
class ApiErrorRenderer final : public IRenderer {
public:
  explicit ApiErrorRenderer(const ApplicationModel& model);
  void Rendering(CharacterModelRootView& root) const override;

private:
  std::optional<service::ApiError> _errorFormat;
};

class ApiController {
public:
  // `accountFile` empty: the client's default place.
  ApiController(const service::Config& configuration, std::shared_ptr<service::HttpDriver> driver,
                bool useDeviceFlow, std::filesystem::path accountFile = {});
  ~ApiController();
  ApiController(const ApiController&) = delete;
  ApiController& operator=(const ApiController&) = delete;

  bool IsAuthorized() const { return _model.IsAuthorized(); }
  std::optional<std::string> GetLoggedInUserId() const;
  service::OAuthClient& GetOAuthClient() { return *_oauthClient; }
  service::Api& GetDownloadLicensePublishable() { return *_api; }
  const ApiModel& Model() const { return _model; }
  // Whether a login (or the account request that ends it) is under way.
  bool LoginPending() const { return _pending != nullptr; }

  void OpenLogin(const OnResponse& onResponse);
  void CloseLogin(const OnResponse& onResponse);
  void Login(const OnResponse& onResponse);
  void Logout(const OnResponse& onResponse);
  void LoginToVroidHub(const OnResponse& onResponse, OnLoggedIn onLoggedIn, int retryCount);
  void GetAccountInfo(OnLoggedIn onGetAccount, service::ErrorCallback onFailed);
  void SendAuthorizationCode(const std::string& code);
  static std::unique_ptr<IRenderer> SelectLoginViewRenderer(bool useDeviceFlow, const ApiModel& model);

  // Service requests, passed through to the client's API object.
  void GetAccountCharacterModels(int count, service::ListCallback<service::CharacterModel> onSuccess,
                                 service::ErrorCallback onError);
  void GetHearts(int count, service::ListCallback<service::CharacterModel> onSuccess, service::ErrorCallback onError);
  void GetStaffPicks(int count, service::ListCallback<service::StaffPick> onSuccess, service::ErrorCallback onError);
  void GetNextCharacterModels(const service::Links& links, service::ListCallback<service::CharacterModel> onSuccess,
                              service::ErrorCallback onError);
  void GetNextStaffPicks(const service::Links& links, service::ListCallback<service::StaffPick> onSuccess,
                         service::ErrorCallback onError);
  void GetCharacterModelsProperty(const std::string& modelId,
                                  std::function<void(const service::CharacterModelProperty&)> onSuccess,
                                  service::ErrorCallback onError);

  // Ends an authorised session on "AUTHORIZED_ERROR" (the stored login is
  // released; the next action logs in again). True when it did.
  bool EndSessionOnAuthorizedError(const service::ApiError& error);

private:
  struct PendingLogin {
    OnResponse onResponse;
    std::vector<OnLoggedIn> waiters;
  };
  void StartLogin(std::shared_ptr<PendingLogin> login, int retryCount);
  void FetchAccount(std::shared_ptr<PendingLogin> login, int retryCount, bool retrying);
  void Render(const PendingLogin& login) const;

  ApiModel _model;
  std::unique_ptr<service::OAuthClient> _oauthClient;
  std::unique_ptr<service::Api> _api;
  std::unique_ptr<service::Browser> _browser;
  bool _isManual = false;
  bool _useDeviceFlow = false;
  bool _isFirstOpenLogin = true;
  std::shared_ptr<PendingLogin> _pending;
};

// Base of the model controllers: a login check before each request.
class BaseController {
public:
  virtual ~BaseController() = default;
  // Logged out: the login panel, then a login; the caller's request runs in
  // `onLoggedIn` once the account is known (at once when it is cached).
  static void CheckLogin(ApiController& api, const OnResponse& onResponse, OnLoggedIn onLoggedIn);
};

}  // namespace tv::browser
