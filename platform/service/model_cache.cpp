/*
 * Keeps models encrypted on disk, with an index that decides which to drop first. The constructor
 * derives the key from a random install key and the app's password, then loads the index. Store
 * writes a model as a stream of authenticated chunks, and Find reads it back, dropping an entry
 * that fails to decrypt. Both raise a shared use counter, and the entry with the lowest count is
 * evicted first. Contains, Entries, Find and Store lock `mutex_`; LoadIndex, SaveIndex and
 * RemoveEntry take no lock themselves.
 */
#include "platform/service/model_cache.h"

#include <sodium.h>

#include <algorithm>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/service/account_file.h"

namespace tv::service {
namespace {

constexpr char kMagic[] = {'T', 'V', 'M', 'C', 1};
constexpr size_t kChunk = 64 * 1024;
// A file is kMagic, the stream header, then chunks of up to 64 KiB, each grown by its
// authentication bytes. With 5 bytes of magic, a 24-byte header and 17 bytes per chunk, a model of
// 100000 bytes makes two chunks and 29 + 100000 + 34 = 100063 bytes on disk.
constexpr size_t kCipherChunk = kChunk + crypto_secretstream_xchacha20poly1305_ABYTES;
constexpr size_t kHeader = sizeof kMagic + crypto_secretstream_xchacha20poly1305_HEADERBYTES;

struct IndexEntry {
  std::string model;
  std::string version;
  std::string file;
  uint64_t used = 0;
};
TV_JSON_FIELDS(IndexEntry, model, version, file, used)
struct IndexFile {
  std::vector<IndexEntry> entries;
};
TV_JSON_FIELDS(IndexFile, entries)

std::string Hex(const unsigned char* data, size_t n) {
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, n);
  out.pop_back();
  return out;
}

// Authenticated with each chunk but not stored in the model's file, so one entry's file put in
// place of another's fails to decrypt.
std::string AdditionalData(const std::string& model, const std::string& version) {
  return "tolvane model\n" + model + "\n" + version;
}

// A key file that can't be read or has the wrong size is replaced by a new random key. Entries
// made with the old key are then useless, and LoadIndex discards them.
std::vector<uint8_t> InstallKey(const std::filesystem::path& path) {
  if (Files::Exists(path)) {
    try {
      auto key = Files::ReadBytes(path, 1024);
      if (key.size() == crypto_secretstream_xchacha20poly1305_KEYBYTES) return key;
    } catch (const FileError&) {
    }
    Log::Error("The model cache key " + path.string() + " is damaged; the cache starts again.");
  }
  std::vector<uint8_t> key(crypto_secretstream_xchacha20poly1305_KEYBYTES);
  randombytes_buf(key.data(), key.size());
  Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(key.data()), key.size()),
                     FileAccess::OwnerOnly);
  return key;
}

}  // namespace

std::filesystem::path ModelCache::DefaultDir() { return Files::PersistentDir() / "service" / "models"; }

ModelCache::ModelCache(std::filesystem::path dir, std::string_view password, int max_entries)
    : dir_(std::move(dir)), max_entries_(std::max(1, max_entries)) {
  if (sodium_init() < 0) throw PlatformError("The cryptography library could not start");
  CreatePrivateFolder(dir_);
  std::vector<uint8_t> install = InstallKey(dir_ / "cache.key");
  // The entries' key: the install key, mixed with the app's password.
  std::string context = "tolvane model cache\n" + std::string(password);
  key_.resize(crypto_secretstream_xchacha20poly1305_KEYBYTES);
  // A keyed hash, so another password or install key gives another `key_`. It must be ready before
  // LoadIndex, which recomputes file names with it.
  crypto_generichash(key_.data(), key_.size(), reinterpret_cast<const unsigned char*>(context.data()), context.size(),
                     install.data(), install.size());
  sodium_memzero(install.data(), install.size());
  LoadIndex();
}

ModelCache::~ModelCache() { sodium_memzero(key_.data(), key_.size()); }

