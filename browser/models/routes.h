#pragma once
// The browser's one scene component: at start it reads the service
// configuration ("credential.json"), makes the HTTP driver, the session and
// the model controllers and sets up the model loader; then every control of
// the browser calls one of its operations, and every answer comes back as a
// renderer applied to the root view.
//
// Without a valid configuration the browser stays off: the reason is logged
// (and shown in the error line when the user turns to the browser), every
// operation does nothing else and the app runs on.
#include <memory>
#include <string>

#include "browser/models/loaded_model.h"
#include "platform/errors.h"
#include "platform/service/config.h"
#include "platform/service/http.h"
#include "platform/service/model_loader.h"

namespace tv::browser {

// The configuration resource is missing.
class MissingResourceError : public PlatformError {
public:
  using PlatformError::PlatformError;
};

class Routes final : public Component {
public:
  // Set in the scene.
  Ref<CharacterModelRootView> _rootView;
  // Goes into the key of the model cache (with a random per-install key).
  std::string _appPassword;
  bool _useDeviceFlow = false;
  Ref<CharacterModelExampleEventHandler> _eventHandler;

  Routes();
  Routes(const Routes&);
  ~Routes() override;

  void Start() override;
  // The parsed "credential.json": MissingResourceError when there is none,
  // service::ConfigError (after the log line) when it is malformed.
  static service::Config LoadConfigFromTextAsset();

  void ShowCharacterModels();
  void HideCharacterModels();
  void ChangeTab(int tab);
  void SeeMore();
  void ShowLoginPanel();
  void CloseLoginPanel();
  void Login();
  void Logout();
  void SendAuthorizeCode(InputField* field);
  void ShowCharacterModel(const service::CharacterModel& model);
  void HideCharacterModel();
  void CheckAccept(Toggle* toggle);
  void UseCharacterModel();
  void HideDownloadModel();
  void ShowLoadedCharacterModel();
  void ShowCharacterModelProperty();
  void HideCharacterModelProperty();
  void LocalizeChanged(int locale);

  // Whether start-up made the controllers (false before start and when the
  // configuration is missing or malformed).
  bool Enabled() const { return _apiController != nullptr; }
  ApiController* Session() { return _apiController.get(); }
  CharacterModelsController* List() { return _characterModelsController.get(); }
  CharacterModelDetailController* Detail() { return _characterModelDetailController.get(); }
  CharacterModelDownloadController* Download() { return _characterModelDownloadController.get(); }
  LoadedCharacterModelController* Loaded() { return _loadedCharacterModelController.get(); }
  CharacterModelPropertyController* Property() { return _characterModelPropertyController.get(); }

private:
  void Rendering(const IRenderer& renderer);
  OnResponse Response();
  void Disable(const std::string& why);
  // Enabled; when off, shows why in the error line.
  bool Ready();

  std::shared_ptr<service::HttpDriver> _driver;
  std::unique_ptr<ApiController> _apiController;
  std::unique_ptr<CharacterModelsController> _characterModelsController;
  std::unique_ptr<CharacterModelDetailController> _characterModelDetailController;
  std::unique_ptr<CharacterModelDownloadController> _characterModelDownloadController;
  std::unique_ptr<LoadedCharacterModelController> _loadedCharacterModelController;
  std::unique_ptr<CharacterModelPropertyController> _characterModelPropertyController;
  std::unique_ptr<service::ModelLoader> _modelLoader;
  bool _disabled = false;
  std::string _disabledReason;
};

}  // namespace tv::browser
