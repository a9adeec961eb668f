/*
 * Keeps the panel's widgets and the active character's LoopPose in step: edits go straight into
 * that component's list, flag and counters, and the widgets are then set again from what it holds.
 * Tiles keep no keyframe data; they pass their sibling index to the panel registered in AppStatic.
 * Edits that change the number of keyframes end in SwichActiveLoop, the full refresh, while
 * smaller ones touch just the widget concerned. Picking and loading files finish later through
 * callbacks, so these test their Ref to the panel and look the active loop up again when they run.
 * By then another character may be active, and the result goes to that one.
 */
#include "posing/loops/loop_pose_handler.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/errors.h"
#include "platform/file_picker.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/scene_renderer.h"
#include "platform/vrm/vrm_animation.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/shell/main_camera_handler.h"

namespace tv {

namespace fs = std::filesystem;

namespace {

// Rounds rather than cuts: 2.96 gives "3.0". Text beyond 31 characters is cut off by snprintf, so
// a huge value cannot overrun the buffer.
std::string OneDecimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

// Accepts an empty reference, so a panel without this object still refreshes the rest of its
// widgets. Enable does the same for buttons.
void Show(const Ref<SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void Enable(const Ref<Button>& b, bool on) {
  if (b) b->SetInteractable(on);
}

// The picked path when it ends exactly in `extension` (case and all);
// logs a cancelled pick.
bool TakePick(const std::string& path, std::string_view extension) {
  // An empty path is how a cancelled pick arrives.
  if (path.empty()) {
    Log::Info("Operation cancelled");
    return false;
  }
  if (fs::path(path).extension().string() != extension) return false;
  Log::Info("Picked file: " + path);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- tiles

int LoopPoseButton::Index() const { return GetTransform()->GetSiblingIndex(); }

// Fills the tile from its keyframe. While the flag is up both change handlers return at once;
// otherwise a refresh could write the widget values back into the loop and, through SetFrame,
// restart the running segment.
void LoopPoseButton::SetValues(const LoopPoseData& data, bool isLast) {
  _preventFlag = true;
  if (ThisFrameSlider) ThisFrameSlider->SetValue(static_cast<float>(data.FrameSteps));
  if (ThisEasingDropdown) ThisEasingDropdown->SetValue(static_cast<int>(data.ThisEasingType));
  if (ThisImage) ThisImage->texture = data.PoseThumbnail;
  Show(Overlay, isLast);
  _preventFlag = false;
}

void LoopPoseButton::HandleFrameSlider() {
  if (_preventFlag || !ThisFrameSlider) return;
  // The fraction is dropped, so a slider at 7.9 stores 7 frames.
  if (LoopPoseHandler* h = AppStatic::LoopPoseHandler.Get())
    h->SetFrame(Index(), static_cast<int>(std::trunc(ThisFrameSlider->Value())));
}

void LoopPoseButton::HandleEasingDropdown() {
  if (_preventFlag || !ThisEasingDropdown) return;
  if (LoopPoseHandler* h = AppStatic::LoopPoseHandler.Get()) h->ChangeEasing(Index(), ThisEasingDropdown->Value());
}

// Removes the keyframe, not this tile object. Deleting keyframe 1 of 3 leaves two in the list; the
// refresh then refills tiles 0 and 1 and hides tile 2 for later use.
void LoopPoseButton::Delete() {
  if (LoopPoseHandler* h = AppStatic::LoopPoseHandler.Get()) h->DeleteAt(Index());
}

void LoopPoseButton::Replace() {
  if (LoopPoseHandler* h = AppStatic::LoopPoseHandler.Get()) h->Replace(Index());
}

// ---------------------------------------------------------------- panel

void LoopPoseHandler::Awake() { AppStatic::LoopPoseHandler = this; }

// A negative index tells the routine to append instead of overwriting a keyframe.
void LoopPoseHandler::AddLoopPose() { StartRoutine(AddOrReplaceLoopPose(-1)); }
void LoopPoseHandler::Replace(int index) { StartRoutine(AddOrReplaceLoopPose(index)); }

std::shared_ptr<Texture2D> LoopPoseHandler::RenderThumbnail() {
  Texture2D::Options o;
  o.mipmaps = false;
  // The stage camera is preferred, and the scene's main camera stands in when the handler or its
  // camera is absent.
  MainCameraHandler* mc = AppStatic::MainCameraHandler.Get();
  Camera* cam = mc && mc->MainCamera ? mc->MainCamera.Get() : Camera::Main();
  SceneRenderer* r = SceneRenderer::Current();
  if (cam && r && GetScene()) {
    // A failed render costs just the picture: it is logged and the grey image below is used, so
    // the keyframe can still be taken.
    try {
      return Texture2D::FromImage(r->RenderToImage(*GetScene(), *cam, kThumbnailSide, kThumbnailSide, true), o);
    } catch (const PlatformError& e) {
      Log::Error(std::string("Loop thumbnail not rendered: ") + e.what());
    }
  }
  // Nothing draws (no renderer): a plain grey picture.
  return Texture2D::FromImage(Image(kThumbnailSide, kThumbnailSide, Rgba8{128, 128, 128, 255}), o);
}

// Captures the character as a new keyframe. The thumbnail is rendered before the wait, while pose,
// expressions, eye direction and the receiving loop are read after it, at the end of the frame.
// Nothing is written to the loop until the pose has passed its size check.
Routine LoopPoseHandler::AddOrReplaceLoopPose(int replaceIndex) {
  if (CharManager* cm = AppStatic::CharManager.Get()) cm->SavePrevPose();
  LoopPoseData data;
  data.PoseThumbnail = RenderThumbnail();
  co_await EndOfFrame{};
  const HumanoidPose& pose = AppStatic::TargetHumanPose;
  data.BodyPosition = pose.bodyPosition;
  data.BodyRotation = pose.bodyRotation;
  data.Values = pose.muscles;
  // Without a VRM instance the keyframe keeps its defaults: no expressions, and yaw and pitch at
  // 0.
  if (VrmInstance* vrm = AppStatic::TargetVrmInstance.Get()) {
    data.Expressions = vrm->GetKeysAndWeightsFromOutside();
    data.Yaw = vrm->LookAtYaw();
    data.Pitch = vrm->LookAtPitch();
  }
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop) co_return;
  // A pose that was never filled has an empty muscle list and is stopped here, so this path adds
  // no keyframe with a wrong number of values.
  if (data.Values.size() != static_cast<size_t>(kHumanoidMuscleCount)) {
    Log::Error("Loop keyframe not taken: the character has no humanoid pose");
    co_return;
  }
  auto& list = loop->LoopPoseList;
  // An index past the end, possible if the list shrank during the wait, drops the capture. A
  // replaced keyframe also gets the defaults of a fresh LoopPoseData, 8 frame steps and ease-out,
  // because nothing is carried over from the old one.
  if (replaceIndex < 0) {
    list.push_back(std::move(data));
  } else if (replaceIndex < static_cast<int>(list.size())) {
    list[static_cast<size_t>(replaceIndex)] = std::move(data);  // the old thumbnail goes with it
  }
  SwichActiveLoop();
}

void LoopPoseHandler::DeleteAt(int index) {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop || index < 0 || index >= static_cast<int>(loop->LoopPoseList.size())) return;
  loop->LoopPoseList.erase(loop->LoopPoseList.begin() + index);
  if (loop->LoopPoseList.empty()) loop->LoopFlag = false;
  // Both counters restart, so nothing counted against the longer list outlives the deletion.
  loop->LoopCount = 0;
  loop->EachLoopCounter = 0;
  SwichActiveLoop();
}

void LoopPoseHandler::SetFrame(int index, int frames) {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop || index < 0 || index >= static_cast<int>(loop->LoopPoseList.size())) return;
  // Stored as given; LoopPoseData::Steps() treats values below 1 as 1 when they are played.
  loop->LoopPoseList[static_cast<size_t>(index)].FrameSteps = frames;
  // Restarts the current segment. With the counter at 20 and the length cut to 5, it would
  // otherwise already be past the new end. LoopCount is left alone.
  loop->EachLoopCounter = 0;
}

void LoopPoseHandler::ChangeEasing(int index, int type) {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop || index < 0 || index >= static_cast<int>(loop->LoopPoseList.size())) return;
  // Dropdown options must stand in the order of EasingType, 0 for linear to 3 for ease-in-out.
  // Other numbers are ignored, so the cast cannot yield a value outside the enum.
  if (type < 0 || type > 3) return;
  loop->LoopPoseList[static_cast<size_t>(index)].ThisEasingType = static_cast<EasingType>(type);
}

