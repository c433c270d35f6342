/*
 * Drives a repeating timer that makes up one reading per tick, sends it to the connections and
 * appends it to the store. Each tick arms the next one itself, so the feed runs from start until
 * stop.
 */
#include "tests/fake_server/live_feed.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <string>
#include <vector>

#include "tests/fake_server/fake_server.h"
#include "tests/fake_server/poll_player.h"
#include "tests/fake_server/store.h"
#include "tests/fake_server/ws_hub.h"

namespace tests::fake_server {

namespace {

// The devices of the facilities that have both coordinates, in fixture order.
std::vector<std::string> placed_devices(const Store& store) {
  std::vector<std::string> placed;
  for (const Json& facility : store.facilities) {
    // A missing coordinate reads as null, which is no number, so the facility is skipped just like
    // one with a null coordinate.
    if (!facility.value("lat", Json()).is_number() || !facility.value("lng", Json()).is_number()) continue;
    for (const Json& id : facility.value("linked_device_ids", Json::array()))
      if (id.is_string()) placed.push_back(id.get<std::string>());
  }
  return placed;
}

}  // namespace

struct LiveFeed::Timer {
  explicit Timer(boost::asio::io_context& io) : timer(io) {}
  boost::asio::steady_timer timer;
};

LiveFeed::LiveFeed(boost::asio::io_context& io, WsHub& hub, Store& store)
    : timer_(std::make_unique<Timer>(io)), hub_(hub), store_(store) {}

// Defined here because deleting Timer needs its complete type, which the header does not have.
LiveFeed::~LiveFeed() = default;

void LiveFeed::start(std::chrono::milliseconds interval) {
  interval_ = interval;
  stopped_ = false;
  schedule();
}

void LiveFeed::stop() {
  stopped_ = true;
  timer_->timer.cancel();
}

void LiveFeed::schedule() {
  // Setting a new expiry cancels a wait still pending, whose handler then gets an error and ends
  // its chain.
  timer_->timer.expires_after(interval_);
  timer_->timer.async_wait([this](const boost::system::error_code& error) {
    if (error || stopped_) return;
    push_next();
    schedule();
  });
}

void LiveFeed::push_next() {
  // Rebuilt at each tick, so changes to the facilities take effect with the next reading.
  const std::vector<std::string> placed = placed_devices(store_);
  if (placed.empty()) return;
  // The counter keeps growing and is reduced to the current list: with 3 devices the value 4 picks
  // index 1. A device linked twice gets two turns.
  Json reading = current_reading(placed[next_++ % placed.size()]);
  // The message is built before the reading is moved into the store.
  hub_.send_all({OutFrame::Kind::Text, ws_message("new_reading", reading.dump())});
  store_.readings.push_back(std::move(reading));
}

}  // namespace tests::fake_server
