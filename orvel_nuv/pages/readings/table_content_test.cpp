/*
 * Checks the table content in two ways: widths, rows, columns and the record line directly through
 * their functions; cells, badge, bold totals and scrolling through a mounted frame harness.
 * `small_data` has one overridden value, while `many_days` makes long or short tables with none.
 * `mount_rebuilt_from` ties the content to a signal, so a test can swap the data and see how the
 * existing table takes it.
 */
#include "orvel_nuv/pages/readings/table_content.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/i18n/param_names.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/reports/column_titles.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/table/table_view.h"

namespace orvel_nuv::pages::readings {
namespace {

using i18n::Language;

// Three days of two parameters with a single override, Q1 on 02.12.2026. The texts agree with
// their totals: 3 * 1500.0 is 4500.0, and the average of 68.00 is 68.00.
std::shared_ptr<const ReadingsData> small_data() {
  ReadingsData data;
  data.columns = {{"Q1", "Gcal"}, {"t1", "°C"}};
  for (int d = 1; d <= 3; ++d)
    data.rows.push_back({fmt::format("0{}.12.2026", d), {"1500.0", "68.00"}, {d == 2, false}, "OK", {}});
  data.totals = {"4500.0", "68.00"};
  data.total_labels = {"Total", "Average"};
  return std::make_shared<const ReadingsData>(std::move(data));
}

TEST(ReadingsTableContent, ParameterColumnsAreSizedFromTheirLongestTextWithinTheBounds) {
  ReadingsData data;
  data.columns = {{"Q1", ""}, {"x", ""}, {"y", ""}};
  data.rows.push_back({"01.12.2026", {"1.00", "", "ёёёёёёёёёёёёёёёёёё"}, {false, false, false}, "OK", {}});
  data.totals = {"1.00", "—", "—"};
  // The longest text is "1.00": 4 * 7.5 + 32 = 62, raised to 90.
  EXPECT_EQ(parameter_column_width("Q1", data, 0), 90);
  EXPECT_EQ(parameter_column_width(std::string(60, 'a'), data, 1), 280);
  // Eighteen two-byte letters count as eighteen characters.
  EXPECT_EQ(parameter_column_width("y", data, 2), 18 * 7.5f + 32);
  // The unit is put in brackets, and an empty unit leaves no empty pair behind.
  EXPECT_EQ(reports::parameter_title({"Q1", "Gcal"}, Language::En), std::string(i18n::param_display_name("Q1", Language::En)) + " (Gcal)");
  EXPECT_EQ(reports::parameter_title({"Q1", ""}, Language::En), i18n::param_display_name("Q1", Language::En));
}

TEST(ReadingsTableContent, RowsAreTheDatesAndCellsThenTheTotalsWhenThereAreAny) {
  const auto rows = readings_table_rows(*small_data(), Language::En);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"02.12.2026", "1500.0", "68.00"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"Total", "4500.0", "68.00"}));

  // No parameters and no totals: what remains is one row and one column, both just the date. Its
  // ten characters give 107, so the 110 minimum holds.
  ReadingsData bare;
  bare.rows.push_back({"01.12.2026", {}, {}, "OK", {}});
  EXPECT_EQ(readings_table_rows(bare, Language::En), (std::vector<std::vector<std::string>>{{"01.12.2026"}}));
  const auto columns = readings_table_columns(std::make_shared<const ReadingsData>(bare), Language::En);
  ASSERT_EQ(columns.size(), 1u);
  EXPECT_EQ(columns[0].width, DATE_COLUMN_WIDTH);
  // An hourly label keeps to one line.
  bare.rows[0].date = "01.12.2026 05:00";
  EXPECT_EQ(readings_table_columns(std::make_shared<const ReadingsData>(bare), Language::En)[0].width, 16 * 7.5f + 32);
}

TEST(ReadingsTableContent, TheRecordLineWritesItsLabelOnce) {
  EXPECT_EQ(records_line(12, false, Language::Ru), "Записей: 12");
  EXPECT_EQ(records_line(0, false, Language::En), "Records: 0");
  EXPECT_EQ(records_line(12, true, Language::En), i18n::translate("readings.loading", Language::En));
}

