/*
 * Ties the store, hub and players of one server together; members that refer to others are
 * declared after them, so they are destroyed first.
 */
#pragma once

#include "tests/fake_server/fake_server.h"
#include "tests/fake_server/live_feed.h"
#include "tests/fake_server/poll_player.h"
#include "tests/fake_server/store.h"
#include "tests/fake_server/tokens.h"
#include "tests/fake_server/ws_hub.h"

namespace tests::fake_server {

// What the handlers work on; lives on the server thread.
struct ServerState {
  ServerState(boost::asio::io_context& io, Store loaded)
      : store(std::move(loaded)), polls(io, hub, store), live(io, hub, store) {
    // Captures this, so the state must stay at one address.
    hub.on_subscribed = [this](const std::string& device_id) { polls.device_subscribed(device_id); };
  }
  Store store;
  Tokens tokens;
  WsHub hub;
  PollPlayer polls;
  LiveFeed live;
  TimePoint started_at = now();
};

}  // namespace tests::fake_server
