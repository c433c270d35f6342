/*
 * Walks a pattern and a path side by side, one segment at a time, and collects what stands in the
 * parameter places. "/api/schedules/{id}" with "/api/schedules/7" gives {"7"}.
 */
#include "tests/fake_server/path_pattern.h"

namespace tests::fake_server {

namespace {

// Splits off the next segment; `rest` keeps what follows its "/".
std::string_view next_segment(std::string_view& rest) {
  const auto slash = rest.find('/');
  const std::string_view segment = rest.substr(0, slash);
  rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  return segment;
}

bool is_parameter(std::string_view segment) {
  // The size test also keeps front and back from being called on an empty segment.
  return segment.size() >= 2 && segment.front() == '{' && segment.back() == '}';
}

}  // namespace

std::optional<std::vector<std::string>> match_path(std::string_view pattern, std::string_view path) {
  std::vector<std::string> params;
  if (pattern.empty() || path.empty() || pattern.front() != '/' || path.front() != '/') return std::nullopt;
  pattern.remove_prefix(1);
  path.remove_prefix(1);
  bool more = true;
  while (more) {
    // Looked up before the segments are split off, because afterwards "a/" and "a" both leave an
    // empty rest. This way "/a/" does not match "/a", and differing segment counts fail here.
    more = pattern.find('/') != std::string_view::npos;
    const bool path_more = path.find('/') != std::string_view::npos;
    if (more != path_more) return std::nullopt;
    const std::string_view want = next_segment(pattern);
    const std::string_view got = next_segment(path);
    if (is_parameter(want)) {
      if (got.empty()) return std::nullopt;
      params.emplace_back(got);
    } else if (want != got) {
      return std::nullopt;
    }
  }
  // A match without parameters gives an empty vector, which is not the same as nullopt.
  return params;
}

}  // namespace tests::fake_server
