// Drawing through the OpenGL device on the headless context (Mesa's software
// renderer on machines without a GPU). Every test skips itself when no EGL
// device can be opened. Targets are small and checks coarse.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/image.h"
#include "platform/app_services.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/gl_device.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"

using namespace tv;

namespace {

struct Rgb {
  int r, g, b, a;
};

class GlRender : public ::testing::Test {
protected:
  void SetUp() override {
    std::string why;
    if (!GlDevice::HeadlessAvailable(&why)) GTEST_SKIP() << "no headless OpenGL: " << why;
    Screen::SetSize(128, 128);
    device = GlDevice::CreateHeadless();
    renderer = std::make_unique<SceneRenderer>(*device);
    renderer->ApplyQuality(1);  // no anti-aliasing: pixels are exact colours
    scene.MakeCurrent();
    app = std::make_unique<Application>(scene);
    app->SetRenderer(renderer.get());
    cam_obj = scene.CreateObject("Camera");
    cam = cam_obj->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0, 0, 0, 1));
    cam->SetFieldOfView(60);
    cam_obj->GetTransform()->SetPosition({0, 0, -5});
  }
  void TearDown() override {
    app.reset();
    renderer.reset();
    device.reset();
  }

  SceneObject* AddCube(const std::shared_ptr<Material>& m, Vector3 pos, Vector3 scale = {1, 1, 1}) {
    SceneObject* o = scene.CreateObject("Cube");
    o->AddComponent<MeshFilter>()->SetSharedMesh(cube_mesh);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    o->GetTransform()->SetPosition(pos);
    o->GetTransform()->SetLocalScale(scale);
    return o;
  }
  Light* AddSun(Vector3 euler, float intensity = 1.0f) {
    SceneObject* o = scene.CreateObject("Sun");
    Light* l = o->AddComponent<Light>();
    l->SetIntensity(intensity);
    o->GetTransform()->SetEulerAngles(euler);
    return l;
  }
  static std::shared_ptr<Material> Unlit(const Color& c) {
    auto m = std::make_shared<Material>(Shaders::kUnlitColor);
    m->SetColor("_Color", c);
    return m;
  }

  Image Frame() {
    app->Step();
    return renderer->ReadScreen(true);
  }
  // Pixel at (x, y) counted from the bottom-left.
  static Rgb At(const Image& img, int x, int y) {
    Rgba8 p = img.At(x, img.Height() - 1 - y);
    return {p.r, p.g, p.b, p.a};
  }
  static bool IsBlack(Rgb p) { return p.r < 10 && p.g < 10 && p.b < 10; }

  std::unique_ptr<GlDevice> device;
  std::unique_ptr<SceneRenderer> renderer;
  Scene scene;
  std::unique_ptr<Application> app;
  SceneObject* cam_obj = nullptr;
  Camera* cam = nullptr;
  std::shared_ptr<Mesh> cube_mesh = Mesh::CreateCube();
};

