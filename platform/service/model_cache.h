#pragma once
// The cache of downloaded models: at most N entries, keyed by model id and
// model version, the least recently used dropped first. Each entry is
// encrypted and authenticated (libsodium's XChaCha20-Poly1305 secret stream,
// bound to its model id and version) with a key derived from a random
// per-install key (kept owner-only beside the entries) and the app's cache
// password. An entry that was changed, cut short or made with another key is
// refused and removed, so the model is downloaded again.
//
// Safe to use from any thread; calls are serialised.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv::service {

class ModelCache {
public:
  // Opens (or creates, owner-only) the cache in `dir`. FileError when the
  // folder or key cannot be made.
  ModelCache(std::filesystem::path dir, std::string_view password, int max_entries);
  ~ModelCache();
  ModelCache(const ModelCache&) = delete;
  ModelCache& operator=(const ModelCache&) = delete;

  // "service/models" in the app's persistent folder.
  static std::filesystem::path DefaultDir();

  // The model's bytes when cached and intact; marks the entry most recently used.
  std::optional<std::vector<uint8_t>> Find(const std::string& model_id, const std::string& version_id);
  // Stores (or replaces) an entry, then drops the least recently used beyond
  // the limit. Failures end in an error line; the cache stays usable.
  void Store(const std::string& model_id, const std::string& version_id, std::span<const uint8_t> bytes);
  bool Contains(const std::string& model_id, const std::string& version_id) const;
  // (model id, version id), most recently used first.
  std::vector<std::pair<std::string, std::string>> Entries() const;
  // Where an entry's file is (whether or not it exists).
  std::filesystem::path EntryPath(const std::string& model_id, const std::string& version_id) const;
  int MaxEntries() const { return max_entries_; }

  // Largest model accepted.
  static constexpr uint64_t kMaxModelBytes = 512ull << 20;

private:
  struct Entry {
    std::string model;
    std::string version;
    std::string file;
    uint64_t used = 0;
  };
  void LoadIndex();
  void SaveIndex();
  void RemoveEntry(size_t i);
  std::string FileName(const std::string& model_id, const std::string& version_id) const;

  std::filesystem::path dir_;
  int max_entries_;
  std::vector<uint8_t> key_;
  std::vector<Entry> entries_;
  uint64_t clock_ = 0;
  mutable std::mutex mutex_;
};

}  // namespace tv::service
