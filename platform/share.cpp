#include "platform/share.h"

#include <mutex>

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
std::mutex g_mutex;
fs::path g_outbox;
std::function<void(const std::string&)> g_clipboard;
}  // namespace

fs::path ShareSheet::OutboxDir() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_outbox.empty()) return g_outbox;
  }
  return Files::PersistentDir() / "outbox";
}

void ShareSheet::SetOutboxDir(fs::path dir) {
  std::lock_guard lock(g_mutex);
  g_outbox = std::move(dir);
}

void ShareSheet::SetClipboardHook(std::function<void(const std::string&)> hook) {
  std::lock_guard lock(g_mutex);
  g_clipboard = std::move(hook);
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
  if (result == ShareResult::Shared && (!subject.empty() || !text.empty())) {
    std::string clip(subject);
    if (!subject.empty() && !text.empty()) clip += '\n';
    clip += text;
    std::function<void(const std::string&)> hook;
    {
      std::lock_guard lock(g_mutex);
      hook = g_clipboard;
    }
    if (hook) hook(clip);
  }
  if (done) MainQueue::Post([done, result, target] { done(result, target); });
}

}  // namespace tv
