#pragma once

// The figures of the dashboard's summary cards and resource chart.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading.h"

namespace orvel_nuv::pages::dashboard {

// How a resource kind is shown on the dashboard; the chart colour stays fixed in every theme.
struct DashboardResource {
  models::ResourceType kind;
  std::string_view chart_colour;
};

// The dashboard's order of the kinds: cards, chart segments and legend.
inline constexpr std::array<DashboardResource, 5> DASHBOARD_RESOURCES{{
    {models::ResourceType::Heating, "#EF6C00"},
    {models::ResourceType::ColdWater, "#0288D1"},
    {models::ResourceType::HotWater, "#D32F2F"},
    {models::ResourceType::Electricity, "#F9A825"},
    {models::ResourceType::Automation, "#2E7D32"},
}};

// Listed devices with an ok reading inside the window: the ones the unread tab leaves out, so
// the two never disagree.
std::size_t online_device_count(const std::vector<models::Device>& devices,
                                const std::vector<models::Reading>& readings, std::uint64_t window_secs);

// The number of devices of each kind, in the order of `DASHBOARD_RESOURCES`.
std::array<std::size_t, 5> resource_counts(const std::vector<models::Device>& devices);

}  // namespace orvel_nuv::pages::dashboard
