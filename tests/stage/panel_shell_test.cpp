// The panel shell: one box at a time, the wind gizmo with the wind box, the
// camera freeze around settings, the show modes, and the small widgets.
#include "platform/app_services.h"
#include "stage/look/wind_panel.h"
#include "stage/shell/button_toggler.h"
#include "tests/stage/stage_fixture.h"

namespace tv::test {
namespace {

// Checks the panel shell by calling its handlers directly on a freshly built stage scene and
// reading the active flags, colours and load mode they leave behind. Each test calls Begin first,
// which builds the scene, steps one frame and looks up the wind panel that WindGizmoShown reads.
// The box test relies on that lookup, while the others use only the scene handles.
struct PanelShellTest : StageTest {
  StageScene& Begin() {
    StageScene& s = Start();
    s.Frames(1);
    wind = s.scene.FindObjectOfType<WindPanel>(true);
    return s;
  }
  // The wind-direction node is shown with its gizmo.
  bool WindGizmoShown() const { return wind && wind->WindGizmoTransform && wind->WindGizmoTransform->Owner()->ActiveSelf(); }
  // Points into the scene that the fixture owns, so another Start leaves it dangling until Begin
  // looks it up again. While it is null, WindGizmoShown returns false, so a missing wind panel
  // fails the first step of the box test.
  WindPanel* wind = nullptr;
};

TEST_F(PanelShellTest, OneBoxAtATimeAndTheWindGizmoOnlyWithTheWindBox) {
  StageScene& s = Begin();
  PanelSwitcher& p = *s.panels;
  struct Step {
    void (PanelSwitcher::*open)();
    Ref<SceneObject> PanelSwitcher::*box;
    bool wind;
  };
  // The wind box comes up twice so that the gizmo is seen going on, off, on again and off: the
  // expected values run true, false, true, false. The second visit catches a gizmo that light has
  // hidden for good.
  for (Step st : {Step{&PanelSwitcher::ShowWindArea, &PanelSwitcher::WindBox, true},
                  Step{&PanelSwitcher::ShowLight, &PanelSwitcher::LightBox, false},
                  Step{&PanelSwitcher::ShowWindArea, &PanelSwitcher::WindBox, true},
                  Step{&PanelSwitcher::ShowChangeCharacter, &PanelSwitcher::ChangeCharacterBox, false}}) {
    (p.*st.open)();
    int shown = 0;
    // Each active child adds one, so a sum of 1 together with the check on the step's own box
    // proves that no other box stayed open.
    for (Transform* t : p.BoxesGroup->Children()) shown += t->Owner()->ActiveSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE((p.*st.box)->ActiveSelf());
    EXPECT_EQ(WindGizmoShown(), st.wind);
    EXPECT_FALSE(p.HomeInnerPanel->ActiveSelf());
    EXPECT_FALSE(p.CharPosDoneButton->ActiveSelf()) << "opening a box leaves position mode";
  }
  p.HandleBoxesArea(false);
  EXPECT_TRUE(p.HomeInnerPanel->ActiveSelf());
  EXPECT_FALSE(p.BoxesPanel->ActiveSelf());
}

TEST_F(PanelShellTest, TheCharacterBoxesSetTheShowModeAndTheirLook) {
  StageScene& s = Begin();
  PanelSwitcher& p = *s.panels;
  p.ShowChangeCharacter();
  EXPECT_EQ(s.manager->NowLoadType, VrmLoadType::SWITCH);
  EXPECT_EQ(p.ChangeCharacterImage->color.ToColor32(), p.ActiveColor);
  EXPECT_EQ(p.AddCharacterImage->color.ToColor32(), p.PassiveColor);
  EXPECT_TRUE(p.ChangeCharacterBox->ActiveSelf());
  p.ShowAddCharacter();
  EXPECT_EQ(s.manager->NowLoadType, VrmLoadType::ADD);
  EXPECT_EQ(p.AddCharacterImage->color.ToColor32(), p.ActiveColor);
  EXPECT_EQ(p.ChangeCharacterImage->color.ToColor32(), p.PassiveColor);
}

TEST_F(PanelShellTest, SettingsFreezeTheTouchCameraWhileOpen) {
  StageScene& s = Begin();
  PanelSwitcher& p = *s.panels;
  // Position mode is requested before settings open; otherwise the Done button could be hidden
  // below simply because the mode was never entered.
  p.HandleCharPos(true);
  p.HandleSettings(true);
  EXPECT_TRUE(s.camera->PreventMainCameraMovement);
  EXPECT_FALSE(p.NormalPanel->ActiveSelf());
  EXPECT_TRUE(p.SettingsPanel->ActiveSelf());
  EXPECT_FALSE(p.CharPosDoneButton->ActiveSelf());
  p.HandleSettings(false);
  EXPECT_FALSE(s.camera->PreventMainCameraMovement);
  EXPECT_TRUE(p.NormalPanel->ActiveSelf());
  EXPECT_FALSE(p.SettingsPanel->ActiveSelf());
}

TEST_F(PanelShellTest, SmallWidgets) {
  StageScene& s = Begin();
  // The settings' version label: no blank after the colon.
  s.panels->HandleSettings(true);
  s.Frames(1);
  auto* label = At<Text>("Canvas/Settings/Version");
  // At records a failure for a missing label but still returns null, so this stops the test before
  // the text is read.
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "Version:" + AppServices::AppVersion());

  // The two looks of a button swap.
  auto* t = s.scene.CreateObject("Toggler")->AddComponent<ButtonToggler>();
  t->DefaultObject = s.scene.CreateObject("Default");
  t->ActiveObject = s.scene.CreateObject("Active");
  // Sets a known starting look, from which two toggles must swap the pair and then restore it.
  t->Passivate();
  EXPECT_TRUE(t->DefaultObject->ActiveSelf());
  EXPECT_FALSE(t->ActiveObject->ActiveSelf());
  t->Toggle();
  EXPECT_FALSE(t->DefaultObject->ActiveSelf());
  EXPECT_TRUE(t->ActiveObject->ActiveSelf());
  t->Toggle();
  EXPECT_TRUE(t->DefaultObject->ActiveSelf());
  EXPECT_FALSE(t->ActiveObject->ActiveSelf());

  // Slider labels in the shortest number form.
  for (auto [value, text] : {std::pair{0.5f, "0.5"}, std::pair{12.0f, "12"}, std::pair{0.1f, "0.1"}})
    EXPECT_EQ(ShortNumberText(value), text);
}

}  // namespace
}  // namespace tv::test
