/*
 * Opens a WebSocket over TCP or TLS, sends commands as text frames and hands back parsed server
 * messages, one per call. `ws_connect` picks a plain or TLS `Session`, which resolves, connects,
 * secures and upgrades in a chain of asynchronous steps, then yields two halves that share one
 * `WsLink`. Handlers that touch the session hold a shared pointer to it, so it can outlive the
 * halves; the link's destructor therefore drops the TCP connection explicitly. A session has one
 * buffer for each direction, so at most one send and one receive may be pending.
 */
#include "orvel_nuv/api/ws_client.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <fmt/format.h>

#include "orvel_nuv/api/repeat_limit.h"
#include "orvel_nuv/api/ws_address.h"
#include "orvel_nuv/config/openssl_api.h"
#include "qelt2/async_runtime/io_context.h"
#include "qelt2/core/debug_text.h"
#include "qelt2/core/log.h"
#include "qelt2/net/url.h"

namespace orvel_nuv::api {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;

using ErrorDone = qelt2::MoveOnlyFunction<void(error_code)>;

struct WsFrame {
  bool text = false;
  std::string payload;
};
using FrameDone = qelt2::MoveOnlyFunction<void(error_code, WsFrame)>;

// One open connection, whatever its transport; every operation runs on its strand.
class WsTransport {
 public:
  explicit WsTransport(qelt2::async_runtime::Clock& clock) : unparsed_frames(clock) {}
  virtual ~WsTransport() = default;
  virtual void send(std::string text, ErrorDone done) = 0;
  virtual void close(ErrorDone done) = 0;
  virtual void receive(FrameDone done) = 0;
  // The close frame the server sent, in debug form.
  virtual std::string close_frame() const = 0;
  // Drops the TCP connection; pending operations end with an error.
  virtual void shutdown() = 0;

  // The warnings about frames that do not parse; the frames are read one at a time.
  RepeatLimit unparsed_frames;
};

struct WsLink {
  explicit WsLink(std::shared_ptr<WsTransport> open) : transport(std::move(open)) {}
  WsLink(const WsLink&) = delete;
  WsLink& operator=(const WsLink&) = delete;
  // A pending read holds the transport alive, so releasing the pointer alone would leave the
  // socket open. Copying is deleted so that this runs once per connection.
  ~WsLink() { transport->shutdown(); }

  std::shared_ptr<WsTransport> transport;
};

namespace {

spdlog::logger& ws_log() { return qelt2::log::logger(WS_LOG_TARGET); }

WsConnectError connect_error(std::string_view why, std::optional<unsigned> declined_status = std::nullopt) {
  return {fmt::format("WS ошибка подключения: {}", why), declined_status};
}

// Code 1000 gives "Some(CloseFrame { code: 1000, reason: … })"; the doubled braces are fmt's
// escape for single ones. A close without a status code gives "None".
std::string debug_close(const websocket::close_reason& reason) {
  if (reason.code == websocket::close_code::none) return "None";
  return fmt::format("Some(CloseFrame {{ code: {}, reason: {} }})", static_cast<unsigned>(reason.code),
                     qelt2::debug_str(std::string_view(reason.reason.data(), reason.reason.size())));
}

// A host with a colon is an IPv6 address and needs brackets: "::1" with port 8080 becomes
// "[::1]:8080". Without a port in the URL none is added.
std::string host_header(const qelt2::net::UrlParts& parts) {
  std::string host = parts.host.find(':') != std::string::npos ? "[" + parts.host + "]" : parts.host;
  if (parts.port) host += ":" + std::to_string(*parts.port);
  return host;
}

qelt2::expected<std::shared_ptr<ssl::context>, std::string> tls_context(const WsOptions& options) {
  // The library must be loaded first, because constructing `ssl::context` already calls OpenSSL
  // through the table.
  const auto library = config::load_openssl();
  if (!library) return qelt2::unexpected(library.error());
  auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
  (*library)->ssl_ctx_ctrl(context->native_handle(), SSL_CTRL_SET_MIN_PROTO_VERSION, TLS1_2_VERSION, nullptr);
  error_code error;
  context->set_default_verify_paths(error);
  // The extra file adds to the system's roots. It is skipped if loading those failed, so the first
  // error is the one reported.
  if (!error && options.extra_ca_file) context->load_verify_file(*options.extra_ca_file, error);
  if (error) return qelt2::unexpected(error.message());
  // Without this a client handshake would go on even with a certificate that fails the check.
  context->set_verify_mode(ssl::verify_peer);
  return context;
}

using Strand = asio::strand<asio::io_context::executor_type>;

constexpr std::size_t READ_PART_BYTES = 64 * 1024;
using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// One implementation serves both transports; `TLS` selects the constructor and the extra handshake
// step at compile time. Instances must be owned by a shared_ptr, or `shared_from_this` throws.
template <class Stream>
class Session final : public WsTransport, public std::enable_shared_from_this<Session<Stream>> {
 public:
  static constexpr bool TLS = std::is_same_v<Stream, TlsStream>;

