#pragma once
// The browser's view parts: scene components that renderers write into.
// Each part sits on the object of the UI element it drives; its Active flag
// is that object's.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/service/records.h"
#include "platform/ui.h"

namespace tv::browser {

class CharacterModelRootView;

// What a controller hands back: the change of one panel, applied to the
// root view by Routes.
class IRenderer {
public:
  virtual ~IRenderer() = default;
  virtual void Rendering(CharacterModelRootView& root) const = 0;
};

// The answer callback every controller operation takes.
using OnResponse = std::function<void(const IRenderer&)>;

class BaseView : public Component {
public:
  bool Active() const { return Owner() && Owner()->ActiveSelf(); }
  void SetActive(bool active) {
    if (Owner()) Owner()->SetActive(active);
  }
  // Detaches every child, then destroys each.
  void DeleteAllChildren();
  // A copy of `tmpl` under this view, at its origin with scale one; its T.
  template <typename T>
  T* AddChild(const SceneObject* tmpl) {
    SceneObject* copy = GetScene()->Instantiate(tmpl, GetTransform(), false);
    Transform* t = copy->GetTransform();
    t->SetLocalPositionAndRotation(Vector3(0.0f), Quat::Identity());
    t->SetLocalScale(Vector3(1.0f));
    return copy->GetComponent<T>();
  }
};

// A text (markup allowed; see platform/rich_text.h).
class Message final : public BaseView {
public:
  Ref<tv::Text> _text;
  std::string Text() const { return _text ? _text->text : std::string(); }
  void SetText(std::string text) {
    if (_text) _text->text = std::move(text);
  }
};

class Button final : public BaseView {
public:
  Ref<tv::Button> _button;
  Ref<browser::Message> Message;  // its caption
  bool Enable() const { return _button && _button->Interactable(); }
  void SetEnable(bool enable) {
    if (_button) _button->SetInteractable(enable);
  }
};

class LoadImage;

class IconText final : public BaseView {
public:
  Ref<tv::Text> _text;
  Ref<LoadImage> _icon;
  void Set(const std::string& text, const service::WebImage& image);
};

class LabelCodeField final : public BaseView {
public:
  Ref<browser::Message> Label;
  Ref<InputField> Field;  // where the code is typed
};

class ProgressBar final : public BaseView {
public:
  Ref<Slider> _slider;
  float Value() const { return _slider ? _slider->Value() : 0.0f; }
  void SetValue(float v) {
    if (_slider) _slider->SetValue(v);
  }
};

class ToggleImage final : public BaseView {
public:
  Ref<SceneObject> _activeImage;
  Ref<SceneObject> _nonActiveImage;
  void ToggleActive(bool active);
};

class Tab final : public BaseView {
public:
  std::vector<Ref<ToggleImage>> _tabItems;
  int _activeIndex = 0;
  int ActiveIndex() const { return _activeIndex; }
  // Ignored above the item count; the count itself leaves every item off.
  void SetActiveIndex(int i);
};

class ToggleBox final : public BaseView {
public:
  Ref<tv::Toggle> _toggle;
  Ref<browser::Message> Message;
  bool Checked() const { return _toggle && _toggle->IsOn(); }
  void SetChecked(bool on) {
    if (_toggle) _toggle->SetIsOn(on);
  }
};

class ToggleNumericValue final : public BaseView {
public:
  int Value = 0;
};

class UserCodeField final : public BaseView {
public:
  Ref<Message> userCodeDescription;
  Ref<Message> userCode;
};

class VerificationURIField final : public BaseView {
public:
  Ref<Message> verificationURIDescription;
  Ref<Message> verificationURI;
};

class ButtonGroup final : public BaseView {
public:
  Ref<Button> acceptButton;
  Ref<Button> cancelButton;
};

class ModalOverlay final : public BaseView {};

class LoginView final : public BaseView {
public:
  Ref<Button> loginConnectButton;
  Ref<Button> logoutButton;
  Ref<IconText> accountInfo;
  Ref<LabelCodeField> codeField;
  Ref<Button> loginButton;
  Ref<Message> connectionFailureMessageText;
  Ref<Message> loginFailureMessageText;
};

class DeviceLoginView final : public BaseView {
public:
  Ref<Button> loginConnectButton;
  Ref<Button> logoutButton;
  Ref<IconText> accountInfo;
  Ref<Message> connectionFailureMessageText;
  Ref<Message> loginFailureMessageText;
  Ref<VerificationURIField> verificationURIField;
  Ref<UserCodeField> userCodeField;
};

// A list item made from a template, showing one datum.
template <typename T>
class VerticalScrollItem : public BaseView {
public:
  std::function<void(VerticalScrollItem*)> OnSelect;
  virtual void Init(const T& datum) = 0;
  // Bound to the item's control.
  void OnClickVerticalItem() {
    if (OnSelect) OnSelect(this);
  }
};

// A list rebuilt from data: one copy of `_instanceTemplate` per datum.
class VerticalScrollGroup final : public BaseView {
public:
  Ref<SceneObject> _instanceTemplate;

  // `Item` derives from VerticalScrollItem<T>.
  template <typename Item, typename T>
  void Insert(const std::vector<T>& data, std::function<void(Item*)> onSelect) {
    DeleteAllChildren();
    if (!_instanceTemplate) return;
    std::function<void(VerticalScrollItem<T>*)> shared;
    if (onSelect)
      shared = [onSelect](VerticalScrollItem<T>* item) { onSelect(static_cast<Item*>(item)); };
    for (const T& datum : data) {
      Item* item = AddChild<Item>(_instanceTemplate.Get());
      if (!item) continue;
      item->Init(datum);
      if (shared) item->OnSelect = shared;
    }
  }
};

}  // namespace tv::browser
