#pragma once
// The stage's one door to the VRM runtime: turning a VRM file into a
// character (a root object with its humanoid Animator), the runtime
// instance on a character root, the spring-bone service switch and the
// per-character external force. Everything else in the stage reaches the
// runtime only through these calls.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class VrmInstance;
class SkinnedMeshRenderer;
struct VrmMeta;

namespace vrm_bridge {

// Reads the file and builds the character as a root object (its VRM
// instance, humanoid Animator and nodes). VRM 0.x files are accepted and a
// control rig is made. FormatError / FileError when the file is damaged or
// unreadable; nothing is left in the scene then.
SceneObject* LoadCharacter(Scene& scene, const std::filesystem::path& path);
// The same, made as a template (for built-in characters).
SceneObject* LoadCharacterTemplate(Scene& scene, const std::filesystem::path& path);

// Loads on the worker pool and calls `done` on the main thread at a later
// frame with the root (meshes shown, no error) or with none and the error;
// the character is built in the requester's scene, and not at all once the
// requester is gone.
using LoadDone = std::function<void(SceneObject* root, const LoadError& error)>;
void LoadCharacterAsync(const Component* requester, const std::filesystem::path& path, LoadDone done);

// The runtime instance on a character root, none when it has none.
Ref<VrmInstance> FindInstance(const SceneObject* root);
// The model's meta record kept with the character, none when unknown.
const VrmMeta* FindMeta(const SceneObject* root);

// The spring-bone service shared by every character: simulated late in each
// frame (true) or updated by hand, where no step runs (false).
void SetSpringBonesLateUpdate(bool late);
bool SpringBonesLateUpdate();
// The external force on the spring bones of one character.
void SetExternalForce(SceneObject* root, const Vector3& force);
Vector3 ExternalForce(const SceneObject* root);

// Expression keys of a character's instance, in the runtime's order.
std::vector<std::string> ExpressionNames(const SceneObject* root);
// Sets the weight of expression `index` (in ExpressionNames order) of the
// character's runtime; does nothing once the character is gone.
std::function<void(float)> ExpressionWeightSetter(const SceneObject* root, int index);
// Sets the blink expression's weight of the character's runtime.
std::function<void(float)> BlinkSetter(const SceneObject* root);
// True when the character's runtime has a control rig.
bool HasControlRig(const SceneObject* root);
// True when the instance's look-at target is `node`.
bool LookAtTargetIs(const SceneObject* root, const Transform* node);
// The same for the scene's main camera.
bool LookAtTargetIsMainCamera(const SceneObject* root);
// A setter of one blend-shape weight of a renderer (does nothing once the
// renderer is gone).
std::function<void(float)> BlendShapeWeightSetter(SkinnedMeshRenderer* r, int index);

// Renderer helpers kept here so that callers need not include the renderer.
// Every skinned mesh renderer of the root and its active descendants.
std::vector<Ref<SkinnedMeshRenderer>> SkinnedRenderers(const SceneObject* root, bool include_inactive);
void SetUpdateWhenOffscreen(const SceneObject* root, bool on);
// Every skinned mesh renderer of the root and its active descendants into
// `all`, those whose mesh has blend shapes also into `with_blend_shapes`;
// each is put on `layer` (when not negative) and updated when off screen.
void CollectCharacterRenderers(const SceneObject* root, int layer, std::vector<Ref<SkinnedMeshRenderer>>& all,
                               std::vector<Ref<SkinnedMeshRenderer>>& with_blend_shapes);
std::vector<std::string> BlendShapeNames(const SkinnedMeshRenderer* r);
void SetBlendShapeWeight(SkinnedMeshRenderer* r, int index, float weight);

}  // namespace vrm_bridge
}  // namespace tv
