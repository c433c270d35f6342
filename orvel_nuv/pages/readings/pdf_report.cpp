/*
 * Lays the readings out as a PDF document: a title, lines for the device, serial number and
 * period, then one table. The table is built first, and each of its rows passes a cell count
 * check, so a mismatch ends the export with a text naming the row's kind before any of the
 * document is assembled. The finished element list goes to the renderer, whose result is returned
 * as it is.
 */
#include "orvel_nuv/pages/readings/pdf_report.h"

#include <fmt/format.h>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/readings/pdf_document.h"
#include "orvel_nuv/pages/readings/table_content.h"

namespace orvel_nuv::pages::readings {

namespace {

constexpr double TITLE_SIZE = 14;
// Column weights are relative to each other: two parameters give 2, 1, 1, the date column being
// weighted double.
constexpr double DATE_WEIGHT = 2;
constexpr double PARAMETER_WEIGHT = 1;

PdfText plain(std::string text, PdfAlign align = PdfAlign::Left) { return {std::move(text), false, 12, align}; }
PdfText bold(std::string text, PdfAlign align = PdfAlign::Left) { return {std::move(text), true, 12, align}; }

std::string field_line(std::string_view label, std::string_view value) { return fmt::format("{}: {}", label, value); }

using Row = std::vector<PdfText>;

// A row holds one cell per column, or the report is not made.
qelt2::expected<void, std::string> add_row(PdfTable& table, Row row, std::string_view what) {
  // The weights define the column count, so they must be set before the first row is added.
  if (row.size() != table.weights.size())
    return qelt2::unexpected(
        fmt::format("{}: the row has {} cells, the table {} columns", what, row.size(), table.weights.size()));
  table.rows.push_back(std::move(row));
  return {};
}

Row header_row(const ReadingsData& data, i18n::Language language) {
  Row row{bold(std::string(i18n::translate("col.date", language)))};
  for (const ReadingsColumn& column : data.columns) row.push_back(bold(parameter_title(column, language), PdfAlign::Center));
  return row;
}

// The cell count comes from the row itself, not from the columns, so a row that is too short or
// too long reaches the check in `add_row` instead of being padded or cut.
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

qelt2::expected<PdfTable, std::string> readings_pdf_table(const ReadingsData& data, i18n::Language language) {
  PdfTable table;
  // One weight more than there are parameters, for the date; `front()` is therefore valid even
  // without parameters.
  table.weights.assign(data.columns.size() + 1, PARAMETER_WEIGHT);
  table.weights.front() = DATE_WEIGHT;
  // Two more than the data rows, for the header and the totals.
  table.rows.reserve(data.rows.size() + 2);
  if (auto added = add_row(table, header_row(data, language), "table header"); !added)
    return qelt2::unexpected(added.error());
  for (const ReadingsRow& row : data.rows)
    if (auto added = add_row(table, data_row(row), "table row"); !added) return qelt2::unexpected(added.error());
  // Empty totals leave the row out; a row with the label alone would fail the count check as soon
  // as there is one parameter.
  if (!data.totals.empty())
    if (auto added = add_row(table, totals_row(data, language), "table totals"); !added)
      return qelt2::unexpected(added.error());
  return table;
}

}  // namespace

qelt2::expected<std::string, std::string> export_pdf(const ReadingsData& data, const ReadingsReportInfo& info,
                                                     i18n::Language language) {
  auto table = readings_pdf_table(data, language);
  if (!table) return qelt2::unexpected(table.error());
  PdfDocument document{.title = info.title, .elements = {}};
  document.elements.emplace_back(PdfText{info.title, true, TITLE_SIZE, PdfAlign::Center});
  document.elements.emplace_back(PdfGap{0.5});
  document.elements.emplace_back(plain(field_line(i18n::translate("field.device", language), info.device_name)));
  // Without a serial number the line is dropped, so no label stands with nothing after it.
  if (!info.serial_number.empty())
    document.elements.emplace_back(
        plain(field_line(i18n::translate("field.serial_number", language), info.serial_number)));
  document.elements.emplace_back(plain(field_line(info.mode_label, info.period)));
  document.elements.emplace_back(PdfGap{1});
  document.elements.emplace_back(std::move(*table));
  return render_pdf(document);
}

}  // namespace orvel_nuv::pages::readings
