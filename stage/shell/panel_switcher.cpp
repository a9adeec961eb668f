/*
 * Switches panels and boxes on and off and keeps the gizmos and the camera's freeze in step with
 * what is open. Boxes open through OpenBox, which first closes the others and hides the helper
 * gizmos, so whatever a box needs visible has to be switched on afterwards. Other components are
 * reached through AppStatic pointers that may be null and are tested at each use. The small
 * widgets below handle tabs, labels, links, the stored quality level and the double click that
 * brings a hidden UI back.
 */
#include "stage/shell/panel_switcher.h"

#include <charconv>

#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "posing/face/face_panels.h"
#include "posing/props/props_handler.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/shell/main_camera_handler.h"

namespace tv {

namespace {

void Show(const Ref<SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

void HideEyeGizmo() {
  if (EyePosHandler* e = AppStatic::EyePosHandler.Get()) e->HideEyePosGizmo();
}

void HidePropsGizmo() {
  if (PropsHandler* p = AppStatic::PropsHandler.Get()) p->HideGizmo();
}

void WindGizmoVisible(bool v) {
  if (CharManager* cm = AppStatic::CharManager.Get()) cm->HadleWindGizmoVisible(v);
}

}  // namespace

void PanelSwitcher::Awake() { AppStatic::PanelSwitcher = this; }

void PanelSwitcher::HandleHideUI(bool flag) {
  Show(NormalPanel, !flag);
  Show(HideUiPanel, flag);
}

void PanelSwitcher::HandleCustomPose(bool flag) {
  // Done for opening and closing alike, so a freeze left by a panel or a gizmo drag does not last
  // into the new view.
  if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->StartMainCameraMotion();
  Show(HomeInnerPanel, !flag);
  Show(CustomPosePanel, flag);
  if (flag)
    if (CharManager* cm = AppStatic::CharManager.Get()) cm->GotoCustomPose();
}

// Opening and closing both switch off all boxes in the group and the wind, eye, props and position
// gizmos. The home panel returns only when neither the boxes nor the custom pose need its place.
void PanelSwitcher::HandleBoxesArea(bool active) {
  Show(HomeInnerPanel, !(active || IsCustomPoseOpen()));
  if (BoxesGroup)
    for (Transform* t : BoxesGroup->Children()) t->Owner()->SetActive(false);
  Show(BoxesPanel, active);
  WindGizmoVisible(false);
  HideEyeGizmo();
  HidePropsGizmo();
  HandleCharPos(false);
}

void PanelSwitcher::OpenBox(const Ref<SceneObject>& box) {
  // Must come before Show, since it deactivates the group's children and would close the box
  // again.
  HandleBoxesArea(true);
  Show(box, true);
}

void PanelSwitcher::ShowSelectPose() { OpenBox(SelectPoseBox); }
void PanelSwitcher::ShowLight() { OpenBox(LightBox); }
void PanelSwitcher::ShowMToonArea() { OpenBox(MToonBox); }
void PanelSwitcher::ShowBackground() { OpenBox(BackgroundBox); }
void PanelSwitcher::ShowEmote() { OpenBox(EmoteBox); }
void PanelSwitcher::ShowEffect() { OpenBox(EffectBox); }
void PanelSwitcher::ShowEyePosArea() { OpenBox(EyePosBox); }

void PanelSwitcher::ShowPropsArea() {
  HidePropsGizmo();
  OpenBox(PropsBox);
}

void PanelSwitcher::ShowWindArea() {
  OpenBox(WindBox);
  // After OpenBox, which hides the wind gizmo.
  WindGizmoVisible(true);
}

void PanelSwitcher::ShowChangeCharacter() {
  // ShowAddCharacter opens the same box; the load type set here is what tells a switch from an
  // addition.
  if (CharManager* cm = AppStatic::CharManager.Get()) cm->NowLoadType = VrmLoadType::SWITCH;
  if (AddCharacterImage) AddCharacterImage->color = PassiveColor.ToColor();
  if (ChangeCharacterImage) ChangeCharacterImage->color = ActiveColor.ToColor();
  OpenBox(ChangeCharacterBox);
}

void PanelSwitcher::ShowAddCharacter() {
  if (CharManager* cm = AppStatic::CharManager.Get()) cm->NowLoadType = VrmLoadType::ADD;
  if (AddCharacterImage) AddCharacterImage->color = ActiveColor.ToColor();
  if (ChangeCharacterImage) ChangeCharacterImage->color = PassiveColor.ToColor();
  OpenBox(ChangeCharacterBox);
}

// The camera stays frozen until the panel's handler is called with false, which starts its motion
// again.
void PanelSwitcher::CommonWhenDualShow() {
  if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->StopMainCameraMotion();
  HideEyeGizmo();
  HandleCharPos(false);
}

void PanelSwitcher::HandleSettings(bool flag) {
  if (flag) CommonWhenDualShow();
  else if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->StartMainCameraMotion();
  Show(NormalPanel, !flag);
  Show(SettingsPanel, flag);
}

void PanelSwitcher::HandleVmc(bool flag) {
  if (flag) CommonWhenDualShow();
  else if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->StartMainCameraMotion();
  Show(NormalPanel, !flag);
  Show(VmcPanel, flag);
}

void PanelSwitcher::HandlePoseImportExport(bool flag) { Show(PoseImportExportArea, flag); }

void PanelSwitcher::HandleHand() {
  // Uses the object's own flag, so the toggle works the same while a parent is hidden.
  if (HandArea) HandArea->SetActive(!HandArea->ActiveSelf());
}

// The boxes, settings and VMC panels call this with false when they open, which ends positioning
// and brings the start button back.
void PanelSwitcher::HandleCharPos(bool flag) {
  if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) {
    if (flag) cam->ShowFocusGizmo();
    else cam->HideFocusGizmo();
  }
  Show(CharPosStartButton, !flag);
  Show(CharPosDoneButton, flag);
}

// ---------------------------------------------------------------- small widgets

void SwitchTabs(const std::vector<Ref<UIImage>>& tabs, const std::vector<Ref<SceneObject>>& areas, int index,
                Color32 active, Color32 passive) {
  // Tabs and areas are walked separately because the lists may differ in length. An index outside
  // them, such as -1, leaves the tabs passive and the areas hidden.
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i]) tabs[i]->color = (static_cast<int>(i) == index ? active : passive).ToColor();
  for (size_t i = 0; i < areas.size(); ++i) Show(areas[i], static_cast<int>(i) == index);
}

