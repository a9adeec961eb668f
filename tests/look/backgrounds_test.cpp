#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "stage/look/background_change.h"
#include "stage/look/custom_bg.h"
#include "tests/common/settle_jobs.h"
#include "tests/look/look_fixture.h"

namespace tv::test {
namespace {

TEST(BackgroundFit, CoversTheViewKeepingThePicturesRatio) {
  struct Case {
    const char* what;
    float h, sw, sh, tw, th;
    Vector2 expect;
  };
  const Case cases[] = {
      {"square picture on a portrait screen", 4, 540, 960, 256, 256, {4, 4}},
      {"panorama on a landscape screen of ratio 2", 4, 1000, 500, 300, 100, {12, 4}},
      {"tall picture on a landscape screen", 4, 1000, 500, 100, 200, {8, 16}},
  };
  for (const Case& c : cases) {
    auto fit = CoverFit(c.h, c.sw, c.sh, c.tw, c.th);
    ASSERT_TRUE(fit) << c.what;
    EXPECT_NEAR(fit->x, c.expect.x, 1e-4f) << c.what;
    EXPECT_NEAR(fit->y, c.expect.y, 1e-4f) << c.what;
    // The plane is at least as large as the view on both axes.
    EXPECT_GE(fit->x + 1e-4f, c.h * c.sw / c.sh) << c.what;
    EXPECT_GE(fit->y + 1e-4f, c.h) << c.what;
  }
  for (auto dims : {Vector4(0, 960, 4, 4), Vector4(540, 0, 4, 4), Vector4(540, 960, 0, 4), Vector4(540, 960, 4, 0)})
    EXPECT_FALSE(CoverFit(4, dims.x, dims.y, dims.z, dims.w)) << "a zero dimension skips the fit";

  EXPECT_FLOAT_EQ(ViewHeightAt(true, 3, 60, 100), 6);
  EXPECT_NEAR(ViewHeightAt(false, 3, 90, 5), 10, 1e-4f);
}

// How far past the picture the viewport reaches, from the axis on each side.
TEST(BackgroundFit, ReachesThePicturesFarthestViewportEdge) {
  struct Case {
    Rect picture;
    Vector2 expect;
  } cases[] = {
      {Rect(0, 0, 1, 1), {1, 1}},
      {Rect(0.25f, 0.25f, 0.5f, 0.5f), {2, 2}},    // centred, half as large
      {Rect(0.5f, 0.25f, 0.5f, 0.5f), {3, 2}},     // on the right half: the left edge is 3 halves away
      {Rect(0, 0.5f, 0.4f, 0.5f), {4, 3}},         // top-left
      {Rect(0.2f, 0.2f, 0, 0.5f), {1, 1}},         // empty: none
  };
  for (const Case& c : cases) {
    Vector2 r = ViewportReach(c.picture);
    EXPECT_NEAR(r.x, c.expect.x, 1e-5f) << c.picture.x << "," << c.picture.y;
    EXPECT_NEAR(r.y, c.expect.y, 1e-5f) << c.picture.x << "," << c.picture.y;
  }
}

TEST(BackgroundColour, RoundsHalvesToEven) {
  struct Case {
    float v;
    uint8_t expect;
  };
  // 0.5 / 255 and 1.5 / 255 lie exactly halfway.
  const Case cases[] = {{-1, 0}, {0, 0}, {0.5f / 255, 0}, {1.5f / 255, 2}, {0.5f, 128}, {1, 255}, {2, 255}};
  for (const Case& c : cases) EXPECT_EQ(ToColor32RoundEven(Color(c.v, c.v, c.v, 1)).r, c.expect) << c.v;
}

struct BackgroundTest : StageTest {
  struct Bg {
    CustomBg* bg;
    Transform* plane;
    Slider* scale;
    Camera* cam;
  };
  Bg Make(StageScene& s) {
    Scene& scene = s.scene;
    SceneObject* planeObj = scene.CreateObject("Background");
    planeObj->GetTransform()->SetPosition(Vector3(0, 1.2f, 10));
    auto* renderer = planeObj->AddComponent<MeshRenderer>();
    auto* bg = scene.Find("Logic")->AddComponent<CustomBg>();
    bg->BackgroundMeshRenderer = renderer;
    bg->BackgroundTransform = planeObj->GetTransform();
    bg->BackgroundMaterial = std::make_shared<Material>(Shaders::kBackground);
    bg->DefaultTexture = std::make_shared<Texture2D>(64, 32);
    bg->SolidColorTexture = Texture2D::White();
    auto* scale = MakeSlider(scene, scene.Find("Canvas")->GetTransform(), "BgScale", 0.5f, 3, 1);
    scale->Bind("CustomBg.HandleImgScaleSlider", bg, &CustomBg::HandleImgScaleSlider);
    bg->BgScaleSlider = scale;
    return {bg, planeObj->GetTransform(), scale, s.camera->MainCamera.Get()};
  }
};

TEST_F(BackgroundTest, ThePlaneCoversTheWindowInPerspectiveAndOrthographic) {
  StageScene& s = Start();
  Bg b = Make(s);
  s.Frames(1);
  ASSERT_NE(b.bg->ApplyMaterial(), nullptr);
  EXPECT_NE(b.bg->ApplyMaterial(), b.bg->BackgroundMaterial) << "the plane has its own material";
  EXPECT_EQ(b.plane->Owner()->GetComponent<MeshRenderer>()->SharedMaterial(), b.bg->ApplyMaterial());

  for (bool ortho : {false, true}) {
    b.cam->SetOrthographic(ortho);
    b.cam->SetOrthographicSize(2.5f);
    b.bg->AdjustPlaneToWindow();
    float d = Vec3::Distance(b.plane->Position(), b.cam->GetTransform()->Position());
    float h = ortho ? 5.0f : 2 * std::tan(b.cam->FieldOfView() * 0.5f * kDeg2Rad) * d;
    float w = h * 540.0f / 960.0f;
    Vector3 sc = b.plane->LocalScale();
    EXPECT_NEAR(sc.y, h, 1e-3f) << "portrait screen, wide picture: as high as the view, ortho " << ortho;
    EXPECT_NEAR(sc.x, 2 * h, 1e-3f) << "ortho " << ortho;
    EXPECT_GE(sc.x, w);
  }

  b.scale->SetValue(1.5f);
  EXPECT_NEAR(b.plane->LocalScale().y, 7.5f, 1e-3f);

  // A screen turned to landscape is refitted in the next late frame.
  // The screen (ratio 2.4) is now wider than the picture (ratio 2).
  // The camera handler keeps the orthographic size framing the orbit centre,
  // so the view height is read back after the frame.
  Screen::SetSize(1200, 500);
  s.Frames(1);
  ASSERT_TRUE(b.cam->Orthographic());
  const float h = 2 * b.cam->OrthographicSize();
  EXPECT_NEAR(b.plane->LocalScale().x, h * 2.4f * 1.5f, 1e-3f);
  EXPECT_NEAR(b.plane->LocalScale().y, h * 1.2f * 1.5f, 1e-3f);
}

TEST_F(BackgroundTest, APictureChangeResetsTheScaleWithoutAStepInBetween) {
  StageScene& s = Start();
  Bg b = Make(s);
  s.Frames(1);
  b.scale->SetValue(2.0f);
  Vector3 before = b.plane->LocalScale();
  std::vector<Vector3> seen;
  b.scale->onValueChanged.AddListener([&](float) { seen.push_back(b.plane->LocalScale()); });

  auto square = std::make_shared<Texture2D>(16, 16);
  auto* preset = s.scene.CreateObject("Preset")->AddComponent<BackgroundChangeButton>();
  preset->ThisTexture = square;
  preset->ThisColor = Color32(10, 20, 30, 255);
  preset->IsDefaultSkybox = true;
  AppStatic::IsDefaultSkybox = false;
  preset->HandleBackgroundChange();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], before) << "the slider reset did not rescale";
  EXPECT_FLOAT_EQ(b.scale->Value(), 1.0f);
  EXPECT_EQ(b.bg->ApplyMaterial()->MainTexture(), square);
  EXPECT_NEAR(b.bg->ApplyMaterial()->GetColor("_Color").g, 20 / 255.0f, 1e-6f);
  EXPECT_TRUE(AppStatic::IsDefaultSkybox);
  float h = b.plane->LocalScale().y;
  EXPECT_NEAR(b.plane->LocalScale().x, h, 1e-4f) << "a square picture is fitted square";

