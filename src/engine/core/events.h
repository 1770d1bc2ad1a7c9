// Static event lists: subscribers are called in subscription order when the event is raised.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class EventList {
 public:
  // Adds a subscriber keyed by `owner` (one owner may subscribe several times).
  void Subscribe(const void* owner, std::function<void(Args...)> fn) {
    subs_.push_back({owner, std::move(fn), true});
  }
  // Removes every subscription of `owner`.
  void Unsubscribe(const void* owner) {
    for (auto& s : subs_)
      if (s.owner == owner) s.live = false;
    if (raising_ == 0) Compact();
  }
  // Calls every subscriber in subscription order; subscribers may (un)subscribe meanwhile.
  // Subscribers added during the raise are not called by it.
  void Raise(Args... args) {
    ++raising_;
    size_t n = subs_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!subs_[i].live) continue;
      auto fn = subs_[i].fn;  // the list may grow during the call
      fn(args...);
    }
    if (--raising_ == 0) Compact();
  }
  size_t Count() const {
    return static_cast<size_t>(
        std::count_if(subs_.begin(), subs_.end(), [](const Sub& s) { return s.live; }));
  }
  void Clear() { subs_.clear(); }

 private:
  struct Sub {
    const void* owner;
    std::function<void(Args...)> fn;
    bool live;
  };
  void Compact() {
    subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [](const Sub& s) { return !s.live; }),
                subs_.end());
  }
  std::vector<Sub> subs_;
  int raising_ = 0;
};

}  // namespace engine
