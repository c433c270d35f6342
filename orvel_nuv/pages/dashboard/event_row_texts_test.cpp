/*
 * Pins the wall clock to one instant, so each expected age follows from a plain subtraction from
 * NOW. The fixture installs its manual clock before a test body runs and uninstalls it afterwards.
 * The value and fault texts depend only on their arguments, so their test runs without the
 * fixture.
 */
#include "orvel_nuv/pages/dashboard/event_row_texts.h"

#include <gtest/gtest.h>

#include <chrono>

#include "orvel_nuv/i18n/translate.h"
#include "qelt2/async_runtime/manual_wall_clock.h"

namespace orvel_nuv::pages::dashboard {
namespace {

using i18n::Language;
using Kind = models::PollStatus::Kind;

constexpr std::int64_t NOW = 1'800'000'000;

json::DateTime at(std::int64_t secs, std::uint32_t nanos = 0) {
  return {std::chrono::sys_seconds{std::chrono::seconds{secs}}, nanos};
}

struct DashboardRowTexts : ::testing::Test {
  // The clock member is already constructed when this body runs, and the destructor's body runs
  // before the member is destroyed, so the installed pointer does not outlive the clock.
  DashboardRowTexts() { qelt2::async_runtime::set_wall_clock(&clock); }
  ~DashboardRowTexts() override { qelt2::async_runtime::set_wall_clock(nullptr); }
  qelt2::async_runtime::ManualWallClock clock{std::chrono::system_clock::time_point{std::chrono::seconds{NOW}}};
};

TEST_F(DashboardRowTexts, AgesTruncateIntoTheLargestUnitAndTheFutureIsZero) {
  // The pairs stand on both sides of each unit's boundary: 86'399 s is 23 h 59 min 59 s and still
  // reads as hours, one second more is a day. The age -5 is a time five seconds ahead of the
  // clock.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0 сек"},      {59, "59 сек"},   {60, "1 мин"}, {3599, "59 мин"}, {3600, "1 ч"},
      {86'399, "23 ч"}, {86'400, "1 дн"}, {-5, "0 сек"},
  };
  for (const auto& [age, text] : cases) EXPECT_EQ(age_text(at(NOW - age)), text) << age;
  // Half a second short of a minute is still seconds.
  EXPECT_EQ(age_text(at(NOW - 60, 500'000'000)), "59 сек");
  EXPECT_EQ(read_state_text(std::nullopt, Language::En), "Never read");
  EXPECT_EQ(read_state_text(at(NOW - 59), Language::En), "Last seen: 59 сек");
}

TEST(DashboardRowValueTexts, TheFirstValueWithTwoDecimalsAndFaultReasons) {
  models::Reading reading;
  EXPECT_EQ(reading_value_texts(reading, Language::En), (ReadingValueTexts{"", "—"}));
  auto value = [](std::string name, double v, std::string unit) {
    models::RegisterValue out;
    out.name = std::move(name);
    out.value = v;
    out.unit = std::move(unit);
    return out;
  };
  reading.values.push_back(value("q1", 12.3456, "kWh"));
  reading.values.push_back(value("q2", 1, "m3"));
  // Rounding gives 12.35 where cutting 12.3456 off would give 12.34; q2 must leave no trace.
  EXPECT_EQ(reading_value_texts(reading, Language::En).value, "12.35 kWh");
  reading.values.front().unit = "";
  // The space before the unit stays when the unit is empty.
  EXPECT_EQ(reading_value_texts(reading, Language::En).value, "12.35 ");

  // An empty device message stays empty: the dash is for Ok alone.
  const std::pair<models::PollStatus, std::string> reasons[] = {
      {{Kind::Timeout, ""}, std::string(i18n::translate("status.timeout", Language::En))},
      {{Kind::CrcError, ""}, std::string(i18n::translate("status.crc", Language::En))},
      {{Kind::ConnectionError, ""}, std::string(i18n::translate("status.no_connection", Language::En))},
      {{Kind::DeviceError, "Нет ответа от модуля"}, "Нет ответа от модуля"},
      {{Kind::DeviceError, ""}, ""},
      {{Kind::Ok, ""}, "—"},
  };
  for (const auto& [status, text] : reasons) EXPECT_EQ(fault_reason_text(status, Language::En), text);
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
