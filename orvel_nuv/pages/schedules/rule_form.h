#pragma once

// The values the rule dialog edits, one signal each, and how they are filled from a rule and
// turned back into one.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/poll_schedule.h"
#include "orvel_nuv/pages/schedules/clock_time.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/pickers/calendar.h"

namespace orvel_nuv::pages::schedules {

using qelt2::widgets::pickers::PickerDate;
template <class T>
using Signal = qelt2::signal::Signal<T>;
using Indices = std::vector<std::size_t>;
using Weekdays = std::array<bool, 7>;

struct DataKindLabel {
  models::DataKind kind;
  std::string_view label;
};
inline constexpr std::array<DataKindLabel, 8> DATA_KIND_LABELS{{
    {models::DataKind::Current, "Текущие"},
    {models::DataKind::Hourly, "Часовой"},
    {models::DataKind::Daily, "Суточный"},
    {models::DataKind::Monthly, "Помесячный"},
    {models::DataKind::Integral, "Интегральный"},
    {models::DataKind::EmergencyDaily, "Аварийный"},
    {models::DataKind::Events, "События"},
    {models::DataKind::ProtectedJournal, "Защищённый"},
}};

inline constexpr std::string_view DEFAULT_BAR_COLOR = "#00B4D8";

struct RuleForm {
  // The dialog's rule the form was last filled for; none until it is filled, and again after a
  // save or a delete, so that the next opening starts from what is listed.
  Signal<std::optional<std::optional<json::Uuid>>> loaded_rule_id{std::nullopt};
  Signal<std::string> name{std::string()};
  Signal<Indices> device_indices{Indices{}};
  Signal<std::optional<PickerTime>> time_start{std::nullopt};
  Signal<double> duration_min{60};
  Signal<double> batch_size{5};
  Signal<std::string> priority{std::string("0")};
  Signal<std::string> bar_color{std::string(DEFAULT_BAR_COLOR)};
  Signal<Weekdays> weekdays{Weekdays{true, true, true, true, true, true, true}};
  Signal<bool> enabled{true};
  Signal<Indices> device_type_indices{Indices{}};
  Signal<Indices> data_kind_indices{Indices{}};
  Signal<double> retry_delay_mins{5};
  Signal<double> max_devices{0};
  Signal<double> batch_pause_secs{0};
  Signal<double> interval_value{0};
  Signal<std::string> interval_unit{std::string("hours")};
  Signal<std::string> period_kind{std::string("current_month")};
  Signal<double> period_days{30};
  Signal<std::optional<PickerDate>> period_from{std::nullopt};
  Signal<std::optional<PickerDate>> period_to{std::nullopt};
  // The key of the reason the last save was refused in the dialog; empty for none.
  Signal<std::string> refusal{std::string()};
  Signal<bool> open;
};

// Refills the form when `editing` is not the rule it was filled for: from the listed rule of
// that id (nothing changes when none is listed), or with a new rule's values.
void fill_form(const RuleForm& form, const std::optional<json::Uuid>& editing,
               const std::vector<models::PollSchedule>& rules, const std::vector<models::Device>& devices);

// The rule the form describes; a new rule (no `editing`) gets a fresh id.
models::PollSchedule rule_from_form(const RuleForm& form, const std::optional<json::Uuid>& editing,
                                    const std::vector<models::Device>& devices);

// Why the form cannot be saved as it is (a translation key), if it cannot.
std::optional<std::string_view> form_refusal(const RuleForm& form);

}  // namespace orvel_nuv::pages::schedules
