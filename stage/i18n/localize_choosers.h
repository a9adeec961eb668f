#pragma once
// Language choosers: a dropdown, and a radio group of check-box rows made
// from a template, one per language of the master's list.
#include <memory>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/i18n/localize_master.h"

namespace tv::Lexilane {

class LocalizeDropdown final : public Component {
public:
  std::shared_ptr<LocalizeMaster> lm;

  void Awake() override;
  // Fills the options with the languages' display names and shows the
  // selected one; logs an error and stays empty without a master.
  void Start() override;
  // Shows the selected language's option (option 0 when it is not listed).
  void ApplyDropdownValue();
  // Selects the language of the dropdown's option; an index outside the
  // list changes nothing.
  void DropdownValueChanged(Dropdown& dropdown);

  Dropdown* GetDropdown() const { return dropdown_.Get(); }

private:
  Ref<Dropdown> dropdown_;
  bool subscribed_ = false;
};

class LocalizeRadioChild;

// The group's object holds only the language rows, so that a row's sibling
// index is its language's position in the master's list.
class LocalizeRadioGroup final : public Component {
public:
  std::shared_ptr<LocalizeMaster> lm;
  Ref<SceneObject> RadioChildTemplate;
  std::vector<Ref<LocalizeRadioChild>> RadioList;

  // Makes one row per language under this object.
  void Start() override;
  // Lights the row of the selected language, and only that one.
  void ApplyRadioChiild();
  // Selects the language of row `index` unless it is already selected; an
  // index outside the list changes nothing.
  void RadioValueChanged(int index);
};

class LocalizeRadioChild final : public Component {
public:
  Ref<UIImage> ThisCheckBoxImg;
  Ref<Text> ThisText;
  Color32 activeColor{80, 220, 255, 255};
  Color32 passiveColor{255, 255, 255, 255};

  // Called by the row's button: tells the group on the parent object.
  void ChangeLang();
  void ApplySelectedColor(bool isActive);
  void SetText(const std::string& langStr);
};

}  // namespace tv::Lexilane
