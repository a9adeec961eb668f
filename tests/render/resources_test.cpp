/*
 * Checks meshes, materials, textures and renderers directly, without a device or a rendered frame.
 * Most tests set a value and read it back, or hand over bad data and expect a RenderError. The
 * rest settle who shares what: a copied material has its own values but points to the same
 * texture, and a renderer's own materials are separate from the shared one. The texture size limit
 * is global state, so the test that lowers it has to put it back.
 */
#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

using namespace tv;

TEST(Mesh, NormalsOfTheBuiltInPrimitivesPointOutward) {
  for (auto mesh : {Mesh::CreateCube(), Mesh::CreateSphere(), Mesh::CreatePlane(2), Mesh::CreateQuad()}) {
    // Copied before RecalculateNormals overwrites them, as these are the reference for the
    // comparison.
    auto given = mesh->Normals();
    mesh->RecalculateNormals();
    const auto& v = mesh->Vertices();
    for (size_t i = 0; i < v.size(); ++i) {
      // For unit normals a dot product of 0.7 is an angle of about 45 degrees. That tolerates
      // smoothing differences, while a triangle wound the wrong way gives a negative value.
      EXPECT_GT(glm::dot(mesh->Normals()[i], given[i]), 0.7f) << mesh->Name() << " vertex " << i;
    }
  }
  auto cube = Mesh::CreateCube();
  EXPECT_EQ(cube->TriangleCount(), 12);
  EXPECT_EQ(cube->GetBounds().size(), Vector3(1, 1, 1));
}

TEST(Mesh, RefusesBadIndicesAndBlendShapeFrames) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  // With four vertices the highest valid index is 3, so 4 is the first one out of range.
  EXPECT_THROW(m.SetTriangles({0, 1, 4}), RenderError);
  // Writing to submesh 1 when only submesh 0 exists adds it. The quad 0, 1, 3, 2 is stored as the
  // triangles 0, 1, 3 and 3, 2, 0.
  m.SetIndices({0, 1, 3, 2}, MeshTopology::Quads, 1);
  EXPECT_EQ(m.SubMeshCount(), 2);
  EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{0, 1, 3, 3, 2, 0}));
  // A frame needs one offset per vertex, and here there is one for four.
  EXPECT_THROW(m.AddBlendShapeFrame("a", 100, {{0, 0, 0}}), RenderError);
  m.AddBlendShapeFrame("a", 50, std::vector<Vector3>(4, Vector3(0, 0, 1)));
  // Frame weights within a shape may not fall: 40 after 50 is refused. Shape "a" keeps its first
  // frame, so "b" gets index 1.
  EXPECT_THROW(m.AddBlendShapeFrame("a", 40, std::vector<Vector3>(4)), RenderError);
  m.AddBlendShapeFrame("b", 100, std::vector<Vector3>(4));
  EXPECT_EQ(m.GetBlendShapeIndex("b"), 1);
  EXPECT_EQ(m.GetBlendShapeIndex("c"), -1);
  // Setting vertex data has to change the version; the test does not rely on how far it moves.
  uint64_t v = m.Version();
  m.SetUV(std::vector<Vector2>(4));
  EXPECT_NE(m.Version(), v);
  EXPECT_THROW(m.SetUV(std::vector<Vector2>(3)), RenderError);
}

TEST(Material, PropertiesFollowTheShaderAndCopiesAreIndependent) {
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
  // The same unknown name gives null from Shader::Find but an exception from the constructor, so a
  // Material cannot exist without its shader.
  EXPECT_THROW(Material("No/Such"), RenderError);
  Material toon(Shaders::kToon);
  for (const char* p : {"_OutlineWidth", "_ShadingToonyFactor", "_OutlineColor", "_ShadeColor", "_MatcapColor", "_RimColor",
                        "_RimLift", "_RimFresnelPower", "_RimLightingMix", "_ShadeTex", "_ShadingShiftFactor", "_MainTex",
                        "_Color"})
    EXPECT_TRUE(toon.HasProperty(p)) << p;
  Material unlit(Shaders::kUnlitColor);
  EXPECT_FALSE(unlit.HasProperty("_ShadeColor"));
  EXPECT_FLOAT_EQ(toon.GetFloat("_ShadingToonyFactor"), 0.9f);  // the shader's default
  toon.SetFloat("_ShadingToonyFactor", 0.2f);
  toon.SetColor("_ShadeColor", Color::Red());
  auto tex = std::make_shared<Texture2D>(2, 2);
  toon.SetTexture("_MainTex", tex);
  toon.SetTextureScale("_MainTex", {2, 3});
  toon.EnableKeyword("_NORMALMAP");
  Material copy(toon);
  EXPECT_NE(copy.InstanceId(), toon.InstanceId());
  copy.SetFloat("_ShadingToonyFactor", 0.7f);
  EXPECT_FLOAT_EQ(toon.GetFloat("_ShadingToonyFactor"), 0.2f);
  EXPECT_EQ(copy.GetColor("_ShadeColor"), Color::Red());
  // Compares pointers: the copy refers to the same texture object, not to a duplicate of its
  // pixels.
  EXPECT_EQ(copy.GetTexture("_MainTex"), tex);
  EXPECT_EQ(copy.GetTextureScale("_MainTex"), Vector2(2, 3));
  EXPECT_TRUE(copy.IsKeywordEnabled("_NORMALMAP"));
  // Blended toon materials draw in the transparent queue.
  EXPECT_EQ(toon.RenderQueue(), RenderQueue::kGeometry);
  // Changing the property is enough to make the material transparent; no queue is set by hand.
  toon.SetInt("_AlphaMode", 2);
  EXPECT_TRUE(toon.IsTransparent());
}

