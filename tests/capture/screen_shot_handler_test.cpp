#include "stage/capture/screen_shot_handler.h"

#include <gtest/gtest.h>

#include "capture_fixture.h"
#include "platform/image.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "stage/look/custom_bg.h"
#include "stage/shell/panel_switcher.h"
#include "tests/common/settle_jobs.h"

namespace tv {
namespace {

using test::Folders;
using test::PatternDevice;

TEST(ScreenShotSizes, PreviewArea) {
  struct Case {
    int w, h;
    Vector2 expected;
  } cases[] = {{400, 400, {400, 400}}, {1080, 1920, {225, 400}}, {1920, 1080, {400, 225}},
               {1024, 768, {400, 300}}, {256, 256, {400, 400}}, {1000, 333, {400, 133}}};
  for (const Case& c : cases) EXPECT_EQ(ScreenShotHandler::PreviewAreaSize(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

// A 5 x 4 gradient: pixel (x, y from the bottom) is (x, y, 0, 255).
std::shared_ptr<Texture2D> Gradient(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel32(x, y, Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255));
  return t;
}

TEST(ScreenShotCrop, CentredAndClampedToTheSource) {
  struct Case {
    int w, h;          // asked for
    int ew, eh;        // made
    int startX, startY;
  } cases[] = {
      {3, 2, 3, 2, 1, 1},    // 5x4: centre (2, 2), start (2 - 1, 2 - 1)
      {2, 3, 2, 3, 1, 1},    // even width: start 2 - 1
      {5, 4, 5, 4, 0, 0},    // the whole picture
      {1, 1, 1, 1, 2, 2},
      {12, 9, 5, 4, 0, 0},   // larger than the source: clamped, never reads outside
      {0, -3, 1, 1, 2, 2},   // below one pixel: one pixel
  };
  auto src = Gradient(5, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    ImageView crop = ScreenShotHandler::CenterCrop(*src, c.w, c.h);
    ASSERT_EQ(crop.width, c.ew);
    ASSERT_EQ(crop.height, c.eh);
    // Rows from the top: row 0 is the crop's top, y = startY + eh - 1 from the bottom.
    for (int j = 0; j < c.eh; ++j)
      for (int i = 0; i < c.ew; ++i) {
        const uint8_t* p = crop.Row(c.eh - 1 - j) + i * 4;
        EXPECT_EQ(Color32(p[0], p[1], p[2], p[3]),
                  Color32(static_cast<uint8_t>(c.startX + i), static_cast<uint8_t>(c.startY + j), 0, 255));
      }
  }
}

// The photo panel as the scene holds it: the UI root with the panel, the two
// crop sliders, preview and mask, the hashtag toggle; the handler outside it.
struct PhotoScene {
  SceneObject* ui;
  SceneObject* panel;
  Slider* w;
  Slider* h;
  RawImage* preview;
  Toggle* hashtag;
  ScreenShotHandler* handler;
};

struct ScreenShotFixture : ::testing::Test {
  Folders folders;
  std::unique_ptr<PatternDevice> device;
  Scene scene;
  Application app{scene};
  std::vector<std::string> clipboard;
  SceneObject* plane = nullptr;
  SceneObject* charPosDone = nullptr;

  void SetUp() override {
    Log::SetQuiet(true);
    UseScreen(64, 48);
    ShareSheet::SetClipboardHook([this](const std::string& s) { clipboard.push_back(s); });
    // The background handler with its plane.
    plane = scene.CreateObject("BackgroundPlane");
    auto* bg = scene.CreateObject("CustomBg")->AddComponent<CustomBg>();
    bg->BackgroundMeshRenderer = plane->AddComponent<MeshRenderer>();
    // The panel shell, in character-position mode.
    auto* shell = scene.CreateObject("PanelSwitcher")->AddComponent<PanelSwitcher>();
    charPosDone = scene.CreateObject("CharPosDone");
    shell->CharPosDoneButton = charPosDone;
  }
  void TearDown() override {
    RenderDevice::SetCurrent(nullptr);
  }
  void UseScreen(int w, int h) {
    Screen::SetSize(w, h);
    device = std::make_unique<PatternDevice>(w, h);
    RenderDevice::SetCurrent(device.get());
  }

  PhotoScene Make() {
    PhotoScene s{};
    s.ui = scene.CreateObject("UI");
    s.panel = scene.CreateObject("PhotoPanel", s.ui->GetTransform());
    s.panel->SetActive(false);
    s.w = scene.CreateObject("Width", s.panel->GetTransform())->AddComponent<Slider>();
    s.h = scene.CreateObject("Height", s.panel->GetTransform())->AddComponent<Slider>();
    s.preview = scene.CreateObject("Preview", s.panel->GetTransform())->AddComponent<RawImage>();
    auto* mask = scene.CreateObject("Mask", s.preview->Owner()->GetTransform())->AddComponent<RawImage>();
    s.hashtag = scene.CreateObject("Hashtag", s.panel->GetTransform())->AddComponent<Toggle>();
    s.handler = scene.CreateObject("ScreenShotHandler")->AddComponent<ScreenShotHandler>();
    s.handler->UISceneObject = s.ui;
    s.handler->ScreenshotPanel = s.panel;
    s.handler->PreviewWSlider = s.w;
    s.handler->PreviewHSlider = s.h;
    s.handler->PreviewRawImage = s.preview;
    s.handler->PreviewRect = s.preview;
    s.handler->MaskRect = mask;
    s.handler->HashtagToggle = s.hashtag;
    s.w->Bind("ScreenShotHandler.HandleMaskSlider", s.handler, &ScreenShotHandler::HandleMaskSlider);
    s.h->Bind("ScreenShotHandler.HandleMaskSlider", s.handler, &ScreenShotHandler::HandleMaskSlider);
    s.hashtag->Bind("ScreenShotHandler.HandleHashtagToggle", s.handler, &ScreenShotHandler::HandleHashtagToggle);
    return s;
  }
  // Runs frames until the handler is idle again (the export's file work
  // done on the pool and its outcome heard).
  void Finish(ScreenShotHandler* h) {
    ASSERT_TRUE(app.RunUntil(
        [h] {
          ScreenShotHandler::WaitIdle();
          return !h->IsBusy();
        },
        10));
    ASSERT_TRUE(test::SettleJobs(app));  // the files written
    app.Step();                          // the share sheet's and the gallery's answers
  }
  std::vector<Image> AlbumImages() {
    std::vector<Image> out;
    if (!fs::exists(folders.Album())) return out;
    for (auto& e : fs::directory_iterator(folders.Album())) out.push_back(LoadImageFile(e.path()));
    return out;
  }
};

TEST_F(ScreenShotFixture, AspectButtonsAndFreeSizesSetTheCrop) {
  struct Case {
    int sw, sh;
    const char* button;  // "16:9", "1:1", "9:16", or "free"
    float w, h;          // slider values
  } cases[] = {
      {1920, 1080, "16:9", 1920, 1080}, {1920, 1080, "1:1", 1080, 1080}, {1920, 1080, "9:16", 607.5f, 1080},
      {1024, 768, "16:9", 1024, 768},   // asks for 1365.3 x 768; the width slider clamps it
      {1024, 768, "9:16", 432, 768},    {1080, 1920, "16:9", 1080, 607.5f}, {1080, 1920, "1:1", 1080, 1080},
      {1080, 1920, "9:16", 1080, 1920}, {500, 500, "16:9", 500, 500},         {500, 500, "9:16", 281.25f, 500},
      {1080, 1920, "free", 300, 500},
  };
  PhotoScene s = Make();
  app.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " " << c.button);
    UseScreen(c.sw, c.sh);
    app.Step();
    s.handler->InitPreviewSlider();  // full screen, also when the size stayed
    EXPECT_EQ(s.w->MaxValue(), static_cast<float>(c.sw));
    EXPECT_EQ(s.w->Value(), static_cast<float>(c.sw));
    EXPECT_EQ(s.h->Value(), static_cast<float>(c.sh));
    EXPECT_EQ(s.handler->MaskSize(), s.handler->PreviewSize());
    std::string b = c.button;
    if (b == "16:9") s.handler->HandleAspectButtonX16Y9();
    if (b == "1:1") s.handler->HandleAspectButtonX1Y1();
    if (b == "9:16") s.handler->HandleAspectButtonX9Y16();
    if (b == "free") {
      s.w->SetValue(c.w);
      s.h->SetValue(c.h);
    }
    EXPECT_FLOAT_EQ(s.w->Value(), c.w);
    EXPECT_FLOAT_EQ(s.h->Value(), c.h);
    Vector2 p = s.handler->PreviewSize();
    EXPECT_FLOAT_EQ(s.handler->MaskSize().x, p.x * c.w / c.sw);
    EXPECT_FLOAT_EQ(s.handler->MaskSize().y, p.y * c.h / c.sh);
  }
}

TEST_F(ScreenShotFixture, GalleryExportCropsThePreviewNotTheStageAsItIsNow) {
  AppStatic::IsDefaultSkybox = true;
  PhotoScene s = Make();
  app.Step();
  s.handler->HandlePhotoPanel(true);
  s.handler->ReloadPreview();
  EXPECT_FALSE(UI::Shown());
  EXPECT_FALSE(s.ui->ActiveSelf());
  EXPECT_FALSE(plane->ActiveSelf());  // the default sky: no background plane in the grab
  EXPECT_FALSE(charPosDone->ActiveSelf());  // the character-position mode ends
  Finish(s.handler);
  EXPECT_TRUE(UI::Shown());
  EXPECT_TRUE(s.ui->ActiveSelf());
  EXPECT_TRUE(plane->ActiveSelf());
  ASSERT_TRUE(s.handler->PreviewTexture());
  EXPECT_EQ(s.preview->texture, s.handler->PreviewTexture());
  EXPECT_EQ(s.handler->PreviewTexture()->Format(), TextureFormat::RGBA32);
  EXPECT_EQ(s.handler->PreviewTexture()->GetPixel32(3, 5), Color32(3, 5, 1, 200));  // alpha kept

  device->stage = 2;  // the stage changes after the preview
  s.w->SetValue(20);
  s.h->SetValue(10);
  s.handler->Gallery();
  EXPECT_FALSE(s.panel->ActiveSelf());
  Finish(s.handler);

  // "sharedimg.png" and the album hold the 20 x 10 centre of the preview.
  Image shared = LoadImageFile(ScreenShotHandler::SharedImagePath());
  auto album = AlbumImages();
  ASSERT_EQ(album.size(), 1u);
  EXPECT_TRUE(fs::exists(folders.Album() / "tolvane.png"));
  EXPECT_EQ(album[0], shared);
  ASSERT_EQ(shared.Width(), 20);
  ASSERT_EQ(shared.Height(), 10);
  // Rows from the top in the file: the top row is y = startY + 9 from the bottom.
  const int startX = 32 - 10, startY = 24 - 5;
  EXPECT_EQ(shared.At(0, 9), (Rgba8{static_cast<uint8_t>(startX), static_cast<uint8_t>(startY), 1, 200}));
  EXPECT_EQ(shared.At(19, 0), (Rgba8{static_cast<uint8_t>(startX + 19), static_cast<uint8_t>(startY + 9), 1, 200}));
  EXPECT_TRUE(Log::Contains("Media save result: True " + (folders.Album() / "tolvane.png").string()));
  EXPECT_TRUE(clipboard.empty());

  // A second save keeps the first.
  s.handler->Gallery();
  Finish(s.handler);
  EXPECT_EQ(AlbumImages().size(), 2u);
}

TEST_F(ScreenShotFixture, WithoutTheDefaultSkyTheGrabHasNoAlpha) {
  AppStatic::IsDefaultSkybox = false;
  PhotoScene s = Make();
  app.Step();
  s.handler->ReloadPreview();
  EXPECT_TRUE(plane->ActiveSelf());  // a picture background stays in the grab
  Finish(s.handler);
  ASSERT_TRUE(s.handler->PreviewTexture());
  EXPECT_EQ(s.handler->PreviewTexture()->Format(), TextureFormat::RGB24);
  EXPECT_EQ(s.handler->PreviewTexture()->GetPixel32(3, 5).a, 255);
}

TEST_F(ScreenShotFixture, ShareTextIsTheHashtagOnlyWhenTheToggleIsOn) {
  PhotoScene s = Make();
  app.Step();
  s.handler->ReloadPreview();
  Finish(s.handler);

  s.handler->ShareSheet();
  Finish(s.handler);
  EXPECT_TRUE(clipboard.empty());  // empty subject and empty text
  EXPECT_TRUE(Log::Contains("Share result: Shared, selected app: " + (folders.Root() / "outbox").string()));

  s.hashtag->SetIsOn(true);
  EXPECT_EQ(Prefs::GetInt("HASHTAG_TOGGLE_STATUS_KEY"), 1);
  s.handler->ShareSheet();
  Finish(s.handler);
  ASSERT_EQ(clipboard.size(), 1u);
  EXPECT_EQ(clipboard[0], "#Tolvane #tolvane");
  EXPECT_TRUE(AlbumImages().empty());
  EXPECT_TRUE(fs::exists(ScreenShotHandler::SharedImagePath()));

  // The toggle comes back on after a restart.
  Prefs::Reload();
  Scene scene2;
  Application app2{scene2};
  auto* t = scene2.CreateObject("Hashtag")->AddComponent<Toggle>();
  auto* h = scene2.CreateObject("Handler")->AddComponent<ScreenShotHandler>();
  h->HashtagToggle = t;
  app2.Step();
  EXPECT_TRUE(t->IsOn());
}

TEST_F(ScreenShotFixture, ExportAfterTheScreenTurnedNeverReadsOutsideThePreview) {
  PhotoScene s = Make();
  app.Step();
  s.handler->ReloadPreview();  // 64 x 48
  Finish(s.handler);
  UseScreen(48, 64);           // the panel is closed: no new grab
  app.Step();
  EXPECT_EQ(s.h->Value(), 64.0f);
  s.handler->Gallery();
  Finish(s.handler);
  Image shared = LoadImageFile(ScreenShotHandler::SharedImagePath());
  EXPECT_EQ(shared.Width(), 48);
  EXPECT_EQ(shared.Height(), 48);  // clamped to the 64 x 48 preview
}

TEST_F(ScreenShotFixture, TurningTheScreenWithThePanelOpenGrabsANewPreview) {
  PhotoScene s = Make();
  app.Step();
  s.handler->HandlePhotoPanel(true);
  s.handler->ReloadPreview();
  Finish(s.handler);
  UseScreen(48, 64);
  app.Step();
  Finish(s.handler);
  ASSERT_TRUE(s.handler->PreviewTexture());
  EXPECT_EQ(s.handler->PreviewTexture()->Width(), 48);
  EXPECT_EQ(s.handler->PreviewTexture()->Height(), 64);
  EXPECT_EQ(s.w->Value(), 48.0f);
  EXPECT_EQ(s.handler->PreviewSize(), Vector2(300, 400));
}

TEST_F(ScreenShotFixture, NothingToExportOrNoDeviceStillBringsTheUiBack) {
  PhotoScene s = Make();
  app.Step();
  s.handler->Gallery();  // no preview yet
  Finish(s.handler);
  EXPECT_TRUE(UI::Shown());
  EXPECT_TRUE(s.ui->ActiveSelf());
  EXPECT_FALSE(fs::exists(ScreenShotHandler::SharedImagePath()));

  RenderDevice::SetCurrent(nullptr);
  s.handler->ReloadPreview();
  Finish(s.handler);
  EXPECT_TRUE(UI::Shown());
  EXPECT_TRUE(Log::Contains("Preview grab failed"));
  EXPECT_FALSE(s.handler->PreviewTexture());
}

}  // namespace
}  // namespace tv
