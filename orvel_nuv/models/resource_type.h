#pragma once

#include <cstdint>

#include "orvel_nuv/models/code_table.h"

namespace orvel_nuv::models {

// The resource a device meters.
enum class ResourceType : std::uint8_t { ColdWater, HotWater, Heating, Electricity, Automation };

inline constexpr CodeTable<ResourceType, 5> RESOURCE_TYPE_CODES{
    {"cold_water", "hot_water", "heating", "electricity", "automation"}};

}  // namespace orvel_nuv::models
