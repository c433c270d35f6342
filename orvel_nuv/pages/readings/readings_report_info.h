#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/reports/report_info.h"
#include "orvel_nuv/pages/readings/readings_state.h"

namespace orvel_nuv::pages::readings {

// The translation key of the archive kind's name: 1 hourly, 2 monthly, any other daily.
std::string_view mode_label_key(std::size_t data_type);

// The header of the chosen device and period, read without subscribing; none when no device is
// chosen or it is no longer in the list.
std::optional<reports::ReadingsReportInfo> readings_report_info(
    const ReadingsState& state, const qelt2::signal::Signal<context::DeviceList>& devices,
    const qelt2::signal::Signal<i18n::Language>& language);

}  // namespace orvel_nuv::pages::readings
