#pragma once

#include <boost/asio/ip/tcp.hpp>

namespace tests::fake_server {

struct ServerContext;

// Serves the requests of one accepted connection: logs each, applies the scripted fault, routes
// it, and hands an upgrade of "/ws" with a valid token to a WebSocket session.
void serve_http(ServerContext& context, boost::asio::ip::tcp::socket socket);

}  // namespace tests::fake_server
