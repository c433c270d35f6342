#include "qelt2/async_runtime/runtime.h"

#include <algorithm>
#include <latch>
#include <string>
#include <system_error>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "qelt2/async_runtime/blocking_pool.h"
#include "qelt2/async_runtime/io_context.h"
#include "qelt2/async_runtime/run_task.h"
#include "qelt2/core/fatal.h"
#include "qelt2/core/thread_name.h"

namespace qelt2::async_runtime {

namespace {

namespace asio = boost::asio;

constexpr size_t kMaxBlockingThreads = 512;
constexpr std::chrono::milliseconds kBlockingKeepAlive{10'000};

struct Runtime {
  explicit Runtime(unsigned workers) : io(static_cast<int>(workers)) {}
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> keep_running = asio::make_work_guard(io);
  BlockingPool blocking{kMaxBlockingThreads, kBlockingKeepAlive};
};

void start_thread(const char* what, Runtime* runtime, const char* name, std::latch& named) {
  try {
    std::thread([runtime, name, &named] {
      set_current_thread_name(name);
      named.count_down();
      // The work guard is never reset: this returns only if the process is ending.
      runtime->io.run();
    }).detach();
  } catch (const std::system_error& e) {
    fatal(std::string("failed to start the ") + what + ": " + e.what());
  }
}

Runtime* runtime_init() {
  unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  // Leaked on purpose: detached workers use it until the process ends.
  auto* runtime = new Runtime(workers);
  // Returns once every thread carries its name, so the runtime is whole when first seen.
  std::latch named(workers + 1);
  for (unsigned i = 0; i < workers; ++i) start_thread("async runtime worker", runtime, "qelt2-worker", named);
  start_thread("async runtime thread", runtime, "qelt2-tokio", named);
  named.wait();
  return runtime;
}

Runtime& runtime_once_init() {
  static Runtime* const runtime = runtime_init();
  return *runtime;
}

}  // namespace

void spawn(Task task) {
  asio::post(runtime_once_init().io, [task = std::move(task)]() mutable { run_task(task); });
}

void spawn_blocking(Task task) { runtime_once_init().blocking.submit(std::move(task)); }

asio::io_context& runtime_io_context() { return runtime_once_init().io; }

}  // namespace qelt2::async_runtime
