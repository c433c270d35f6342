#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

namespace boost::asio {
class io_context;
}

namespace tests::fake_server {

class WsHub;
struct Store;

// Readings as they come in from the meters: at each interval a current reading of the next
// device that a placed facility links is stored and pushed to every connection, so that the
// demo's events map has events to show. Runs on the server thread.
class LiveFeed {
 public:
  LiveFeed(boost::asio::io_context& io, WsHub& hub, Store& store);
  ~LiveFeed();

  void start(std::chrono::milliseconds interval);
  void stop();

 private:
  void schedule();
  void push_next();

  struct Timer;
  std::unique_ptr<Timer> timer_;
  WsHub& hub_;
  Store& store_;
  std::chrono::milliseconds interval_{0};
  std::size_t next_ = 0;
  // A wait that had already ended when the feed stopped still runs its handler: it must not arm
  // the timer again, or the server's thread never runs out of work.
  bool stopped_ = false;
};

}  // namespace tests::fake_server
