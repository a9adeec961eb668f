/*
 * Builds live characters and props in a Scene and checks how they behave over time. The fixture
 * supplies a fresh current scene, and its Load turns a generated file into a VrmInstance. Tests
 * then set inputs such as weights, forces or gaze, run ApplyExpressions, ApplyLookAt, Process or
 * whole application frames, and read the results from transforms and renderers. Setters by
 * themselves are not expected to move anything; the apply or frame step does. Asynchronous loads
 * finish through the main queue, so those tests must pump it before looking at results.
 */
#include <gtest/gtest.h>
#include <meshoptimizer.h>

#include <chrono>
#include <thread>

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/main_queue.h"
#include "platform/vrm/vrm_loader.h"
#include "platform/vrm/glb_writer.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv {
namespace {

using test::MakeMiniVrm;
using test::MiniVersion;

// GoogleTest constructs a new fixture for each test, so objects left in the scene by one test are
// gone in the next.
class VrmRuntime : public ::testing::Test {
protected:
  // The spring update mode is static state shared by the whole process, so it is reset here; a
  // test that stopped early in Manual mode would otherwise freeze the hair in later ones. The
  // scene is made current because a load with no requester has no other scene to land in.
  void SetUp() override {
    scene.MakeCurrent();
    VrmSpringBoneService::SetUpdateMode(SpringBoneUpdateMode::LateUpdate);
  }
  // The returned instance belongs to its object in the scene. Tests that load several characters
  // remove one by destroying vrm->Owner(), not by deleting the pointer.
  VrmInstance* Load(MiniVersion v = MiniVersion::V1) {
    auto m = MakeMiniVrm(v);
    return VrmLoader::LoadBytes(scene, m.Bytes(), "mini");
  }
  Scene scene;
};

TEST_F(VrmRuntime, BuildsCharacterFromVrm1) {
  VrmInstance* vrm = Load();
  ASSERT_NE(vrm, nullptr);
  SceneObject* root = vrm->Owner();
  // The name comes from the VRM meta, "Mini", and not from the label "mini" passed to LoadBytes. A
  // plain prop takes the label, as GlbPropLoads shows.
  EXPECT_EQ(root->Name(), "Mini");
  auto* animator = root->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->IsHuman());
  // The animator and the instance must hand out the same Transform for a bone, or poses set
  // through one would not show in the other.
  EXPECT_EQ(animator->GetBoneTransform(HumanoidBone::Head), vrm->Head());
  EXPECT_EQ(vrm->Head()->Owner()->Name(), "Head");
  EXPECT_EQ(vrm->Meta().name, "Mini");
  ASSERT_TRUE(vrm->Thumbnail());
  EXPECT_EQ(vrm->Thumbnail()->Width(), 2);
  std::vector<ExpressionKey> keys = vrm->ExpressionKeys();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0], ExpressionKey(ExpressionPreset::Happy));
  EXPECT_EQ(keys[3], ExpressionKey::Custom("wink"));
  auto skinned = vrm->SkinnedRenderers();
  ASSERT_EQ(skinned.size(), 1u);
  EXPECT_TRUE(skinned[0]->IsSkinned());
  // Shape 0 closes the eyes and shape 1 belongs to the mouth; the expression tests below address
  // them by these indices.
  EXPECT_EQ(skinned[0]->SharedMesh()->BlendShapeCount(), 2);
  EXPECT_EQ(skinned[0]->SharedMesh()->GetBlendShapeName(0), "blink");
  auto mat = skinned[0]->SharedMaterial();
  EXPECT_EQ(mat->GetShader()->Name(), Shaders::kToon);
  EXPECT_TRUE(mat->HasProperty("_ShadeColor"));
  EXPECT_NEAR(mat->GetFloat("_ShadingToonyFactor"), 0.8f, 1e-6f);
  // The file lists three joints, but a joint needs a tail to swing, and the last one serves merely
  // as the tail of the second. That leaves two simulated joints.
  EXPECT_EQ(vrm->SpringJointCount(), 2u);
  EXPECT_TRUE(vrm->HasControlRig());
}

