#pragma once

#include <cstdint>

namespace orvel_nuv::api {

// The server's reachability as the status bar shows it.
enum class ConnectionStatus : std::uint8_t { Offline = 0, Online = 1, Checking = 2 };

// What a ping's answer says of the server.
inline ConnectionStatus status_of_ping(bool answered) {
  return answered ? ConnectionStatus::Online : ConnectionStatus::Offline;
}

}  // namespace orvel_nuv::api
