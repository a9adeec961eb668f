#pragma once
// The character manager: brings built-in, file and service characters on
// stage (add or switch mode), keeps the active character's state in
// AppStatic, brings characters to the stage's target pose over five frames
// and owns the spring-bone switch.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/humanoid.h"
#include "platform/humanoid_pose.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/characters/character_data.h"
#include "stage/characters/pose_scriptable.h"

namespace tv {

class IKBundler;
class VRMRuntimeLoader;

enum class VrmLoadType { ADD = 0, SWITCH = 1 };

class CharManager final : public Component {
public:
  // Scene content.
  std::vector<CharacterData> CharList;
  Ref<Transform> CharParent;
  PoseScriptable DefaultPose;
  Ref<tv::VRMRuntimeLoader> VRMRuntimeLoader;
  Ref<SceneObject> EnableSpringBoneCheckmark;
  Ref<Toggle> DisableShadowToggle;
  Ref<Toggle> DisableRimLightToggle;

  const std::string CHAR_ACTIVE_INDEX_KEY = "CHAR_ACTIVE_INDEX_KEY";
  const std::string SPRING_BONE_STATUS_KEY = "SPRING_BONE_STATUS_KEY";
  const std::string DISABLE_SHADOW_TOGGLE = "DISABLE_SHADOW_TOGGLE";
  const std::string DISABLE_RIMLIGHT_TOGGLE = "DISABLE_RIMLIGHT_TOGGLE";

  VrmLoadType NowLoadType = VrmLoadType::ADD;
  int LoopCount = 5;

  // Steps of the show pipeline that other stage handlers own (wind, toon
  // materials, the meta panel, the VMC sender); each installs its own at
  // creation. Empty steps are skipped.
  struct ShowSteps {
    std::function<void()> SetupWindGizmo;    // at start
    std::function<void()> InitWind;          // wind on AppStatic::CharSceneObject
    std::function<void()> GetWinds;          // wind list from all characters
    std::function<void()> RimLightOFF;
    std::function<void()> ShadowOFF;
    std::function<void()> HideCharMeta;      // the fan-art hashtag area
    std::function<void()> SetMeta;           // the meta panel, from the active character
    std::function<void()> RetargetVmcModel;  // only when the sender already has a model
    std::function<void(bool)> WindGizmoVisible;
  } Steps;

  void Awake() override;
  void Start() override;

  void ShowCharacter();
  void UseVrm(SceneObject* sceneObject, const std::string& path);
  void UseVroidCharacter(SceneObject* sceneObject, const std::string& modelId);

  // Stores the target pose and brings the active character to it over five
  // frames. A pose that is not 95 finite muscles with finite body values is
  // refused with a log line and changes nothing.
  void SetPose(const HumanoidPose& pose);
  void SavePrevPose();
  void SetPrevPose();
  void SetPrevCharIndex();
  void GotoCustomPose();
  void LeaveFromCustomPose(bool flag);

  void ToggleSpringBoneCheck();
  void HandleAllCharSpringBone();
  void ChangeSpringBoneStatus(bool active);
  void SaveDisableShadowStatus();
  void SaveDisableRimLightStatus();
  // Shows or hides the wind-direction gizmo (the wind handler's step).
  void HadleWindGizmoVisible(bool visible);

  // The active-character state refill.
  void SwitchCharStaticInfo();

  // Characters on stage in sibling order (those being destroyed left out).
  std::vector<SceneObject*> LiveCharacters() const;
  bool IsSmoothing() const;
  // The pose `handler` reads with `root` moved to the origin and unrotated
  // for the read (and put back afterwards).
  static HumanoidPose ReadPoseAtOrigin(SceneObject* root, const HumanPoseHandler& handler);

private:
  // The built-in character of AppStatic::ActiveCharIndex; the stored VRM
  // path is kept when a stored file failed to load at start.
  void ShowBuiltInCharacter(bool forgetVrmPath);
  void PreShow();
  void CommonProcessWhenShowChar();
  void PostShow();
  void PlaceUnderParent(SceneObject* obj);
  Routine SmoothPose();
  Routine RebuildWindsAtEndOfFrame();

  Ref<Transform> _prevTransform;
  HumanoidPose _pose;
  std::vector<float> _musclesRate;
  Vector3 _bodyPositionRate{0.0f};
  Quaternion _prevPoseBodyRotation = Quat::Identity();
  int _smoothPoseCounter = 0;
  RoutineId _smoothPoseRoutine = 0;
  std::unique_ptr<HumanPoseHandler> _posehandler;
  Ref<SceneObject> _smoothTarget;
  HumanoidPose _targetPose;
  Ref<IKBundler> _bundler;
};

}  // namespace tv