TEST_F(VrmRuntime, BothVersionsFaceTheDefaultCamera) {
  // The two formats face opposite ways in their files, so each needs its own mirror axis to end up
  // the same way round here.
  for (MiniVersion v : {MiniVersion::V1, MiniVersion::V0}) {
    SCOPED_TRACE(v == MiniVersion::V1 ? "1.0" : "0.x");
    VrmInstance* vrm = Load(v);
    ASSERT_NE(vrm, nullptr);
    // Facing +Z: the eyes are in front of the head towards +Z, the left leg on -X.
    EXPECT_GT(vrm->BoneNode(VrmBone::LeftEye)->Position().z, vrm->Head()->Position().z + 0.05f);
    EXPECT_LT(vrm->BoneNode(VrmBone::LeftUpperLeg)->Position().x, -0.05f);
    // Skinning keeps the rest mesh where the file put it.
    auto d = vrm->SkinnedRenderers()[0]->Deform();
    // The bounds are taken after skinning. Bind matrices that were not mirrored along with the
    // nodes would move these extremes away from the file's rest pose.
    EXPECT_NEAR(d.bounds.max().y, 1.7f, 1e-4f);
    EXPECT_NEAR(d.bounds.max().z, 0.1f, 1e-4f);
    scene.DestroyImmediate(vrm->Owner());
  }
}

// The two inputs fail at different depths: one has its last 40 bytes missing, the other is a
// complete file whose skeleton cannot serve as a humanoid.
TEST_F(VrmRuntime, DamagedFilesLeaveTheSceneUnchanged) {
  scene.CreateObject("Stage");
  // Counted after "Stage" exists, so a load that cleared the scene would be noticed as well as one
  // that left objects behind.
  const size_t before = scene.RootObjects().size();
  auto bad_avatar = MakeMiniVrm();
  // The left hand hung on the spine: not below its lower arm.
  Json& nodes = bad_avatar.writer.Doc()["nodes"];
  // The hand is detached from its old parent before it gets the new one; with two parents the file
  // would break a different rule.
  nodes[12].erase("children");
  nodes[2]["children"].push_back(13);
  std::vector<std::vector<uint8_t>> cases;
  {
    auto b = MakeMiniVrm().Bytes();
    b.resize(b.size() - 40);
    cases.push_back(b);
  }
  cases.push_back(bad_avatar.Bytes());
  for (const auto& bytes : cases) {
    EXPECT_THROW(VrmLoader::LoadBytes(scene, bytes, "bad"), FormatError);
    EXPECT_EQ(scene.RootObjects().size(), before);
  }
}

TEST_F(VrmRuntime, ExpressionOverridesAndBinds) {
  VrmInstance* vrm = Load();
  SkinnedMeshRenderer* face = vrm->SkinnedRenderers()[0];
  const ExpressionKey blink(ExpressionPreset::Blink), aa(ExpressionPreset::Aa), happy(ExpressionPreset::Happy);

  vrm->SetWeight(blink, 1);
  vrm->ApplyExpressions();
  // File weights run from 0 to 1 and blend shape weights from 0 to 100, so a full blink shows as
  // 100.
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 100.0f);
  // "aa" blocks blink while it has any weight.
  vrm->SetWeight(aa, 0.2f);
  vrm->ApplyExpressions();
  // The override changes the actual weight alone. The weight that was set stays stored and counts
  // again once "aa" returns to 0.
  EXPECT_FLOAT_EQ(vrm->ActualWeight(blink), 0.0f);
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(0), 0.0f);
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(1), 20.0f);
  // "happy" is binary and blends the mouth by 1 - its weight.
  vrm->SetWeight(blink, 0);
  vrm->SetWeight(aa, 1);
  // A binary expression is rounded before it is used: 0.4 becomes 0, so "aa" keeps 1 - 0 = 1.
  // Below, 0.6 becomes 1 and leaves "aa" with 1 - 1 = 0.
  vrm->SetWeight(happy, 0.4f);
  vrm->ApplyExpressions();
  EXPECT_FLOAT_EQ(vrm->ActualWeight(happy), 0.0f);
  EXPECT_FLOAT_EQ(vrm->ActualWeight(aa), 1.0f);
  vrm->SetWeight(happy, 0.6f);
  vrm->ApplyExpressions();
  EXPECT_FLOAT_EQ(vrm->ActualWeight(happy), 1.0f);
  // With "aa" at 0 the mouth shape gets its value from "happy" alone: 1 x 0.5 x 100 = 50.
  EXPECT_FLOAT_EQ(vrm->ActualWeight(aa), 0.0f);
  // happy binds target 1 at 0.5.
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(1), 50.0f);
  // Unknown keys and out-of-range weights.
  vrm->SetWeight(ExpressionKey::Custom("nope"), 1);
  // Surprised is a valid preset that this file does not define. Setting it must be ignored and
  // must not create an entry, which the count of four below confirms.
  vrm->SetWeight(ExpressionKey(ExpressionPreset::Surprised), 1);
  vrm->SetWeight(blink, 7);
  EXPECT_FLOAT_EQ(vrm->GetWeight(blink), 1.0f);
  // This returns the weights as they were set, not as resolved: "happy" is still 0.6 although it
  // is shown as 1.
  auto all = vrm->GetKeysAndWeightsFromOutside();
  EXPECT_EQ(all.size(), 4u);
  EXPECT_EQ(all.count(ExpressionKey(ExpressionPreset::Surprised)), 0u);
  EXPECT_FLOAT_EQ(all[happy], 0.6f);
}

