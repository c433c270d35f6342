#pragma once

#include "orvel_nuv/models/data_kind.h"
#include "qelt2/core/color.h"

namespace orvel_nuv::pages::archive_calendar {

// One archive kind the calendar shows, with the colour its records are drawn in.
struct KindColor {
  models::DataKind kind = models::DataKind::Hourly;
  qelt2::Color color{};
  bool operator==(const KindColor&) const = default;
};

}  // namespace orvel_nuv::pages::archive_calendar