  Session(Strand strand, qelt2::async_runtime::Clock& clock)
    requires(!TLS)
      : WsTransport(clock), resolver_(strand), ws_(strand), message_deadline_(strand) {}
  Session(Strand strand, qelt2::async_runtime::Clock& clock, std::shared_ptr<ssl::context> tls)
    requires TLS
      : WsTransport(clock), tls_(std::move(tls)), resolver_(strand), ws_(strand, *tls_), message_deadline_(strand) {}

  void connect(qelt2::net::UrlParts parts, const WsOptions& options, WsConnected done) {
    parts_ = std::move(parts);
    options_ = options;
    connected_ = std::move(done);
    // A URL without a port gets the scheme's default, 443 for TLS and 80 otherwise.
    const std::string port = std::to_string(parts_.port.value_or(TLS ? 443 : 80));
    resolver_.async_resolve(parts_.host, port, [self = this->shared_from_this()](error_code error, tcp::resolver::results_type found) {
      if (error) return self->fail(error);
      self->open(found);
    });
  }

  void send(std::string text, ErrorDone done) override {
    asio::dispatch(ws_.get_executor(), [self = this->shared_from_this(), text = std::move(text), done = std::move(done)]() mutable {
      // The write reads from `out_` until it completes, so the next send must wait for `done`; an
      // earlier one would replace the text being written.
      self->out_ = std::move(text);
      self->ws_.text(true);
      self->ws_.async_write(asio::buffer(self->out_),
                            [self, done = std::move(done)](error_code error, size_t) mutable { done(error); });
    });
  }

  void close(ErrorDone done) override {
    asio::dispatch(ws_.get_executor(), [self = this->shared_from_this(), done = std::move(done)]() mutable {
      self->ws_.async_close(websocket::close_reason{}, [done = std::move(done)](error_code error) mutable { done(error); });
    });
  }

  void receive(FrameDone done) override {
    asio::dispatch(ws_.get_executor(), [self = this->shared_from_this(), done = std::move(done)]() mutable {
      // Drops the previous message, whose payload was already copied out, so that `in_` gathers
      // just the next one.
      self->in_.consume(self->in_.size());
      self->read_part(std::move(done));
    });
  }

  std::string close_frame() const override { return debug_close(ws_.reason()); }

  // A message read in pieces. Its pieces keep the idle timer quiet, so a message that is never
  // finished is given up once its first piece is older than the idle timeout.
  void read_part(FrameDone done) {
    // Reading by parts, rather than a whole message at once, shows when a message has begun. The
    // parts pile up in `in_` until the last one arrives.
    ws_.async_read_some(in_, READ_PART_BYTES, [self = this->shared_from_this(), done = std::move(done)](
                                                  error_code error, size_t) mutable {
      if (!error && !self->ws_.is_message_done()) {
        // The deadline starts once per message and later parts do not extend it: with a timeout of
        // 60 s, a message whose first part came at 10 s must be complete by 70 s.
        if (self->in_.size() > 0 && !self->message_started_) self->start_message_deadline();
        return self->read_part(std::move(done));
      }
      // Cancelling cannot recall a timer handler that is already queued; the cleared flag makes
      // such a handler return without closing anything.
      self->message_started_ = false;
      self->message_deadline_.cancel();
      done(error, WsFrame{self->ws_.got_text(), beast::buffers_to_string(self->in_.data())});
    });
  }

  void start_message_deadline() {
    message_started_ = true;
    message_deadline_.expires_after(options_.idle_timeout);
    message_deadline_.async_wait([self = this->shared_from_this()](error_code error) {
      if (error || !self->message_started_) return;
      ws_log().warn("WS сообщение не завершено за {} мс", self->options_.idle_timeout.count());
      // Closing the socket makes the pending read fail, and that error is what reaches the
      // receiver.
      self->shutdown();
    });
  }