TEST_F(GlRender, ACubeLandsWhereTheProjectionSaysInPerspectiveAndOrthographic) {
  AddCube(Unlit(Color::Red()), {1.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
  for (bool ortho : {false, true}) {
    cam->SetOrthographic(ortho);
    cam->SetOrthographicSize(3);
    Image img = Frame();
    Vector3 s = cam->WorldToScreenPoint({1.5f, 0.5f, -0.25f});
    Rgb centre = At(img, static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(centre.r, 200) << "ortho " << ortho;
    EXPECT_LT(centre.g, 30);
    // Left of the world origin nothing is drawn; the cube is right of centre.
    EXPECT_TRUE(IsBlack(At(img, 30, 64))) << "ortho " << ortho;
    EXPECT_GT(s.x, 64.0f);
    EXPECT_GT(s.y, 64.0f);
  }
}

TEST_F(GlRender, ViewportRectanglesAndCullingMasksLimitWhatIsDrawn) {
  auto* green = AddCube(Unlit(Color::Green()), {0, 0, 0}, {20, 20, 0.1f});
  cam->SetRect(Rect(0.5f, 0, 0.5f, 1));
  Image img = Frame();
  EXPECT_TRUE(IsBlack(At(img, 20, 64)));
  EXPECT_GT(At(img, 100, 64).g, 200);
  green->SetLayer(5);
  cam->SetCullingMask(~(1u << 5));
  img = Frame();
  EXPECT_TRUE(IsBlack(At(img, 100, 64)));
}

TEST_F(GlRender, ReadBackKeepsAlphaOnATransparentClear) {
  cam->SetBackgroundColor(Color(0, 0, 1, 0));
  AddCube(Unlit(Color::White()), {0, 0, 0});
  Image img = Frame();
  EXPECT_EQ(At(img, 5, 5).a, 0);
  EXPECT_EQ(At(img, 64, 64).a, 255);
  Image opaque = renderer->ReadScreen(false);
  EXPECT_EQ(At(opaque, 5, 5).a, 255);
  EXPECT_GT(At(opaque, 5, 5).b, 200);
  // Rendering into a texture at another size keeps the transparency too.
  Image small = renderer->RenderToImage(scene, *cam, 32, 16, true);
  ASSERT_EQ(small.Width(), 32);
  EXPECT_EQ(At(small, 1, 1).a, 0);
  EXPECT_EQ(At(small, 16, 8).a, 255);
}

TEST_F(GlRender, ReadingIntoAKeptImageMatchesAFreshReadAndClipsToTheScreen) {
  cam->SetBackgroundColor(Color(0, 0, 1, 0));
  AddCube(Unlit(Color::White()), {1, 0, 0});
  Image fresh = Frame();
  Image kept(300, 300);  // larger than needed: the buffer is reused
  for (bool bottom_up : {false, true}) {
    device->ReadPixelsInto(nullptr, RectInt(0, 0, 128, 128), true, bottom_up, kept);
    Image want = fresh;
    if (bottom_up) want.FlipVertical();
    EXPECT_EQ(kept, want) << "bottom_up " << bottom_up;
  }
  // A rectangle partly off the screen: inside as drawn, outside clear
  // (opaque without alpha).
  device->ReadPixelsInto(nullptr, RectInt(100, 120, 40, 20), false, true, kept);
  ASSERT_EQ(kept.Width(), 40);
  ASSERT_EQ(kept.Height(), 20);
  const Rgba8 inside = kept.At(5, 3), outside = kept.At(35, 15);
  EXPECT_EQ(inside.a, 255);
  EXPECT_GT(inside.b, 200);  // the clear colour at (105, 123)
  EXPECT_EQ(outside, (Rgba8{0, 0, 0, 255}));
}

TEST_F(GlRender, ACameraRendersIntoItsTextureOnDemandAndTheTextureDraws) {
  SceneObject* cube = AddCube(Unlit(Color::Red()), {0, 0, 0});
  auto rt = std::make_shared<RenderTexture>(64, 64);
  cam->SetTargetTexture(rt);
  cam->Render();
  cam->SetTargetTexture(nullptr);
  RenderTexture::SetActive(rt.get());
  Texture2D copy(64, 64, TextureFormat::RGBA32, false);
  copy.ReadPixels(RectInt(0, 0, 64, 64), 0, 0);
  RenderTexture::SetActive(nullptr);
  EXPECT_GT(copy.GetPixel32(32, 32).r, 200);
  EXPECT_LT(copy.GetPixel32(2, 2).r, 10);
  // The picture on a wall, drawn by the camera on the screen.
  cube->SetActive(false);
  auto shows = std::make_shared<Material>(Shaders::kUnlitTexture);
  shows->SetTexture("_MainTex", rt);
  AddCube(shows, {0, 0, 0}, {6, 6, 0.1f});
  Image img = Frame();
  EXPECT_GT(At(img, 64, 64).r, 200);
  EXPECT_TRUE(IsBlack(At(img, 40, 64)));  // the black around the small cube
}

TEST_F(GlRender, MorphWeightsAndBonesMoveVertices) {
  // A quad facing the camera, one bone and one blend shape that lifts it.
  auto mesh = Mesh::CreateQuad();
  mesh->SetBoneWeights(std::vector<BoneWeight>(4, BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}}));
  mesh->SetBindPoses({Matrix4x4(1.0f)});
  mesh->AddBlendShapeFrame("up", 100, std::vector<Vector3>(4, Vector3(0, 1.2f, 0)));
  SceneObject* body = scene.CreateObject("Body");
  SceneObject* bone = scene.CreateObject("Bone");
  auto* smr = body->AddComponent<SkinnedMeshRenderer>();
  smr->SetSharedMesh(mesh);
  smr->SetBones({Ref<Transform>(bone->GetTransform())});
  smr->SetSharedMaterial(Unlit(Color::White()));
  smr->SetUpdateWhenOffscreen(true);
  Image img = Frame();
  EXPECT_GT(At(img, 64, 64).r, 200);
  smr->SetBlendShapeWeight(0, 100);
  img = Frame();
  EXPECT_TRUE(IsBlack(At(img, 64, 58)));
  EXPECT_GT(At(img, 64, 90).r, 200);
  smr->SetBlendShapeWeight(0, 0);
  bone->GetTransform()->SetPosition({-1.2f, 0, 0});
  img = Frame();
  EXPECT_TRUE(IsBlack(At(img, 64, 64)));
  EXPECT_GT(At(img, 30, 64).r, 200);
}

// The scene's materials work in linear light: a grey surface lit head on by
// a white light of intensity 1 keeps its own sRGB value, and ambient adds what
// a linear sum gives.
TEST_F(GlRender, AGreySurfaceLitHeadOnKeepsItsValueAndAmbientAddsALinearShare) {
  AddSun({0, 0, 0})->SetShadows(LightShadows::None);  // along +Z, straight at the cube's front
  for (const char* shader : {Shaders::kToon, Shaders::kStandard}) {
    SCOPED_TRACE(shader);
    auto m = std::make_shared<Material>(shader);
    m->SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1));
    if (m->HasProperty("_Glossiness")) m->SetFloat("_Glossiness", 0);
    SceneObject* cube = AddCube(m, {0, 0, 0}, {6, 6, 1});
    RenderSettings::SetAmbientIntensity(0);
    const int plain = At(Frame(), 64, 64).r;
    EXPECT_NEAR(plain, 128, 2);
    // The stage's ambient (0.85 of the default ambient colour): in linear
    // light it lifts 0.5 by a little over one per cent.
    RenderSettings::SetAmbientIntensity(0.85f);
    const int lifted = At(Frame(), 64, 64).r;
    EXPECT_GE(lifted, plain);
    EXPECT_LE(lifted, plain + 5) << "summed on display values it lifts it by about 18%";
    scene.DestroyImmediate(cube);
  }
}

