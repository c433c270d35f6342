#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake_server/fake_server.h"

namespace tests::fake_server {

// The faults that tests scripted, looked up for each request.
class FaultScript {
 public:
  void add(std::string method, std::string path_pattern, Fault fault);
  void clear();
  // The newest fault for this request that still applies; counts it as used.
  std::optional<Fault> take(std::string_view method, std::string_view path);

 private:
  struct Entry {
    std::string method;
    std::string pattern;
    Fault fault;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace tests::fake_server
