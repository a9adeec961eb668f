/*
 * Receives a browser's redirect on a loopback socket without blocking the caller. The constructor
 * opens the listener and records its port; each Poll then accepts newcomers, reads what has
 * arrived and answers complete requests through `handle`. Unfinished requests wait in
 * `connections_` between calls, so the time limit takes effect only when Poll runs.
 */
#include "platform/service/loopback.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/errors.h"

namespace tv::service {
namespace {

constexpr size_t kMaxRequest = 8192;
constexpr double kMaxSeconds = 5.0;

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which by default
// ends the process. Errors other than EINTR, a full send buffer included, end the attempt.
void SendAll(int fd, const std::string& text) {
  size_t off = 0;
  while (off < text.size()) {
    ssize_t n = ::send(fd, text.data() + off, text.size() - off, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    off += static_cast<size_t>(n);
  }
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    default: return "Error";
  }
}

}  // namespace

LoopbackListener::LoopbackListener() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) throw PlatformError(std::string("Cannot open the login listener: ") + std::strerror(errno));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below reads the choice back into
  // `addr`.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    // Saved first because close may overwrite errno. The socket is closed here since a throwing
    // constructor never gets its destructor run.
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    throw PlatformError(std::string("Cannot open the login listener: ") + std::strerror(err));
  }
  port_ = ntohs(addr.sin_port);
}

LoopbackListener::~LoopbackListener() {
  for (auto& c : connections_) ::close(c.fd);
  if (fd_ >= 0) ::close(fd_);
}

// `handle` must not call Poll or destroy the listener: a reference into `connections_` is in use
// while it runs.
void LoopbackListener::Poll(const std::function<Answer(std::string_view)>& handle) {
  for (;;) {
    int c = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (c < 0) break;
    connections_.push_back({c, {}, Now()});
  }
  for (size_t i = 0; i < connections_.size();) {
    Connection& c = connections_[i];
    bool close_it = false;
    char buf[2048];
    for (;;) {
      ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
      if (n > 0) {
        c.data.append(buf, static_cast<size_t>(n));
        if (c.data.size() > kMaxRequest) {
          close_it = true;
          break;
        }
        continue;
      }
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) close_it = true;
      break;
    }
    size_t end = c.data.find("\r\n\r\n");
    if (!close_it && end != std::string::npos) {
      std::string line = c.data.substr(0, c.data.find("\r\n"));
      Answer a{400, "<p>Bad request.</p>"};
      if (line.rfind("GET ", 0) == 0) {
        size_t sp = line.find(' ', 4);
        // In "GET /a HTTP/1.1" the second space is at 6, so the target is the 2 characters from 4,
        // "/a".
        if (sp != std::string::npos) a = handle(std::string_view(line).substr(4, sp - 4));
      }
      std::string body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Tolvane</title></head><body>" +
                         a.html + "</body></html>";
      SendAll(c.fd, "HTTP/1.1 " + std::to_string(a.status) + " " + Reason(a.status) +
                        "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
      close_it = true;
    }
    if (!close_it && Now() - c.started > kMaxSeconds) close_it = true;
    if (close_it) {
      ::close(c.fd);
      // The next connection moves into slot i, so i is not advanced.
      connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace tv::service
