#pragma once

// The rows of the dashboard's event tabs: a box striped in the device's resource colour with
// its icon and name, a second line, and the reading's UTC time where there is a reading.

#include <optional>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading.h"
#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::pages::dashboard {

qelt2::widgets::WidgetPtr recent_row(const models::Device& device, const models::Reading& reading,
                                     i18n::Language lang);
qelt2::widgets::WidgetPtr fault_row(const models::Device& device, const models::Reading& reading,
                                    i18n::Language lang);
// The age it shows is the one of the moment it is built.
qelt2::widgets::WidgetPtr unread_row(const models::Device& device, const std::optional<json::DateTime>& last_ok,
                                     i18n::Language lang);

}  // namespace orvel_nuv::pages::dashboard
