// A readings reply over arbitrary bytes, as the readings page takes it: the two bodies read as
// the client reads them, the table built from them and written as CSV and XLSX. Never a crash;
// every row and the totals have one cell per column, and the CSV keeps its byte-order mark.
//   input: a selector byte (language, row period), the readings body, NUL, the overrides body
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/reading_override.h"
#include "orvel_nuv/pages/readings/readings_data.h"
#include "orvel_nuv/reports/csv_export.h"
#include "orvel_nuv/reports/xlsx_export.h"
#include "tests/fuzz/record_checks.h"

namespace {

using namespace orvel_nuv;
using fuzz::require;
using reports::ReadingsData;

void check_shape(const ReadingsData& data) {
  for (const auto& row : data.rows) {
    require(row.cells.size() == data.columns.size());
    require(row.overridden.size() == data.columns.size());
  }
  require(data.totals.empty() || data.totals.size() == data.columns.size());
}

// Writing a workbook costs a scratch directory and a zip; large tables add nothing new.
constexpr std::size_t XLSX_CELL_LIMIT = 400;

void export_both(const ReadingsData& data, i18n::Language language) {
  const reports::ReadingsReportInfo info{"Отчёт", "=cmd|' /C calc'!A0", "SN-1", "01.01.2024 — 31.01.2024",
                                                 "Суточный"};
  const auto csv = reports::export_csv(data, info, language);
  require(csv && csv->starts_with("\xEF\xBB\xBF"));
  if (data.rows.size() * (data.columns.size() + 1) > XLSX_CELL_LIMIT) return;
  const auto xlsx = reports::export_xlsx(data, info, language);
  require(!xlsx || xlsx->starts_with("PK"));
}

}  // namespace

// The workbook's scratch files go to a memory file system when there is one: on a disk, waiting
// for it is most of a run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::access("/dev/shm", W_OK | X_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const auto language = static_cast<i18n::Language>(bytes[0] % 3);
  const auto period = bytes[0] & 0x10 ? pages::readings::RowPeriod::Hour : pages::readings::RowPeriod::Day;
  const std::string_view rest(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  const std::size_t split = rest.find('\0');
  const std::string_view readings_body = rest.substr(0, split);
  const std::string_view overrides_body = split == std::string_view::npos ? std::string_view("[]") : rest.substr(split + 1);

  const auto readings = api::ApiClient::decode<std::vector<models::Reading>>(readings_body);
  if (!readings) return 0;
  // A failed overrides load leaves the table without corrections, as the page does.
  auto overrides = api::ApiClient::decode<std::vector<models::ReadingOverride>>(overrides_body);
  const std::vector<models::ReadingOverride> applied = overrides ? std::move(*overrides) : std::vector<models::ReadingOverride>{};

  const ReadingsData data = pages::readings::build_readings_data(*readings, applied, language, period);
  check_shape(data);
  export_both(data, language);
  return 0;
}
