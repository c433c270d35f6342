#include "qelt2/async_runtime/clock.h"

#include <memory>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "qelt2/async_runtime/io_context.h"
#include "qelt2/async_runtime/run_task.h"

namespace qelt2::async_runtime {

namespace {

class RuntimeClock final : public Clock {
 public:
  TimePoint now() const override { return std::chrono::steady_clock::now(); }

  void call_after(Duration delay, Task task) override {
    auto timer = std::make_shared<boost::asio::steady_timer>(runtime_io_context(), delay);
    timer->async_wait([timer, task = std::move(task)](const boost::system::error_code&) mutable {
      run_task(task);
    });
  }

  void sleep_for(Duration delay) override { std::this_thread::sleep_for(delay); }
};

}  // namespace

Clock& runtime_clock() {
  static RuntimeClock clock;
  return clock;
}

}  // namespace qelt2::async_runtime
