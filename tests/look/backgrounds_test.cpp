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

// The app's background plane: its handler, the plane (a unit quad riding
// with the camera), the scale slider and the camera it fills.
struct BackgroundTest : StageTest {
  struct Bg {
    CustomBg* bg;
    Transform* plane;
    Slider* scale;
    Camera* cam;
  };
  Bg Make(StageScene& s) {
    auto* bg = s.scene.FindObjectOfType<CustomBg>(true);
    EXPECT_TRUE(bg && bg->BackgroundTransform && bg->BgScaleSlider) << "the app's background";
    if (!bg) return {};
    return {bg, bg->BackgroundTransform.Get(), bg->BgScaleSlider.Get(), s.camera->MainCamera.Get()};
  }
  // How much of the plane the part `area` of the viewport takes at the
  // plane's depth: the larger of its widths and heights over the plane's.
  // 1 when the plane covers it just, less when the plane reaches further.
  static float Span(const Bg& b, const Rect& area) {
    Transform* cam = b.cam->GetTransform();
    float depth = glm::dot(b.plane->Position() - cam->Position(), cam->Forward());
    float x = 0, y = 0;
    for (Vector2 corner : {Vector2(area.x, area.y), Vector2(area.x + area.width, area.y + area.height),
                           Vector2(area.x, area.y + area.height), Vector2(area.x + area.width, area.y)}) {
      Vector3 local = b.plane->InverseTransformPoint(b.cam->ViewportToWorldPoint(Vector3(corner, depth)));
      x = std::max(x, 2 * std::fabs(local.x));
      y = std::max(y, 2 * std::fabs(local.y));
    }
    return std::max(x, y);
  }
  // The plane's width over its height, and the picture's it shows.
  static float PlaneRatio(const Bg& b) { return b.plane->LocalScale().x / b.plane->LocalScale().y; }
  static float PictureRatio(const Bg& b) {
    const auto& tex = b.bg->ApplyMaterial()->MainTexture();
    return static_cast<float>(tex->Width()) / static_cast<float>(tex->Height());
  }
};

TEST_F(BackgroundTest, ThePlaneCoversTheWindowInPerspectiveAndOrthographic) {
  StageScene& s = Start();
  Bg b = Make(s);
  ASSERT_TRUE(b.bg);
  s.Frames(1);
  ASSERT_NE(b.bg->ApplyMaterial(), nullptr);
  EXPECT_NE(b.bg->ApplyMaterial(), b.bg->BackgroundMaterial) << "the plane has its own material";
  EXPECT_EQ(b.plane->Owner()->GetComponent<MeshRenderer>()->SharedMaterial(), b.bg->ApplyMaterial());
  ASSERT_EQ(b.bg->ApplyMaterial()->MainTexture(), b.bg->DefaultTexture);
  const Rect viewport(0, 0, 1, 1);
  EXPECT_NEAR(Span(b, viewport), 1.0f, 1e-3f) << "the start background covers the screen just";

  for (bool ortho : {false, true}) {
    b.cam->SetOrthographic(ortho);
    b.cam->SetOrthographicSize(2.5f);
    b.bg->AdjustPlaneToWindow();
    EXPECT_NEAR(Span(b, viewport), 1.0f, 1e-3f) << "ortho " << ortho;
    EXPECT_NEAR(PlaneRatio(b), PictureRatio(b), 1e-4f) << "the picture keeps its ratio, ortho " << ortho;
  }

  Vector2 fitted(b.plane->LocalScale());
  b.scale->SetValue(1.5f);
  EXPECT_NEAR(glm::length(Vector2(b.plane->LocalScale()) - 1.5f * fitted), 0.0f, 1e-3f);

  // A screen turned to landscape is refitted in the next late frame, the
  // slider's scale kept.
  Screen::SetSize(1200, 500);
  s.Frames(1);
  ASSERT_TRUE(b.cam->Orthographic());
  EXPECT_NEAR(Span(b, viewport), 1.0f / 1.5f, 1e-3f);
  EXPECT_NEAR(PlaneRatio(b), PictureRatio(b), 1e-4f);
}

TEST_F(BackgroundTest, APictureChangeResetsTheScaleWithoutAStepInBetween) {
  StageScene& s = Start();
  Bg b = Make(s);
  ASSERT_TRUE(b.bg);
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
  ASSERT_TRUE(b.bg);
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
  ASSERT_TRUE(b.bg);
  s.Frames(1);
  b.cam->SetPictureRect(Rect(0.5f, 0.25f, 0.5f, 0.5f));
  b.bg->AdjustPlaneToWindow();
  EXPECT_NEAR(Span(b, Rect(0, 0, 1, 1)), 1.0f, 1e-3f) << "the gradient reaches the screen's edges";
  EXPECT_NEAR(PlaneRatio(b), PictureRatio(b), 1e-4f);

  fs::path a = folders.Root() / "a.png";
  SavePng(Image(8, 4, Rgba8{255, 0, 0, 255}), a);
  FilePicker::PushAnswer(a.string());
  b.bg->SelectPhotoAndChangeBg();
  s.Frames(1);
  ASSERT_TRUE(SettleJobs(s.app));  // decoded on the worker pool
  ASSERT_NE(b.bg->GalleryTexture(), nullptr);
  // The stage may have moved the picture beside its panels meanwhile.
  const Rect picture = b.cam->PictureRect();
  ASSERT_LT(picture.width, 1.0f) << "the app's picture lies beside its panels";
  EXPECT_NEAR(Span(b, picture), 1.0f, 1e-3f) << "a chosen picture covers the camera's picture just";
  EXPECT_GT(Span(b, Rect(0, 0, 1, 1)), 1.0f) << "and not the screen around it";
  EXPECT_NEAR(PlaneRatio(b), 2.0f, 1e-4f);
}

}  // namespace
}  // namespace tv::test
