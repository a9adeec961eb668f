/*
 * Builds OSC packets in memory and sends them over UDP. OscPacket appends big-endian elements,
 * padded to four bytes, to one growing buffer; bundles open and close in pairs, and the size of a
 * nested element is filled in once its end is known. OscClient owns the destination and the
 * socket: Configure resolves an IP address at once and a host name through a worker job, Open then
 * makes the socket, and Send returns false until that has succeeded. Sending does not wait for
 * buffer space; such a packet is dropped.
 */
#include "platform/osc.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/errors.h"
#include "platform/jobs.h"
#include "platform/log.h"

namespace tv {

// ---------------------------------------------------------------------------
// Time tags

OscTimeTag OscTimeTag::FromUnixNanos(int64_t ns) {
  constexpr int64_t kNtpUnixOffset = 2208988800LL;  // seconds from 1900 to 1970
  int64_t secs = ns / 1000000000LL;
  int64_t rem = ns % 1000000000LL;
  // Division truncates toward zero, but the fraction must count forward from the second. For ns =
  // -1 this turns 0 and -1 into second -1 and 999999999 ns.
  if (rem < 0) {
    rem += 1000000000LL;
    --secs;
  }
  OscTimeTag t;
  t.seconds = static_cast<uint32_t>(secs + kNtpUnixOffset);
  // Scales nanoseconds to units of 1/2^32 second: 500000000 gives 2147483648. The remainder is
  // below 2^30, so the shift fits in 64 bits.
  t.fraction = static_cast<uint32_t>((static_cast<uint64_t>(rem) << 32) / 1000000000ULL);
  return t;
}

OscTimeTag OscTimeTag::Now() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return FromUnixNanos(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// ---------------------------------------------------------------------------
// Packets

namespace {
size_t Padded(size_t n) { return (n + 3) & ~size_t{3}; }
// The added byte is the terminating NUL, so "abc" takes 4 bytes and "abcd" takes 8.
size_t StringBytes(std::string_view s) { return Padded(s.size() + 1); }
}  // namespace

// The buffer keeps its storage for the next packet. Old bytes stay in it, which is why padding is
// zeroed explicitly when written.
void OscPacket::Clear() {
  size_ = 0;
  depth_ = 0;
  messages_ = 0;
  top_message_ = false;
}

// The pointer holds only until the next Grow, which may move the buffer; places to be patched
// later are therefore kept as offsets. buf_.size() is the room available, size_ the part in use.
uint8_t* OscPacket::Grow(size_t n) {
  if (buf_.size() < size_ + n) buf_.resize(std::max(size_ + n, buf_.size() * 2));
  uint8_t* p = buf_.data() + size_;
  size_ += n;
  return p;
}

void OscPacket::PutU32(uint32_t v) {
  uint8_t* p = Grow(4);
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

void OscPacket::PutString(std::string_view s) {
  const size_t n = StringBytes(s);
  uint8_t* p = Grow(n);
  std::memcpy(p, s.data(), s.size());
  std::memset(p + s.size(), 0, n - s.size());
}

void OscPacket::BeginBundle(OscTimeTag tag) {
  // A packet holds one top-level element, so once a bundle is closed or a message stands alone
  // nothing more may be added at depth 0.
  if (top_message_ || (depth_ == 0 && size_ > 0)) throw FormatError("OSC packet already holds a top-level element");
  if (depth_ >= 8) throw FormatError("OSC bundles nested too deep");
  if (depth_ > 0) {
    open_[depth_] = size_;
    PutU32(0);  // element size, filled in by EndBundle
  } else {
    // The outermost bundle has no size field; SIZE_MAX tells EndBundle that there is nothing to
    // patch.
    open_[0] = SIZE_MAX;
  }
  ++depth_;
  PutString("#bundle");
  PutU32(tag.seconds);
  PutU32(tag.fraction);
}

// The size excludes its own four bytes. A message "/a" with one int in a bundle has its slot at 16
// and ends at 32, so 32 - 16 - 4 = 12 is stored.
void OscPacket::PatchSize(size_t slot) {
  const uint32_t n = static_cast<uint32_t>(size_ - slot - 4);
  uint8_t* p = buf_.data() + slot;
  p[0] = static_cast<uint8_t>(n >> 24);
  p[1] = static_cast<uint8_t>(n >> 16);
  p[2] = static_cast<uint8_t>(n >> 8);
  p[3] = static_cast<uint8_t>(n);
}

void OscPacket::EndBundle() {
  if (depth_ == 0) throw FormatError("OSC EndBundle without BeginBundle");
  --depth_;
  if (open_[depth_] != SIZE_MAX) PatchSize(open_[depth_]);
}

// Every format check comes before the first write, so a refused message leaves the packet as it
// was.
void OscPacket::AddMessage(std::string_view address, std::span<const OscArg> args) {
  if (address.empty() || address[0] != '/') throw FormatError("OSC address must start with '/'");
  if (address.find('\0') != std::string_view::npos) throw FormatError("OSC address contains NUL");
  for (const auto& a : args)
    if (a.Type() == 's' && a.String().find('\0') != std::string_view::npos)
      throw FormatError("OSC string argument contains NUL");
  if (depth_ == 0) {
    if (size_ > 0) throw FormatError("OSC packet already holds a top-level element");
    top_message_ = true;
  }
  size_t slot = SIZE_MAX;
  if (depth_ > 0) {
    slot = size_;
    PutU32(0);  // element size, patched below
  }
  PutString(address);
  // Type tags: ',' and one letter per argument, NUL-terminated and padded.
  const size_t tag_bytes = Padded(args.size() + 2);
  // Room for the comma, the letters and at least one NUL: two arguments take 4 bytes, three take
  // 8. The tags must be complete before the arguments are written, since those grow the buffer
  // again.
  uint8_t* t = Grow(tag_bytes);
  t[0] = ',';
  for (size_t i = 0; i < args.size(); ++i) t[i + 1] = static_cast<uint8_t>(args[i].Type());
  std::memset(t + args.size() + 1, 0, tag_bytes - args.size() - 1);
  for (const auto& a : args) {
    switch (a.Type()) {
      case 'i': PutU32(static_cast<uint32_t>(a.Int())); break;
      case 'f': PutU32(std::bit_cast<uint32_t>(a.Float())); break;
      default: PutString(a.String()); break;
    }
  }
  if (slot != SIZE_MAX) PatchSize(slot);
  ++messages_;
}

// A view into the packet's own buffer, good only until the packet is changed or destroyed.
std::span<const uint8_t> OscPacket::Bytes() const {
  if (depth_ != 0) throw FormatError("OSC bundle not closed");
  return {buf_.data(), size_};
}

// ---------------------------------------------------------------------------
// Client

OscClient::OscClient(std::string address, int port)
    : address_(std::move(address)), port_(port), life_(std::make_shared<detail::Life>()) {}

OscClient::~OscClient() {
  // The callback of a lookup still in flight uses this client, so the flag shared with the job is
  // cleared before anything is torn down.
  life_->alive = false;
  CloseSocket();
}

void OscClient::CloseSocket() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  configured_ = false;
}

// Disabling keeps the socket, so enabling again is cheap. After a failed setup, with no lookup
// pending, enabling tries once more.
void OscClient::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled_ && !configured_ && !resolving_) Configure();
}

