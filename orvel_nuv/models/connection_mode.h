#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "orvel_nuv/json/record.h"

namespace orvel_nuv::models {

// The server connects to the device at `host`:`port`.
struct ClientConnection {
  std::string host;
  std::uint16_t port = 0;
  bool operator==(const ClientConnection&) const = default;
  static const json::RecordTable<ClientConnection>& json_table();
};

// The server listens on `listen_port` and the device connects to it.
struct ServerConnection {
  std::uint16_t listen_port = 0;
  bool operator==(const ServerConnection&) const = default;
  static const json::RecordTable<ServerConnection>& json_table();
};

// How the server reaches a device; JSON {"client": {...}} or {"server": {...}}.
using ConnectionMode = std::variant<ClientConnection, ServerConnection>;

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

template <>
struct Codec<models::ConnectionMode> {
  static Result<void> read(Reader& r, models::ConnectionMode& out);
  static Result<void> read(const Value& v, models::ConnectionMode& out);
  static void write(Writer& w, const models::ConnectionMode& v);
};

}  // namespace orvel_nuv::json
