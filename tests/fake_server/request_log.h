/*
 * Keeps requests, websocket frames and the count of open sockets behind one mutex, with one
 * condition variable that announces every change. The server side adds entries; a test either
 * takes a copy of a list or blocks until a matching entry or socket count appears.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "tests/fake_server/fake_server.h"

namespace tests::fake_server {

// Everything the clients sent, written by the server thread and read by the tests.
class RequestLog {
 public:
  void add(RecordedRequest request);
  void add(ClientFrame frame);
  void socket_opened();
  void socket_closed();

  std::vector<RecordedRequest> requests() const;
  std::vector<ClientFrame> frames() const;
  std::size_t sockets() const;

  // Empty when nothing matched within the timeout; entries already recorded are searched first.
  std::optional<RecordedRequest> wait_for(const std::function<bool(const RecordedRequest&)>& match,
                                          std::chrono::milliseconds timeout) const;
  std::optional<ClientFrame> wait_for(const std::function<bool(const ClientFrame&)>& match,
                                      std::chrono::milliseconds timeout) const;
  bool wait_for_sockets(std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  template <typename T>
  std::optional<T> wait_in(const std::vector<T>& items, const std::function<bool(const T&)>& match,
                           std::chrono::milliseconds timeout) const;

  // Mutable because the const readers lock and wait.
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  // Entries are only appended, so a wait can match an old one.
  std::vector<RecordedRequest> requests_;
  std::vector<ClientFrame> frames_;
  std::size_t sockets_ = 0;
};

}  // namespace tests::fake_server
