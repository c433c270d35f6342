#pragma once

// The pages of the content area: one route for each page of the page table, in its order.

#include <memory>
#include <vector>

#include "qelt2/widget/widget.h"
#include "qelt2/widgets/routing/router_view.h"

namespace orvel_nuv::shell {

std::vector<qelt2::widgets::routing::Route> page_routes();

}  // namespace orvel_nuv::shell
