/*
 * Sends OSC packets over real UDP sockets on the loopback network and reads them back with a
 * separate parser, so the encoder is never checked against itself. Receiver binds a port and hands
 * out datagrams, and Decode turns one datagram into a tree of Elements to compare with what was
 * added. A client has to be enabled and free of errors before it sends. Host names add two steps
 * that must run in order: Jobs::WaitIdle for the lookup, then MainQueue::RunPending for its
 * answer.
 */
#include "platform/osc.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <optional>
#include <variant>

#include "platform/errors.h"
#include "platform/jobs.h"
#include "platform/main_queue.h"
#include "platform/log.h"

namespace tv {
namespace {

// ---------------------------------------------------------------------------
// The test's own receiver and a strict OSC 1.0 decoder: every size, padding
// byte and type tag is checked, so an encoder fault fails the decode.

class Receiver {
public:
  // Once bound, the socket queues what arrives, so a test can send first and call Next afterwards.
  explicit Receiver(const char* ip = "127.0.0.1") {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, ip, &a.sin_addr);
    // Port 0 lets the kernel pick a free port; getsockname then tells which, in network byte
    // order.
    a.sin_port = 0;
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~Receiver() { ::close(fd_); }
  int Port() const { return port_; }

  // The next datagram, or none within `ms` milliseconds.
  std::optional<std::vector<uint8_t>> Next(int ms = 2000) {
    pollfd p{fd_, POLLIN, 0};
    // Zero means the time ran out and a negative value an error; both count as no datagram.
    if (::poll(&p, 1, ms) <= 0) return std::nullopt;
    // Larger than the biggest UDP payload over IPv4 (65507 bytes), so recv cannot cut a datagram
    // short.
    std::vector<uint8_t> buf(65536);
    ssize_t n = ::recv(fd_, buf.data(), buf.size(), 0);
    if (n < 0) return std::nullopt;
    buf.resize(static_cast<size_t>(n));
    return buf;
  }

private:
  int fd_ = -1;
  int port_ = 0;
};

using Arg = std::variant<int32_t, float, std::string>;

struct Message {
  std::string address;
  std::vector<Arg> args;
};

// Either a bundle, which uses tag and children, or a message, which uses message; is_bundle says
// which, and the other fields keep their defaults.
struct Element {
  bool is_bundle = false;
  OscTimeTag tag;
  Message message;
  // A vector of the type still being defined is allowed since C++17.
  std::vector<Element> children;
};

// Walks the bytes once from front to back and throws std::runtime_error at the first broken rule.
// It does not own the bytes, so they must outlive it.
class Decoder {
public:
  Decoder(const uint8_t* p, size_t n) : p_(p), n_(n) {}

