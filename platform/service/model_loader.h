#pragma once
// Loads a service model onto the stage: from the encrypted model cache when
// it holds the model's latest version, else through a download licence and
// the presigned file address it leads to (fetched with no credentials),
// then builds the character with the VRM loader.
//
// Progress reports lie in [0, 1), never go back, and end with 1 once the
// file is complete (a cache hit reports 1 at once); then exactly one of the
// loaded or error callbacks runs. All callbacks run on the main thread in
// later frames and never after the loader is destroyed.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "platform/scene.h"
#include "platform/service/api.h"
#include "platform/service/model_cache.h"

namespace tv::service {

// Why a model could not be loaded; the message is fit for the user. A
// refused service request keeps its error code ("AUTHORIZED_ERROR", ...).
class ModelLoadError : public PlatformError {
public:
  explicit ModelLoadError(const std::string& message, std::string code = {})
      : PlatformError(message), code_(std::move(code)) {}
  const std::string& Code() const { return code_; }

private:
  std::string code_;
};

class ModelLoader {
public:
  ModelLoader();
  ~ModelLoader();
  ModelLoader(const ModelLoader&) = delete;
  ModelLoader& operator=(const ModelLoader&) = delete;

  // `publisher` (the session's API object) must outlive the loader. The
  // cache lives in `cache_dir` (default ModelCache::DefaultDir()), keyed by
  // a per-install random key and `cachePassword`, holding at most
  // `maxCachedModels` models. FileError when the cache cannot be opened.
  void Initialize(const Config& config, Api& publisher, std::string cachePassword, int maxCachedModels,
                  std::filesystem::path cache_dir = {});
  bool IsInitialized() const { return api_ != nullptr; }
  ModelCache* Cache() { return cache_.get(); }

  using LoadedCallback = std::function<void(SceneObject* model)>;
  using ProgressCallback = std::function<void(float progress)>;
  using ErrorCallback = std::function<void(const ModelLoadError& error)>;
  // The model object is made in the scene current when the file is ready.
  void Load(const CharacterModel& model, LoadedCallback onLoaded, ProgressCallback onProgress, ErrorCallback onError);

private:
  struct Job;
  void Download(std::shared_ptr<Job> job);
  void Build(std::shared_ptr<Job> job, std::vector<uint8_t> bytes);
  void Fail(const std::shared_ptr<Job>& job, const std::string& message, const std::string& code = {});

  Api* api_ = nullptr;
  std::shared_ptr<ModelCache> cache_;
  std::map<uint64_t, std::shared_ptr<Job>> jobs_;
  uint64_t next_job_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace tv::service
