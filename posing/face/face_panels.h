#pragma once
// The face panels as far as the stage drives them: the eye-target panel
// with auto blink and the expression and blend-shape sliders with their
// presets and reset.
#include <string>
#include <vector>

#include "platform/humanoid.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/vrm/vrm_model.h"
#include "stage/shell/button_toggler.h"

namespace tv {

class ObjectTransformGizmo;

class EyePosHandler final : public Component {
public:
  // What the eye target is made from (a plain object when none).
  Ref<SceneObject> EyePosTargetTemplate;
  Ref<ButtonToggler> Toggler;           // the toolbar button of the eye-target gizmo
  Ref<SceneObject> LookAtCameraCheck;   // shown while the eyes follow the camera
  Ref<SceneObject> AutoBlinkCheck;
  Ref<Slider> BlinkIntervalSlider, ClosingTimeSlider, SpeedSlider;

  void Awake() override;
  void Start() override;
  // Shows the move gizmo on the active character's eye target ("eyepos"
  // under the head, made in front of the face on first use) and makes the
  // eyes follow it; a second call hides the gizmo, the eyes keep following.
  void ToggleEyePosGizmo();
  // Hides the eye-target gizmo when shown and gives its button the passive look.
  void HideEyePosGizmo();
  // The eyes follow the main camera, or (a second call) nothing.
  void LookAtCamera();
  void SwitchEyeUI();
  void ToggleAutoBlink();
  void HandleBlinkIntervalSlider();
  void HandleClosingTimeSlider();
  void HandleSpeedSlider();

  ObjectTransformGizmo* EyeHandle() const { return _eyeHandle; }
  bool EyeGizmoShown() const;

private:
  ObjectTransformGizmo* _eyeHandle = nullptr;
};

class EmoteHandler final : public Component {
public:
  // Where the sliders go (each a Slider with a caption and a label above).
  Ref<Transform> SliderParent;
  Ref<Transform> BlendshapeParent;
  // The tabs' images and the lists they show, in the same order.
  std::vector<Ref<UIImage>> SwitchButtonList;
  std::vector<Ref<SceneObject>> BlendshapeScrollList;

  void Awake() override;
  void GenerateBlendeShapeSlider();
  void GenerateSkinnedMeshBlendshapeSlider();
  // Every expression and blend-shape weight of the active character and
  // every slider back to 0.
  void ResetEmote();
  void SwitchEmoteType(int index);
  void SetEmoteToSlider(const ExpressionKey& key, float weight);

  const std::vector<Ref<Slider>>& ExpressionSliders() const { return _sliderList; }
  const std::vector<Ref<Slider>>& BlendShapeSliders() const { return _blendshapeList; }

private:
  std::vector<Ref<Slider>> _sliderList;
  std::vector<Ref<Slider>> _blendshapeList;
  std::vector<Ref<SceneObject>> _expressionLabels, _blendShapeLabels;
};

// A preset expression button: only its preset at full weight.
class EmoteButton final : public Component {
public:
  ExpressionPreset ThisEmote = ExpressionPreset::Neutral;
  void SetEmote();
};

}  // namespace tv
