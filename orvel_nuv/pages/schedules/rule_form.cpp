/*
 * Converts between a stored polling rule and the signals behind the rule dialog: `fill_form`
 * writes a rule or the defaults into them, `rule_from_form` reads them into a new rule object, and
 * `form_refusal` reports a date range in the wrong order. The helpers come in opposite pairs, such
 * as `weekdays_of` with `days_from_form` and `interval_choice` with `interval_secs`, so a change
 * to one side needs its counterpart on the other. Devices are held as positions, not ids, so
 * reading the form needs the device list in the same order as when it was filled.
 */
#include "orvel_nuv/pages/schedules/rule_form.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <tuple>

#include "orvel_nuv/config/new_id.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/components/device_looks/device_models.h"
#include "qelt2/core/number_parse.h"
#include "qelt2/core/saturating.h"

namespace orvel_nuv::pages::schedules {
namespace device_looks = components::device_looks;

namespace {

using models::PollPeriod;
namespace chrono = std::chrono;

constexpr std::uint64_t DAY_SECS = 86400;
constexpr std::uint64_t HOUR_SECS = 3600;
constexpr std::uint64_t MINUTE_SECS = 60;

// The number fields hold doubles, and a plain cast of one outside the range of the integer type is
// undefined behaviour, hence the saturating cast.
std::uint32_t clamped(double value) { return qelt2::saturating_cast<std::uint32_t>(value); }

// No list means every day, while an empty list means no day at all. Numbers past the last weekday
// are ignored: {0, 2, 9} switches on days 0 and 2 only.
Weekdays weekdays_of(const std::optional<std::vector<std::uint8_t>>& days) {
  Weekdays out{};
  if (!days) {
    out.fill(true);
    return out;
  }
  for (const std::uint8_t day : *days) {
    if (day < out.size()) out[day] = true;
  }
  return out;
}

// Positions come out in the order of the ids, and an id without a listed device is left out: ids
// 11 and 99 over devices 10 and 11 give {1}.
Indices device_positions(const std::vector<json::Uuid>& ids, const std::vector<models::Device>& devices) {
  Indices out;
  for (const json::Uuid& id : ids) {
    const auto found = std::ranges::find(devices, id, &models::Device::id);
    if (found != devices.end()) out.push_back(static_cast<std::size_t>(found - devices.begin()));
  }
  return out;
}

// Rows index `DATA_KIND_LABELS`, so a kind without a label there, such as `Archive`, gets no row.
// No list gives no rows, which `data_kinds_from_form` turns back into no list.
Indices data_kind_rows(const std::optional<std::vector<models::DataKind>>& kinds) {
  Indices out;
  if (!kinds) return out;
  for (const models::DataKind kind : *kinds) {
    const auto row = std::ranges::find(DATA_KIND_LABELS, kind, &DataKindLabel::kind);
    if (row != DATA_KIND_LABELS.end()) out.push_back(static_cast<std::size_t>(row - DATA_KIND_LABELS.begin()));
  }
  return out;
}

struct IntervalChoice {
  double value;
  std::string_view unit;
};
// Picks the largest unit that divides the interval evenly: 172800 s is 2 days, 7200 s is 2 hours,
// 5400 s is 90 minutes. Minutes are the last resort and drop the remainder, so 90 s shows as 1
// minute and is saved as 60 s.
IntervalChoice interval_choice(std::uint64_t secs) {
  // Zero is divisible by every unit, so without this line it would be shown in days.
  if (secs == 0) return {0, "hours"};
  if (secs % DAY_SECS == 0) return {static_cast<double>(secs / DAY_SECS), "days"};
  if (secs % HOUR_SECS == 0) return {static_cast<double>(secs / HOUR_SECS), "hours"};
  return {static_cast<double>(secs / MINUTE_SECS), "minutes"};
}

PickerDate utc_date(const json::DateTime& at) {
  // `floor` rounds towards the past, so an instant before 1970 also lands on its own day; a
  // truncating cast would move it to the next one.
  const chrono::year_month_day ymd{chrono::floor<chrono::days>(at.seconds)};
  return {static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day())};
}

// The UTC instant `secs_into_day` after the date's midnight; none for a date no calendar holds.
std::optional<json::DateTime> utc_instant(const PickerDate& date, chrono::seconds secs_into_day) {
  const chrono::year_month_day ymd{chrono::year{date.year}, chrono::month{date.month}, chrono::day{date.day}};
  // Must come before the conversion to `sys_days`, which would silently carry a day past the
  // month's end into the next month: 31 November would become 1 December.
  if (!ymd.ok()) return std::nullopt;
  return json::DateTime{chrono::sys_days{ymd} + secs_into_day, 0};
}

void fill_period(const RuleForm& form, const PollPeriod& period) {
  // The code is looked up by the index of the variant's alternative, so `CODES` has to list the
  // codes in the order of the alternatives.
  form.period_kind.set(std::string(json::Codec<PollPeriod>::CODES[period.value.index()]));
  if (const auto* days = std::get_if<PollPeriod::LastNDays>(&period.value)) form.period_days.set(days->days);
  if (const auto* range = std::get_if<PollPeriod::DateRange>(&period.value)) {
    form.period_from.set(utc_date(range->from));
    // An open range clears the end date; otherwise the end of a rule shown earlier would stay in
    // the picker and be saved with this one.
    form.period_to.set(range->to ? std::optional(utc_date(*range->to)) : std::nullopt);
  }
}

void fill_from_rule(const RuleForm& form, const models::PollSchedule& rule, const std::vector<models::Device>& devices) {
  form.name.set(rule.name);
  form.device_indices.set(device_positions(rule.device_ids, devices));
  form.time_start.set(parse_stored_time(rule.time_of_day));
  // Divided as a double so that part of a minute survives: 90 s shows as 1.5 and is saved as 90 s
  // again. A rule without an estimate shows 60 minutes.
  form.duration_min.set(rule.estimated_duration_secs ? static_cast<double>(*rule.estimated_duration_secs) / 60 : 60);
  form.batch_size.set(rule.batch_size.value_or(5));
  form.priority.set(fmt::format("{}", rule.priority));
  form.bar_color.set(rule.color.value_or(std::string(DEFAULT_BAR_COLOR)));
  form.weekdays.set(weekdays_of(rule.days_of_week));
  form.enabled.set(rule.enabled);
  form.device_type_indices.set(rule.device_type_filter ? device_looks::device_type_indices(*rule.device_type_filter) : Indices{});
  form.data_kind_indices.set(data_kind_rows(rule.data_types));
  form.retry_delay_mins.set(rule.retry_delay_mins.value_or(5));
  // Zero stands for "not set" here and in the batch pause; `unless_zero` turns it back into none
  // on saving.
  form.max_devices.set(rule.max_devices_per_poll.value_or(0));
  form.batch_pause_secs.set(rule.batch_pause_secs.value_or(0));
  const IntervalChoice interval = interval_choice(rule.interval_secs);
  form.interval_value.set(interval.value);
  form.interval_unit.set(std::string(interval.unit));
  fill_period(form, rule.poll_period);
}

// The signals outlive a single edit, so each one that `fill_from_rule` or `fill_period` can set is
// reset here too. A value added there needs a default here, or a new rule would start with that of
// the rule edited before.
void fill_new_rule(const RuleForm& form) {
  form.name.set("");
  form.device_indices.set({});
  form.device_type_indices.set({});
  form.data_kind_indices.set({});
  form.time_start.set(PickerTime{8, 0});
  form.duration_min.set(60);
  form.batch_size.set(5);
  form.priority.set("0");
  form.bar_color.set(std::string(DEFAULT_BAR_COLOR));
  form.weekdays.set(weekdays_of(std::nullopt));
  form.enabled.set(true);
  form.retry_delay_mins.set(5);
  form.max_devices.set(0);
  form.batch_pause_secs.set(0);
  form.interval_value.set(0);
  form.interval_unit.set("hours");
  form.period_kind.set("current_month");
  form.period_days.set(30);
  form.period_from.set(std::nullopt);
  form.period_to.set(std::nullopt);
}

// Text other than "days" and "minutes" counts as hours.
std::uint64_t unit_secs(std::string_view unit) {
  if (unit == "days") return DAY_SECS;
  if (unit == "minutes") return MINUTE_SECS;
  return HOUR_SECS;
}

std::uint64_t interval_secs(double value, std::string_view unit) {
  const auto count = qelt2::saturating_cast<std::uint64_t>(value);
  const std::uint64_t per = unit_secs(unit);
  // The limit is divided instead of multiplying first, because an unsigned product wraps around: a
  // huge count would end up as a short interval. With days, 2 gives 172800, and a count above the
  // maximum divided by 86400 gives the maximum.
  return count > std::numeric_limits<std::uint64_t>::max() / per ? std::numeric_limits<std::uint64_t>::max()
                                                                 : count * per;
}

// Reads just the values that the chosen kind uses, so dates or a day count left from another kind
// have no effect. A kind not named here is taken as the current month.
PollPeriod period_from_form(const RuleForm& form) {
  const std::string kind = form.period_kind.get_untracked();
  if (kind == "all_data") return {PollPeriod::AllData{}};
  if (kind == "last_n_days") return {PollPeriod::LastNDays{clamped(form.period_days.get_untracked())}};
  if (kind == "since_commissioning") return {PollPeriod::SinceCommissioning{}};
  if (kind != "date_range") return {PollPeriod::CurrentMonth{}};
  const auto from = form.period_from.get_untracked();
  const auto to = form.period_to.get_untracked();
  // The current time is the start when no valid start date is picked; without an end date the
  // range stays open.
  PollPeriod::DateRange range{.from = json::now(), .to = std::nullopt};
  if (from) range.from = utc_instant(*from, chrono::seconds{0}).value_or(range.from);
  // The end is the last second of the chosen day, so that day belongs to the range: 30 November
  // ends 86399 s after its midnight.
  if (to) range.to = utc_instant(*to, chrono::hours{23} + chrono::minutes{59} + chrono::seconds{59});
  return {range};
}

// All days on is stored as no list, which `weekdays_of` reads as every day. All days off gives an
// empty list, which is a different thing. The days come out in ascending order whatever the stored
// order was, so {4, 0} is saved as {0, 4}.
std::optional<std::vector<std::uint8_t>> days_from_form(const Weekdays& weekdays) {
  if (std::ranges::all_of(weekdays, [](bool on) { return on; })) return std::nullopt;
  std::vector<std::uint8_t> days;
  for (std::uint8_t i = 0; i < weekdays.size(); ++i) {
    if (weekdays[i]) days.push_back(i);
  }
  return days;
}

template <class T>
std::optional<T> unless_zero(T value) {
  return value == 0 ? std::nullopt : std::optional(value);
}

std::optional<std::vector<models::DataKind>> data_kinds_from_form(const Indices& rows) {
  if (rows.empty()) return std::nullopt;
  std::vector<models::DataKind> kinds;
  for (const std::size_t row : rows) {
    if (row < DATA_KIND_LABELS.size()) kinds.push_back(DATA_KIND_LABELS[row].kind);
  }
  return kinds;
}

}  // namespace

