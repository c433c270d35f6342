/*
 * Runs one HTTP connection as a chain of asynchronous steps: read the header, read the body, log
 * the request, look up a fault, answer, and read again while the connection is kept alive. Each
 * pending step holds a shared pointer to the session, so the session lives as long as some step is
 * outstanding and ends when none is. A fault can delay, replace, withhold or truncate the answer;
 * otherwise the request goes to the router or, for a valid upgrade, to a WebSocket session.
 */
#include "tests/fake_server/http_session.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "tests/fake_server/query.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/router.h"
#include "tests/fake_server/server_context.h"
#include "tests/fake_server/ws_session.h"

namespace tests::fake_server {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using boost::system::error_code;
using HttpRequest = http::request<http::string_body>;

// 64 MiB, set on each parser because Beast's own limit for request bodies is 1 MiB.
constexpr std::size_t BODY_LIMIT = 64 * 1024 * 1024;
// Ends inside an open array, so that a JSON parser must fail on it.
constexpr std::string_view MALFORMED_JSON = R"({"id": "3fcb4b70", "name": [1, 2,)";

// Copies the request into plain strings. The target is split at the first "?": "/a?b=1" gives the
// path "/a" and the query "b=1". Nothing is percent-decoded here.
RecordedRequest recorded(const HttpRequest& request) {
  RecordedRequest out;
  out.method = std::string(request.method_string());
  const std::string_view target = request.target();
  const auto question = target.find('?');
  out.path = std::string(target.substr(0, question));
  if (question != std::string_view::npos) out.query = std::string(target.substr(question + 1));
  for (const auto& field : request) out.headers.emplace_back(field.name_string(), field.value());
  out.body = request.body();
  return out;
}

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(ServerContext& context, boost::asio::ip::tcp::socket socket)
      : context_(context), stream_(std::move(socket)) {}

  ~HttpSession() { context_.forget(closer_); }

  void run() {
    // The callback holds a weak pointer, so that being registered does not keep a finished session
    // alive. weak_from_this needs a shared owner, which is why this is done here and not in the
    // constructor.
    closer_ = context_.on_stop([weak = weak_from_this()] {
      if (auto self = weak.lock()) self->close();
    });
    read();
  }

 private:
  void read() {
    // A parser serves a single message, so each request gets a new one. The buffer is kept, since
    // it may already hold the first bytes of the next request.
    parser_.emplace();
    parser_->body_limit(BODY_LIMIT);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](error_code error, std::size_t) { self->on_header(error); });
  }

  // A client that asks before sending a large body (curl does) is told to go on at once.
  void on_header(error_code error) {
    if (error) return close();
    if (!beast::iequals(parser_->get()[http::field::expect], "100-continue")) return read_body();
    // Beast's async_write does not copy the message, so the handler shares ownership of it until
    // the write ends.
    auto go_on = std::make_shared<http::response<http::empty_body>>(http::status::continue_, parser_->get().version());
    http::async_write(stream_, *go_on, [self = shared_from_this(), go_on](error_code error, std::size_t) {
      if (error) return self->close();
      self->read_body();
    });
  }

  void read_body() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](error_code error, std::size_t) { self->on_read(error); });
  }

  void on_read(error_code error) {
    if (error) return close();
    // The message moves out of the parser into request_, which later supplies the version, the
    // keep-alive choice and the upgrade handshake.
    request_ = parser_->release();
    recorded_ = recorded(request_);
    context_.log.add(recorded_);
    const auto fault = context_.faults.take(recorded_.method, recorded_.path);
    // A late answer leaves before the general delay: it routes the request now and holds back only
    // the reply, while for other faults the request itself waits.
    if (fault && fault->kind == Fault::Kind::LateAnswer) return answer_late(fault->delay);
    if (!fault || fault->delay.count() == 0) return act(fault);
    context_.delays.after(fault->delay, [self = shared_from_this(), fault] { self->act(fault); });
  }

  void act(const std::optional<Fault>& fault) {
    switch (fault ? fault->kind : Fault::Kind::Pass) {
      case Fault::Kind::NoAnswer:
        // The parked pointer keeps the session, and with it the open socket, alive with no step
        // pending. Without it the last reference would go and the client would see a close instead
        // of silence.
        return context_.parked.push_back(shared_from_this());
      case Fault::Kind::Drop:
        return close();
      case Fault::Kind::Reply:
        return write({fault->status, fault->body, fault->content_type});
      case Fault::Kind::MalformedJson:
        return write({200, std::string(MALFORMED_JSON)});
      case Fault::Kind::CutShort:
        return write_cut_short(*fault);
      case Fault::Kind::Pass:
      case Fault::Kind::LateAnswer:
        break;
    }
    if (beast::websocket::is_upgrade(request_) && recorded_.path == "/ws") return upgrade();
    write(dispatch(context_.state, recorded_));
  }

  void answer_late(std::chrono::milliseconds delay) {
    // dispatch runs while the capture is built, so the request's effects on the state happen at
    // once; only the finished reply waits for the delay.
    context_.delays.after(delay, [self = shared_from_this(), reply = dispatch(context_.state, recorded_)] {
      self->write(reply);
    });
  }

  void upgrade() {
    const auto token = QueryParams(recorded_.query).get("token").value_or("");
    // The token is checked before the handshake, so a refused client gets an ordinary HTTP 401 and
    // the session goes on as HTTP.
    if (context_.state.tokens.check(token).result != Tokens::Check::Result::Valid)
      return write(auth_error(401, "Токен недействителен", "invalid_token"));
    // The socket changes owner on the next line, so this session's stop callback is withdrawn
    // first.
    context_.forget(closer_);
    serve_websocket(context_, stream_.release_socket(), std::move(request_));
  }

  void write(const Response& reply) {
    auto response = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(reply.status),
                                                                        request_.version());
    if (!reply.content_type.empty()) response->set(http::field::content_type, reply.content_type);
    response->keep_alive(request_.keep_alive());
    response->body() = reply.body;
    // Sets Content-Length from the body, so it has to follow the body assignment.
    response->prepare_payload();
    http::async_write(stream_, *response, [self = shared_from_this(), response](error_code error, std::size_t) {
      if (error || !response->keep_alive()) return self->close();
      self->read();
    });
  }

  // Written by hand: the serializer would never announce a length it does not send.
  void write_cut_short(const Fault& fault) {
    auto text = std::make_shared<std::string>("HTTP/1.1 " + std::to_string(fault.status) + " Cut Short\r\n");
    *text += "Content-Type: " + fault.content_type + "\r\n";
    *text += "Content-Length: " + std::to_string(fault.body.size() + 1) + "\r\n\r\n" + fault.body;
    boost::asio::async_write(stream_, boost::asio::buffer(*text),
                             [self = shared_from_this(), text](error_code, std::size_t) { self->close(); });
  }

  // May run more than once, for instance from the stop callback and then from the read it
  // interrupts. The error_code overloads keep a repeated shutdown or close from throwing.
  void close() {
    error_code ignored;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
  }

  ServerContext& context_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  HttpRequest request_;
  RecordedRequest recorded_;
  std::uint64_t closer_ = 0;
};

}  // namespace

void serve_http(ServerContext& context, boost::asio::ip::tcp::socket socket) {
  std::make_shared<HttpSession>(context, std::move(socket))->run();
}

}  // namespace tests::fake_server
