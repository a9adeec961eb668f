#pragma once
// A one-login HTTP listener on 127.0.0.1 that receives the browser's
// redirect. Non-blocking: Poll() accepts and answers what has arrived.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::service {

class LoopbackListener {
public:
  struct Answer {
    int status = 200;
    std::string html;
  };
  // Listens on a free port; PlatformError when no socket can be opened.
  LoopbackListener();
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  int Port() const { return port_; }
  // Calls `handle` with the target ("/?code=..&state=..") of each GET that
  // has fully arrived and sends its answer. Requests larger than 8 KiB or
  // slower than 5 seconds are dropped.
  void Poll(const std::function<Answer(std::string_view target)>& handle);

private:
  struct Connection {
    int fd = -1;
    std::string data;
    double started = 0;
  };
  int fd_ = -1;
  int port_ = 0;
  std::vector<Connection> connections_;
};

}  // namespace tv::service
