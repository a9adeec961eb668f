// Node constraints (VRMC_node_constraint): reading, ordering and the three
// kinds at run time.
#include <gtest/gtest.h>

#include <functional>

#include "platform/errors.h"
#include "platform/vrm/vrm_loader.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv {
namespace {

using test::MakeMiniVrm;

// Node numbers of the mini model (see vrm_fixtures.cpp) and of the nodes
// added here.
constexpr int kRoot = 0, kSpine = 2, kHead = 4, kLeftLowerArm = 12, kLeftHand = 13;
constexpr int kTwist = 23, kCopy = 24, kAim = 25;

Json Constraint(const char* kind, Json body) {
  return {{"VRMC_node_constraint", {{"specVersion", "1.0"}, {"constraint", {{kind, std::move(body)}}}}}};
}

// The mini model with a twist node under the lower arm (roll about X from
// the lower arm), a copy of half the head's turn under the root and an aim
// node on the spine pointing its +X at the left hand.
test::MiniVrm WithConstraints() {
  test::MiniVrm m = MakeMiniVrm();
  Json& nodes = m.writer.Doc()["nodes"];
  auto add = [&](const char* name, int parent, Vector3 t, Json ext) {
    nodes.push_back({{"name", name}, {"translation", {t.x, t.y, t.z}}, {"extensions", std::move(ext)}});
    nodes[static_cast<size_t>(parent)]["children"].push_back(nodes.size() - 1);
  };
  add("Twist", kLeftLowerArm, {0.12f, 0, 0}, Constraint("roll", {{"source", kLeftLowerArm}, {"rollAxis", "X"}}));
  add("Copy", kRoot, {0, 1.5f, 0.2f}, Constraint("rotation", {{"source", kHead}, {"weight", 0.5}}));
  add("Aim", kSpine, {0.05f, 0.1f, 0}, Constraint("aim", {{"source", kLeftHand}, {"aimAxis", "PositiveX"}}));
  return m;
}

class NodeConstraints : public ::testing::Test {
protected:
  void SetUp() override { scene.MakeCurrent(); }
  Scene scene;
};

TEST_F(NodeConstraints, RollRotationAndAimFollowTheirSources) {
  auto m = WithConstraints();
  VrmInstance* vrm = VrmLoader::LoadBytes(scene, m.Bytes(), "mini");
  ASSERT_EQ(vrm->Model().constraints.size(), 3u);
  auto node = [&](const char* name) {
    SceneObject* o = scene.Find(name);
    return o ? o->GetTransform() : nullptr;
  };
  Transform* twist = node("Twist");
  Transform* copy = node("Copy");
  Transform* aim = node("Aim");
  ASSERT_TRUE(twist && copy && aim);
  const Vector3 up(0, 1, 0), x(1, 0, 0), z(0, 0, 1);

  // Roll: only the lower arm's turn about the arm axis reaches the twist node.
  vrm->BoneNode(VrmBone::LeftLowerArm)->SetLocalRotation(Quat::AngleAxis(40, z) * Quat::AngleAxis(30, x));
  // Rotation: half the head's turn.
  vrm->Head()->SetLocalRotation(Quat::AngleAxis(40, up));
  vrm->Process(0, false);
  EXPECT_LT(Quat::Angle(twist->LocalRotation(), Quat::AngleAxis(30, x)), 0.05f);
  EXPECT_LT(Quat::Angle(copy->LocalRotation(), Quat::AngleAxis(20, up)), 0.05f);

  // Aim: the file's +X (the engine's -X after the mirror) points at the
  // hand, also after the arm moves.
  for (float lift : {0.0f, -60.0f}) {
    vrm->BoneNode(VrmBone::LeftUpperArm)->SetLocalRotation(Quat::AngleAxis(lift, z));
    vrm->Process(0, false);
    Vector3 want = Vec3::Normalize(vrm->BoneNode(VrmBone::LeftHand)->Position() - aim->Position());
    EXPECT_GT(glm::dot(aim->Rotation() * -x, want), 0.9999f) << lift;
  }
}

TEST_F(NodeConstraints, BrokenConstraintsAreRefused) {
  struct Case {
    const char* name;
    std::function<void(Json& nodes)> edit;
    const char* message;
  };
  auto ext = [](Json& nodes, int i) -> Json& { return nodes[static_cast<size_t>(i)]["extensions"]["VRMC_node_constraint"]["constraint"]; };
  const std::vector<Case> cases = {
      {"two kinds", [&](Json& n) { ext(n, kCopy)["roll"] = {{"source", kHead}, {"rollAxis", "X"}}; }, "exactly one"},
      {"no source", [&](Json& n) { ext(n, kCopy)["rotation"]["source"] = 999; }, "does not exist"},
      {"own source", [&](Json& n) { ext(n, kCopy)["rotation"]["source"] = kCopy; }, "own node"},
      {"roll axis", [&](Json& n) { ext(n, kTwist)["roll"]["rollAxis"] = "W"; }, "unknown roll axis"},
      {"aim axis", [&](Json& n) { ext(n, kAim)["aim"]["aimAxis"] = "Up"; }, "unknown aim axis"},
      {"cycle",
       [&](Json& n) {
         ext(n, kCopy)["rotation"]["source"] = kTwist;
         ext(n, kTwist)["roll"]["source"] = kCopy;
       },
       "cycle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = WithConstraints();
    c.edit(m.writer.Doc()["nodes"]);
    try {
      ReadVrm(m.Bytes());
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(NodeConstraints, AConstraintRunsAfterTheOneItReads) {
  // The twist node reads the copy node, which comes later in the file: the
  // copy must be evaluated first.
  auto m = WithConstraints();
  m.writer.Doc()["nodes"][kTwist]["extensions"]["VRMC_node_constraint"]["constraint"]["roll"]["source"] = kCopy;
  VrmDocument doc = ReadVrm(m.Bytes());
  const auto& list = doc.vrm.constraints;
  ASSERT_EQ(list.size(), 3u);
  auto pos = [&](int node) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].node == node) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(pos(kCopy), pos(kTwist));
}

}  // namespace
}  // namespace tv