  Element Packet() {
    // The outermost element has no size field of its own; the datagram's length takes that place.
    Element e = ElementOf(n_);
    if (pos_ != n_) throw std::runtime_error("trailing bytes");
    return e;
  }

private:
  uint32_t U32() {
    if (pos_ + 4 > n_) throw std::runtime_error("short int");
    // The shifted bytes are widened to uint32_t first, because a plain uint8_t would become a
    // signed int and a shift by 24 could reach its sign bit.
    uint32_t v = (uint32_t{p_[pos_]} << 24) | (uint32_t{p_[pos_ + 1]} << 16) | (uint32_t{p_[pos_ + 2]} << 8) |
                 p_[pos_ + 3];
    pos_ += 4;
    return v;
  }
  std::string Str() {
    size_t end = pos_;
    while (end < n_ && p_[end] != 0) ++end;
    if (end >= n_) throw std::runtime_error("unterminated string");
    std::string s(reinterpret_cast<const char*>(p_ + pos_), end - pos_);
    // Adding 4 before rounding down makes room for the terminating zero: "xyz" takes 4 bytes,
    // while "abcd" takes 8, since its zero needs a further word.
    size_t padded = pos_ + ((s.size() + 4) & ~size_t{3});
    if (padded > n_) throw std::runtime_error("string padding past the end");
    for (size_t i = end; i < padded; ++i)
      if (p_[i] != 0) throw std::runtime_error("non-zero padding");
    pos_ = padded;
    return s;
  }
  Element ElementOf(size_t size) {
    const size_t end = pos_ + size;
    if (end > n_ || size % 4 != 0) throw std::runtime_error("bad element size");
    Element e;
    // The comparison includes the zero after "#bundle". A message cannot be mistaken for a bundle,
    // as its address has to start with '/'.
    if (size >= 8 && std::memcmp(p_ + pos_, "#bundle\0", 8) == 0) {
      e.is_bundle = true;
      pos_ += 8;
      e.tag.seconds = U32();
      e.tag.fraction = U32();
      // Each child is preceded by its size, and a child may be a bundle itself, hence the
      // recursion.
      while (pos_ < end) {
        const uint32_t sz = U32();
        e.children.push_back(ElementOf(sz));
      }
    } else {
      e.message.address = Str();
      if (e.message.address.empty() || e.message.address[0] != '/') throw std::runtime_error("bad address");
      const std::string tags = Str();
      if (tags.empty() || tags[0] != ',') throw std::runtime_error("bad type tags");
      // Arguments carry no markers of their own, so they must be read in the order of the tags
      // after the comma.
      for (char t : tags.substr(1)) {
        if (t == 'i') e.message.args.emplace_back(static_cast<int32_t>(U32()));
        else if (t == 'f') {
          uint32_t u = U32();
          float f;
          // Copies the bit pattern into the float; a cast of u would convert its numeric value
          // instead.
          std::memcpy(&f, &u, 4);
          e.message.args.emplace_back(f);
        } else if (t == 's') e.message.args.emplace_back(Str());
        else throw std::runtime_error(std::string("unexpected type tag ") + t);
      }
    }
    // U32 and Str check only against the end of the datagram. This catches an element that ran
    // into its neighbour or stopped short of its stated size.
    if (pos_ != end) throw std::runtime_error("element size mismatch");
    return e;
  }

