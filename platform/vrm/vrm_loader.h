#pragma once
// Loading VRM characters and glTF/GLB models into the scene.
//
// A VRM character is a root object (named after the model) carrying a
// VrmInstance and a humanoid Animator whose avatar is built from the VRM
// humanoid bones, with one child object per glTF node. Damaged files raise
// FormatError (FileError when unreadable) and leave nothing in the scene.
//
// Asynchronous loads read and parse (and decode pictures) on the worker pool;
// the objects are made on the main thread at the start of a later frame, in
// the requester's scene (platform/jobs.h).
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/jobs.h"
#include "platform/scene.h"
#include "platform/vrm/gltf_scene.h"
#include "platform/vrm/vrm_instance.h"
#include "platform/vrm/vrm_reader.h"

namespace tv {

struct VrmLoadOptions {
  bool accept_vrm0 = true;       // VRM 0.x files migrated to the 1.0 records
  bool control_rig = true;       // make the normalized control rig
  bool show_meshes = true;       // renderers start enabled
  bool update_when_offscreen = false;
  bool as_template = false;      // make the root as a template (built-in characters)
  Transform* parent = nullptr;   // synchronous loads only
  GltfReadOptions gltf;
};

class VrmLoader {
public:
  using Done = std::function<void(VrmInstance* instance, const LoadError& error)>;

  // The instance on the new root (instance->Owner()).
  static VrmInstance* Load(Scene& scene, const std::filesystem::path& path, const VrmLoadOptions& options = {});
  static VrmInstance* LoadBytes(Scene& scene, std::span<const uint8_t> bytes, const std::string& name,
                                const VrmLoadOptions& options = {});
  // The two halves: parsing (any thread) and building (main thread).
  static std::shared_ptr<const VrmDocument> Parse(std::span<const uint8_t> bytes, const VrmLoadOptions& options = {});
  static VrmInstance* Build(Scene& scene, const VrmDocument& doc, const std::string& name,
                            const VrmLoadOptions& options = {});

  // Asynchronous loads; `done` runs on the main thread with the instance
  // (no error) or with none and the error: its message and why the file was
  // refused. The objects go into the requester's scene; nothing is built,
  // and `done` does not run, once the requester is gone. `parent` is
  // ignored.
  static void LoadAsync(JobRequester requester, const std::filesystem::path& path, Done done,
                        const VrmLoadOptions& options = {});
  static void LoadBytesAsync(JobRequester requester, std::vector<uint8_t> bytes, const std::string& name, Done done,
                             const VrmLoadOptions& options = {});
  // Loads whose completion has not run yet.
  static int PendingLoads();
  // The job kind asynchronous loads run under (Jobs::PendingCount); work
  // that leads to a load may run under it too.
  static constexpr const char* kJobKind = "vrm";
};

struct GltfLoadOptions {
  bool show_meshes = true;
  Transform* parent = nullptr;
  GltfReadOptions gltf;
};

// Any glTF 2.0 model (GLB or self-contained JSON), for props.
class GltfModelLoader {
public:
  // The root object, named after the file.
  static SceneObject* Load(Scene& scene, const std::filesystem::path& path, const GltfLoadOptions& options = {});
  static SceneObject* LoadBytes(Scene& scene, std::span<const uint8_t> bytes, const std::string& name,
                                const GltfLoadOptions& options = {});
};

}  // namespace tv
