#pragma once

// The week chart: for each rule the days from Monday to Sunday it runs on; a tap on such a day
// opens the rule.

#include "orvel_nuv/pages/schedules/schedules_state.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::schedules {

qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> gantt_week_pane(EditedRule editing_rule_id,
                                                                                 OpenFlag rule_dialog_open);

}  // namespace orvel_nuv::pages::schedules
