/*
 * Holds typed preferences in a sorted in-memory map and mirrors them to one JSON file. Public
 * calls take the store's mutex, and those that read or change values first run LoadLocked, which
 * reads the file once. Changes mark the store dirty and, under write-through, rewrite the whole
 * file before returning. The helpers that take a Store expect the mutex to be held already; it is
 * not recursive, so they must not call back into Prefs.
 */
#include "platform/prefs.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "platform/context.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/numbers.h"

namespace tv {
namespace {

constexpr const char* kFileName = "prefs.json";
constexpr uint64_t kMaxFileBytes = 64ull << 20;

using Value = std::variant<int, float, std::string>;

struct Store {
  std::mutex m;
  std::optional<fs::path> folder;  // empty: the persistent folder
  // Set as soon as a load starts, even one that fails, so a bad file is handled once and not on
  // every call.
  bool loaded = false;
  bool dirty = false;
  // Set when the file exists but could neither be read nor moved aside:
  // writing would destroy it, so nothing is written.
  bool frozen = false;
  // Survives Reload and UseFolder, which reset only what belongs to the file.
  bool write_through = true;
  // The transparent comparator lets find() take a string_view without building a string; the map's
  // order is the order Keys() returns.
  std::map<std::string, Value, std::less<>> values;
};

// Looked up in the current context on each call, so no reference is kept across a change of
// context.
Store& S() { return PlatformContext::Current().Get<Store>(); }

fs::path FolderLocked(Store& s) { return s.folder ? *s.folder : Files::PersistentDir(); }

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Renames the damaged file aside; returns the new path, or empty on failure.
fs::path MoveAside(const fs::path& file) {
  // The stamp has a resolution of one second, so a second damaged file within that second gets the
  // suffix "-1", the next "-2".
  std::string base = file.string() + ".damaged-" + UtcStamp();
  for (int i = 0; i < 1000; ++i) {
    fs::path aside = i == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(i));
    std::error_code ec;
    // A POSIX rename replaces an existing target, so a taken name must be skipped or an earlier
    // damaged copy would be lost.
    if (fs::exists(aside, ec)) continue;
    fs::rename(file, aside, ec);
    if (ec) {
      Log::Error("Cannot move the damaged preferences file " + file.string() + " aside: " + ec.message());
      return {};
    }
    return aside;
  }
  return {};
}

// Clears temporaries left beside the file by interrupted writes. Errors are ignored: with no
// folder yet, the loop simply does not run.
void RemoveStaleTemporaries(const fs::path& file) {
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (Files::IsTemporarySibling(file, it->path())) {
      std::error_code rm;
      fs::remove(it->path(), rm);
    }
  }
}

// The JSON form decides the type: 3 loads as an int, 3.0 as a float. Booleans, null, arrays and
// objects give nullopt, which the loader counts as damage.
std::optional<Value> ToValue(const Json& j) {
  if (j.is_number_integer()) {
    // An integer that does not fit is rejected, not turned into a float, since that would silently
    // change the key's type.
    std::optional<int> i = CheckedNumber<int>(j);
    if (!i) return std::nullopt;
    return Value(*i);
  }
  if (j.is_number_float()) {
    try {
      float f = 0;
      FromJsonValue(j, f);
      return Value(f);
    } catch (const FormatError&) {
      return std::nullopt;
    }
  }
  if (j.is_string()) return Value(j.get<std::string>());
  return std::nullopt;
}

// Declared early because LoadLocked saves the entries it rescues from a damaged file.
bool SaveLocked(Store& s);

void LoadLocked(Store& s) {
  if (s.loaded) return;
  s.loaded = true;
  s.dirty = false;
  s.frozen = false;
  s.values.clear();

  fs::path file;
  try {
    file = FolderLocked(s) / kFileName;
  } catch (const PlatformError& e) {
    Log::Error(std::string("Preferences unavailable: ") + e.what());
    // Without a folder the store still works in memory, but SaveLocked refuses to write until a
    // later load clears the flag.
    s.frozen = true;
    return;
  }
  RemoveStaleTemporaries(file);
  // A missing file is a normal first start: the store is empty and clean, and no file is created
  // until something changes.
  if (!Files::Exists(file)) return;

  std::string reason;
  Json doc;
  try {
    auto bytes = Files::ReadBytes(file, kMaxFileBytes);
    doc = ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!doc.is_object()) reason = "the file does not hold a JSON object";
  } catch (const PlatformError& e) {
    reason = e.what();
  }

  // Counts unusable entries. With {"a": 1, "b": true, "c": "x"}, bad is 1: "a" and "c" stay, the
  // file is moved aside and a new one is written with those two.
  size_t bad = 0;
  if (reason.empty()) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (auto v = ToValue(it.value()))
        s.values.emplace(it.key(), std::move(*v));
      else
        ++bad;
    }
    if (bad == 0) return;
    reason = std::to_string(bad) + " entr" + (bad == 1 ? "y holds" : "ies hold") + " no integer, float or string";
  }

  // Must come before any save, which would otherwise replace the only copy of the damaged file.
  fs::path aside = MoveAside(file);
  if (aside.empty()) {
    // Keep the file untouched rather than write over it.
    s.values.clear();
    s.frozen = true;
    Log::Error("Preferences file " + file.string() + " is damaged (" + reason +
               "); it is left in place and preferences will not be saved");
    return;
  }
  if (bad == 0) {
    Log::Error("Preferences file " + file.string() + " is damaged (" + reason + "); kept as " + aside.string() +
               ", starting with empty preferences");
  } else {
    Log::Error("Preferences file " + file.string() + " is damaged (" + reason + "); kept as " + aside.string() +
               ", keeping the " + std::to_string(s.values.size()) + " readable entries");
    // The entries went straight into the map without Set, so the flag is raised here or SaveLocked
    // would return early. This save happens even with write-through off.
    s.dirty = true;
    SaveLocked(s);
  }
}