void TabSwitcher::UpdateTab(int index) { SwitchTabs(TabImageList, SwitchAreaList, index, _activeColor, _passiveColor); }

std::string ShortNumberText(float v) {
  char buf[64];
  // Gives the shortest text that reads back as the same float, without regard to locale: 0.15f
  // becomes "0.15". The text has no terminating zero, so the string is built up to r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
  return std::string(buf, r.ptr);
}

void SliderLabel::SyncSliderValueToLabel() {
  if (LabelText && SrcSlider) LabelText->text = ShortNumberText(SrcSlider->Value());
}

void VersionShower::OnEnable() {
  if (Text* t = GetComponent<Text>()) t->text = "Version:" + AppServices::AppVersion();
}

void OpenLink::OpenWebUrl() { AppServices::OpenURL(Url); }
void OpenOtherAppUrl::OpenUrl() { AppServices::OpenURL(GooglePlayUrl); }

void QualityRadioItem::HandleClick() {
  if (QualityHandler* q = AppStatic::QualityHandler.Get()) q->ChangeQuality(ThisValue);
}

void QualityRadioItem::JudgeAndChangeStatus() {
  // Without notice, as a toggle bound to HandleClick would otherwise call back into ChangeQuality.
  if (ThisToggle) ThisToggle->SetIsOnWithoutNotify(AppServices::QualityLevel() == ThisValue);
}

void QualityHandler::Awake() {
  AppStatic::QualityHandler = this;
  AppServices::SetQualityLevel(Prefs::GetInt(QUALITY_LEVEL_KEY, 3), true);
  // Passes on the level now in force, which stores it and updates the radio items.
  ChangeQuality(AppServices::QualityLevel());
}

void QualityHandler::ChangeQuality(int level) {
  AppServices::SetQualityLevel(level, true);
  // Stores the level read back from the service, not the one asked for, so the preference matches
  // what is in use.
  Prefs::SetInt(QUALITY_LEVEL_KEY, AppServices::QualityLevel());
  Prefs::Save();
  for (auto& item : QualityRadioItemList)
    if (item) item->JudgeAndChangeStatus();
}

void HideUIController::OnEnable() {
  _clickCounter = 0;
  // The mere presence of the key marks the dialog as shown; its value is not read here.
  if (!Prefs::HasKey(HIDE_UI_DIALOG_KEY)) {
    HandleHideUIDialog(true);
    Prefs::SetString(HIDE_UI_DIALOG_KEY, HIDE_UI_DIALOG_KEY);
    Prefs::Save();
  }
}

void HideUIController::OnDisable() { HandleHideUIDialog(false); }

void HideUIController::HandleHideUIDialog(bool active) { Show(HideUIDialog, active); }

void HideUIController::Update() {
  if (!Input::GetMouseButtonDown(0)) return;
  ++_clickCounter;
  // Each click plans its own check. Clicks at 0 and 0.2 seconds are both counted by the check at
  // 0.3, which restores the UI; the check at 0.5 then finds 0 and does nothing.
  Invoke([this] { OnDoubleClick(); }, 0.3f);
}

void HideUIController::OnDoubleClick() {
  int count = _clickCounter;
  _clickCounter = 0;
  // Exactly two: three quick clicks within one check are ignored.
  if (count == 2)
    if (PanelSwitcher* ps = AppStatic::PanelSwitcher.Get()) ps->HandleHideUI(false);
}

}  // namespace tv
