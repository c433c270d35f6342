/*
 * Turns readings into a PDF. export_pdf first checks that rows and totals match the columns, then
 * lists the title, the device lines and the table as elements of a PdfDocument and hands that to
 * render_pdf. The table stores no rows, only a function that makes one from its index and reads
 * the caller's data by reference. That function is used inside the one export_pdf call, so the
 * data must stay unchanged until it returns.
 */
#include "orvel_nuv/reports/pdf_report.h"

#include <fmt/format.h>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/reports/column_titles.h"
#include "orvel_nuv/reports/pdf_document.h"

namespace orvel_nuv::reports {

namespace {

constexpr double TITLE_SIZE = 14;
constexpr double DATE_WEIGHT = 2;
constexpr double PARAMETER_WEIGHT = 1;

// Body text is size 12 in both weights; only the title uses TITLE_SIZE.
PdfText plain(std::string text, PdfAlign align = PdfAlign::Left) { return {std::move(text), false, 12, align}; }
PdfText bold(std::string text, PdfAlign align = PdfAlign::Left) { return {std::move(text), true, 12, align}; }

std::string field_line(std::string_view label, std::string_view value) { return fmt::format("{}: {}", label, value); }

using Row = std::vector<PdfText>;

// Every row holds one cell per column, or the report is not made.
qelt2::expected<void, std::string> check_cells(std::size_t cells, std::size_t columns, std::string_view what) {
  if (cells == columns) return {};
  return qelt2::unexpected(fmt::format("{}: the row has {} cells, the table {} columns", what, cells, columns));
}

qelt2::expected<void, std::string> check_rows(const ReadingsData& data) {
  // The date has a column but is not among the cells, hence the one added here and to each cell
  // count. Three parameters make 4 columns; a row with 2 cells counts as 3 and fails.
  const std::size_t columns = data.columns.size() + 1;
  for (const ReadingsRow& row : data.rows)
    if (auto checked = check_cells(row.cells.size() + 1, columns, "table row"); !checked) return checked;
  if (!data.totals.empty()) return check_cells(data.totals.size() + 1, columns, "table totals");
  return {};
}

Row header_row(const ReadingsData& data, i18n::Language language) {
  Row row{bold(std::string(i18n::translate("col.date", language)))};
  for (const ReadingsColumn& column : data.columns) row.push_back(bold(parameter_title(column, language), PdfAlign::Center));
  return row;
}

Row data_row(const ReadingsRow& source) {
  Row row{plain(source.date)};
  row.reserve(source.cells.size() + 1);
  for (const std::string& cell : source.cells) row.push_back(plain(cell, PdfAlign::Right));
  return row;
}

Row totals_row(const ReadingsData& data, i18n::Language language) {
  Row row{bold(std::string(i18n::translate("readings.totals", language)))};
  for (const std::string& total : data.totals) row.push_back(bold(total, PdfAlign::Right));
  return row;
}

// The header row, one row per reading row, then the totals when there are any.
PdfTable readings_pdf_table(const ReadingsData& data, i18n::Language language) {
  PdfTable table;
  table.weights.assign(data.columns.size() + 1, PARAMETER_WEIGHT);
  // The added date column means the list has at least one weight, so front() is valid even without
  // parameters. Three parameters give 2, 1, 1, 1.
  table.weights.front() = DATE_WEIGHT;
  table.row_count = data.rows.size() + 1 + (data.totals.empty() ? 0 : 1);
  // With 2 readings and totals row_count is 4: index 0 is the header, 1 and 2 are readings 0 and
  // 1, and 3 is the totals.
  table.row = [&data, language](std::size_t index) {
    if (index == 0) return header_row(data, language);
    if (index <= data.rows.size()) return data_row(data.rows[index - 1]);
    return totals_row(data, language);
  };
  return table;
}

}  // namespace

qelt2::expected<std::string, std::string> export_pdf(const ReadingsData& data, const ReadingsReportInfo& info,
                                                     i18n::Language language) {
  // This has to come before the table is built: its row function returns a plain Row and has no
  // way to report an error.
  if (auto checked = check_rows(data); !checked) return qelt2::unexpected(checked.error());
  PdfDocument document{.title = info.title, .elements = {}};
  document.elements.emplace_back(PdfText{info.title, true, TITLE_SIZE, PdfAlign::Center});
  document.elements.emplace_back(PdfGap{0.5});
  document.elements.emplace_back(plain(field_line(i18n::translate("field.device", language), info.device_name)));
  if (!info.serial_number.empty())
    document.elements.emplace_back(
        plain(field_line(i18n::translate("field.serial_number", language), info.serial_number)));
  document.elements.emplace_back(plain(field_line(info.mode_label, info.period)));
  document.elements.emplace_back(PdfGap{1});
  document.elements.emplace_back(readings_pdf_table(data, language));
  return render_pdf(document);
}

}  // namespace orvel_nuv::reports
