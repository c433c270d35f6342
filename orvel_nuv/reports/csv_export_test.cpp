/*
 * Compares the complete CSV text with the expected one, so byte-order mark, quoting, record order
 * and line ends are all checked together. Both tests start from the same shared table and report
 * info; the second trims them first.
 */
#include "orvel_nuv/reports/csv_export.h"

#include <gtest/gtest.h>

#include "orvel_nuv/reports/testing/export_fixture.h"

namespace orvel_nuv::reports {
namespace {

using testing::export_info;
using testing::export_table;

constexpr std::string_view BOM = "\xEF\xBB\xBF";

// Cells keep their decimal commas; ";" and quotes are quoted; texts that would run as formulas
// are marked, numbers with a sign are not.
TEST(CsvExport, WritesTheWholeTableAsTheSpreadsheetShouldReadIt) {
  // The sample cells cover the edges of the formula check: "+7" and "-3,25" count as numbers, a
  // lone "-" does not, and "inf", "nan" and "1e400" do not start with a suspicious character.
  const auto csv = export_csv(export_table(), export_info(), i18n::Language::En);
  ASSERT_TRUE(csv);
  EXPECT_EQ(*csv, std::string(BOM) +
                      "\"Readings — Узел; \"\"7\"\"\"\n"
                      "\"Device: Узел; \"\"7\"\"\"\n"
                      "Serial number: SN-42\n"
                      "Daily: 01.12.2026 — 31.12.2026\n"
                      "\"\"\n"
                      "Date;Mass M1 TA1 (т);Heat supply TA1\n"
                      "01.12.2026;12,5;—\n"
                      "02.12.2026;-3,25;\n"
                      "03.12.2026;CRC;inf\n"
                      "04.12.2026;1e400;nan\n"
                      "05.12.2026;'=1+2;'@SUM(A1)\n"
                      "06.12.2026;'-;+7\n"
                      "Total;1234,5;—\n");
}

TEST(CsvExport, WithoutSerialNumberOrTotalsThoseLinesAreLeftOut) {
  auto data = export_table();
  data.totals.clear();
  data.rows.resize(1);
  auto info = export_info();
  info.serial_number.clear();
  // The leading minus gets no apostrophe because the field starts with the label, and the line
  // break stays inside the quotes.
  info.device_name = "-Узел\r\n7";
  const auto csv = export_csv(data, info, i18n::Language::Ru);
  ASSERT_TRUE(csv);
  EXPECT_EQ(*csv, std::string(BOM) +
                      "\"Readings — Узел; \"\"7\"\"\"\n"
                      "\"Прибор: -Узел\r\n7\"\n"
                      "Daily: 01.12.2026 — 31.12.2026\n"
                      "\"\"\n"
                      "Дата;Масса М1 ТА1 (т);Тепло отп. ТА1\n"
                      "01.12.2026;12,5;—\n");
}

}  // namespace
}  // namespace orvel_nuv::reports
