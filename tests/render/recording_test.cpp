// The scene renderer's calls as the recording device keeps them: cameras in
// depth order with their viewports, and immediate-mode draws of after-camera
// steps with the matrices and winding they were made with.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/light.h"
#include "platform/render/recording_device.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"

using namespace tv;

namespace {

// Compares all 16 elements, each with an absolute tolerance of 1e-4, since the expected products
// are computed separately from the recorded ones.
bool Near(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::fabs(a[c][r] - b[c][r]) > 1e-4f) return false;
  return true;
}

// The negative x scale gives a negative determinant, which reverses triangle winding. The point
// (1, 0, 0) goes to (0, 2, 3): x is negated, then the offset is added.
const Matrix4x4 kMirror = Mat4::TRS({1, 2, 3}, Quaternion(1, 0, 0, 0), {-1, 1, 1});

// Draws a line pair under a mirroring matrix, a mesh with it and a label.
class Drawer : public Component {
public:
  // Runs once for each camera rendered, so the stored ids give the cameras' order. Each run leaves
  // two immediate calls, the lines and the label, and one mesh draw.
  void OnAfterCamera(Camera& cam) override {
    cameras.push_back(cam.InstanceId());
    static Material m(Shaders::kGxSimpleColor);
    // The pass is set before Begin because the immediate draw takes its shader from it; the test
    // expects that shader on the recorded lines.
    m.SetPass(0);
    // The push and pop confine kMirror to the lines. Left on the stack, it would also change the
    // view of the mesh and the label drawn after it.
    GL::PushMatrix();
    GL::MultMatrix(kMirror);
    GL::Begin(GL::LINES);
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(1, 0, 0);
    GL::Vertex3(5, 5, 5);  // an incomplete segment is dropped
    GL::End();
    GL::PopMatrix();
    Graphics::DrawMeshNow(*mesh, kMirror);
    GL::Text({0, 0, 0}, "Hi", Color::White());
  }
  std::vector<uint64_t> cameras;
  std::shared_ptr<Mesh> mesh = Mesh::CreateCube();
};

TEST(RecordingDevice, KeepsCamerasInDepthOrderAndImmediateDrawsWithTheirMatrices) {
  Screen::SetSize(200, 100);
  RecordingDevice device;
  SceneRenderer renderer(device);
  Scene scene;
  scene.MakeCurrent();
  Application app(scene);
  app.SetRenderer(&renderer);
  // The right camera is created first but has the greater depth, so the order checked below can
  // come only from depth and not from creation.
  Camera* right = scene.CreateObject("Right")->AddComponent<Camera>();
  // Rects are fractions of the screen: x 0.5 and width 0.5 of 200 x 100 pixels become the viewport
  // (100, 0, 100, 100).
  right->SetRect(Rect(0.5f, 0, 0.5f, 1));
  right->SetDepth(1);
  right->GetTransform()->SetPosition({0, 0, -4});
  Camera* left = scene.CreateObject("Left")->AddComponent<Camera>();
  left->SetRect(Rect(0, 0, 0.5f, 1));
  left->GetTransform()->SetPosition({0, 0, -4});
  auto* drawer = scene.CreateObject("Drawer")->AddComponent<Drawer>();
  app.Step();

  ASSERT_EQ(drawer->cameras, (std::vector<uint64_t>{left->InstanceId(), right->InstanceId()}));
  std::vector<RectInt> viewports;
  for (const auto* c : device.CallsOf(RecordedCall::Kind::Viewport)) viewports.push_back(c->viewport);
  EXPECT_NE(std::find(viewports.begin(), viewports.end(), RectInt(0, 0, 100, 100)), viewports.end());
  EXPECT_NE(std::find(viewports.begin(), viewports.end(), RectInt(100, 0, 100, 100)), viewports.end());

  auto imm = device.CallsOf(RecordedCall::Kind::Immediate);
  ASSERT_EQ(imm.size(), 4u);  // lines and a label per camera
  // Calls 0 and 1 are the left camera's lines and label, 2 and 3 the right camera's.
  const RecordedCall& lines = *imm[0];
  EXPECT_EQ(lines.camera_id, left->InstanceId());
  EXPECT_EQ(lines.primitive, PrimitiveType::Lines);
  ASSERT_EQ(lines.positions.size(), 2u);
  // An immediate draw has the GL matrix folded into its view, whereas the mesh below carries the
  // same matrix as its model and keeps the plain camera view.
  EXPECT_TRUE(Near(lines.view, left->WorldToCameraMatrix() * kMirror));
  EXPECT_TRUE(Near(lines.projection, left->ProjectionMatrix()));
  EXPECT_TRUE(lines.mirrored);
  EXPECT_EQ(lines.shader, Shaders::kGxSimpleColor);
  EXPECT_EQ(imm[1]->text, "Hi");
  // The label comes after PopMatrix, so the mirroring no longer applies to it.
  EXPECT_FALSE(imm[1]->mirrored);

  auto meshes = device.MeshDraws(drawer->mesh->Id());
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_TRUE(Near(meshes[0]->model, kMirror));
  EXPECT_TRUE(Near(meshes[0]->view, left->WorldToCameraMatrix()));  // popped back
  EXPECT_TRUE(meshes[0]->mirrored);
}

}  // namespace