void LoopPoseHandler::ClearLoopPose() {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop) return;
  loop->LoopPoseList.clear();
  loop->LoopFlag = false;
  loop->LoopCount = 0;
  loop->EachLoopCounter = 0;
  SwichActiveLoop();
}

void LoopPoseHandler::TogglePlayOrPause() {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop) return;
  // The minimum of two keyframes is not tested here; SwitchPlayOrPauseIcon keeps the button
  // disabled below it.
  loop->LoopFlag = !loop->LoopFlag;
  SwitchPlayOrPauseIcon();
}

void LoopPoseHandler::HandleAnimationSlider() {
  // The flag is up while SwichActiveLoop adjusts the slider, so such changes neither stop playback
  // nor pose the character.
  if (_preventSliderValueFlag || !AnimationSlider) return;
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop) return;
  // Scrubbing takes over from playback. The refresh sets the slider's value itself only when there
  // is at most one keyframe, so with two or more the dragged position is still there to read
  // below.
  if (loop->LoopFlag) {
    loop->LoopFlag = false;
    SwichActiveLoop();
  }
  const float v = AnimationSlider->Value();
  if (PoseLoopCountText)
    PoseLoopCountText->text = OneDecimal(v) + "/" + std::to_string(static_cast<int>(loop->LoopPoseList.size()) - 1);
  // The whole part selects the keyframe and the rest is the blend towards the next. With 4
  // keyframes, 2.5 shows "2.5/3" and calls ApplyPose(2, 0.5), while the right end, 3.0, calls
  // ApplyPose(3, 0) and needs no keyframe 4.
  const float whole = std::floor(v);
  loop->ApplyPose(static_cast<int>(whole), v - whole);
}

