/*
 * Drives the panel that shows a character model's conditions of use and the panel that follows its
 * download. Each controller changes its own `_model` and hands `onResponse` a renderer built from
 * it, and the renderer's Rendering() then writes to those widgets that exist. A model normally
 * passes through ShowCharacterModel, CheckAccept and UseCharacterModel; the last checks the login,
 * opens the download panel and starts the loader. A finished load goes to the loaded-model
 * controller. The user's own models skip the conditions and open the download panel with its
 * buttons instead.
 */
#include "browser/models/character_model_detail.h"

#include <utility>
#include <vector>

#include "browser/models/loaded_model.h"
#include "browser/views/panels.h"
#include "browser/views/translator.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/service/captions.h"

namespace tv::browser {

namespace key = ExampleViewKey;
namespace ck = service::caption_key;
using service::LicenseType;

namespace {

constexpr std::string_view kFullWidthColon = "\uFF1A";

// Writes the title, a full-width colon and the decorated value as one line. A value without a
// caption leaves just the title and the colon.
void SetLine(Message* line, std::string_view titleKey, LicenseType value) {
  if (line)
    line->SetText(Translator::Lang().Get(titleKey) + std::string(kFullWidthColon) +
                  CharacterModelDetailRenderer::LicenseTypeText(value));
}

// Names are plain text from the model record, while SetText is also given markup in this code, so
// each name is escaped first; a bold tag typed into a name must not act as formatting.
void SetNames(Message* character, Message* model, Message* publisher, const std::string& characterName,
              const std::string& modelName, const std::string& publisherName) {
  if (character) character->SetText(EscapeRichText(characterName));
  if (model) model->SetText(EscapeRichText(modelName));
  if (publisher) publisher->SetText(EscapeRichText(publisherName));
}

}  // namespace

// ---------------------------------------------------------------- detail renderer

std::string CharacterModelDetailRenderer::LicenseTypeText(LicenseType value) {
  // An empty caption key means that the value has no wording, and the result is then empty too,
  // without colour or bold tags around nothing.
  std::string_view captionKey = ck::LicenseValue(value);
  if (captionKey.empty()) return {};
  return service::DecorateBold(service::DecorateColor(service::LicenseColor(value), Translator::Lang().Get(captionKey)));
}

// Fills the fields that both constructors share. Exactly "1.0" selects the VRM 1.0 licence; any
// other version, an empty one included, takes the older licence, which keeps its initial value if
// the record has none. Rendering() makes the same comparison to pick the panel, so the two must
// change together.
void CharacterModelDetailRenderer::Take(const service::CharacterModel& model) {
  _characterName = model.character.name;
  _characterModelName = model.name;
  _characterPublisherName = model.character.user.name;
  _portraitImage = model.portrait_image.sq150;
  _specVersion = model.SpecVersion();
  if (_specVersion == "1.0") _licenseVRM10 = model.LicenseVrm10();
  else if (model.license) _license = *model.license;
}

// Without a record the constructor returns before it reads Active, so every field keeps its
// initial value.
CharacterModelDetailRenderer::CharacterModelDetailRenderer(const CharacterModelDetailModel& model) {
  if (!model.CharacterModel) return;
  Take(*model.CharacterModel);
  _isActive = model.Active;
  _licenseAccepted = model.IsLicenseAccepted;
  _isLoaded = false;
}

// A loaded character needs no consent: `_licenseAccepted` is not set here, and Rendering() does
// not read it when `_isLoaded` is true.
CharacterModelDetailRenderer::CharacterModelDetailRenderer(const LoadedCharacterModelModel& model) {
  if (!model.CharacterModel) return;
  Take(*model.CharacterModel);
  _isActive = model.Active;
  _isLoaded = true;
}

void CharacterModelDetailRenderer::Rendering(CharacterModelRootView& root) const {
  // Both panels are hidden because a closed model has lost its record, and with it the version
  // that would tell which panel was open.
  if (!_isActive) {
    SetShown(root.overlay, false);
    SetShown(root.characterModelDetailView, false);
    SetShown(root.characterModelDetailViewVRM10, false);
    return;
  }
  const bool vrm10 = _specVersion == "1.0";
  // The two panel types share a base with the common widgets. The casts give both branches of the
  // conditional one type, and a missing panel stays null.
  CharacterModelDetailParts* view = vrm10 ? static_cast<CharacterModelDetailParts*>(root.characterModelDetailViewVRM10.Get())
                                          : static_cast<CharacterModelDetailParts*>(root.characterModelDetailView.Get());
  SetShown(root.overlay, true);
  if (!view) return;
  view->SetActive(true);
  if (LoadImage* icon = view->characterModelIcon.Get()) icon->Load(_portraitImage);
  SetNames(view->characterName.Get(), view->characterModelName.Get(), view->characterModelPublisherName.Get(),
           _characterName, _characterModelName, _characterPublisherName);
  if (Message* m = view->modelUseConditions.Get()) m->SetText(Translator::Lang().Get(ck::kConditionsOfUse));
  if (Message* m = view->vrmFormat.Get())
    m->SetText(Translator::Lang().Get(ck::kFormat) + (vrm10 ? ": <b>VRM1.0</b>" : ": <b>VRM0.0</b>"));

  if (vrm10) {
    // This is the object `view` already points to, now with its own type, so the null check above
    // covers it.
    auto* v = root.characterModelDetailViewVRM10.Get();
    const service::VrmLicense10& l = _licenseVRM10;
    SetLine(v->canUseAvatarByOtherUser.Get(), ck::kVrm10AvatarUse, l.CanUseAvatarByOtherUser());
    SetLine(v->canUseViolence.Get(), ck::kVrm10Violence, l.CanUseViolence());
    SetLine(v->canUseSexuality.Get(), ck::kVrm10Sexuality, l.CanUseSexuality());
    SetLine(v->canUseReligionOrPolitical.Get(), ck::kVrm10ReligionOrPolitical, l.CanUseReligionOrPolitical());
    SetLine(v->canUseAntisocialOrHatred.Get(), ck::kVrm10AntisocialOrHatred, l.CanUseAntisocialOrHatred());
    SetLine(v->canUseCommercial.Get(), ck::kVrm10Commercial, l.CanUseCommercial());
    SetLine(v->canUseCorporate.Get(), ck::kVrm10Corporate, l.CanUseCorporate());
    SetLine(v->canRedistribute.Get(), ck::kVrm10Redistribute, l.CanRedistribute());
    SetLine(v->canModify.Get(), ck::kVrm10Modify, l.CanModify());
    SetLine(v->canRedistributeModified.Get(), ck::kVrm10RedistributeModified, l.CanRedistributeModified());
    SetLine(v->showCredit.Get(), ck::kVrm10Credit, l.ShowCredit());
  } else {
    // As above, the same object as `view`, so it is not null here.
    auto* v = root.characterModelDetailView.Get();
    const service::CharacterModelLicense& l = _license;
    SetLine(v->canUseAvatar.Get(), ck::kVrm0AvatarUse, l.CanUseAvatar());
    SetLine(v->canUseViolence.Get(), ck::kVrm0Violence, l.CanUseViolence());
    SetLine(v->canUseSexuality.Get(), ck::kVrm0Sexuality, l.CanUseSexuality());
    SetLine(v->canUseCorporateCommercial.Get(), ck::kVrm0CorporateCommercial, l.CanUseCorporateCommercial());
    SetLine(v->canUsePersonalCommercial.Get(), ck::kVrm0PersonalCommercial, l.CanUsePersonalCommercial());
    SetLine(v->canModify.Get(), ck::kVrm0Modify, l.CanModify());
    SetLine(v->canRedistribute.Get(), ck::kVrm0Redistribute, l.CanRedistribute());
    SetLine(v->showCredit.Get(), ck::kVrm0Credit, l.ShowCredit());
  }

  Button* accept = view->acceptButton.Get();
  ToggleBox* accepted = view->isAccepted.Get();
  // Consent is asked for only before loading; a character that is already loaded shows its
  // conditions without the button and the tick box.
  if (_isLoaded) {
    SetShown(accept, false);
    SetShown(accepted, false);
  } else {
    ShowCaptioned(accept, key::ViewCharacterModelDetailModelUse);
    // The button follows the stored tick, so each change of the tick has to be rendered again, as
    // CheckAccept() does. UseCharacterModel() checks the tick once more by itself.
    if (accept) accept->SetEnable(_licenseAccepted);
    if (accepted) {
      accepted->SetActive(true);
      accepted->SetChecked(_licenseAccepted);
      if (Message* m = accepted->Message.Get())
        m->SetText(Translator::Lang().Get(key::ViewCharacterModelDetailAcceptLicense));
    }
  }
  ShowCaptioned(view->cancelButton.Get(), key::ViewCharacterModelDetailModelUseCancel);
}

// ---------------------------------------------------------------- download renderer

CharacterModelDownloadRenderer::CharacterModelDownloadRenderer(const CharacterModelDownloadModel& model)
    : _isActive(model.Active),
      _downloadProgress(model.Progress),
      _isThumbnailLoad(model.ThumbnailLoad),
      _isAccept(model.IsAccepted) {
  // The flags and the progress are copied before this return, unlike in the detail renderer:
  // Close() drops the record and still needs an inactive renderer that hides the panel.
  if (!model.CharacterModel) return;
  _characterName = model.CharacterModel->character.name;
  _characterModelName = model.CharacterModel->name;
  _characterPublisherName = model.CharacterModel->character.user.name;
  _portraitImage = model.CharacterModel->portrait_image.sq150;
}

// Shows one of three states. Before acceptance the buttons are shown; after it, progress 0.4 shows
// the bar at 0.4, and progress 1.0 replaces the bar with the loading message, since the character
// still has to be built once the download is complete.
void CharacterModelDownloadRenderer::Rendering(CharacterModelRootView& root) const {
  SetShown(root.overlay, _isActive);
  CharacterModelDownloadView* view = root.characterModelDownloadView.Get();
  if (!view) return;
  view->SetActive(_isActive);
  // Set only by the render that opens the panel, so progress steps neither load the picture again
  // nor rewrite the names.
  if (_isThumbnailLoad) {
    if (LoadImage* icon = view->characterModelIcon.Get()) icon->Load(_portraitImage);
    SetNames(view->characterName.Get(), view->characterModelName.Get(), view->characterModelPublisherName.Get(),
             _characterName, _characterModelName, _characterPublisherName);
  }
  ButtonGroup* buttons = view->buttonGroup.Get();
  ProgressBar* bar = view->downloadProgress.Get();
  Message* loading = view->loadingMessage.Get();
  if (_isAccept) {
    SetShown(buttons, false);
    if (_downloadProgress >= 1.0f) {
      SetShown(bar, false);
      if (loading) {
        loading->SetActive(true);
        loading->SetText(Translator::Lang().Get(key::ViewCharacterModelDetailLoading));
      }
      // Returns here because the last line of the method would hide the message just shown.
      return;
    }
    if (bar) {
      bar->SetActive(true);
      bar->SetValue(_downloadProgress);
    }
  } else {
    if (buttons) {
      buttons->SetActive(true);
      ShowCaptioned(buttons->acceptButton.Get(), key::ViewCharacterModelDetailModelUse);
      ShowCaptioned(buttons->cancelButton.Get(), key::ViewCharacterModelDetailModelUseCancel);
    }
    SetShown(bar, false);
  }
  SetShown(loading, false);
}

// ---------------------------------------------------------------- download controller

void CharacterModelDownloadController::Opened(const service::CharacterModel& model, bool accepted,
                                              const OnResponse& onResponse) {
  // Overwrites every field used by the renderer, so nothing of an earlier download, such as a full
  // progress bar, shows up in the new one.
  _model.CharacterModel = model;
  _model.Active = true;
  _model.ThumbnailLoad = true;
  _model.IsAccepted = accepted;
  _model.Progress = 0.0f;
  onResponse(CharacterModelDownloadRenderer(_model));
}

// Starts in the accepted state: the panel goes straight to the progress bar.
void CharacterModelDownloadController::Open(const service::CharacterModel& model, const OnResponse& onResponse) {
  Opened(model, true, onResponse);
}

// Starts with the accept and cancel buttons; the download waits for a later UseCharacterModel().
void CharacterModelDownloadController::OpenWithoutAccept(const service::CharacterModel& model,
                                                         const OnResponse& onResponse) {
  Opened(model, false, onResponse);
}

// Leaves Active as it is, so a progress report that arrives after Close() does not bring the panel
// back.
void CharacterModelDownloadController::SeekTo(float progress, const OnResponse& onResponse) {
  _model.Progress = progress;
  _model.ThumbnailLoad = false;
  onResponse(CharacterModelDownloadRenderer(_model));
}

// Progress and IsAccepted keep their last values while the panel is hidden; Opened() sets both
// again.
void CharacterModelDownloadController::Close(const OnResponse& onResponse) {
  _model.CharacterModel.reset();
  _model.Active = false;
  _model.ThumbnailLoad = false;
  onResponse(CharacterModelDownloadRenderer(_model));
}

// ---------------------------------------------------------------- detail controller

CharacterModelDetailController::CharacterModelDetailController(
    ApiController& api, CharacterModelsController& characterModelsController,
    CharacterModelDownloadController& characterModelDownloadController,
    LoadedCharacterModelController& loadedCharacterModelController, service::ModelLoader& loader)
    : _api(api),
      _characterModelsController(characterModelsController),
      _loadedCharacterModelController(loadedCharacterModelController),
      _characterModelDownloadController(characterModelDownloadController),
      _loader(loader) {}

void CharacterModelDetailController::Render(const OnResponse& onResponse) const {
  onResponse(CharacterModelDetailRenderer(_model));
}

// A missing or empty user id matches no model. Without the empty check, a record that lacks its
// owner's id would count as the user's own.
bool CharacterModelDetailController::IsOwn(const service::CharacterModel& model) const {
  std::optional<std::string> me = _api.GetLoggedInUserId();
  return me && !me->empty() && model.character.user.id == *me;
}

void CharacterModelDetailController::ShowCharacterModel(const service::CharacterModel& model,
                                                        const OnResponse& onResponse) {
  // Stored before the branch because UseCharacterModel() takes the record from here on both paths,
  // including the one that opens the download panel directly.
  _model.CharacterModel = model;
  if (IsOwn(model)) {
    _characterModelDownloadController.OpenWithoutAccept(model, onResponse);
    return;
  }
  // Consent belongs to one model, so a tick given for the previous one is cleared.
  _model.IsLicenseAccepted = false;
  _model.Active = true;
  Render(onResponse);
}

// With the record gone, a UseCharacterModel() still waiting for its login check finds nothing to
// load and stops.
void CharacterModelDetailController::HideCharacterModel(const OnResponse& onResponse) {
  _model.CharacterModel.reset();
  _model.Active = false;
  Render(onResponse);
}

void CharacterModelDetailController::CheckAccept(bool accepted, const OnResponse& onResponse) {
  _model.IsLicenseAccepted = accepted;
  Render(onResponse);
}

// The returned callback holds `this` and a copy of `onResponse`, so the controller must outlive
// any request that was given it. The error is passed to the session check before it is shown.
service::ErrorCallback CharacterModelDetailController::GetOnErrorCallback(const OnResponse& onResponse) {
  return [this, onResponse](const service::ApiError& error) {
    _api.EndSessionOnAuthorizedError(error);
    _model.ApiError = error;
    onResponse(ApiErrorRenderer(_model));
  };
}

void CharacterModelDetailController::UseCharacterModel(const OnResponse& onResponse) {
  if (_characterModelDownloadController.Downloading()) return;
  CheckLogin(_api, onResponse, [this, onResponse](const service::Account&) {
    // The login check may answer later, and by then the model may have been closed or another
    // download started, so both conditions are tested again.
    if (!_model.CharacterModel || _characterModelDownloadController.Downloading()) return;
    // A copy, because `_model` may hold another record by the time the loader answers; the
    // callbacks below use this one.
    service::CharacterModel record = *_model.CharacterModel;
    // The user's own models do not pass through the tick box, so they are let through with the
    // tick unset.
    if (!_model.IsLicenseAccepted && !IsOwn(record)) {
      Log::Info("The model's conditions of use are not accepted; nothing is downloaded.");
      return;
    }
    // The download panel opens before the loader starts, so the first progress report finds its
    // record and its accepted state in place.
    _characterModelDownloadController.Open(record, onResponse);
    _model.Active = false;
    Render(onResponse);
    _loader.Load(
        record,
        [this, record, onResponse](SceneObject* model) {
          // On success the panel closes first; then the new character is handed over with the
          // record its load began with, and the model list is hidden.
          _characterModelDownloadController.Close(onResponse);
          _loadedCharacterModelController.SetLoadedModel(record, model, onResponse);
          _characterModelsController.HideCharacterModels(onResponse);
          // A model opened meanwhile keeps its record.
          if (_model.CharacterModel && _model.CharacterModel->id == record.id) _model.CharacterModel.reset();
        },
        [this, onResponse](float progress) { _characterModelDownloadController.SeekTo(progress, onResponse); },
        [this, onResponse](const service::ModelLoadError& error) {
          // Recasts the loader's error as an ApiError with an empty body, so that it takes the
          // same route as errors from the service.
          service::ApiError failure{error.Code(), error.what(), Json::object()};
          _api.EndSessionOnAuthorizedError(failure);
          _model.ApiError = failure;
          onResponse(ApiErrorRenderer(_model));
          // Closes only the download panel. The record and the tick remain, so the same model can
          // be tried again.
          _characterModelDownloadController.Close(onResponse);
        });
  });
}

}  // namespace tv::browser