// A normal map tilts the lit normal towards the texture's +u (right) and +v
// (up): a quad whose +u runs along +X and +v along +Y, lit from the +X or the
// +Y side, is brighter with the map tilted that way and darker tilted away.
TEST_F(GlRender, NormalMapsTurnTheLitNormalTheWayTheTextureSays) {
  auto quad = std::make_shared<Mesh>("Quad");
  quad->SetVertices({{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}});
  quad->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  quad->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  quad->SetTriangles({0, 3, 2, 0, 2, 1});
  auto m = std::make_shared<Material>(Shaders::kStandard);
  m->SetFloat("_Glossiness", 0);
  SceneObject* o = scene.CreateObject("Quad");
  o->AddComponent<MeshFilter>()->SetSharedMesh(quad);
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
  RenderSettings::SetAmbientIntensity(0);
  Texture2D::Options linear;
  linear.linear = true;
  linear.mipmaps = false;
  auto tilted = [&](float x, float y) {
    Vector3 n = Vec3::Normalize({x, y, 1});
    Rgba8 c{static_cast<uint8_t>((n.x * 0.5f + 0.5f) * 255), static_cast<uint8_t>((n.y * 0.5f + 0.5f) * 255),
            static_cast<uint8_t>((n.z * 0.5f + 0.5f) * 255), 255};
    return Texture2D::FromImage(Image(4, 4, c), linear);
  };
  struct Case {
    const char* side;
    Vector3 sun;  // the light comes from the front and that side
    float x, y;   // the map's tilt towards it
  };
  for (const Case& c : {Case{"+X", {0, -45, 0}, 0.6f, 0}, Case{"+Y", {45, 0, 0}, 0, 0.6f}}) {
    SCOPED_TRACE(c.side);
    Light* sun = AddSun(c.sun);
    sun->SetShadows(LightShadows::None);
    m->SetFloat("_BumpScale", 0);
    const int flat = At(Frame(), 64, 64).r;
    m->SetTexture("_BumpMap", tilted(c.x, c.y));
    m->SetFloat("_BumpScale", 1);
    const int towards = At(Frame(), 64, 64).r;
    m->SetTexture("_BumpMap", tilted(-c.x, -c.y));
    const int away = At(Frame(), 64, 64).r;
    EXPECT_GT(towards, flat + 10);
    EXPECT_LT(away, flat - 10);
    scene.DestroyImmediate(sun->Owner());
  }
}

