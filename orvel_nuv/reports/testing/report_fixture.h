#pragma once

// Test support: a readings table of any length with Cyrillic texts and decimal commas, the
// header of its report, and the readers of the PDF tools' answers.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "orvel_nuv/reports/table_data.h"
#include "orvel_nuv/reports/report_info.h"
#include "qelt2/core/testing/program_run.h"

namespace orvel_nuv::reports::testing {

// Rows "01.03.2026 (0)", "01.03.2026 (1)" … with cells like "12,5"; totals when asked.
inline ReadingsData report_data(std::size_t rows, std::size_t columns = 3, bool totals = true) {
  static const char* const CODES[] = {"heat_supply_ta1", "flow_rate", "humidity"};
  ReadingsData data;
  for (std::size_t c = 0; c < columns; ++c)
    data.columns.push_back({c < 3 ? CODES[c] : fmt::format("p{}", c), c == 0 ? "ГДж" : ""});
  for (std::size_t r = 0; r < rows; ++r) {
    ReadingsRow& row = data.rows.emplace_back();
    row.date = fmt::format("{:02}.03.2026 ({})", r % 28 + 1, r);
    for (std::size_t c = 0; c < columns; ++c) row.cells.push_back(fmt::format("{},{}", r + c, c % 10));
  }
  if (totals)
    for (std::size_t c = 0; c < columns; ++c) data.totals.push_back(fmt::format("{},75", 1000 + c));
  return data;
}

inline ReadingsReportInfo report_info(std::string serial = "ЗН-0042") {
  return {.title = "Показания — Тепловычислитель №7",
          .device_name = "Тепловычислитель №7",
          .serial_number = std::move(serial),
          .period = "01.03.2026 — 31.03.2026",
          .mode_label = "Суточные"};
}

// A file in the test's own temporary folder, removed with the object.
class TempFile {
 public:
  TempFile(const std::string& name, const std::string& bytes)
      : path_(std::filesystem::temp_directory_path() / fmt::format("orvel-test-{}-{}", ::getpid(), name)) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // What the command writes, with "{}" in it standing for the file's path.
  qelt2::testing::ProgramRun run(const std::string& command) const {
    return qelt2::testing::run_program(fmt::format(fmt::runtime(command), "'" + path_.string() + "'") + " 2>&1");
  }

 private:
  std::filesystem::path path_;
};

}  // namespace orvel_nuv::reports::testing
