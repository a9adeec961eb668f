// Every file of the shared test assets, as a user brings it: avatars load
// (bones, expressions, spring joints; a small picture that shows their
// textures) or are refused for a stated reason, props and animations load.
// Skips itself when the shared assets are absent.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/image.h"
#include "platform/render/camera.h"
#include "platform/render/gl_device.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"
#include "platform/vrm/vrm_animation.h"
#include "platform/vrm/vrm_loader.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// Decides which loader gets the file and which checks follow, through the switch in the test.
enum class Kind { Avatar, Prop, Animation, Refused };

// Table() fills this by position, so the order of the fields matters and new ones belong at the
// end. Fields left out of a row take the defaults here.
struct Expect {
  Kind kind;
  int bones = 0;          // avatars
  int expressions = 0;
  int spring_joints = 0;
  bool textured = false;  // its picture shows more than one colour
  Refusal why = Refusal::Damaged;  // refused files
  const char* detail = "";         // ... and the one thing the reason names
  bool drawn = true;               // it has something to see from the front
  bool upright = true;             // its rig stands as a humanoid should
};

// Keyed by bare file name, without the directory. The godette row, for example, expects 45 bones,
// 17 expressions, 16 spring joints and a picture of more than one colour. The map is built on the
// first call and then reused.
const std::map<std::string, Expect>& Table() {
  static const std::map<std::string, Expect> t = {
      {"cryptovoxels.vrm", {Kind::Avatar, 43, 0, 0, true}},
      {"VRMC_materials_mtoon_UV_Animation_Test.vrm", {Kind::Avatar, 53, 0, 0, true}},
      {"VRMC_vrm_expressions_isBinary_Overridden.vrm", {Kind::Avatar, 22, 2, 0, false}},
      {"VRMC_vrm_expressions_isBinary_Overrides.vrm", {Kind::Avatar, 22, 2, 0, false}},
      {"test.vrma", {Kind::Animation}},
      {"godette.vrm", {Kind::Avatar, 45, 17, 16, true}},
      {"debug_robot.vrm", {Kind::Avatar, 53, 18, 0, false}},
      {"univrm_EmissionMigration_v0.107.0.vrm", {Kind::Avatar, 52, 17, 0, true}},
      {"blender_mtoon1_2_20_61_vrm0.vrm", {Kind::Avatar, 17, 13, 0, true}},
      {"blender_mtoon1_2_20_61_vrm1.vrm", {Kind::Avatar, 17, 18, 0, true}},
      {"blender_multi_root_armature_vrm1.vrm", {Kind::Avatar, 17, 18, 0, false, {}, "", false}},  // bones only
      {"blender_skinned_mesh_parent_vrm1.vrm", {Kind::Avatar, 17, 18}},
      {"blender_ngon.vrm", {Kind::Avatar, 53, 17}},
      {"blender_expression_migration.vrm", {Kind::Avatar, 15, 24}},
      {"blender_custom_normal.vrm", {Kind::Avatar, 53, 17}},
      {"blender_non_humanoid.vrm", {Kind::Avatar, 15, 18}},
      {"conf_smoke_spring.vrm", {Kind::Avatar, 19, 0, 3}},
      {"conf_springbone_collider_capsule_x0p02_r0p1.vrm", {Kind::Avatar, 19, 0, 3}},
      {"conf_springbone_extended_plane_with_base_sphere.vrm", {Kind::Avatar, 19, 0, 3}},
      // One Draco-compressed triangle on a rig that faces sideways.
      {"broken_draco.vrm", {Kind::Avatar, 17, 17, 0, false, {}, "", false, false}},
      // Requires only extensions that are read here.
      {"broken_extensions_required.vrm", {Kind::Avatar, 17, 17}},
      {"broken_empty.vrm", {Kind::Refused, 0, 0, 0, false, Refusal::NotVrm}},
      {"broken_human_bone.vrm", {Kind::Refused, 0, 0, 0, false, Refusal::BoneNodeMissing, "spine"}},
      {"khr_RiggedFigure.glb", {Kind::Prop}},
      {"valid_Asian_F_1_Casual.glb", {Kind::Prop, 0, 0, 0, true}},
      {"idle_loop.vrma", {Kind::Animation}},
      {"hips_spine_twisting.vrma", {Kind::Animation}},
      {"blender_nop.vrma", {Kind::Animation}},
  };
  return t;
}

