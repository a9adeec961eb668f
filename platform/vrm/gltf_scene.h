#pragma once
// Scene objects from a read glTF asset: one object per node under a new root,
// meshes (static, skinned, with morph targets), materials and textures.
//
// Materials: the toon parameters go onto the toon shader ("Tolvane/Toon"),
// unlit materials onto the unlit shaders, the rest onto "Standard". Material
// colours are written in gamma (sRGB) space, as the stage's colour pickers
// give them; glTF's linear factors are converted. UVs are turned into the
// engine's convention (v from the bottom) and texture transforms with them.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene.h"
#include "platform/vrm/gltf_asset.h"

namespace tv {

struct GltfSceneOptions {
  std::string root_name = "Model";
  Transform* parent = nullptr;
  bool as_template = false;      // the root is made as a template
  bool show_meshes = true;       // renderers start enabled
  bool update_when_offscreen = false;
};

// What was made, by glTF index.
struct GltfSceneObjects {
  SceneObject* root = nullptr;
  std::vector<Transform*> nodes;                       // one per glTF node
  std::vector<std::shared_ptr<Material>> materials;    // one per glTF material
  std::vector<std::shared_ptr<Texture2D>> images;      // one per glTF image (none when it had no picture)
  std::vector<Renderer*> renderers;                    // in node order
  std::vector<SkinnedMeshRenderer*> skinned;           // renderers of skinned or morphed meshes
  std::vector<SkinnedMeshRenderer*> morph_of_node;     // per node: its morph renderer, none when it has none
};

// Builds the objects; on failure (RenderError past a device limit, ...)
// nothing is left in the scene and the error is rethrown.
GltfSceneObjects BuildGltfScene(Scene& scene, const GltfAsset& asset, const GltfSceneOptions& options = {});

// A glTF texture transform (offset, scale in glTF UV space, v down) in the
// engine's UV space (v up).
void GltfToEngineUvTransform(Vector2 gltf_offset, Vector2 gltf_scale, Vector2& offset, Vector2& scale);

}  // namespace tv
