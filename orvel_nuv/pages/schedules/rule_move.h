#pragma once

// A bar dropped on an hour of the day chart: the rule starts at that hour from now on.

#include <string_view>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/app_ctx.h"

namespace orvel_nuv::pages::schedules {

// The rule named by the payload (its id) starts at "HH:00", shown at once and saved; a refusal
// puts it back and tells the user. A payload that names no listed rule changes nothing.
void move_rule_to_hour(const context::AppCtx& app, const api::ApiClient& api, std::string_view payload,
                       unsigned hour);

}  // namespace orvel_nuv::pages::schedules
