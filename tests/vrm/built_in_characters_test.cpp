// The built-in characters: the committed files are what the generator makes,
// and they load with everything the stage uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/vrm/mannequin.h"
#include "platform/vrm/vrm_loader.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

fs::path CharacterPath(const MannequinStyle& s) { return fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "characters" / s.file; }

// Reads raw bytes: binary mode keeps line ends as they are, and istreambuf_iterator skips no
// whitespace. A file that can't be opened gives an empty vector and no exception, so the caller
// has to check for empty.
std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GoogleTest builds a new fixture for each test, so no test sees another's objects. The update
// mode is set through a static call and not on the scene, so SetUp states it again before anything
// is loaded.
class BuiltInCharacters : public ::testing::Test {
protected:
  void SetUp() override {
    scene.MakeCurrent();
    VrmSpringBoneService::SetUpdateMode(SpringBoneUpdateMode::LateUpdate);
  }
  Scene scene;
};

TEST_F(BuiltInCharacters, TheGeneratorStillMakesTheCommittedFiles) {
  auto styles = BuiltInCharacterStyles();
  ASSERT_GE(styles.size(), 2u);
  for (const MannequinStyle& s : styles) {
    std::vector<uint8_t> file = ReadAll(CharacterPath(s));
    // A missing or empty file stops here with its path, so it isn't reported as a difference from
    // the generator.
    ASSERT_FALSE(file.empty()) << CharacterPath(s);
    // The match is byte for byte, so the generator must give the same output on each run.
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
    EXPECT_TRUE(file == MakeMannequinVrm(s)) << s.file << " differs from the generator's output: run character_assets";
  }
}

TEST_F(BuiltInCharacters, LoadWithFullHumanoidExpressionsLookAtAndSpringChain) {
  const ExpressionPreset wanted[] = {ExpressionPreset::Blink, ExpressionPreset::Happy,     ExpressionPreset::Angry,
                                     ExpressionPreset::Sad,   ExpressionPreset::Relaxed,   ExpressionPreset::Surprised,
                                     ExpressionPreset::Aa,    ExpressionPreset::Ih,        ExpressionPreset::Ou,
                                     ExpressionPreset::Ee,    ExpressionPreset::Oh,        ExpressionPreset::BlinkLeft,
                                     ExpressionPreset::BlinkRight};
  std::vector<float> heights;
  for (const MannequinStyle& s : BuiltInCharacterStyles()) {
    SCOPED_TRACE(s.file);
    VrmInstance* vrm = VrmLoader::Load(scene, CharacterPath(s));
    ASSERT_NE(vrm, nullptr);
    const VrmModel& model = vrm->Model();
    EXPECT_EQ(model.version, VrmVersion::V1);
    EXPECT_EQ(model.humanoid.Count(), kVrmBoneCount);
    auto* animator = vrm->Owner()->GetComponent<Animator>();
    ASSERT_TRUE(animator && animator->IsHuman());
    for (int b = 0; b < kHumanoidBoneCount; ++b)
      EXPECT_NE(animator->GetBoneTransform(static_cast<HumanoidBone>(b)), nullptr) << HumanoidBoneName(static_cast<HumanoidBone>(b));

    EXPECT_EQ(vrm->Meta().name, s.name);
    EXPECT_EQ(vrm->Meta().avatar_permission, AvatarPermission::Everyone);
    ASSERT_TRUE(vrm->Thumbnail());
    EXPECT_EQ(vrm->Thumbnail()->Width(), 256);

    // Facing the default camera: eyes in front of the head (+Z), left on -X.
    EXPECT_GT(vrm->BoneNode(VrmBone::LeftEye)->Position().z, vrm->Head()->Position().z);
    // Lengths in this test are multiplied by the style's scale, so one limit fits both sizes: at
    // scale 1 the left hand must lie beyond x = -0.5.
    EXPECT_LT(vrm->BoneNode(VrmBone::LeftHand)->Position().x, -0.5f * s.scale);
    heights.push_back(vrm->Head()->Position().y);

    // Every expression moves some vertex of the face.
    std::vector<SkinnedMeshRenderer*> skinned = vrm->SkinnedRenderers();
    SkinnedMeshRenderer* face = nullptr;
    for (auto* r : skinned)
      if (r->SharedMesh()->BlendShapeCount() > 0) face = r;
    ASSERT_NE(face, nullptr);
    // Taken by value, as Deform() is called again for each expression and the undeformed positions
    // must outlast those calls.
    const std::vector<Vector3> rest = face->Deform().positions;
    for (ExpressionPreset p : wanted) {
      SCOPED_TRACE(std::string(ExpressionPresetName(p)));
      ASSERT_TRUE(vrm->HasExpression(p));
      vrm->SetWeight(p, 1);
      vrm->ApplyExpressions();
      const std::vector<Vector3>& moved = face->Deform().positions;
      // Finds the farthest any vertex moved from rest. One vertex is enough to pass, because an
      // expression may touch a small part of the face.
      float most = 0;
      for (size_t i = 0; i < rest.size(); ++i) most = std::max(most, glm::length(moved[i] - rest[i]));
      EXPECT_GT(most, 0.003f * s.scale);
      // Clears this weight so that the next preset is measured alone. The change takes effect at
      // the next ApplyExpressions, which is the one after the loop for the last preset.
      vrm->SetWeight(p, 0);
    }
    vrm->ApplyExpressions();

    // Bone look-at turns the eyes.
    EXPECT_EQ(model.look_at.type, LookAtType::Bone);
    Quaternion eye = vrm->BoneNode(VrmBone::LeftEye)->LocalRotation();
    vrm->SetLookAtYawPitch(45, 0);
    vrm->ApplyLookAt();
    const float turned = Quat::Angle(eye, vrm->BoneNode(VrmBone::LeftEye)->LocalRotation());
    // The eye must match one of the two range maps at 45 degrees, whichever applies to the left
    // eye for this direction. The maps must differ by over a degree, or the check couldn't tell
    // them apart.
    const float inner = model.look_at.horizontal_inner.Map(45), outer = model.look_at.horizontal_outer.Map(45);
    EXPECT_GT(outer, inner + 1);
    EXPECT_TRUE(std::fabs(turned - inner) < 0.1f || std::fabs(turned - outer) < 0.1f) << turned;

    // The spring chain settles near rest and swings with a side wind.
    ASSERT_EQ(vrm->SpringChains().size(), 1u);
    EXPECT_EQ(vrm->SpringJointCount(), 4u);
    Transform* tip = vrm->SpringChains()[0].joints.back().node.Get();
    // Sixty steps of 1/30 s give the chain two seconds to settle before its tip is recorded; the
    // wind then blows for one second. Without the first wait, the fall to rest would be mixed into
    // the measured swing.
    for (int i = 0; i < 60; ++i) vrm->StepSpringBones(1 / 30.0f);
    Vector3 still = tip->Position();
    vrm->SetExternalForce(Vector3(2, 0, 0));
    for (int i = 0; i < 30; ++i) vrm->StepSpringBones(1 / 30.0f);
    EXPECT_GT(tip->Position().x - still.x, 0.01f * s.scale);

    for (auto* r : skinned) EXPECT_EQ(r->SharedMaterial()->GetShader()->Name(), Shaders::kToon);
    // Removes this character before the next style is loaded into the same scene.
    scene.DestroyImmediate(vrm->Owner());
  }
  // The comparison reads entries 0 and 1, and exactly two are required: a third style passes the
  // first test but needs a change here.
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_GT(std::fabs(heights[0] - heights[1]), 0.1f) << "the characters differ in size";
}

