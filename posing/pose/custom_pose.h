#pragma once
// The posing controller: joint markers on the bones of the active character
// while custom pose mode is open, IK target and bend markers, and the pose
// history of the session.
#include <string>
#include <vector>

#include "platform/humanoid.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

class Gizmo;

class CustomPose final : public Component {
public:
  // Scene content.
  Ref<SceneObject> JointTemplate;      // a marker; a plain object when none
  Ref<SceneObject> IKTargetTemplate;   // an IK target or bend marker
  Ref<Slider> JointSizeSlider;         // marker size (1 when none)
  Ref<SceneObject> PoseSliderArea;     // the bone-rotation sliders
  float FingerScaleRate = 0.5f;

  // Markers of IK targets (hands, feet, head) and bends (elbows, knees).
  std::vector<Ref<SceneObject>> IKTargetList;
  // Pose JSON texts; the first is the pose posing started from.
  std::vector<std::string> PoseHistory;
  bool AllBonesMode = false;

  void Awake() override;

  void SetJoints(Animator* animator);
  void DestroyJoints();
  void SyncGizmoPosFromOutside();
  void SyncRotateGizomoPosOnCharPosChanged(Gizmo* gizmo, int handleId);

  Animator* TargetAnimator() const { return _animator.Get(); }

private:
  SceneObject* MakeMarker(const Ref<SceneObject>& tmpl, const std::string& name, Transform* parent);
  void PlaceIKMarkers();
  Ref<Animator> _animator;
  // Which bone each IK marker follows, in IKTargetList order.
  std::vector<HumanoidBone> _ikBones;
};

}  // namespace tv