TEST_F(GlRender, ToonShadingGivesTwoTonesAndTheOutlineShows) {
  RenderSettings::SetAmbientIntensity(0);
  AddSun({0, 90, 0});  // light travels along +X: the left of a sphere is lit
  auto toon = std::make_shared<Material>(Shaders::kToon);
  toon->SetColor("_Color", Color(1, 1, 1, 1));
  toon->SetColor("_ShadeColor", Color(0.2f, 0.2f, 0.6f, 1));
  toon->SetFloat("_ShadingToonyFactor", 0.95f);
  SceneObject* ball = scene.CreateObject("Ball");
  ball->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateSphere(32, 24));
  ball->AddComponent<MeshRenderer>()->SetSharedMaterial(toon);
  ball->GetTransform()->SetLocalScale({3, 3, 3});
  Image img = Frame();
  // Two flat tones, not a gradient: samples within each half match.
  Rgb lit1 = At(img, 40, 64), lit2 = At(img, 50, 70);
  Rgb shade1 = At(img, 88, 64), shade2 = At(img, 78, 58);
  EXPECT_GT(lit1.r, 200);
  EXPECT_NEAR(lit1.r, lit2.r, 6);
  EXPECT_LT(shade1.r, 80);
  EXPECT_GT(shade1.b, 120);
  EXPECT_NEAR(shade1.b, shade2.b, 6);
  // An outline of 4 % of the screen height rings the ball in its colour.
  Vector3 edge = cam->WorldToScreenPoint({0, 1.5f, -0.2f});
  int above = static_cast<int>(edge.y) + 3;
  EXPECT_TRUE(IsBlack(At(img, 64, above)));
  toon->SetInt("_OutlineWidthMode", 2);
  toon->SetFloat("_OutlineWidth", 0.04f);
  toon->SetColor("_OutlineColor", Color(0, 1, 0, 1));
  toon->SetFloat("_OutlineLightingMix", 0);
  img = Frame();
  Rgb ring = At(img, 64, above);
  EXPECT_GT(ring.g, 200);
  EXPECT_LT(ring.r, 60);
}

