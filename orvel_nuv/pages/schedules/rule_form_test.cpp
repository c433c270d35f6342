/*
 * Checks the rule form without any widgets: a rule is written into the signals, the signals are
 * compared with what the dialog should show, and the form is read back into a rule. `FormFixture`
 * holds the form and two devices that both directions share. Several expectations differ on
 * purpose from the rule that went in, because the form rounds intervals, sorts days and drops
 * entries it cannot show.
 */
#include "orvel_nuv/pages/schedules/rule_form.h"

#include <gtest/gtest.h>

#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::pages::schedules {

using qelt2::signal::Signal;
namespace {

using models::PollPeriod;

// Ids built this way differ in their last byte alone, so a test can name a rule or a device by a
// small number.
json::Uuid id_of(std::uint8_t n) {
  json::Uuid id;
  id.bytes[15] = n;
  return id;
}

// Device 10 sits at position 0 and device 11 at position 1, which is what the expected indices
// refer to. The constructor records the calling thread as the UI thread before a test touches the
// signals.
struct FormFixture {
  FormFixture() { qelt2::async_runtime::record_ui_thread(); }
  RuleForm form{.open = Signal<bool>(true)};
  std::vector<models::Device> devices = [] {
    std::vector<models::Device> out(2);
    out[0].id = id_of(10);
    out[1].id = id_of(11);
    return out;
  }();
  // The list holds just this rule, so `fill_form` finds it by its id.
  void fill(const models::PollSchedule& rule) { fill_form(form, rule.id, {rule}, devices); }
  // The rule passed in gives its id and nothing else; the other values of the result come from the
  // form.
  models::PollSchedule saved(const models::PollSchedule& rule) { return rule_from_form(form, rule.id, devices); }
};

models::PollSchedule rule_with_id() {
  models::PollSchedule rule;
  rule.id = id_of(1);
  return rule;
}

TEST(RuleForm, IntervalsAreShownInTheLargestWholeUnitAndSavedBack) {
  struct Case {
    std::uint64_t secs;
    double value;
    std::string unit;
    std::uint64_t saved;
  };
  // 90 s is the one case that does not return unchanged: it shows as 1 whole minute and is saved
  // as 60 s. Zero has to show as hours, the unit a new rule starts with.
  const Case cases[] = {
      {5400, 90, "minutes", 5400}, {7200, 2, "hours", 7200}, {172800, 2, "days", 172800},
      {90, 1, "minutes", 60},      {0, 0, "hours", 0},
  };
  for (const Case& c : cases) {
    FormFixture x;
    auto rule = rule_with_id();
    rule.interval_secs = c.secs;
    x.fill(rule);
    EXPECT_EQ(x.form.interval_value.get_untracked(), c.value) << c.secs;
    EXPECT_EQ(x.form.interval_unit.get_untracked(), c.unit) << c.secs;
    EXPECT_EQ(x.saved(rule).interval_secs, c.saved) << c.secs;
  }
}

TEST(RuleForm, StartTimesAndDaysReadAsTheDialogShowsThem) {
  struct Case {
    std::optional<std::string> time;
    std::optional<PickerTime> shown;
    std::optional<std::vector<std::uint8_t>> days;
    Weekdays weekdays;
    std::optional<std::vector<std::uint8_t>> saved_days;
  };
  const Weekdays all{true, true, true, true, true, true, true};
  // Covers a time without leading zeros, one out of range that is held to 23:59, and two
  // incomplete ones that show as no time. On the days side: no list means all days, day 9 is
  // dropped, an empty list stays empty, and {4, 0} comes back sorted.
  const Case cases[] = {
      {"7:5", PickerTime{7, 5}, std::nullopt, all, std::nullopt},
      {"25:70", PickerTime{23, 59}, std::vector<std::uint8_t>{0, 2, 9}, {true, false, true, false, false, false, false},
       std::vector<std::uint8_t>{0, 2}},
      {"12", std::nullopt, std::vector<std::uint8_t>{}, {}, std::vector<std::uint8_t>{}},
      {":30", std::nullopt, std::vector<std::uint8_t>{4, 0}, {true, false, false, false, true, false, false},
       std::vector<std::uint8_t>{0, 4}},
  };
  for (const Case& c : cases) {
    FormFixture x;
    auto rule = rule_with_id();
    rule.time_of_day = c.time;
    rule.days_of_week = c.days;
    x.fill(rule);
    EXPECT_EQ(x.form.time_start.get_untracked(), c.shown) << c.time.value_or("-");
    EXPECT_EQ(x.form.weekdays.get_untracked(), c.weekdays) << c.time.value_or("-");
    const auto saved = x.saved(rule);
    EXPECT_EQ(saved.days_of_week, c.saved_days) << c.time.value_or("-");
    // The time is saved from what the picker shows and not from the stored text, so a time that
    // could not be read is saved as none.
    EXPECT_EQ(saved.time_of_day, c.shown ? std::optional(clock_text(*c.shown)) : std::nullopt);
  }
}

TEST(RuleForm, OptionalNumbersAreLeftOutAtZeroAndKnownListsSurvive) {
  FormFixture x;
  auto rule = rule_with_id();
  rule.name = "Ночь";
  // No device has id 99, so only device 11 reaches the form and the saved rule.
  rule.device_ids = {id_of(11), id_of(99)};
  rule.estimated_duration_secs = 90;
  rule.batch_pause_secs = 0;
  rule.max_devices_per_poll = 20;
  // `Archive` has no row in `DATA_KIND_LABELS` and is dropped; `Events` is row 6.
  rule.data_types = std::vector{models::DataKind::Archive, models::DataKind::Events};
  rule.poll_period = {PollPeriod::LastNDays{3}};
  rule.enabled = true;
  x.fill(rule);
  EXPECT_EQ(x.form.duration_min.get_untracked(), 1.5);
  EXPECT_EQ(x.form.device_indices.get_untracked(), Indices{1});
  EXPECT_EQ(x.form.data_kind_indices.get_untracked(), Indices{6});
  EXPECT_EQ(x.form.period_kind.get_untracked(), "last_n_days");
  const auto saved = x.saved(rule);
  EXPECT_EQ(saved.name, "Ночь");
  EXPECT_EQ(saved.device_ids, std::vector{id_of(11)});
  EXPECT_EQ(saved.estimated_duration_secs, 90u);
  EXPECT_EQ(saved.batch_pause_secs, std::nullopt);
  EXPECT_EQ(saved.max_devices_per_poll, 20u);
  // The rule sets neither the batch size nor the retry delay, so the 5 that the form shows for
  // each is what gets saved.
  EXPECT_EQ(saved.batch_size, 5u);
  EXPECT_EQ(saved.retry_delay_mins, 5u);
  EXPECT_EQ(saved.data_types, std::vector{models::DataKind::Events});
  EXPECT_EQ(saved.poll_period, (PollPeriod{PollPeriod::LastNDays{3}}));
  x.form.duration_min.set(0);
  EXPECT_EQ(x.saved(rule).estimated_duration_secs, std::nullopt);
}

TEST(RuleForm, ANewRuleStartsFromDefaultsEvenAfterAnEdit) {
  FormFixture x;
  auto rule = rule_with_id();
  rule.name = "Ночь";
  x.fill(rule);
  // The same form now turns to a new rule, so nothing of the rule edited just before may remain in
  // it.
  fill_form(x.form, std::nullopt, {rule}, x.devices);
  EXPECT_EQ(x.form.name.get_untracked(), "");
  EXPECT_EQ(x.form.time_start.get_untracked(), (PickerTime{8, 0}));
  // Edits survive a rebuild for the same rule.
  x.form.name.set("Утро");
  fill_form(x.form, std::nullopt, {rule}, x.devices);
  EXPECT_EQ(x.form.name.get_untracked(), "Утро");
  const auto created = rule_from_form(x.form, std::nullopt, x.devices);
  // A default id here would mean that the generated one could not be parsed.
  EXPECT_NE(created.id, json::Uuid{});
  EXPECT_NE(created.id, rule.id);
}

TEST(RuleForm, ARangeThatEndsBeforeItStartsIsRefused) {
  struct Case {
    std::string kind;
    std::optional<PickerDate> from, to;
    bool refused;
  };
  // The second case catches a comparison by day number alone, as 30 is greater than 1. The last
  // one has dates in the wrong order under a kind that ignores them.
  const Case cases[] = {
      {"date_range", PickerDate{2026, 12, 2}, PickerDate{2026, 12, 1}, true},
      {"date_range", PickerDate{2026, 11, 30}, PickerDate{2026, 12, 1}, false},
      {"date_range", PickerDate{2026, 12, 1}, PickerDate{2026, 12, 1}, false},
      {"date_range", PickerDate{2027, 1, 1}, std::nullopt, false},
      {"current_month", PickerDate{2026, 12, 2}, PickerDate{2026, 12, 1}, false},
  };
  for (const Case& c : cases) {
    FormFixture x;
    x.form.period_kind.set(c.kind);
    x.form.period_from.set(c.from);
    x.form.period_to.set(c.to);
    EXPECT_EQ(form_refusal(x.form).has_value(), c.refused) << c.kind;
  }
  FormFixture x;
  x.form.period_kind.set("date_range");
  x.form.period_from.set(PickerDate{2026, 11, 1});
  x.form.period_to.set(PickerDate{2026, 11, 30});
  const auto period = rule_from_form(x.form, id_of(1), x.devices).poll_period;
  const auto& range = std::get<PollPeriod::DateRange>(period.value);
  EXPECT_EQ(range.from.seconds, std::chrono::sys_days{std::chrono::year{2026} / 11 / 1});
  // 86399 s is 23:59:59, so the whole last day lies inside the range.
  EXPECT_EQ(range.to->seconds, std::chrono::sys_days{std::chrono::year{2026} / 11 / 30} + std::chrono::seconds{86399});
}

}  // namespace
}  // namespace orvel_nuv::pages::schedules
