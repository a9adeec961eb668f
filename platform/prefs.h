#pragma once
// The preferences store: typed key-value pairs (integers, floats, strings)
// kept as one JSON object in "prefs.json" in the persistent folder.
//
// The file is read on first use. By default every change is written through
// at once (to a temporary name, then renamed over the file), so a change is
// on disk when the setter returns; with write-through off, Save() writes.
// A damaged file is renamed to "prefs.json.damaged-<UTC time>", never
// deleted, and the store starts empty (entries that could still be read are
// kept) with an error line in the log. Reads are typed: reading a key of
// another type gives the default. Failures to write end in an error line;
// the in-memory value stays and the next write tries again.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Prefs {
public:
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int default_value = 0);
  static float GetFloat(std::string_view key, float default_value = 0.0f);
  static std::string GetString(std::string_view key, std::string_view default_value = {});

  static void SetInt(std::string_view key, int value);
  // A non-finite value is refused with an error line (JSON cannot hold it).
  static void SetFloat(std::string_view key, float value);
  // Text that is not UTF-8 is refused with an error line.
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes unsaved changes; true when the file now holds the store.
  static bool Save();
  static void SetWriteThrough(bool on);
  static bool WriteThrough();

  // The keys present, sorted.
  static std::vector<std::string> Keys();

  // Forgets the in-memory store (unsaved changes are dropped, as at a crash)
  // and reads the file again, as a restart does.
  static void Reload();
  // Keeps the file in `dir` from now on (empty: Files::PersistentDir()) and
  // forgets the in-memory store; the next use reads the file there.
  static void UseFolder(const std::filesystem::path& dir);
  static std::filesystem::path FilePath();
};

}  // namespace tv
