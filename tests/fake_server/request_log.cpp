/*
 * Records traffic under one mutex and wakes waiting readers after each change. Writers release the
 * lock before notifying, so a woken thread does not block on it at once. Readers get copies, which
 * later additions leave untouched, and the waits recheck their condition on each wakeup.
 */
#include "tests/fake_server/request_log.h"

namespace tests::fake_server {

void RequestLog::add(RecordedRequest request) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
  }
  changed_.notify_all();
}

void RequestLog::add(ClientFrame frame) {
  {
    std::lock_guard lock(mutex_);
    frames_.push_back(std::move(frame));
  }
  changed_.notify_all();
}

void RequestLog::socket_opened() {
  {
    std::lock_guard lock(mutex_);
    ++sockets_;
  }
  changed_.notify_all();
}

void RequestLog::socket_closed() {
  {
    std::lock_guard lock(mutex_);
    // Needs an earlier socket_opened for the same socket, as the count is unsigned.
    --sockets_;
  }
  changed_.notify_all();
}

std::vector<RecordedRequest> RequestLog::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<ClientFrame> RequestLog::frames() const {
  std::lock_guard lock(mutex_);
  return frames_;
}

std::size_t RequestLog::sockets() const {
  std::lock_guard lock(mutex_);
  return sockets_;
}

// The predicate runs with the mutex held, so it must not call back into the log. Items recorded
// before the call count too, and the first match is copied out; on timeout the result is empty.
template <typename T>
std::optional<T> RequestLog::wait_in(const std::vector<T>& items, const std::function<bool(const T&)>& match,
                                     std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  std::optional<T> found;
  changed_.wait_for(lock, timeout, [&] {
    for (const T& item : items)
      if (match(item)) {
        found = item;
        return true;
      }
    return false;
  });
  return found;
}

std::optional<RecordedRequest> RequestLog::wait_for(const std::function<bool(const RecordedRequest&)>& match,
                                                    std::chrono::milliseconds timeout) const {
  return wait_in(requests_, match, timeout);
}

std::optional<ClientFrame> RequestLog::wait_for(const std::function<bool(const ClientFrame&)>& match,
                                                std::chrono::milliseconds timeout) const {
  return wait_in(frames_, match, timeout);
}

bool RequestLog::wait_for_sockets(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Waits for exactly this count: a rise from 1 to 3 between two checks misses 2.
  return changed_.wait_for(lock, timeout, [&] { return sockets_ == count; });
}

}  // namespace tests::fake_server