void LoopPoseHandler::ToggleEnableExpression() {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop) return;
  loop->EnableExpressionFlag = !loop->EnableExpressionFlag;
  SwichActiveLoop();
}

void LoopPoseHandler::HandleImportExportArea(bool active) { Show(ImportExportArea, active); }

// ---------------------------------------------------------------- refresh

void LoopPoseHandler::SwitchPlayOrPauseIcon() {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  // Playing needs two keyframes, since a single one has no other to blend with.
  const bool playable = loop && loop->LoopPoseList.size() >= 2;
  Enable(PlayOrStopButton, playable);
  const std::string& icon = loop && loop->LoopFlag ? PauseSprite : PlaySprite;
  if (PlayOrPauseImage) PlayOrPauseImage->text = icon;
}

void LoopPoseHandler::SwitchAnimationSlider() {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  const int count = loop ? static_cast<int>(loop->LoopPoseList.size()) : 0;
  if (!AnimationSlider) return;
  if (count <= 1) AnimationSlider->SetValue(0.0f);
  // The slider runs over keyframe indexes, so 4 keyframes give a maximum of 3. An empty list
  // leaves the old maximum in place and shows "-/-".
  if (count > 0) AnimationSlider->SetMaxValue(static_cast<float>(count - 1));
  AnimationSlider->SetInteractable(count >= 2);
  if (PoseLoopCountText)
    PoseLoopCountText->text = count > 0 ? OneDecimal(AnimationSlider->Value()) + "/" + std::to_string(count - 1) : "-/-";
}

void LoopPoseHandler::SwitchPoseLoopButtons() {
  // All tiles are hidden before the early return below, so a character without a loop shows none.
  // Those beyond the new count stay hidden and are used again when the list grows.
  for (auto& tile : LoopPoseButtonList)
    if (tile) tile->Owner()->SetActive(false);
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop || !LoopPoseButtonArea || !LoopPoseButtonTemplate || !GetScene()) return;
  const size_t count = loop->LoopPoseList.size();
  for (size_t i = 0; i < count; ++i) {
    // Fills gaps left by destroyed tiles as well as extending the list. As i rises one at a time,
    // a missing entry is at most one past the end, and appending puts it at index i.
    if (i >= LoopPoseButtonList.size() || !LoopPoseButtonList[i]) {
      SceneObject* o = GetScene()->Instantiate(LoopPoseButtonTemplate.Get(), LoopPoseButtonArea.Get());
      o->SetName("Keyframe" + std::to_string(i));
      // LoopPoseButton::Index() reads the sibling index, so it must equal the keyframe index or
      // the tile would edit another keyframe.
      o->GetTransform()->SetSiblingIndex(static_cast<int>(i));
      LoopPoseButton* tile = o->GetComponent<LoopPoseButton>();
      if (i < LoopPoseButtonList.size()) LoopPoseButtonList[i] = tile;
      else LoopPoseButtonList.emplace_back(tile);
    }
    LoopPoseButton* tile = LoopPoseButtonList[i].Get();
    if (!tile) continue;
    tile->Owner()->SetActive(true);
    tile->SetValues(loop->LoopPoseList[i], i == count - 1);
  }
}