TEST_F(VrmRuntime, SharedOverrideSamples) {
  auto dir = test::SharedAssets();
  if (dir.empty()) GTEST_SKIP() << "shared test assets are absent";
  // "Overridden": binary blink, blended by happy. "Overrides": binary happy blends blink.
  struct Case {
    const char* file;
    float happy, blink;               // as set
    float actual_happy, actual_blink;  // as shown
  };
  // In the second row 0.7 rounds up to 1 with nothing overriding it. In the last two, happy rounds
  // first, so blink is 0.6 x (1 - 0) = 0.6 and then 0.6 x (1 - 1) = 0.
  const Case cases[] = {
      {"VRMC_vrm_expressions_isBinary_Overridden.vrm", 1, 1, 1, 0},
      {"VRMC_vrm_expressions_isBinary_Overridden.vrm", 0, 0.7f, 0, 1},
      // Any override at all hides a binary expression, not half of it.
      {"VRMC_vrm_expressions_isBinary_Overridden.vrm", 0.5f, 1, 0.5f, 0},
      {"VRMC_vrm_expressions_isBinary_Overridden.vrm", 0.3f, 0.3f, 0.3f, 0},
      // A binary expression overrides with its rounded weight.
      {"VRMC_vrm_expressions_isBinary_Overrides.vrm", 0.3f, 0.6f, 0, 0.6f},
      {"VRMC_vrm_expressions_isBinary_Overrides.vrm", 0.7f, 0.6f, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " happy " + std::to_string(c.happy) + " blink " + std::to_string(c.blink));
    // Each row loads its own character and destroys it at the end, so no weight carries over from
    // the row before.
    VrmInstance* vrm = VrmLoader::Load(scene, dir / c.file);
    ASSERT_NE(vrm, nullptr);
    vrm->SetWeight(ExpressionPreset::Happy, c.happy);
    vrm->SetWeight(ExpressionPreset::Blink, c.blink);
    vrm->ApplyExpressions();
    EXPECT_FLOAT_EQ(vrm->ActualWeight(ExpressionPreset::Happy), c.actual_happy);
    EXPECT_FLOAT_EQ(vrm->ActualWeight(ExpressionPreset::Blink), c.actual_blink);
    scene.DestroyImmediate(vrm->Owner());
  }
}

// Hair hanging backwards, horizontal: gravity pulls it down, a force sideways.
VrmInstance* LoadHorizontalHair(Scene& scene) {
  auto m = MakeMiniVrm();
  Json& nodes = m.writer.Doc()["nodes"];
  // Node translations are relative to the parent, so each link is 0.1 long and points straight
  // back. The mirror for 1.0 files turns x, so these z values survive loading unchanged.
  nodes[20]["translation"] = {0, 0, -0.1};
  nodes[21]["translation"] = {0, 0, -0.1};
  return VrmLoader::LoadBytes(scene, m.Bytes(), "mini");
}

