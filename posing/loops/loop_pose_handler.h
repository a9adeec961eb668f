#pragma once
// The loop panel: edits the active character's loop (capture with a
// thumbnail, replace, delete, clear, frame steps and easing per tile), plays,
// pauses and scrubs it, exports and imports ".vpdloop" files, and loads,
// plays, pauses, replays, scrubs and removes a VRM animation (".vrma").
#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "posing/loops/loop_file.h"
#include "posing/loops/loop_pose.h"

namespace tv {

// One keyframe's tile; its sibling index is its keyframe index.
class LoopPoseButton final : public Component {
public:
  Ref<Slider> ThisFrameSlider;
  Ref<Dropdown> ThisEasingDropdown;
  Ref<SceneObject> Overlay;  // shown on the last keyframe's tile
  Ref<RawImage> ThisImage;

  void SetValues(const LoopPoseData& data, bool isLast);
  void HandleFrameSlider();
  void HandleEasingDropdown();
  void Delete();
  void Replace();

private:
  int Index() const;
  bool _preventFlag = false;
};

class LoopPoseHandler final : public Component {
public:
  std::string vpdloopExtension = "*/*";
  std::string vrmaExtension = "*/*";
  std::vector<Ref<LoopPoseButton>> LoopPoseButtonList;
  Ref<Transform> LoopPoseButtonArea;
  Ref<SceneObject> LoopPoseButtonTemplate;
  Ref<Slider> AnimationSlider;
  // The play and pause icons are captions here.
  std::string PlaySprite = "Play";
  std::string PauseSprite = "Pause";
  Ref<Text> PlayOrPauseImage;
  Ref<Button> PlayOrStopButton;
  Ref<Text> PoseLoopCountText;
  Ref<Button> ClearButton, ExportLoopButton, ImportVrmaButton;
  Ref<SceneObject> EnableExpressionCheckmark;
  Ref<SceneObject> VrmaArea;
  Ref<Text> VrmaPlayOrPauseImage;
  Ref<Slider> VrmaSlider;
  Ref<Text> VrmaMaxFrameText;
  Ref<SceneObject> ImportExportArea;

  void Awake() override;

  void AddLoopPose();
  void Replace(int index);
  void DeleteAt(int index);
  void SetFrame(int index, int frames);
  void ChangeEasing(int index, int type);
  void ClearLoopPose();
  void TogglePlayOrPause();
  void HandleAnimationSlider();
  void ToggleEnableExpression();
  void HandleImportExportArea(bool active);
  void ExportVPDLoop();
  void ImportVPDLoop();
  void OpenVrmaFile();
  void ToggleVrma();
  void ReplayVrma();
  void HandleVrmaSlider();
  void RemoveVrma();
  void SwichActiveLoop();

  // Reads a picked loop file (asynchronously) and, when the whole file
  // checks out, puts its keyframes in place of the loop's.
  void ReadVPDLoopFile(const std::string& path);
  // Loads a VRM animation (asynchronously) onto the active character.
  void LoadVrma(const std::string& path);
  // The record of the last export.
  const VPDLoop& LastLoopData() const { return _loopdata; }
  // The file the last export wrote.
  const std::string& LastExportPath() const { return _exportPath; }

private:
  Routine AddOrReplaceLoopPose(int replaceIndex);
  // Picks a file (`filter` for the picker) and hands a path ending exactly
  // in `extension` to `then`.
  void PickThen(const std::string& filter, std::string extension, void (LoopPoseHandler::*then)(const std::string&));
  std::shared_ptr<Texture2D> RenderThumbnail();
  void SwitchPlayOrPauseIcon();
  void SwitchAnimationSlider();
  void SwitchPoseLoopButtons();
  void SwitchVrmaArea();
  void SetLoopFromFile(LoadedLoop loaded);

  bool _preventSliderValueFlag = false;
  VPDLoop _loopdata;
  std::string _exportPath;
  Ref<VrmAnimationInstance> _vrma;
  Ref<HumanoidClipPlayer> _vrmanimation;
};

}  // namespace tv
