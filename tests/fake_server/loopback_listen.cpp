/*
 * Opens, configures, binds and starts an acceptor on the loopback address, stopping at the first
 * step that fails.
 */
#include "tests/fake_server/loopback_listen.h"

namespace tests::fake_server {

namespace asio = boost::asio;
using asio::ip::tcp;

qelt2::expected<std::uint16_t, std::string> listen_on_loopback(tcp::acceptor& acceptor, std::uint16_t port) {
  boost::system::error_code error;
  const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
  acceptor.open(endpoint.protocol(), error);
  // Has to come before bind to have an effect on it.
  if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) return qelt2::unexpected("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + error.message());
  // Asked of the socket and not taken from the argument, because for port 0 the system picks the
  // number during bind.
  return acceptor.local_endpoint().port();
}

}  // namespace tests::fake_server
