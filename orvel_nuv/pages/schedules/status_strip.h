#pragma once

// The line of the scheduler's plan under the schedules page: active rules, their devices, the
// connection limit and the traffic limit.

#include <cstddef>
#include <string>
#include <vector>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/poll_schedule.h"
#include "orvel_nuv/models/scheduler_config.h"
#include "qelt2/widgets/visual/rich_text.h"

namespace orvel_nuv::pages::schedules {

struct PlanFigures {
  std::size_t active_rules = 0;
  // Devices of the enabled rules, a device named by two of them counted twice.
  std::size_t devices = 0;
  std::string connections;
  std::string traffic;
  bool operator==(const PlanFigures&) const = default;
};
PlanFigures plan_figures(const std::vector<models::PollSchedule>& rules, const models::SchedulerConfig& config,
                         i18n::Language lang);

// The figures in the text colour of the dark or the light theme.
qelt2::widgets::visual::RichText status_strip(const PlanFigures& figures, i18n::Language lang, bool dark);

}  // namespace orvel_nuv::pages::schedules
