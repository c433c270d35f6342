/*
 * Pairs the metered resources with the code strings that stand for them in JSON.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "orvel_nuv/json/code.h"

namespace orvel_nuv::models {

// The resource a device meters.
enum class ResourceType : std::uint8_t { ColdWater, HotWater, Heating, Electricity, Automation };

}  // namespace orvel_nuv::models

template <>
struct orvel_nuv::json::CodeSet<orvel_nuv::models::ResourceType> {
  // Kept in enumerator order: Heating has value 2 and "heating" is at index 2.
  static constexpr std::array<std::string_view, 5> CODES{"cold_water", "hot_water", "heating", "electricity",
                                                         "automation"};
};