TEST_F(VrmRuntime, SpringBonesHangSwingAndStandStillInManualMode) {
  VrmInstance* vrm = LoadHorizontalHair(scene);
  // The tail of the second joint is the free end of the chain, where swings add up and are easiest
  // to measure.
  Transform* tip = vrm->MutableSpringChains()[0].joints[1].tail_node.Get();
  ASSERT_NE(tip, nullptr);
  const Vector3 start = tip->Position();
  // Sixty steps of 1/30 s simulate two seconds, time enough for the hair to drop.
  for (int i = 0; i < 60; ++i) vrm->Process(1.0f / 30, true);
  const Vector3 hung = tip->Position();
  EXPECT_LT(hung.y, start.y - 0.05f);
  // Joint lengths are kept.
  Transform* j0 = vrm->MutableSpringChains()[0].joints[0].node.Get();
  // The link still measures 0.1, its rest translation: a spring may turn a joint but must not
  // stretch it.
  EXPECT_NEAR(Vec3::Distance(j0->Position(), vrm->MutableSpringChains()[0].joints[0].tail_node->Position()), 0.1f, 1e-4f);

  vrm->SetExternalForce({3, 0, 0});
  for (int i = 0; i < 30; ++i) vrm->Process(1.0f / 30, true);
  EXPECT_GT(tip->Position().x, hung.x + 0.02f);

  // Manual mode: frames run but nothing moves.
  vrm->SetExternalForce({0, 0, 0});
  VrmSpringBoneService::SetUpdateMode(SpringBoneUpdateMode::Manual);
  Application app(scene);
  const Vector3 frozen = tip->Position();
  app.RunFrames(20);
  // Exact equality is right here, since in Manual mode nothing should write to the transform at
  // all.
  EXPECT_EQ(tip->Position(), frozen);
  VrmSpringBoneService::SetUpdateMode(SpringBoneUpdateMode::LateUpdate);
  app.RunFrames(20);
  EXPECT_NE(tip->Position(), frozen);
}

TEST_F(VrmRuntime, SpringCenterCarriesInertiaWithIt) {
  // The character jumps a metre sideways in one frame. Measured in world
  // space the hair lags behind; measured in the root's space (center) it
  // keeps its shape.
  for (bool centred : {false, true}) {
    SCOPED_TRACE(centred ? "center root" : "world");
    auto m = MakeMiniVrm();
    Json& spring = m.writer.Doc()["extensions"]["VRMC_springBone"]["springs"][0];
    // With gravity and drag at zero the hair rests in its original shape, so any change of shape
    // after the jump comes from inertia.
    for (Json& j : spring["joints"]) j["gravityPower"] = 0.0, j["dragForce"] = 0.0;
    if (centred) spring["center"] = m.root;
    // Each pass has its own scene, so the first character cannot affect the second.
    Scene s;
    VrmInstance* vrm = VrmLoader::LoadBytes(s, m.Bytes(), "mini");
    Transform* tip = vrm->SpringChains()[0].joints[1].tail_node.Get();
    Transform* root = vrm->Owner()->GetTransform();
    // These frames let the springs record a still history before the jump; the lag comes from
    // comparing the new place with the previous one.
    for (int i = 0; i < 10; ++i) vrm->Process(1.0f / 30, true);
    // Measuring in the root's local space cancels the metre travelled and leaves just the movement
    // of the hair relative to the body.
    const Vector3 before = root->InverseTransformPoint(tip->Position());
    root->SetPosition(root->Position() + Vector3(1, 0, 0));
    vrm->Process(1.0f / 30, true);
    const float moved = Vec3::Distance(root->InverseTransformPoint(tip->Position()), before);
    if (centred) EXPECT_LT(moved, 1e-4f);
    else EXPECT_GT(moved, 0.01f);
  }
}

