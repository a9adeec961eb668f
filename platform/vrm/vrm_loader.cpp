/*
 * Turns VRM or glTF bytes into scene objects in two halves: a parse that takes no scene, and a
 * build that makes the node objects, then the humanoid avatar, then the VrmInstance on the same
 * root. The synchronous calls run both halves in a row, while the asynchronous ones hand them to
 * Submit as a job's work and its completion. A VRM build that fails removes its root and rethrows;
 * on the asynchronous path exceptions become a LoadError for the callback.
 */
#include "platform/vrm/vrm_loader.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/humanoid.h"
#include "platform/jobs.h"

namespace tv {

namespace {
VrmReadOptions ReadOptionsOf(const VrmLoadOptions& o) {
  VrmReadOptions r;
  r.gltf = o.gltf;
  r.accept_vrm0 = o.accept_vrm0;
  return r;
}
}  // namespace

std::shared_ptr<const VrmDocument> VrmLoader::Parse(std::span<const uint8_t> bytes, const VrmLoadOptions& options) {
  return std::make_shared<const VrmDocument>(ReadVrm(bytes, ReadOptionsOf(options)));
}

VrmInstance* VrmLoader::Build(Scene& scene, const VrmDocument& doc, const std::string& name,
                              const VrmLoadOptions& options) {
  GltfSceneOptions so;
  // The model's own name wins, then the caller's, then a fixed one: hero.vrm with an empty meta
  // name gives a root called "hero".
  so.root_name = !doc.vrm.meta.name.empty() ? doc.vrm.meta.name : name.empty() ? "VRM" : name;
  so.parent = options.parent;
  so.as_template = options.as_template;
  so.show_meshes = options.show_meshes;
  so.update_when_offscreen = options.update_when_offscreen;
  GltfSceneObjects made = BuildGltfScene(scene, doc.asset, so);
  SceneObject* root = made.root;
  // From here the root exists, so whatever is thrown below must take it out of the scene again
  // before reaching the caller.
  try {
    HumanDescription desc;
    for (int b = 0; b < kVrmBoneCount; ++b) {
      int node = doc.vrm.humanoid.nodes[static_cast<size_t>(b)];
      HumanoidBone hb = ToHumanoidBone(static_cast<VrmBone>(b));
      // A negative index marks a bone the file does not assign; it has to be skipped before the
      // index is used on made.nodes.
      if (node < 0 || hb == HumanoidBone::LastBone) continue;
      Transform* t = made.nodes[static_cast<size_t>(node)];
      if (!t) {
        const std::string bone(VrmBoneName(static_cast<VrmBone>(b)));
        throw FormatError("VRM: humanoid bone \"" + bone + "\" is not part of the scene", Refusal::BoneNodeMissing, bone);
      }
      desc[hb] = t;
    }
    auto* animator = root->AddComponent<Animator>();
    try {
      animator->BuildAvatar(desc);
    } catch (const FormatError& e) {
      // Rethrown under the same refusal as the IsHuman test below, so callers see one reason
      // however the avatar fails.
      throw FormatError(std::string("VRM: the humanoid bones do not make an avatar: ") + e.what(), Refusal::NoHumanoid);
    }
    if (!animator->IsHuman()) throw FormatError("VRM: the humanoid bones do not make an avatar", Refusal::NoHumanoid);
    auto* inst = root->AddComponent<VrmInstance>();
    VrmInstance::Setup s;
    // The instance gets its own copy of the record, so it does not rely on the caller keeping the
    // document.
    s.model = std::make_shared<const VrmModel>(doc.vrm);
    s.nodes = made.nodes;
    s.morph_of_node = made.morph_of_node;
    s.materials = made.materials;
    s.renderers = made.renderers;
    int thumb = doc.vrm.meta.thumbnail_image;
    // A missing or out-of-range picture index just leaves the thumbnail empty; it does not fail
    // the load.
    if (thumb >= 0 && static_cast<size_t>(thumb) < made.images.size()) s.thumbnail = made.images[static_cast<size_t>(thumb)];
    s.control_rig = options.control_rig;
    inst->Initialize(s);
    return inst;
  } catch (...) {
    scene.DestroyImmediate(root);
    throw;
  }
}

VrmInstance* VrmLoader::LoadBytes(Scene& scene, std::span<const uint8_t> bytes, const std::string& name,
                                  const VrmLoadOptions& options) {
  auto doc = Parse(bytes, options);
  return Build(scene, *doc, name, options);
}

VrmInstance* VrmLoader::Load(Scene& scene, const std::filesystem::path& path, const VrmLoadOptions& options) {
  std::vector<uint8_t> bytes = Files::ReadBytes(path, kMaxGltfFileBytes);
  return LoadBytes(scene, bytes, path.stem().string(), options);
}

namespace {
constexpr const char* kLoadKind = VrmLoader::kJobKind;

struct Parsed {
  std::shared_ptr<const VrmDocument> doc;
  LoadError error;
};

// Parses on the pool; builds on the main thread in the requester's scene.
void Submit(JobRequester requester, std::function<std::vector<uint8_t>()> read, std::string name,
            VrmLoader::Done done, VrmLoadOptions opt) {
  // The build runs in a later frame, when a raw parent pointer might already dangle.
  opt.parent = nullptr;
  Jobs::Submit(
      std::move(requester),
      [read = std::move(read), opt](const CancelToken& cancel) {
        Parsed p;
        try {
          std::vector<uint8_t> bytes = read();
          // Cancellation is checked between reading and parsing; a cancelled job returns neither
          // document nor error.
          if (!cancel.Cancelled()) p.doc = VrmLoader::Parse(bytes, opt);
        } catch (const std::exception& e) {
          p.error = LoadError::Of(e);
        }
        return p;
      },
      [name = std::move(name), done = std::move(done), opt](Parsed p) {
        VrmInstance* inst = nullptr;
        if (!p.error && p.doc) {
          try {
            // The scene is looked up when the completion runs, not captured at submission.
            inst = VrmLoader::Build(*Scene::Current(), *p.doc, name, opt);
          } catch (const std::exception& e) {
            p.error = LoadError::Of(e);
          }
        }
        // Called outside the try block, so an exception from the callback itself is not reported
        // as a load error.
        if (done) done(inst, p.error);
      },
      JobOptions{"", kLoadKind});
}
}  // namespace

void VrmLoader::LoadBytesAsync(JobRequester requester, std::vector<uint8_t> bytes, const std::string& name,
                               Done done, const VrmLoadOptions& options) {
  // std::function needs a copyable callable, so the bytes sit behind a shared pointer and are
  // moved out on the read, which therefore works only once.
  auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
  Submit(std::move(requester), [shared] { return std::move(*shared); }, name, std::move(done), options);
}

void VrmLoader::LoadAsync(JobRequester requester, const std::filesystem::path& path, Done done,
                          const VrmLoadOptions& options) {
  // The path is captured by value and read inside the job, so the caller does not wait for the
  // disk.
  Submit(std::move(requester), [path] { return Files::ReadBytes(path, kMaxGltfFileBytes); }, path.stem().string(),
         std::move(done), options);
}

int VrmLoader::PendingLoads() { return static_cast<int>(Jobs::PendingCount(kLoadKind)); }

SceneObject* GltfModelLoader::LoadBytes(Scene& scene, std::span<const uint8_t> bytes, const std::string& name,
                                        const GltfLoadOptions& options) {
  GltfDocument doc = ReadGltf(bytes, options.gltf);
  GltfSceneOptions so;
  so.root_name = name.empty() ? "Model" : name;
  so.parent = options.parent;
  so.show_meshes = options.show_meshes;
  // No step follows the scene build, so no cleanup is needed here as it is in VrmLoader::Build.
  return BuildGltfScene(scene, doc.asset, so).root;
}

SceneObject* GltfModelLoader::Load(Scene& scene, const std::filesystem::path& path, const GltfLoadOptions& options) {
  std::vector<uint8_t> bytes = Files::ReadBytes(path, kMaxGltfFileBytes);
  return LoadBytes(scene, bytes, path.stem().string(), options);
}

}  // namespace tv
