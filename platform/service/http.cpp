/*
 * Checks and encodes URLs, and moves libcurl transfers forward one step at a time from the main
 * queue. Send puts a request in `transfers`, or in `ready` when it is refused or can't start, and
 * makes sure a ticker runs. The ticker calls Pump, where curl fills the Transfer through the
 * static callbacks; Pump then collects completions and runs the callers' functions. Driver, ticker
 * and a running Pump share one State, whose `closed` flag stops Pump when a callback destroys the
 * driver.
 */
#include "platform/service/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/main_queue.h"

namespace tv::service {
namespace {

// ParseUrl can run before any driver exists, so it calls this as well as the HttpDriver
// constructor.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string UrlPart(CURLU* u, CURLUPart part, unsigned flags = 0) {
  char* v = nullptr;
  if (curl_url_get(u, part, &v, flags) != CURLUE_OK || !v) return {};
  std::string s(v);
  curl_free(v);
  return s;
}

struct FrameTick {
  std::function<bool()> step;
};

// Each run posts the next. The task holds only a weak pointer, so the chain ends once the owner
// drops its token. During step, `tick` keeps the function alive even if step itself drops the
// token, as Pump does.
void ScheduleTick(std::weak_ptr<FrameTick> weak) {
  MainQueue::Post([weak] {
    auto tick = weak.lock();
    if (tick && tick->step()) ScheduleTick(weak);
  });
}

}  // namespace

// Fills `out` as it goes, so its fields can be relied on only when the result is true.
bool ParseUrl(std::string_view url, UrlParts& out) {
  GlobalInit();
  if (url.empty() || url.size() > 8192) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  CURLU* u = curl_url();
  if (!u) return false;
  bool ok = false;
  std::string text(url);
  if (curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    out.scheme = Lower(UrlPart(u, CURLUPART_SCHEME));
    out.host = Lower(UrlPart(u, CURLUPART_HOST));
    // CURLU_DEFAULT_PORT fills in a missing port from the scheme, 443 for https, so SameOrigin
    // treats a URL without a port and one that names 443 as equal.
    std::string port = UrlPart(u, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    out.port = port.empty() ? 0 : std::atoi(port.c_str());
    out.path = UrlPart(u, CURLUPART_PATH);
    if (out.path.empty()) out.path = "/";
    std::string query = UrlPart(u, CURLUPART_QUERY);
    if (!query.empty()) out.path += "?" + query;
    bool credentials = !UrlPart(u, CURLUPART_USER).empty() || !UrlPart(u, CURLUPART_PASSWORD).empty();
    ok = (out.scheme == "http" || out.scheme == "https") && !out.host.empty() && out.port > 0 && !credentials;
  }
  curl_url_cleanup(u);
  return ok;
}

bool IsAllowedTransport(std::string_view url) {
  UrlParts p;
  if (!ParseUrl(url, p)) return false;
  return p.scheme == "https" || (p.scheme == "http" && p.host == "127.0.0.1");
}

bool SameOrigin(std::string_view a, std::string_view b) {
  UrlParts pa, pb;
  return ParseUrl(a, pa) && ParseUrl(b, pb) && pa.scheme == pb.scheme && pa.host == pb.host && pa.port == pb.port;
}

std::string PercentEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [k, v] : fields) {
    if (!out.empty()) out += '&';
    out += PercentEncode(k) + "=" + PercentEncode(v);
  }
  return out;
}

// The first pair with a matching name wins; names are compared undecoded. A pair without '='
// yields an empty value, just like an absent name.
std::string QueryValue(std::string_view query, std::string_view name) {
  auto hexval = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    size_t eq = pair.find('=');
    if (pair.substr(0, eq) != name) continue;
    std::string_view raw = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '+') {
        out += ' ';
      } else if (raw[i] == '%' && i + 2 < raw.size() && hexval(raw[i + 1]) >= 0 && hexval(raw[i + 2]) >= 0) {
        // For "%4a" this gives 4 * 16 + 10 = 74, the letter J. A '%' without two hex digits after
        // it is kept as it is.
        out += static_cast<char>(hexval(raw[i + 1]) * 16 + hexval(raw[i + 2]));
        i += 2;
      } else {
        out += raw[i];
      }
    }
    return out;
  }
  return {};
}

FrameTicker StartFrameTicker(std::function<bool()> step) {
  auto tick = std::make_shared<FrameTick>(FrameTick{std::move(step)});
  ScheduleTick(tick);
  return tick;
}

// ---------------------------------------------------------------- driver