TEST_F(VrmRuntime, MeshSwitches) {
  auto m = MakeMiniVrm();
  VrmLoadOptions hidden;
  hidden.show_meshes = false;
  VrmInstance* vrm = VrmLoader::LoadBytes(scene, m.Bytes(), "mini", hidden);
  auto renderers = vrm->Owner()->GetComponentsInChildren<Renderer>(true);
  // An empty list would let the loops below pass without checking anything.
  ASSERT_FALSE(renderers.empty());
  for (auto* r : renderers) EXPECT_FALSE(r->Enabled());
  // The meshes start hidden, so showing them first is a real change of state, and hiding them
  // again tests the way back.
  for (bool show : {true, false}) {
    vrm->ShowMeshes(show);
    for (auto* r : renderers) EXPECT_EQ(r->Enabled(), show);
  }
  for (bool off : {true, false}) {
    vrm->SetUpdateWhenOffscreen(off);
    for (auto* r : vrm->SkinnedRenderers()) EXPECT_EQ(r->UpdateWhenOffscreen(), off);
  }
}

TEST_F(VrmRuntime, SpringCollidersPushJointsOut) {
  VrmInstance* vrm = LoadHorizontalHair(scene);
  // A big sphere on the head reaching into the hair.
  auto& chain = vrm->MutableSpringChains()[0];
  // Gravity is switched off on both joints so that a sinking tip cannot be mistaken for one pushed
  // away by the collider.
  chain.joints[0].settings.gravity_power = 0;
  chain.joints[1].settings.gravity_power = 0;
  Transform* head = vrm->Head();
  Transform* tip = chain.joints[1].tail_node.Get();
  for (int i = 0; i < 60; ++i) vrm->Process(1.0f / 30, true);
  // The head collider (radius 0.08 + hit radius 0.02) keeps every tail off the head.
  EXPECT_GE(Vec3::Distance(tip->Position(), head->Position()), 0.1f - 1e-4f);
}

TEST_F(VrmRuntime, LookAtTargetTurnsTheEyes) {
  VrmInstance* vrm = Load();
  SceneObject* target = scene.CreateObject("Target");
  Transform* head = vrm->Head();
  // Half a metre to the character's right (+X) and a metre in front (+Z).
  target->GetTransform()->SetPosition(head->Position() + Vector3(0.5f, 0.05f, 1.0f));
  vrm->SetLookAtMode(LookAtTargetMode::Target);
  vrm->SetLookAtTarget(target->GetTransform());
  vrm->ApplyLookAt();
  // The expected yaw is atan2(0.5, 1), about 26.6 degrees, positive towards +X.
  EXPECT_NEAR(vrm->LookAtYaw(), std::atan2(0.5f, 1.0f) * kRad2Deg, 0.5f);
  // The target is 0.05 above the head bone, which from the bone itself would be a pitch of about
  // 2.6 degrees. A result near zero means the gaze is measured from a point about that much
  // higher.
  EXPECT_NEAR(vrm->LookAtPitch(), 0.0f, 0.5f);
  Transform* eye = vrm->BoneNode(VrmBone::LeftEye);
  Vector3 gaze = eye->Rotation() * Vector3(0, 0, 1);
  EXPECT_GT(gaze.x, 0.05f);
  // Yaw and pitch values: down by 20 degrees maps to 20/90*10 degrees.
  vrm->SetLookAtMode(LookAtTargetMode::YawPitch);
  vrm->SetLookAtYawPitch(0, 20);
  vrm->ApplyLookAt();
  gaze = eye->Rotation() * Vector3(0, 0, 1);
  // Positive pitch looks down, so the sign of y is turned before taking the angle. The range map
  // shrinks 20 degrees to 20/90 x 10, about 2.2 degrees of eye rotation.
  EXPECT_NEAR(std::asin(-gaze.y) * kRad2Deg, 20.0f / 90.0f * 10.0f, 0.05f);
}

