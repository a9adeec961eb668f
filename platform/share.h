#pragma once
// The desktop stand-in for a share sheet: the file is copied into the
// outbox folder (under the persistent folder, never replacing a file there)
// and the subject and text go to the clipboard.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tv {

// Names as logged: "Unknown", "Shared", "NotShared".
enum class ShareResult { Unknown, Shared, NotShared };
std::string_view ShareResultName(ShareResult r);

class ShareSheet {
public:
  // The result and the chosen target (here the outbox copy's path; "" when
  // nothing was shared). Runs on the main thread in a later frame.
  using ShareDone = std::function<void(ShareResult result, const std::string& target)>;

  // `mime` may be empty. Subject and text are joined by a line break (either
  // may be empty; when both are, the clipboard is left alone). The copy is
  // made at the call, which may be on a worker; the clipboard is set and
  // `done` runs on the main thread.
  static void Share(const std::filesystem::path& file, std::string_view mime, std::string_view subject,
                    std::string_view text, ShareDone done);

  // Default: the persistent folder's "outbox" folder.
  static std::filesystem::path OutboxDir();
  static void SetOutboxDir(std::filesystem::path dir);

  // Receives the clipboard text; the app connects its clipboard here.
  static void SetClipboardHook(std::function<void(const std::string&)> hook);
};

}  // namespace tv
