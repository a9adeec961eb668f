/*
 * Wraps the VRM runtime in free functions that take a character's root object. Most of them look
 * up the VrmInstance component on the root at each call and fall back to an empty, zero or false
 * result when the root is null or has none. The setter factories instead look it up once and
 * return a closure holding a Ref, which can be kept and called after the character is gone.
 * Loading returns the owner of the instance as the character root, and the renderer helpers walk
 * the root's children.
 */
#include "stage/characters/vrm_bridge.h"

#include <optional>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/vrm/vrm_loader.h"

namespace tv {

namespace {

VrmInstance* Instance(const SceneObject* root) { return root ? root->GetComponent<VrmInstance>() : nullptr; }

}  // namespace

namespace vrm_bridge {

SceneObject* LoadCharacter(Scene& scene, const std::filesystem::path& path) {
  return VrmLoader::Load(scene, path)->Owner();
}

SceneObject* LoadCharacterTemplate(Scene& scene, const std::filesystem::path& path) {
  VrmLoadOptions options;
  options.as_template = true;
  return VrmLoader::Load(scene, path, options)->Owner();
}

void LoadCharacterAsync(const Component* requester, const std::filesystem::path& path, LoadDone done) {
  VrmLoadOptions options;
  options.show_meshes = false;  // shown once the character is handed over
  VrmLoader::LoadAsync(
      requester, path,
      [done = std::move(done)](VrmInstance* instance, const LoadError& error) {
        // Meshes were kept hidden during the load, so they are turned on before `done` receives
        // the root. A failed load has no instance and passes a null root with the error.
        if (instance) instance->ShowMeshes(true);
        done(instance ? instance->Owner() : nullptr, error);
      },
      options);
}

Ref<VrmInstance> FindInstance(const SceneObject* root) { return Instance(root); }

const VrmMeta* FindMeta(const SceneObject* root) {
  VrmInstance* i = Instance(root);
  // The pointer refers to the record the instance returns by reference, so it must not be kept
  // longer than the character.
  return i ? &i->Meta() : nullptr;
}

void SetSpringBonesLateUpdate(bool late) {
  VrmSpringBoneService::SetUpdateMode(late ? SpringBoneUpdateMode::LateUpdate : SpringBoneUpdateMode::Manual);
}

bool SpringBonesLateUpdate() { return VrmSpringBoneService::UpdateMode() == SpringBoneUpdateMode::LateUpdate; }

void SetExternalForce(SceneObject* root, const Vector3& force) {
  if (VrmInstance* i = Instance(root)) i->SetExternalForce(force);
}

Vector3 ExternalForce(const SceneObject* root) {
  VrmInstance* i = Instance(root);
  // A zero vector also stands for a character without an instance, so the result cannot tell that
  // from no force.
  return i ? i->ExternalForce() : Vector3(0.0f);
}

std::vector<std::string> ExpressionNames(const SceneObject* root) {
  std::vector<std::string> out;
  if (VrmInstance* i = Instance(root))
    for (const ExpressionKey& k : i->ExpressionKeys()) out.push_back(k.name);
  return out;
}

std::function<void(float)> ExpressionWeightSetter(const SceneObject* root, int index) {
  Ref<VrmInstance> instance = Instance(root);
  // The index is turned into a key once, here, so later calls do not depend on the order of the
  // list. With 5 keys, index 5 or -1 leaves the key empty and the setter does nothing.
  std::optional<ExpressionKey> key;
  if (instance) {
    auto keys = instance->ExpressionKeys();
    if (index >= 0 && index < static_cast<int>(keys.size())) key = keys[static_cast<size_t>(index)];
  }
  return [instance, key](float w) {
    if (instance && key) instance->SetWeight(*key, w);
  };
}

std::function<void(float)> BlinkSetter(const SceneObject* root) {
  Ref<VrmInstance> instance = Instance(root);
  return [instance](float w) {
    if (instance) instance->SetWeight(ExpressionKey(ExpressionPreset::Blink), w);
  };
}

bool HasControlRig(const SceneObject* root) {
  VrmInstance* i = Instance(root);
  return i && i->HasControlRig();
}

bool LookAtTargetIs(const SceneObject* root, const Transform* node) {
  VrmInstance* i = Instance(root);
  // A null node never matches, so a scene without a main camera is not mistaken for an instance
  // that has no look-at target.
  return i && node && i->LookAtTarget() == node;
}

std::vector<Ref<SkinnedMeshRenderer>> SkinnedRenderers(const SceneObject* root, bool include_inactive) {
  std::vector<Ref<SkinnedMeshRenderer>> out;
  if (!root) return out;
  for (auto* r : root->GetComponentsInChildren<SkinnedMeshRenderer>(include_inactive)) out.push_back(r);
  return out;
}

void SetUpdateWhenOffscreen(const SceneObject* root, bool on) {
  // Inactive children are included, so parts that are switched on later already have the setting.
  for (auto& r : SkinnedRenderers(root, true)) r->SetUpdateWhenOffscreen(on);
}

void CollectCharacterRenderers(const SceneObject* root, int layer, std::vector<Ref<SkinnedMeshRenderer>>& all,
                               std::vector<Ref<SkinnedMeshRenderer>>& with_blend_shapes) {
  // Inactive children are left out here, and results are appended: the caller must pass empty
  // lists if it wants only this character's renderers.
  for (auto& r : SkinnedRenderers(root, false)) {
    if (layer >= 0) r->Owner()->SetLayer(layer);
    r->SetUpdateWhenOffscreen(true);
    all.push_back(r);
    // A renderer may have no shared mesh; it is still listed in `all`, but has no shapes to drive.
    if (r->SharedMesh() && r->SharedMesh()->BlendShapeCount() > 0) with_blend_shapes.push_back(r);
  }
}

std::vector<std::string> BlendShapeNames(const SkinnedMeshRenderer* r) {
  std::vector<std::string> out;
  if (!r || !r->SharedMesh()) return out;
  for (int i = 0; i < r->SharedMesh()->BlendShapeCount(); ++i) out.push_back(r->SharedMesh()->GetBlendShapeName(i));
  return out;
}

bool LookAtTargetIsMainCamera(const SceneObject* root) {
  Camera* cam = Camera::Main();
  return LookAtTargetIs(root, cam ? cam->GetTransform() : nullptr);
}

std::function<void(float)> BlendShapeWeightSetter(SkinnedMeshRenderer* r, int index) {
  // The closure holds a Ref rather than the raw pointer, so it can outlive the renderer. The index
  // is passed on as given.
  Ref<SkinnedMeshRenderer> target = r;
  return [target, index](float w) {
    if (target) target->SetBlendShapeWeight(index, w);
  };
}

void SetBlendShapeWeight(SkinnedMeshRenderer* r, int index, float weight) {
  if (r) r->SetBlendShapeWeight(index, weight);
}

}  // namespace vrm_bridge
}  // namespace tv
