#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tests::fake_server {

// Matches a path against a pattern of "/"-separated segments, where a segment in braces
// ("{id}") matches any one non-empty segment; gives the matched segments in their order.
std::optional<std::vector<std::string>> match_path(std::string_view pattern, std::string_view path);

}  // namespace tests::fake_server
