#pragma once

#include <mutex>
#include <utility>

namespace qelt2 {

// A value that is only reached under its own mutex: the shared, locked service objects
// (glyph atlas, image store, tile atlas) are held as `std::shared_ptr<Guarded<T>>`.
template <typename T>
class Guarded {
 public:
  template <typename... Args>
  explicit Guarded(Args&&... args) : value_(std::forward<Args>(args)...) {}

  // Holds the lock for as long as it lives.
  class Locked {
   public:
    explicit Locked(Guarded& owner) : lock_(owner.mutex_), value_(&owner.value_) {}
    T& operator*() const { return *value_; }
    T* operator->() const { return value_; }

   private:
    std::unique_lock<std::mutex> lock_;
    T* value_;
  };

  Locked lock() { return Locked(*this); }

 private:
  std::mutex mutex_;
  T value_;
};

}  // namespace qelt2
