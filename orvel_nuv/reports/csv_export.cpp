/*
 * Builds the whole CSV text in memory, record by record, through one `CsvWriter` that starts with
 * the byte-order mark. Headings, column titles, cells and totals all pass through `safe_field`, so
 * new records should go through `record` as well.
 */
#include "orvel_nuv/reports/csv_export.h"

#include <span>
#include <string_view>

#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/reports/csv_writer.h"
#include "orvel_nuv/reports/export_texts.h"

namespace orvel_nuv::reports {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Cell texts can come from users (device names, override notes): one that a spreadsheet would
// run as a formula gets a leading apostrophe; negative numbers stay numbers.
void safe_field(CsvWriter& csv, std::string_view text) {
  // The first character only raises the suspicion; `cell_number` then decides. "-3,25" is a number
  // and stays, while "-" and "=1+2" get the apostrophe.
  const bool formula_like = !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
  if (!formula_like || cell_number(text)) return csv.field(text);
  std::string marked = "'";
  marked += text;
  csv.field(marked);
}

void record(CsvWriter& csv, std::string_view first, std::span<const std::string> rest) {
  safe_field(csv, first);
  for (const std::string& text : rest) safe_field(csv, text);
  csv.end_record();
}

}  // namespace

qelt2::expected<std::string, std::string> export_csv(const ReadingsData& data, const ReadingsReportInfo& info,
                                                     i18n::Language language) {
  CsvWriter csv{std::string(BYTE_ORDER_MARK)};
  for (const std::string& line : export_heading_lines(info, language)) record(csv, line, {});
  // One empty field, which the writer puts out as a quoted empty text.
  record(csv, "", {});
  const auto header = export_header_row(data, language);
  // The header row must hold at least one title, since its first is taken apart from the rest.
  record(csv, header.front(), std::span(header).subspan(1));
  for (const ReadingsRow& row : data.rows) record(csv, row.date, row.cells);
  if (!data.totals.empty()) record(csv, i18n::translate("readings.totals", language), data.totals);
  return std::move(csv).take();
}

}  // namespace orvel_nuv::reports
