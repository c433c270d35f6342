#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "tests/fake_server/fake_server.h"

namespace tests::fake_server {

// How many requests reached `path` (without the query) so far.
inline std::size_t requests_to(const FakeServer& server, std::string_view path) {
  const auto requests = server.requests();
  return static_cast<std::size_t>(
      std::ranges::count_if(requests, [&](const RecordedRequest& r) { return r.path == path; }));
}

}  // namespace tests::fake_server
