#pragma once

// The schedules page's own state, made afresh on every visit.

#include <cstdint>
#include <optional>

#include "orvel_nuv/json/uuid.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::schedules {

enum class SchedulesTab : std::uint8_t { Schedule = 0, GlobalRules = 1 };
enum class ScheduleView : std::uint8_t { Day = 0, Week = 1 };

using EditedRule = qelt2::signal::Signal<std::optional<json::Uuid>>;
using OpenFlag = qelt2::signal::Signal<bool>;

struct PageSignals {
  qelt2::signal::Signal<SchedulesTab> tab{SchedulesTab::Schedule};
  qelt2::signal::Signal<ScheduleView> view{ScheduleView::Day};
  OpenFlag rule_dialog_open{false};
  // The rule the dialog edits; none for a new one.
  EditedRule editing_rule_id{std::nullopt};
};

}  // namespace orvel_nuv::pages::schedules
