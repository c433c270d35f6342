/*
 * Talks to a loopback port over HTTP or WebSocket and makes asynchronous Beast operations look
 * blocking. Each call starts its operation with a handler that writes into locals of the call,
 * then run_until drives the io_context until that handler has run or the deadline closes the
 * socket. The HTTP functions use a new context and connection per call, while WsClient keeps one
 * of each in its State across calls. Failures come back as values, such as status 0 or an "error"
 * frame, and not as Boost exceptions.
 */
#include "tests/fake_server/testing/loopback_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

namespace tests::fake_server::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;

namespace {

// Runs the io_context until the operation completes, or closes the connection at the deadline
// and lets the operation end with its error.
void run_until(asio::io_context& io, beast::tcp_stream& stream, std::chrono::milliseconds timeout) {
  // A context that ran out of work stays stopped, and run_for would return at once without this;
  // WsClient runs the same context many times.
  io.restart();
  io.run_for(timeout);
  // Running out of work stops the context; when only the time ran out, it is not stopped and an
  // operation is still pending.
  if (io.stopped()) return;
  boost::system::error_code ignored;
  // The close makes pending operations complete with an error. The second run lets their handlers
  // finish before the caller's locals, which they refer to, go out of scope.
  stream.socket().close(ignored);
  io.restart();
  io.run();
}

}  // namespace

HttpReply request(std::uint16_t port, const std::string& method, const std::string& target, const std::string& body,
                  const std::string& token, const HttpOptions& options) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  boost::system::error_code error;
  stream.socket().connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), error);
  if (error) return {};
  http::request<http::string_body> message(http::string_to_verb(method), target, 11);
  message.set(http::field::host, "127.0.0.1");
  if (!token.empty()) message.set(http::field::authorization, "Bearer " + token);
  if (!body.empty()) message.set(http::field::content_type, options.content_type);
  message.body() = body;
  // Derives Content-Length from the body, so it must follow the assignment of the body.
  message.prepare_payload();
  HttpReply reply;
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  // The reply is filled only after a complete response was read; an error at either step leaves
  // its status at 0.
  http::async_write(stream, message, [&](boost::system::error_code e, std::size_t) {
    if (e) return;
    http::async_read(stream, buffer, response, [&](boost::system::error_code e2, std::size_t) {
      if (e2) return;
      reply.status = response.result_int();
      reply.body = response.body();
      reply.content_type = std::string(response[http::field::content_type]);
    });
  });
  run_until(io, stream, options.timeout);
  return reply;
}

std::pair<unsigned, HttpReply> post_after_continue(std::uint16_t port, const std::string& target,
                                                   const std::string& body, const std::string& token) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  boost::system::error_code error;
  stream.socket().connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), error);
  if (error) return {};
  http::request<http::string_body> message(http::verb::post, target, 11);
  message.set(http::field::host, "127.0.0.1");
  message.set(http::field::authorization, "Bearer " + token);
  message.set(http::field::content_type, "application/json");
  message.set(http::field::expect, "100-continue");
  message.body() = body;
  message.prepare_payload();
  // One serializer serves both writes: it remembers that the header is already out, so the later
  // async_write sends just the body.
  http::request_serializer<http::string_body> serializer(message);
  beast::flat_buffer buffer;
  http::response<http::empty_body> interim;
  http::response<http::string_body> response;
  std::pair<unsigned, HttpReply> result;
  http::async_write_header(stream, serializer, [&](boost::system::error_code e, std::size_t) {
    if (e) return;
    http::async_read(stream, buffer, interim, [&](boost::system::error_code e2, std::size_t) {
      if (e2) return;
      // Stored before the body is sent, so a failure after this point still reports the interim
      // status, for example 100 with a reply status of 0.
      result.first = interim.result_int();
      http::async_write(stream, serializer, [&](boost::system::error_code e3, std::size_t) {
        if (e3) return;
        http::async_read(stream, buffer, response, [&](boost::system::error_code e4, std::size_t) {
          if (!e4) result.second = {response.result_int(), response.body(), {}};
        });
      });
    });
  });
  run_until(io, stream, 30s);
  return result;
}

HttpReply get(std::uint16_t port, const std::string& target, const std::string& token) {
  return request(port, "GET", target, {}, token);
}

std::string login(std::uint16_t port, const std::string& username, const std::string& password) {
  const nlohmann::json body = {{"username", username}, {"password", password}};
  const HttpReply reply = request(port, "POST", "/api/auth/login", body.dump());
  if (reply.status != 200) return {};
  // With exceptions turned off, unreadable JSON gives a discarded value, which is not an object
  // and so ends as an empty token.
  const auto parsed = nlohmann::json::parse(reply.body, nullptr, false);
  return parsed.is_object() ? parsed.value("token", "") : "";
}

// The stream refers to the context, so the context is declared first and destroyed last.
struct WsClient::State {
  asio::io_context io;
  websocket::stream<beast::tcp_stream> ws{io};
  std::size_t pings = 0;
};

WsClient::WsClient() : state_(std::make_unique<State>()) {
  // Beast calls this from within read operations, so a ping is counted once a read comes across
  // it.
  state_->ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::ping) ++state_->pings;
  });
}

// Defined here because unique_ptr needs the complete State to delete it.
WsClient::~WsClient() = default;

std::optional<std::string> WsClient::connect(std::uint16_t port, const std::string& target) {
  boost::system::error_code error;
  beast::get_lowest_layer(state_->ws).socket().connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), error);
  if (error) return error.message();
  std::optional<std::string> failure = "timed out";
  state_->ws.async_handshake("127.0.0.1", target, [&](boost::system::error_code e) {
    failure = e ? std::optional(e.message()) : std::nullopt;
  });
  run_until(state_->io, beast::get_lowest_layer(state_->ws), 30s);
  return failure;
}

void WsClient::send(const std::string& text) {
  state_->ws.text(true);
  // The buffer only points at the text, which stays alive because run_until returns after the
  // write has ended. A write error is not reported.
  state_->ws.async_write(asio::buffer(text), [](boost::system::error_code, std::size_t) {});
  run_until(state_->io, beast::get_lowest_layer(state_->ws), 30s);
}

WsClient::Frame WsClient::read(std::chrono::milliseconds timeout) {
  beast::flat_buffer buffer;
  // Holds unless the handler sees a frame. Reaching the deadline closes the socket, so the
  // connection cannot be used after a timed-out read.
  Frame frame{"error", {}, 0};
  state_->ws.async_read(buffer, [&](boost::system::error_code e, std::size_t) {
    // This error means that the peer's close frame arrived, so its code and reason can be read
    // from the stream.
    if (e == websocket::error::closed) {
      const auto& reason = state_->ws.reason();
      frame = {"close", std::string(reason.reason.data(), reason.reason.size()), static_cast<std::uint16_t>(reason.code)};
    } else if (!e) {
      frame = {state_->ws.got_text() ? "text" : "binary", beast::buffers_to_string(buffer.data()), 0};
    } else {
      frame.payload = e.message();
    }
  });
  run_until(state_->io, beast::get_lowest_layer(state_->ws), timeout);
  return frame;
}

std::size_t WsClient::pings_seen() const { return state_->pings; }

void WsClient::close() {
  // The operation also waits for the peer's close frame, so a silent peer holds it up until the
  // deadline.
  state_->ws.async_close(websocket::close_code::normal, [](boost::system::error_code) {});
  run_until(state_->io, beast::get_lowest_layer(state_->ws), 30s);
}

}  // namespace tests::fake_server::testing