void OscClient::SetAddress(std::string_view address) {
  address_ = std::string(address);
  CloseSocket();
  // Forgetting the last logged text lets the same error be logged again for the new destination.
  logged_error_.clear();
  Configure();
}

void OscClient::SetPort(int port) {
  port_ = port;
  CloseSocket();
  logged_error_.clear();
  Configure();
}

void OscClient::SetError(std::string text) {
  error_ = std::move(text);
  // A repeated failure is logged once, not per packet. Send clears error_ on success but leaves
  // logged_error_, so an error that comes and goes with the same text does not fill the log.
  if (error_ != logged_error_) {
    Log::Error(error_);
    logged_error_ = error_;
  }
}

namespace {
// RFC 1123 host name syntax: dot-separated labels of letters, digits and
// inner hyphens, each 1 to 63 characters.
bool IsHostName(std::string_view s) {
  if (s.empty() || s.size() > 253) return false;
  size_t label = 0;
  // Runs one step past the end so that the last label is checked like those before a dot.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '.') {
      // The test for an empty label comes first and keeps s[i - 1] in range when the name starts
      // with a dot. A trailing dot is refused here as well.
      if (label == 0 || label > 63 || s[i - 1] == '-') return false;
      label = 0;
      continue;
    }
    const char c = s[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok || (label == 0 && c == '-')) return false;
    ++label;
  }
  return true;
}
}  // namespace