void LoopPoseHandler::SwitchVrmaArea() {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop || !loop->Vrma) {
    Show(VrmaArea, false);
    return;
  }
  Show(VrmaArea, true);
  HumanoidClipPlayer* p = loop->VrmAnimationCompo.Get();
  if (!p) return;
  if (VrmaPlayOrPauseImage) VrmaPlayOrPauseImage->text = p->IsPlaying() ? PauseSprite : PlaySprite;
  if (VrmaSlider) {
    // The slider is measured in seconds of the clip, the unit ScrubVRMA takes. Its position is not
    // moved here; just the maximum and the caption follow the loaded clip.
    VrmaSlider->SetMaxValue(p->Length());
    if (VrmaMaxFrameText) VrmaMaxFrameText->text = OneDecimal(VrmaSlider->Value()) + "/" + OneDecimal(p->Length());
  }
}

// Brings the whole panel in line with the active loop, and works with none active: the buttons go
// grey and the tiles and the animation area are hidden. Call it after changing the list from
// outside the small setters.
void LoopPoseHandler::SwichActiveLoop() {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  const size_t count = loop ? loop->LoopPoseList.size() : 0;
  SwitchPlayOrPauseIcon();
  // Changing the value or the maximum may raise the slider's change event, which
  // HandleAnimationSlider would take for a scrub.
  _preventSliderValueFlag = true;
  SwitchAnimationSlider();
  _preventSliderValueFlag = false;
  Enable(ClearButton, count >= 1);
  Show(EnableExpressionCheckmark, loop && loop->EnableExpressionFlag);
  SwitchPoseLoopButtons();
  SwitchVrmaArea();
  Enable(ExportLoopButton, count >= 1);
  VrmInstance* vrm = AppStatic::TargetVrmInstance.Get();
  // A VRM animation can be imported only onto a character that has a control rig, whatever the
  // number of keyframes.
  Enable(ImportVrmaButton, vrm && vrm->HasControlRig());
}

// ---------------------------------------------------------------- files

void LoopPoseHandler::ExportVPDLoop() {
  if (FilePicker::IsBusy()) return;
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop) return;
  // The record is replaced before anything is written, so after a failed write LastLoopData() is
  // already the new one while LastExportPath() still names the previous file.
  _loopdata = GenerateLoopData(loop->LoopPoseList, loop->EnableExpressionFlag);
  for (const auto& k : _loopdata.LoopData)
    for (const auto& name : k.ExpressionsKey) Log::Info(name);
  const fs::path file = Files::TemporaryDir() / LoopFileName();
  try {
    Files::WriteAtomic(file, ToJson(_loopdata));
  } catch (const PlatformError& e) {
    Log::Error(std::string("Loop not exported: ") + e.what());
    return;
  }
  _exportPath = file.string();
  // The file is written to the temporary directory first and then handed to the picker to be
  // stored. The callback captures nothing, so it does not matter whether the panel still exists
  // when it runs.
  Permission p = FilePicker::ExportFile(file, [](bool ok) { Log::Info(std::string("File exported: ") + (ok ? "True" : "False")); });
  Log::Info("Permission result: " + std::string(PermissionName(p)));
  Show(ImportExportArea, false);
}

void LoopPoseHandler::PickThen(const std::string& filter, std::string extension,
                               void (LoopPoseHandler::*then)(const std::string&)) {
  if (FilePicker::IsBusy()) return;
  // The answer may come after the panel is gone, so the callback holds a Ref and tests it before
  // calling the member function.
  Ref<LoopPoseHandler> self = this;
  FilePicker::PickFile(
      [self, extension, then](const std::string& path) {
        if (self && TakePick(path, extension)) (self.Get()->*then)(path);
      },
      filter);
}

void LoopPoseHandler::ImportVPDLoop() { PickThen(vpdloopExtension, ".vpdloop", &LoopPoseHandler::ReadVPDLoopFile); }

void LoopPoseHandler::ReadVPDLoopFile(const std::string& path) {
  std::error_code ec;
  // The size is checked before reading, so an oversized file is never pulled into memory. The
  // error-code form reports an unreadable path without throwing.
  const auto size = fs::file_size(path, ec);
  if (ec || size > kMaxLoopFileBytes) {
    Log::Error("Loop file not read: " + path + (ec ? " cannot be read" : " is larger than 64 MiB"));
    return;
  }
  Ref<LoopPoseHandler> self = this;
  Files::ReadTextAsync(this, path, [self, path](std::string text, std::string error) {
    if (!self) return;
    if (!error.empty()) {
      Log::Error("Loop file not read: " + error);
      return;
    }
    // The text is parsed completely into a local value first; a refused file leaves the current
    // loop as it was.
    LoadedLoop loaded;
    try {
      loaded = ReadVPDLoop(text);
    } catch (const PlatformError& e) {
      Log::Error("Loop file refused: " + path + ": " + e.what());
      return;
    }
    self->SetLoopFromFile(std::move(loaded));
  });
}