namespace {

TEST(RecordingDevice, SkinnedRenderersOutOfViewAreNotDeformedUnlessAskedTo) {
  Screen::SetSize(64, 64);
  RecordingDevice device;
  SceneRenderer renderer(device);
  renderer.SetShadowsEnabled(false);
  Scene scene;
  scene.MakeCurrent();
  Application app(scene);
  app.SetRenderer(&renderer);
  scene.CreateObject("Camera")->AddComponent<Camera>()->GetTransform()->SetPosition({0, 0, -5});
  auto mesh = Mesh::CreateQuad();
  // All four corners of the quad hang fully on bone 0, and with an identity bind pose the skinned
  // shape simply follows that bone.
  mesh->SetBoneWeights(std::vector<BoneWeight>(4, BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}}));
  mesh->SetBindPoses({Matrix4x4(1.0f)});
  // At weight 100 this shape raises each vertex by 1, which is what tells old and new deformations
  // apart at the end of the loop.
  mesh->AddBlendShapeFrame("up", 100, std::vector<Vector3>(4, Vector3(0, 1, 0)));
  SceneObject* body = scene.CreateObject("Body");
  SceneObject* bone = scene.CreateObject("Bone");
  // With the bone under the body, moving the body also moves the root bone and takes the renderer
  // out of view.
  bone->GetTransform()->SetParent(body->GetTransform());
  auto* smr = body->AddComponent<SkinnedMeshRenderer>();
  smr->SetSharedMesh(mesh);
  smr->SetBones({Ref<Transform>(bone->GetTransform())});
  smr->SetRootBone(bone->GetTransform());
  smr->SetSharedMaterial(std::make_shared<Material>(Shaders::kUnlitColor));
  // Held by reference through the loop, so that d.serial can be read again after each step to see
  // whether a new deformation was made.
  const SkinnedMeshRenderer::Deformed& d = smr->Deform();

  // The passes build on each other: the first leaves the weight at 100, and the second sets it
  // back to 0. Either way the weight changes while the body is out of view, so there is something
  // to deform.
  for (bool update : {false, true}) {
    smr->SetUpdateWhenOffscreen(update);
    body->GetTransform()->SetPosition({0, 0, 0});
    device.ClearCalls();
    app.Step();
    EXPECT_EQ(device.MeshDraws(mesh->Id()).size(), 1u);
    // Off to the side, following the root bone: culled.
    body->GetTransform()->SetPosition({100, 0, 0});
    smr->SetBlendShapeWeight(0, update ? 0 : 100);
    uint64_t serial = d.serial;
    device.ClearCalls();
    app.Step();
    EXPECT_TRUE(device.MeshDraws(mesh->Id()).empty()) << "update " << update;
    // The serial has to change exactly when update is true; the mesh is not drawn in either case.
    EXPECT_EQ(d.serial != serial, update);
    // Back in view it is deformed with the new weight.
    body->GetTransform()->SetPosition({0, 0, 0});
    device.ClearCalls();
    app.Step();
    auto draws = device.MeshDraws(mesh->Id());
    ASSERT_EQ(draws.size(), 1u);
    // The first corner rests at y = -0.5. The first pass ends at weight 100, giving 0.5, and the
    // second at weight 0, giving -0.5 again.
    EXPECT_NEAR(draws[0]->positions[0].y, update ? -0.5f : 0.5f, 1e-4f);
  }
}

}  // namespace
