#pragma once

#include <optional>
#include <string_view>

namespace qelt2::zss {

// Seconds from "150ms", "0.3s" or a bare number of milliseconds.
std::optional<float> parse_duration(std::string_view text);

}  // namespace qelt2::zss
