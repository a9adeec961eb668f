// The tolvane program: the app's scene in a window, or headless driven by
// a script.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app_scene.h"
#include "app/cli.h"
#include "app/script.h"
#include "platform/app.h"
#include "platform/app_services.h"
#include "platform/context.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gallery.h"
#include "platform/jobs.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/gl_device.h"
#include "platform/render/resources.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/ui_painter.h"
#include "platform/window.h"
#include "stage/capture/screen_shot_handler.h"
#include "stage/capture/video_handler.h"
#include "stage/characters/vrm_runtime_loader.h"

namespace {

using tv::app::CliOptions;
using tv::app::Script;

// Removes, on a worker, the temporary files an earlier run left when it
// was killed: in the temporary folder, the gallery album and the data folder.
void RemoveLeftovers() {
  std::vector<std::filesystem::path> dirs;
  try {
    dirs = {tv::Files::TemporaryDir(), tv::Files::TemporaryDir() / "video", tv::Files::PersistentDir(),
            tv::VRMRuntimeLoader::VrmFolder(), tv::Gallery::AlbumDir(tv::VideoHandler::kAlbum)};
  } catch (const std::exception& e) {
    tv::Log::Error(std::string("Leftover temporary files not looked for: ") + e.what());
  }
  tv::Jobs::Submit(
      nullptr,
      [dirs](const tv::CancelToken&) {
        for (const auto& d : dirs) tv::Files::RemoveLeftoverTemporaries(d);
      },
      nullptr);
}

// The drawing side of a run: device, scene renderer, UI painter.
struct Drawing {
  std::unique_ptr<tv::GlDevice> device;
  std::unique_ptr<tv::SceneRenderer> scene;
  std::unique_ptr<tv::UIPainter> ui;
  std::unique_ptr<tv::ScreenFrame> frame;

  // Builds on `device` (whose context is current) and hooks into `app`.
  void Start(std::unique_ptr<tv::GlDevice> d, tv::Application& app, Script* script) {
    device = std::move(d);
    scene = std::make_unique<tv::SceneRenderer>(*device);
    try {
      ui = std::make_unique<tv::UIPainter>();
    } catch (const tv::PlatformError& e) {
      tv::Log::Error(std::string("UI drawing is off: ") + e.what());
    }
    frame = std::make_unique<tv::ScreenFrame>(*scene, ui.get());
    app.SetRenderer(frame.get());
    if (script) script->read_screen = [this] { return scene->ReadScreen(false); };
  }
  // Unhooks from `app`; the context must be current.
  void Stop(tv::Application& app) {
    if (app.Renderer() == frame.get()) app.SetRenderer(nullptr);
    frame.reset();
    ui.reset();
    scene.reset();
    device.reset();
  }
};

// The start of each frame: the script's due step (the frame loop then
// makes the frame's input and routes it).
void BeginFrame(Script* script, tv::Application& app) {
  if (!script) return;
  script->BeforeFrame();
  if (script->Stopped()) app.Quit(script->ExitCode());
}

// The end of each frame, once it is drawn: the script's screenshot.
void EndFrame(Script* script, tv::Application& app) {
  if (!script) return;
  script->AfterFrame();
  if (script->Stopped()) app.Quit(script->ExitCode());
}

// Whether the run goes on after `ran` frames.
// The file the last successful gallery save wrote, on standard output
// (status 1 when there was none).
int PrintSavedPicture() {
  const std::string prefix = "Media save result: True ";
  std::vector<tv::LogLine> lines = tv::Log::Lines();
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it->text.rfind(prefix, 0) == 0) {
      std::cout << it->text.substr(prefix.size()) << "\n" << std::flush;
      return 0;
    }
  }
  std::fprintf(stderr, "tolvane: no picture was saved\n");
  return 1;
}

bool KeepRunning(const CliOptions& o, tv::Application& app, Script* script, int ran, bool headless) {
  if (app.QuitRequested()) return false;
  if (o.frames >= 0) return ran < o.frames;
  if (script) return !script->Finished();
  return !headless || ran < 1;
}

