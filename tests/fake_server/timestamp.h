#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tests::fake_server {

using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

// An RFC 3339 date-time ("2026-12-01T10:20:30Z", "...T10:20:30.5+00:00", "...+05:00").
std::optional<TimePoint> parse_time(std::string_view text);
// "2026-12-01T10:20:30Z", the form of the fixtures.
std::string format_time(TimePoint time);
TimePoint now();

}  // namespace tests::fake_server