  // A texture of no size leaves the last fit alone.
  Vector3 fitted = b.plane->LocalScale();
  b.bg->ApplyMaterial()->SetMainTexture(nullptr);
  b.bg->AdjustPlaneToWindow();
  EXPECT_EQ(b.plane->LocalScale(), fitted);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(b.plane->LocalScale()[i]));
}

TEST_F(BackgroundTest, GalleryPicksLoadAndReleaseTheReplacedPicture) {
  StageScene& s = Start();
  Bg b = Make(s);
  s.Frames(1);
  fs::path a = folders.Root() / "a.png", c = folders.Root() / "c.png", bad = folders.Root() / "bad.png";
  SavePng(Image(8, 4, Rgba8{255, 0, 0, 255}), a);
  SavePng(Image(4, 4, Rgba8{0, 255, 0, 255}), c);
  Files::WriteAtomic(bad, "not a picture");

  Log::Clear();
  FilePicker::PushCancel();
  b.bg->SelectPhotoAndChangeBg();
  s.Frames(1);
  EXPECT_TRUE(Log::Contains("Permission result: Granted"));
  EXPECT_TRUE(Log::Contains("Image path: "));
  EXPECT_EQ(b.bg->GalleryTexture(), nullptr);

  FilePicker::PushAnswer(a.string());
  b.bg->SelectPhotoAndChangeBg();
  s.Frames(1);
  ASSERT_TRUE(SettleJobs(s.app));  // decoded on the worker pool
  std::shared_ptr<Texture> first = b.bg->GalleryTexture();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Width(), 8);
  EXPECT_EQ(b.bg->ApplyMaterial()->MainTexture(), first);
  EXPECT_FALSE(AppStatic::IsDefaultSkybox);

  FilePicker::PushAnswer(c.string());
  b.bg->SelectPhotoAndChangeBg();
  s.Frames(1);
  ASSERT_TRUE(SettleJobs(s.app));
  EXPECT_FALSE(first->IsAlive()) << "the replaced picture is released";
  ASSERT_NE(b.bg->GalleryTexture(), nullptr);
  EXPECT_EQ(b.bg->GalleryTexture()->Width(), 4);

  Log::Clear();
  std::shared_ptr<Texture> kept = b.bg->GalleryTexture();
  FilePicker::PushAnswer(bad.string());
  b.bg->SelectPhotoAndChangeBg();
  s.Frames(1);
  ASSERT_TRUE(SettleJobs(s.app));
  EXPECT_TRUE(Log::Contains("Couldn't load texture from " + bad.string()));
  EXPECT_EQ(b.bg->GalleryTexture(), kept);
  EXPECT_TRUE(kept->IsAlive());

  // Two picks in a row: the later one is shown, whichever decodes first.
  FilePicker::PushAnswer(a.string());
  b.bg->SelectPhotoAndChangeBg();
  s.Frames(1);
  FilePicker::PushAnswer(c.string());
  b.bg->SelectPhotoAndChangeBg();
  s.Frames(1);
  ASSERT_TRUE(SettleJobs(s.app));
  ASSERT_NE(b.bg->GalleryTexture(), nullptr);
  EXPECT_EQ(b.bg->GalleryTexture()->Width(), 4);

  // A picture wider than a background needs is scaled down as it is read.
  fs::path wide = folders.Root() / "wide.png";
  SavePng(Image(5000, 10, Rgba8{0, 0, 255, 255}), wide);
  FilePicker::PushAnswer(wide.string());
  b.bg->SelectPhotoAndChangeBg();
  s.Frames(1);
  ASSERT_TRUE(SettleJobs(s.app));
  ASSERT_NE(b.bg->GalleryTexture(), nullptr);
  EXPECT_LT(b.bg->GalleryTexture()->Width(), 5000);
  EXPECT_GE(b.bg->GalleryTexture()->Width(), 2048);
}

