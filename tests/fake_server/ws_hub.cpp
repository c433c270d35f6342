/*
 * Keeps the list of WebSocket connections and passes frames to all of them or to the subscribers
 * of a device. The list holds weak pointers, so it does not keep a connection alive, and sending
 * skips those that are gone. Subscriptions are stored in the peer itself and vanish with it.
 */
#include "tests/fake_server/ws_hub.h"

namespace tests::fake_server {

void WsHub::add(const std::shared_ptr<WsPeer>& peer) { peers_.push_back(peer); }

void WsHub::remove(const WsPeer* peer) {
  std::erase_if(peers_, [peer](const std::weak_ptr<WsPeer>& p) {
    const auto locked = p.lock();
    // Entries whose connection is already destroyed are swept out along the way.
    return !locked || locked.get() == peer;
  });
}

std::size_t WsHub::count() const { return live().size(); }

std::vector<std::weak_ptr<WsPeer>> WsHub::live() const {
  std::vector<std::weak_ptr<WsPeer>> out;
  for (const auto& p : peers_)
    if (!p.expired()) out.push_back(p);
  return out;
}

void WsHub::send_all(const OutFrame& frame) {
  // A copy: sending may close a connection, which removes it from the list.
  for (const auto& p : live())
    if (const auto peer = p.lock()) peer->send(frame);
}

void WsHub::send_to_subscribers(const std::string& device_id, const std::string& text) {
  for (const auto& p : live())
    if (const auto peer = p.lock(); peer && peer->subscriptions.contains(device_id))
      peer->send({OutFrame::Kind::Text, text});
}

bool WsHub::has_subscribers(const std::string& device_id) const {
  for (const auto& p : live())
    if (const auto peer = p.lock(); peer && peer->subscriptions.contains(device_id)) return true;
  return false;
}

void WsHub::subscribe(WsPeer& peer, const std::vector<std::string>& device_ids) {
  for (const auto& id : device_ids) {
    peer.subscriptions.insert(id);
    // Runs after the insert, so the callback finds the id in the peer's set, and also when the
    // peer had subscribed before.
    if (on_subscribed) on_subscribed(id);
  }
}

void WsHub::unsubscribe(WsPeer& peer, const std::vector<std::string>& device_ids) {
  for (const auto& id : device_ids) peer.subscriptions.erase(id);
}

}  // namespace tests::fake_server