// Writes the whole map, not just the changed keys. A clean store returns true without touching the
// disk.
bool SaveLocked(Store& s) {
  if (!s.dirty) return true;
  if (s.frozen) return false;
  try {
    fs::path folder = FolderLocked(s);
    Files::CreateFolder(folder);
    Json doc = Json::object();
    for (const auto& [key, value] : s.values) {
      if (const int* i = std::get_if<int>(&value))
        doc[key] = *i;
      else if (const float* f = std::get_if<float>(&value))
        doc[key] = JsonFromFloat(*f);
      else
        doc[key] = std::get<std::string>(value);
    }
    Files::WriteAtomic(folder / kFileName, DumpJson(doc));
    // Cleared only after the write succeeded; after a failure the flag stays up and the next Set
    // or Save tries again.
    s.dirty = false;
    return true;
  } catch (const PlatformError& e) {
    Log::Error(std::string("Cannot save preferences: ") + e.what());
    return false;
  }
}

// A value of another type under the same key is replaced, type included.
template <typename T>
void Set(std::string_view key, T value) {
  Store& s = S();
  std::lock_guard lock(s.m);
  LoadLocked(s);
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    // An unchanged value costs no write, unless earlier changes are still unsaved; then setting it
    // again also retries the save.
    if (const T* old = std::get_if<T>(&it->second); old && *old == value && !s.dirty) return;
    it->second = std::move(value);
  } else {
    s.values.emplace(std::string(key), std::move(value));
  }
  s.dirty = true;
  if (s.write_through) SaveLocked(s);
}

// Returns a copy, so the result stays valid once the lock is released. No conversion takes place:
// an int 3 read as a float gives nullopt.
template <typename T>
std::optional<T> Get(std::string_view key) {
  Store& s = S();
  std::lock_guard lock(s.m);
  LoadLocked(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return std::nullopt;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

}  // namespace

// Ignores the type, so it can be true for a key whose GetInt still returns the default.
bool Prefs::HasKey(std::string_view key) {
  Store& s = S();
  std::lock_guard lock(s.m);
  LoadLocked(s);
  return s.values.find(key) != s.values.end();
}

int Prefs::GetInt(std::string_view key, int default_value) { return Get<int>(key).value_or(default_value); }

float Prefs::GetFloat(std::string_view key, float default_value) { return Get<float>(key).value_or(default_value); }

std::string Prefs::GetString(std::string_view key, std::string_view default_value) {
  if (auto v = Get<std::string>(key)) return *v;
  return std::string(default_value);
}

void Prefs::SetInt(std::string_view key, int value) { Set<int>(key, value); }

void Prefs::SetFloat(std::string_view key, float value) {
  // Checked before the store is touched, so a refused value leaves the previous one in place.
  if (!std::isfinite(value)) {
    Log::Error("Preference \"" + std::string(key) + "\" not stored: the number is not finite");
    return;
  }
  Set<float>(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (!IsValidUtf8(value)) {
    Log::Error("Preference \"" + std::string(key) + "\" not stored: the text is not valid UTF-8");
    return;
  }
  Set<std::string>(key, std::string(value));
}

void Prefs::DeleteKey(std::string_view key) {
  Store& s = S();
  std::lock_guard lock(s.m);
  LoadLocked(s);
  auto it = s.values.find(key);
  // Deleting an absent key changes nothing and triggers no write.
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
  if (s.write_through) SaveLocked(s);
}

void Prefs::DeleteAll() {
  Store& s = S();
  std::lock_guard lock(s.m);
  LoadLocked(s);
  s.values.clear();
  // Raised even if the map was already empty; the save then writes an empty object and does not
  // remove the file.
  s.dirty = true;
  if (s.write_through) SaveLocked(s);
}

bool Prefs::Save() {
  Store& s = S();
  std::lock_guard lock(s.m);
  LoadLocked(s);
  return SaveLocked(s);
}

void Prefs::SetWriteThrough(bool on) {
  Store& s = S();
  std::lock_guard lock(s.m);
  s.write_through = on;
  // Flushes changes gathered while write-through was off. Before the first load there can be none.
  if (on && s.loaded) SaveLocked(s);
}

bool Prefs::WriteThrough() {
  Store& s = S();
  std::lock_guard lock(s.m);
  return s.write_through;
}

std::vector<std::string> Prefs::Keys() {
  Store& s = S();
  std::lock_guard lock(s.m);
  LoadLocked(s);
  std::vector<std::string> keys;
  for (const auto& kv : s.values) keys.push_back(kv.first);
  return keys;
}

void Prefs::Reload() {
  Store& s = S();
  std::lock_guard lock(s.m);
  // Enough to drop everything: LoadLocked then clears the map and the dirty and frozen flags
  // itself.
  s.loaded = false;
  LoadLocked(s);
}

// Touches no file. The frozen flag may keep its old value here, because the next load resets it
// before any save can run.
void Prefs::UseFolder(const std::filesystem::path& dir) {
  Store& s = S();
  std::lock_guard lock(s.m);
  s.folder = dir.empty() ? std::nullopt : std::optional<fs::path>(dir);
  s.loaded = false;
  s.values.clear();
  s.dirty = false;
}

// Does not load the store. An error from the folder lookup reaches the caller here, whereas
// LoadLocked catches and logs it.
std::filesystem::path Prefs::FilePath() {
  Store& s = S();
  std::lock_guard lock(s.m);
  return FolderLocked(s) / kFileName;
}

}  // namespace tv
