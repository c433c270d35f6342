#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <string>

#include "qelt2/core/expected.h"

namespace tests::fake_server {

// Opens the acceptor on 127.0.0.1:port (0: any free port); the port it got or the error text.
qelt2::expected<std::uint16_t, std::string> listen_on_loopback(boost::asio::ip::tcp::acceptor& acceptor,
                                                               std::uint16_t port);

}  // namespace tests::fake_server