  void shutdown() override {
    // Going through the strand keeps the close from racing with other operations on the socket.
    // Errors are ignored because the connection may already be gone.
    asio::dispatch(ws_.get_executor(), [self = this->shared_from_this()] {
      error_code ignored;
      beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
      beast::get_lowest_layer(self->ws_).socket().close(ignored);
    });
  }

 private:
  void open(const tcp::resolver::results_type& found) {
    // This one deadline covers the TCP connect and, with TLS, the TLS handshake too: of 30 s, a
    // connect that takes 10 leaves 20.
    beast::get_lowest_layer(ws_).expires_after(options_.connect_timeout);
    beast::get_lowest_layer(ws_).async_connect(found, [self = this->shared_from_this()](error_code error, const tcp::endpoint&) {
      if (error) return self->fail(error);
      if constexpr (TLS) self->secure();
      else self->handshake();
    });
  }

  void secure()
    requires TLS
  {
    SSL* connection = ws_.next_layer().native_handle();
    // Names the host in the TLS greeting, so that a server with several sites can choose the right
    // certificate. It has to be set before the handshake.
    config::openssl().ssl_ctrl(connection, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, parts_.host.data());
    // Checking the chain alone would accept a valid certificate issued for another host; this also
    // compares the certificate's name with the one dialled.
    ws_.next_layer().set_verify_callback(ssl::host_name_verification(parts_.host));
    ws_.next_layer().async_handshake(ssl::stream_base::client, [self = this->shared_from_this()](error_code error) {
      if (error) return self->fail(error);
      self->handshake();
    });
  }

  void handshake() {
    // From here the WebSocket stream applies its own timeouts, so the TCP stream's timer must be
    // off or the two would interfere.
    beast::get_lowest_layer(ws_).expires_never();
    // The values are the handshake limit, the idle limit and whether to ping a quiet peer before
    // giving it up.
    ws_.set_option(websocket::stream_base::timeout{options_.connect_timeout, options_.idle_timeout, true});
    // The handshake carries only the headers the protocol needs.
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& request) { request.erase(beast::http::field::user_agent); }));
    // A longer message makes the read fail, which ends the connection for the reader.
    ws_.read_message_max(options_.max_message_bytes);
    // Beast answers pings by itself, so this only logs. Close frames are left to `read_next`,
    // which sees them as `error::closed`.
    ws_.control_callback([](websocket::frame_type kind, beast::string_view payload) {
      if (kind == websocket::frame_type::close) return;
      ws_log().debug("WS другой тип сообщения: {}({})", kind == websocket::frame_type::ping ? "Ping" : "Pong",
                     qelt2::debug_str(std::string_view(payload.data(), payload.size())));
    });
    ws_.async_handshake(handshake_reply_, host_header(parts_), parts_.target, [self = this->shared_from_this()](error_code error) {
      // The server answered over HTTP but refused the upgrade, so the status is kept: a 401 here
      // makes `refuses_token()` true. Other failures carry no status.
      if (error == websocket::error::upgrade_declined)
        return self->finish(qelt2::unexpected(connect_error(error.message(), self->handshake_reply_.result_int())));
      if (error) return self->fail(error);
      ws_log().info("WS подключено");
      // From here the halves decide the lifetime: if the handler drops both, the link closes the
      // connection.
      auto link = std::make_shared<WsLink>(self);
      self->finish(WsConnection{WsWriter(link), WsReader(link)});
    });
  }

  void fail(error_code error) { finish(qelt2::unexpected(connect_error(error.message()))); }

  void finish(qelt2::expected<WsConnection, WsConnectError> result) {
    // Moving the handler out first means the session does not keep the caller's captures for the
    // rest of its life.
    auto done = std::move(connected_);
    done(std::move(result));
  }

  // Declared before `ws_`, which is constructed from it and refers to it, so it is also destroyed
  // after it. It stays null in a plain session.
  std::shared_ptr<ssl::context> tls_;
  tcp::resolver resolver_;
  websocket::stream<Stream> ws_;
  qelt2::net::UrlParts parts_;
  WsOptions options_;
  WsConnected connected_;
  websocket::response_type handshake_reply_;
  std::string out_;
  beast::flat_buffer in_;
  asio::steady_timer message_deadline_;
  bool message_started_ = false;
};