// Headless drawing on the off-screen context; none (logged) when no OpenGL
// can be had, and the run goes on without pictures.
void OpenHeadless(Drawing& drawing, tv::Application& app, Script* script) {
  std::string why;
  if (tv::GlDevice::HeadlessAvailable(&why)) {
    try {
      auto device = tv::GlDevice::CreateHeadless();
      device->MakeCurrent();
      drawing.Start(std::move(device), app, script);
      tv::Log::Info("headless drawing: " + drawing.device->Name());
      return;
    } catch (const tv::PlatformError& e) {
      why = e.what();
      drawing.Stop(app);
    }
  }
  tv::Log::Error("headless run without drawing: " + why);
}

int RunHeadless(const CliOptions& o, tv::Application& app, Script* script) {
  app.SetFixedStep(true);
  app.before_frame = [&] { BeginFrame(script, app); };
  app.after_frame = [&] {
    EndFrame(script, app);
    // As the clock, pictures being saved keep to frames: a save finishes
    // within the frame it started in, so a script's later steps see it.
    tv::ScreenShotHandler::WaitIdle();
    tv::Gallery::WaitIdle();
  };
  int ran = 0;
  while (KeepRunning(o, app, script, ran, true)) {
    app.Step();
    ++ran;
  }
  return app.ExitCode();
}

// The window and drawing on its context; false (with a message) when no
// window can be had.
bool OpenWindow(const CliOptions& o, std::unique_ptr<tv::Window>& window, Drawing& drawing, tv::Application& app,
                Script* script) {
  try {
    tv::Window::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    window = tv::Window::Open(wo);
    drawing.Start(tv::GlDevice::CreateForCurrentContext(), app, script);
  } catch (const tv::PlatformError& e) {
    std::fprintf(stderr, "tolvane: %s (use --headless to run without a display)\n", e.what());
    drawing.Stop(app);
    window.reset();
    return false;
  }
  tv::UI::SetScale(tv::UI::ScaleForScreen(tv::Screen::Width(), tv::Screen::Height(), window->PixelRatio()));
  return true;
}

