#pragma once
// VRM animations (VRMC_vrm_animation, ".vrma") read into humanoid clips
// (platform/humanoid_clip.h): bone rotations in the normalized form (the
// file's T-pose rest taken out, so one clip drives any model), the hips
// position with the file's rest hips height, the look direction (the lookAt
// node's forward as its rotation track turns it, or for a file with only a
// translation track the target relative to the look-at origin) and one float
// curve per expression, named by its key
// ("happy", "blinkLeft", a custom name).
//
// A character plays a clip through its VrmInstance (SetCurrentAnimation),
// which retargets it through the control rig.
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/humanoid_clip.h"
#include "platform/jobs.h"
#include "platform/scene.h"
#include "platform/vrm/gltf_reader.h"

namespace tv {

// FormatError when damaged, without the VRMC_vrm_animation extension, the
// hips bone or an animation.
std::shared_ptr<HumanoidClip> ReadVrmAnimation(std::span<const uint8_t> bytes);
std::shared_ptr<HumanoidClip> ReadVrmAnimationFile(const std::filesystem::path& path);
// From a document already parsed by the glTF loader's file parser.
std::shared_ptr<HumanoidClip> ReadVrmAnimation(const GltfDocument& doc);

// The loaded animation on a scene object, beside its clip player.
class VrmAnimationInstance final : public Component {
public:
  std::shared_ptr<const HumanoidClip> clip;
  std::string source;  // the file it came from
};

class VrmAnimationLoader {
public:
  using Done = std::function<void(SceneObject* object, const std::string& error)>;
  // Reads and checks the file on the worker pool; on the main thread makes
  // an object named after the file, in the requester's scene, with a
  // VrmAnimationInstance and a HumanoidClipPlayer holding the clip
  // (stopped), and calls `done` (neither once the requester is gone).
  static void LoadAsync(JobRequester requester, const std::filesystem::path& path, Done done);
  // The same at once on the calling (main) thread.
  static SceneObject* Load(Scene& scene, const std::filesystem::path& path);
};

}  // namespace tv
