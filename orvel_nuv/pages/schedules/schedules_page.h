#pragma once

// The schedules page: a toolbar with the tab and view switches, the day or week chart or the
// global rules below it, a line of the plan's figures, and the rule dialog.

#include <memory>

#include "qelt2/widget/widget.h"

namespace orvel_nuv::pages::schedules {

std::unique_ptr<qelt2::widget::Widget> schedules_page();

}  // namespace orvel_nuv::pages::schedules
