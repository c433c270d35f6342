/*
 * Checks the path from a filled form to the JSON body of the start call, the refusals, and the
 * kind names for the log. The first two tests are tables: each case edits a fresh copy of one
 * valid form, so a result can be traced to that edit. Bodies are compared as whole strings, which
 * also fixes field order and the explicit nulls.
 */
#include "orvel_nuv/pages/polling/poll_form.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "orvel_nuv/json/document.h"
#include "qelt2/async_runtime/time_zone.h"

namespace orvel_nuv::pages::polling {
namespace {

// The local clock three hours ahead of UTC, for the whole test.
struct ZoneAhead {
  qelt2::async_runtime::FixedTimeZone zone{std::chrono::hours(3)};
  // The setter gets the address of this object's own member, so the object must live for as long
  // as local times are converted. The destructor takes the pointer back before the member is
  // destroyed.
  ZoneAhead() { qelt2::async_runtime::set_time_zone(&zone); }
  ~ZoneAhead() { qelt2::async_runtime::set_time_zone(nullptr); }
};

// The valid starting point: index 2 is the daily kind, and the period runs from March 1 00:00 to
// March 2 14:05 local time.
PollForm daily_by_period() {
  PollForm form;
  form.kinds[2] = true;
  form.from_date = PickerDate{2025, 3, 1};
  form.from_time = PickerTime{0, 0};
  form.to_date = PickerDate{2025, 3, 2};
  form.to_time = PickerTime{14, 5};
  return form;
}

TEST(PollForm, ChoicesBecomeTheStartCallsBody) {
  ZoneAhead zone;
  struct Case {
    const char* name;
    void (*edit)(PollForm&);
    const char* body;
  };
  // With the clock three hours ahead, local midnight of March 1 is 21:00Z on February 28, so the
  // date in the body differs from the one picked.
  const Case cases[] = {
      {"by period, local times sent as their instants", [](PollForm&) {},
       R"({"data_types":["daily"],"hex_data":false,"from":"2025-02-28T21:00:00Z","to":"2025-03-02T11:05:00Z",)"
       R"("from_index":null,"max_records":null})"},
      {"a missing time is midnight, a record limit is sent",
       [](PollForm& f) {
         // Without its time the end becomes March 2 00:00 local, which is 21:00Z on March 1.
         f.to_time.reset();
         f.max_records = 50;
         f.show_hex = true;
       },
       R"({"data_types":["daily"],"hex_data":true,"from":"2025-02-28T21:00:00Z","to":"2025-03-01T21:00:00Z",)"
       R"("from_index":null,"max_records":50})"},
      {"by index: no dates, kinds in table order",
       [](PollForm& f) {
         f.mode = PollMode::ByIndex;
         // Replaces the whole array, so the daily tick of the base form is gone. Index 0 is ticked
         // last on purpose of order: "current" must still come first in the body.
         f.kinds = {false, false, false, false, false, false, false, true, true};
         f.kinds[0] = true;
         // By period this missing date would be refused; here it must make no difference.
         f.from_date.reset();
       },
       R"({"data_types":["current","events","protected_journal"],"hex_data":false,"from":null,"to":null,)"
       R"("from_index":1,"max_records":null})"},
      {"numbers are truncated and clamped",
       [](PollForm& f) {
         f.mode = PollMode::ByIndex;
         // 70000.9 is over the cap and gives 65535; 12.7 only loses its fraction and gives 12.
         f.start_index = 70000.9;
         f.max_records = 12.7;
       },
       R"({"data_types":["daily"],"hex_data":false,"from":null,"to":null,"from_index":65535,"max_records":12})"},
      {"below zero and not a number are zero",
       [](PollForm& f) {
         f.mode = PollMode::ByIndex;
         // Both numbers become 0 but show up differently: the start index is sent as 0, while a
         // zero limit means none and is sent as null.
         f.start_index = -5;
         f.max_records = std::numeric_limits<double>::quiet_NaN();
       },
       R"({"data_types":["daily"],"hex_data":false,"from":null,"to":null,"from_index":0,"max_records":null})"},
  };
  for (const Case& c : cases) {
    PollForm form = daily_by_period();
    c.edit(form);
    const auto request = poll_request(form);
    // Stops the test before the next line dereferences a request that isn't there.
    ASSERT_TRUE(request) << c.name;
    EXPECT_EQ(json::to_compact(*request), c.body) << c.name;
  }
}

TEST(PollForm, AnImpossiblePeriodOrNoKindIsRefusedNotSentAsNull) {
  struct Case {
    const char* name;
    void (*edit)(PollForm&);
    PollFormError error;
  };
  // The rest of the form stays valid in each case, so the error can only come from the one edit.
  const Case cases[] = {
      {"no kind", [](PollForm& f) { f.kinds = {}; }, PollFormError::NoKind},
      {"no start date", [](PollForm& f) { f.from_date.reset(); }, PollFormError::BadPeriod},
      {"February 30", [](PollForm& f) { f.to_date = PickerDate{2025, 2, 30}; }, PollFormError::BadPeriod},
      {"February 29 of a common year", [](PollForm& f) { f.from_date = PickerDate{2025, 2, 29}; },
       PollFormError::BadPeriod},
      {"month 13", [](PollForm& f) { f.from_date = PickerDate{2025, 13, 1}; }, PollFormError::BadPeriod},
      {"day 0", [](PollForm& f) { f.from_date = PickerDate{2025, 1, 0}; }, PollFormError::BadPeriod},
      {"hour 24", [](PollForm& f) { f.to_time = PickerTime{24, 0}; }, PollFormError::BadPeriod},
      {"minute 60", [](PollForm& f) { f.from_time = PickerTime{1, 60}; }, PollFormError::BadPeriod},
      {"beyond the year range", [](PollForm& f) { f.from_date = PickerDate{300000, 1, 1}; },
       PollFormError::BadPeriod},
  };
  for (const Case& c : cases) {
    PollForm form = daily_by_period();
    c.edit(form);
    const auto request = poll_request(form);
    ASSERT_FALSE(request) << c.name;
    EXPECT_EQ(request.error(), c.error) << c.name;
  }
  // The counterpart to the refused February 29 of 2025: the same day is accepted in a leap year,
  // so the check depends on the calendar and not on the day number.
  PollForm leap = daily_by_period();
  leap.from_date = PickerDate{2024, 2, 29};
  EXPECT_TRUE(poll_request(leap));
  // By index the dates are not looked at.
  PollForm by_index = daily_by_period();
  by_index.mode = PollMode::ByIndex;
  // The kind of date refused above when polling by period.
  by_index.from_date = PickerDate{2025, 2, 30};
  EXPECT_TRUE(poll_request(by_index));
}

TEST(PollForm, TheRequestLineNamesTheTickedKindsInTableOrder) {
  PollForm form;
  // Assignment runs from right to left, so the ticks are set as 0, 2, 6. The names depend only on
  // the index, not on when a flag was set.
  form.kinds[6] = form.kinds[2] = form.kinds[0] = true;
  EXPECT_EQ(ticked_kind_names(form), "текущие, суточные, аварийные посуточные");
}

}  // namespace
}  // namespace orvel_nuv::pages::polling
