#pragma once

// A metering server on 127.0.0.1 for the tests and the demo: REST and WebSocket over its own
// io_context thread, data in memory seeded from the JSON fixtures, faults scripted per endpoint,
// every request and every client frame kept for the test to read back.

#include <chrono>
#include <cstdint>
#include "qelt2/core/expected.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qelt2/async_runtime/clock.h"
#include "tests/fake_server/flood_kinds.h"

namespace tests::fake_server {

using namespace std::chrono_literals;

struct RecordedRequest {
  std::string method;
  // Path without the query, exactly as sent (still percent-encoded).
  std::string path;
  // The raw text after "?", empty when there is none.
  std::string query;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first header of that name (case-insensitive), empty when absent.
  std::string header(std::string_view name) const;
  // The decoded value of the first query pair with that key.
  std::optional<std::string> query_value(std::string_view key) const;
};

struct ClientFrame {
  enum class Kind { Text, Binary, Ping, Pong, Close };
  Kind kind = Kind::Text;
  // Text or binary payload, ping/pong payload, or the close reason.
  std::string payload;
  // Which WebSocket connection sent it, counted from 1 in the order of acceptance.
  std::uint64_t socket = 0;
};

// What the server does with a request that matches a scripted endpoint.
struct Fault {
  enum class Kind {
    Pass,           // answer as usual (after `delay`)
    NoAnswer,       // read the request, never answer, keep the connection open
    Reply,          // answer with `status`, `content_type` and `body`
    MalformedJson,  // answer 200 with a body that is not JSON
    Drop,           // close the connection without an answer
    LateAnswer,     // act on the request at once, send the usual answer after `delay`
    CutShort,       // like Reply, but the head announces one byte more than follows; then close
  };
  Kind kind = Kind::Pass;
  std::chrono::milliseconds delay{0};
  unsigned status = 200;
  std::string body;
  std::string content_type = "application/json";
  // How many matching requests it applies to; none: every one.
  std::optional<unsigned> times;

  static Fault delayed(std::chrono::milliseconds delay);
  static Fault no_answer();
  static Fault reply(unsigned status, std::string body, std::string content_type = "application/json");
  static Fault malformed_json();
  static Fault drop();
  static Fault late_answer(std::chrono::milliseconds delay);
  static Fault cut_short(unsigned status, std::string body, std::string content_type = "application/json");
  Fault once() const;
};

// The order of the two keys of a pushed message, or the two-element array form.
enum class FrameForm { TypeFirst, DataFirst, Array };

// The built-in JSON text of one pushed message, {"type": type, "data": data} in `form`.
std::string ws_message(std::string_view type, std::string_view data_json, FrameForm form = FrameForm::TypeFirst);

// The fixtures committed beside the server.
std::string default_fixtures_dir();

struct Options {
  // 0 lets the system choose.
  std::uint16_t port = 0;
  std::string fixtures_dir = default_fixtures_dir();
  // Pause between the frames of a scripted poll session.
  std::chrono::milliseconds poll_step_delay{0};
  // When set, a current reading of a placed device arrives at this interval, stored and pushed
  // to every connection.
  std::optional<std::chrono::milliseconds> live_readings_every{};
  // When set, the fixtures' devices repeated (or cut) to this many, for a large fleet.
  std::optional<std::size_t> device_count{};
  // Also answer "https" and "wss" on a second port, with a certificate of a fresh test CA.
  bool tls = false;
  // What the scripted delays of faults wait on; a test may step a manual clock instead.
  qelt2::async_runtime::Clock* clock = &qelt2::async_runtime::runtime_clock();
};

class FakeServer {
 public:
  FakeServer();
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  // Loads the fixtures and listens; the error text when either fails. The other members are
  // for a started server; after `stop` the logs stay readable and pushes go nowhere.
  qelt2::expected<void, std::string> start(const Options& options = {});
  // Closes every connection and joins the server thread; also done by the destructor.
  void stop();

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>"
  std::string base_url() const;
  // With `Options::tls`: "https://127.0.0.1:<TLS port>", and the PEM of the CA that signed its
  // certificate, for the client to trust.
  std::string tls_base_url() const;
  std::string tls_ca_certificate() const;

  // Every request whose method equals `method` and whose path matches `path_pattern` (segments
  // in braces match any one segment, e.g. "/api/devices/{id}") meets the fault. The newest
  // matching script wins.
  void script(std::string method, std::string path_pattern, Fault fault);
  void clear_faults();

  std::vector<RecordedRequest> requests() const;
  std::optional<RecordedRequest> wait_for_request(const std::function<bool(const RecordedRequest&)>& match,
                                                  std::chrono::milliseconds timeout = 30s) const;
  std::vector<ClientFrame> client_frames() const;
  std::optional<ClientFrame> wait_for_client_frame(const std::function<bool(const ClientFrame&)>& match,
                                                   std::chrono::milliseconds timeout = 30s) const;
  // Open WebSocket connections.
  std::size_t socket_count() const;
  bool wait_for_sockets(std::size_t count, std::chrono::milliseconds timeout = 30s) const;

  // To every open WebSocket connection, in the order of the calls.
  void push_text(std::string text);
  // The same message `count` times, as fast as the socket takes them: a flood that the server
  // does not buffer. Each "{n}" in the data becomes the number of messages still to come, each
  // "{id}" a UUID made of that number.
  void push_repeated(std::string_view type, std::string_view data_json, std::size_t count);
  // Messages of `kinds` in turn, as fast as the socket takes them, for `duration`; "{n}" and
  // "{id}" as above.
  void push_flood(const std::vector<FloodKind>& kinds, std::chrono::milliseconds duration);
  void push_message(std::string_view type, std::string_view data_json, FrameForm form = FrameForm::TypeFirst);
  // A piece of a text message that is never finished; later pushes of text go after it.
  void push_fragment(std::string text);
  void push_ping(std::string payload = {});
  void push_close(std::uint16_t code = 1000, std::string reason = {});
  // Closes every WebSocket's TCP connection without a close frame.
  void drop_sockets();
  // Every token handed out so far is refused afterwards, as after a restart of the server.
  void forget_tokens();

  // The events ({"kind": ..., "payload": ...} texts) that the next poll sessions play after a
  // poll start, once a connection subscribes to the device; replaces the built-in session.
  void set_poll_events(std::vector<std::string> events_json);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tests::fake_server
