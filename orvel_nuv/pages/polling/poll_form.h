#pragma once

// The panel's choices at the moment Start is pressed, and the start call's body they make.

#include <array>
#include <optional>
#include <string>

#include "orvel_nuv/models/poll_request.h"
#include "orvel_nuv/pages/polling/poll_state.h"
#include "qelt2/core/expected.h"

namespace orvel_nuv::pages::polling {

struct PollForm {
  std::array<bool, POLL_DATA_KIND_COUNT> kinds{};
  PollMode mode = PollMode::ByPeriod;
  std::optional<PickerDate> from_date;
  std::optional<PickerTime> from_time;
  std::optional<PickerDate> to_date;
  std::optional<PickerTime> to_time;
  double start_index = 1;
  double max_records = 0;
  bool show_hex = false;
};

// Read without tracking.
PollForm read_form(const PollPanelState& state);

enum class PollFormError : std::uint8_t { NoKind, BadPeriod };

// By period both ends must be real local date-times (a missing time is 00:00); by index the
// start index is sent. Numbers are clamped to 0..65535 and truncated; no record limit is 0.
qelt2::expected<models::PollRequest, PollFormError> poll_request(const PollForm& form);

// The instant of a local date at a time of day; none for a missing or impossible date or time.
std::optional<json::DateTime> local_date_time(const std::optional<PickerDate>& date,
                                              const std::optional<PickerTime>& time);

// The log names of the ticked kinds in table order: "текущие, суточные".
std::string ticked_kind_names(const PollForm& form);

}  // namespace orvel_nuv::pages::polling
