#include "tests/fake_server/delays.h"

#include <mutex>
#include <utility>

#include <boost/asio/post.hpp>

namespace tests::fake_server {

// The clock's timers may fire on another thread after the server has gone: they reach the
// server only through this, which the server closes before its I/O context ends.
struct Delays::Gate {
  std::mutex mutex;
  boost::asio::io_context* io = nullptr;
  Delays* owner = nullptr;
};

Delays::Delays(boost::asio::io_context& io, qelt2::async_runtime::Clock& clock)
    : clock_(clock), gate_(std::make_shared<Gate>()) {
  gate_->io = &io;
  gate_->owner = this;
}

Delays::~Delays() { stop(); }

void Delays::after(std::chrono::milliseconds delay, std::function<void()> work) {
  const std::uint64_t id = ++next_id_;
  waiting_.emplace(id, std::move(work));
  clock_.call_after(delay, [gate = gate_, id] {
    std::lock_guard lock(gate->mutex);
    if (gate->io) boost::asio::post(*gate->io, [owner = gate->owner, id] { owner->run(id); });
  });
}

void Delays::stop() {
  {
    std::lock_guard lock(gate_->mutex);
    gate_->io = nullptr;
  }
  waiting_.clear();
}

void Delays::run(std::uint64_t id) {
  const auto it = waiting_.find(id);
  if (it == waiting_.end()) return;
  const std::function<void()> work = std::move(it->second);
  waiting_.erase(it);
  work();
}

}  // namespace tests::fake_server