// Posting keeps `done` from running inside `ws_connect`, so early failures arrive asynchronously
// like later ones.
void report_failure(WsConnected done, WsConnectError error) {
  asio::post(qelt2::async_runtime::runtime_io_context(),
             [done = std::move(done), error = std::move(error)]() mutable { done(qelt2::unexpected(std::move(error))); });
}

// The peer closed TCP without a WebSocket close, or cut TLS without its closing alert. This
// chooses the log text only; the reader gets none either way.
bool stream_ended(const error_code& error) {
  return error == asio::error::eof || error == ssl::error::stream_truncated;
}

// Repeats itself until a message parses or the connection ends, and calls `done` once. Frames that
// are binary or do not parse are logged and skipped. The repetition does not deepen the stack, as
// the stream's read handlers are not called from within the call that starts the read.
void read_next(std::shared_ptr<WsTransport> transport, WsReceived done) {
  transport->receive([transport, done = std::move(done)](error_code error, WsFrame frame) mutable {
    if (error == websocket::error::closed) {
      ws_log().warn("WS Close: {}", transport->close_frame());
      return done(std::nullopt);
    }
    if (error) {
      if (stream_ended(error)) ws_log().warn("WS поток завершился (stream ended)");
      else ws_log().warn("WS ошибка чтения: {}", error.message());
      return done(std::nullopt);
    }
    if (!frame.text) {
      ws_log().debug("WS другой тип сообщения: Binary({} bytes)", frame.payload.size());
      return read_next(std::move(transport), std::move(done));
    }
    auto message = models::WsServerMessage::deserialize(frame.payload);
    if (message) return done(std::move(*message));
    // The error may quote the frame too: both are quoted cut and escaped.
    if (const auto note = transport->unparsed_frames.admit())
      ws_log().warn("WS ошибка парсинга: {}, текст: {}{}",
                    qelt2::debug_str_cut(message.error().to_string(), WS_LOGGED_TEXT_BYTES),
                    qelt2::debug_str_cut(frame.payload, WS_LOGGED_TEXT_BYTES), *note);
    read_next(std::move(transport), std::move(done));
  });
}

// The returned handler stores `prefix` as a view, so it must outlive the operation; both callers
// pass literals.
ErrorDone reporting(WsSent done, std::string_view prefix) {
  return [done = std::move(done), prefix](error_code error) mutable {
    if (error) return done(qelt2::unexpected(fmt::format("{}{}", prefix, error.message())));
    done({});
  };
}

}  // namespace

void ws_connect(std::string base_url, std::string token, WsConnected done, WsOptions options) {
  const std::string address = ws_address(base_url, token);
  ws_log().info("WS подключение к {}", ws_address_for_log(address));
  const bool tls = address.starts_with("wss://");
  if (!tls && !address.starts_with("ws://")) return report_failure(std::move(done), connect_error("unsupported URL scheme"));
  auto parts = qelt2::net::parse_url(address);
  if (!parts) return report_failure(std::move(done), connect_error(parts.error()));

  // The resolver, the stream and the timer share this strand, so their handlers do not overlap
  // even if several threads run the context.
  Strand strand = asio::make_strand(qelt2::async_runtime::runtime_io_context());
  if (!tls)
    return std::make_shared<Session<PlainStream>>(strand, *options.clock)
        ->connect(std::move(*parts), options, std::move(done));
  // Built only for "wss", so a plain connection does not need OpenSSL to be present.
  auto context = tls_context(options);
  if (!context) return report_failure(std::move(done), connect_error(context.error()));
  std::make_shared<Session<TlsStream>>(strand, *options.clock, std::move(*context))
      ->connect(std::move(*parts), options, std::move(done));
}

void ws_send(const WsWriter& writer, const models::WsClientMessage& command, WsSent done) {
  std::string text;
  // A starting capacity, not a limit; longer commands grow the string.
  text.reserve(128);
  command.write_json(text);
  writer.link()->transport->send(std::move(text), reporting(std::move(done), "WS ошибка отправки: "));
}

void ws_close(const WsWriter& writer, WsSent done) { writer.link()->transport->close(reporting(std::move(done), "")); }

// Passes on the transport and not the link, so a waiting read does not keep the connection open:
// once both halves are dropped, it ends with none.
void ws_next_message(const WsReader& reader, WsReceived done) { read_next(reader.link()->transport, std::move(done)); }

}  // namespace orvel_nuv::api
