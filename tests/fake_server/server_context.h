#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "tests/fake_server/delays.h"
#include "tests/fake_server/fault_script.h"
#include "tests/fake_server/request_log.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server {

// What every connection of one server shares; used on the server thread.
struct ServerContext {
  ServerContext(ServerState& s, RequestLog& l, FaultScript& f, boost::asio::io_context& io,
                qelt2::async_runtime::Clock& clock)
      : state(s), log(l), faults(f), delays(io, clock) {}

  ServerState& state;
  RequestLog& log;
  FaultScript& faults;
  // Scripted delays, on the clock the server was started with.
  Delays delays;
  // Connections whose request is never answered, kept open until the server stops.
  std::vector<std::shared_ptr<void>> parked;
  std::uint64_t websockets_accepted = 0;

  // Each live connection registers how to close it, so that stopping ends every one.
  std::uint64_t on_stop(std::function<void()> close) {
    closers_[++next_closer_] = std::move(close);
    return next_closer_;
  }
  void forget(std::uint64_t closer) { closers_.erase(closer); }
  void close_all() {
    auto closers = std::move(closers_);
    for (auto& [id, close] : closers) close();
    parked.clear();
    delays.stop();
  }

 private:
  std::map<std::uint64_t, std::function<void()>> closers_;
  std::uint64_t next_closer_ = 0;
};

}  // namespace tests::fake_server
