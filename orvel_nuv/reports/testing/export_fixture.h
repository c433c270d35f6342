#pragma once

// Test support: a small readings table with every kind of cell an export meets, and its header.

#include "orvel_nuv/reports/table_data.h"
#include "orvel_nuv/reports/report_info.h"

namespace orvel_nuv::reports::testing {

// Two parameters (one without a unit); cells that are numbers with a decimal comma, a negative
// number, texts, an empty cell, numbers that are not finite and texts a spreadsheet would run.
inline ReadingsData export_table() {
  ReadingsData data;
  data.columns = {{"mass_1_ta1", "т"}, {"heat_supply_ta1", ""}};
  const auto row = [](std::string date, std::string a, std::string b) {
    ReadingsRow r;
    r.date = std::move(date);
    r.cells = {std::move(a), std::move(b)};
    return r;
  };
  data.rows = {
      row("01.12.2026", "12,5", "—"),
      row("02.12.2026", "-3,25", ""),
      row("03.12.2026", "CRC", "inf"),
      row("04.12.2026", "1e400", "nan"),
      row("05.12.2026", "=1+2", "@SUM(A1)"),
      row("06.12.2026", "-", "+7"),
  };
  data.totals = {"1234,5", "—"};
  return data;
}

inline ReadingsReportInfo export_info() {
  return ReadingsReportInfo{
      .title = "Readings — Узел; \"7\"",
      .device_name = "Узел; \"7\"",
      .serial_number = "SN-42",
      .period = "01.12.2026 — 31.12.2026",
      .mode_label = "Daily",
  };
}

}  // namespace orvel_nuv::reports::testing
