/*
 * Builds the text of a small XML spreadsheet from a constant table, one row element for each table
 * row and one string cell for each column.
 */
#include "tests/fake_server/demo_workbook.h"

#include <array>
#include <string_view>

namespace tests::fake_server {

namespace {

constexpr std::array<std::array<std::string_view, 3>, 4> ROWS = {{
    {"Название", "Модель", "Ресурс"},
    {"Демо-импорт: котельная «Северная»", "vkt7", "heating"},
    {"Демо-импорт: ввод ХВС, корпус 2", "km5", "cold_water"},
    {"Демо-импорт: щит учёта ЩУ-3", "orvel_automatic", "electricity"},
}};

}  // namespace

std::string demo_workbook() {
  std::string sheet =
      "<?xml version=\"1.0\"?>\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n<Worksheet ss:Name=\"Приборы\"><Table>\n";
  for (const auto& row : ROWS) {
    sheet += "<Row>";
    // Cells are inserted without escaping, so text added to `ROWS` must hold no bare `&` or `<`.
    // `ROWS` must also keep its header first, as the rows are written in table order.
    for (const std::string_view cell : row)
      sheet.append("<Cell><Data ss:Type=\"String\">").append(cell).append("</Data></Cell>");
    sheet += "</Row>\n";
  }
  return sheet + "</Table></Worksheet>\n</Workbook>\n";
}

}  // namespace tests::fake_server
