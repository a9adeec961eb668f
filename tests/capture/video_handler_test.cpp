/*
 * Runs the video handler and its recorder inside an app whose frames the tests step by hand, with
 * a small pattern device in place of a real one. Make wires the panel's controls to the handler as
 * the scene would. A test then flips the toggle or starts a recording through Gallery and steps
 * frames until the handler is idle. File work ends outside the frame loop, so tests wait for it
 * and step once more before checking results. The failure tests expect the same end state: UI
 * back, recording over.
 */
#include "stage/capture/video_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "capture_fixture.h"
#include "platform/main_queue.h"
#include "stage/characters/app_static.h"
#include "stage/shell/panel_switcher.h"

namespace tv {
namespace {

using test::DurationOf;
using test::Folders;
using test::PatternDevice;

// Borrowed pointers to objects made through the fixture's scene. The struct frees nothing and is
// of use only while that fixture lives.
struct VideoScene {
  SceneObject* ui;
  SceneObject* panel;
  Slider* duration;
  Toggle* rotate;
  Slider* speed;
  SceneObject* speedArea;
  CaptureFromCamera* recorder;
  VideoHandler* handler;
  Transform* camera;
};

// Members are destroyed in reverse order, so the app goes before the scene it refers to, and the
// folders outlast both.
struct VideoFixture : ::testing::Test {
  Folders folders;
  PatternDevice device{64, 48};
  Scene scene;
  Application app{scene};
  PanelSwitcher* shell = nullptr;
  SceneObject* charPosDone = nullptr;

  void SetUp() override {
    Log::SetQuiet(true);
    Screen::SetSize(64, 48);
    RenderDevice::SetCurrent(&device);
    // The panel shell, in character-position mode.
    shell = scene.CreateObject("PanelSwitcher")->AddComponent<PanelSwitcher>();
    charPosDone = scene.CreateObject("CharPosDone");
    shell->CharPosDoneButton = charPosDone;
  }
  void TearDown() override {
    // The device is a member of the fixture, so the global pointer is cleared first; otherwise it
    // would outlive what it points to.
    RenderDevice::SetCurrent(nullptr);
  }

  VideoScene Make() {
    VideoScene s{};
    s.ui = scene.CreateObject("UI");
    s.panel = scene.CreateObject("VideoPanel", s.ui->GetTransform());
    s.duration = scene.CreateObject("Duration", s.panel->GetTransform())->AddComponent<Slider>();
    s.duration->SetRange(1, 30);
    s.duration->SetValue(2);
    s.rotate = scene.CreateObject("AutoRotate", s.panel->GetTransform())->AddComponent<Toggle>();
    s.speedArea = scene.CreateObject("SpeedArea", s.panel->GetTransform());
    s.speedArea->SetActive(false);
    s.speed = scene.CreateObject("Speed", s.speedArea->GetTransform())->AddComponent<Slider>();
    s.speed->SetRange(0, 90);
    s.speed->SetValue(30);
    SceneObject* cam = scene.CreateObject("MainCamera");
    cam->GetTransform()->SetPosition({0, 1, -10});
    s.camera = cam->GetTransform();
    SceneObject* h = scene.CreateObject("VideoHandler");
    s.recorder = h->AddComponent<CaptureFromCamera>();
    // Off at the start, so that finding it enabled after Gallery shows that the handler switched
    // it on.
    s.recorder->SetEnabled(false);
    s.recorder->Recorder().SetOutputFolder(folders.Root() / "video");
    s.handler = h->AddComponent<VideoHandler>();
    s.handler->UISceneObject = s.ui;
    s.handler->VideoExportPanel = s.panel;
    s.handler->ThisCaptureFromCamera = s.recorder;
    s.handler->VideoDurationSlider = s.duration;
    s.handler->AutoRotateToggle = s.rotate;
    s.handler->AutoRotateSlider = s.speed;
    s.handler->AutoRotateSliderArea = s.speedArea;
    s.handler->MainCamera = s.camera;
    s.rotate->Bind("VideoHandler.HandleAutoRotateToggle", s.handler, &VideoHandler::HandleAutoRotateToggle);
    return s;
  }