// The renderer works on the device, so the device is declared first: members are destroyed in
// reverse order, and the renderer goes before what it uses.
struct Rendering {
  std::unique_ptr<RenderDevice> device;
  std::unique_ptr<SceneRenderer> renderer;
};

// The distinct colours (to 4 bits a channel) where the model covers the
// picture, against a black background.
int CoveredColours(const Image& im) {
  std::set<int> seen;
  for (int y = 0; y < im.Height(); ++y)
    for (int x = 0; x < im.Width(); ++x) {
      Rgba8 p = im.At(x, y);
      // Channel sums below 6 count as background: (2, 2, 1) is skipped, while (2, 2, 2) is counted
      // although it packs to 0.
      if (p.r + p.g + p.b < 6) continue;
      // Keeps the top four bits of each channel, so slight shading differences fall together:
      // (255, 128, 0) packs as 15, 8, 0, which is 3968.
      seen.insert((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
    }
  return static_cast<int>(seen.size());
}

// A 64 x 64 picture of `root` in front of a black sky, lit from the front.
Image Picture(Scene& scene, SceneRenderer& renderer, SceneObject* root) {
  Bounds b;
  bool any = false;
  for (Renderer* r : root->GetComponentsInChildren<Renderer>(true)) {
    Bounds rb = r->WorldBounds();
    // The first box replaces the default one, which would otherwise stretch the result to include
    // wherever it lies.
    if (!any) b = rb;
    b.Encapsulate(rb.min());
    b.Encapsulate(rb.max());
    any = true;
  }
  SceneObject* cam_obj = scene.CreateObject("Camera");
  auto* cam = cam_obj->AddComponent<Camera>();
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(Color(0, 0, 0, 1));
  cam->SetFieldOfView(30);
  const Vector3 extent = b.size();
  // The floor of 0.1 keeps the camera away from the centre when the model is flat, tiny or has no
  // renderers at all.
  const float size = std::max({extent.x, extent.y, extent.z, 0.1f});
  // Cameras look along +Z, so this one stands on the +Z side and is turned 180 degrees to see the
  // model's front. At 2.2 sizes away a 30 degree view spans 2 x 2.2 x tan 15, about 1.18 sizes, at
  // the model's centre.
  cam_obj->GetTransform()->SetPositionAndRotation(b.center + Vector3(0, 0, size * 2.2f), Quat::Euler(0, 180, 0));
  SceneObject* sun = scene.CreateObject("Sun");
  sun->AddComponent<Light>()->SetType(LightType::Directional);
  sun->GetTransform()->SetRotation(Quat::Euler(120, 0, 90));
  Image im = renderer.RenderToImage(scene, *cam, 64, 64, false);
  // Camera and light are removed again, which leaves the caller's scene with just the model.
  scene.DestroyImmediate(cam_obj);
  scene.DestroyImmediate(sun);
  return im;
}

TEST(VrmCorpus, EveryFileLoadsOrIsRefusedForItsReason) {
  const fs::path shared = test::SharedAssets();
  if (shared.empty()) GTEST_SKIP() << "shared test assets are absent";
  std::string why;
  // Without headless OpenGL the test still runs; just the checks that need a picture are left out.
  const bool gl = GlDevice::HeadlessAvailable(&why);
  Rendering rendering;
  // One device and renderer serve all files, while each file gets a scene of its own.
  if (gl) {
    Screen::SetSize(64, 64);
    rendering.device = GlDevice::CreateHeadless();
    rendering.renderer = std::make_unique<SceneRenderer>(*rendering.device);
    rendering.renderer->ApplyQuality(1);
  }
  std::vector<fs::path> files;
  // Looks at these two directories without descending further. The corpus directory has to exist,
  // because directory_iterator throws on a missing path.
  for (const fs::path& dir : {shared, shared / "corpus"})
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() != ".md") files.push_back(e.path());
  // Catches assets that have gone missing, while the lookup in the loop catches files without a
  // row. Adding a file therefore means adding its row.
  ASSERT_GE(files.size(), Table().size());
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    auto it = Table().find(name);
    // A failed ASSERT ends the whole test, so files after an unlisted one are not tried.
    ASSERT_NE(it, Table().end()) << "not in the table";
    const Expect& x = it->second;
    // Created anew for each file, so objects from one cannot be found or drawn with the next.
    Scene scene;
    scene.MakeCurrent();
    switch (x.kind) {
      case Kind::Animation: {
        auto clip = ReadVrmAnimationFile(file);
        ASSERT_TRUE(clip);
        // A length of zero is accepted, as a clip may hold a single pose.
        EXPECT_GE(clip->Length(), 0.0f);
        break;
      }
      case Kind::Prop: {
        SceneObject* root = GltfModelLoader::Load(scene, file);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->GetComponentsInChildren<Renderer>(true).empty());
        if (gl && x.textured) EXPECT_GT(CoveredColours(Picture(scene, *rendering.renderer, root)), 1);
        // Not an avatar: refused as one, for that reason.
        try {
          // The prop was loaded as a plain model above, so the refusal here has to come from the
          // missing avatar data and not from a damaged file.
          VrmLoader::Load(scene, file);
          ADD_FAILURE() << "loaded as an avatar";
        } catch (const FormatError& e) {
          EXPECT_EQ(e.Why(), Refusal::NotVrm) << e.what();
        }
        break;
      }
      case Kind::Refused: {
        try {
          VrmLoader::Load(scene, file);
          ADD_FAILURE() << "loaded";
        } catch (const FormatError& e) {
          // Both the reason and the detail have to match: broken_human_bone.vrm must give
          // BoneNodeMissing and name "spine". An exception of another type is not caught here and
          // fails the test.
          EXPECT_EQ(e.Why(), x.why) << e.what();
          EXPECT_EQ(e.Detail(), x.detail) << e.what();
        }
        // A refused load must leave nothing behind, even if it had begun to create objects.
        EXPECT_TRUE(scene.RootObjects().empty());
        break;
      }
      case Kind::Avatar: {
        VrmInstance* vrm = nullptr;
        try {
          vrm = VrmLoader::Load(scene, file);
        } catch (const std::exception& e) {
          ADD_FAILURE() << e.what();
          // Leaves the switch, not the loop: vrm is still null and must not be used, but the
          // remaining files are tested.
          break;
        }
        EXPECT_EQ(vrm->Model().humanoid.Count(), x.bones);
        EXPECT_EQ(vrm->ExpressionKeys().size(), static_cast<size_t>(x.expressions));
        EXPECT_EQ(vrm->SpringJointCount(), static_cast<size_t>(x.spring_joints));
        // It faces +Z: the toes or the eyes before the foot or the head.
        Transform* front = vrm->BoneNode(VrmBone::LeftToes) ? vrm->BoneNode(VrmBone::LeftToes) : vrm->BoneNode(VrmBone::LeftEye);
        // Chosen by the same condition as front, so that toes are compared with the foot and an
        // eye with the head.
        Transform* back = vrm->BoneNode(VrmBone::LeftToes) ? vrm->BoneNode(VrmBone::LeftFoot) : vrm->Head();
        if (x.upright) {
          if (front) EXPECT_GT(front->Position().z, back->Position().z);
          // For a figure facing +Z the left side is towards -X, so a mirrored rig fails here even
          // if it faces the right way.
          EXPECT_LT(vrm->BoneNode(VrmBone::LeftUpperLeg)->Position().x, vrm->BoneNode(VrmBone::RightUpperLeg)->Position().x);
        }
        // Three steps, a tenth of a second in all, run the avatar's update before the picture is
        // taken, so a failure in it shows up even without OpenGL.
        for (int i = 0; i < 3; ++i) vrm->Process(1.0f / 30, true);
        if (gl) {
          const int colours = CoveredColours(Picture(scene, *rendering.renderer, vrm->Owner()));
          // One colour group is enough to prove something was drawn; a textured model needs at
          // least two. Rows with drawn set to false, such as the rig of bones only, skip this
          // check.
          if (x.drawn) EXPECT_GT(colours, 0) << "nothing drawn";
          if (x.textured) EXPECT_GT(colours, 1) << "one flat colour";
        }
        break;
      }
    }
  }
}

}  // namespace
}  // namespace tv