struct HttpDriver::State {
  // curl holds raw pointers to this object, its error buffer and its request body. It lives behind
  // a unique_ptr so that its address stays the same while ownership passes between `transfers`,
  // `ready` and Pump's list.
  struct Transfer {
    RequestId id = 0;
    HttpRequest request;
    HttpResponse response;
    Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errbuf[CURL_ERROR_SIZE] = {};
    bool too_large = false;
    uint64_t received = 0, total = 0;
    bool progress_dirty = false;
  };

  Options options;
  CURLM* multi = nullptr;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers;
  std::vector<std::unique_ptr<Transfer>> ready;  // refused before sending
  RequestId next_id = 0;
  FrameTicker ticker;
  bool closed = false;

  ~State() { Close(); }

  // Transfers have to leave the multi handle before that is cleaned up. The driver's destructor
  // calls this directly because a running Pump may keep State alive longer; ~State then finds
  // `closed` set.
  void Close() {
    if (closed) return;
    closed = true;
    for (auto& [id, t] : transfers) Release(*t);
    transfers.clear();
    ready.clear();
    if (multi) curl_multi_cleanup(multi);
    multi = nullptr;
    ticker.reset();
  }

  // Nulls what it frees, so a second call does nothing. The header list goes after the easy handle
  // because curl uses it without copying it.
  void Release(Transfer& t) {
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.headers) curl_slist_free_all(t.headers);
    t.headers = nullptr;
  }

  // State owns the ticker, so a strong pointer in the step would form a cycle and State would
  // never be freed.
  void EnsureTicking(const std::shared_ptr<State>& self) {
    if (ticker) return;
    std::weak_ptr<State> weak = self;
    ticker = StartFrameTicker([weak] {
      auto s = weak.lock();  // kept alive while its callbacks run
      return s && s->Pump();
    });
  }

  // A body of exactly max_body_bytes fits; one more byte trips the limit. Returning less than
  // `bytes` makes curl abort with a general write error, so `too_large` tells Finish the real
  // cause.
  static size_t OnBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * n;
    if (t->response.body.size() + bytes > t->request.max_body_bytes) {
      t->too_large = true;
      return 0;
    }
    t->response.body.insert(t->response.body.end(), data, data + bytes);
    return bytes;
  }

  // curl passes one header line per call. When a header comes twice, the last value stays. A
  // result other than the full size would abort the transfer.
  static size_t OnHeader(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string line(data, size * n);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = Lower(line.substr(0, colon));
      std::string value = line.substr(colon + 1);
      auto trim = [](std::string& s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
        size_t i = 0;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        s.erase(0, i);
      };
      trim(value);
      if (name == "location") t->response.location = value;
      if (name == "content-type") t->response.content_type = Lower(value.substr(0, value.find(';')));
    }
    return size * n;
  }

  // Only records the numbers. Pump calls on_progress later, because that may cancel the request,
  // and a handle must not be removed from inside a curl callback.
  static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (static_cast<uint64_t>(now) != t->received || static_cast<uint64_t>(total) != t->total) {
      t->received = static_cast<uint64_t>(now);
      t->total = static_cast<uint64_t>(total);
      t->progress_dirty = true;
    }
    return 0;
  }

  // On false, whatever was created stays in `t`, and Send hands it to Release.
  bool Start(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    const HttpRequest& r = t.request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect target has not passed IsAllowedTransport, so it goes back to the caller instead.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Tolvane/" TOLVANE_VERSION);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connect_timeout_ms);
    // Without CURLOPT_TIMEOUT_MS curl has no overall limit, and the connect timeout and the
    // low-speed rule below are left to end a dead transfer.
    if (!r.no_total_timeout)
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.timeout_ms > 0 ? r.timeout_ms : options.timeout_ms);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options.stall_seconds);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.max_body_bytes));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    for (const auto& [k, v] : r.headers) t.headers = curl_slist_append(t.headers, (k + ": " + v).c_str());
    // An empty Expect keeps curl from waiting for "100 Continue" on posts.
    t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (r.method == "POST") {
      // The explicit size lets the body contain zero bytes. curl does not copy the body, so
      // t.request must stay unchanged until Release.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
    } else if (r.method != "GET") {
      // This only replaces the method word; setting the post fields as well is what makes curl
      // send a body, for example with PUT.
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
      if (!r.body.empty()) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
      }
    }
    return curl_multi_add_handle(multi, e) == CURLM_OK;
  }

  // CURLE_OK means an HTTP answer came, so a 404 also takes that path and leaves `error_code`
  // empty. On failure `status` stays 0 and a partial body is dropped.
  void Finish(Transfer& t, CURLcode code) {
    HttpResponse& resp = t.response;
    if (code == CURLE_OK) {
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &resp.status);
      return;
    }
    resp.body.clear();
    // curl reports the connect, total and stall limits all with this code.
    if (code == CURLE_OPERATION_TIMEDOUT) {
      resp.error_code = "TIMEOUT";
      resp.error_message = "The service did not answer in time.";
    } else if (t.too_large || code == CURLE_FILESIZE_EXCEEDED) {
      resp.error_code = "RESPONSE_TOO_LARGE";
      resp.error_message =
          "The service's answer is larger than " + std::to_string(t.request.max_body_bytes) + " bytes.";
    } else {
      resp.error_code = "NETWORK_ERROR";
      resp.error_message = std::string("Could not reach the service: ") +
                           (t.errbuf[0] ? t.errbuf : curl_easy_strerror(code));
    }
  }

  // One step; true while work remains.
  bool Pump() {
    if (closed) return false;
    int running = 0;
    curl_multi_perform(multi, &running);

    // Taking the whole list first means that a request refused during the callbacks below waits in
    // `ready` for the next step.
    std::vector<std::unique_ptr<Transfer>> finished = std::move(ready);
    ready.clear();
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (!t) continue;
      // Comes before Release, because removing the handle invalidates `msg`, and Finish still
      // queries the easy handle.
      Finish(*t, msg->data.result);
      auto it = transfers.find(t->id);
      if (it == transfers.end()) continue;
      Release(*it->second);
      finished.push_back(std::move(it->second));
      transfers.erase(it);
    }

    // Progress of the transfers still running, then completions. Callbacks
    // may send, cancel or destroy the driver.
    std::vector<RequestId> progressing;
    for (auto& [id, t] : transfers)
      if (t->progress_dirty && t->request.on_progress) progressing.push_back(id);
    for (RequestId id : progressing) {
      if (closed) return false;
      auto it = transfers.find(id);
      if (it == transfers.end()) continue;
      Transfer& t = *it->second;
      t.progress_dirty = false;
      // A copy, because the callback may cancel its own request and so destroy the Transfer that
      // holds the function.
      auto progress = t.request.on_progress;
      progress(t.received, t.total);
    }
    for (auto& t : finished) {
      if (closed) return false;
      if (t->done) t->done(std::move(t->response));
    }
    if (closed) return false;
    bool more = !transfers.empty() || !ready.empty();
    // Lets the next Send start a new chain. If the token stayed set, EnsureTicking would return
    // early and nothing would step the new request.
    if (!more) ticker.reset();
    return more;
  }
};