TEST_F(BuiltInCharacters, CopiesOfATemplateDriveOnlyTheirOwnBonesAndMeshes) {
  VrmLoadOptions o;
  o.as_template = true;
  VrmInstance* tmpl = VrmLoader::Load(scene, CharacterPath(BuiltInCharacterStyles()[0]), o);
  ASSERT_NE(tmpl, nullptr);
  VrmInstance* a = scene.Instantiate(tmpl);
  VrmInstance* b = scene.Instantiate(tmpl);
  ASSERT_TRUE(a && b && a != b);
  // Finds the first renderer whose mesh has blend shapes. The cast on the last return gives both
  // returns one type, which the lambda's deduced return type needs.
  auto face = [](VrmInstance* v) {
    for (auto* r : v->SkinnedRenderers())
      if (r->SharedMesh()->BlendShapeCount() > 0) return r;
    return static_cast<SkinnedMeshRenderer*>(nullptr);
  };
  // Each reference must lead to an object under the copy's own root. One still pointing into the
  // template or the other copy would fail IsChildOf.
  for (VrmInstance* v : {a, b}) {
    EXPECT_TRUE(v->Head()->IsChildOf(v->GetTransform()));
    EXPECT_TRUE(v->Owner()->GetComponent<Animator>()->GetBoneTransform(HumanoidBone::Head)->IsChildOf(v->GetTransform()));
    EXPECT_TRUE(v->SpringChains()[0].joints[0].node->IsChildOf(v->GetTransform()));
    EXPECT_TRUE(face(v)->GetTransform()->IsChildOf(v->GetTransform()));
  }
  a->SetWeight(ExpressionPreset::Blink, 1);
  a->ApplyExpressions();
  // b is applied too, with its weight at zero, so weights shared between the copies would show up
  // on b's face.
  b->ApplyExpressions();
  const int blink = face(a)->SharedMesh()->GetBlendShapeIndex("blink");
  EXPECT_GT(face(a)->GetBlendShapeWeight(blink), 0.0f);
  EXPECT_EQ(face(b)->GetBlendShapeWeight(blink), 0.0f);

  Transform* tip_b = b->SpringChains()[0].joints.back().node.Get();
  const Vector3 still_b = tip_b->Position();
  a->SetExternalForce(Vector3(3, 0, 0));
  for (int i = 0; i < 20; ++i) a->StepSpringBones(1 / 30.0f);
  // Only a was stepped, so b's tip must not have moved at all and the comparison is exact.
  EXPECT_EQ(tip_b->Position(), still_b);
}

}  // namespace
}  // namespace tv
