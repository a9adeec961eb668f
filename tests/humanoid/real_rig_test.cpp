// The muscle model on the skeletons of real VRM files: only the node tree and
// the humanoid bone map are read here (with tinygltf), so these tests check
// the model, not the VRM loader.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/humanoid.h"

using namespace tv;
using B = HumanoidBone;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = TOLVANE_SHARED_ASSETS;

// Reports success without decoding anything; returning false would make tinygltf fail the whole
// load.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

// "leftUpperLeg" -> LeftUpperLeg; VRM 1.0 thumbs start one joint earlier.
std::optional<B> BoneFromVrmName(std::string name, bool vrm1) {
  if (vrm1) {
    for (const char* side : {"left", "right"}) {
      std::string s = side;
      // Else-if allows one rename per side: leftThumbMetacarpal becomes leftThumbProximal and is
      // not pushed on to leftThumbIntermediate.
      if (name == s + "ThumbProximal") name = s + "ThumbIntermediate";
      else if (name == s + "ThumbMetacarpal") name = s + "ThumbProximal";
    }
  }
  if (name.empty()) return std::nullopt;
  // toupper is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return HumanoidBoneFromName(name);
}

struct RealRig {
  Scene scene;
  SceneObject* root = nullptr;
  Animator* animator = nullptr;
  int bone_count = 0;
};

// Builds the file's node tree under a root (glTF's right-handed space
// mirrored through z = 0) and the avatar from its humanoid bones.
bool LoadRig(const fs::path& path, RealRig& rig, std::string& error) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&SkipImage, nullptr);
  tinygltf::Model model;
  std::string warn;
  if (!loader.LoadBinaryFromFile(&model, &error, &warn, path.string())) return false;

  rig.root = rig.scene.CreateObject(path.stem().string());
  // Indexed by glTF node number, because the bone map refers to nodes that way. Nodes that the
  // chosen scene does not reach stay null.
  std::vector<Transform*> nodes(model.nodes.size(), nullptr);
  // A lambda cannot name itself, so it receives itself as `self` to recurse. Each parent is
  // created before its children, which need its transform.
  auto make = [&](auto&& self, int i, Transform* parent) -> void {
    const tinygltf::Node& n = model.nodes[static_cast<size_t>(i)];
    Transform* t = rig.scene.CreateObject(n.name, parent)->GetTransform();
    nodes[static_cast<size_t>(i)] = t;
    Vector3 p(0.0f);
    Quaternion q = Quat::Identity();
    Vector3 s(1.0f);
    // A glTF node gives either a matrix or separate parts, and parts left out arrive as empty
    // vectors, so the identity defaults above stand. The matrix is stored by columns: elements 12
    // to 14, the translation, land in m[3][0] to m[3][2].
    if (n.matrix.size() == 16) {
      Matrix4x4 m;
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(n.matrix[static_cast<size_t>(c * 4 + r)]);
      p = Mat4::GetPosition(m);
      q = Mat4::GetRotation(m);
      s = Mat4::GetLossyScale(m);
    } else {
      if (n.translation.size() == 3) p = Vector3(n.translation[0], n.translation[1], n.translation[2]);
      if (n.rotation.size() == 4) q = Quat::Make(n.rotation[0], n.rotation[1], n.rotation[2], n.rotation[3]);
      if (n.scale.size() == 3) s = Vector3(n.scale[0], n.scale[1], n.scale[2]);
    }
    // Mirroring through z = 0 negates z of a position and x and y of a quaternion. A turn about z
    // is unchanged, while 90 degrees about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
    // Scale is unaffected.
    t->SetLocalPosition(Vector3(p.x, p.y, -p.z));
    t->SetLocalRotation(Quat::Normalize(Quat::Make(-q.x, -q.y, q.z, q.w)));
    t->SetLocalScale(s);
    for (int c : n.children) self(self, c, t);
  };
  // tinygltf leaves defaultScene at -1 when the file names none; the first scene is used then.
  int scene_index = model.defaultScene >= 0 ? model.defaultScene : 0;
  for (int r : model.scenes.at(static_cast<size_t>(scene_index)).nodes) make(make, r, rig.root->GetTransform());

  HumanDescription desc;
  // Unknown bone names and node numbers out of range are passed over without being counted, so
  // bone_count shows how many entries were really taken.
  auto add = [&](const std::string& name, int node, bool vrm1) {
    auto b = BoneFromVrmName(name, vrm1);
    if (!b || node < 0 || node >= static_cast<int>(nodes.size())) return;
    desc[*b] = nodes[static_cast<size_t>(node)];
    ++rig.bone_count;
  };
  // VRM 1.0 keeps humanBones as an object keyed by bone name, while the older extension has an
  // array of records with "bone" and "node". A file with both is read as 1.0.
  if (auto it = model.extensions.find("VRMC_vrm"); it != model.extensions.end()) {
    const tinygltf::Value& bones = it->second.Get("humanoid").Get("humanBones");
    for (const std::string& key : bones.Keys()) add(key, bones.Get(key).Get("node").GetNumberAsInt(), true);
  } else if (auto it0 = model.extensions.find("VRM"); it0 != model.extensions.end()) {
    const tinygltf::Value& bones = it0->second.Get("humanoid").Get("humanBones");
    for (size_t i = 0; i < bones.ArrayLen(); ++i)
      add(bones.Get(static_cast<int>(i)).Get("bone").Get<std::string>(),
          bones.Get(static_cast<int>(i)).Get("node").GetNumberAsInt(), false);
  }
  rig.animator = rig.root->AddComponent<Animator>();
  rig.animator->BuildAvatar(desc);
  return true;
}

