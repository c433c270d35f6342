#pragma once

// The global rules tab: the scheduler's connection and traffic limits, retries and quiet hours,
// edited on a copy and sent whole by its save button.

#include <optional>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/schedules/clock_time.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/padding.h"

namespace orvel_nuv::pages::schedules {

struct GlobalRulesForm {
  // Filled from the server's configuration; never before it has arrived.
  qelt2::signal::Signal<bool> initialised{false};
  qelt2::signal::Signal<double> max_concurrent{0.0};
  // Megabytes a day; 0 for no limit.
  qelt2::signal::Signal<double> daily_limit{0.0};
  qelt2::signal::Signal<bool> retry_on_failure{true};
  qelt2::signal::Signal<double> retry_delay{30.0};
  qelt2::signal::Signal<std::optional<PickerTime>> quiet_from{std::nullopt};
  qelt2::signal::Signal<std::optional<PickerTime>> quiet_to{std::nullopt};
};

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
