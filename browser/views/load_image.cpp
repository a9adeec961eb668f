/*
 * Puts web pictures on raw images, taking them from a texture cache or a download. LoadImage runs
 * at most one LoadWebImage routine: it looks in the cache, otherwise requests the picture, waits
 * frame by frame, then shows and caches the texture. Cache and downloader are services of the
 * scene, so its LoadImage objects share them.
 */
#include "browser/views/load_image.h"

#include <algorithm>
#include <vector>

#include "platform/service/http.h"
#include "platform/service/web_image.h"

namespace tv::browser {

LoadImageCacheStorage& LoadImageCacheStorage::Instance() { return Scene::Current()->Service<LoadImageCacheStorage>(); }

std::shared_ptr<Texture> LoadImageCacheStorage::Load(const std::string& url) {
  auto it = _cache.find(url);
  if (it == _cache.end()) return nullptr;
  it->second.LastAccessTime = ++_clock;
  return it->second.Texture;
}

void LoadImageCacheStorage::Save(const std::string& url, std::shared_ptr<Texture> texture) {
  // At 100 entries the list is sorted newest first and indexes 90 to 99 are erased; a new URL then
  // makes 91. The check also runs when the URL is already cached.
  if (_cache.size() >= MaxCashedSize) {
    std::vector<std::pair<uint64_t, std::string>> byUse;
    for (const auto& [u, entry] : _cache) byUse.emplace_back(entry.LastAccessTime, u);
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = ReduceCacheCount; i < byUse.size(); ++i) _cache.erase(byUse[i].second);
  }
  LoadImageCache& entry = _cache[url];
  entry.Texture = std::move(texture);
  entry.LastAccessTime = ++_clock;
}

WebTextures::WebTextures()
    : driver_(std::make_shared<service::HttpDriver>()),
      downloader_(std::make_unique<service::WebImageDownloader>(driver_)) {}

WebTextures::~WebTextures() = default;

WebTextures& WebTextures::Instance() { return Scene::Current()->Service<WebTextures>(); }

void IconText::Set(const std::string& text, const service::WebImage& image) {
  if (_text) _text->text = text;
  if (_icon) _icon->Load(image);
}

void LoadImage::Load(const service::WebImage* image) {
  // Destroying the old routine also runs its DownloadGuard, which cancels a request still under
  // way.
  if (_routine) StopRoutine(_routine);
  _routine = 0;
  if (!image || !Owner() || !Owner()->ActiveInHierarchy()) return;
  _routine = StartRoutine(LoadWebImage(*image));
}

void LoadImage::Load(std::shared_ptr<Texture> texture) {
  RawImage* raw = _rawImage.Get();
  if (!raw) return;
  raw->color = Color::White();
  raw->texture = texture;
  if (LoadImageFitter* fitter = _fitter.Get()) fitter->Fit(*raw, texture);
}

namespace {

// One download; cancelled when the routine waiting for it goes.
struct Download {
  bool done = false;
  Image image;
  std::string error;
};

struct DownloadGuard {
  Scene* scene = nullptr;
  std::shared_ptr<detail::Life> life;  // the scene's
  uint64_t id = 0;
  ~DownloadGuard() {
    // An id of 0 means nothing is left to cancel, and the life token is checked because the scene
    // may go before the routine.
    if (id && life && life->alive) scene->Service<WebTextures>().Downloader().Cancel(id);
  }
};

}  // namespace

// Taken by value: the coroutine outlives the call, and a reference could dangle after the first
// wait.
Routine LoadImage::LoadWebImage(service::WebImage image) {
  if (image.url.empty()) co_return;
  Scene* scene = GetScene();
  if (std::shared_ptr<Texture> cached = scene->Service<LoadImageCacheStorage>().Load(image.url)) {
    Load(cached);
    co_return;
  }
  // Shared with the callback, so an answer arriving after the routine is gone still writes to live
  // memory.
  auto download = std::make_shared<Download>();
  DownloadGuard guard{scene, scene->LifeToken(), 0};
  guard.id = scene->Service<WebTextures>().Downloader().Request(image.url, [download](Image img, std::string error) {
    download->image = std::move(img);
    download->error = std::move(error);
    download->done = true;
  });
  while (!download->done) co_await NextFrame{};
  guard.id = 0;
  // A failed download or unusable picture leaves the previous texture showing and caches nothing,
  // so a later load tries again.
  if (!download->error.empty() || download->image.Empty()) co_return;
  std::shared_ptr<Texture> texture;
  try {
    texture = Texture2D::FromImage(download->image);
  } catch (const std::exception&) {
    co_return;
  }
  texture->SetName(image.url);
  Load(texture);
  scene->Service<LoadImageCacheStorage>().Save(image.url, texture);
}

}  // namespace tv::browser