TEST_F(VrmRuntime, AsyncLoadCompletesOnTheMainThread) {
  auto m = MakeMiniVrm();
  std::vector<uint8_t> bytes = m.Bytes();
  VrmInstance* got = nullptr;
  // A successful load reports an empty message, so this starting text tells "succeeded" apart from
  // "never called".
  std::string error = "not yet";
  VrmLoader::LoadBytesAsync(nullptr, bytes, "mini", [&](VrmInstance* i, const LoadError& e) {
    got = i;
    error = e.message;
  });
  // One hundred bytes hold the header and the beginning of the JSON chunk, so the lengths stated
  // in the file exceed what is there.
  std::vector<uint8_t> bad(bytes.begin(), bytes.begin() + 100);
  LoadError bad_error;
  bool bad_done = false;
  VrmLoader::LoadBytesAsync(nullptr, bad, "bad", [&](VrmInstance* i, const LoadError& e) {
    EXPECT_EQ(i, nullptr);
    bad_error = e;
    bad_done = true;
  });
  EXPECT_EQ(error, "not yet");  // nothing happens before the main queue runs
  // The callbacks write to locals of this test, so the loop keeps going until no load is pending.
  // The limit of 2000 rounds, about four seconds of sleep, turns a stuck load into a failure
  // instead of a hang.
  for (int i = 0; i < 2000 && VrmLoader::PendingLoads() > 0; ++i) {
    MainQueue::RunPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(bad_done);
  EXPECT_EQ(bad_error.why, Refusal::Truncated) << bad_error.message;
  // The good load adds one root and the bad one adds none.
  EXPECT_EQ(scene.RootObjects().size(), 1u);
}

// Two loads asked for by components of one scene; the current scene changes
// before they land. One requester goes before its load lands.
TEST_F(VrmRuntime, AnAsyncLoadLandsInItsRequestersSceneOrNowhere) {
  std::vector<uint8_t> bytes = MakeMiniVrm().Bytes();
  // The component passed as requester ties the load to its scene and its lifetime.
  Component* stays = scene.CreateObject("Stays")->AddComponent<Component>();
  Component* goes = scene.CreateObject("Goes")->AddComponent<Component>();
  Scene* built_in = nullptr;
  bool gone_done = false;
  VrmLoader::LoadBytesAsync(stays, bytes, "mini", [&](VrmInstance* i, const LoadError&) {
    // A failed load leaves built_in null, so it fails the scene comparison below instead of
    // crashing in the callback.
    built_in = i ? i->Owner()->GetScene() : nullptr;
  });
  VrmLoader::LoadBytesAsync(goes, bytes, "mini", [&](VrmInstance*, const LoadError&) { gone_done = true; });
  // The requester is destroyed before the main queue has run once, so its load cannot have landed
  // yet.
  scene.DestroyImmediate(goes->Owner());
  Scene next;
  next.MakeCurrent();
  // The application steps "next", while the surviving load must still land in "scene": the
  // requester decides, not the scene that is current or running.
  Application app(next);
  for (int i = 0; i < 2000 && VrmLoader::PendingLoads() > 0; ++i) {
    app.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(built_in, &scene);
  EXPECT_FALSE(gone_done);
  EXPECT_TRUE(next.RootObjects().empty());
  EXPECT_EQ(scene.RootObjects().size(), 2u) << "Stays and the one character";
}

TEST_F(VrmRuntime, SharedAssetsBuild) {
  auto dir = test::SharedAssets();
  if (dir.empty()) GTEST_SKIP() << "shared test assets are absent";
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".vrm") continue;
    SCOPED_TRACE(e.path().filename().string());
    VrmInstance* vrm = VrmLoader::Load(scene, e.path());
    ASSERT_NE(vrm, nullptr);
    EXPECT_TRUE(vrm->Owner()->GetComponent<Animator>()->IsHuman());
    // A few frames of simulation would spread a NaN or infinity from bad joint data into the
    // bones, which the check below looks for.
    for (int i = 0; i < 5; ++i) vrm->Process(1.0f / 30, true);
    EXPECT_TRUE(Vec3::IsFinite(vrm->Head()->Position()));
    // Facing the default camera: the toes or the eyes lie towards +Z.
    Transform* front = vrm->BoneNode(VrmBone::LeftToes) ? vrm->BoneNode(VrmBone::LeftToes) : vrm->BoneNode(VrmBone::LeftEye);
    // The reference must match the front point chosen above: foot for toes, head for an eye. A
    // model with neither toes nor a left eye skips the direction check.
    Transform* back = vrm->BoneNode(VrmBone::LeftToes) ? vrm->BoneNode(VrmBone::LeftFoot) : vrm->Head();
    if (front) {
      EXPECT_GT(front->Position().z, back->Position().z);
    }
  }
}

