/*
 * Turns what the user chose into a start request in two steps. `read_form` copies the signals into
 * a plain `PollForm`, and the other functions work on that copy alone, so a later edit in the
 * panel can't change a request half-way. `poll_request` checks the kinds, then the period, and
 * hands back either a complete request or the first error found. Nothing is kept between calls.
 */
#include "orvel_nuv/pages/polling/poll_form.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "orvel_nuv/i18n/time_texts.h"
#include "orvel_nuv/json/date_time.h"

namespace orvel_nuv::pages::polling {

namespace {

// The fraction goes first and the cap second: 70000.9 becomes 70000, then 65535. Both bounds must
// hold before the cast, as converting a double outside the target's range is undefined.
std::uint16_t clamped_u16(double value) {
  if (!(value > 0)) return 0;  // NaN too
  return static_cast<std::uint16_t>(std::fmin(std::trunc(value), 65535.0));
}

// Day 31 passes the range check for every month, so the date is also turned into a day count and
// back. February 30 returns as another date and fails the comparison.
bool is_real_date(const PickerDate& d) {
  if (d.year < json::DateTime::MIN_YEAR || d.year > json::DateTime::MAX_YEAR) return false;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return false;
  const json::CivilDate back = json::civil_from_days(json::days_from_civil(d.year, d.month, d.day));
  return back.year == d.year && back.month == d.month && back.day == d.day;
}

}  // namespace

PollForm read_form(const PollPanelState& state) {
  PollForm form{.mode = state.mode.get_untracked(),
                .from_date = state.from_date.get_untracked(),
                .from_time = state.from_time.get_untracked(),
                .to_date = state.to_date.get_untracked(),
                .to_time = state.to_time.get_untracked(),
                .start_index = state.start_index.get_untracked(),
                .max_records = state.max_records.get_untracked(),
                .show_hex = state.show_hex.get_untracked()};
  // The index is the position in `POLL_DATA_KINDS`; `poll_request` and `ticked_kind_names` rely on
  // the same pairing.
  for (std::size_t i = 0; i < POLL_DATA_KIND_COUNT; ++i) form.kinds[i] = state.kinds[i].get_untracked();
  return form;
}

std::optional<json::DateTime> local_date_time(const std::optional<PickerDate>& date,
                                              const std::optional<PickerTime>& time) {
  if (!date || !is_real_date(*date)) return std::nullopt;
  // Only the date is required: a missing time means midnight, while a missing date has already
  // returned nothing.
  const PickerTime at = time.value_or(PickerTime{0, 0});
  if (at.hour >= 24 || at.minute >= 60) return std::nullopt;
  using namespace std::chrono;
  // `wall` holds the local clock reading, not yet an instant, although its type is `sys_seconds`.
  // The zone is applied in the return below: three hours ahead of UTC, 14:05 becomes 11:05Z.
  const sys_seconds wall{days(json::days_from_civil(date->year, date->month, date->day)) + hours(at.hour) +
                         minutes(at.minute)};
  return i18n::local_wall_time_instant(wall);
}

qelt2::expected<models::PollRequest, PollFormError> poll_request(const PollForm& form) {
  models::PollRequest request;
  for (std::size_t i = 0; i < POLL_DATA_KIND_COUNT; ++i) {
    if (form.kinds[i]) request.data_types.push_back(POLL_DATA_KINDS[i].kind);
  }
  // Checked before the period, so a form with both faults reports `NoKind`.
  if (request.data_types.empty()) return qelt2::unexpected(PollFormError::NoKind);
  request.hex_data = form.show_hex;
  // By index the dates are not read, and `from` and `to` stay empty, even if the hidden date
  // fields hold an impossible date.
  if (form.mode == PollMode::ByIndex) {
    request.from_index = clamped_u16(form.start_index);
  } else {
    request.from = local_date_time(form.from_date, form.from_time);
    request.to = local_date_time(form.to_date, form.to_time);
    if (!request.from || !request.to) return qelt2::unexpected(PollFormError::BadPeriod);
  }
  // Zero leaves the field empty. A limit of 0.5 truncates to 0 and so also means no limit, whereas
  // a start index of 0 is sent as 0.
  if (const std::uint16_t limit = clamped_u16(form.max_records); limit != 0) request.max_records = limit;
  return request;
}

std::string ticked_kind_names(const PollForm& form) {
  // The views point into the static table, so they stay valid while the names are joined. With
  // nothing ticked the result is an empty string.
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < POLL_DATA_KIND_COUNT; ++i) {
    if (form.kinds[i]) names.push_back(POLL_DATA_KINDS[i].log_name);
  }
  return fmt::format("{}", fmt::join(names, ", "));
}

}  // namespace orvel_nuv::pages::polling
