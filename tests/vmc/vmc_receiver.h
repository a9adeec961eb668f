#pragma once
// A UDP receiver on 127.0.0.1 whose datagrams are decoded by liblo, an OSC
// library independent of ours: each datagram becomes one packet (a message,
// or a bundle with its time tag and messages).
#include <arpa/inet.h>
#include <lo/lo.h>
#include <lo/lo_lowlevel.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tv::test {

using OscValue = std::variant<int32_t, float, std::string>;

struct OscMsg {
  std::string address;
  std::string types;
  std::vector<OscValue> args;
};

struct OscDatagram {
  bool bundle = false;
  lo_timetag tag{0, 0};
  std::vector<OscMsg> messages;
};

class VmcReceiver {
public:
  VmcReceiver() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("bind");
    int size = 1 << 22;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // A server only for its decoder and dispatcher; its own socket stays unused.
    server_ = lo_server_new_with_proto(nullptr, LO_UDP, [](int, const char*, const char*) {});
    if (!server_) throw std::runtime_error("lo_server_new");
    lo_server_add_method(server_, nullptr, nullptr, &VmcReceiver::OnMessage, this);
    lo_server_add_bundle_handlers(server_, &VmcReceiver::OnBundleStart, &VmcReceiver::OnBundleEnd, this);
  }
  ~VmcReceiver() {
    lo_server_free(server_);
    ::close(fd_);
  }
  VmcReceiver(const VmcReceiver&) = delete;
  VmcReceiver& operator=(const VmcReceiver&) = delete;

  int Port() const { return port_; }

  // The next datagram, none within `ms` milliseconds. A datagram liblo
  // refuses throws.
  std::optional<OscDatagram> Next(int ms = 2000) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return std::nullopt;
    std::vector<uint8_t> buf(65536);
    ssize_t n = ::recv(fd_, buf.data(), buf.size(), 0);
    if (n <= 0) return std::nullopt;
    current_ = OscDatagram{};
    if (lo_server_dispatch_data(server_, buf.data(), static_cast<size_t>(n)) < 0)
      throw std::runtime_error("liblo refused a datagram");
    return current_;
  }

  // The next `count` datagrams (fails the test's expectation by being short).
  std::vector<OscDatagram> Take(int count) {
    std::vector<OscDatagram> out;
    for (int i = 0; i < count; ++i) {
      auto d = Next();
      if (!d) break;
      out.push_back(std::move(*d));
    }
    return out;
  }

private:
  static int OnMessage(const char* path, const char* types, lo_arg** argv, int argc, lo_message, void* user) {
    auto* self = static_cast<VmcReceiver*>(user);
    OscMsg m{path, types ? types : "", {}};
    // liblo's argument pointers point into the datagram, 4-byte aligned
    // only: read the values byte-wise.
    for (int i = 0; i < argc; ++i) {
      const void* at = argv[i];
      switch (types[i]) {
        case 'i': {
          int32_t v;
          std::memcpy(&v, at, sizeof v);
          m.args.emplace_back(v);
          break;
        }
        case 'f': {
          float v;
          std::memcpy(&v, at, sizeof v);
          m.args.emplace_back(v);
          break;
        }
        case 's': m.args.emplace_back(std::string(static_cast<const char*>(at))); break;
        default: m.args.emplace_back(std::string("?"));
      }
    }
    self->current_.messages.push_back(std::move(m));
    return 0;
  }
  static int OnBundleStart(lo_timetag time, void* user) {
    auto* self = static_cast<VmcReceiver*>(user);
    self->current_.bundle = true;
    self->current_.tag = time;
    return 0;
  }
  static int OnBundleEnd(void*) { return 0; }

  int fd_ = -1;
  int port_ = 0;
  lo_server server_ = nullptr;
  OscDatagram current_;
};

}  // namespace tv::test
