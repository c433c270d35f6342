#pragma once

// Test support for the archive calendar's widgets: statuses, the legend's first kinds and the
// dump lines to compare.

#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/models/archive_status.h"
#include "orvel_nuv/pages/archive_calendar/kind_color.h"

namespace orvel_nuv::pages::archive_calendar::testing {

inline const KindColor HOURLY{models::DataKind::Hourly, qelt2::Color::from_hex("#3B82F6")};
inline const KindColor DAILY{models::DataKind::Daily, qelt2::Color::from_hex("#10B981")};
inline const KindColor MONTHLY{models::DataKind::Monthly, qelt2::Color::from_hex("#F59E0B")};
inline const std::vector<KindColor> DEFAULT_KINDS{HOURLY, DAILY, MONTHLY};

// A status of 2026.
inline models::ArchiveStatus status(std::uint32_t month, models::DataKind kind, json::DayMap days) {
  return {.device_id = {}, .year = 2026, .month = month, .data_type = kind, .days = std::move(days), .updated_at = {}};
}

// The hours 0 to count - 1.
inline std::vector<std::uint32_t> hours(std::uint32_t count) {
  std::vector<std::uint32_t> out(count);
  std::iota(out.begin(), out.end(), 0u);
  return out;
}

// The lines of a dump that contain the word, in order.
inline std::vector<std::string> lines_with(const std::string& dump, std::string_view word) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < dump.size()) {
    const std::size_t end = dump.find('\n', start);
    std::string line = dump.substr(start, end - start);
    if (line.find(word) != std::string::npos) out.push_back(std::move(line));
    start = end == std::string::npos ? dump.size() : end + 1;
  }
  return out;
}

}  // namespace orvel_nuv::pages::archive_calendar::testing
