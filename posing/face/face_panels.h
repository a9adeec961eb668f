#pragma once
// The face, hand and loop panels as far as the stage drives them: the
// eye-target panel, the expression and blend-shape sliders, the finger
// bones of the hand panel and the loop panel's refresh.
#include <array>
#include <string>
#include <vector>

#include "platform/humanoid.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/shell/button_toggler.h"

namespace tv {

class ObjectTransformGizmo;

class EyePosHandler final : public Component {
public:
  Ref<SceneObject> LookAtCameraCheck;   // shown while the eyes follow the camera
  Ref<SceneObject> AutoBlinkCheck;
  Ref<Slider> BlinkIntervalSlider, ClosingTimeSlider, SpeedSlider;
  Ref<ButtonToggler> EyeGizmoButton;    // the toolbar button of the eye-target gizmo
  ObjectTransformGizmo* EyeGizmo = nullptr;

  void Awake() override;
  // Hides the eye-target gizmo when shown and gives its button the passive look.
  void HideEyePosGizmo();
  void SwitchEyeUI();
};

class EmoteHandler final : public Component {
public:
  // Where the sliders go, and what one looks like (a Slider with a caption).
  Ref<Transform> ExpressionSliderParent;
  Ref<Transform> BlendShapeSliderParent;

  void Awake() override;
  void GenerateBlendeShapeSlider();
  void GenerateSkinnedMeshBlendshapeSlider();
  const std::vector<Ref<Slider>>& ExpressionSliders() const { return _expressionSliders; }
  const std::vector<Ref<Slider>>& BlendShapeSliders() const { return _blendShapeSliders; }

private:
  std::vector<Ref<Slider>> _expressionSliders;
  std::vector<Ref<Slider>> _blendShapeSliders;
  std::vector<Ref<SceneObject>> _expressionLabels, _blendShapeLabels;
};

class HandChanger final : public Component {
public:
  void Awake() override;
  // Looks up the thirty finger bones of the active character; nothing without
  // an active animator.
  void GetFingers();
  // Left thumb proximal .. right little distal, none where absent.
  const std::array<Ref<Transform>, 30>& Fingers() const { return _fingers; }

private:
  std::array<Ref<Transform>, 30> _fingers{};
};

class LoopPoseHandler final : public Component {
public:
  Ref<Button> PlayButton;
  Ref<SceneObject> PlayIcon, PauseIcon;
  Ref<Slider> AnimationSlider;
  Ref<Button> ClearButton, ExportButton;
  Ref<Toggle> ExpressionToggle;
  Ref<Button> VrmaImportButton;

  void Awake() override;
  void SwichActiveLoop();
};

}  // namespace tv
