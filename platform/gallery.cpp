/*
 * Saves files into album folders under names no other file holds, and finds the pictures folder
 * those albums live in. A save resolves the folder and checks the names on the calling thread,
 * then leaves the rest to a worker job: write a temporary file in the destination folder, then
 * move it to the first free name. The result reaches the main thread through the job's completion,
 * or through MainQueue when the names are refused. The folder override is shared between threads
 * under a mutex.
 */
#include "platform/gallery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

#include "platform/context.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/log.h"
#include "platform/main_queue.h"

namespace tv {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Never-replacing writes

namespace {
// Together with the process id it keeps names distinct: threads draw different numbers, and other
// running processes have another id.
std::atomic<uint64_t> g_temp_counter{0};

std::string ErrnoText(const std::string& what, const fs::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}

// Creates a new temporary file in `dir` and lets `fill` write into its
// descriptor; returns its path. FileError on failure (nothing left behind).
template <typename Fill>
fs::path MakeTemp(const fs::path& dir, Fill fill) {
  for (;;) {
    fs::path tmp = dir / (".tlv-" + std::to_string(::getpid()) + "-" + std::to_string(++g_temp_counter) + ".tmp");
    // O_EXCL makes the open fail on a taken name instead of writing into that file; the loop then
    // tries the next number.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      throw FileError(ErrnoText("Cannot create", tmp));
    }
    try {
      fill(fd, tmp);
      // Synced before the file gets its final name, so that name does not appear ahead of the data
      // after a crash.
      if (::fsync(fd) != 0) throw FileError(ErrnoText("Cannot write", tmp));
    } catch (...) {
      ::close(fd);
      ::unlink(tmp.c_str());
      throw;
    }
    // Closed outside the try block, so the handler above cannot close the descriptor a second
    // time; close can still report a late write error.
    if (::close(fd) != 0) {
      ::unlink(tmp.c_str());
      throw FileError(ErrnoText("Cannot write", tmp));
    }
    return tmp;
  }
}

void WriteAll(int fd, const char* p, size_t n, const fs::path& tmp) {
  while (n > 0) {
    // write may take fewer bytes than offered: of 10 bytes it may accept 4, and the next round
    // offers the other 6.
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      throw FileError(ErrnoText("Cannot write", tmp));
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// Moves `tmp` to `target` unless `target` exists. True when moved.
bool MoveNoReplace(const fs::path& tmp, const fs::path& target) {
  // The kernel tests and renames in one step, so two savers after the same name cannot overwrite
  // each other.
  if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // These three codes mean the no-replace rename is not supported here and lead on to the hard
  // link; other codes are real failures.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) throw FileError(ErrnoText("Cannot create", target));
  // File systems without the no-replace rename: a hard link fails when taken.
  if (::link(tmp.c_str(), target.c_str()) == 0) {
    ::unlink(tmp.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  throw FileError(ErrnoText("Cannot create", target));
}

// Owns tmp from here on: it is either moved or deleted. The number goes before the last extension,
// so a taken "a.tar.gz" becomes "a.tar (1).gz".
fs::path PlaceUnique(const fs::path& tmp, const fs::path& dir, std::string_view file_name) {
  const fs::path name(file_name);
  const std::string stem = name.stem().string();
  const std::string ext = name.extension().string();
  try {
    for (int n = 0; n < 100000; ++n) {
      fs::path target = dir / (n == 0 ? std::string(file_name) : stem + " (" + std::to_string(n) + ")" + ext);
      if (MoveNoReplace(tmp, target)) return target;
    }
    throw FileError("Cannot find a free name for " + std::string(file_name) + " in " + dir.string());
  } catch (...) {
    ::unlink(tmp.c_str());
    throw;
  }
}

void CheckName(std::string_view file_name) {
  if (!Files::IsSafeName(file_name)) throw FormatError("\"" + std::string(file_name) + "\" is not a plain file name");
}
}  // namespace

fs::path WriteUniqueFile(const fs::path& dir, std::string_view file_name, std::string_view bytes) {
  // Checked before the folder is created, so a refused name leaves nothing on disk.
  CheckName(file_name);
  Files::CreateFolder(dir);
  // The temporary file sits in dir itself because neither a rename nor a hard link can cross file
  // systems.
  fs::path tmp = MakeTemp(dir, [&](int fd, const fs::path& t) { WriteAll(fd, bytes.data(), bytes.size(), t); });
  return PlaceUnique(tmp, dir, file_name);
}

fs::path CopyToUniqueFile(const fs::path& from, const fs::path& dir, std::string_view file_name) {
  CheckName(file_name);
  // Opened before the folder is created, so a source that cannot be opened does not leave a new
  // empty folder behind.
  int in = Files::OpenRegularFile(from);
  fs::path tmp;
  try {
    Files::CreateFolder(dir);
    tmp = MakeTemp(dir, [&](int fd, const fs::path& t) {
      std::vector<char> buf(1 << 20);
      for (;;) {
        ssize_t r = ::read(in, buf.data(), buf.size());
        if (r < 0) {
          if (errno == EINTR) continue;
          throw FileError(ErrnoText("Cannot read", from));
        }
        if (r == 0) break;
        WriteAll(fd, buf.data(), static_cast<size_t>(r), t);
      }
    });
  } catch (...) {
    ::close(in);
    throw;
  }
  ::close(in);
  return PlaceUnique(tmp, dir, file_name);
}

// ---------------------------------------------------------------------------
// Saving

namespace {

struct State {
  std::mutex dir_mutex;
  fs::path pictures_override;
};
State& S() { return PlatformContext::Current().Get<State>(); }

fs::path HomeDir() {
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) : fs::path("/tmp");
}

// XDG_PICTURES_DIR from user-dirs.dirs: a line XDG_PICTURES_DIR="$HOME/Pictures"
// or with an absolute path. "" when absent or unusable.
fs::path XdgPicturesDir() {
  fs::path config;
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c == '/')
    config = c;
  else
    config = HomeDir() / ".config";
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string v = line.substr(start + key.size());
    // The first matching line decides: a value without both quotes counts as unusable, and later
    // lines are not read.
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return {};
    v = v.substr(1, v.size() - 2);
    if (v.rfind("$HOME", 0) == 0) {
      std::string rest = v.substr(5);
      if (rest.empty() || rest == "/") return {};  // the home folder itself means "not set"
      if (rest.front() != '/') return {};
      // The leading slash is dropped because an absolute right side of path's / operator replaces
      // the left: "$HOME/Pictures" gives rest "/Pictures", joined as "Pictures".
      return HomeDir() / rest.substr(1);
    }
    if (!v.empty() && v.front() == '/') return v;
    return {};
  }
  return {};
}
}  // namespace

// ---------------------------------------------------------------------------
// Gallery

fs::path Gallery::PicturesDir() {
  {
    std::lock_guard lock(S().dir_mutex);
    if (!S().pictures_override.empty()) return S().pictures_override;
  }
  // Read anew on each call, outside the lock, which covers the override alone.
  fs::path xdg = XdgPicturesDir();
  return xdg.empty() ? HomeDir() / "Pictures" : xdg;
}

void Gallery::SetPicturesDir(fs::path dir) {
  std::lock_guard lock(S().dir_mutex);
  S().pictures_override = std::move(dir);
}

fs::path Gallery::AlbumDir(std::string_view album) {
  fs::path dir = PicturesDir();
  size_t pos = 0;
  // With <= an empty album or a trailing slash yields an empty part, which IsSafeName refuses;
  // "Gallery/TLV" gives "Gallery" at 0 and "TLV" at 8.
  while (pos <= album.size()) {
    size_t slash = album.find('/', pos);
    std::string_view part = album.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    if (!Files::IsSafeName(part)) throw FormatError("album \"" + std::string(album) + "\" is not a plain folder path");
    dir /= std::string(part);
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  return dir;
}

namespace {
void Finish(const Gallery::SaveDone& done, bool ok, std::string path) {
  if (!done) return;
  MainQueue::Post([done, ok, path = std::move(path)] { done(ok, path); });
}

bool IsJpegName(std::string_view name) {
  std::string ext = fs::path(name).extension().string();
  // tolower is undefined for negative char values, hence the unsigned char parameter.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".jpg" || ext == ".jpeg";
}

// Checks the album and the file name, then runs write(dir, name) on the
// worker; done hears the saved path, or the failure.
template <class Write>
void SaveOnWorker(std::string_view album, std::string_view file_name, const Gallery::SaveDone& done, Write write) {
  fs::path dir;
  try {
    // Resolved before the job is queued, so a later SetPicturesDir does not move this save.
    dir = Gallery::AlbumDir(album);
    CheckName(file_name);
  } catch (const std::exception& e) {
    Log::Error(std::string("Gallery: ") + e.what());
    Finish(done, false, "");
    return;
  }
  struct Saved {
    bool ok = false;
    std::string path;
  };
  Jobs::Submit(
      nullptr,
      [dir, name = std::string(file_name), write = std::move(write)](const CancelToken&) {
        Saved r;
        try {
          r.path = write(dir, name).string();
          r.ok = true;
        } catch (const std::exception& e) {
          Log::Error(std::string("Gallery: cannot save ") + name + ": " + e.what());
        }
        return r;
      },
      [done](Saved r) {
        if (done) done(r.ok, r.path);
      },
      JobOptions{"gallery", "gallery"});
}
}  // namespace

void Gallery::SaveImageToGallery(const Image& image, std::string_view album, std::string_view file_name,
                                 SaveDone done) {
  SaveOnWorker(album, file_name, done, [image](const fs::path& dir, const std::string& name) {
    // A name with any extension other than .jpg or .jpeg, or with none, is written as PNG.
    std::vector<uint8_t> bytes = IsJpegName(name) ? EncodeJpeg(image, 90) : EncodePng(image);
    return WriteUniqueFile(dir, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  });
}

void Gallery::SaveVideoToGallery(const fs::path& source, std::string_view album, std::string_view file_name,
                                 SaveDone done) {
  // Only the path is captured, so the source must stay in place until the job has copied it.
  SaveOnWorker(album, file_name, done, [source](const fs::path& dir, const std::string& name) {
    return CopyToUniqueFile(source, dir, name);
  });
}

Permission Gallery::PickImage(FilePicker::PickDone done, std::string_view title, std::string_view mime) {
  // PickFile takes the type before the title, the reverse of this method.
  return FilePicker::PickFile(std::move(done), mime.empty() ? "image/*" : mime, title);
}

GalleryImage Gallery::LoadImageAtPath(const fs::path& path, const ImageLoadOptions& options) {
  GalleryImage out;
  out.options = options;
  ImageLimits limits = ImageLimits::Default();
  if (options.max_size > 0) limits.fit_side = options.max_size;
  out.image = LoadImageFile(path, limits);
  return out;
}

// The same word as in SaveOnWorker's JobOptions; direct calls of WriteUniqueFile are not waited
// for.
void Gallery::WaitIdle() { Jobs::WaitIdle("gallery"); }

}  // namespace tv
