#pragma once

// The schedules page's own state, made afresh on every visit: the tab and view shown, the rule
// dialog's form and the global rules tab's form.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/pages/schedules/clock_time.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/pickers/calendar.h"

namespace orvel_nuv::pages::schedules {

using qelt2::widgets::pickers::PickerDate;
using Indices = std::vector<std::size_t>;
using Weekdays = std::array<bool, 7>;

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

inline constexpr std::string_view DEFAULT_BAR_COLOR = "#00B4D8";

struct RuleForm {
  // The dialog's rule the form was last filled for; none until it is filled, and again after a
  // save or a delete, so that the next opening starts from what is listed.
  qelt2::signal::Signal<std::optional<std::optional<json::Uuid>>> loaded_rule_id{std::nullopt};
  qelt2::signal::Signal<std::string> name{std::string()};
  qelt2::signal::Signal<Indices> device_indices{Indices{}};
  qelt2::signal::Signal<std::optional<PickerTime>> time_start{std::nullopt};
  qelt2::signal::Signal<double> duration_min{60};
  qelt2::signal::Signal<double> batch_size{5};
  qelt2::signal::Signal<std::string> priority{std::string("0")};
  qelt2::signal::Signal<std::string> bar_color{std::string(DEFAULT_BAR_COLOR)};
  qelt2::signal::Signal<Weekdays> weekdays{Weekdays{true, true, true, true, true, true, true}};
  qelt2::signal::Signal<bool> enabled{true};
  qelt2::signal::Signal<Indices> device_type_indices{Indices{}};
  qelt2::signal::Signal<Indices> data_kind_indices{Indices{}};
  qelt2::signal::Signal<double> retry_delay_mins{5};
  qelt2::signal::Signal<double> max_devices{0};
  qelt2::signal::Signal<double> batch_pause_secs{0};
  qelt2::signal::Signal<double> interval_value{0};
  qelt2::signal::Signal<std::string> interval_unit{std::string("hours")};
  qelt2::signal::Signal<std::string> period_kind{std::string("current_month")};
  qelt2::signal::Signal<double> period_days{30};
  qelt2::signal::Signal<std::optional<PickerDate>> period_from{std::nullopt};
  qelt2::signal::Signal<std::optional<PickerDate>> period_to{std::nullopt};
  // The key of the reason the last save was refused in the dialog; empty for none.
  qelt2::signal::Signal<std::string> refusal{std::string()};
  qelt2::signal::Signal<bool> open;
};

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

}  // namespace orvel_nuv::pages::schedules
