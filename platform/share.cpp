#include "platform/share.h"

#include <mutex>

#include "platform/context.h"
#include "platform/files.h"
#include "platform/gallery.h"
#include "platform/log.h"
#include "platform/main_queue.h"

namespace tv {

namespace fs = std::filesystem;

std::string_view ShareResultName(ShareResult r) {
  switch (r) {
    case ShareResult::Unknown: return "Unknown";
    case ShareResult::Shared: return "Shared";
    case ShareResult::NotShared: return "NotShared";
  }
  return "Unknown";
}

namespace {
struct State {
  std::mutex mutex;
  fs::path outbox;
  std::function<void(const std::string&)> clipboard;
};
State& S() { return PlatformContext::Current().Get<State>(); }
}  // namespace

fs::path ShareSheet::OutboxDir() {
  {
    std::lock_guard lock(S().mutex);
    if (!S().outbox.empty()) return S().outbox;
  }
  return Files::PersistentDir() / "outbox";
}

void ShareSheet::SetOutboxDir(fs::path dir) {
  std::lock_guard lock(S().mutex);
  S().outbox = std::move(dir);
}

void ShareSheet::SetClipboardHook(std::function<void(const std::string&)> hook) {
  std::lock_guard lock(S().mutex);
  S().clipboard = std::move(hook);
}

void ShareSheet::Share(const fs::path& file, std::string_view mime, std::string_view subject, std::string_view text,
                       ShareDone done) {
  ShareResult result = ShareResult::NotShared;
  std::string target;
  try {
    fs::path copy = CopyToUniqueFile(file, OutboxDir(), file.filename().string());
    target = copy.string();
    result = ShareResult::Shared;
    Log::Info("Shared " + file.string() + (mime.empty() ? "" : " (" + std::string(mime) + ")") + " as " + target);
  } catch (const std::exception& e) {
    Log::Error(std::string("Share failed: ") + e.what());
  }
  std::string clip;
  std::function<void(const std::string&)> hook;
  if (result == ShareResult::Shared && (!subject.empty() || !text.empty())) {
    clip = subject;
    if (!subject.empty() && !text.empty()) clip += '\n';
    clip += text;
    std::lock_guard lock(S().mutex);
    hook = S().clipboard;
  }
  // The clipboard and the caller hear on the main thread, whichever thread shares.
  if (hook || done)
    MainQueue::Post([hook, clip, done, result, target] {
      if (hook) hook(clip);
      if (done) done(result, target);
    });
}

}  // namespace tv