TEST_F(GlRender, TheDirectionalShadowDarkensTheGroundUnderAnObject) {
  cam_obj->GetTransform()->SetPosition({0, 6, -6});
  cam_obj->GetTransform()->SetEulerAngles({45, 0, 0});
  AddSun({90, 0, 0});  // straight down
  auto lit = std::make_shared<Material>(Shaders::kStandard);
  lit->SetFloat("_Glossiness", 0);
  SceneObject* ground = scene.CreateObject("Ground");
  ground->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreatePlane(2));
  ground->AddComponent<MeshRenderer>()->SetSharedMaterial(lit);
  AddCube(Unlit(Color::Red()), {0, 1.5f, 0});
  Image img = Frame();
  Vector3 under = cam->WorldToScreenPoint({0, 0, 0});
  Vector3 aside = cam->WorldToScreenPoint({2.5f, 0, 0});
  const int ux = static_cast<int>(under.x), uy = static_cast<int>(under.y) - 4;
  const int ax = static_cast<int>(aside.x), ay = static_cast<int>(aside.y);
  Rgb dark = At(img, ux, uy);
  Rgb bright = At(img, ax, ay);
  EXPECT_GT(bright.g, 150);
  EXPECT_LT(dark.g, bright.g / 2) << "under " << dark.g << " aside " << bright.g;
  // A shadow-catching ground is see-through except for the shadow, which
  // keeps its alpha over a transparent clear.
  cam->SetBackgroundColor(Color(0, 0, 1, 0));
  auto catcher = std::make_shared<Material>(Shaders::kTransparentShadow);
  catcher->SetColor("_Color", Color(0, 0, 0, 0.8f));
  ground->GetComponent<MeshRenderer>()->SetSharedMaterial(catcher);
  img = Frame();
  EXPECT_GT(At(img, ax, ay).b, 200);
  EXPECT_EQ(At(img, ax, ay).a, 0);
  EXPECT_LT(At(img, ux, uy).b, 120);
  EXPECT_GT(At(img, ux, uy).a, 150);
  // No shadows at the lowest quality level.
  const int level = AppServices::QualityLevel();
  AppServices::SetQualityLevel(0);
  img = Frame();
  AppServices::SetQualityLevel(level);
  EXPECT_EQ(At(img, ux, uy).a, 0);
}

TEST_F(GlRender, PointAndSpotLightsLightTheirSurroundingsAndFadeWithRange) {
  RenderSettings::SetAmbientIntensity(0);
  cam_obj->GetTransform()->SetPosition({0, 6, -6});
  cam_obj->GetTransform()->SetEulerAngles({45, 0, 0});
  auto lit = std::make_shared<Material>(Shaders::kStandard);
  lit->SetFloat("_Glossiness", 0);
  SceneObject* ground = scene.CreateObject("Ground");
  ground->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreatePlane(8));
  ground->AddComponent<MeshRenderer>()->SetSharedMaterial(lit);
  SceneObject* bulb = scene.CreateObject("Bulb");
  Light* l = bulb->AddComponent<Light>();
  l->SetType(LightType::Point);
  l->SetColor(Color(1, 0.5f, 0, 1));
  l->SetRange(3);
  bulb->GetTransform()->SetPosition({-2, 0.5f, 0});
  Image img = Frame();
  Vector3 near_p = cam->WorldToScreenPoint({-2, 0, 0});
  Vector3 far_p = cam->WorldToScreenPoint({2.5f, 0, 0});
  Rgb near_c = At(img, static_cast<int>(near_p.x), static_cast<int>(near_p.y));
  EXPECT_GT(near_c.r, 120);
  EXPECT_NEAR(near_c.g, near_c.r / 2, 20);  // the light's colour
  EXPECT_TRUE(IsBlack(At(img, static_cast<int>(far_p.x), static_cast<int>(far_p.y))));
  // A spot light pointing down lights only its cone, where a point light of
  // the same range would light around it too.
  bulb->GetTransform()->SetPosition({-2, 2, 0});
  bulb->GetTransform()->SetEulerAngles({90, 0, 0});
  l->SetRange(5);
  Vector3 aside_p = cam->WorldToScreenPoint({-0.5f, 0, 0});
  for (LightType type : {LightType::Point, LightType::Spot}) {
    l->SetType(type);
    l->SetSpotAngle(40);
    img = Frame();
    EXPECT_GT(At(img, static_cast<int>(near_p.x), static_cast<int>(near_p.y)).r, 60);
    Rgb aside = At(img, static_cast<int>(aside_p.x), static_cast<int>(aside_p.y));
    if (type == LightType::Spot) EXPECT_TRUE(IsBlack(aside)) << aside.r;
    else EXPECT_GT(aside.r, 30);
  }
}

