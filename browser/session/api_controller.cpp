/*
 * Runs the login state machine over one ApiModel and turns its states into renderers for the login
 * panels and the error line. LoginToVroidHub creates the single PendingLogin, StartLogin takes it
 * through the browser or device flow, and FetchAccount ends it by storing the account and calling
 * its waiters. Callbacks capture their login and do nothing once _pending points elsewhere, which
 * is how a superseded login is dropped. Renderers copy what they need from the model when they are
 * made, so a state change has to come before the renderer is built.
 */
#include "browser/session/api_controller.h"

#include "browser/views/panels.h"
#include "browser/views/translator.h"
#include "platform/log.h"
#include "platform/rich_text.h"

namespace tv::browser {

using State = ApiModel::State;
namespace key = ExampleViewKey;

std::string FormatUserCode(const std::string& code) {
  // Codes under three characters must leave here, because substr(3) throws std::out_of_range on
  // them; "AB" stays "AB".
  if (code.size() < 3) return code;
  return code.substr(0, 3) + " - " + code.substr(3);
}

namespace {

void Hide(BaseView* part) { SetShown(part, false); }

void ShowAccount(IconText* info, const std::string& name, const service::WebImage& icon) {
  // The name is empty while the session is authorised but its account has not been fetched yet;
  // the field then keeps what it showed before.
  if (!info || name.empty()) return;
  info->SetActive(true);
  info->Set(name, icon);
}

}  // namespace

// ---------------------------------------------------------------- renderers

LoginViewRenderer::LoginViewRenderer(const ApiModel& model)
    : _panelActive(model.Active), _authorizedState(model.AuthorizationState) {
  if (model.CurrentUser) {
    _currentUserName = model.CurrentUser->name;
    _currentUserIcon = model.CurrentUser->icon.sq170;
  }
}

void LoginViewRenderer::Rendering(CharacterModelRootView& root) const {
  Hide(root.ApiErrorMessage.Get());
  LoginView* view = root.loginView.Get();
  if (!view) return;
  // The panel is activated before its parts are filled, since a LoadImage starts no download while
  // its object is inactive; a panel that is to be hidden is still brought up to date first and
  // switched off at the end.
  if (_panelActive) view->SetActive(true);
  Button* connect = view->loginConnectButton.Get();
  Button* logout = view->logoutButton.Get();
  IconText* account = view->accountInfo.Get();
  LabelCodeField* code = view->codeField.Get();
  Button* login = view->loginButton.Get();
  Message* connectionFailure = view->connectionFailureMessageText.Get();
  Message* loginFailure = view->loginFailureMessageText.Get();
  auto hideAll = [&] {
    for (BaseView* part : std::initializer_list<BaseView*>{connect, logout, account, code, login, connectionFailure,
                                                           loginFailure})
      Hide(part);
  };
  switch (_authorizedState) {
    case State::AUTHORIZED:
      for (BaseView* part : std::initializer_list<BaseView*>{connect, code, login, connectionFailure, loginFailure})
        Hide(part);
      ShowCaptioned(logout, key::ViewLoginLogout);
      ShowAccount(account, _currentUserName, _currentUserIcon);
      break;
    case State::NOT_AUTHORIZED:
      hideAll();
      ShowCaptioned(connect, key::ViewLoginLoginConnect);
      break;
    case State::AUTHORIZATION_CODE_REQUESTED:
      hideAll();
      if (code) {
        code->SetActive(true);
        if (Message* label = code->Label.Get()) label->SetText(Translator::Lang().Get(key::ViewLoginAuthorizationCode));
      }
      ShowCaptioned(login, key::ViewLoginLogin);
      break;
    // StartLogin sets this state only in the device flow, which DeviceLoginViewRenderer draws, so
    // the parts stay as they are.
    case State::REQUEST_POOLED:
      break;
    case State::CONNECTION_FAILED:
      hideAll();
      ShowCaptioned(connect, key::ViewLoginLoginConnect);
      ShowCaptioned(connectionFailure, key::ViewLoginConnectionFailureMessage);
      break;
    case State::REQUEST_FAILED:
      hideAll();
      ShowCaptioned(connect, key::ViewLoginLoginConnect);
      ShowCaptioned(loginFailure, key::ViewLoginLoginFailureMessage);
      break;
  }
  if (!_panelActive) view->SetActive(false);
}

DeviceLoginViewRenderer::DeviceLoginViewRenderer(const ApiModel& model) : LoginViewRenderer(model) {
  if (model.DeviceAuthorization) {
    _verificationURI = model.DeviceAuthorization->verification_uri;
    _userCode = FormatUserCode(model.DeviceAuthorization->user_code);
  }
}

void DeviceLoginViewRenderer::Rendering(CharacterModelRootView& root) const {
  Hide(root.ApiErrorMessage.Get());
  DeviceLoginView* view = root.deviceLoginView.Get();
  if (!view) return;
  if (_panelActive) view->SetActive(true);
  Button* connect = view->loginConnectButton.Get();
  Button* logout = view->logoutButton.Get();
  IconText* account = view->accountInfo.Get();
  Message* connectionFailure = view->connectionFailureMessageText.Get();
  Message* loginFailure = view->loginFailureMessageText.Get();
  VerificationURIField* uri = view->verificationURIField.Get();
  UserCodeField* userCode = view->userCodeField.Get();
  auto hideAll = [&] {
    for (BaseView* part :
         std::initializer_list<BaseView*>{connect, logout, account, connectionFailure, loginFailure, uri, userCode})
      Hide(part);
  };
  switch (_authorizedState) {
    case State::AUTHORIZED:
      for (BaseView* part : std::initializer_list<BaseView*>{connect, connectionFailure, loginFailure, uri, userCode})
        Hide(part);
      ShowCaptioned(logout, key::ViewLoginLogout);
      ShowAccount(account, _currentUserName, _currentUserIcon);
      break;
    // Only the browser login path sets this state, and that path is drawn by LoginViewRenderer.
    case State::AUTHORIZATION_CODE_REQUESTED:
      break;
    case State::REQUEST_POOLED:
      hideAll();
      if (uri) {
        uri->SetActive(true);
        if (Message* d = uri->verificationURIDescription.Get())
          d->SetText(Translator::Lang().Get(key::ViewLoginVerificationURIDescription));
        // Text from the service is escaped so that any markup characters in it appear literally.
        if (Message* u = uri->verificationURI.Get()) u->SetText(EscapeRichText(_verificationURI));
      }
      if (userCode) {
        userCode->SetActive(true);
        if (Message* d = userCode->userCodeDescription.Get())
          d->SetText(Translator::Lang().Get(key::ViewLoginUserCodeDescription));
        if (Message* c = userCode->userCode.Get()) c->SetText(EscapeRichText(_userCode));
      }
      break;
    case State::NOT_AUTHORIZED:
    case State::CONNECTION_FAILED:
    case State::REQUEST_FAILED:
      hideAll();
      ShowCaptioned(connect, key::ViewLoginLoginConnect);
      if (_authorizedState == State::CONNECTION_FAILED)
        ShowCaptioned(connectionFailure, key::ViewLoginConnectionFailureMessage);
      if (_authorizedState == State::REQUEST_FAILED) ShowCaptioned(loginFailure, key::ViewLoginLoginFailureMessage);
      break;
  }
  // While the user still has to connect or enter the code, the plain login panel is hidden, so the
  // two panels do not show together.
  if (_authorizedState != State::AUTHORIZED && _authorizedState != State::AUTHORIZATION_CODE_REQUESTED)
    Hide(root.loginView.Get());
  if (!_panelActive) view->SetActive(false);
}

ApiErrorRenderer::ApiErrorRenderer(const ApplicationModel& model) : _errorFormat(model.ApiError) {
  if (_errorFormat) Log::Error(service::ToLogText(*_errorFormat));
}

void ApiErrorRenderer::Rendering(CharacterModelRootView& root) const {
  Message* line = root.ApiErrorMessage.Get();
  if (!line) return;
  line->SetActive(true);
  // Without an error the line is shown empty. The login renderers hide it at the start of their
  // own rendering, so an old message goes with the next login panel update.
  line->SetText(EscapeRichText(_errorFormat ? _errorFormat->message : std::string()));
}

// ---------------------------------------------------------------- controller

ApiController::ApiController(const service::Config& configuration, std::shared_ptr<service::HttpDriver> driver,
                             bool useDeviceFlow, std::filesystem::path accountFile)
    : _model(false),
      _oauthClient(std::make_unique<service::OAuthClient>(configuration, std::move(driver), std::move(accountFile))),
      _api(std::make_unique<service::Api>(*_oauthClient)),
      _browser(std::make_unique<service::Browser>(*_oauthClient, configuration)),
      _isManual(configuration.IsManual()),
      _useDeviceFlow(useDeviceFlow) {
  // _model is initialised before _oauthClient, so the client can only be asked about the account
  // file here. An existing file gives AUTHORIZED with no CurrentUser; the first LoginToVroidHub
  // then fetches the account.
  _model = ApiModel(_oauthClient->AccountFileExists());
}

ApiController::~ApiController() {
  // The client's objects go before the client.
  _browser.reset();
  _api.reset();
}

// Gives no id while the session is authorised but the account request has not been answered, so an
// empty result does not mean logged out.
std::optional<std::string> ApiController::GetLoggedInUserId() const {
  if (!_model.CurrentUser) return std::nullopt;
  return _model.CurrentUser->id;
}

std::unique_ptr<IRenderer> ApiController::SelectLoginViewRenderer(bool useDeviceFlow, const ApiModel& model) {
  if (useDeviceFlow) return std::make_unique<DeviceLoginViewRenderer>(model);
  return std::make_unique<LoginViewRenderer>(model);
}

// The renderer is a temporary that dies when onResponse returns, so the receiver has to apply it
// during the call and must not keep a reference.
void ApiController::Render(const PendingLogin& login) const {
  if (login.onResponse) login.onResponse(*SelectLoginViewRenderer(_useDeviceFlow, _model));
}

void ApiController::OpenLogin(const OnResponse& onResponse) {
  // The first opening while logged out renders the panel hidden, and later ones show it. An
  // opening while authorised shows the panel and does not use up the flag.
  if (!_model.IsAuthorized() && _isFirstOpenLogin) {
    _model.Active = false;
    _isFirstOpenLogin = false;
  } else {
    _model.Active = true;
  }
  onResponse(*SelectLoginViewRenderer(_useDeviceFlow, _model));
}

void ApiController::CloseLogin(const OnResponse& onResponse) {
  _model.Active = false;
  onResponse(*SelectLoginViewRenderer(_useDeviceFlow, _model));
}

// An authorised session is only rendered again. Otherwise a login starts whose waiter just writes
// a log line, as no request is waiting for the account.
void ApiController::Login(const OnResponse& onResponse) {
  if (_model.IsAuthorized()) {
    onResponse(*SelectLoginViewRenderer(_useDeviceFlow, _model));
    return;
  }
  LoginToVroidHub(onResponse, [](const service::Account&) { Log::Info("User LoggedIn Success."); }, 0);
}

void ApiController::Logout(const OnResponse& onResponse) {
  if (_model.IsAuthorized()) {
    // Dropped before Cancel, so that a callback of this login, even one run from within Cancel,
    // finds _pending changed and cannot restore the session.
    _pending.reset();
    _browser->Cancel();
    _oauthClient->ReleaseAuthorizedAccount();
    _model.ClearUserInfo();
  }
  onResponse(*SelectLoginViewRenderer(_useDeviceFlow, _model));
}

// Answers in one of three ways: it joins the login under way, calls onLoggedIn at once with the
// cached account, or starts a new login. A caller must therefore be ready for onLoggedIn to run
// before this returns. When the login fails, the waiters are not called; the failure arrives only
// as a renderer through onResponse.
void ApiController::LoginToVroidHub(const OnResponse& onResponse, OnLoggedIn onLoggedIn, int retryCount) {
  if (_pending) {
    // The latest caller's onResponse replaces the earlier one, so later panels and errors of this
    // login go to it alone, while the waiters of all callers are kept.
    _pending->onResponse = onResponse;
    _pending->waiters.push_back(std::move(onLoggedIn));
    return;
  }
  if (_model.IsAuthorized() && _model.CurrentUser) {
    // Copied because onLoggedIn may end the session, and ClearUserInfo would destroy the account
    // it is still reading.
    service::Account user = *_model.CurrentUser;
    _model.Active = false;
    onLoggedIn(user);
    return;
  }
  auto login = std::make_shared<PendingLogin>();
  login->onResponse = onResponse;
  login->waiters.push_back(std::move(onLoggedIn));
  // Set before StartLogin, since a callback may run at once and would be dropped if _pending did
  // not yet hold this login.
  _pending = login;
  StartLogin(login, retryCount);
}

void ApiController::StartLogin(std::shared_ptr<PendingLogin> login, int retryCount) {
  // With a stored login only the account is missing. Passing true lets FetchAccount start one
  // fresh login if the service refuses the stored one.
  if (_model.IsAuthorized()) return FetchAccount(login, retryCount, true);
  auto failed = [this, login](const service::ApiError&) {
    // Comparing pointers is enough: the captured login stays alive, so no newer PendingLogin can
    // have the same address.
    if (_pending != login) return;
    // Cleared before rendering, so that a login started from onResponse begins anew and does not
    // join the failed one.
    _pending.reset();
    if (!_model.IsAuthorized()) _model.AuthorizationState = State::CONNECTION_FAILED;
    Render(*login);
  };
  if (_useDeviceFlow) {
    _oauthClient->LoginWithDeviceFlow(
        [this, login](const service::DeviceAuthorization& authorization) {
          if (_pending != login) return;
          _model.DeviceAuthorization = authorization;
          _model.Active = true;
          _model.AuthorizationState = State::REQUEST_POOLED;
          Render(*login);
        },
        [this, login, retryCount](const service::OAuthAccount&) {
          if (_pending != login) return;
          _model.Active = false;
          // The session counts as authorised before its account is known; the panel closes now and
          // the waiters run only after FetchAccount succeeds.
          _model.AuthorizationState = State::AUTHORIZED;
          Render(*login);
          FetchAccount(login, retryCount, true);
        },
        failed);
    return;
  }
  // The code panel opens for a manual configuration or when no account file exists; otherwise the
  // browser login runs without showing it.
  if (_isManual || !_oauthClient->AccountFileExists()) {
    _model.Active = true;
    _model.AuthorizationState = State::AUTHORIZATION_CODE_REQUESTED;
    Render(*login);
  }
  _browser->Login(
      [this, login, retryCount](const service::OAuthAccount&) {
        if (_pending != login) return;
        _model.Active = false;
        _model.AuthorizationState = State::AUTHORIZED;
        Render(*login);
        // False here means that a refusal straight after a browser login is reported and does not
        // start another login.
        FetchAccount(login, retryCount, false);
      },
      failed);
}

// Fetches the account that completes the login. A refusal with kAuthorizedError restarts the login
// only when retrying is true and retryCount is 0: the restart passes 1, so a second refusal goes
// to the error line and the flow cannot loop.
void ApiController::FetchAccount(std::shared_ptr<PendingLogin> login, int retryCount, bool retrying) {
  GetAccountInfo(
      [this, login](const service::Account& account) {
        if (_pending != login) return;
        // Cleared before the waiters run, so a waiter that calls LoginToVroidHub takes the cached
        // account and does not append to the list being walked.
        _pending.reset();
        _model.CurrentUser = account;
        _model.Active = false;
        for (auto& waiter : login->waiters) waiter(account);
      },
      [this, login, retryCount, retrying](const service::ApiError& error) {
        if (_pending != login) return;
        if (retrying && error.code == service::kAuthorizedError && retryCount == 0) {
          // The session is cleared first because StartLogin would otherwise see it as authorised
          // and fetch with the refused login again. _pending stays set, so the waiters carry over
          // to the new attempt.
          _model.ClearUserInfo();
          _oauthClient->ReleaseAuthorizedAccount();
          StartLogin(login, retryCount + 1);
          return;
        }
        // Has to come before EndSessionOnAuthorizedError, which does nothing while a login is
        // pending. After other errors the session stays authorised without an account, and the
        // next action fetches it again.
        _pending.reset();
        EndSessionOnAuthorizedError(error);
        _model.ApiError = error;
        if (login->onResponse) login->onResponse(ApiErrorRenderer(_model));
      });
}

void ApiController::GetAccountInfo(OnLoggedIn onGetAccount, service::ErrorCallback onFailed) {
  if (_model.CurrentUser) {
    onGetAccount(*_model.CurrentUser);
    return;
  }
  _api->GetAccount(std::move(onGetAccount), std::move(onFailed));
}

void ApiController::SendAuthorizationCode(const std::string& code) {
  if (_browser) _browser->SendCode(code);
}

bool ApiController::EndSessionOnAuthorizedError(const service::ApiError& error) {
  // A pending login deals with its own refusal in FetchAccount, so an error from some other
  // request must not release the account underneath it.
  if (error.code != service::kAuthorizedError || !_model.IsAuthorized() || _pending) return false;
  _oauthClient->ReleaseAuthorizedAccount();
  _model.ClearUserInfo();
  Log::Info("The VRoid Hub login is no longer valid; the next action logs in again.");
  return true;
}

// This and the requests below hand their callbacks straight on. Nothing here inspects the error,
// so whoever receives it has to call EndSessionOnAuthorizedError for the session to end.
void ApiController::GetAccountCharacterModels(int count, service::ListCallback<service::CharacterModel> onSuccess,
                                              service::ErrorCallback onError) {
  _api->GetAccountCharacterModels(count, std::move(onSuccess), std::move(onError));
}

void ApiController::GetHearts(int count, service::ListCallback<service::CharacterModel> onSuccess,
                              service::ErrorCallback onError) {
  _api->GetHearts(count, std::move(onSuccess), std::move(onError));
}

void ApiController::GetStaffPicks(int count, service::ListCallback<service::StaffPick> onSuccess,
                                  service::ErrorCallback onError) {
  _api->GetStaffPicks(count, std::move(onSuccess), std::move(onError));
}

void ApiController::GetNextCharacterModels(const service::Links& links,
                                           service::ListCallback<service::CharacterModel> onSuccess,
                                           service::ErrorCallback onError) {
  _api->GetNextCharacterModels(links, std::move(onSuccess), std::move(onError));
}

void ApiController::GetNextStaffPicks(const service::Links& links, service::ListCallback<service::StaffPick> onSuccess,
                                      service::ErrorCallback onError) {
  _api->GetNextStaffPicks(links, std::move(onSuccess), std::move(onError));
}

void ApiController::GetCharacterModelsProperty(const std::string& modelId,
                                               std::function<void(const service::CharacterModelProperty&)> onSuccess,
                                               service::ErrorCallback onError) {
  _api->GetCharacterModelsProperty(modelId, std::move(onSuccess), std::move(onError));
}

void BaseController::CheckLogin(ApiController& api, const OnResponse& onResponse, OnLoggedIn onLoggedIn) {
  // Only renders the panel; the login itself starts in the next call, which may render again with
  // the panel opened.
  if (!api.IsAuthorized()) api.OpenLogin(onResponse);
  api.LoginToVroidHub(onResponse, std::move(onLoggedIn), 0);
}

}  // namespace tv::browser
