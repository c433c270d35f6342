#pragma once

// Blocking HTTP and WebSocket clients for the server's tests, over real loopback sockets. Every
// read gives up after a deadline instead of hanging the test.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tests::fake_server::testing {

using namespace std::chrono_literals;

struct HttpReply {
  // 0 when no answer came (connection closed, reset or timed out).
  unsigned status = 0;
  std::string body;
  std::string content_type;
};

struct HttpOptions {
  std::string content_type = "application/json";
  std::chrono::milliseconds timeout = 30s;
};

// One request on a fresh connection, with "Authorization: Bearer <token>" when a token is given.
HttpReply request(std::uint16_t port, const std::string& method, const std::string& target,
                  const std::string& body = {}, const std::string& token = {}, const HttpOptions& options = {});
HttpReply get(std::uint16_t port, const std::string& target, const std::string& token = {});

// A POST that sends "Expect: 100-continue" and its body only after the interim answer, as
// curl does for large bodies. The status of the interim answer (0 when none came) and the reply.
std::pair<unsigned, HttpReply> post_after_continue(std::uint16_t port, const std::string& target,
                                                   const std::string& body, const std::string& token);

// The token of a login with that user name and password; empty when refused.
std::string login(std::uint16_t port, const std::string& username, const std::string& password);

class WsClient {
 public:
  struct Frame {
    // "text", "binary", "close" or "error" (closed, dropped or timed out).
    std::string kind;
    std::string payload;
    std::uint16_t close_code = 0;
  };

  WsClient();
  ~WsClient();
  // The handshake's failure text, or none on success.
  std::optional<std::string> connect(std::uint16_t port, const std::string& target);
  void send(const std::string& text);
  // The next data or close frame; pings are answered while reading, and counted.
  Frame read(std::chrono::milliseconds timeout = 30s);
  std::size_t pings_seen() const;
  void close();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tests::fake_server::testing
