#pragma once

// The archive kinds the calendar offers, in the legend's order (also the order of a day's bars),
// and the Russian names its messages use.

#include <array>
#include <cstdint>
#include <string_view>

#include "orvel_nuv/models/data_kind.h"

namespace orvel_nuv::pages::archive_calendar {

struct ArchiveKindRow {
  std::string_view text_key;
  models::DataKind kind;
  std::string_view color;
};

inline constexpr std::array<ArchiveKindRow, 5> ARCHIVE_KINDS{{
    {"archive.hourly", models::DataKind::Hourly, "#3B82F6"},
    {"archive.daily", models::DataKind::Daily, "#10B981"},
    {"archive.monthly", models::DataKind::Monthly, "#F59E0B"},
    {"archive.integral", models::DataKind::Integral, "#8B5CF6"},
    {"archive.emergency", models::DataKind::EmergencyDaily, "#EF4444"},
}};

// "Часовой архив" and so on: the kind as a deletion message names it.
std::string_view archive_kind_name(models::DataKind kind);

// The nominative month name, "Январь" to "Декабрь"; empty outside 1 to 12.
std::string_view month_name(std::uint32_t month);

}  // namespace orvel_nuv::pages::archive_calendar