HttpDriver::HttpDriver() : HttpDriver(Options{}) {}

HttpDriver::HttpDriver(Options options) : state_(std::make_shared<State>()) {
  GlobalInit();
  state_->options = options;
  state_->multi = curl_multi_init();
}

HttpDriver::~HttpDriver() { state_->Close(); }

HttpDriver::RequestId HttpDriver::Send(HttpRequest request, Done done) {
  auto t = std::make_unique<State::Transfer>();
  t->id = ++state_->next_id;
  t->request = std::move(request);
  t->done = std::move(done);
  RequestId id = t->id;
  if (!IsAllowedTransport(t->request.url)) {
    t->response.error_code = "FORBIDDEN_URL";
    t->response.error_message = "Refused to connect: only https addresses (or http to 127.0.0.1) are allowed.";
    state_->ready.push_back(std::move(t));
  } else if (!state_->multi || !state_->Start(*t)) {
    state_->Release(*t);
    t->response.error_code = "NETWORK_ERROR";
    t->response.error_message = "Could not start the request.";
    state_->ready.push_back(std::move(t));
  } else {
    state_->transfers[id] = std::move(t);
  }
  // Refused requests need the ticker too, since their callback runs from Pump.
  state_->EnsureTicking(state_);
  return id;
}

void HttpDriver::Cancel(RequestId id) {
  auto it = state_->transfers.find(id);
  if (it != state_->transfers.end()) {
    state_->Release(*it->second);
    state_->transfers.erase(it);
  }
  auto& ready = state_->ready;
  ready.erase(std::remove_if(ready.begin(), ready.end(), [id](const auto& t) { return t->id == id; }), ready.end());
}

size_t HttpDriver::Pending() const { return state_->transfers.size() + state_->ready.size(); }

}  // namespace tv::service