TEST_F(VrmRuntime, GlbPropLoads) {
  GlbWriter w;
  std::vector<Vector3> pos = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  std::vector<uint32_t> idx = {0, 1, 2};
  // AddVec3 and AddIndices put their data into the file and return accessor indices, which the
  // primitive then refers to.
  w.Push("meshes", {{"primitives", Json::array({{{"attributes", {{"POSITION", w.AddVec3(pos, true)}}}, {"indices", w.AddIndices(idx)}}})}});
  w.Push("nodes", {{"name", "Tri"}, {"mesh", 0}});
  // The scene has to list node 0, the triangle, for it to be part of what is loaded.
  w.Doc()["scenes"] = Json::array({{{"nodes", {0}}}});
  SceneObject* root = GltfModelLoader::LoadBytes(scene, w.Bytes(), "prop");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "prop");
  auto* r = root->GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetComponent<MeshFilter>()->SharedMesh()->TriangleCount(), 1);
  // A glTF model faces +Z and keeps facing it: the mirror turns x, keeps z.
  EXPECT_FLOAT_EQ(r->GetComponent<MeshFilter>()->SharedMesh()->Vertices()[1].x, -1.0f);
}

TEST_F(VrmRuntime, MeshoptCompressedPropLoadsAsThePlainOne) {
  const std::vector<Vector3> pos = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0.5f}};
  // The buffer is sized for the worst case first, then cut to the length the encoder returns, so
  // the view holds the encoded bytes and no padding from the bound.
  std::vector<uint8_t> enc(meshopt_encodeVertexBufferBound(pos.size(), sizeof(Vector3)));
  enc.resize(meshopt_encodeVertexBuffer(enc.data(), enc.size(), pos.data(), pos.size(), sizeof(Vector3)));
  GlbWriter w;
  const int packed = w.AddView(enc);
  Json& views = w.Doc()["bufferViews"];
  // The offset is copied, not referenced, because the push_back below may reallocate the array.
  const Json at = views[static_cast<size_t>(packed)]["byteOffset"];
  // The view the accessor reads has no data of its own in the file.
  views.push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", enc.size()}, {"byteStride", 12},
                   {"extensions", {{"EXT_meshopt_compression", {{"buffer", 0}, {"byteOffset", at}, {"byteLength", enc.size()},
                                                                {"byteStride", 12}, {"count", 3}, {"mode", "ATTRIBUTES"}}}}}});
  // The view just pushed is the last one, so size() - 1 names it. This must come before
  // AddIndices, which adds data of its own. Type 5126 is a 32-bit float, and three of them make
  // the stride of 12.
  const int acc = w.Push("accessors", {{"bufferView", views.size() - 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}});
  const std::vector<uint32_t> idx = {0, 1, 2};
  w.Push("meshes", {{"primitives", Json::array({{{"attributes", {{"POSITION", acc}}}, {"indices", w.AddIndices(idx)}}})}});
  w.Push("nodes", {{"name", "Tri"}, {"mesh", 0}});
  w.Doc()["scenes"] = Json::array({{{"nodes", {0}}}});
  w.Doc()["extensionsUsed"] = {"EXT_meshopt_compression"};
  w.Doc()["extensionsRequired"] = {"EXT_meshopt_compression"};
  SceneObject* root = GltfModelLoader::LoadBytes(scene, w.Bytes(), "packed");
  const auto& v = root->GetComponentInChildren<MeshFilter>()->SharedMesh()->Vertices();
  ASSERT_EQ(v.size(), 3u);
  // The vertex codec is lossless, so the values must match exactly once x is negated for the
  // mirror; 0 and -0 compare equal.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(v[i], Vector3(-pos[i].x, pos[i].y, pos[i].z)) << i;

  // An extension that is not read here is refused by name.
  w.Doc()["extensionsRequired"] = {"EXT_meshopt_compression", "KHR_texture_basisu"};
  try {
    GltfModelLoader::LoadBytes(scene, w.Bytes(), "basisu");
    ADD_FAILURE() << "loaded";
  } catch (const FormatError& e) {
    EXPECT_EQ(e.Why(), Refusal::UnsupportedExtension);
    EXPECT_EQ(e.Detail(), "KHR_texture_basisu");
  }
}

}  // namespace
}  // namespace tv
