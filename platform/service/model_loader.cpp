/*
 * Takes each load through a chain of asynchronous steps: a cache lookup, on a miss a licence, the
 * file's address, the download and a cache write, and last the build of the character. The state
 * of a load sits in a shared Job, held by jobs_ and by the callbacks of the step in flight.
 * Initialize has to succeed before a load can get past its first check. The job leaves jobs_ just
 * before its loaded or error callback runs, so that callback may start another load.
 */
#include "platform/service/model_loader.h"

#include <algorithm>

#include "platform/jobs.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "platform/vrm/vrm_loader.h"

namespace tv::service {

namespace {
// The cache's reads and writes run one after another, in the order asked.
JobOptions CacheJob() { return {.serialKey = "model-cache", .kind = "model-cache"}; }
}  // namespace

struct ModelLoader::Job {
  uint64_t id = 0;
  CharacterModel model;
  std::string version;
  LoadedCallback on_loaded;
  ProgressCallback on_progress;
  ErrorCallback on_error;
  float progress = 0;
  // Nonzero while the file itself is being downloaded; the destructor cancels by it.
  HttpDriver::RequestId request = 0;

  void Report(float p) {
    // Equal or lower values are dropped: after 0.4, a report of 0.3 or 0.4 does nothing, and a
    // first report of 0 is not passed on.
    if (p <= progress) return;
    progress = p;
    if (on_progress) on_progress(p);
  }
};

ModelLoader::ModelLoader() = default;

ModelLoader::~ModelLoader() {
  if (api_)
    for (auto& [id, job] : jobs_)
      if (job->request) api_->Client().Driver().Cancel(job->request);
}

void ModelLoader::Initialize(const Config&, Api& publisher, std::string cachePassword, int maxCachedModels,
                             std::filesystem::path cache_dir) {
  cache_ = std::make_shared<ModelCache>(cache_dir.empty() ? ModelCache::DefaultDir() : cache_dir, cachePassword,
                                        maxCachedModels);
  // Set last, so when opening the cache throws on a first call, IsInitialized stays false and Load
  // answers with an error.
  api_ = &publisher;
}

// `job` must be the caller's own pointer, not a reference to the element in jobs_, because the
// erase destroys that element before the job is used again.
void ModelLoader::Fail(const std::shared_ptr<Job>& job, const std::string& message, const std::string& code) {
  jobs_.erase(job->id);
  if (job->on_error) job->on_error(ModelLoadError(message, code));
}

void ModelLoader::Load(const CharacterModel& model, LoadedCallback onLoaded, ProgressCallback onProgress,
                       ErrorCallback onError) {
  auto job = std::make_shared<Job>();
  job->id = ++next_job_;
  job->model = model;
  job->version = model.VersionId();
  job->on_loaded = std::move(onLoaded);
  job->on_progress = std::move(onProgress);
  job->on_error = std::move(onError);
  jobs_[job->id] = job;
  if (!api_ || model.id.empty()) {
    // Posted rather than called, so the error callback does not run inside Load.
    MainQueue::Post(Guarded(life_, [this, job] {
      Fail(job, api_ ? "The model has no id." : "The model loader is not set up.");
    }));
    return;
  }
  // The cache is keyed by version, so without one there is nothing to look up; Download takes the
  // version from the licence.
  if (job->version.empty()) return MainQueue::Post(Guarded(life_, [this, job] { Download(job); }));
  // The cache job holds the cache itself, not `this`, so it stays valid if the loader is destroyed
  // while the job runs.
  std::shared_ptr<ModelCache> cache = cache_;
  Jobs::Submit(
      nullptr,
      [cache, id = job->model.id, version = job->version](const CancelToken&) { return cache->Find(id, version); },
      Guarded(life_,
              [this, job](std::optional<std::vector<uint8_t>> found) {
                if (!found) return Download(job);
                job->Report(1.0f);
                Build(job, std::move(*found));
              }),
      CacheJob());
}

void ModelLoader::Download(std::shared_ptr<Job> job) {
  api_->PublishDownloadLicense(
      job->model.id,
      Guarded(life_, [this, job](const DownloadLicense& license) {
        // Gives a model that came without a version a cache key; a version already known is kept.
        if (job->version.empty()) job->version = license.character_model_version_id;
        api_->GetDownloadLocation(
            license.id,
            Guarded(life_, [this, job](const std::string& url) {
              HttpRequest r;
              r.url = url;  // presigned: no Authorization, no service headers
              r.max_body_bytes = ModelCache::kMaxModelBytes;
              r.no_total_timeout = true;
              // Weak, so the progress callback does not keep a finished job alive.
              std::weak_ptr<Job> weak = job;
              r.on_progress = [weak](uint64_t received, uint64_t total) {
                auto j = weak.lock();
                // With an unknown total (0) nothing is reported. The cap keeps 1 for the complete
                // file: 750 of 1000 bytes reports 0.75, 1000 of 1000 reports 0.999.
                if (j && total > 0)
                  j->Report(std::min(0.999f, static_cast<float>(static_cast<double>(received) / static_cast<double>(total))));
              };
              job->request = api_->Client().Driver().Send(
                  std::move(r), Guarded(life_, [this, job](HttpResponse resp) {
                    job->request = 0;
                    if (!resp.Ok()) {
                      ApiError e = ErrorFromResponse(resp);
                      return Fail(job, "The model could not be downloaded: " + e.message);
                    }
                    if (resp.body.empty()) return Fail(job, "The model could not be downloaded: the file is empty.");
                    job->Report(1.0f);
                    // One buffer serves both the store job and the build after it, which saves
                    // copying a file of up to 512 MiB. The build may move from it because it runs
                    // once the store is done.
                    auto bytes = std::make_shared<std::vector<uint8_t>>(std::move(resp.body));
                    std::shared_ptr<ModelCache> cache = cache_;
                    if (job->version.empty()) return Build(job, std::move(*bytes));
                    Jobs::Submit(
                        nullptr,
                        [cache, id = job->model.id, version = job->version, bytes](const CancelToken&) {
                          cache->Store(id, version, *bytes);
                        },
                        Guarded(life_, [this, job, bytes] { Build(job, std::move(*bytes)); }), CacheJob());
                  }));
            }),
            Guarded(life_, [this, job](const ApiError& e) { Fail(job, e.message, e.code); }));
      }),
      Guarded(life_, [this, job](const ApiError& e) { Fail(job, e.message, e.code); }));
}

void ModelLoader::Build(std::shared_ptr<Job> job, std::vector<uint8_t> bytes) {
  std::string name = job->model.name.empty() ? job->model.id : job->model.name;
  std::weak_ptr<int> life = life_;
  // The life check is done by hand instead of through Guarded, because an instance that arrives
  // after the loader is gone still has to be removed from its scene.
  VrmLoader::LoadBytesAsync(nullptr, std::move(bytes), name, [this, life, job](VrmInstance* instance, const LoadError& error) {
    if (life.expired()) {
      // Nobody waits for it any more.
      if (instance && instance->Owner() && instance->Owner()->GetScene())
        instance->Owner()->GetScene()->Destroy(instance->Owner());
      return;
    }
    if (!instance) return Fail(job, "The model could not be loaded: " + error.message);
    jobs_.erase(job->id);
    if (job->on_loaded) job->on_loaded(instance->Owner());
  });
}

}  // namespace tv::service
