#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tests::fake_server {

// One frame for the server to send, or the end of the connection.
struct OutFrame {
  // Fragment: one more piece of a text message that does not end.
  enum class Kind { Text, Fragment, Ping, Close, Drop };
  Kind kind = Kind::Text;
  std::string payload;
  std::uint16_t code = 1000;
  // Written this many times, each as soon as the socket took the one before: a flood that the
  // server does not buffer. Each "{n}" of a text becomes the number of writes still to come.
  std::size_t repeat = 1;
  // A repeated text's others, written in turn after `payload`.
  std::vector<std::string> turns{};
  // A repeated frame starts no write after this.
  std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max();
};

// A WebSocket connection as the hub sees it.
class WsPeer {
 public:
  virtual ~WsPeer() = default;
  virtual void send(OutFrame frame) = 0;
  std::set<std::string> subscriptions;
};

// The open WebSocket connections; used on the server thread only.
class WsHub {
 public:
  void add(const std::shared_ptr<WsPeer>& peer);
  void remove(const WsPeer* peer);
  std::size_t count() const;

  void send_all(const OutFrame& frame);
  // Only to the connections that subscribed to the device.
  void send_to_subscribers(const std::string& device_id, const std::string& text);

  bool has_subscribers(const std::string& device_id) const;

  void subscribe(WsPeer& peer, const std::vector<std::string>& device_ids);
  void unsubscribe(WsPeer& peer, const std::vector<std::string>& device_ids);
  // Called with each device id that a connection subscribes to.
  std::function<void(const std::string&)> on_subscribed;

 private:
  std::vector<std::weak_ptr<WsPeer>> live() const;
  std::vector<std::weak_ptr<WsPeer>> peers_;
};

}  // namespace tests::fake_server