// Muscles fall between -1 and 1, body height between 0.9 and 1.1. The seed makes a run repeatable,
// but the exact numbers can differ between standard libraries and compilers, which choose the
// distribution's algorithm and the order of the arguments.
HumanoidPose RandomPose(uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  HumanoidPose p = HumanoidPose::Rest();
  for (float& m : p.muscles) m = u(rng);
  p.bodyPosition = Vector3(u(rng) * 0.2f, 1.0f + u(rng) * 0.1f, u(rng) * 0.2f);
  p.bodyRotation = Quat::Euler(u(rng) * 20.0f, u(rng) * 90.0f, u(rng) * 20.0f);
  return p;
}

// If the file cannot be opened the text is empty, which the reader refuses with a FormatError.
HumanoidPose DefaultPose() {
  std::ifstream in(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "poses" / "default.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return HumanoidPoseFromJson(ss.str());
}

// A file (under the shared test assets, or a built-in character) and its
// humanoid bone count.
class RealRigTest : public ::testing::TestWithParam<std::pair<fs::path, int>> {};

}  // namespace

TEST_P(RealRigTest, RoundTripsAndStandsInTheDefaultPose) {
  const auto& [path, bones] = GetParam();
  const std::string file = path.filename().string();
  if (!fs::exists(path)) GTEST_SKIP() << "no " << path;
  RealRig rig;
  std::string error;
  ASSERT_TRUE(LoadRig(path, rig, error)) << error;
  EXPECT_EQ(rig.bone_count, bones);
  ASSERT_TRUE(rig.animator->IsHuman());
  HumanPoseHandler handler(rig.animator);

  HumanoidPose rest;
  handler.GetHumanPose(rest);
  for (int i = 0; i < kHumanoidMuscleCount; ++i) EXPECT_NEAR(rest.muscles[i], 0.0f, 1e-4f) << file << " " << i;
  EXPECT_NEAR(rest.bodyPosition.y, 1.0f, 1e-4f);

  for (uint32_t seed = 1; seed <= 5; ++seed) {
    // The random input is not compared with what is read back. The check is that a pose read from
    // the rig, once applied, reads the same again within 1e-4.
    handler.SetHumanPose(RandomPose(seed));
    HumanoidPose first, second;
    handler.GetHumanPose(first);
    handler.SetHumanPose(first);
    handler.GetHumanPose(second);
    for (int i = 0; i < kHumanoidMuscleCount; ++i)
      EXPECT_NEAR(second.muscles[i], first.muscles[i], 1e-4f) << file << " seed " << seed << " muscle " << i;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(second.bodyPosition[k], first.bodyPosition[k], 1e-4f);
  }

  // Hands below the shoulders and beside the hips, mirrored.
  handler.SetHumanPose(DefaultPose());
  const Avatar& av = *rig.animator->GetAvatar();
  Transform* root = rig.root->GetTransform();
  // Positions are taken in the root's space, so the limits below do not depend on where the root
  // stands.
  auto at = [&](B b) { return root->InverseTransformPoint(rig.animator->GetBoneTransform(b)->Position()); };
  // Limits scale with the hips' height so that they suit characters of any size. At 0.9, a hand
  // must be more than 0.225 below its upper arm and within 0.27 of the hips' height.
  float hh = av.HipsHeight();
  Vector3 hips = at(B::Hips);
  for (auto [hand, arm, leg] : {std::tuple{B::LeftHand, B::LeftUpperArm, B::LeftUpperLeg},
                                std::tuple{B::RightHand, B::RightUpperArm, B::RightUpperLeg}}) {
    Vector3 h = at(hand);
    EXPECT_LT(h.y, at(arm).y - 0.25f * hh) << file;
    EXPECT_NEAR(h.y, hips.y, 0.3f * hh) << file;
    // Signed distances from the hips along the avatar's right axis. With the hand at -0.3 and the
    // leg at -0.1 the product is 0.03, so both are on one side, and 0.3 > 0.1 puts the hand
    // further out.
    float out = glm::dot(h - hips, av.Right()), leg_out = glm::dot(at(leg) - hips, av.Right());
    EXPECT_GT(out * leg_out, 0.0f) << file << ": on its own side";
    EXPECT_GT(std::fabs(out), std::fabs(leg_out)) << file << ": beside the hip";
  }
  float l = glm::dot(at(B::LeftHand) - hips, av.Right()), r = glm::dot(at(B::RightHand) - hips, av.Right());
  EXPECT_NEAR(-l, r, 0.05f * hh) << file << ": symmetric";
}

INSTANTIATE_TEST_SUITE_P(SharedAssets, RealRigTest,
                         ::testing::Values(std::pair{kAssets / "cryptovoxels.vrm", 43},
                                           std::pair{kAssets / "VRMC_materials_mtoon_UV_Animation_Test.vrm", 53},
                                           std::pair{kAssets / "VRMC_vrm_expressions_isBinary_Overridden.vrm", 22}));

const fs::path kCharacters = fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "characters";
INSTANTIATE_TEST_SUITE_P(BuiltInCharacters, RealRigTest,
                         ::testing::Values(std::pair{kCharacters / "tolva.vrm", 55},
                                           std::pair{kCharacters / "vane.vrm", 55}));
