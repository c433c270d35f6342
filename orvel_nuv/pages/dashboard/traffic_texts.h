#pragma once

// The texts of a traffic row: byte counts and the success rate.

#include <cstdint>
#include <string>

namespace orvel_nuv::pages::dashboard {

// Rows communicating worse than this are marked poor.
inline constexpr float TRAFFIC_POOR_RATE = 0.7f;

// "1023 B", "1.0 KB", "1.5 MB", "2.0 GB": powers of 1024, one decimal above bytes.
std::string format_traffic_bytes(std::uint64_t bytes);

// The rate as a whole percentage, rounded half away from zero; NaN gives 0.
std::int32_t traffic_percent(float rate);

// Below the poor rate; NaN is not poor.
bool traffic_is_poor(float rate);

}  // namespace orvel_nuv::pages::dashboard