void LoopPoseHandler::SetLoopFromFile(LoadedLoop loaded) {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop) return;
  // The keyframe loop idles while an animation is loaded, so the animation has to go before the
  // new keyframes can play. Doing it before the refresh also lets SwitchVrmaArea hide its area.
  if (loop->Vrma || loop->VrmAnimationCompo) loop->RemoveVRMA();
  loop->EnableExpressionFlag = loaded.EnableExpressionFlag;
  loop->LoopPoseList = std::move(loaded.Keyframes);
  loop->LoopCount = 0;
  loop->EachLoopCounter = 0;
  // An imported loop starts playing by itself when it has at least two keyframes.
  loop->LoopFlag = loop->LoopPoseList.size() >= 2;
  SwichActiveLoop();
  Show(ImportExportArea, false);
}

// ---------------------------------------------------------------- VRM animation

void LoopPoseHandler::OpenVrmaFile() { PickThen(vrmaExtension, ".vrma", &LoopPoseHandler::LoadVrma); }

void LoopPoseHandler::LoadVrma(const std::string& path) {
  Ref<LoopPoseHandler> self = this;
  VrmAnimationLoader::LoadAsync(this, path, [self, path](SceneObject* object, const std::string& error) {
    if (!error.empty() || !object) {
      Log::Error("VRM animation not loaded: " + path + ": " + error);
      return;
    }
    auto* vrma = object->GetComponent<VrmAnimationInstance>();
    auto* player = object->GetComponent<HumanoidClipPlayer>();
    LoopPose* loop = AppStatic::ActiveLoopPose.Get();
    // The loaded object is already in the scene. With no panel, no loop or a component lacking,
    // nobody would take it over, so it is destroyed here.
    if (!self || !vrma || !player || !loop) {
      if (Scene* s = object->GetScene()) s->Destroy(object);
      return;
    }
    self->_vrma = vrma;
    self->_vrmanimation = player;
    // Must come before SwitchVrmaArea, which reads the animation from the loop to decide whether
    // to show the area.
    loop->ApplyVRMA(vrma, player);
    Show(self->ImportExportArea, false);
    self->SwitchVrmaArea();
  });
}

void LoopPoseHandler::ToggleVrma() {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  HumanoidClipPlayer* p = loop ? loop->VrmAnimationCompo.Get() : nullptr;
  if (!p) return;
  // Read before HandleVRMA changes the state, then used for the caption too. The caption names
  // what the next press does, so a playing clip shows PauseSprite.
  const bool play = !p->IsPlaying();
  loop->HandleVRMA(play);
  if (VrmaPlayOrPauseImage) VrmaPlayOrPauseImage->text = play ? PauseSprite : PlaySprite;
}

void LoopPoseHandler::ReplayVrma() {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  if (!loop || !loop->VrmAnimationCompo) return;
  loop->ReplayVrma();
  if (VrmaPlayOrPauseImage) VrmaPlayOrPauseImage->text = PauseSprite;
}

void LoopPoseHandler::HandleVrmaSlider() {
  LoopPose* loop = AppStatic::ActiveLoopPose.Get();
  HumanoidClipPlayer* p = loop ? loop->VrmAnimationCompo.Get() : nullptr;
  if (!p || !VrmaSlider) return;
  loop->ScrubVRMA(VrmaSlider->Value());
  if (VrmaMaxFrameText) VrmaMaxFrameText->text = OneDecimal(VrmaSlider->Value()) + "/" + OneDecimal(p->Length());
  // ScrubVRMA leaves the animation paused at the chosen time, so the button must offer play.
  if (VrmaPlayOrPauseImage) VrmaPlayOrPauseImage->text = PlaySprite;
}

void LoopPoseHandler::RemoveVrma() {
  if (LoopPose* loop = AppStatic::ActiveLoopPose.Get()) loop->RemoveVRMA();
  // RemoveVRMA destroys the animation's object, so the panel lets go of its own references too.
  _vrma.Reset();
  _vrmanimation.Reset();
  Show(VrmaArea, false);
}

}  // namespace tv
