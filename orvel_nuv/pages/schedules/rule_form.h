#pragma once

// How the rule dialog's form (`RuleForm`, one signal a value) is filled from a rule and turned
// back into one.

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
#include "orvel_nuv/pages/schedules/schedules_state.h"

namespace orvel_nuv::pages::schedules {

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
