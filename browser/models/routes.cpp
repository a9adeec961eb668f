/*
 * Builds the browser's parts at start and forwards each user action to the controller in charge.
 * Start reads the settings, makes the API client and the loader, then the controllers that hold
 * references to them; a failure in the settings, client or loader turns the browser off with a
 * stored reason. Actions pass Ready first, and most hand over a Response callback through which
 * renderers reach the root view.
 */
#include "browser/models/routes.h"

#include "browser/views/panels.h"
#include "platform/log.h"
#include "platform/rich_text.h"

namespace tv::browser {

namespace {

// The gaps after "in" and after "the" are no-break spaces.
constexpr const char* kMissingConfig =
    "You have to place the credential.json.bytes in\u00A0any of the\u00A0Resources folders";

}  // namespace

Routes::Routes() = default;
// Scene settings are copied; controllers are made at start.
Routes::Routes(const Routes& o)
    : Component(o),
      _rootView(o._rootView),
      _appPassword(o._appPassword),
      _useDeviceFlow(o._useDeviceFlow),
      _eventHandler(o._eventHandler) {}

Routes::~Routes() {
  // The client's work stops before the controllers it answers go.
  _modelLoader.reset();
  _apiController.reset();
}

// Fails in two ways: a missing text throws MissingResourceError, which Start logs, while a parse
// failure is logged here and thrown on.
service::Config Routes::LoadConfigFromTextAsset() {
  std::optional<std::string> text = service::ReadCredentialText();
  if (!text) throw MissingResourceError(kMissingConfig);
  try {
    return service::ParseConfig(*text);
  } catch (const service::ConfigError& e) {
    // The reason names the member at fault, never the file's content.
    Log::Error(std::string("Could not parse textAsset: ") + e.what());
    // Rethrows the same exception, so Start still catches it as a ConfigError.
    throw;
  }
}

// The stored reason ends with the credential path on a line of its own, so the reader sees which
// file is concerned. Start calls this before it makes any controller that refers to the API
// client, so dropping the client leaves no reference behind.
void Routes::Disable(const std::string& why) {
  _disabled = true;
  _disabledReason = why + "\n(" + service::CredentialPath().string() + ")";
  _apiController.reset();
}

bool Routes::Ready() {
  if (Enabled()) return true;
  // Off: the reason stands in the error line, and nothing else happens.
  if (CharacterModelRootView* root = _rootView.Get())
    if (Message* line = root->ApiErrorMessage.Get(); line && !_disabledReason.empty()) {
      // The reason can hold a file path or exception text, so it is escaped before it goes into a
      // rich text line.
      line->SetText(EscapeRichText(_disabledReason));
      line->SetActive(true);
    }
  return false;
}

void Routes::Start() {
  service::Config configuration;
  try {
    configuration = LoadConfigFromTextAsset();
  } catch (const MissingResourceError& e) {
    Log::Error(e.what());
    return Disable(e.what());
  } catch (const service::ConfigError& e) {
    // Not logged here, because LoadConfigFromTextAsset has already done so.
    return Disable(std::string("Could not parse textAsset: ") + e.what());
  } catch (const std::exception& e) {
    Log::Error(std::string("The VRoid Hub settings could not be read: ") + e.what());
    return Disable(e.what());
  }
  // Both objects are built in locals and moved into the members only once the loader is
  // initialized. If a step throws, the members haven't been touched, and the loader is destroyed
  // before the client, in reverse order of creation.
  try {
    _driver = std::make_shared<service::HttpDriver>();
    auto api = std::make_unique<ApiController>(configuration, _driver, _useDeviceFlow);
    auto loader = std::make_unique<service::ModelLoader>();
    loader->Initialize(configuration, api->GetDownloadLicensePublishable(), _appPassword, 10);
    _apiController = std::move(api);
    _modelLoader = std::move(loader);
  } catch (const std::exception& e) {
    Log::Error(std::string("The VRoid Hub browser cannot start: ") + e.what());
    _modelLoader.reset();
    return Disable(e.what());
  }
  // The order matters, because controllers take references to earlier ones: the property
  // controller must exist before the loaded-model controller, and the list, download and
  // loaded-model controllers before the detail controller.
  _characterModelsController = std::make_unique<CharacterModelsController>(*_apiController);
  _characterModelDownloadController = std::make_unique<CharacterModelDownloadController>();
  _characterModelPropertyController = std::make_unique<CharacterModelPropertyController>(*_apiController);
  // The handler is read once, here. If none is set, the controller gets null and destroys each
  // model it is given.
  _loadedCharacterModelController =
      std::make_unique<LoadedCharacterModelController>(*_characterModelPropertyController, _eventHandler.Get());
  _characterModelDetailController = std::make_unique<CharacterModelDetailController>(
      *_apiController, *_characterModelsController, *_characterModelDownloadController,
      *_loadedCharacterModelController, *_modelLoader);
}

// Without a root view the rendering is dropped silently.
void Routes::Rendering(const IRenderer& renderer) {
  if (CharacterModelRootView* root = _rootView.Get()) renderer.Rendering(*root);
}

// Answers can arrive long after the call, so the callback holds a Ref and resolves it each time;
// once this component is gone, they are ignored.
OnResponse Routes::Response() {
  return [self = Ref<Routes>(this)](const IRenderer& renderer) {
    if (Routes* r = self.Get()) r->Rendering(renderer);
  };
}

void Routes::ShowCharacterModels() {
  if (Ready()) _characterModelsController->ShowCharacterModels(Response());
}

void Routes::HideCharacterModels() {
  if (Ready()) _characterModelsController->HideCharacterModels(Response());
}

void Routes::ChangeTab(int tab) {
  if (Ready()) _characterModelsController->ChangeTab(tab, Response());
}

void Routes::SeeMore() {
  if (Ready()) _characterModelsController->ShowNextCharacterModels(Response());
}

void Routes::ShowLoginPanel() {
  if (Ready()) _apiController->OpenLogin(Response());
}

void Routes::CloseLoginPanel() {
  if (Ready()) _apiController->CloseLogin(Response());
}

void Routes::Login() {
  if (Ready()) _apiController->Login(Response());
}

void Routes::Logout() {
  // HideCharacterModels tests Ready itself, so leaving early here keeps the reason from being put
  // up twice while the browser is off.
  if (!Ready()) return;
  _apiController->Logout(Response());
  HideCharacterModels();
}

void Routes::SendAuthorizeCode(InputField* field) {
  // Ready comes first, so even a call without a field shows the reason while the browser is off.
  // With the browser on, a null field is ignored.
  if (Ready() && field) _apiController->SendAuthorizationCode(field->Text());
}

void Routes::ShowCharacterModel(const service::CharacterModel& model) {
  if (Ready()) _characterModelDetailController->ShowCharacterModel(model, Response());
}

void Routes::HideCharacterModel() {
  if (Ready()) _characterModelDetailController->HideCharacterModel(Response());
}

void Routes::CheckAccept(Toggle* toggle) {
  if (Ready() && toggle) _characterModelDetailController->CheckAccept(toggle->IsOn(), Response());
}

void Routes::UseCharacterModel() {
  if (Ready()) _characterModelDetailController->UseCharacterModel(Response());
}

void Routes::HideDownloadModel() {
  if (Ready()) _characterModelDownloadController->Close(Response());
}

void Routes::ShowLoadedCharacterModel() {
  if (Ready()) _loadedCharacterModelController->ShowLoadedCharacterModel(Response());
}

void Routes::ShowCharacterModelProperty() {
  if (Ready()) _characterModelPropertyController->ShowCharacterModelProperty(Response());
}

void Routes::HideCharacterModelProperty() {
  if (Ready()) _characterModelPropertyController->HideCharacterModelProperty(Response());
}

void Routes::LocalizeChanged(int locale) {
  // Tests the flag instead of calling Ready, so a language change doesn't bring up the reason
  // line.
  if (_disabled) return;
  // The translator switches first, so a handler that looks up captions already gets the new
  // language. The number isn't range-checked here; MainSystem ignores locales other than EN and
  // JA.
  Translator::ChangeTo(locale);
  if (CharacterModelExampleEventHandler* handler = _eventHandler.Get())
    handler->OnLangChanged(static_cast<Translator::Locales>(locale));
}

}  // namespace tv::browser