void fill_form(const RuleForm& form, const std::optional<json::Uuid>& editing,
               const std::vector<models::PollSchedule>& rules, const std::vector<models::Device>& devices) {
  const auto loaded = form.loaded_rule_id.get_untracked();
  // Two levels of optional are told apart here: an empty outer one means the form was never
  // filled, an empty inner one that it was filled for a new rule. Returning early keeps what the
  // user typed when this is called again for the same rule.
  if (loaded && *loaded == editing) return;
  form.loaded_rule_id.set(editing);
  // Reached only on a real refill, so a refusal shown for one rule does not carry over to another,
  // yet stays while the same rule is being edited.
  form.refusal.set("");
  if (!editing) return fill_new_rule(form);
  const auto rule = std::ranges::find(rules, *editing, &models::PollSchedule::id);
  if (rule != rules.end()) fill_from_rule(form, *rule, devices);
}

models::PollSchedule rule_from_form(const RuleForm& form, const std::optional<json::Uuid>& editing,
                                    const std::vector<models::Device>& devices) {
  models::PollSchedule rule;
  rule.id = editing ? *editing : json::Uuid::parse(config::new_id()).value_or(json::Uuid{});
  rule.name = form.name.get_untracked();
  for (const std::size_t index : form.device_indices.get_untracked()) {
    // Positions past the end of the list are skipped, as the list may be shorter now than when the
    // devices were picked.
    if (index < devices.size()) rule.device_ids.push_back(devices[index].id);
  }
  rule.interval_secs = interval_secs(form.interval_value.get_untracked(), form.interval_unit.get_untracked());
  rule.time_of_day = clock_text(form.time_start.get_untracked());
  rule.days_of_week = days_from_form(form.weekdays.get_untracked());
  rule.batch_size = clamped(form.batch_size.get_untracked());
  rule.batch_pause_secs = unless_zero(clamped(form.batch_pause_secs.get_untracked()));
  // The priority field is text; when it yields no number of this type, the rule gets priority 0.
  rule.priority = qelt2::parse_int<std::uint8_t>(form.priority.get_untracked()).value_or(0);
  rule.color = form.bar_color.get_untracked();
  const double duration = form.duration_min.get_untracked();
  // The estimate goes back to seconds, 1.5 minutes being 90 s. A duration that is not positive, or
  // comes to zero seconds, leaves the rule without an estimate.
  if (duration > 0) rule.estimated_duration_secs = unless_zero(qelt2::saturating_cast<std::uint64_t>(duration * 60));
  rule.enabled = form.enabled.get_untracked();
  const Indices types = form.device_type_indices.get_untracked();
  if (!types.empty()) rule.device_type_filter = device_looks::collect_device_types(types);
  rule.data_types = data_kinds_from_form(form.data_kind_indices.get_untracked());
  rule.poll_period = period_from_form(form);
  rule.retry_delay_mins = clamped(form.retry_delay_mins.get_untracked());
  rule.max_devices_per_poll = unless_zero(clamped(form.max_devices.get_untracked()));
  rule.created_at = json::now();
  rule.updated_at = rule.created_at;
  return rule;
}

std::optional<std::string_view> form_refusal(const RuleForm& form) {
  // Dates may remain in the pickers from an earlier choice; they must not block a rule whose kind
  // does not use them.
  if (form.period_kind.get_untracked() != "date_range") return std::nullopt;
  const auto from = form.period_from.get_untracked();
  const auto to = form.period_to.get_untracked();
  // With one date missing there is no order to check: `period_from_form` starts from now or leaves
  // the end open.
  if (!from || !to) return std::nullopt;
  // Tuples compare year first, then month, then day, so 30 November sorts before 1 December
  // although its day number is larger.
  const auto key = [](const PickerDate& d) { return std::tuple(d.year, d.month, d.day); };
  // Equal dates pass, since the range then runs from the first to the last second of that day.
  if (key(*from) > key(*to)) return "schedules.period_order";
  return std::nullopt;
}

}  // namespace orvel_nuv::pages::schedules
