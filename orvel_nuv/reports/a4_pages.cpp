/*
 * Cuts a table's rows into runs of at most twenty and stacks one A4 page widget for each run. The
 * cutting happens in `a4_print_pages`, which describes each run as a `Sheet`; `a4_sheet` turns
 * that into an optional device header, a table and a page footer. A `Sheet` only views the rows,
 * so the data must outlive the building, while the table receives copies of the texts.
 */
#include "orvel_nuv/reports/a4_pages.h"

#include <algorithm>

#include <fmt/format.h>

#include "orvel_nuv/components/device_looks/report_header.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/reports/column_titles.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/table/table_view.h"

namespace orvel_nuv::reports {

namespace {

namespace w = qelt2::widgets;
namespace table = w::table;
using w::containers::Column;
using w::containers::DecoratedBox;

// Both heights are given to the table and also used to work out its total height, so they must
// stay shared. A last sheet with 20 rows and the totals takes 44 + 28 * 21 + 1 = 633.
constexpr float ROW_HEIGHT = 28;
constexpr float HEADER_HEIGHT = 44;
constexpr float DATE_WEIGHT = 1.2f;

// One page's share of the data: `rows` borrows from `ReadingsData`, and `number` counts from 1
// because the footer prints it as it is.
struct Sheet {
  std::span<const ReadingsRow> rows;
  bool totals = false;
  std::size_t number = 1;
  std::size_t count = 1;
};

table::TableColumn sheet_column(std::string title, float weight, table::ColumnAlign align) {
  table::TableColumn column = table::TableColumn::flexible(std::move(title), weight);
  column.resizable = false;
  column.align = align;
  return column;
}

// The date comes first, then the parameters in the data's order; `sheet_rows` puts its texts in
// the same order, so the two must change together.
std::vector<table::TableColumn> sheet_columns(const ReadingsData& data, i18n::Language lang) {
  std::vector<table::TableColumn> columns{
      sheet_column(std::string(i18n::translate("col.date", lang)), DATE_WEIGHT, table::ColumnAlign::Left)};
  for (const ReadingsColumn& column : data.columns)
    columns.push_back(sheet_column(parameter_title(column, lang), 1, table::ColumnAlign::Right));
  return columns;
}

std::vector<table::TableRow> sheet_rows(const ReadingsData& data, const Sheet& sheet, i18n::Language lang) {
  std::vector<table::TableRow> rows;
  for (const ReadingsRow& row : sheet.rows) {
    // The 1 is a count: the row starts as a vector of one text, the date, and the cells are
    // appended after it.
    table::TableRow& texts = rows.emplace_back(1, row.date);
    texts.insert(texts.end(), row.cells.begin(), row.cells.end());
  }
  if (sheet.totals) {
    table::TableRow& texts = rows.emplace_back(1, std::string(i18n::translate("readings.totals", lang)));
    texts.insert(texts.end(), data.totals.begin(), data.totals.end());
  }
  return rows;
}

table::TableView sheet_table(const ReadingsData& data, const Sheet& sheet, i18n::Language lang) {
  // Built before the table because the height depends on the number of rows, totals included, and
  // the vector is moved away below.
  std::vector<table::TableRow> rows = sheet_rows(data, sheet, lang);
  // Every row shows: the sheet is as tall as its table, never scrolled.
  const float height = HEADER_HEIGHT + ROW_HEIGHT * static_cast<float>(rows.size()) + 1;
  return table::TableView(sheet_columns(data, lang), table::static_rows(std::move(rows)))
      .with_height(qelt2::zss::StyleSize{height})
      .with_row_height(ROW_HEIGHT)
      .with_header_height(HEADER_HEIGHT)
      .with_sortable(false)
      .with_striped(false)
      .with_editable(false)
      .class_("readings-table");
}

w::containers::Row sheet_footer(const Sheet& sheet, i18n::Language lang) {
  // The empty growing box takes up the spare width and so pushes the page number to the right
  // edge.
  return w::containers::Row()
      .child(w::styled(DecoratedBox()).class_("grow"))
      .child(w::styled(w::basic::Text(fmt::format("{} {} / {}", i18n::translate("print.page", lang), sheet.number,
                                                  sheet.count)))
                 .class_("a4-page-footer"));
}

w::Styled<DecoratedBox> a4_sheet(const A4Sheets& sheets, const ReadingsData& data, const Sheet& sheet) {
  Column content = Column().with_gap(12);
  // The header's column carries the paper class but paints no background: the box gives it its paper.
  if (sheets.device)
    content.child(w::styled(DecoratedBox(components::device_looks::device_report_header(
                                *sheets.device, sheets.facility ? &*sheets.facility : nullptr,
                                {sheets.kind, sheets.year, sheets.month}, sheets.language)))
                      .class_("report-paper"));
  // The table and its footer keep the header's side margins.
  content.child(
      Column(sheet_table(data, sheet, sheets.language), sheet_footer(sheet, sheets.language)).with_gap(12).class_("report-body"));
  return w::styled(DecoratedBox(w::containers::Padding(20, std::move(content)).with_left(24).with_right(24)))
      .class_("a4-page");
}

}  // namespace

// The sheet count rounds up: 45 rows give (45 + 19) / 20 = 3 sheets, 20 rows give 1, and 0 rows
// give 0, which is raised to 1.
Column a4_print_pages(const A4Sheets& sheets) {
  static const ReadingsData NO_DATA;
  const ReadingsData& data = sheets.data ? *sheets.data : NO_DATA;
  const std::span<const ReadingsRow> rows(data.rows);
  // No rows still give one sheet, with the table's header only.
  const std::size_t count = std::max<std::size_t>(1, (rows.size() + ROWS_PER_A4_PAGE - 1) / ROWS_PER_A4_PAGE);
  Column column = Column().with_gap(24);
  for (std::size_t i = 0; i < count; ++i) {
    // Start and length stay within the rows, as `subspan` requires: of 45 rows, the third sheet
    // starts at 40 and takes 5.
    const std::size_t first = std::min(i * ROWS_PER_A4_PAGE, rows.size());
    const bool last = i + 1 == count;
    const Sheet sheet{rows.subspan(first, std::min(ROWS_PER_A4_PAGE, rows.size() - first)),
                      last && !rows.empty() && !data.totals.empty(), i + 1, count};
    column.child(a4_sheet(sheets, data, sheet));
  }
  return column;
}

}  // namespace orvel_nuv::reports
