/*
 * Runs an HTTP and WebSocket server on a thread of its own and lets the test's thread steer it.
 * `start` loads the data, binds the ports and only then starts the thread. From then on, pushes,
 * token resets and poll events are posted to the `io_context`, so they run on the server thread in
 * the order of the calls, while the fault script and the request log are used directly from the
 * calling thread. `stop` posts the closing of everything and joins the thread, but keeps the
 * `Impl`, so ports and logs can still be read.
 */
#include "tests/fake_server/fake_server.h"

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <cctype>
#include <thread>

#include "qelt2/net/tls_library.h"
#include "tests/fake_server/device_copies.h"
#include "tests/fake_server/fixtures.h"
#include "tests/fake_server/http_session.h"
#include "tests/fake_server/loopback_listen.h"
#include "tests/fake_server/query.h"
#include "tests/fake_server/server_context.h"
#include "tests/fake_server/tls_front.h"

#ifndef FAKE_SERVER_FIXTURES_DIR
#error "FAKE_SERVER_FIXTURES_DIR must name the fixtures folder"
#endif

namespace tests::fake_server {

namespace asio = boost::asio;
using asio::ip::tcp;

std::string default_fixtures_dir() { return FAKE_SERVER_FIXTURES_DIR; }

std::string RecordedRequest::header(std::string_view name) const {
  const auto same = [](std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of `std::equal` reads as many characters of
    // `b` as `a` has. The casts are needed because `std::tolower` is undefined for negative `char`
    // values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (const auto& [key, value] : headers)
    if (same(key, name)) return value;
  return {};
}

std::optional<std::string> RecordedRequest::query_value(std::string_view key) const {
  return QueryParams(query).get(key);
}

// `data_json` is inserted as it is and must already be JSON; `type` is quoted but not escaped. For
// type `t` and data `{"n":1}` the array form gives `["t",{"n":1}]`.
std::string ws_message(std::string_view type, std::string_view data_json, FrameForm form) {
  const std::string code = "\"" + std::string(type) + "\"";
  switch (form) {
    case FrameForm::DataFirst:
      return R"({"data":)" + std::string(data_json) + R"(,"type":)" + code + "}";
    case FrameForm::Array:
      return "[" + code + "," + std::string(data_json) + "]";
    case FrameForm::TypeFirst:
      break;
  }
  return R"({"type":)" + code + R"(,"data":)" + std::string(data_json) + "}";
}

// Owns the `io_context`, its thread and all that runs on it. The destructor calls `stop`, so the
// thread has ended before any member is destroyed, and the raw `Impl` pointers in posted work stay
// valid while that work runs.
class FakeServer::Impl {
 public:
  Impl(Store store, qelt2::async_runtime::Clock& clock)
      : state_(io_, std::move(store)), context_(state_, log_, faults_, io_, clock) {}

  ~Impl() { stop(); }

  // Binding is done on the caller's thread, so a failure can be returned and the ports are known
  // when `start` returns. The plain port comes first because the TLS front is given its number.
  qelt2::expected<void, std::string> listen(std::uint16_t port, bool tls) {
    const auto listening = listen_on_loopback(acceptor_, port);
    if (!listening) return qelt2::unexpected(listening.error());
    port_ = *listening;
    if (tls) {
      certificates_ = make_test_certificates();
      tls_front_.emplace(io_, certificates_);
      const auto tls_listening = tls_front_->listen(port_);
      if (!tls_listening) return qelt2::unexpected(tls_listening.error());
      tls_port_ = *tls_listening;
    }
    // The first accept must be pending before the thread starts, since `io_.run()` returns as soon
    // as it has no work.
    accept();
    thread_ = std::thread([this] { io_.run(); });
    return {};
  }

  void stop() {
    // Covers a server whose `listen` failed and a second call, such as the destructor's after an
    // explicit `stop`.
    if (!thread_.joinable()) return;
    // Closing happens on the server thread, between its handlers and after work posted earlier.
    // When nothing is pending any more `io_.run()` returns, and only then can the join below
    // finish.
    asio::post(io_, [this] {
      boost::system::error_code ignored;
      acceptor_.close(ignored);
      if (tls_front_) tls_front_->close();
      context_.close_all();
      state_.polls.stop_all();
      state_.live.stop();
    });
    thread_.join();
  }

  // Runs on the server thread, after the calls posted before it.
  template <typename F>
  void post(F&& work) {
    // After `stop` nothing runs the `io_context`, so work posted then is kept but not executed.
    asio::post(io_, std::forward<F>(work));
  }

  std::uint16_t port_ = 0;
  std::uint16_t tls_port_ = 0;
  TestCertificates certificates_;
  RequestLog log_;
  FaultScript faults_;
  ServerState& state() { return state_; }

 private:
  void accept() {
    acceptor_.async_accept([this](boost::system::error_code error, tcp::socket socket) {
      // Closing the acceptor completes the pending accept with an error; not accepting again is
      // what lets `io_.run()` end.
      if (error) return;
      serve_http(context_, std::move(socket));
      accept();
    });
  }

  // Declared before the members built on it, so it is destroyed after them. `context_` is
  // constructed from `state_`, `log_` and `faults_` and must stay below them.
  asio::io_context io_;
  tcp::acceptor acceptor_{io_};
  ServerState state_;
  ServerContext context_;
  std::optional<TlsFront> tls_front_;
  std::thread thread_;
};

FakeServer::FakeServer() = default;
FakeServer::~FakeServer() = default;

qelt2::expected<void, std::string> FakeServer::start(const Options& options) {
  // `impl_` is set only on success and is kept by `stop`. A failed start can therefore be tried
  // again, but a stopped server cannot be started anew.
  if (impl_) return qelt2::unexpected("already started");
  // The server's own OpenSSL use comes first in a test process; the clients' rule holds then.
  qelt2::net::keep_tls_library_until_exit();
  auto store = load_fixtures(options.fixtures_dir);
  if (!store) return qelt2::unexpected(store.error());
  if (options.device_count) repeat_devices(store->devices, *options.device_count);
  auto impl = std::make_unique<Impl>(std::move(*store), *options.clock);
  // Set directly and not posted, because the server thread does not exist yet.
  impl->state().polls.set_step_delay(options.poll_step_delay);
  auto listening = impl->listen(options.port, options.tls);
  if (!listening) return listening;
  // The thread is running by now, so the live feed is started through a post. The captured raw
  // pointer stays good, as moving the `unique_ptr` below does not move the object.
  if (options.live_readings_every)
    impl->post([impl = impl.get(), every = *options.live_readings_every] { impl->state().live.start(every); });
  impl_ = std::move(impl);
  return {};
}

void FakeServer::stop() {
  if (impl_) impl_->stop();
}

std::uint16_t FakeServer::port() const { return impl_ ? impl_->port_ : 0; }
std::string FakeServer::base_url() const { return "http://127.0.0.1:" + std::to_string(port()); }
std::string FakeServer::tls_base_url() const { return "https://127.0.0.1:" + std::to_string(impl_ ? impl_->tls_port_ : 0); }
std::string FakeServer::tls_ca_certificate() const { return impl_ ? impl_->certificates_.ca_certificate : std::string(); }

// Done on the calling thread and not posted, like the log calls below.
void FakeServer::script(std::string method, std::string path_pattern, Fault fault) {
  impl_->faults_.add(std::move(method), std::move(path_pattern), std::move(fault));
}
void FakeServer::clear_faults() { impl_->faults_.clear(); }

std::vector<RecordedRequest> FakeServer::requests() const { return impl_->log_.requests(); }
std::optional<RecordedRequest> FakeServer::wait_for_request(const std::function<bool(const RecordedRequest&)>& match,
                                                            std::chrono::milliseconds timeout) const {
  return impl_->log_.wait_for(match, timeout);
}
std::vector<ClientFrame> FakeServer::client_frames() const { return impl_->log_.frames(); }
std::optional<ClientFrame> FakeServer::wait_for_client_frame(const std::function<bool(const ClientFrame&)>& match,
                                                             std::chrono::milliseconds timeout) const {
  return impl_->log_.wait_for(match, timeout);
}
std::size_t FakeServer::socket_count() const { return impl_->log_.sockets(); }
bool FakeServer::wait_for_sockets(std::size_t count, std::chrono::milliseconds timeout) const {
  return impl_->log_.wait_for_sockets(count, timeout);
}

void FakeServer::push_text(std::string text) {
  impl_->post([impl = impl_.get(), text = std::move(text)] {
    impl->state().hub.send_all({OutFrame::Kind::Text, text});
  });
}
void FakeServer::push_repeated(std::string_view type, std::string_view data_json, std::size_t count) {
  if (count == 0) return;
  // One frame carries the text and its count, so memory does not grow with `count`. The 1000 only
  // fills the place of the close code, which stands before the count.
  impl_->post([impl = impl_.get(), text = ws_message(type, data_json, FrameForm::TypeFirst), count] {
    impl->state().hub.send_all({OutFrame::Kind::Text, text, 1000, count});
  });
}
// More writes than a flood's time lets through, and small enough that "{n}" stays a count
// that fits 32 bits, as the server's counts do.
constexpr std::size_t FLOOD_WRITES = 4'000'000'000;

void FakeServer::push_flood(const std::vector<FloodKind>& kinds, std::chrono::milliseconds duration) {
  if (kinds.empty()) return;
  // The end time counts from this call, not from the first write. The first kind is the frame's
  // own text and the others go to `turns`: three kinds leave two there.
  OutFrame flood{OutFrame::Kind::Text, ws_message(kinds[0].type, kinds[0].data), 1000,
                 FLOOD_WRITES, {}, std::chrono::steady_clock::now() + duration};
  for (std::size_t i = 1; i < kinds.size(); ++i) flood.turns.push_back(ws_message(kinds[i].type, kinds[i].data));
  impl_->post([impl = impl_.get(), flood = std::move(flood)] { impl->state().hub.send_all(flood); });
}
void FakeServer::push_message(std::string_view type, std::string_view data_json, FrameForm form) {
  push_text(ws_message(type, data_json, form));
}
void FakeServer::push_fragment(std::string text) {
  impl_->post([impl = impl_.get(), text = std::move(text)] {
    impl->state().hub.send_all({OutFrame::Kind::Fragment, text});
  });
}
void FakeServer::push_ping(std::string payload) {
  impl_->post([impl = impl_.get(), payload = std::move(payload)] {
    impl->state().hub.send_all({OutFrame::Kind::Ping, payload});
  });
}
void FakeServer::push_close(std::uint16_t code, std::string reason) {
  impl_->post([impl = impl_.get(), code, reason = std::move(reason)] {
    impl->state().hub.send_all({OutFrame::Kind::Close, reason, code});
  });
}
void FakeServer::drop_sockets() {
  impl_->post([impl = impl_.get()] { impl->state().hub.send_all({OutFrame::Kind::Drop, {}}); });
}
void FakeServer::forget_tokens() {
  impl_->post([impl = impl_.get()] { impl->state().tokens.forget_all(); });
}
void FakeServer::set_poll_events(std::vector<std::string> events_json) {
  // The closure is `mutable` so that the events can be moved out of it instead of copied.
  impl_->post([impl = impl_.get(), events = std::move(events_json)]() mutable {
    impl->state().polls.set_events(std::move(events));
  });
}

}  // namespace tests::fake_server
