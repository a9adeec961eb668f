#pragma once
// A model's detail with its terms of use (eleven conditions for VRM 1.0,
// eight for VRM 0.x), the acceptance, and the download with its progress.
// A download starts only once the terms are accepted (or the model is the
// user's own), and never while another one is under way.
#include <optional>
#include <string>

#include "browser/models/character_models.h"
#include "platform/service/model_loader.h"

namespace tv::browser {

struct LoadedCharacterModelModel;
class LoadedCharacterModelController;

struct CharacterModelDetailModel : ApplicationModel {
  std::optional<service::CharacterModel> CharacterModel;
  bool IsLicenseAccepted = false;
};

struct CharacterModelDownloadModel : ApplicationModel {
  float Progress = 0.0f;       // 1: the file is complete
  bool ThumbnailLoad = false;  // the next render refreshes the picture and names
  bool IsAccepted = false;     // downloading (false: the use and cancel buttons)
  std::optional<service::CharacterModel> CharacterModel;
};

class CharacterModelDetailRenderer final : public IRenderer {
public:
  explicit CharacterModelDetailRenderer(const CharacterModelDetailModel& model);
  explicit CharacterModelDetailRenderer(const LoadedCharacterModelModel& model);
  void Rendering(CharacterModelRootView& root) const override;

  // The caption of a terms value, coloured and bold; empty outside 0 to 6.
  static std::string LicenseTypeText(service::LicenseType value);

private:
  void Take(const service::CharacterModel& model);

  bool _isActive = false;
  std::string _characterName;
  std::string _characterModelName;
  std::string _characterPublisherName;
  service::CharacterModelLicense _license;
  service::VrmLicense10 _licenseVRM10;
  service::WebImage _portraitImage;
  std::string _specVersion;
  bool _licenseAccepted = false;
  bool _isLoaded = false;
};

class CharacterModelDownloadRenderer final : public IRenderer {
public:
  explicit CharacterModelDownloadRenderer(const CharacterModelDownloadModel& model);
  void Rendering(CharacterModelRootView& root) const override;

private:
  bool _isActive;
  float _downloadProgress;
  bool _isThumbnailLoad;
  bool _isAccept;
  std::string _characterName;
  std::string _characterModelName;
  std::string _characterPublisherName;
  service::WebImage _portraitImage;
};

class CharacterModelDownloadController final : public BaseController {
public:
  const CharacterModelDownloadModel& Model() const { return _model; }
  bool Downloading() const { return _model.Active && _model.IsAccepted; }

  void Open(const service::CharacterModel& model, const OnResponse& onResponse);
  void OpenWithoutAccept(const service::CharacterModel& model, const OnResponse& onResponse);
  void SeekTo(float progress, const OnResponse& onResponse);
  void Close(const OnResponse& onResponse);

private:
  void Opened(const service::CharacterModel& model, bool accepted, const OnResponse& onResponse);
  CharacterModelDownloadModel _model;
};

class CharacterModelDetailController final : public BaseController {
public:
  CharacterModelDetailController(ApiController& api, CharacterModelsController& characterModelsController,
                                 CharacterModelDownloadController& characterModelDownloadController,
                                 LoadedCharacterModelController& loadedCharacterModelController,
                                 service::ModelLoader& loader);
  const CharacterModelDetailModel& Model() const { return _model; }

  void ShowCharacterModel(const service::CharacterModel& model, const OnResponse& onResponse);
  void HideCharacterModel(const OnResponse& onResponse);
  void CheckAccept(bool accepted, const OnResponse& onResponse);
  void UseCharacterModel(const OnResponse& onResponse);
  service::ErrorCallback GetOnErrorCallback(const OnResponse& onResponse);

private:
  bool IsOwn(const service::CharacterModel& model) const;
  void Render(const OnResponse& onResponse) const;

  ApiController& _api;
  CharacterModelDetailModel _model;
  CharacterModelsController& _characterModelsController;
  LoadedCharacterModelController& _loadedCharacterModelController;
  CharacterModelDownloadController& _characterModelDownloadController;
  service::ModelLoader& _loader;
};

}  // namespace tv::browser