int RunWindow(const CliOptions& o, tv::Window& window, tv::Application& app, Script* script) {
  app.SetFixedStep(false);
  app.before_frame = [&] { BeginFrame(script, app); };
  app.after_frame = [&] { EndFrame(script, app); };
  int ran = 0;
  bool script_done_seen = false;
  while (!app.QuitRequested() && (o.frames < 0 || ran < o.frames)) {
    // A script ends the run when it is over; without one the window stays.
    if (script && o.frames < 0 && script->Finished()) {
      if (script_done_seen) break;
      script_done_seen = true;
    }
    auto started = std::chrono::steady_clock::now();
    if (!window.PumpEvents()) break;
    tv::UI::SetScale(tv::UI::ScaleForScreen(tv::Screen::Width(), tv::Screen::Height(), window.PixelRatio()));
    window.MakeCurrent();
    app.Step();
    window.Present();
    ++ran;
    // Hold the frame-rate target when presenting does not wait for the display.
    auto frame = std::chrono::duration<double>(1.0 / tv::Time::TargetFrameRate());
    std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
  }
  return app.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
  tv::Application::TuneAllocator();
  // The platform's state for this run; everything below goes before it, and
  // its worker pool is joined when it goes.
  tv::PlatformContext platform;
  std::vector<std::string> args(argv + 1, argv + argc);
  tv::app::CliResult parsed = tv::app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tolvane: %s\n", parsed.error.c_str());
    return 2;
  }
  const CliOptions& o = parsed.options;
  if (o.help) {
    std::cout << tv::app::UsageText();
    return 0;
  }
  if (o.version) {
    std::cout << "tolvane " << tv::AppServices::AppVersion() << "\n";
    return 0;
  }
  if (!o.gizmo_sample.empty() && !tv::app::IsGizmoSample(o.gizmo_sample)) {
    std::fprintf(stderr, "tolvane: --gizmo-sample: no sample named \"%s\"\n", o.gizmo_sample.c_str());
    return 2;
  }

  try {
    // The persistent folder must be known before anything reads preferences.
    if (!o.data_dir.empty()) {
      tv::Files::SetPersistentDir(o.data_dir);
      tv::Files::CreateFolder(o.data_dir);
    }
    tv::Prefs::UseFolder({});
  } catch (const tv::PlatformError& e) {
    std::fprintf(stderr, "tolvane: --data-dir: %s\n", e.what());
    return 2;
  }

  std::vector<std::string> opened_urls;
  if (o.headless) {
    // Headless, links are recorded and logged without their secrets, and
    // handed whole only to a browser named on the command line.
    tv::AppServices::SetUrlOpener([&opened_urls, browser = o.browser](const std::string& url) {
      opened_urls.push_back(url);
      tv::Log::Info("open URL (headless, recorded): " + tv::AppServices::LoggableUrl(url));
      return browser.empty() || tv::AppServices::OpenURLWith(browser, url);
    });
  }

  tv::Screen::SetSize(o.width, o.height);
  tv::UI::SetScale(tv::UI::ScaleForScreen(o.width, o.height));
  tv::Scene scene;
  scene.MakeCurrent();
  tv::Application app(scene);

  tv::app::AppContext ctx(scene, app);
  ctx.headless = o.headless;
  ctx.dataDir = tv::Files::PersistentDir();
  ctx.openedUrls = &opened_urls;

  // A plain headless run takes a picture of the stage into the gallery and
  // prints where it went.
  const bool picture_run = o.headless && o.script.empty() && o.frames < 0 && !o.list_controls;
  const std::filesystem::path script_path =
      picture_run ? tv::Resources::Root() / "scripts" / "screenshot.json" : std::filesystem::path(o.script);
  std::unique_ptr<Script> script;
  if (!script_path.empty()) {
    try {
      script = std::make_unique<Script>(Script::Load(script_path));
    } catch (const tv::app::ScriptError& e) {
      std::fprintf(stderr, "tolvane: %s\n", e.what());
      return Script::kBadStep;
    }
    script->quit = [&app](int code) { app.Quit(code); };
  }

  // The screen comes before the scene, so builders and first frames find
  // the renderer and the real screen size.
  std::unique_ptr<tv::Window> window;
  Drawing drawing;
  if (o.headless) {
    OpenHeadless(drawing, app, script.get());
  } else if (!OpenWindow(o, window, drawing, app, script.get())) {
    return 1;
  }
  ctx.width = tv::Screen::Width();
  ctx.height = tv::Screen::Height();

  int code = 0;
  try {
    tv::app::BuildAppScene(ctx);
    if (!o.gizmo_sample.empty()) tv::app::BuildGizmoSample(ctx, o.gizmo_sample);
    RemoveLeftovers();
    code = o.headless ? RunHeadless(o, app, script.get()) : RunWindow(o, *window, app, script.get());
    if (script && script->Stopped() && !script->Error().empty()) {
      std::fprintf(stderr, "tolvane: %s\n", script->Error().c_str());
      code = script->ExitCode();
    } else if (script && !script->Finished()) {
      std::fprintf(stderr, "tolvane: the script stopped before its end, at step %zu of %zu\n",
                   script->Position() + 1, script->StepCount());
      if (code == 0) code = 1;
    }
    if (o.list_controls) std::cout << tv::app::ListControls() << std::flush;
    if (picture_run && code == 0) code = PrintSavedPicture();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tolvane: %s\n", e.what());
    code = 1;
  }
  if (window) window->MakeCurrent();
  else if (drawing.device) drawing.device->MakeCurrent();
  drawing.Stop(app);
  window.reset();
  tv::Prefs::Save();
  // Pictures being saved are finished before the pool goes.
  tv::ScreenShotHandler::WaitIdle();
  tv::Gallery::WaitIdle();
  tv::Files::WaitIdle();
  return code;
}
