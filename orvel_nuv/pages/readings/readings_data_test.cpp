/*
 * Builds small archives by hand, runs them through build_readings_data and compares the columns,
 * rows, totals and labels with literal expectations. The helpers at the top make the inputs: a
 * time in March 2024, a register value, a reading and an override. Totals are computed from the
 * merged rows with overrides applied, so most expectations here depend on which reading a row ends
 * up showing. Number formatting and the unit check that separates averages from sums are tested on
 * their own first, because cells and totals rely on both.
 */
#include "orvel_nuv/pages/readings/readings_data.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/readings/average_unit.h"
#include "qelt2/core/number_format.h"

namespace orvel_nuv::pages::readings {
namespace {

using namespace std::chrono_literals;
using i18n::Language;
using models::PollStatus;
using models::Reading;
using models::ReadingOverride;
using models::RegisterValue;
using std::chrono::sys_days;
using std::chrono::year;

// Gives a time in March 2024; at(1, 23h + 30min) is 1 March, 23:30 UTC. The nanoseconds are a
// separate argument so that a test can make two times that agree to the second and still differ.
json::DateTime at(unsigned day, std::chrono::seconds time = 0s, std::uint32_t nanos = 0) {
  return json::DateTime{sys_days(year(2024) / 3 / day) + time, nanos};
}

// The number is set even when a text is given, so tests can check that a cell with a text ignores
// the number behind it. Without a text the cell shows the formatted number.
RegisterValue value(std::string name, double v, std::string unit = "", std::optional<std::string> text = {}) {
  RegisterValue out;
  out.name = std::move(name);
  out.value = v;
  out.unit = std::move(unit);
  out.text_value = std::move(text);
  return out;
}

Reading reading(json::DateTime time, std::vector<RegisterValue> values, PollStatus status = {}) {
  Reading out;
  out.timestamp = time;
  out.values = std::move(values);
  out.status = std::move(status);
  return out;
}

ReadingOverride override_of(json::DateTime time, std::string param, double v, std::optional<std::string> text = {}) {
  ReadingOverride out;
  out.timestamp = time;
  out.param_name = std::move(param);
  out.override_value = v;
  out.override_text = std::move(text);
  return out;
}

// Takes the expected label from the translation table, so rewording a label does not break the
// layout tests.
std::string translated(const char* key) { return std::string(i18n::translate(key, Language::En)); }

TEST(FormatReadingValue, PrecisionFollowsTheMagnitude) {
  // Decimals depend on the value before rounding: one from 100 up, two from 1 up, three below 1,
  // none for zero. So 99.999 keeps two and reads "100.00". Exact ties go to the even digit: 0.0625
  // gives "0.062" and -250.25 gives "-250.2". A tiny negative keeps its sign, while -0.0 is plain
  // "0".
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"},          {-0.0, "0"},       {1234.56, "1234.6"}, {100, "100.0"},
      {99.999, "100.00"},  {42.5, "42.50"},   {1, "1.00"},         {0.5, "0.500"},
      {-0.0004, "-0.000"}, {0.0625, "0.062"}, {-250.25, "-250.2"}, {1e20, "100000000000000000000.0"},
      {NAN, "NaN"},        {INFINITY, "inf"}, {-INFINITY, "-inf"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(format_reading_value(v), text) << v;
}

// The short way to a cell's text must agree with the exact formatter everywhere, ties and
// values next to them included.
TEST(FormatReadingValue, AgreesWithTheExactFormatter) {
  std::vector<double> values;
  // Eighths are exact in binary and give true ties, such as 1.125 at two decimals. The decimal
  // steps mostly land just beside a tie, where a shortcut that scales and rounds would go the
  // wrong way.
  for (int k = -3000; k <= 3000; ++k) values.insert(values.end(), {k / 7.0, k / 8.0, k * 0.0005, k * 0.005, k * 0.05});
  // A fixed seed gives the same values on every run. The multiplication below wraps modulo 2^64,
  // which is defined for unsigned integers.
  std::uint64_t state = 42;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    // The shift leaves 53 bits, which a double holds exactly. Scaling by 2^0 down to 2^-59 spreads
    // the magnitudes, and subtracting 1e6 turns the small results negative.
    values.push_back(std::ldexp(static_cast<double>(state >> 11), -static_cast<int>(state % 60)) - 1e6);
  }
  // Each value is tried with both signs and with its nearest representable neighbours, which must
  // round away from the tie in opposite directions.
  for (const double tie : {0.0625, 0.0005, 2.125, 2.135, 100.25, 100.35, 999.95, 1e14 + 0.5, 4.5e15})
    values.insert(values.end(), {tie, -tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)});
  for (const double v : values) {
    // Zero is written without decimals, so the precision rule below does not describe it. This
    // also skips -0.0, which compares equal to 0.
    if (v == 0) continue;
    const int precision = std::fabs(v) >= 100 ? 1 : std::fabs(v) >= 1 ? 2 : 3;
    EXPECT_EQ(format_reading_value(v), qelt2::fixed_f64(v, precision)) << v;
  }
}

TEST(AveragedUnit, MarkersCountOnlyAsWholeTokens) {
  // Punctuation and spaces separate tokens, so "t, °C" and "(bar)" match. Latin and Cyrillic
  // spellings both count.
  for (const char* unit : {"°C", "C", "c", "t, °C", "°К", "К", "bar", "бар", "МПа", "кгс/см²", "атм", "(bar)"})
    EXPECT_TRUE(is_averaged_unit(unit)) << unit;
  // These hold a marker's letters only inside a longer token: "mbarx" contains bar and "ccm"
  // contains c. Plain substring search would average such columns instead of summing them.
  for (const char* unit : {"", "Gcal", "Гкал", "kWh", "кВт·ч", "м³", "mbarx", "Kcal/h", "ccm", "т"})
    EXPECT_FALSE(is_averaged_unit(unit)) << unit;
}

TEST(BuildReadingsData, NoReadingsGiveAnEmptyTableWhateverTheOverrides) {
  const std::vector<ReadingOverride> overrides{override_of(at(1), "q", 5)};
  // The override alone creates neither a column nor a row, so the result equals a default-built
  // table, with no totals either.
  EXPECT_EQ(build_readings_data({}, overrides, Language::En), ReadingsData{});
}

TEST(BuildReadingsData, ColumnsInFirstAppearanceAndRunsOfADayMerge) {
  // The last reading returns to 1 March after 2 March. Only neighbouring readings of one day
  // merge, so it gets a third row instead of joining the first.
  const std::vector<Reading> readings{
      reading(at(1, 1h), {value("q", 1, "Gcal")}),
      reading(at(1, 23h + 30min), {value("q", 2, "kWh"), value("t", 70, "°C")}),
      reading(at(2), {value("t", 60, "°C")}),
      reading(at(1, 5h), {value("q", 4)}),
  };
  const ReadingsData data = build_readings_data(readings, {}, Language::En);
  // A column keeps the unit it first appeared with; the later "kWh" and the empty unit of q do not
  // change it.
  EXPECT_EQ(data.columns, (std::vector<ReadingsColumn>{{"q", "Gcal"}, {"t", "°C"}}));
  ASSERT_EQ(data.rows.size(), 3u);
  EXPECT_EQ(data.rows[0].date, "01.03.2024");
  EXPECT_EQ(data.rows[0].cells, (std::vector<std::string>{"2.00", "70.00"}));
  // The merged row carries the time of its later reading. The q of 01:00 gives way to that of
  // 23:30, so the totals are 2 + 4 = 6 and (70 + 60) / 2 = 65.
  EXPECT_EQ(data.rows[0].timestamp, at(1, 23h + 30min));
  EXPECT_EQ(data.rows[1].date, "02.03.2024");
  EXPECT_EQ(data.rows[1].cells, (std::vector<std::string>{"", "60.00"}));
  EXPECT_EQ(data.rows[2].date, "01.03.2024");
  // Energy in Gcal is summed over the shown rows; the temperature is averaged.
  EXPECT_EQ(data.totals, (std::vector<std::string>{"6.00", "65.00"}));
  EXPECT_EQ(data.total_labels,
            (std::vector<std::string>{translated("readings.totals"), translated("readings.average")}));
}

TEST(BuildReadingsData, AnHourlyArchiveShowsAndTotalsEveryHour) {
  const std::vector<Reading> readings{
      reading(at(1, 0h), {value("q", 1, "Gcal")}),
      reading(at(1, 1h), {value("q", 2, "Gcal")}),
      reading(at(1, 1h + 30min), {value("q", 3, "Gcal")}),
      reading(at(2, 23h), {value("q", 4, "Gcal")}),
  };
  // Rows now merge by hour: 01:00 and 01:30 share one, labelled with the start of the hour and
  // showing the later value. The replaced 2 is not counted, so the total is 1 + 3 + 4 = 8.
  const ReadingsData data = build_readings_data(readings, {}, Language::En, RowPeriod::Hour);
  ASSERT_EQ(data.rows.size(), 3u);
  EXPECT_EQ(data.rows[0].date, "01.03.2024 00:00");
  EXPECT_EQ(data.rows[1].date, "01.03.2024 01:00");
  EXPECT_EQ(data.rows[1].cells[0], "3.00");
  EXPECT_EQ(data.rows[2].date, "02.03.2024 23:00");
  EXPECT_EQ(data.totals[0], "8.00");
}

TEST(BuildReadingsData, OverridesWinByTimeToTheSecondAndTextsStayOutOfTotals) {
  const std::vector<Reading> readings{
      reading(at(1), {value("q", 10, "m³"), value("p", 5, "bar"), value("s", 1, "", "open")}),
      reading(at(2), {value("q", 20, "m³"), value("p", 7, "bar"), value("s", 2)}),
      reading(at(3), {value("q", 0, "m³"), value("p", 0, "bar")}),
  };
  const std::vector<ReadingOverride> overrides{
      override_of(at(1, 0s, 400'000'000), "q", 1),  // sub-seconds differ: still the cell of day 1
      override_of(at(1), "q", 11),                  // the later one for the same cell wins
      override_of(at(2), "p", 0, "broken"),         // a text replaces the number and leaves the average
      override_of(at(2, 1s), "q", 99),              // another second: no cell
      override_of(at(2), "unknown", 99),
  };
  const ReadingsData data = build_readings_data(readings, overrides, Language::En);
  ASSERT_EQ(data.rows.size(), 3u);
  EXPECT_EQ(data.rows[0].cells, (std::vector<std::string>{"11.00", "5.00", "open"}));
  EXPECT_EQ(data.rows[0].overridden, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(data.rows[1].cells, (std::vector<std::string>{"20.00", "broken", "2.00"}));
  EXPECT_EQ(data.rows[1].overridden, (std::vector<bool>{false, true, false}));
  // A measured zero is shown as "0", while a parameter absent from the reading leaves its cell
  // empty.
  EXPECT_EQ(data.rows[2].cells, (std::vector<std::string>{"0", "0", ""}));
  // q: 11 + 20 + 0; p: (5 + 0) / 2, the zero counted; s: only the number of day 2.
  EXPECT_EQ(data.totals, (std::vector<std::string>{"31.00", "2.50", "2.00"}));
}

TEST(BuildReadingsData, AColumnWithoutNumbersTotalsAsADashWithoutLabel) {
  // The value behind "auto" is a number, 0, but the text hides it from the totals as well as from
  // the cell.
  const std::vector<Reading> readings{reading(at(1), {value("mode", 0, "", "auto")}), reading(at(2), {})};
  const ReadingsData data = build_readings_data(readings, {}, Language::En);
  // The dash keeps a column with nothing to add apart from one whose sum is really zero.
  EXPECT_EQ(data.totals, std::vector<std::string>{"—"});
  EXPECT_EQ(data.total_labels, std::vector<std::string>{""});
  // A reading without values still gets a row, filled with empty cells up to the number of
  // columns.
  EXPECT_EQ(data.rows[1].cells, std::vector<std::string>{""});
}

TEST(BuildReadingsData, StatusTextsInTheBuildLanguage) {
  const PollStatus statuses[] = {{PollStatus::Kind::Ok, ""},
                                 {PollStatus::Kind::Timeout, ""},
                                 {PollStatus::Kind::CrcError, ""},
                                 {PollStatus::Kind::ConnectionError, ""},
                                 {PollStatus::Kind::DeviceError, "E17: sensor"}};
  std::vector<Reading> readings;
  // Each status gets its own day, so no rows merge and row i shows statuses[i].
  for (unsigned i = 0; i < std::size(statuses); ++i) readings.push_back(reading(at(i + 1), {}, statuses[i]));
  for (const Language language : {Language::Ru, Language::En}) {
    const ReadingsData data = build_readings_data(readings, {}, language);
    ASSERT_EQ(data.rows.size(), 5u);
    EXPECT_EQ(data.rows[0].status, i18n::translate("status.ok", language));
    EXPECT_EQ(data.rows[1].status, i18n::translate("status.timeout", language));
    // The CRC text is the same in both languages, and a device error below shows its own message
    // untranslated.
    EXPECT_EQ(data.rows[2].status, "CRC");
    EXPECT_EQ(data.rows[3].status, i18n::translate("status.connection_error", language));
    EXPECT_EQ(data.rows[4].status, "E17: sensor");
  }
  // The loop compares with the translation table itself and would pass with a wrong entry there,
  // so these literals pin the wording.
  EXPECT_EQ(build_readings_data(readings, {}, Language::Ru).rows[1].status, "Таймаут");
  EXPECT_EQ(build_readings_data(readings, {}, Language::Ru).rows[3].status, "Ошибка связи");
  EXPECT_EQ(build_readings_data(readings, {}, Language::Kz).rows[3].status, "Байланыс қатесі");
  EXPECT_EQ(build_readings_data(readings, {}, Language::En).rows[3].status, "Connection error");
}

TEST(BuildReadingsData, ARepeatedCodeInOneReadingOverwritesTheCellAndCountsAgain) {
  // Within one reading the cell keeps the last value and the column the first unit, but both
  // values enter the total: 1 + 2 = 3. This differs from merged readings, where a replaced value
  // is not counted.
  const std::vector<Reading> readings{reading(at(1), {value("q", 1, "kWh"), value("q", 2, "MWh")})};
  const ReadingsData data = build_readings_data(readings, {}, Language::En);
  EXPECT_EQ(data.columns, (std::vector<ReadingsColumn>{{"q", "kWh"}}));
  EXPECT_EQ(data.rows[0].cells, std::vector<std::string>{"2.00"});
  EXPECT_EQ(data.totals, std::vector<std::string>{"3.00"});
}

TEST(ReadingsDataEquality, EveryFieldCounts) {
  const std::vector<Reading> readings{reading(at(1), {value("q", 1, "kWh")})};
  const ReadingsData base = build_readings_data(readings, {}, Language::En);
  EXPECT_EQ(base, build_readings_data(readings, {}, Language::En));
  // Every change starts from a fresh copy of base, so each inequality comes from one field alone.
  ReadingsData other = base;
  other.rows[0].overridden[0] = true;
  EXPECT_NE(base, other);
  other = base;
  // Overrides match times to the second, but equality of the data goes down to the nanosecond.
  other.rows[0].timestamp.nanos = 1;
  EXPECT_NE(base, other);
  other = base;
  other.columns[0].unit = "MWh";
  EXPECT_NE(base, other);
  other = base;
  other.total_labels[0].clear();
  EXPECT_NE(base, other);
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
