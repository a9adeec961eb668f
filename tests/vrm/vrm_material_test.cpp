/*
 * Checks that an expression which changes materials reaches the materials its own character is
 * drawn with, and no others. A "tint" expression is added to the mini model, which is then loaded,
 * copied with Instantiate and driven by SetWeight followed by ApplyExpressions; a weight shows on
 * the material only after that second call. Copies are told apart by comparing material pointers,
 * and leaks by comparing color and texture scale with their starting values. The last test repeats
 * this on the shared samples when they are present.
 */
#include <gtest/gtest.h>

#include "platform/vrm/vrm_loader.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv {
namespace {

// The mini character with a custom "tint" expression that turns material 0
// red and doubles its main texture's scale.
std::vector<uint8_t> TintedMini() {
  auto m = test::MakeMiniVrm();
  Json tint = {{"materialColorBinds", {{{"material", 0}, {"type", "color"}, {"targetValue", {1, 0, 0, 1}}}}},
               {"textureTransformBinds", {{{"material", 0}, {"scale", {2, 2}}, {"offset", {0, 0}}}}}};
  m.writer.Doc()["extensions"]["VRMC_vrm"]["expressions"]["custom"]["tint"] = tint;
  return m.Bytes();
}

const ExpressionKey kTint = ExpressionKey::Custom("tint");

// Blended colors are compared with a small tolerance. Materials that must stay untouched are
// compared exactly elsewhere, since nothing may write to them.
void ExpectColor(const Color& got, const Color& want) {
  const Vector4 g = got.ToVector4(), w = want.ToVector4();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(g[i], w[i], 1e-4f) << "channel " << i;
}
const Color kRed(1, 0, 0, 1);

class VrmMaterials : public ::testing::Test {
protected:
  void SetUp() override { scene.MakeCurrent(); }
  // Looks the material up again on each call, so it follows replacements. The pointer doesn't own
  // the material, and at() throws if there is no renderer or material.
  static Material* Drawn(VrmInstance* v) { return v->SkinnedRenderers().at(0)->SharedMaterials().at(0).get(); }
  Scene scene;
};

TEST_F(VrmMaterials, CopiesOfATemplateChangeOnlyTheirOwnMaterials) {
  VrmLoadOptions o;
  o.as_template = true;
  VrmInstance* tmpl = VrmLoader::LoadBytes(scene, TintedMini(), "mini", o);
  Material* original = Drawn(tmpl);
  const Color base = original->GetMainColor();
  VrmInstance* a = scene.Instantiate(tmpl);
  VrmInstance* b = scene.Instantiate(tmpl);
  ASSERT_TRUE(a && b);
  EXPECT_NE(Drawn(a), original);
  EXPECT_NE(Drawn(b), original);
  EXPECT_NE(Drawn(a), Drawn(b));
  EXPECT_EQ(Drawn(a)->GetShader(), original->GetShader());
  EXPECT_EQ(Drawn(a)->GetMainColor(), base);

  a->SetWeight(kTint, 1);
  a->ApplyExpressions();
  // b applies its zero weight after a has turned red, so a material shared by the two would show
  // in the checks below.
  b->ApplyExpressions();
  ExpectColor(Drawn(a)->GetMainColor(), kRed);
  EXPECT_FLOAT_EQ(Drawn(a)->GetTextureScale("_MainTex").x, 2.0f);
  for (Material* m : {Drawn(b), original}) {
    EXPECT_EQ(m->GetMainColor(), base);
    EXPECT_FLOAT_EQ(m->GetTextureScale("_MainTex").x, 1.0f);
  }
  // A copy of a live copy gets its own materials too and keeps the state.
  VrmInstance* c = scene.Instantiate(a);
  EXPECT_NE(Drawn(c), Drawn(a));
  ExpectColor(Drawn(c)->GetMainColor(), kRed);
  // c was copied while a was red. Returning to the base color at weight 0 proves that c took over
  // the untinted starting values and not the red it was copied with.
  c->SetWeight(kTint, 0);
  c->ApplyExpressions();
  EXPECT_EQ(Drawn(c)->GetMainColor(), base);
  ExpectColor(Drawn(a)->GetMainColor(), kRed);
}

// Other components replace a renderer's materials by copies (own copies on
// demand, or new shared ones); the expression follows what is drawn.
TEST_F(VrmMaterials, ExpressionsReachMaterialsReplacedAfterSetUp) {
  for (bool instantiated : {false, true}) {
    SCOPED_TRACE(instantiated ? "instantiated" : "loaded");
    VrmInstance* v = VrmLoader::LoadBytes(scene, TintedMini(), "mini");
    if (instantiated) v = scene.Instantiate(v);
    SkinnedMeshRenderer* r = v->SkinnedRenderers().at(0);
    // Holding the old material keeps its address from being reused, so the pointer comparison
    // below is reliable.
    std::shared_ptr<Material> before = r->SharedMaterials()[0];
    r->SetSharedMaterials({std::make_shared<Material>(*before)});
    Material* own = r->GetMaterials()[0].get();
    ASSERT_NE(own, before.get());
    v->SetWeight(kTint, 0.5f);
    v->ApplyExpressions();
    EXPECT_EQ(Drawn(v), own);
    // Half the weight goes halfway from white to red, so green and blue drop from 1 to 0.5. The
    // scale goes halfway from 1 to 2.
    ExpectColor(own->GetMainColor(), Color(1, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(own->GetTextureScale("_MainTex").x, 1.5f);
    ASSERT_EQ(v->DrawnMaterials(0).size(), 1u);
    EXPECT_EQ(v->DrawnMaterials(0)[0], own);
    // The model has material 0 only; a number past the end or below zero gives an empty list and
    // not an error.
    EXPECT_TRUE(v->DrawnMaterials(1).empty());
    EXPECT_TRUE(v->DrawnMaterials(-1).empty());
  }
}

TEST_F(VrmMaterials, SharedSamplesCopiesStaySeparate) {
  auto dir = test::SharedAssets();
  if (dir.empty()) GTEST_SKIP() << "shared test assets are absent";
  for (const char* file : {"VRMC_vrm_expressions_isBinary_Overrides.vrm", "VRMC_vrm_expressions_isBinary_Overridden.vrm"}) {
    SCOPED_TRACE(file);
    // SharedAssets only promises that some .vrm file exists, so each sample is checked for by
    // name.
    if (!std::filesystem::exists(dir / file)) continue;
    VrmLoadOptions o;
    o.as_template = true;
    VrmInstance* tmpl = VrmLoader::Load(scene, dir / file, o);
    VrmInstance* a = scene.Instantiate(tmpl);
    VrmInstance* b = scene.Instantiate(tmpl);
    for (const VrmExpression& e : tmpl->Model().expressions)
      for (const auto& bind : e.texture_transform_binds) {
        SCOPED_TRACE(e.key.name);
        ASSERT_FALSE(a->DrawnMaterials(bind.material).empty());
        Material* ma = a->DrawnMaterials(bind.material)[0];
        Material* mb = b->DrawnMaterials(bind.material)[0];
        ASSERT_NE(ma, mb);
        auto uv = [](const Material* m) {
          return std::make_pair(m->GetTextureOffset("_MainTex"), m->GetTextureScale("_MainTex"));
        };
        // Read from b but used for both copies: a is back at weight 0 at the start of each round,
        // so the two should match.
        const auto before = uv(mb);
        a->SetWeight(e.key, 1);
        a->ApplyExpressions();
        b->ApplyExpressions();
        EXPECT_EQ(uv(mb), before);
        EXPECT_NE(uv(ma), before);
        // Puts a back to rest, otherwise the next bind would be compared with a changed material.
        a->SetWeight(e.key, 0);
        a->ApplyExpressions();
      }
  }
}

}  // namespace
}  // namespace tv
