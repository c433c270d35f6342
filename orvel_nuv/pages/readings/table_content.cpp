/*
 * Turns loaded readings into a record line and an editable table. Columns and rows are built
 * separately and must line up: table column 0 is the date, column c + 1 is parameter c, and the
 * totals, when present, take the row after the last data row. The cell builders depend on that row
 * order to tell totals from readings and to find override marks. An edited cell is passed to
 * `reading_override_commit` with the context the table was built from.
 */
#include "orvel_nuv/pages/readings/table_content.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/reports/column_titles.h"
#include "qelt2/core/utf8.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/scroll_view.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/table/table_view.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::readings {

namespace {

namespace w = qelt2::widgets;
namespace table = w::table;
using SharedData = std::shared_ptr<const ReadingsData>;

// Widths are estimated from a character count, with no measuring of text. A longest text of
// "1500.0" gives 6 * 7.5 + 32 = 77, which is raised to 90.
constexpr float CHARACTER_WIDTH = 7.5f;
constexpr float COLUMN_PADDING = 32;
constexpr float MIN_PARAMETER_WIDTH = 90;
constexpr float MAX_PARAMETER_WIDTH = 280;

w::WidgetPtr plain_cell(const std::string& text) { return w::share_widget(w::basic::Text(text)); }

w::WidgetPtr totals_cell(const std::string& text) {
  return w::share_widget(w::styled(w::basic::Text(text).with_weight(700)).class_("report-totals-cell"));
}

w::WidgetPtr overridden_cell(const std::string& text) {
  return w::share_widget(
      w::containers::Row()
          .with_gap(4)
          .with_cross_align(w::containers::CrossAlign::Center)
          .with_main_align(w::containers::MainAlign::Start)
          .child(w::basic::Text(text))
          .child(w::styled(w::visual::Icon("\ue3c9"))
                     .class_("reading-override-badge")
                     .style("icon-size", qelt2::zss::StyleValue::Number{12})));
}

// `data_rows` is also the index of the totals row: with 3 data rows, rows 0 to 2 are dates and row
// 3 is the totals label.
table::CellBuilder date_cell_builder(std::size_t data_rows) {
  return std::make_shared<const std::function<w::WidgetPtr(std::uint64_t, const std::string&)>>(
      [data_rows](std::uint64_t row, const std::string& text) {
        return row == data_rows ? totals_cell(text) : plain_cell(text);
      });
}

// `column` counts parameters, without the date column. The builder holds the shared pointer, so
// the data stays alive for as long as the table may ask for a cell.
table::CellBuilder value_cell_builder(SharedData data, std::size_t column) {
  return std::make_shared<const std::function<w::WidgetPtr(std::uint64_t, const std::string&)>>(
      [data = std::move(data), column](std::uint64_t row, const std::string& text) {
        // This test comes before the lookup below because the totals row has no entry in
        // `data->rows`.
        if (row >= data->rows.size()) return totals_cell(text);
        const std::vector<bool>& marks = data->rows[row].overridden;
        // A row may have fewer marks than cells; a missing mark counts as not overridden.
        return column < marks.size() && marks[column] ? overridden_cell(text) : plain_cell(text);
      });
}

// The hourly rows' labels carry the hour too; they stay on one line.
float date_column_width(const ReadingsData& data) {
  // Sixteen characters, as in "01.12.2026 05:00", give 16 * 7.5 + 32 = 152; a bare date of ten
  // gives 107 and keeps 110. There is no upper bound here, unlike the parameter columns.
  std::size_t longest = 0;
  for (const ReadingsRow& row : data.rows) longest = std::max(longest, qelt2::utf8::char_count(row.date));
  return std::fmax(DATE_COLUMN_WIDTH, static_cast<float>(longest) * CHARACTER_WIDTH + COLUMN_PADDING);
}

float table_width(const std::vector<table::TableColumn>& columns) {
  float width = 0;
  for (const table::TableColumn& column : columns) width += column.width;
  return width;
}

}  // namespace

// Characters are counted, not bytes, so Cyrillic text is not sized double. Rows or totals too
// short to have this column are passed over. Sixty characters come to 482 and are cut to 280.
float parameter_column_width(std::string_view title, const ReadingsData& data, std::size_t column) {
  std::size_t longest = qelt2::utf8::char_count(title);
  for (const ReadingsRow& row : data.rows)
    if (column < row.cells.size()) longest = std::max(longest, qelt2::utf8::char_count(row.cells[column]));
  if (column < data.totals.size()) longest = std::max(longest, qelt2::utf8::char_count(data.totals[column]));
  const float width = static_cast<float>(longest) * CHARACTER_WIDTH + COLUMN_PADDING;
  return std::clamp(width, MIN_PARAMETER_WIDTH, MAX_PARAMETER_WIDTH);
}