// The same model and version give the same name while the key lasts, so storing them again
// replaces the file. The 16 hash bytes become 32 hex digits.
std::string ModelCache::FileName(const std::string& model_id, const std::string& version_id) const {
  std::string ad = AdditionalData(model_id, version_id);
  unsigned char hash[16];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(ad.data()), ad.size(), key_.data(),
                     key_.size());
  return Hex(hash, sizeof hash) + ".vrmc";
}

std::filesystem::path ModelCache::EntryPath(const std::string& model_id, const std::string& version_id) const {
  return dir_ / FileName(model_id, version_id);
}

void ModelCache::LoadIndex() {
  entries_.clear();
  std::filesystem::path index = dir_ / "index.json";
  if (Files::Exists(index)) {
    try {
      auto f = FromJson<IndexFile>(Files::ReadText(index));
      for (auto& e : f.entries) {
        if (e.file != FileName(e.model, e.version)) continue;  // made with another key
        entries_.push_back({e.model, e.version, e.file, e.used});
        // Resuming from the highest stored count ranks new uses above the loaded ones.
        clock_ = std::max(clock_, e.used);
      }
    } catch (const std::exception&) {
      Log::Error("The model cache index " + index.string() + " is damaged; the cache starts again.");
    }
  }
  // Files no entry names are leftovers of an earlier key or an interrupted write.
  std::error_code ec;
  for (const auto& f : std::filesystem::directory_iterator(dir_, ec)) {
    std::string name = f.path().filename().string();
    bool named = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file == name; });
    if (!named && name != "cache.key" && name != "index.json") std::filesystem::remove(f.path(), ec);
  }
  while (static_cast<int>(entries_.size()) > max_entries_) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.used < b.used; });
    RemoveEntry(static_cast<size_t>(oldest - entries_.begin()));
  }
}

// A failure is only logged: the entries in memory stay usable, and the next save writes the whole
// index again.
void ModelCache::SaveIndex() {
  IndexFile f;
  for (const auto& e : entries_) f.entries.push_back({e.model, e.version, e.file, e.used});
  try {
    Files::WriteAtomic(dir_ / "index.json", ToJson(f), FileAccess::OwnerOnly);
  } catch (const std::exception& e) {
    Log::Error(std::string("Could not write the model cache index: ") + e.what());
  }
}

// Later entries shift down, so indexes and iterators taken before the call no longer hold. Saving
// the index is left to the caller.
void ModelCache::RemoveEntry(size_t i) {
  std::error_code ec;
  std::filesystem::remove(dir_ / entries_[i].file, ec);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
}

// Looks only at the index, so Find can still return nothing when the file turns out to be damaged.
bool ModelCache::Contains(const std::string& model_id, const std::string& version_id) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.model == model_id && e.version == version_id; });
}

std::vector<std::pair<std::string, std::string>> ModelCache::Entries() const {
  std::lock_guard lock(mutex_);
  std::vector<Entry> sorted = entries_;
  std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.used > b.used; });
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : sorted) out.emplace_back(e.model, e.version);
  return out;
}

