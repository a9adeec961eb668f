// The gizmo kit's sample scripts on a little scene of their own: the named
// boxes the samples look for, in a row in front of the character, and the
// sample component (tolvane --gizmo-sample NAME).
#include <algorithm>
#include <array>

#include "app/app_scene.h"
#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/sliders/samples/gizmo_samples.h"
#include "platform/physics.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace tv::app {

// The name has to match an entry exactly, including upper and lower case.
bool IsGizmoSample(const std::string& name) {
  const std::vector<std::string>& names = GizmoSampleNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Does not test name itself; IsGizmoSample is the check to make beforehand.
void BuildGizmoSample(AppContext& ctx, const std::string& name) {
  Scene& scene = ctx.scene;
  struct Box {
    const char* name;
    Color color;
  };
  // The samples find their boxes by these names, so spelling and spaces count: "Red Cube" and
  // "RedCube" are two different boxes. The order sets each box's place in the grid.
  const std::array<Box, 12> boxes{{{"Blue Cube", {0.2f, 0.3f, 0.9f, 1}},
                                   {"Sphere", {0.8f, 0.8f, 0.8f, 1}},
                                   {"Cylinder", {0.6f, 0.6f, 0.3f, 1}},
                                   {"Red Cube", {0.9f, 0.2f, 0.2f, 1}},
                                   {"Cylinder (1)", {0.5f, 0.7f, 0.3f, 1}},
                                   {"Sphere (1)", {0.7f, 0.7f, 0.9f, 1}},
                                   {"Blue Cube (1)", {0.3f, 0.4f, 1.0f, 1}},
                                   {"Green Cube", {0.2f, 0.8f, 0.3f, 1}},
                                   {"RedCube", {1.0f, 0.3f, 0.3f, 1}},
                                   {"GreenCube", {0.3f, 1.0f, 0.3f, 1}},
                                   {"BlueCube", {0.3f, 0.3f, 1.0f, 1}},
                                   {"YellowCube", {1.0f, 0.9f, 0.2f, 1}}}};
  SceneObject* root = scene.CreateObject("GizmoSamples");
  for (size_t i = 0; i < boxes.size(); ++i) {
    SceneObject* box = scene.CreateObject(boxes[i].name, root->GetTransform());
    // i % 4 is the column and i / 4 the row, counted from the top. For i = 6 that is column 2 and
    // row 1, so x = 0.3 and y = 1.05.
    float x = -0.9f + 0.6f * static_cast<float>(i % 4);
    float y = 1.5f - 0.45f * static_cast<float>(i / 4);
    box->GetTransform()->SetPosition(Vector3(x, y, 0.6f));
    box->GetTransform()->SetLocalScale(Vector3(0.2f));
    // All twelve share one box mesh, including those named as spheres and cylinders.
    box->AddComponent<MeshFilter>()->SetSharedMesh(MeshPool::Get().UnitBox());
    // A material of its own per box, since the colours differ.
    auto material = std::make_shared<Material>(Shaders::kStandard);
    material->SetColor("_Color", boxes[i].color);
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    box->AddComponent<BoxCollider>();
  }
  // Comes last, so that the boxes exist before the sample looks for them.
  AddGizmoSample(*root, name);
}

}  // namespace tv::app
