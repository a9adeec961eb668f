#pragma once
// Web pictures on a raw image: from the scene's in-memory texture cache, or
// downloaded (no credentials) and then cached. A new load on a LoadImage
// supersedes the one running, and a load ends with its object.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/render/texture.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/service/records.h"
#include "platform/ui.h"
#include "browser/views/views.h"

namespace tv::service {
class HttpDriver;
class WebImageDownloader;
}  // namespace tv::service

namespace tv::browser {

class LoadImageFitter : public Component {
public:
  virtual void Fit(RawImage& image, const std::shared_ptr<Texture>& texture) = 0;
};

struct LoadImageCache {
  // Order of last access: a later access has a larger stamp.
  uint64_t LastAccessTime = 0;
  std::shared_ptr<tv::Texture> Texture;
};

// The scene's picture cache (Scene::Service): textures by URL. Dropped
// textures are only released here; views that show one keep it.
class LoadImageCacheStorage {
public:
  static constexpr size_t MaxCashedSize = 100;
  static constexpr size_t ReduceCacheCount = 90;

  static LoadImageCacheStorage& Instance();  // the current scene's

  // The cached texture (its access refreshed), none when not cached.
  std::shared_ptr<Texture> Load(const std::string& url);
  // At MaxCashedSize entries or more, first keeps the ReduceCacheCount most
  // recently used; then stores or refreshes the entry.
  void Save(const std::string& url, std::shared_ptr<Texture> texture);
  size_t Count() const { return _cache.size(); }
  bool Contains(const std::string& url) const { return _cache.count(url) > 0; }

private:
  std::map<std::string, LoadImageCache> _cache;
  uint64_t _clock = 0;
};

// The scene's web picture downloads (Scene::Service), on a driver of their own.
class WebTextures {
public:
  WebTextures();
  ~WebTextures();
  static WebTextures& Instance();  // the current scene's
  service::WebImageDownloader& Downloader() { return *downloader_; }

private:
  std::shared_ptr<service::HttpDriver> driver_;
  std::unique_ptr<service::WebImageDownloader> downloader_;
};

class LoadImage final : public BaseView {
public:
  Ref<RawImage> _rawImage;
  Ref<LoadImageFitter> _fitter;

  // Starts LoadWebImage; none stops the running load and shows nothing new.
  void Load(const service::WebImage* image);
  void Load(const service::WebImage& image) { Load(&image); }
  void Load(std::shared_ptr<Texture> texture);
  // Whether a load is under way.
  bool Loading() const { return _routine != 0 && IsRoutineRunning(_routine); }

private:
  Routine LoadWebImage(service::WebImage image);
  RoutineId _routine = 0;
};

}  // namespace tv::browser
