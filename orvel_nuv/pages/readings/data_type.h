#pragma once

#include <cstddef>

#include "orvel_nuv/models/data_kind.h"

namespace orvel_nuv::pages::readings {

// The archive kind behind the page's data type index: 1 hourly, 2 monthly, 0 and any other daily.
constexpr models::DataKind readings_data_kind(std::size_t data_type) {
  switch (data_type) {
    case 1: return models::DataKind::Hourly;
    case 2: return models::DataKind::Monthly;
    default: return models::DataKind::Daily;
  }
}

}  // namespace orvel_nuv::pages::readings
