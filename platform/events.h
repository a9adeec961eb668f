#pragma once
// Multicast callbacks. Subscribe returns a token; Raise walks a snapshot of
// the subscribers in subscription order, so handlers may subscribe or
// unsubscribe while the event is being raised.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tv {

using EventToken = uint64_t;

template <typename... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  EventToken Subscribe(Handler h) {
    EventToken t = ++next_;
    subs_.push_back({t, std::make_shared<Handler>(std::move(h))});
    return t;
  }
  // Removes the subscriber; unknown tokens are ignored.
  void Unsubscribe(EventToken t) {
    for (auto it = subs_.begin(); it != subs_.end(); ++it)
      if (it->token == t) {
        *it->alive = false;
        subs_.erase(it);
        return;
      }
  }
  void Clear() {
    for (auto& s : subs_) *s.alive = false;
    subs_.clear();
  }
  size_t Count() const { return subs_.size(); }
  bool Empty() const { return subs_.empty(); }

  void Raise(Args... args) const {
    auto snapshot = subs_;
    for (auto& s : snapshot)
      if (*s.alive) (*s.fn)(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

private:
  struct Sub {
    EventToken token;
    std::shared_ptr<Handler> fn;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  };
  std::vector<Sub> subs_;
  EventToken next_ = 0;
};

// Subscriptions that end together: when the holder goes, or on Clear. The
// events must outlive the holder.
class EventSubscriptions {
public:
  EventSubscriptions() = default;
  EventSubscriptions(const EventSubscriptions&) = delete;
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;
  ~EventSubscriptions() { Clear(); }

  template <typename... Args>
  void Add(Event<Args...>& event, typename Event<Args...>::Handler handler) {
    EventToken token = event.Subscribe(std::move(handler));
    leave_.push_back([&event, token] { event.Unsubscribe(token); });
  }
  void Clear() {
    for (auto& leave : leave_) leave();
    leave_.clear();
  }

private:
  std::vector<std::function<void()>> leave_;
};

}  // namespace tv
