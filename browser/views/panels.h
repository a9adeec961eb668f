#pragma once
// The browser's panels and its root view: the model list with its
// thumbnails, the two terms-of-use detail views, the download view and the
// property view with its material items.
#include "browser/views/load_image.h"
#include "browser/views/views.h"
#include "platform/service/records.h"

namespace tv::browser {

class Routes;

class CharacterModelThumbnail final : public VerticalScrollItem<service::CharacterModel> {
public:
  Ref<LoadImage> _image;
  Ref<tv::Text> _name;  // the model's name under its portrait
  service::CharacterModel CharacterModel;
  void Init(const service::CharacterModel& model) override;
};

class CharacterModelsView final : public BaseView {
public:
  Ref<Routes> _routes;
  Ref<Tab> selectTab;
  Ref<VerticalScrollGroup> userCharacterModelsScrollRoot;
  Ref<LoadImage> userCharacterModelsUserIcon;
  Ref<Button> seeMoreButton;
};

// The parts both detail views share.
class CharacterModelDetailParts : public BaseView {
public:
  Ref<LoadImage> characterModelIcon;
  Ref<Message> characterName;
  Ref<Message> characterModelName;
  Ref<Message> characterModelPublisherName;
  Ref<Message> modelUseConditions;
  Ref<Message> vrmFormat;
  Ref<Button> acceptButton;
  Ref<Button> cancelButton;
  Ref<ToggleBox> isAccepted;
};

// The terms of a VRM 0.x model.
class CharacterModelDetailView final : public CharacterModelDetailParts {
public:
  Ref<Message> canUseAvatar;
  Ref<Message> canUseViolence;
  Ref<Message> canUseSexuality;
  Ref<Message> canUseCorporateCommercial;
  Ref<Message> canUsePersonalCommercial;
  Ref<Message> canModify;
  Ref<Message> canRedistribute;
  Ref<Message> showCredit;
};

// The terms of a VRM 1.0 model.
class CharacterModelDetailViewVRM10 final : public CharacterModelDetailParts {
public:
  Ref<Message> canUseAvatarByOtherUser;
  Ref<Message> canUseViolence;
  Ref<Message> canUseSexuality;
  Ref<Message> canUseReligionOrPolitical;
  Ref<Message> canUseAntisocialOrHatred;
  Ref<Message> canUseCommercial;
  Ref<Message> canUseCorporate;
  Ref<Message> canRedistribute;
  Ref<Message> canModify;
  Ref<Message> canRedistributeModified;
  Ref<Message> showCredit;
};

class CharacterModelDownloadView final : public BaseView {
public:
  Ref<LoadImage> characterModelIcon;
  Ref<Message> characterName;
  Ref<Message> characterModelName;
  Ref<Message> characterModelPublisherName;
  Ref<ProgressBar> downloadProgress;
  Ref<Message> loadingMessage;
  Ref<ButtonGroup> buttonGroup;
};

class GltfMaterialItem final : public VerticalScrollItem<service::GltfMaterial> {
public:
  Ref<Message> _message;
  void Init(const service::GltfMaterial& material) override;
};

class CharacterModelPropertyView final : public BaseView {
public:
  Ref<Message> headerTitle;
  Ref<Message> modelId;
  Ref<Message> specVersion;
  Ref<Message> exporterVersion;
  Ref<Message> triangleCount;
  Ref<Message> meshCount;
  Ref<Message> meshPrimitiveCount;
  Ref<Message> meshPrimitiveMorphCount;
  Ref<Message> textureCount;
  Ref<Message> jointCount;
  Ref<Message> materialCount;
  Ref<VerticalScrollGroup> materialDetails;
  Ref<Button> closeButton;
};

class RootView : public BaseView {
public:
  Ref<Message> ApiErrorMessage;
  Ref<LoginView> loginView;
  Ref<DeviceLoginView> deviceLoginView;
};

class CharacterModelRootView final : public RootView {
public:
  Ref<CharacterModelsView> characterModelsView;
  Ref<ModalOverlay> overlay;
  Ref<CharacterModelDetailView> characterModelDetailView;
  Ref<CharacterModelDetailViewVRM10> characterModelDetailViewVRM10;
  Ref<CharacterModelDownloadView> characterModelDownloadView;
  Ref<CharacterModelPropertyView> characterModelPropertyView;
};

// Shows or hides a part that may be missing.
inline void SetShown(BaseView* view, bool shown) {
  if (view) view->SetActive(shown);
}
template <typename T>
void SetShown(const Ref<T>& view, bool shown) {
  SetShown(static_cast<BaseView*>(view.Get()), shown);
}
// Shows a button or a text that may be missing with the caption of `key`
// in the current language.
void ShowCaptioned(Button* button, std::string_view key);
void ShowCaptioned(Message* message, std::string_view key);

}  // namespace tv::browser
