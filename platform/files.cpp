/*
 * Reads, writes and copies files, chooses the application's persistent and temporary folders,
 * checks file names and sweeps up leftover temporary files. Reads go through OpenForRead, which
 * accepts only regular files. Writes and copies go through WriteThroughTemporary, so the target
 * name changes only by a rename of a finished file. The async calls wrap the blocking ones in jobs
 * of the "files" group and hand failures over as text instead of exceptions. Folder overrides and
 * the rename hook live in a State taken from the current PlatformContext, behind two separate
 * mutexes.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>

#include "platform/context.h"
#include "platform/errors.h"
#include "platform/jobs.h"

namespace tv {
namespace {

// dirs_mutex guards the two folders and hook_mutex guards before_rename. An unset folder means
// that the default applies.
struct State {
  std::mutex dirs_mutex;
  std::optional<fs::path> persistent;
  std::optional<fs::path> temporary;
  std::mutex hook_mutex;
  std::function<void(const fs::path&)> before_rename;
};
State& S() { return PlatformContext::Current().Get<State>(); }

std::string ErrnoText(int err) { return std::strerror(err); }

// The error number is a parameter because cleanup calls such as close may overwrite errno before
// the message is built.
[[noreturn]] void Fail(std::string_view what, const fs::path& p, int err) {
  throw FileError(std::string(what) + " " + p.string() + ": " + ErrnoText(err));
}

// An empty or relative value counts as unset, so a folder taken from the environment never depends
// on the working directory.
std::optional<fs::path> AbsoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v || v[0] != '/') return std::nullopt;
  return fs::path(v);
}

// HOME wins. The password database is asked only when HOME is unset, empty or relative, and its
// entry must be an absolute path too.
fs::path HomeDir() {
  if (auto h = AbsoluteEnv("HOME")) return *h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return fs::path(pw->pw_dir);
  throw FileError("Cannot find the home folder: HOME is not set");
}

fs::path DefaultPersistentDir() {
  if (auto x = AbsoluteEnv("XDG_DATA_HOME")) return *x / "tolvane";
  return HomeDir() / ".local" / "share" / "tolvane";
}

// The default temporary folder lives in a shared place, so it is made
// owner-only and an existing entry is used only when it is our own folder.
void EnsurePrivateFolder(const fs::path& dir) {
  // Creating first and looking only on EEXIST leaves no gap between a check and the creation.
  if (::mkdir(dir.c_str(), 0700) == 0) return;
  int err = errno;
  if (err != EEXIST) Fail("Cannot create folder", dir, err);
  struct stat st {};
  // lstat does not follow links, so a symbolic link is refused even when it points to a folder of
  // this user.
  if (::lstat(dir.c_str(), &st) != 0) Fail("Cannot inspect folder", dir, errno);
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    throw FileError("Refusing temporary folder " + dir.string() + ": not a folder owned by this user");
  // The mask 077 picks the group and other bits: 0755 & 077 is 055, so the folder is narrowed to
  // 0700, while 0700 gives 0 and is left alone.
  if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0)
    Fail("Cannot restrict folder", dir, errno);
}

// Opening without blocking: a named pipe or a device would otherwise wait
// for a writer for good. Only regular files are read.
int OpenForRead(const fs::path& p) {
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) Fail("Cannot open", p, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    Fail("Cannot inspect", p, err);
  }
  // The type is checked on the open descriptor, not the path, so the file that was checked is the
  // one that gets read.
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    throw FileError("Cannot read " + p.string() + ": not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

template <typename Buffer>
void ReadAll(const fs::path& p, Buffer& out, uint64_t max_bytes) {
  int fd = OpenForRead(p);
  struct stat st {};
  ::fstat(fd, &st);
  // Refuses an oversized file before any memory is reserved for it.
  if (static_cast<uint64_t>(st.st_size) > max_bytes) {
    ::close(fd);
    throw FileError("Cannot read " + p.string() + ": larger than " + std::to_string(max_bytes) + " bytes");
  }
  out.reserve(static_cast<size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      Fail("Cannot read", p, err);
    }
    if (n == 0) break;
    // The limit is checked again per chunk because the file may grow while it is read, or report a
    // size smaller than its content, as files under /proc do. A file of exactly max_bytes passes.
    if (out.size() + static_cast<uint64_t>(n) > max_bytes) {
      ::close(fd);
      throw FileError("Cannot read " + p.string() + ": larger than " + std::to_string(max_bytes) + " bytes");
    }
    out.insert(out.end(), chunk, chunk + n);
  }
  ::close(fd);
}

// write may take only part of the data, so the loop advances until nothing is left. On false,
// errno still holds the cause for the caller.
bool WriteFully(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string RandomSuffix() {
  static std::mutex m;
  // Mixes the process id into the upper 32 bits of the seed. The generator is shared, so the mutex
  // must be held for each draw.
  static std::mt19937_64 rng{std::random_device{}() ^ (static_cast<uint64_t>(::getpid()) << 32)};
  std::lock_guard lock(m);
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(rng()));
  // Keeps the first 8 of 16 hex digits. IsTemporaryName looks for exactly 8 after the mark, so the
  // two must change together.
  return std::string(buf, 8);
}

constexpr std::string_view kTempMark = ".tmp-";

// Creates the temporary sibling, lets `fill` write into it, syncs it and
// renames it over `target`. The temporary file is removed on any failure.
template <typename Fill>
void WriteThroughTemporary(const fs::path& target, FileAccess access, Fill&& fill) {
  if (target.filename().empty()) throw FileError("Cannot write " + target.string() + ": not a file path");
  // The temporary file sits in the target's own folder, since rename cannot move a file across
  // file systems. A bare file name has an empty parent, which stands for the current folder.
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = dir / (target.filename().string() + std::string(kTempMark) + RandomSuffix());
    // O_EXCL makes the open fail if the name exists, so no other writer's file is reused; only
    // that case is retried with a new suffix, up to 16 times. The umask still applies to the mode:
    // 0666 under umask 022 gives 0644.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                access == FileAccess::OwnerOnly ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) Fail("Cannot write", target, errno);
  }
  if (fd < 0) Fail("Cannot write", target, EEXIST);

  auto fail = [&](std::string_view what, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    Fail(what, target, err);
  };
  try {
    if (!fill(fd)) fail("Cannot write", errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  // The data must reach the disk before the rename, otherwise a crash could leave the target name
  // on an incomplete file.
  if (::fsync(fd) != 0) fail("Cannot sync", errno);
  int rc = ::close(fd);
  // Marks the descriptor as gone before the result is examined, so that fail does not close it a
  // second time.
  fd = -1;
  if (rc != 0) fail("Cannot write", errno);

  // The hook is copied under the lock and called outside it, so it may itself replace the hook
  // without deadlock. If it throws, the target stays untouched.
  std::function<void(const fs::path&)> hook;
  {
    std::lock_guard lock(S().hook_mutex);
    hook = S().before_rename;
  }
  if (hook) {
    try {
      hook(temp);
    } catch (...) {
      ::unlink(temp.c_str());
      throw;
    }
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) fail("Cannot replace", errno);
  // Make the rename itself durable.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has already happened here, so a failure to open or sync the folder is not reported.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Gives different spellings of a path one job key: "a/../b.txt" and "b.txt" yield the same string.
// The work is purely textual, so symbolic links are not resolved.
std::string PathKey(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  return (ec ? p : abs).lexically_normal().string();
}

}  // namespace

fs::path Files::PersistentDir() {
  fs::path dir;
  {
    std::lock_guard lock(S().dirs_mutex);
    // The default is worked out once and kept, so a later change of XDG_DATA_HOME or HOME has no
    // effect until SetPersistentDir is given an empty path.
    if (!S().persistent) S().persistent = DefaultPersistentDir();
    dir = *S().persistent;
  }
  CreateFolder(dir);
  return dir;
}

fs::path Files::TemporaryDir() {
  std::lock_guard lock(S().dirs_mutex);
  if (S().temporary) {
    CreateFolder(*S().temporary);
    return *S().temporary;
  }
  // Unlike the persistent default, this one is not stored: TMPDIR is read and the folder's owner
  // and mode are checked on each call. The user id in the name keeps users of a shared /tmp apart.
  fs::path base = AbsoluteEnv("TMPDIR").value_or(fs::path("/tmp"));
  fs::path dir = base / ("tolvane-" + std::to_string(::geteuid()));
  EnsurePrivateFolder(dir);
  return dir;
}

void Files::SetPersistentDir(const fs::path& dir) {
  std::lock_guard lock(S().dirs_mutex);
  // An empty path brings the default back. Others are made absolute now, so a later change of
  // working directory does not move the folder.
  S().persistent = dir.empty() ? std::nullopt : std::optional<fs::path>(fs::absolute(dir));
}

void Files::SetTemporaryDir(const fs::path& dir) {
  std::lock_guard lock(S().dirs_mutex);
  S().temporary = dir.empty() ? std::nullopt : std::optional<fs::path>(fs::absolute(dir));
}

// An error while looking, such as a parent folder that may not be searched, gives false just like
// a missing file.
bool Files::Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

void Files::CreateFolder(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec) throw FileError("Cannot create folder " + p.string() + ": " + ec.message());
  if (!fs::is_directory(p, ec)) throw FileError("Cannot create folder " + p.string() + ": not a folder");
}

// The caller owns the returned descriptor and must close it.
int Files::OpenRegularFile(const fs::path& p) { return OpenForRead(p); }

std::string Files::ReadText(const fs::path& p, uint64_t max_bytes) {
  std::string out;
  ReadAll(p, out, max_bytes);
  return out;
}

std::vector<uint8_t> Files::ReadBytes(const fs::path& p, uint64_t max_bytes) {
  std::vector<uint8_t> out;
  ReadAll(p, out, max_bytes);
  return out;
}

void Files::WriteAtomic(const fs::path& p, std::string_view data, FileAccess access) {
  WriteThroughTemporary(p, access, [&](int fd) { return WriteFully(fd, data.data(), data.size()); });
}

// Copies in chunks, so the whole file is never held in memory. The copy gets the Shared creation
// mode, not the permissions of the source.
void Files::CopyAtomic(const fs::path& from, const fs::path& to) {
  int in = OpenForRead(from);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{in};
  // The shared writer blames the target for any failure. A remembered read error lets the catch
  // below name the source instead.
  int read_errno = 0;
  try {
    WriteThroughTemporary(to, FileAccess::Shared, [&](int out) {
      char chunk[65536];
      for (;;) {
        ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0) {
          if (errno == EINTR) continue;
          read_errno = errno;
          return false;
        }
        if (n == 0) return true;
        if (!WriteFully(out, chunk, static_cast<size_t>(n))) return false;
      }
    });
  } catch (const FileError&) {
    if (read_errno) Fail("Cannot read", from, read_errno);
    throw;
  }
}

// For target "a.json", "a.json.tmp-1" in the same folder matches but "a.json.tmp-" does not.
// Folders are compared as normalized text, without touching the disk.
bool Files::IsTemporarySibling(const fs::path& target, const fs::path& candidate) {
  if (candidate.parent_path().lexically_normal() != target.parent_path().lexically_normal()) return false;
  std::string prefix = target.filename().string() + std::string(kTempMark);
  std::string name = candidate.filename().string();
  return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

void Files::ReadTextAsync(JobRequester requester, const fs::path& p, ReadDone done) {
  struct Read {
    std::string text, error;
  };
  Jobs::Submit(
      std::move(requester),
      [p](const CancelToken&) {
        Read r;
        try {
          r.text = ReadText(p);
        } catch (const std::exception& e) {
          r.error = e.what();
          // An empty error string means success to `done`, so an exception without text still
          // needs a message.
          if (r.error.empty()) r.error = "Cannot read " + p.string();
        }
        return r;
      },
      [done = std::move(done)](Read r) {
        if (done) done(std::move(r.text), std::move(r.error));
      },
      JobOptions{PathKey(p), "files"});
}

void Files::WriteTextAsync(JobRequester requester, const fs::path& p, std::string text, WriteDone done) {
  Jobs::Submit(
      std::move(requester),
      [p, text = std::move(text)](const CancelToken&) {
        std::string error;
        try {
          WriteAtomic(p, text);
        } catch (const std::exception& e) {
          error = e.what();
          if (error.empty()) error = "Cannot write " + p.string();
        }
        return error;
      },
      [done = std::move(done)](std::string error) {
        if (done) done(std::move(error));
      },
      JobOptions{PathKey(p), "files"});
}

void Files::WaitIdle() { Jobs::WaitIdle("files"); }

std::string Files::Extension(const fs::path& p) { return p.filename().extension().string(); }

std::string Files::FileName(const fs::path& p) { return p.filename().string(); }

std::string Files::FileNameWithoutExtension(const fs::path& p) { return p.filename().stem().string(); }

namespace {
const char* UnsafeReason(std::string_view name) {
  if (name.empty()) return "it is empty";
  if (name == ".") return "it is \".\"";
  // Refuses the two dots anywhere, so "a..b" is turned down as well.
  if (name.find("..") != std::string_view::npos) return "it contains \"..\"";
  if (name.size() > 255) return "it is longer than 255 bytes";
  for (char c : name) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed and count as
    // control characters, which would refuse UTF-8 names.
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') return "it contains a path separator";
    if (u == 0) return "it contains a NUL character";
    if (u < 0x20 || u == 0x7f) return "it contains a control character";
  }
  return nullptr;
}

// The name as it may be shown in a message: control characters escaped.
std::string Printable(std::string_view name) {
  std::string out;
  // The cut counts 80 input bytes; escapes can make the result longer, since a newline becomes the
  // four characters \x0a.
  for (char c : name.substr(0, 80)) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  if (name.size() > 80) out += "...";
  return out;
}
}  // namespace

bool Files::IsSafeName(std::string_view name) { return UnsafeReason(name) == nullptr; }

fs::path Files::SafeJoin(const fs::path& dir, std::string_view name) {
  // Throws FormatError, not FileError, for a refused name. The disk is not consulted.
  if (const char* why = UnsafeReason(name))
    throw FormatError("Refused file name \"" + Printable(name) + "\": " + why);
  return dir / fs::path(std::string(name));
}

namespace {
// The process a gallery temporary name carries (".tlv-<pid>-<n>.tmp"), or 0.
pid_t WriterOf(std::string_view name) {
  if (name.rfind(".tlv-", 0) != 0 || name.size() < 10 || name.substr(name.size() - 4) != ".tmp") return 0;
  pid_t pid = 0;
  for (size_t i = 5; i < name.size() && name[i] != '-'; ++i) {
    // The bound is tested before each multiplication, so the value stays at or below 1000000009
    // and fits a 32-bit pid_t. Any non-digit before the dash gives 0.
    if (name[i] < '0' || name[i] > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

// `name` ends with `mark` and then `digits` characters of [0-9a-f].
bool EndsWithMark(std::string_view name, std::string_view mark, size_t min_digits, size_t max_digits) {
  const size_t at = name.rfind(mark);
  // A mark at the very start is no match, as a temporary name needs a target name before it:
  // "a.json.tmp-00ff12ab" matches, ".tmp-00ff12ab" does not.
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view tail = name.substr(at + mark.size());
  if (tail.size() < min_digits || tail.size() > max_digits) return false;
  for (char c : tail)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool IsTemporaryName(std::string_view name) {
  return WriterOf(name) != 0 || EndsWithMark(name, kTempMark, 8, 8) || EndsWithMark(name, ".loading-", 1, 10) ||
         (name.size() > 9 && name.substr(name.size() - 9) == ".mp4.part");
}
}  // namespace

int Files::RemoveLeftoverTemporaries(const fs::path& dir, int quiet_seconds) {
  int removed = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  // A folder that is missing or cannot be opened sets ec, so the loop is skipped and 0 is
  // returned.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTemporaryName(name) || !it->is_regular_file(ec)) continue;
    bool stale;
    if (pid_t pid = WriterOf(name)) {
      // Signal 0 sends nothing and only tests whether the process exists. Just ESRCH proves that
      // the writer is gone; a refusal with EPERM means it still runs, so its file is kept.
      stale = pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
    } else {
      const auto written = it->last_write_time(ec);
      // These names carry no process id, so age decides: with quiet_seconds 60, a file written 61
      // seconds ago goes and one written 30 seconds ago stays. An unreadable time keeps the file.
      stale = !ec && now - written > std::chrono::seconds(quiet_seconds);
    }
    std::error_code rm;
    if (stale && fs::remove(it->path(), rm)) ++removed;
  }
  return removed;
}

// An empty function removes the hook.
void Files::SetBeforeRenameHookForTests(std::function<void(const fs::path& temp)> hook) {
  std::lock_guard lock(S().hook_mutex);
  S().before_rename = std::move(hook);
}

}  // namespace tv