TEST(SkyMaterial, SwapsAndPutsTheRememberedOneBack) {
  Scene scene;
  scene.MakeCurrent();
  auto* change = scene.CreateObject("Sky")->AddComponent<BackgroundChange>();
  change->SetPrevMat();
  EXPECT_EQ(RenderSettings::Skybox(), nullptr) << "nothing remembered, nothing put back";
  auto a = std::make_shared<Material>(Shaders::kSkyGradient);
  auto b = std::make_shared<Material>(Shaders::kSkySolid);
  change->ChangeSkyboxAndGround(a);
  change->SavePrevMat();
  change->ChangeSkyboxAndGround(b);
  EXPECT_EQ(RenderSettings::Skybox(), b);
  change->SetPrevMat();
  EXPECT_EQ(RenderSettings::Skybox(), a);
}

// Around a picture placed off-centre on the screen (panels beside it) the
// gradient fills the whole screen; a picture the user chose keeps to the
// camera's picture, as a photo shows it.
TEST_F(BackgroundTest, AroundAnOffCentrePictureTheGradientFillsTheScreenAndAChosenPictureKeepsToThePicture) {
  StageScene& s = Start();
  Bg b = Make(s);
  s.Frames(1);
  b.cam->SetPictureRect(Rect(0.5f, 0.25f, 0.5f, 0.5f));  // reaches 3 widths and 2 heights
  b.bg->AdjustPlaneToWindow();
  float d = Vec3::Distance(b.plane->Position(), b.cam->GetTransform()->Position());
  float h = 2 * std::tan(b.cam->FieldOfView() * 0.5f * kDeg2Rad) * d;
  // The 2:1 default picture covers a view 2h high and 3 x (540 / 960) h wide.
  EXPECT_NEAR(b.plane->LocalScale().y, 2 * h, 1e-3f);
  EXPECT_NEAR(b.plane->LocalScale().x, 4 * h, 1e-3f);

  fs::path a = folders.Root() / "a.png";
  SavePng(Image(8, 4, Rgba8{255, 0, 0, 255}), a);
  FilePicker::PushAnswer(a.string());
  b.bg->SelectPhotoAndChangeBg();
  s.Frames(1);
  ASSERT_TRUE(SettleJobs(s.app));  // decoded on the worker pool
  ASSERT_NE(b.bg->GalleryTexture(), nullptr);
  EXPECT_NEAR(b.plane->LocalScale().y, h, 1e-3f);
  EXPECT_NEAR(b.plane->LocalScale().x, 2 * h, 1e-3f);
}

}  // namespace
}  // namespace tv::test
