/*
 * Turns traffic figures into what a row shows: a byte text, a whole percentage and a poor mark.
 */
#include "orvel_nuv/pages/dashboard/traffic_texts.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "qelt2/core/saturating.h"

namespace orvel_nuv::pages::dashboard {

std::string format_traffic_bytes(std::uint64_t bytes) {
  struct Unit {
    double size;
    const char* name;
  };
  // Largest first, since the first unit that fits wins: 1073741823 misses GB by one byte and
  // prints as "1024.0 MB".
  static constexpr std::array<Unit, 3> UNITS{{{1073741824.0, "GB"}, {1048576.0, "MB"}, {1024.0, "KB"}}};
  for (const Unit& unit : UNITS)
    if (static_cast<double>(bytes) >= unit.size) return fmt::format("{:.1f} {}", static_cast<double>(bytes) / unit.size, unit.name);
  return fmt::format("{} B", bytes);
}

std::int32_t traffic_percent(float rate) {
  // Saturation keeps a huge rate such as 1e12 at the largest int32.
  return qelt2::saturating_cast<std::int32_t>(std::round(rate * 100.0f));
}

bool traffic_is_poor(float rate) { return rate < TRAFFIC_POOR_RATE; }

}  // namespace orvel_nuv::pages::dashboard
