#pragma once
// Files and folders: the app's persistent and temporary folders, atomic
// writes, asynchronous text reads and writes that complete on the main
// thread, and file-name helpers.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jobs.h"

namespace tv {

namespace fs = std::filesystem;

// Who may read a file written by WriteAtomic: everyone the umask allows, or
// the owner only (0600, for account data).
enum class FileAccess { Shared, OwnerOnly };

class Files {
public:
  // The app's persistent folder (--data-dir, else $XDG_DATA_HOME/tolvane,
  // else ~/.local/share/tolvane) and temporary folder ($TMPDIR/tolvane-<uid>,
  // else /tmp/tolvane-<uid>). Both are created on first use; the temporary
  // folder is created owner-only and refused (FileError) when it exists but
  // is not a folder of ours.
  static fs::path PersistentDir();
  static fs::path TemporaryDir();
  static void SetPersistentDir(const fs::path& dir);
  static void SetTemporaryDir(const fs::path& dir);

  static bool Exists(const fs::path& p);
  static void CreateFolder(const fs::path& p);  // with parents; FileError on failure

  // A read-only descriptor of a regular file, which the caller closes. A
  // named pipe, device or folder is refused (FileError) without waiting on it.
  static int OpenRegularFile(const fs::path& p);
  // The largest stored file ReadText reads by default.
  static constexpr uint64_t kMaxTextBytes = 16ull << 20;

  // Whole-file reads and writes; FileError on failure, and when the file is
  // larger than max_bytes.
  static std::string ReadText(const fs::path& p, uint64_t max_bytes = kMaxTextBytes);
  static std::vector<uint8_t> ReadBytes(const fs::path& p, uint64_t max_bytes = UINT64_MAX);
  // Writes "<target>.tmp-<random>" beside the target, syncs it, then renames it
  // over the target: the target holds either its old or its new content.
  static void WriteAtomic(const fs::path& p, std::string_view data,
                          FileAccess access = FileAccess::Shared);
  static void CopyAtomic(const fs::path& from, const fs::path& to);
  // True for the temporary names WriteAtomic uses beside `target`.
  static bool IsTemporarySibling(const fs::path& target, const fs::path& candidate);

  // Asynchronous text read and write on the worker pool (platform/jobs.h):
  // the callback runs on the main thread in the requester's scene, and not
  // at all once the requester is gone. `error` is empty on success. Work on
  // one path runs in the order it was started; `done` may be empty.
  using ReadDone = std::function<void(std::string text, std::string error)>;
  using WriteDone = std::function<void(std::string error)>;
  static void ReadTextAsync(JobRequester requester, const fs::path& p, ReadDone done);
  static void WriteTextAsync(JobRequester requester, const fs::path& p, std::string text, WriteDone done);
  // Waits until every asynchronous read and write started so far has
  // finished its file work (their callbacks may still wait for the main
  // thread).
  static void WaitIdle();

  // "a/b.VRM" -> ".VRM" (with the dot, case kept; "" when none).
  static std::string Extension(const fs::path& p);
  static std::string FileName(const fs::path& p);
  static std::string FileNameWithoutExtension(const fs::path& p);

  // True when `name` is a plain file name a user may give: not empty, not
  // ".", no "..", no '/', '\\', NUL or control characters, at most 255 bytes.
  static bool IsSafeName(std::string_view name);
  // dir / name, refusing (FormatError) a name that is not safe.
  static fs::path SafeJoin(const fs::path& dir, std::string_view name);

  // Removes the temporary files that a killed run left in `dir` (not in its
  // sub-folders): WriteAtomic's "<name>.tmp-<8 hex digits>", video captures'
  // "<name>.mp4.part", "<name>.loading-<n>" and the gallery's ".tlv-<pid>-<n>.tmp". A file is left when it may still
  // be written: one named after a running process, or any other written to
  // in the last `quiet` seconds. Returns how many were removed.
  static int RemoveLeftoverTemporaries(const fs::path& dir, int quiet_seconds = 600);

  // Test hook: called by WriteAtomic after the temporary file is complete and
  // synced, before the rename. A hook that throws makes the write fail there
  // (the target keeps its old content). Empty to remove.
  static void SetBeforeRenameHookForTests(std::function<void(const fs::path& temp)> hook);
};

}  // namespace tv
