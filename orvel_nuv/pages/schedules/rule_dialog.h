#pragma once

// The window in which a polling rule is created, edited or deleted, with the confirmation that
// a delete asks for.

#include "orvel_nuv/pages/schedules/schedules_state.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::schedules {

// The window, shown while `open` holds, on the rule of `editing` (none: a new rule); it takes no
// room of its own in the page.
qelt2::widgets::containers::Column rule_dialog(OpenFlag open, EditedRule editing);

}  // namespace orvel_nuv::pages::schedules
