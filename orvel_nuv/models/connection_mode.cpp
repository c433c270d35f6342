/*
 * Reads and writes a ConnectionMode as a JSON object with a single member, whose key names the
 * variant and whose value is that variant's record. Both read overloads take the same path:
 * begin_code finds the index of the code, the index picks the alternative, and that alternative's
 * own codec fills it from its field table. The Reader overload has to finish with end_code once
 * the body is consumed, while the Value overload already holds the whole payload.
 */
#include "orvel_nuv/models/connection_mode.h"

#include "orvel_nuv/json/code.h"

namespace orvel_nuv::models {

const json::RecordTable<ClientConnection>& ClientConnection::json_table() {
  static constexpr json::Field<ClientConnection> FIELDS[] = {
      json::field<&ClientConnection::host>("host"),
      json::field<&ClientConnection::port>("port"),
  };
  static constexpr json::RecordTable<ClientConnection> TABLE{"struct variant ConnectionMode::Client", FIELDS};
  return TABLE;
}

const json::RecordTable<ServerConnection>& ServerConnection::json_table() {
  static constexpr json::Field<ServerConnection> FIELDS[] = {
      json::field<&ServerConnection::listen_port>("listen_port"),
  };
  static constexpr json::RecordTable<ServerConnection> TABLE{"struct variant ConnectionMode::Server", FIELDS};
  return TABLE;
}

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

using models::ClientConnection;
using models::ConnectionMode;
using models::ServerConnection;

namespace {

// Position matters: both reads take index 0 as the client and anything else as the server, while
// write spells the same two keys itself.
constexpr std::array<std::string_view, 2> CODES{"client", "server"};

Error unit_where_struct() { return Error{invalid_type(FOUND_UNIT_VARIANT, "struct variant")}; }

}  // namespace

Result<void> Codec<ConnectionMode>::read(Reader& r, ConnectionMode& out) {
  auto start = begin_code(r, CODES);
  if (!start) return fail(std::move(start.error()));
  // A bare "client" string is a known code but carries no fields to fill a connection with, so it
  // is refused here.
  if (!start->in_object) return fail(unit_where_struct());
  // emplace drops whatever `out` held before the body is parsed, so after a failed read `out` may
  // already hold the new alternative with default or partly read fields.
  Result<void> body = start->index == 0 ? Codec<ClientConnection>::read(r, out.emplace<ClientConnection>())
                                        : Codec<ServerConnection>::read(r, out.emplace<ServerConnection>());
  if (!body) return body;
  return end_code(r, *start);
}

Result<void> Codec<ConnectionMode>::read(const Value& v, ConnectionMode& out) {
  auto start = begin_code(v, CODES);
  if (!start) return fail(std::move(start.error()));
  if (!start->payload) return fail(unit_where_struct());
  return start->index == 0 ? Codec<ClientConnection>::read(*start->payload, out.emplace<ClientConnection>())
                           : Codec<ServerConnection>::read(*start->payload, out.emplace<ServerConnection>());
}

void Codec<ConnectionMode>::write(Writer& w, const ConnectionMode& v) {
  w.begin_object();
  if (const auto* client = std::get_if<ClientConnection>(&v)) {
    w.key("client");
    Codec<ClientConnection>::write(w, *client);
  } else {
    w.key("server");
    Codec<ServerConnection>::write(w, std::get<ServerConnection>(v));
  }
  w.end_object();
}

}  // namespace orvel_nuv::json
