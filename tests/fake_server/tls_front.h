#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qelt2/core/expected.h"
#include "tests/fake_server/test_certificates.h"

namespace tests::fake_server {

class TlsRelay;

// Terminates TLS on a loopback port of its own and relays the plain bytes to the server's port,
// so that one server answers "https" and "wss" too. Runs on the server's io_context.
class TlsFront {
 public:
  TlsFront(boost::asio::io_context& io, const TestCertificates& certificates);

  // The port it listens on.
  qelt2::expected<std::uint16_t, std::string> listen(std::uint16_t backend_port);
  // Stops accepting and closes every relayed connection; on the io_context's thread.
  void close();

 private:
  void accept();

  boost::asio::ssl::context tls_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::vector<std::weak_ptr<TlsRelay>> relays_;
  std::uint16_t backend_port_ = 0;
};

}  // namespace tests::fake_server
