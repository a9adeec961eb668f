#include "platform/service/web_image.h"

#include "platform/jobs.h"

namespace tv::service {

WebImageDownloader::WebImageDownloader(std::shared_ptr<HttpDriver> driver) : driver_(std::move(driver)) {}

WebImageDownloader::~WebImageDownloader() = default;

uint64_t WebImageDownloader::Request(const std::string& url, Done done) {
  uint64_t id = ++next_;
  HttpRequest r;
  r.url = url;
  r.max_body_bytes = kMaxBytes;
  live_[id] = driver_->Send(std::move(r), Guarded(life_, [this, id, done](HttpResponse resp) {
                  if (!live_.count(id)) return;
                  if (!resp.Ok()) {
                    live_.erase(id);
                    return done(Image(), resp.error_code.empty()
                                             ? "The picture could not be fetched (status " + std::to_string(resp.status) + ")."
                                             : resp.error_message);
                  }
                  struct Result {
                    Image image;
                    std::string error;
                  };
                  Jobs::Submit(
                      nullptr,
                      [body = std::move(resp.body)](const CancelToken&) {
                        Result result;
                        try {
                          ImageLimits limits;
                          limits.max_side = kMaxSide;
                          limits.max_pixels = static_cast<uint64_t>(kMaxSide) * kMaxSide;
                          result.image = DecodeImage(body, limits);
                        } catch (const std::exception& e) {
                          result.error = std::string("The picture could not be read: ") + e.what();
                        }
                        return result;
                      },
                      Guarded(life_,
                              [this, id, done](Result result) {
                                if (!live_.erase(id)) return;
                                done(std::move(result.image), result.error);
                              }),
                      {.kind = "web-image"});
                }));
  return id;
}

void WebImageDownloader::Cancel(uint64_t id) {
  auto it = live_.find(id);
  if (it == live_.end()) return;
  driver_->Cancel(it->second);
  live_.erase(it);
}

}  // namespace tv::service
