#pragma once
// The avatar service's HTTP driver: asynchronous requests on libcurl's multi
// interface, stepped on the main thread once per frame through the main
// queue. A request never completes inside Send: its callback runs on the
// main thread in a later frame, exactly once, unless the request was
// cancelled or the driver destroyed first (then it never runs).
//
// Only https is spoken, except plain http to 127.0.0.1 (local tests).
// Redirects are never followed: a 3xx is handed back with its Location.
// Request headers are never copied into a response, an error or the log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv::service {

// The parts of an absolute URL that decide where a request goes.
struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // lower case
  int port = 0;        // explicit or the scheme's default
  std::string path;    // with the query, "/" when empty
};
// False for anything but an absolute http or https URL with a host and no
// user name or password.
bool ParseUrl(std::string_view url, UrlParts& out);
// https anywhere, or http to 127.0.0.1 only.
bool IsAllowedTransport(std::string_view url);
// Same scheme, host and port.
bool SameOrigin(std::string_view a, std::string_view b);

// "a=1&b=x%20y" with each value percent-encoded.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);
std::string PercentEncode(std::string_view text);
// The value of `name` in a query string ("a=1&b=2"), decoded; empty when absent.
std::string QueryValue(std::string_view query, std::string_view name);

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The answer's body is refused (RESPONSE_TOO_LARGE) beyond this size.
  uint64_t max_body_bytes = 4u << 20;
  // Whole-request time limit; 0 takes the driver's. Long downloads set
  // `no_total_timeout` and rely on the driver's stall limit instead.
  long timeout_ms = 0;
  bool no_total_timeout = false;
  // Bytes received so far and the expected total (0 when unknown); called on
  // the main thread at most once per frame while the body arrives.
  std::function<void(uint64_t received, uint64_t total)> on_progress;
};

struct HttpResponse {
  // Transport outcome: empty `error_code` means an HTTP answer arrived.
  // Otherwise one of "NETWORK_ERROR", "TIMEOUT", "RESPONSE_TOO_LARGE",
  // "FORBIDDEN_URL", with a message fit for the user.
  std::string error_code;
  std::string error_message;
  long status = 0;
  std::string location;      // the Location header of a redirect
  std::string content_type;  // lower case, parameters dropped
  std::vector<uint8_t> body;

  bool Ok() const { return error_code.empty() && status >= 200 && status < 300; }
  std::string_view Text() const {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
  }
};

class HttpDriver {
public:
  struct Options {
    long timeout_ms = 30000;
    long connect_timeout_ms = 10000;
    // A transfer that moves less than 1 byte a second for this long fails.
    long stall_seconds = 30;
  };
  using Done = std::function<void(HttpResponse response)>;
  using RequestId = uint64_t;

  HttpDriver();
  explicit HttpDriver(Options options);
  ~HttpDriver();
  HttpDriver(const HttpDriver&) = delete;
  HttpDriver& operator=(const HttpDriver&) = delete;

  RequestId Send(HttpRequest request, Done done);
  // The request's callback will not run; unknown ids are ignored.
  void Cancel(RequestId id);
  // Requests whose callback has not run yet.
  size_t Pending() const;

private:
  struct State;
  std::shared_ptr<State> state_;
};

// Runs `step` once per frame on the main thread (through the main queue)
// while it returns true and its owner lives: the owner holds the returned
// token and drops it to stop.
using FrameTicker = std::shared_ptr<void>;
FrameTicker StartFrameTicker(std::function<bool()> step);

// `fn` wrapped so that it does nothing once `life` (its owner's token) is gone.
template <typename F>
auto Guarded(const std::shared_ptr<int>& life, F fn) {
  return [weak = std::weak_ptr<int>(life), fn = std::move(fn)](auto&&... args) mutable {
    if (weak.expired()) return;
    fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace tv::service
