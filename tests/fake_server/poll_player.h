#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/fake_server/store.h"

namespace boost::asio {
class io_context;
}

namespace tests::fake_server {

class WsHub;

// Plays the progress of on-demand polls to the connections subscribed to the polled device.
// A session starts at once when a connection follows its device, else waits until one
// subscribes to it; then it sends one "poll_progress" frame per event; after a "finished" event
// the new reading is stored and pushed.
class PollPlayer {
 public:
  PollPlayer(boost::asio::io_context& io, WsHub& hub, Store& store);
  ~PollPlayer();

  // The session id of the new poll of a device; a running one is replaced.
  std::string start(const std::string& device_id);
  // Whether a poll of the device was running.
  bool stop(const std::string& device_id);
  void stop_all();
  std::size_t running() const;

  void device_subscribed(const std::string& device_id);
  void set_events(std::vector<std::string> events_json);
  void set_step_delay(std::chrono::milliseconds delay);

 private:
  struct Session;
  void play(const std::shared_ptr<Session>& session);
  void send_next(const std::shared_ptr<Session>& session);
  void finish(const std::shared_ptr<Session>& session, bool finished);

  boost::asio::io_context& io_;
  WsHub& hub_;
  Store& store_;
  std::vector<std::string> events_;
  std::chrono::milliseconds step_delay_{0};
  std::map<std::string, std::shared_ptr<Session>> sessions_;
};

// A current reading of the device stamped now, as the end of a poll stores it.
Json current_reading(const std::string& device_id);

// The built-in poll session: steps, log lines, exchanges, a duplicate notice and the end.
std::vector<std::string> default_poll_events();

}  // namespace tests::fake_server
