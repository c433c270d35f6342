#pragma once

// The global rules tab: the scheduler's connection and traffic limits, retries and quiet hours,
// edited on a copy and sent whole by its save button.

#include <optional>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/schedules/schedules_state.h"
#include "qelt2/widgets/containers/padding.h"

namespace orvel_nuv::pages::schedules {

// Copies the configuration into a form not filled yet.
void fill_global_rules(const GlobalRulesForm& form, const models::SchedulerConfig& config);

// The loaded configuration with the form's values.
models::SchedulerConfig config_from_form(const GlobalRulesForm& form, const models::SchedulerConfig& loaded);

// Shows the form's values at once and sends them; refused before the configuration was loaded,
// and taken back when the server refuses.
void save_global_rules(const GlobalRulesForm& form, const context::AppCtx& app, const api::ApiClient& api);

qelt2::widgets::containers::Padding global_rules_tab(const api::ApiClient& api, const context::AppCtx& app,
                                                     const GlobalRulesForm& form);

}  // namespace orvel_nuv::pages::schedules