// Anything short of a complete, verified stream removes the entry and returns nothing, so partial
// data is never handed out. A hit also saves the index, which lets the eviction order outlast a
// restart.
std::optional<std::vector<uint8_t>> ModelCache::Find(const std::string& model_id, const std::string& version_id) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.model == model_id && e.version == version_id; });
  if (it == entries_.end()) return std::nullopt;
  size_t index = static_cast<size_t>(it - entries_.begin());
  std::filesystem::path path = dir_ / it->file;
  std::string ad = AdditionalData(model_id, version_id);
  std::vector<uint8_t> plain;
  bool ok = false;
  try {
    uint64_t max = kHeader + kMaxModelBytes + (kMaxModelBytes / kChunk + 1) * crypto_secretstream_xchacha20poly1305_ABYTES;
    std::vector<uint8_t> file = Files::ReadBytes(path, max);
    // The smallest valid file holds an empty model, 29 + 17 = 46 bytes. The size test also ensures
    // the header is there before init_pull reads it.
    if (file.size() >= kHeader + crypto_secretstream_xchacha20poly1305_ABYTES &&
        std::equal(std::begin(kMagic), std::end(kMagic), file.begin())) {
      crypto_secretstream_xchacha20poly1305_state st;
      if (crypto_secretstream_xchacha20poly1305_init_pull(&st, file.data() + sizeof kMagic, key_.data()) == 0) {
        size_t pos = kHeader;
        plain.reserve(file.size());
        std::vector<uint8_t> chunk(kChunk);
        while (pos < file.size()) {
          // The split has to match Store's, where every chunk but the last fills kCipherChunk.
          size_t len = std::min(kCipherChunk, file.size() - pos);
          unsigned long long out_len = 0;
          unsigned char tag = 0;
          // Fails if the key, the model or version, the chunk order or any byte differs.
          if (crypto_secretstream_xchacha20poly1305_pull(&st, chunk.data(), &out_len, &tag, file.data() + pos, len,
                                                         reinterpret_cast<const unsigned char*>(ad.data()),
                                                         ad.size()) != 0)
            break;
          plain.insert(plain.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(out_len));
          pos += len;
          if (tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) {
            // The final tag must end exactly at the end of the file. A file cut at a chunk
            // boundary never shows this tag, so `ok` stays false.
            ok = pos == file.size();
            break;
          }
        }
      }
    }
  } catch (const FileError&) {
  }
  if (!ok) {
    Log::Error("A cached VRoid Hub model was damaged or changed; it will be downloaded again.");
    RemoveEntry(index);
    SaveIndex();
    return std::nullopt;
  }
  entries_[index].used = ++clock_;
  SaveIndex();
  return plain;
}

void ModelCache::Store(const std::string& model_id, const std::string& version_id, std::span<const uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  if (bytes.size() > kMaxModelBytes) return;
  std::string file = FileName(model_id, version_id);
  std::string ad = AdditionalData(model_id, version_id);
  std::string out(kMagic, sizeof kMagic);
  // Can be slightly too big: 131072 bytes make two chunks but get room for three tags, and the
  // resize after the loop cuts the spare 17 bytes.
  out.resize(kHeader + bytes.size() + (bytes.size() / kChunk + 1) * crypto_secretstream_xchacha20poly1305_ABYTES);
  crypto_secretstream_xchacha20poly1305_state st;
  crypto_secretstream_xchacha20poly1305_init_push(&st, reinterpret_cast<unsigned char*>(out.data()) + sizeof kMagic,
                                                  key_.data());
  size_t pos = kHeader;
  size_t offset = 0;
  // A do-while, so that an empty model still gets one chunk with the final tag, which Find
  // requires.
  do {
    size_t len = std::min(kChunk, bytes.size() - offset);
    bool last = offset + len == bytes.size();
    unsigned long long written = 0;
    crypto_secretstream_xchacha20poly1305_push(
        &st, reinterpret_cast<unsigned char*>(out.data()) + pos, &written, bytes.data() + offset, len,
        reinterpret_cast<const unsigned char*>(ad.data()), ad.size(),
        last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
    pos += static_cast<size_t>(written);
    offset += len;
  } while (offset < bytes.size());
  out.resize(pos);
  try {
    // The file is written before the index names it. If the program stops in between, LoadIndex
    // removes the unnamed file at the next start.
    Files::WriteAtomic(dir_ / file, out, FileAccess::OwnerOnly);
  } catch (const std::exception& e) {
    Log::Error(std::string("Could not cache the VRoid Hub model: ") + e.what());
    return;
  }
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file == file; });
  if (it == entries_.end()) {
    entries_.push_back({model_id, version_id, file, ++clock_});
  } else {
    it->used = ++clock_;
  }
  // The entry just stored has the highest count and the limit is at least 1, so it is not the one
  // evicted. With a limit of 2 and counts 5, 7 and 8, the entry with 5 goes.
  while (static_cast<int>(entries_.size()) > max_entries_) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.used < b.used; });
    RemoveEntry(static_cast<size_t>(oldest - entries_.begin()));
  }
  SaveIndex();
}

}  // namespace tv::service
