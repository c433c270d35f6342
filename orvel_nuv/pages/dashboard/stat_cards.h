#pragma once

// The dashboard's row of summary cards and its card of the devices by resource kind.

#include <string>

#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::dashboard {

// Takes the contexts: devices, online, readings, schedules, then one card per resource kind.
qelt2::widgets::containers::Column dashboard_summary_view();

qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> stat_card(std::string label, std::string value,
                                                                          std::string_view glyph,
                                                                          std::string_view icon_class);

// Takes the contexts: a ring chart of the kinds that have devices, with their legend.
qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> resource_distribution_card();

}  // namespace orvel_nuv::pages::dashboard
