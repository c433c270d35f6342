#pragma once

// The day chart: today's date and a 24-hour axis, then the bars of each rule that runs today;
// a click on a bar opens the rule, a drop on an hour moves it there.

#include "orvel_nuv/pages/schedules/schedules_state.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::schedules {

qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> gantt_day_pane(EditedRule editing_rule_id,
                                                                                OpenFlag rule_dialog_open);

// The marker of the time of day `fraction` across the available width, `height` tall.
qelt2::widgets::containers::Row gantt_now_marker_row(float fraction, float height);

}  // namespace orvel_nuv::pages::schedules