  const uint8_t* p_;
  size_t n_;
  size_t pos_ = 0;
};

Element Decode(const std::vector<uint8_t>& d) { return Decoder(d.data(), d.size()).Packet(); }

// Puts the seconds in the high word, so that comparing two results orders the tags by time.
uint64_t TagValue(OscTimeTag t) { return (uint64_t{t.seconds} << 32) | t.fraction; }

// ---------------------------------------------------------------------------

TEST(OscTest, BundleCarriesItsTimeTagAndMessagesOfEachArgumentType) {
  Receiver rx;
  OscClient client("127.0.0.1", rx.Port());
  client.SetEnabled(true);
  ASSERT_FALSE(client.HasError()) << client.Error();

  // Taken before and after sending, the two tags must bracket the one in the bundle.
  const OscTimeTag before = OscTimeTag::Now();
  OscPacket p;
  p.BeginBundle(OscTimeTag::Now());
  p.AddMessage("/VMC/Ext/Bone/Pos", {"Hips", 0.5f, -1.25f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f});
  p.AddMessage("/a", {int32_t{-7}, 2.5f, "xyz"});  // strings of 3 bytes need one byte of padding
  p.AddMessage("/four", {"abcd"});                 // 4 bytes need a whole word of padding
  p.AddMessage("/none", {});
  p.BeginBundle(OscTimeTag::Immediately());
  p.AddMessage("/inner", {int32_t{2147483647}});
  p.EndBundle();
  p.EndBundle();
  ASSERT_TRUE(client.Send(p));
  const OscTimeTag after = OscTimeTag::Now();

  auto d = rx.Next();
  ASSERT_TRUE(d);
  const Element e = Decode(*d);
  ASSERT_TRUE(e.is_bundle);
  EXPECT_GE(TagValue(e.tag), TagValue(before));
  EXPECT_LE(TagValue(e.tag), TagValue(after));
  // Four messages and the inner bundle, in the order they were added.
  ASSERT_EQ(e.children.size(), 5u);
  EXPECT_EQ(e.children[0].message.address, "/VMC/Ext/Bone/Pos");
  EXPECT_EQ(e.children[0].message.args,
            (std::vector<Arg>{"Hips", 0.5f, -1.25f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(e.children[1].message.args, (std::vector<Arg>{int32_t{-7}, 2.5f, std::string("xyz")}));
  EXPECT_EQ(e.children[2].message.args, (std::vector<Arg>{std::string("abcd")}));
  EXPECT_TRUE(e.children[3].message.args.empty());
  ASSERT_TRUE(e.children[4].is_bundle);
  EXPECT_EQ(e.children[4].tag, OscTimeTag::Immediately());
  EXPECT_EQ(e.children[4].children.at(0).message.args, (std::vector<Arg>{int32_t{2147483647}}));

  // A lone message.
  ASSERT_TRUE(client.SendMessage("/VMC/Ext/OK", {int32_t{1}}));
  d = rx.Next();
  ASSERT_TRUE(d);
  const Element m = Decode(*d);
  EXPECT_FALSE(m.is_bundle);
  EXPECT_EQ(m.message.address, "/VMC/Ext/OK");
  EXPECT_EQ(m.message.args, (std::vector<Arg>{int32_t{1}}));
  // Counts datagrams, not messages: the bundle with its five messages is one, the lone message the
  // other.
  EXPECT_EQ(client.PacketsSent(), 2u);
}

TEST(OscTest, TimeTagsAreNtpTime) {
  // 1970-01-01 is 2208988800 s after the NTP epoch; half a second is 2^31.
  EXPECT_EQ(OscTimeTag::FromUnixNanos(0), (OscTimeTag{2208988800u, 0}));
  // 1.5 s is one whole second, giving 2208988801, and a half, giving 0x80000000.
  EXPECT_EQ(OscTimeTag::FromUnixNanos(1'500'000'000), (OscTimeTag{2208988801u, 0x80000000u}));
}

TEST(OscTest, NothingGoesOutWhileDisabled) {
  Receiver rx;
  OscClient client("127.0.0.1", rx.Port());
  OscPacket p;
  p.BeginBundle(OscTimeTag::Now());
  p.AddMessage("/x", {1.0f});
  p.EndBundle();
  EXPECT_FALSE(client.Send(p));
  EXPECT_FALSE(client.SendMessage("/VMC/Ext/T", {1.0f}));
  // Switching on and off again must leave sending off, not just the initial state.
  client.SetEnabled(true);
  client.SetEnabled(false);
  EXPECT_FALSE(client.SendMessage("/VMC/Ext/T", {1.0f}));
  EXPECT_FALSE(rx.Next(200));
  EXPECT_EQ(client.PacketsSent(), 0u);

  client.SetEnabled(true);
  EXPECT_TRUE(client.SendMessage("/after", {}));
  auto d = rx.Next();
  ASSERT_TRUE(d);
  // As the first datagram to arrive, it also shows that none of the refused messages was kept and
  // sent late.
  EXPECT_EQ(Decode(*d).message.address, "/after");
}

TEST(OscTest, AddressAndPortChangeWhileEnabled) {
  // Linux answers on the whole of 127.0.0.0/8.
  Receiver a, b, c("127.0.0.2");
  OscClient client("127.0.0.1", a.Port());
  client.SetEnabled(true);
  EXPECT_TRUE(client.SendMessage("/one", {}));
  client.SetPort(b.Port());
  EXPECT_TRUE(client.SendMessage("/two", {}));
  // The new port and address are set one after the other with no message between, so only the
  // final pair is used.
  client.SetPort(c.Port());
  client.SetAddress("127.0.0.2");
  EXPECT_TRUE(client.SendMessage("/three", {})) << client.Error();
  EXPECT_EQ(Decode(*a.Next()).message.address, "/one");
  EXPECT_EQ(Decode(*b.Next()).message.address, "/two");
  EXPECT_EQ(Decode(*c.Next()).message.address, "/three");
  EXPECT_FALSE(a.Next(100));
  // No further wait is needed, as the line before has already allowed 100 ms.
  EXPECT_FALSE(b.Next(0));
}

TEST(OscTest, BadAddressOrPortIsAnErrorStateLoggedOnce) {
  Log::SetQuiet(true);
  Receiver rx;
  struct Case {
    std::string address;
    int port;
  };
  // Ports must lie in 1 to 65535, and the addresses are empty or malformed. The error is expected
  // without waiting for a worker or running the main queue.
  for (const Case& c : {Case{"127.0.0.1", 0}, Case{"127.0.0.1", 70000}, Case{"", 9000},
                        Case{"no such host", 9000},
                        Case{"a..b", 9000}, Case{"-x", 9000}, Case{"1.2.3.4:80", 9000}}) {
    // Clears the lines of the previous case, so that the count below belongs to this client alone.
    Log::Clear();
    OscClient client(c.address, c.port);
    client.SetEnabled(true);
    // Five refused sends stand for five frames; together with SetEnabled they may log one error,
    // not one each.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(client.SendMessage("/VMC/Ext/OK", {int32_t{0}}));
    EXPECT_TRUE(client.HasError()) << c.address << ":" << c.port;
    size_t errors = 0;
    for (const auto& l : Log::Lines()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 1u) << c.address << ":" << c.port;

    // Fixing it recovers.
    client.SetAddress("127.0.0.1");
    client.SetPort(rx.Port());
    // Checked only after both setters, since either the address or the port may have been the bad
    // part.
    EXPECT_FALSE(client.HasError());
    EXPECT_TRUE(client.SendMessage("/ok", {}));
    ASSERT_TRUE(rx.Next());
  }
  Log::SetQuiet(false);
}

TEST(OscTest, AHostNameIsLookedUpOnAWorkerAndTheAnswerComesBackOnTheMainThread) {
  Receiver rx;
  OscClient client("localhost", rx.Port());
  client.SetEnabled(true);
  EXPECT_TRUE(client.Resolving()) << "the lookup does not hold up the caller";
  EXPECT_FALSE(client.SendMessage("/early", {}));
  // WaitIdle lets the lookup finish and RunPending then delivers its answer. In the other order
  // the queue could still be empty.
  Jobs::WaitIdle();
  MainQueue::RunPending();
  ASSERT_FALSE(client.Resolving());
  // "localhost" may name ::1 first; the receiver listens on 127.0.0.1 only.
  if (client.HasError()) GTEST_SKIP() << client.Error();
  EXPECT_TRUE(client.SendMessage("/late", {}));

  // A client gone before its answer arrives never hears it.
  auto gone = std::make_unique<OscClient>("localhost", rx.Port());
  gone->SetEnabled(true);
  // Destroyed while its lookup may still be running. Nothing is asserted afterwards: the test
  // passes if delivering the answer does not touch the dead client.
  gone.reset();
  Jobs::WaitIdle();
  MainQueue::RunPending();
}

TEST(OscTest, PacketMisuseIsRefused) {
  OscPacket p;
  EXPECT_THROW(p.AddMessage("no-slash", {}), FormatError);
  // The view's explicit length keeps the zero in the middle. An OSC string ends at its first zero,
  // so this text cannot be carried.
  EXPECT_THROW(p.AddMessage("/s", {std::string_view("a\0b", 3)}), FormatError);
  EXPECT_THROW(p.EndBundle(), FormatError);
  p.AddMessage("/one", {});
  EXPECT_THROW(p.AddMessage("/two", {}), FormatError);  // one message per packet outside a bundle
  p.Clear();
  p.BeginBundle(OscTimeTag::Now());
  EXPECT_THROW(p.Bytes(), FormatError);  // unclosed
  p.EndBundle();
  // 8 bytes of "#bundle" with its zero plus 8 of time tag; an empty bundle is valid.
  EXPECT_EQ(p.Bytes().size(), 16u);  // "#bundle\0" and the time tag
}

}  // namespace
}  // namespace tv
