#pragma once
// OSC 1.0 over UDP: packets (one message or a bundle of them with an NTP time
// tag) built in a reusable buffer, and a client that sends them to an address
// and port. Building and sending a packet allocates nothing once the buffer
// has grown to the packet's size.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

namespace tv {

namespace detail {
struct Life;
}

// NTP time: seconds since 1900-01-01 UTC and a binary fraction of a second.
struct OscTimeTag {
  uint32_t seconds = 0;
  uint32_t fraction = 1;  // (0, 1) means "immediately"

  static OscTimeTag Now();
  static OscTimeTag Immediately() { return {0, 1}; }
  // Unix time in nanoseconds since 1970-01-01 UTC.
  static OscTimeTag FromUnixNanos(int64_t ns);
  friend bool operator==(const OscTimeTag&, const OscTimeTag&) = default;
};

// One argument: int32 ('i'), float32 ('f') or string ('s'). A string
// argument refers to the caller's text; it must outlive the AddMessage call.
class OscArg {
public:
  OscArg(int32_t v) : type_('i'), i_(v) {}
  OscArg(float v) : type_('f'), f_(v) {}
  OscArg(double v) : type_('f'), f_(static_cast<float>(v)) {}
  OscArg(std::string_view s) : type_('s'), s_(s) {}
  OscArg(const char* s) : type_('s'), s_(s) {}
  OscArg(const std::string& s) : type_('s'), s_(s) {}

  char Type() const { return type_; }
  int32_t Int() const { return i_; }
  float Float() const { return f_; }
  std::string_view String() const { return s_; }

private:
  char type_;
  int32_t i_ = 0;
  float f_ = 0;
  std::string_view s_;
};

class OscPacket {
public:
  // Empties the packet, keeping its buffer.
  void Clear();
  // Bundles may nest (up to 8 deep). FormatError on misuse: a second
  // top-level message, an unclosed bundle at Bytes(), EndBundle without Begin.
  void BeginBundle(OscTimeTag tag);
  void EndBundle();
  // The address must start with '/'; strings may not contain NUL.
  void AddMessage(std::string_view address, std::span<const OscArg> args);
  void AddMessage(std::string_view address, std::initializer_list<OscArg> args) {
    AddMessage(address, std::span<const OscArg>(args.begin(), args.size()));
  }

  bool Empty() const { return size_ == 0; }
  bool IsComplete() const { return size_ > 0 && depth_ == 0; }
  int MessageCount() const { return messages_; }
  std::span<const uint8_t> Bytes() const;

private:
  uint8_t* Grow(size_t n);
  void PutString(std::string_view s);
  void PutU32(uint32_t v);
  void PatchSize(size_t slot);

  std::vector<uint8_t> buf_;
  size_t size_ = 0;
  size_t open_[8] = {};  // offset of each open bundle's element-size slot
  int depth_ = 0;
  int messages_ = 0;
  bool top_message_ = false;
};

// Sends packets while enabled. A bad address or port, or a failing socket,
// puts the client in an error state: the error is logged once (not per
// packet), sends return false, and nothing throws. Changing the address or
// port retries.
class OscClient {
public:
  OscClient(std::string address = "127.0.0.1", int port = 39539);
  ~OscClient();
  OscClient(const OscClient&) = delete;
  OscClient& operator=(const OscClient&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  const std::string& Address() const { return address_; }
  // A numeric IPv4/IPv6 address, or a host name, looked up once on the
  // worker pool: sends return false until the answer has come back on the
  // main thread (Resolving()), and a failed lookup is an error state.
  void SetAddress(std::string_view address);
  bool Resolving() const { return resolving_; }
  int Port() const { return port_; }
  void SetPort(int port);

  // Nothing goes out while disabled (returns false). Also false when the
  // packet is incomplete or the client is in an error state.
  bool Send(const OscPacket& packet);
  bool SendMessage(std::string_view address, std::initializer_list<OscArg> args);

  bool HasError() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  uint64_t PacketsSent() const { return sent_; }

private:
  void Configure();
  struct Destination {
    int family, socktype, protocol;
    sockaddr_storage addr;
    socklen_t len;
  };
  // Looks the address up (only as a number when `numeric`); the error text
  // when nothing was found.
  static std::vector<Destination> Lookup(const std::string& address, int port, bool numeric, std::string& error);
  // Opens the socket for the first usable destination of a lookup.
  void Open(const std::vector<Destination>& found);
  void SetError(std::string text);
  void CloseSocket();

  std::string address_;
  int port_;
  bool enabled_ = false;
  int fd_ = -1;
  sockaddr_storage dest_{};
  socklen_t dest_len_ = 0;
  bool configured_ = false;  // address and port resolved, socket open
  bool resolving_ = false;   // a host name lookup is under way
  uint64_t lookup_ = 0;      // the lookup whose answer is awaited
  // Keeps lookups' answers from reaching a destroyed client.
  std::shared_ptr<detail::Life> life_;
  std::string error_;
  std::string logged_error_;
  uint64_t sent_ = 0;
  OscPacket scratch_;
};

}  // namespace tv
