#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace qelt2::widgets {

// A handler that a widget value, its element and later values of the same widget share: copies
// call the one closure, under its lock. A call made while the closure is already running (it
// triggered itself) is skipped instead of deadlocking. UI thread only.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  template <class F>
  explicit Callback(F closure) : shared_(std::make_shared<Shared>(std::function<void(Args...)>(std::move(closure)))) {}

  explicit operator bool() const { return shared_ != nullptr; }
  bool operator==(const Callback& other) const { return shared_ == other.shared_; }

  void operator()(Args... args) const {
    if (!shared_) return;
    std::unique_lock lock(shared_->mutex, std::try_to_lock);
    if (!lock.owns_lock()) return;
    shared_->closure(std::forward<Args>(args)...);
  }

 private:
  struct Shared {
    explicit Shared(std::function<void(Args...)> closure) : closure(std::move(closure)) {}
    std::mutex mutex;
    std::function<void(Args...)> closure;
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace qelt2::widgets
