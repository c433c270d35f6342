#pragma once

#include <string_view>

namespace tests::fake_server {

struct ServerState;
class WsPeer;

// Obeys one client command frame ({"type": ..., "data": ...}); an unreadable or unknown one
// is answered with an error notification.
void handle_ws_command(ServerState& state, WsPeer& peer, std::string_view text);

}  // namespace tests::fake_server
