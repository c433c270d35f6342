#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

namespace tests::fake_server {

struct ServerContext;

// Accepts the WebSocket upgrade and runs the connection: client frames are logged and obeyed,
// pushed frames are sent in order.
void serve_websocket(ServerContext& context, boost::asio::ip::tcp::socket socket,
                     boost::beast::http::request<boost::beast::http::string_body> upgrade);

}  // namespace tests::fake_server