// An after-camera step that draws immediate-mode lines and a label.
class Overlay : public Component {
public:
  void OnAfterCamera(Camera&) override {
    static Material line(Shaders::kGxSimpleColor);
    line.SetColor("_Color", Color::White());
    line.SetPass(0);
    GL::Begin(GL::LINES);
    GL::Color(Color(1, 1, 0, 1));
    GL::Vertex3(-2, -1, 0);
    GL::Vertex3(2, -1, 0);
    GL::End();
    GL::Text2D({10, 100}, "Label", Color::White(), 13.0f);
  }
};

// Quads facing the camera drawn now with back faces culled, one through a
// mirroring matrix: both show.
class MirroredBoxes : public Component {
public:
  void OnAfterCamera(Camera&) override {
    static Material solid(Shaders::kGxGizmoSolidHandle);
    solid.SetInt("_IsLit", 0);
    solid.SetColor("_Color", Color(0, 1, 1, 1));
    solid.SetPass(0);
    Graphics::DrawMeshNow(*quad, Mat4::TRS({-1.5f, 0, 0}, Quat::Identity(), {1, 1, 1}));
    Graphics::DrawMeshNow(*quad, Mat4::TRS({1.5f, 0, 0}, Quat::Identity(), {-1, 1, 1}));
    GL::SetCurrentMaterial(nullptr);
  }
  std::shared_ptr<Mesh> quad = Mesh::CreateQuad();
};

TEST_F(GlRender, MeshesDrawnNowThroughAMirroringMatrixStillShowTheirFrontFaces) {
  scene.CreateObject("Boxes")->AddComponent<MirroredBoxes>();
  Image img = Frame();
  for (float x : {-1.5f, 1.5f}) {
    Vector3 p = cam->WorldToScreenPoint({x, 0, 0});
    Rgb c = At(img, static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(c.g, 200) << "x " << x;
    EXPECT_GT(c.b, 200) << "x " << x;
  }
}

TEST_F(GlRender, AfterCameraStepsDrawLinesAndLabelsOverTheScene) {
  scene.CreateObject("Overlay")->AddComponent<Overlay>();
  Image img = Frame();
  Vector3 p = cam->WorldToScreenPoint({0, -1, 0});
  bool yellow = false;
  for (int dy = -1; dy <= 1; ++dy) {
    Rgb c = At(img, static_cast<int>(p.x), static_cast<int>(p.y) + dy);
    yellow |= c.r > 200 && c.g > 200 && c.b < 60;
  }
  EXPECT_TRUE(yellow);
  int lit = 0;
  for (int y = 100; y < 116; ++y)
    for (int x = 10; x < 50; ++x) lit += At(img, x, y).r > 128 ? 1 : 0;
  EXPECT_GT(lit, 20);
  EXPECT_TRUE(IsBlack(At(img, 100, 20)));
}

// Depth-tested lines at two depths around a wall: the far one is hidden.
class DepthLines : public Component {
public:
  void OnAfterCamera(Camera&) override {
    static Material line(Shaders::kGxSimpleColor);
    line.SetInt("_ZTest", static_cast<int>(CompareFunction::LessEqual));
    line.SetPass(0);
    GL::Begin(GL::LINES);
    GL::Color(Color(1, 1, 0, 1));
    GL::Vertex3(-3, 1, -1);  // in front of the wall
    GL::Vertex3(3, 1, -1);
    GL::Vertex3(-3, -1, 1);  // behind it
    GL::Vertex3(3, -1, 1);
    GL::End();
  }
};

TEST_F(GlRender, AfterCameraDrawingIsDepthTestedAgainstTheSceneWithOrWithoutPostProcessing) {
  AddCube(Unlit(Color::Red()), {0, 0, 0}, {20, 20, 0.1f});
  scene.CreateObject("Lines")->AddComponent<DepthLines>();
  auto yellow_near = [&](const Image& img, const Vector3& world) {
    Vector3 p = cam->WorldToScreenPoint(world);
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy) {
      Rgb c = At(img, static_cast<int>(p.x), static_cast<int>(p.y) + dy);
      found |= c.g > 200 && c.r > 200;
    }
    return found;
  };
  // With post-processing first, so the screen holds no depth of its own yet.
  cam->PostProcess().AddPass("copy", "void main() { fragColor = texture(_MainTex, uv); }");
  for (bool post : {true, false}) {
    cam->PostProcess().FindPass("copy")->SetEnabled(post);
    Image img = Frame();
    EXPECT_TRUE(yellow_near(img, {0, 1, -1})) << "post " << post;
    EXPECT_FALSE(yellow_near(img, {0, -1, 1})) << "post " << post;
    EXPECT_GT(At(img, 64, 80).r, 200) << "post " << post;
  }
}

