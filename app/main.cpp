// The tolvane program: the app's scene in a window, or headless driven by
// a script.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_scene.h"
#include "app/cli.h"
#include "platform/app.h"
#include "platform/app_services.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace {

using tv::app::CliOptions;

// Feeds input to the frame: gestures due now, then this frame's state.
void BeginInputFrame() {
  tv::InputGestures::Step();
  tv::Input::NewFrame();
}

int RunHeadless(const CliOptions& o, tv::Application& app) {
  app.SetFixedStep(true);
  app.before_frame = [] { BeginInputFrame(); };
  int frames = o.frames >= 0 ? o.frames : 1;
  for (int i = 0; i < frames && !app.QuitRequested(); ++i) app.Step();
  return app.ExitCode();
}

int RunWindow(const CliOptions& o, tv::Application& app) {
  std::unique_ptr<tv::Window> window;
  try {
    tv::Window::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    window = tv::Window::Open(wo);
  } catch (const tv::PlatformError& e) {
    std::fprintf(stderr, "tolvane: %s (use --headless to run without a display)\n", e.what());
    return 1;
  }
  app.SetFixedStep(false);
  app.before_frame = [&] { BeginInputFrame(); };
  int ran = 0;
  while (!app.QuitRequested() && (o.frames < 0 || ran < o.frames)) {
    if (!window->PumpEvents()) break;
    window->Clear(0.18f, 0.19f, 0.22f);
    app.Step();
    window->Present();
    ++ran;
  }
  return app.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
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
    // No browser headless: links are recorded and logged.
    tv::AppServices::SetUrlOpener([&opened_urls](const std::string& url) {
      opened_urls.push_back(url);
      tv::Log::Info("open URL (headless, recorded): " + url);
      return true;
    });
  }

  tv::Screen::SetSize(o.width, o.height);
  tv::Scene scene;
  scene.MakeCurrent();
  tv::Application app(scene);

  tv::app::AppContext ctx(scene, app);
  ctx.width = o.width;
  ctx.height = o.height;
  ctx.headless = o.headless;
  ctx.dataDir = tv::Files::PersistentDir();
  ctx.openedUrls = &opened_urls;

  int code = 0;
  try {
    tv::app::BuildAppScene(ctx);
    code = o.headless ? RunHeadless(o, app) : RunWindow(o, app);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tolvane: %s\n", e.what());
    code = 1;
  }
  tv::Prefs::Save();
  tv::Files::WaitIdle();
  return code;
}
