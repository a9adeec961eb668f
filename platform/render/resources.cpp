/*
 * Turns resource paths into textures, looking first in a cache keyed by the path as given and then
 * on disk under the root folder. The root and cache are shared by the whole process and guarded by
 * one mutex, which is released while a file is read and decoded.
 */
#include "platform/render/resources.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/log.h"

namespace tv {

namespace {
struct State {
  std::mutex mutex;
  std::filesystem::path root = TOLVANE_DEFAULT_ASSETS_DIR;
  std::unordered_map<std::string, std::shared_ptr<Texture2D>> cache;
};
State& S() {
  static State s;
  return s;
}

// Resource paths stay inside the root: relative, no "..".
bool SafeRelative(const std::filesystem::path& p) {
  // On Windows a path such as "C:x" has a root name without being absolute, hence the separate
  // tests.
  if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

std::filesystem::path Resources::Root() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().root;
}

void Resources::SetRoot(std::filesystem::path root) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().root = std::move(root);
  // Cached keys were resolved against the old root and could name other files under the new one.
  S().cache.clear();
}

void Resources::ClearCache() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().cache.clear();
}

std::shared_ptr<Texture2D> Resources::LoadTexture(std::string_view path) {
  std::string key(path);
  std::filesystem::path rel(key);
  if (!SafeRelative(rel)) {
    Log::Error("resource path refused: " + key);
    return nullptr;
  }
  std::filesystem::path root;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto it = S().cache.find(key);
    // A texture destroyed by a user is still in the map, so it is loaded again here.
    if (it != S().cache.end() && it->second && it->second->IsAlive()) return it->second;
    root = S().root;
  }
  std::vector<std::filesystem::path> candidates;
  if (rel.has_extension()) {
    candidates.push_back(root / rel);
  } else {
    for (const char* ext : {".png", ".jpg", ".jpeg"}) candidates.push_back(root / (key + ext));
  }
  // The first existing file decides: a broken .png gives null even if a .jpg is there too.
  for (const auto& file : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    try {
      auto t = Texture2D::FromFile(file);
      t->SetName(rel.filename().string());
      std::lock_guard<std::mutex> lock(S().mutex);
      S().cache[key] = t;
      return t;
    } catch (const PlatformError& e) {
      Log::Error("resource '" + key + "' is not a picture: " + e.what());
      return nullptr;
    }
  }
  return nullptr;
}

}  // namespace tv
