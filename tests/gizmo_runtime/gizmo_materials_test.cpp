// The gizmo material wrappers: which shader properties each writes, the
// defaults, pass 0 and fetching again after the material was destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "gizmo/runtime/core/gizmo_materials.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/scene.h"

using namespace tv;

namespace {

// The names of the values set on a material.
std::set<std::string> Written(const Material& m) {
  // Only the names are kept, and in a set, so neither the values nor the order of writing affects
  // a comparison.
  std::set<std::string> out;
  for (auto& [name, value] : m.Values()) out.insert(name);
  return out;
}

}  // namespace

TEST(GizmoMaterials, CircularWritesOnlyThePropertiesOfItsType) {
  using Type = GizmoCircularMaterial::Type;
  // Get returns a shared wrapper whose state outlasts the test, which is why the type is put back
  // to Circle at the end.
  GizmoCircularMaterial& ring = GizmoCircularMaterial::Get();
  struct Case {
    Type type;
    std::set<std::string> written;
  };
  const Case cases[] = {
      {Type::Circle, {"_CircleCenter"}},
      {Type::Torus, {"_TorusCenter", "_TorusCoreRadius", "_TorusTubeRadius"}},
      {Type::CylindricalTorus, {"_TorusCenter", "_TorusCoreRadius", "_TorusHrzRadius", "_TorusVertRadius"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ring.SetCircularType(c.type);
    auto m = ring.Material();
    ASSERT_TRUE(m);
    // The material may already hold values at this point, so what the setters write is found as
    // the difference from this snapshot.
    std::set<std::string> before = Written(*m);
    // Every setter is called for every type; those that do not fit have to write nothing. The
    // center goes to `_CircleCenter` for the circle and to `_TorusCenter` for both torus types.
    ring.SetShapeCenter({1, 2, 3});
    ring.SetTorusCoreRadius(1);
    ring.SetTorusTubeRadius(0.1f);
    ring.SetCylindricalTorusRadii(0.2f, 0.3f);
    std::set<std::string> added;
    for (auto& n : Written(*m))
      if (!before.count(n)) added.insert(n);
    EXPECT_EQ(added, c.written);
  }
  ring.SetCircularType(Type::Circle);
  // The circle and the torus use separate materials, so a write meant for one does not show up on
  // the other.
  EXPECT_NE(ring.CircleMaterial(), ring.TorusMaterial());
}

TEST(GizmoMaterials, DefaultsAndDepthTests) {
  GizmoSolidMaterial& solid = GizmoSolidMaterial::Get();
  // Moves two settings away from their defaults first, so the reset has something to undo.
  solid.SetLit(false);
  solid.SetZWriteEnabled(true);
  solid.ResetValuesToSensibleDefaults();
  auto m = solid.Material();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->GetInt("_ZWrite"), 0);
  // 8 is what the wrapper writes with the depth test disabled and 4 with it enabled, as the
  // toggles below show. The default is therefore a gizmo that ignores depth.
  EXPECT_EQ(m->GetInt("_ZTest"), 8);
  EXPECT_EQ(m->GetInt("_CullMode"), 2);
  EXPECT_TRUE(solid.IsLit());
  EXPECT_FLOAT_EQ(solid.LightIntensity(), 1.23f);
  solid.SetZTestEnabled(false);
  EXPECT_EQ(m->GetInt("_ZTest"), 8);
  solid.SetZTestEnabled(true);
  EXPECT_EQ(m->GetInt("_ZTest"), 4);
  solid.SetLightDirection({0, 0, 1});
  // The fourth component is 0, since the vector is a direction and not a point.
  EXPECT_EQ(m->GetVector("_LightDir"), Vector4(0, 0, 1, 0));

  GizmoLineMaterial& line = GizmoLineMaterial::Get();
  line.SetZTestLess();
  line.ResetValuesToSensibleDefaults();
  EXPECT_EQ(line.Material()->GetInt("_ZTest"), 8);
  EXPECT_EQ(line.Material()->GetInt("_ZWrite"), 0);
  GizmoLabelMaterial& label = GizmoLabelMaterial::Get();
  label.ResetValuesToSensibleDefaults();
  // The label keeps depth writing on by default, unlike the solid and line materials.
  EXPECT_EQ(label.Material()->GetInt("_ZWrite"), 1);

  Scene scene;
  scene.MakeCurrent();
  Camera* cam = scene.CreateObject("c")->AddComponent<Camera>();
  cam->SetOrthographic(true);
  GizmoCircularMaterial& ring = GizmoCircularMaterial::Get();
  ring.SetCamera(*cam);
  EXPECT_EQ(ring.Material()->GetInt("_OrthoCam"), 1);
  // The camera has not been rotated, so it looks along +Z.
  EXPECT_EQ(ring.Material()->GetVector("_CamLook"), Vector4(0, 0, 1, 0));
}

TEST(GizmoMaterials, SetPassActivatesPassZeroAndDestroyedMaterialsComeBack) {
  GizmoLineMaterial& line = GizmoLineMaterial::Get();
  auto first = line.Material();
  // Line's own material becomes the current one even though pass 3 is asked for.
  line.SetPass(3);
  EXPECT_EQ(GL::CurrentMaterial(), first.get());
  first->Destroy();
  // The wrapper notices at the next fetch that its material is dead and makes another. A caller
  // should therefore fetch it again and not hold on to an old one.
  auto second = line.Material();
  ASSERT_TRUE(second);
  EXPECT_NE(second.get(), first.get());
  EXPECT_TRUE(second->IsAlive());
  // Setters go through the same fetch, so the color lands on the new material.
  line.SetColor(Color::Red());
  EXPECT_EQ(second->GetColor("_Color"), Color::Red());
}
