#pragma once

// The bar above the readings: device, archive kind, period preset and dates, the A4 switch,
// the preview, the three exports and print. It owns nothing: it shows the page's choices and
// writes them or calls the page's actions.

#include <chrono>
#include <optional>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/readings/readings_actions.h"
#include "orvel_nuv/pages/readings/readings_state.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/flex.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/pickers/calendar.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::readings {

struct ToolbarInputs {
  ReadingsState state;
  qelt2::signal::Signal<i18n::Language> language;
  qelt2::signal::Signal<context::DeviceList> devices;
  ReadingsActions actions;
};

// A box with class "readings-toolbar" over a reactive toolbar row.
qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> readings_toolbar_view(const ToolbarInputs& inputs);

// The groups themselves, read from the signals (subscribing).
qelt2::widgets::Styled<qelt2::widgets::containers::Flex> readings_toolbar(const ToolbarInputs& inputs);

// The UTC calendar date of an instant.
qelt2::widgets::pickers::PickerDate utc_date_parts(const json::DateTime& at);

// The picked day at the given time of day, UTC; none for a day that does not exist.
std::optional<json::DateTime> picked_utc_time(const qelt2::widgets::pickers::PickerDate& date,
                                              std::chrono::seconds time_of_day);

}  // namespace orvel_nuv::pages::readings
