/*
 * Accepts TLS clients on a loopback port and copies the decrypted bytes to and from a plain
 * connection to the backend port. Each accepted socket gets a TlsRelay, which does the handshake,
 * connects to the backend and then runs one pump for each direction. Pending handlers keep a relay
 * alive and TlsFront holds only weak pointers, so a relay goes away when its last handler has
 * finished. An error in one direction closes both sockets and so ends the other direction too.
 */
#include "tests/fake_server/tls_front.h"

#include <array>
#include <boost/asio/buffer.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/write.hpp>

#include "tests/fake_server/loopback_listen.h"

namespace tests::fake_server {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using asio::ip::tcp;
using boost::system::error_code;

// One client: the TLS side and the plain connection to the server, bytes copied both ways.
class TlsRelay : public std::enable_shared_from_this<TlsRelay> {
 public:
  TlsRelay(tcp::socket client, ssl::context& tls, std::uint16_t backend_port)
      : client_(std::move(client), tls), backend_(client_.get_executor()), backend_port_(backend_port) {}

  void run() {
    client_.async_handshake(ssl::stream_base::server, [self = shared_from_this()](error_code error) {
      if (error) return self->close();
      self->backend_.async_connect({asio::ip::address_v4::loopback(), self->backend_port_}, [self](error_code error) {
        if (error) return self->close();
        // Both pumps have operations under way at the same time, so each has its own buffer.
        self->pump(self->client_, self->backend_, self->upstream_);
        self->pump(self->backend_, self->client_, self->downstream_);
      });
    });
  }

  // Cancelled operations bring their handlers back here; the errors of closing again are ignored.
  void close() {
    error_code ignored;
    client_.lowest_layer().close(ignored);
    backend_.close(ignored);
  }

 private:
  using Buffer = std::array<char, 16 * 1024>;

  template <typename From, typename To>
  void pump(From& from, To& to, Buffer& buffer) {
    from.async_read_some(asio::buffer(buffer), [self = shared_from_this(), &from, &to, &buffer](error_code error, size_t n) {
      if (error) return self->close();
      // The next read waits until this write is done, because both use the same buffer; a slow
      // receiver thereby slows the sender.
      asio::async_write(to, asio::buffer(buffer.data(), n), [self, &from, &to, &buffer](error_code error, size_t) {
        if (error) return self->close();
        self->pump(from, to, buffer);
      });
    });
  }

  ssl::stream<tcp::socket> client_;
  tcp::socket backend_;
  std::uint16_t backend_port_;
  Buffer upstream_{};
  Buffer downstream_{};
};

TlsFront::TlsFront(asio::io_context& io, const TestCertificates& certificates)
    : tls_(ssl::context::tls_server), acceptor_(io) {
  tls_.use_certificate_chain(asio::buffer(certificates.server_certificate));
  tls_.use_private_key(asio::buffer(certificates.server_key), ssl::context::pem);
}

qelt2::expected<std::uint16_t, std::string> TlsFront::listen(std::uint16_t backend_port) {
  // Set before the first accept, as each relay takes its backend port from here.
  backend_port_ = backend_port;
  auto port = listen_on_loopback(acceptor_, 0);
  if (port) accept();
  return port;
}

void TlsFront::close() {
  error_code ignored;
  acceptor_.close(ignored);
  for (const auto& weak : relays_)
    if (const auto relay = weak.lock()) relay->close();
}

void TlsFront::accept() {
  acceptor_.async_accept([this](error_code error, tcp::socket socket) {
    // Closing the acceptor completes the pending accept with an error, which ends the chain of
    // accepts.
    if (error) return;
    auto relay = std::make_shared<TlsRelay>(std::move(socket), tls_, backend_port_);
    relays_.push_back(relay);
    relay->run();
    accept();
  });
}

}  // namespace tests::fake_server