TEST_F(GlRender, APostProcessedCameraThatClearsOnlyDepthWorksOnThePictureBelow) {
  cam->SetBackgroundColor(Color(1, 0, 0, 1));
  SceneObject* top_obj = scene.CreateObject("Top");
  Camera* top = top_obj->AddComponent<Camera>();
  top->SetDepth(1);
  top->SetClearFlags(CameraClearFlags::Depth);
  top->SetCullingMask(1u << 3);
  top_obj->GetTransform()->SetPosition({0, 0, -5});
  AddCube(Unlit(Color::Green()), {0, 0, 0})->SetLayer(3);
  cam->SetCullingMask(~(1u << 3));
  top->PostProcess().AddPass("half red", "void main() { fragColor = texture(_MainTex, uv) * vec4(0.5, 1.0, 1.0, 1.0); }");
  Image img = Frame();
  EXPECT_NEAR(At(img, 5, 5).r, 128, 12);
  EXPECT_GT(At(img, 64, 64).g, 200);
  EXPECT_LT(At(img, 64, 64).r, 20);
}

TEST_F(GlRender, PostProcessingPassesRunInOrderWithTheirParameters) {
  AddCube(Unlit(Color(1, 0, 0, 1)), {0, 0, 0}, {20, 20, 0.1f});
  auto& chain = cam->PostProcess();
  chain.AddPass("tint", R"(
uniform vec4 _Mul;
void main() { fragColor = texture(_MainTex, uv) * _Mul; })").SetColor("_Mul", Color(0.5f, 1, 1, 1));
  chain.AddPass("swap", "void main() { vec4 c = texture(_MainTex, uv); fragColor = vec4(c.g, c.r, c.b, c.a); }");
  Image img = Frame();
  Rgb c = At(img, 64, 64);
  EXPECT_LT(c.r, 20);
  EXPECT_NEAR(c.g, 128, 12);
  chain.FindPass("swap")->SetEnabled(false);
  img = Frame();
  EXPECT_NEAR(At(img, 64, 64).r, 128, 12);
  // A pass that does not compile copies its input.
  chain.AddPass("broken", "void main() { nonsense }");
  img = Frame();
  EXPECT_NEAR(At(img, 64, 64).r, 128, 12);
}

