#pragma once
// The panel shell: main panels, one tool box at a time, the
// character-position mode; and the small widgets around it.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {


class PanelSwitcher final : public Component {
public:
  Ref<SceneObject> NormalPanel, HomeInnerPanel, CustomPosePanel, HideUiPanel, SettingsPanel, VmcPanel;
  Ref<SceneObject> CharPosStartButton, CharPosDoneButton, HandArea, PoseImportExportArea, BoxesPanel;
  Ref<Transform> BoxesGroup;
  Ref<SceneObject> SelectPoseBox, ChangeCharacterBox, PropsBox, EffectBox, EmoteBox, BackgroundBox, LightBox,
      MToonBox, EyePosBox, WindBox;
  Ref<UIImage> AddCharacterImage, ChangeCharacterImage;
  Color32 ActiveColor{34, 79, 140, 255};
  Color32 PassiveColor{49, 49, 49, 255};

  void Awake() override;

  void HandleHideUI(bool flag);
  void HandleCustomPose(bool flag);
  void HandleBoxesArea(bool active);
  void ShowSelectPose();
  void ShowLight();
  void ShowMToonArea();
  void ShowBackground();
  void ShowEmote();
  void ShowEffect();
  void ShowEyePosArea();
  void ShowPropsArea();
  void ShowWindArea();
  void ShowChangeCharacter();
  void ShowAddCharacter();
  void HandleSettings(bool flag);
  void HandleVmc(bool flag);
  void CommonWhenDualShow();
  void HandlePoseImportExport(bool flag);
  void HandleHand();
  void HandleCharPos(bool flag);

  bool IsCustomPoseOpen() const { return CustomPosePanel && CustomPosePanel->ActiveSelf(); }

private:
  void OpenBox(const Ref<SceneObject>& box);
};

// Tab `index` takes the active colour and only its area shows; the other
// tabs take the passive colour.
void SwitchTabs(const std::vector<Ref<UIImage>>& tabs, const std::vector<Ref<SceneObject>>& areas, int index,
                Color32 active, Color32 passive);

class TabSwitcher final : public Component {
public:
  std::vector<Ref<UIImage>> TabImageList;
  std::vector<Ref<SceneObject>> SwitchAreaList;
  Color32 _activeColor{255, 255, 255, 255};
  Color32 _passiveColor{255, 255, 255, 100};
  void UpdateTab(int index);
};

class SliderLabel final : public Component {
public:
  Ref<Text> LabelText;
  Ref<Slider> SrcSlider;
  void SyncSliderValueToLabel();
};

// The shortest general number text of a float ("0.5", "12").
std::string ShortNumberText(float v);

class VersionShower final : public Component {
public:
  void OnEnable() override;
};

class OpenLink final : public Component {
public:
  std::string Url;
  void OpenWebUrl();
};

class OpenOtherAppUrl final : public Component {
public:
  std::string AppStoreUrl;
  std::string GooglePlayUrl;
  void OpenUrl();
};

class QualityRadioItem final : public Component {
public:
  Ref<Toggle> ThisToggle;
  int ThisValue = 1;
  void HandleClick();
  void JudgeAndChangeStatus();
};

class QualityHandler final : public Component {
public:
  std::vector<Ref<QualityRadioItem>> QualityRadioItemList;
  const std::string QUALITY_LEVEL_KEY = "QUALITY_LEVEL_KEY";
  void Awake() override;
  void ChangeQuality(int level);
};

// On the hidden-UI panel: a double tap brings the UI back; a hint shows on
// the first entry only.
class HideUIController final : public Component {
public:
  Ref<SceneObject> HideUIDialog;
  const std::string HIDE_UI_DIALOG_KEY = "HIDE_UI_DIALOG_KEY";
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void HandleHideUIDialog(bool active);
  void OnDoubleClick();
  int ClickCounter() const { return _clickCounter; }

private:
  int _clickCounter = 0;
};

}  // namespace tv