  // Degrees turned from the start direction on the negative z axis: (0, 1, -10) gives atan2(0, 10)
  // = 0, and (10, 1, 0) gives 90. The sign is dropped, so it does not tell which way the camera
  // went.
  static float YawOf(const Transform* t) { return std::abs(glm::degrees(std::atan2(t->Position().x, -t->Position().z))); }
};

TEST_F(VideoFixture, TwoSecondVideoWithTheCameraCirclingGoesToTheGallery) {
  VideoScene s = Make();
  app.Step();
  s.rotate->SetIsOn(true);
  EXPECT_TRUE(s.speedArea->ActiveSelf());
  EXPECT_TRUE(charPosDone->ActiveSelf());
  s.handler->HandleVideoPanel(true);
  EXPECT_FALSE(charPosDone->ActiveSelf());  // opening the panel ends the character-position mode too

  s.handler->Gallery();
  EXPECT_FALSE(s.panel->ActiveSelf());
  EXPECT_FALSE(s.ui->ActiveSelf());
  EXPECT_TRUE(s.recorder->Enabled());
  EXPECT_EQ(s.handler->Resolution(), Vector2(64, 48));
  EXPECT_EQ(s.recorder->Recorder().RecordingWidth(), 64);

  // A window's wall clock: while frames are taken the app steps one video
  // frame at a time, and goes back to the wall clock afterwards.
  app.SetFixedStep(false);
  const Vector3 start = s.camera->Position();
  int frames = 0, fixed_frames = 0;
  ASSERT_TRUE(app.RunUntil(
      [&] {
        ++frames;
        // The comparison is exact: a frame counts only if the step is the same float as 1/30, not
        // merely close to it as a wall-clock step might be.
        if (s.recorder->Recorder().IsTakingFrames() && app.FixedStep() && Time::DeltaTime() == 1.0f / 30) ++fixed_frames;
        // The last frame is taken but the file is still being finished. Blocking here keeps that
        // work from using up the limit given to RunUntil.
        if (s.recorder->Recorder().IsCapturing() && !s.recorder->Recorder().IsTakingFrames())
          s.recorder->Recorder().WaitIdle();
        return !s.handler->IsRecording();
      },
      200));
  EXPECT_TRUE(s.ui->ActiveSelf());
  // The duration slider stands at 2 seconds, and 2 x 30 frames a second make 60.
  EXPECT_EQ(s.recorder->Recorder().FramesCaptured(), 60);
  EXPECT_EQ(fixed_frames, 58);  // every frame between the first and the last one taken
  EXPECT_FALSE(app.FixedStep());
  // 30 degrees a second about the vertical axis through the origin, for the
  // frames it ran: the distance to the axis stays.
  EXPECT_NEAR(glm::length(Vector2(s.camera->Position().x, s.camera->Position().z)), 10.0f, 1e-3f);
  EXPECT_NEAR(s.camera->Position().y, start.y, 1e-4f);
  // The full turn would be 2 s x 30 degrees = 60. At one degree a frame, the bound leaves room for
  // a few frames without circling at either end.
  EXPECT_GT(YawOf(s.camera), 55.0f);

  // IsRecording turning false does not mean that the gallery has its copy, so the save is waited
  // for before the step that delivers its answer.
  Gallery::WaitIdle();
  app.Step();  // the gallery's callback, and the end of that frame
  EXPECT_FALSE(s.rotate->IsOn());
  EXPECT_FALSE(s.speedArea->ActiveSelf());
  const fs::path saved = folders.Album() / "tlvvideo.mp4";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_NEAR(DurationOf(saved), 2.0, 0.1);
  EXPECT_TRUE(Log::Contains("The file is at: "));
  EXPECT_TRUE(Log::Contains("Media save result: True " + saved.string()));
  // The recorder's own file went once the gallery had its copy.
  EXPECT_TRUE(fs::is_empty(folders.Root() / "video"));

  // Circling stopped with the toggle.
  Vector3 after = s.camera->Position();
  app.Step();
  EXPECT_EQ(s.camera->Position(), after);
}

TEST_F(VideoFixture, CirclingRunsWhileThePanelIsOpenAboutTheOrigin) {
  VideoScene s = Make();
  // On the positive x axis, 30 degrees lead to x = 3 cos 30 = 2.598 and z = -3 sin 30 = -1.5. The
  // sign of z fixes the direction of the turn, which YawOf cannot show. No recording is started:
  // the toggle alone moves the camera.
  s.camera->SetPosition({3, 2, 0});
  app.Step();
  s.rotate->SetIsOn(true);
  app.RunFrames(30);  // one second at 30 degrees a second
  Vector3 p = s.camera->Position();
  EXPECT_NEAR(p.x, 3 * std::cos(glm::radians(30.0f)), 1e-3f);
  EXPECT_NEAR(p.z, -3 * std::sin(glm::radians(30.0f)), 1e-3f);
  EXPECT_NEAR(p.y, 2, 1e-5f);
}

TEST_F(VideoFixture, ARecordingThatNeverFinishesBringsTheUiBack) {
  VideoScene s = Make();
  // Shortened so that the handler gives up before RunUntil does.
  s.handler->completionTimeout = 1;
  app.Step();
  RenderDevice::SetCurrent(nullptr);  // no frames to take
  s.rotate->SetIsOn(true);
  s.handler->Gallery();
  EXPECT_FALSE(s.ui->ActiveSelf());
  ASSERT_TRUE(app.RunUntil([&] { return !s.handler->IsRecording(); }, 200));
  EXPECT_TRUE(s.ui->ActiveSelf());
  EXPECT_FALSE(s.rotate->IsOn());
  EXPECT_TRUE(Log::Contains("Video recording failed"));
  // The recorder may still have work of its own after the handler gave up; it ends here, while the
  // folders and the scene still exist.
  s.recorder->Recorder().WaitIdle();
  app.RunFrames(2);
}

TEST_F(VideoFixture, ARecorderThatCannotStartBringsTheUiBack) {
  VideoScene s = Make();
  app.Step();
  fs::path blocker = folders.Root() / "file";
  // The temporary stream closes at the end of the statement, so the plain file is there before the
  // recorder tries to make a folder beneath it.
  std::ofstream(blocker) << "x";
  s.recorder->Recorder().SetOutputFolder(blocker / "video");  // under a file: cannot be made
  s.handler->Gallery();
  app.RunFrames(2);
  EXPECT_FALSE(s.handler->IsRecording());
  EXPECT_TRUE(s.ui->ActiveSelf());
  EXPECT_TRUE(Log::Contains("Video recording failed"));
}

}  // namespace
}  // namespace tv