TEST_F(GlRender, SkiesFillTheBackgroundWithColourGradientOrPicture) {
  cam->SetClearFlags(CameraClearFlags::Skybox);
  auto solid = std::make_shared<Material>(Shaders::kSkySolid);
  solid->SetColor("_Color", Color(0, 1, 0, 1));
  auto gradient = std::make_shared<Material>(Shaders::kSkyGradient);
  gradient->SetColor("_TopColor", Color(1, 0, 0, 1));
  gradient->SetColor("_HorizonColor", Color(1, 1, 1, 1));
  gradient->SetColor("_BottomColor", Color(0, 0, 1, 1));
  auto picture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
  picture->SetPixels32(std::vector<Color32>(16, Color32(255, 0, 255, 255)));
  picture->Apply();
  auto panorama = std::make_shared<Material>(Shaders::kSkyPanoramic);
  panorama->SetTexture("_MainTex", picture);
  struct Case {
    std::shared_ptr<Material> sky;
    Rgb top, bottom;  // expected colours at the top and bottom centre
  } cases[] = {
      {solid, {0, 255, 0, 0}, {0, 255, 0, 0}},
      {gradient, {255, 128, 128, 0}, {128, 128, 255, 0}},
      {panorama, {255, 0, 255, 0}, {255, 0, 255, 0}},
  };
  for (const Case& c : cases) {
    RenderSettings::SetSkybox(c.sky);
    Image img = Frame();
    for (auto [y, want] : {std::pair{120, c.top}, std::pair{8, c.bottom}}) {
      Rgb got = At(img, 64, y);
      EXPECT_NEAR(got.r, want.r, 40) << c.sky->Name() << " y " << y;
      EXPECT_NEAR(got.g, want.g, 40) << c.sky->Name() << " y " << y;
      EXPECT_NEAR(got.b, want.b, 40) << c.sky->Name() << " y " << y;
      EXPECT_EQ(got.a, 0);  // captures see through the sky
    }
  }
  // A sky that keeps its alpha, behind an opaque object.
  solid->SetFloat("_SkyAlpha", 1);
  RenderSettings::SetSkybox(solid);
  AddCube(Unlit(Color::Red()), {0, 0, 0});
  Image img = Frame();
  EXPECT_EQ(At(img, 5, 5).a, 255);
  EXPECT_GT(At(img, 64, 64).r, 200);
  EXPECT_LT(At(img, 64, 64).g, 30);
}

// Every built-in shader compiles and draws, in the scene pass and in
// immediate mode (a GLSL fault would only show when a material first draws).
class ImmediateQuad : public Component {
public:
  void OnAfterCamera(Camera&) override {
    if (!material) return;
    material->SetPass(0);
    GL::Begin(GL::QUADS);
    for (Vector3 v : {Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0)}) GL::Vertex(v);
    GL::End();
    GL::SetCurrentMaterial(nullptr);
  }
  std::shared_ptr<Material> material;
};

TEST_F(GlRender, EveryBuiltInShaderCompilesAndDraws) {
  AddSun({50, 30, 0});
  auto* imm = scene.CreateObject("Immediate")->AddComponent<ImmediateQuad>();
  SceneObject* cube = AddCube(Unlit(Color::White()), {0, 0, 0});
  for (const std::string& name : Shader::AllNames()) {
    auto m = std::make_shared<Material>(name);
    if (m->HasProperty("_OutlineWidthMode")) {
      m->SetInt("_OutlineWidthMode", 1);
      m->SetFloat("_OutlineWidth", 0.05f);
    }
    cube->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    imm->material = m;
    RenderSettings::SetSkybox(m->GetShader()->Program() == ShaderProgram::Sky ? m : nullptr);
    cam->SetClearFlags(CameraClearFlags::Skybox);
    EXPECT_NO_THROW(Frame()) << name;
  }
}

TEST_F(GlRender, TexturesSampleAndSpritesDrawTheirPicture) {
  auto tex = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA32, false);
  tex->SetPixel32(0, 0, Color32(255, 0, 0, 255));
  tex->SetPixel32(1, 0, Color32(0, 0, 255, 255));
  tex->SetFilterMode(FilterMode::Point);
  tex->Apply();
  SceneObject* o = scene.CreateObject("Sprite");
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->SetSprite(Sprite::Create(tex, Rect(0, 0, 2, 1), {0.5f, 0.5f}, 0.5f));  // 4 x 2 units
  Image img = Frame();
  Rgb left = At(img, 40, 64), right = At(img, 88, 64);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.b, 50);
  EXPECT_GT(right.b, 200);
  sr->SetFlipX(true);
  img = Frame();
  EXPECT_GT(At(img, 40, 64).b, 200);
}

}  // namespace