// Works from its arguments alone, so the worker can run it while the client changes. With numeric
// set, only a literal IP address is accepted and no name server is asked.
std::vector<OscClient::Destination> OscClient::Lookup(const std::string& address, int port, bool numeric,
                                                     std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  hints.ai_flags = AI_NUMERICSERV | (numeric ? AI_NUMERICHOST : 0);
  addrinfo* res = nullptr;
  const std::string port_text = std::to_string(port);
  const int rc = getaddrinfo(address.c_str(), port_text.c_str(), &hints, &res);
  std::vector<Destination> found;
  for (addrinfo* ai = rc == 0 ? res : nullptr; ai; ai = ai->ai_next) {
    if (ai->ai_addrlen > sizeof(sockaddr_storage)) continue;
    Destination d{ai->ai_family, ai->ai_socktype, ai->ai_protocol, {}, static_cast<socklen_t>(ai->ai_addrlen)};
    std::memcpy(&d.addr, ai->ai_addr, ai->ai_addrlen);
    found.push_back(d);
  }
  if (res) freeaddrinfo(res);
  // A lookup may succeed and still yield no usable entry; that case is reported as an unknown
  // name.
  if (found.empty()) error = "OSC: cannot resolve address \"" + address + "\": " + gai_strerror(rc != 0 ? rc : EAI_NONAME);
  return found;
}

// Resolves the destination and opens a non-blocking UDP socket of its
// family. Runs when the address or port changes, never per packet. A host
// name is looked up on the worker pool, since a slow name server would
// hold up the frames for seconds.
void OscClient::Configure() {
  CloseSocket();
  error_.clear();
  resolving_ = false;
  // Makes the answer of any earlier lookup stale. If the port changes while lookup 1 runs, this
  // becomes 2 and answer 1 is dropped.
  ++lookup_;
  if (port_ < 1 || port_ > 65535) {
    SetError("OSC: port " + std::to_string(port_) + " is out of range (1 to 65535)");
    return;
  }
  std::string error;
  // Lookup passes a C string, which would end at an embedded NUL and resolve a different address.
  // Such an address falls through to IsHostName, which refuses it.
  if (address_.find('\0') == std::string::npos) {
    std::vector<Destination> found = Lookup(address_, port_, true, error);
    if (!found.empty()) {
      Open(found);
      return;
    }
  }
  // The error from the numeric attempt is not shown, since it only means that the text is no IP
  // address.
  if (!IsHostName(address_)) {
    SetError("OSC: address \"" + address_ + "\" is not a host name or IP address");
    return;
  }
  struct Answer {
    std::vector<Destination> found;
    std::string error;
  };
  resolving_ = true;
  const uint64_t lookup = lookup_;
  Jobs::Submit(
      JobRequester(life_),
      [address = address_, port = port_](const CancelToken&) {
        Answer a;
        a.found = Lookup(address, port, false, a.error);
        return a;
      },
      [this, lookup](Answer a) {
        // Must come before resolving_ is touched, because a newer lookup may still be running.
        if (lookup != lookup_) return;  // the address or port changed meanwhile
        resolving_ = false;
        if (a.found.empty()) {
          SetError(a.error);
          return;
        }
        Open(a.found);
      },
      JobOptions{"", "osc-lookup"});
}

// Takes the first destination for which a socket can be created; this does not tell whether anyone
// listens there. It expects fd_ to be -1, as CloseSocket leaves it, and detects failure by that.
void OscClient::Open(const std::vector<Destination>& found) {
  std::string last;
  for (const Destination& d : found) {
    int fd = ::socket(d.family, d.socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, d.protocol);
    if (fd < 0) {
      last = std::strerror(errno);
      continue;
    }
    if (d.family == AF_INET) {
      const int on = 1;
      // Allow broadcast destinations such as 192.168.1.255.
      ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    }
    fd_ = fd;
    dest_ = d.addr;
    dest_len_ = d.len;
    break;
  }
  if (fd_ < 0) {
    SetError("OSC: cannot open a UDP socket: " + last);
    return;
  }
  configured_ = true;
}

bool OscClient::Send(const OscPacket& packet) {
  // Not being ready is no error: the caller gets false and error_ stays unchanged.
  if (!enabled_ || !configured_ || !packet.IsComplete()) return false;
  const auto bytes = packet.Bytes();
  // The socket is never connected, so the destination goes along with every packet.
  const ssize_t n = ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&dest_),
                             dest_len_);
  if (n == static_cast<ssize_t>(bytes.size())) {
    error_.clear();
    ++sent_;
    return true;
  }
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;  // socket buffer full: dropped
  if (n < 0)
    SetError("OSC: sending to " + address_ + ":" + std::to_string(port_) + " failed: " + std::strerror(errno));
  else
    SetError("OSC: packet of " + std::to_string(bytes.size()) + " bytes only partly sent");
  return false;
}

bool OscClient::SendMessage(std::string_view address, std::initializer_list<OscArg> args) {
  // Returns before the message is built, so a disabled client costs next to nothing and a
  // malformed address throws only while enabled.
  if (!enabled_) return false;
  // One packet is reused for all single messages, so its buffer is not allocated anew each time.
  scratch_.Clear();
  scratch_.AddMessage(address, args);
  return Send(scratch_);
}

}  // namespace tv
