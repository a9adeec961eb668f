#pragma once
// The selected-bone panel: the bone's name and three sliders for its local
// Euler angles (degrees, shown in (-180, 180]), and a reset to the identity.
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

class PoseUI final : public Component {
public:
  Ref<SceneObject> PoseHandleBox;  // shown while a bone is selected
  Ref<Text> BoneNameText;          // "***" when none
  Ref<Slider> Xslider, Yslider, Zslider;
  // While false, slider changes are ignored.
  bool SlideActive = true;

  // Clears the selection and hides the panel.
  void HidePoseSlider();
  // The sliders read `bone`'s local Euler angles.
  void SyncSliderValue(Transform* bone);
  void HandleX();
  void HandleY();
  void HandleZ();
  // Writes the three angles to the selected bone (and its mirror partner).
  void CommonProcessForSlider();
  void ResetSliders();

  Vector3 RotStore() const { return _rotStore; }

private:
  void HandleAxis(int axis, const Ref<Slider>& slider);
  Vector3 _rotStore{0.0f};
};

}  // namespace tv