TEST(ReadingsTableContent, CellsSitInTheirColumnsWithTheBadgeOnOverriddenValuesAndBoldTotals) {
  components::testing::FrameHarness f;
  const ReadingEditContext edit{qelt2::signal::Signal<std::uint64_t>(0), f.auth.api, small_data(),
                                models::DataKind::Daily, std::nullopt, f.app.notice};
  qelt2::widgets::containers::Column column;
  for (auto& part : readings_table_content(edit, false, Language::En)) column.child(std::move(part));
  f.h.mount(column);
  f.h.frame();
  f.h.frame();
  const std::string dump = f.h.dump();
  EXPECT_TRUE(f.shows_text("Records: 3")) << dump;
  // The first value cell lies right of the 110 px date column.
  const std::size_t value = dump.find("text \"1500.0\" ");
  // A failed search has to stop the test here: `npos + 14` would wrap round to 13 and read some
  // other part of the dump.
  ASSERT_NE(value, std::string::npos) << dump;
  // The searched text is 14 characters long, so the number read starts right after it.
  EXPECT_GT(std::stof(dump.substr(value + 14)), 110) << dump;
  // One badge, on the overridden row; the totals row in bold.
  EXPECT_TRUE(f.with_class("reading-override-badge"));
  EXPECT_FALSE(f.with_class("reading-override-badge", 1));
  EXPECT_NE(dump.find("text \"Total\" "), std::string::npos) << dump;
  EXPECT_NE(dump.find("text \"4500.0\" "), std::string::npos) << dump;
  // The search starts at the total, so bold text earlier in the dump cannot satisfy it.
  EXPECT_NE(dump.substr(dump.find("text \"4500.0\" ")).find("weight=700"), std::string::npos);
}

// Days count from 0, so 300 of them end at "day 299"; the totals add one more row.
std::shared_ptr<const ReadingsData> many_days(std::size_t count) {
  ReadingsData data;
  data.columns = {{"Q1", "Gcal"}};
  for (std::size_t d = 0; d < count; ++d) data.rows.push_back({fmt::format("day {}", d), {"1.00"}, {false}, "OK", {}});
  data.totals = {fmt::format("{}.00", count)};
  data.total_labels = {"Total"};
  return std::make_shared<const ReadingsData>(std::move(data));
}

// The content rebuilt from the data signal on each load, as the page's body does.
void mount_rebuilt_from(components::testing::FrameHarness& f,
                        const qelt2::signal::Signal<std::shared_ptr<const ReadingsData>>& data) {
  // `f` is captured by reference and must outlive the mounted tree. `data.get()` inside the
  // builder subscribes it, so `data.set` leads to a rebuild.
  f.h.mount(qelt2::widgets::containers::Column().child(qelt2::widgets::containers::Reactive::of([&f, data] {
    const ReadingEditContext edit{qelt2::signal::Signal<std::uint64_t>(0), f.auth.api, data.get(),
                                  models::DataKind::Daily, std::nullopt, f.app.notice};
    std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
    auto column = std::make_unique<qelt2::widgets::containers::Column>();
    for (auto& part : readings_table_content(edit, false, Language::En)) column->child(std::move(part));
    out.push_back(std::move(column));
    return out;
  })));
}

TEST(ReadingsTableContent, TheWheelScrollsTheRowsAndAShorterReloadKeepsTheOffsetWithinThem) {
  using qelt2::widgets::table::TableViewElement;
  components::testing::FrameHarness f;
  const qelt2::signal::Signal<std::shared_ptr<const ReadingsData>> data(many_days(300));
  mount_rebuilt_from(f, data);
  f.h.frame();
  f.h.frame();
  const auto table_node = f.h.find(TableViewElement::TYPE_NAME);
  const auto& table = f.h.element<TableViewElement>(TableViewElement::TYPE_NAME);
  // The 301 rows of 28 px are 8428 px high, so this wheel step goes far past the end and the
  // scroll has to stop at its limit.
  EXPECT_TRUE(f.h.send({qelt2::widget::InputEvent::MouseWheel{-100000, 0, {100, 300}}}));
  f.h.frame();
  EXPECT_GT(table.scroll(), 5000);
  EXPECT_TRUE(f.shows_text("day 299"));

  // The old offset, above 5000, lies beyond the new content of 41 * 28 = 1148 px, so it has to be
  // pulled back.
  data.set(many_days(40));
  f.h.frame();
  f.h.frame();
  ASSERT_EQ(f.h.find(TableViewElement::TYPE_NAME), table_node);  // the same table, updated
  // 30 is the header height. `fmax` covers a body taller than the rows, where the limit is 0; one
  // pixel of slack is allowed.
  const float body = table.bounds().height - 30;
  EXPECT_LE(table.scroll(), std::fmax(41 * 28 - body, 0.0f) + 1);
  EXPECT_TRUE(f.shows_text("day 39"));
}

// A saved override of the value the cell already showed changes only its mark.
TEST(ReadingsTableContent, AReloadThatOnlyMarksACellShowsTheBadge) {
  components::testing::FrameHarness f;
  const qelt2::signal::Signal<std::shared_ptr<const ReadingsData>> data(many_days(5));
  mount_rebuilt_from(f, data);
  f.h.frame();
  f.h.frame();
  EXPECT_FALSE(f.with_class("reading-override-badge"));
  // The shared data is const, so a copy is changed and set as a new pointer. The texts stay the
  // same; a table that compared texts alone would miss the change.
  ReadingsData marked = *data.get_untracked();
  marked.rows[2].overridden[0] = true;
  data.set(std::make_shared<const ReadingsData>(std::move(marked)));
  f.h.frame();
  f.h.frame();
  EXPECT_TRUE(f.with_class("reading-override-badge"));
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