std::vector<table::TableColumn> readings_table_columns(const SharedData& data, i18n::Language lang) {
  std::vector<table::TableColumn> columns;
  columns.reserve(data->columns.size() + 1);
  table::TableColumn date = table::TableColumn::fixed(std::string(i18n::translate("col.date", lang)), date_column_width(*data));
  date.cell_builder = date_cell_builder(data->rows.size());
  columns.push_back(std::move(date));
  for (std::size_t c = 0; c < data->columns.size(); ++c) {
    std::string title = reports::parameter_title(data->columns[c], lang);
    // Measured before the next line moves the title away.
    const float width = parameter_column_width(title, *data, c);
    table::TableColumn column = table::TableColumn::fixed(std::move(title), width);
    column.align = table::ColumnAlign::Right;
    column.cell_builder = value_cell_builder(data, c);
    columns.push_back(std::move(column));
  }
  return columns;
}

// The order has to match `readings_table_columns`: date first, then the cells by parameter. Three
// data rows with totals make four rows; without totals no extra row is added.
std::vector<table::TableRow> readings_table_rows(const ReadingsData& data, i18n::Language lang) {
  std::vector<table::TableRow> rows;
  rows.reserve(data.rows.size() + 1);
  for (const ReadingsRow& row : data.rows) {
    table::TableRow& texts = rows.emplace_back();
    texts.reserve(row.cells.size() + 1);
    texts.push_back(row.date);
    texts.insert(texts.end(), row.cells.begin(), row.cells.end());
  }
  if (!data.totals.empty()) {
    table::TableRow& totals = rows.emplace_back();
    totals.push_back(std::string(i18n::translate("readings.totals", lang)));
    totals.insert(totals.end(), data.totals.begin(), data.totals.end());
  }
  return rows;
}

// A running load hides the count, even if older rows are still in the table. `rows` is the number
// of data rows, without the totals.
std::string records_line(std::size_t rows, bool loading, i18n::Language lang) {
  if (loading) return std::string(i18n::translate("readings.loading", lang));
  // The label may carry its own colon; the line writes one.
  std::string_view label = i18n::translate("report.records", lang);
  while (label.ends_with(':')) label.remove_suffix(1);
  return fmt::format("{}: {}", label, rows);
}

std::vector<w::WidgetPtr> readings_table_content(const ReadingEditContext& edit, bool loading, i18n::Language lang) {
  std::vector<table::TableColumn> columns = readings_table_columns(edit.data, lang);
  // Summed before the columns are moved into the view; both the view and the column around it get
  // this width.
  const float width = table_width(columns);
  // `edit` is copied into the callback, which runs after this call has returned. Row and column go
  // on as the table reports them.
  auto on_edit = w::Callback<std::uint64_t, std::size_t, std::string, std::string>(
      [edit](std::uint64_t row, std::size_t column, std::string previous, std::string edited) {
        reading_override_commit(edit, row, column, previous, edited);
      });
  // Sorting is off because the cell builders use the row number as an index into the data; with
  // rows in another order the marks and the totals style would land on the wrong cells.
  auto view = table::TableView(std::move(columns), table::static_rows(readings_table_rows(*edit.data, lang)))
                  .with_width(qelt2::zss::StyleSize{width})
                  .with_row_height(28)
                  .with_header_height(30)
                  .with_sortable(false)
                  .with_striped(true)
                  .with_overscan(2)
                  .with_keyboard_navigation(true)
                  .with_editable(true)
                  .with_on_cell_edit(std::move(on_edit))
                  .class_("readings-table grow");
  return {
      w::share_widget(w::styled(w::basic::Text(records_line(edit.data->rows.size(), loading, lang)))
                          .class_("text-secondary")
                          .style("font-size", qelt2::zss::StyleValue::Number{13})),
      // The column gives the table its width and the visible height: under a horizontal scroll its
      // rows alone would size it, all of them built and none scrolled.
      w::share_widget(w::styled(w::containers::DecoratedBox(
                                    w::scroll::ScrollView(w::containers::Column()
                                                              .with_width(w::containers::LengthSpec::px(width))
                                                              .with_height(w::containers::LengthSpec::percent(100))
                                                              .with_cross_align(w::containers::CrossAlign::Stretch)
                                                              .child(std::move(view)))
                                        .with_direction(w::scroll::ScrollDirection::Horizontal)
                                        .with_scrollbar_width(8)))
                          .class_("grow")),
  };
}

}  // namespace orvel_nuv::pages::readings