TEST(Material, GizmoShadersExistWithTheirProperties) {
  struct Case {
    const char* shader;
    std::vector<const char*> props;
  };
  // Shaders and properties are looked up by literal name, so renaming one on either side shows up
  // here.
  const Case cases[] = {
      {"GxStageApp/SimpleColor", {"_ZWrite", "_ZTest", "_Color"}},
      {"GxStageApp/GizmoSolidHandle", {"_ZWrite", "_ZTest", "_CullMode", "_IsLit", "_LightIntensity", "_LightDir", "_Color"}},
      {"GxStageApp/TintedTexture", {"_ZWrite", "_ZTest", "_Color", "_MainTex"}},
      {"GxStageApp/CircleCull", {"_CircleCenter", "_CamLook", "_OrthoCam", "_CullAlphaScale", "_IsLit"}},
      {"GxStageApp/TorusCull", {"_TorusCenter", "_TorusCoreRadius", "_TorusTubeRadius", "_CamLook", "_CullAlphaScale"}},
      {"GxStageApp/CylindricalTorusCull", {"_TorusCenter", "_TorusCoreRadius", "_TorusHrzRadius", "_TorusVertRadius"}},
      {"GxStageApp/LinearGradientCameraBk", {"_FirstColor", "_SecondColor", "_GradientOffset", "_FarPlaneHeight"}},
      {"GxStageApp/XZGrid_Plane", {"_CamFarPlaneDist", "_CamWorldPos", "_GridOrigin", "_GridRight", "_GridLook",
                                   "_TransformMatrix", "_CellSizeX", "_CellSizeZ", "_LineColor"}},
  };
  for (const Case& c : cases) {
    auto s = Shader::Find(c.shader);
    // Has to be an ASSERT, since s is dereferenced on the next line.
    ASSERT_NE(s, nullptr) << c.shader;
    for (const char* p : c.props) EXPECT_TRUE(s->HasProperty(p)) << c.shader << " " << p;
  }
  Material solid("GxStageApp/GizmoSolidHandle");
  EXPECT_FLOAT_EQ(solid.GetFloat("_LightIntensity"), 1.23f);
}

TEST(Texture, PixelsRoundTripThroughImagesWithRowsFlipped) {
  // Width and height differ so that swapping them would be noticed. With height 2, image row 0
  // lands at texture y = 2 - 1 - 0 = 1.
  Image img(3, 2, Rgba8{0, 0, 0, 255});
  img.Set(0, 0, Rgba8{255, 0, 0, 255});  // top-left
  auto t = Texture2D::FromImage(img);
  EXPECT_EQ(t->GetPixel32(0, 1), Color32(255, 0, 0, 255));  // top row is y = 1
  EXPECT_EQ(t->ToImage(), img);
  Texture2D rgb(2, 2, TextureFormat::RGB24);
  rgb.SetPixel32(1, 1, Color32(1, 2, 3, 4));
  // RGB24 stores no alpha, so the 4 written above reads back as opaque.
  EXPECT_EQ(rgb.GetPixel32(1, 1).a, 255);
}

TEST(Texture, SizesPastTheDeviceLimitAreRefused) {
  // The limit is shared by all textures in the process, so it is saved here and restored at the
  // end.
  int old = Texture::MaxSize();
  Texture::SetMaxSize(64);
  try {
    // One pixel over in width; the render texture below exceeds the limit in height instead. A try
    // block is used because the message is checked too.
    Texture2D t(65, 8);
    FAIL() << "expected a refusal";
  } catch (const RenderError& e) {
    EXPECT_NE(std::string(e.what()).find("limit of 64"), std::string::npos) << e.what();
  }
  EXPECT_THROW(RenderTexture(8, 100), RenderError);
  Texture::SetMaxSize(old);
}

TEST(Renderer, OwnMaterialCopiesLeaveTheSharedOneAlone) {
  Scene scene;
  auto shared = std::make_shared<Material>(Shaders::kToon);
  auto* a = scene.CreateObject("a")->AddComponent<SkinnedMeshRenderer>();
  auto* b = scene.CreateObject("b")->AddComponent<SkinnedMeshRenderer>();
  // The same material fills both slots, yet GetMaterials has to return one entry per slot.
  a->SetSharedMaterials({shared, shared});
  b->SetSharedMaterial(shared);
  auto own = a->GetMaterials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], shared);
  EXPECT_EQ(a->GetMaterials()[0], own[0]);  // the same copies again
  own[0]->SetFloat("_OutlineWidth", 0.01f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_OutlineWidth"), 0.0f);
  EXPECT_EQ(b->SharedMaterial(), shared);
}
