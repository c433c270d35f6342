/*
 * Builds the heading lines and the column titles that stand above an exported table, and reads a
 * cell's text back as a number. Labels and parameter names are looked up in the language passed
 * in, while titles, values and units are copied as they are.
 */
#include "orvel_nuv/reports/export_texts.h"

#include <algorithm>

#include <fmt/format.h>

#include "orvel_nuv/i18n/param_names.h"
#include "orvel_nuv/i18n/translate.h"
#include "qelt2/core/number_parse.h"

namespace orvel_nuv::reports {

namespace {

std::string labelled(std::string_view key, std::string_view value, i18n::Language language) {
  return fmt::format("{}: {}", i18n::translate(key, language), value);
}

}  // namespace

std::vector<std::string> export_heading_lines(const ReadingsReportInfo& info, i18n::Language language) {
  std::vector<std::string> lines{info.title, labelled("field.device", info.device_name, language)};
  if (!info.serial_number.empty()) lines.push_back(labelled("field.serial_number", info.serial_number, language));
  lines.push_back(fmt::format("{}: {}", info.mode_label, info.period));
  return lines;
}

std::vector<std::string> export_header_row(const ReadingsData& data, i18n::Language language) {
  std::vector<std::string> header{i18n::translated("col.date", language)};
  // One more than the columns, for the date title already in place.
  header.reserve(data.columns.size() + 1);
  for (const ReadingsColumn& column : data.columns) {
    const std::string_view name = i18n::param_display_name(column.name, language);
    header.push_back(column.unit.empty() ? std::string(name) : fmt::format("{} ({})", name, column.unit));
  }
  return header;
}

// Works on a copy: "1234,5" is parsed as "1234.5", and text that already has a point is unchanged.
std::optional<double> cell_number(std::string_view text) {
  std::string point(text);
  std::ranges::replace(point, ',', '.');
  return qelt2::parse_finite_f64(point);
}

}  // namespace orvel_nuv::reports
