#pragma once

// The second lines of the dashboard's event rows.

#include <optional>
#include <string>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/models/reading.h"

namespace orvel_nuv::pages::dashboard {

struct ReadingValueTexts {
  std::string parameter;
  std::string value;
  bool operator==(const ReadingValueTexts&) const = default;
};

// The first value's parameter name and "12.35 kWh"; without values an empty name and "—".
ReadingValueTexts reading_value_texts(const models::Reading& reading, i18n::Language lang);

// Why the reading failed: the status's text, the device's own message, "—" for ok.
std::string fault_reason_text(const models::PollStatus& status, i18n::Language lang);

// Whole seconds from `then` to now (never below 0) as "59 сек", "1 мин", "23 ч", "1 дн" in
// every language.
std::string age_text(const json::DateTime& then);

// "Never read", or "Last seen:" and the age.
std::string read_state_text(const std::optional<json::DateTime>& last_ok, i18n::Language lang);

}  // namespace orvel_nuv::pages::dashboard
