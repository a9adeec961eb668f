#pragma once
// Pictures from the web (model portraits, user icons): fetched with no
// credentials over https (or http to 127.0.0.1), at most 8 MiB, decoded as
// PNG or JPEG of at most 4096 pixels a side. The callback runs once on the
// main thread in a later frame, never after the downloader is destroyed or
// the request cancelled.
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <string>

#include "platform/image.h"
#include "platform/service/http.h"

namespace tv::service {

class WebImageDownloader {
public:
  using Done = std::function<void(Image image, std::string error)>;  // error empty on success
  explicit WebImageDownloader(std::shared_ptr<HttpDriver> driver);
  ~WebImageDownloader();
  WebImageDownloader(const WebImageDownloader&) = delete;
  WebImageDownloader& operator=(const WebImageDownloader&) = delete;

  uint64_t Request(const std::string& url, Done done);
  void Cancel(uint64_t id);

  static constexpr uint64_t kMaxBytes = 8u << 20;
  static constexpr int kMaxSide = 4096;

private:
  std::shared_ptr<HttpDriver> driver_;
  std::map<uint64_t, HttpDriver::RequestId> live_;  // ours -> the driver's
  uint64_t next_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace tv::service
