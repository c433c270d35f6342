#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include <boost/asio/io_context.hpp>

#include "qelt2/async_runtime/clock.h"

namespace tests::fake_server {

// Work put off on the server's clock, so that a test holding a manual clock decides when a
// delayed answer goes out. The work runs on the server thread, unless the server stopped first.
// Used on the server thread.
class Delays {
 public:
  Delays(boost::asio::io_context& io, qelt2::async_runtime::Clock& clock);
  ~Delays();
  Delays(const Delays&) = delete;
  Delays& operator=(const Delays&) = delete;

  // `work` (and what it holds) is kept until it runs or the server stops.
  void after(std::chrono::milliseconds delay, std::function<void()> work);
  // Drops the waiting work; what falls due later does nothing.
  void stop();

 private:
  struct Gate;
  void run(std::uint64_t id);

  qelt2::async_runtime::Clock& clock_;
  std::shared_ptr<Gate> gate_;
  std::map<std::uint64_t, std::function<void()>> waiting_;
  std::uint64_t next_id_ = 0;
};

}  // namespace tests::fake_server
