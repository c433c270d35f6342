#pragma once

// The formatted table the readings page builds and its exports, printouts and sheets read.

#include <string>
#include <vector>

#include "orvel_nuv/json/date_time.h"

namespace orvel_nuv::reports {

struct ReadingsColumn {
  // The parameter code; views translate it for the header.
  std::string name;
  // The unit of the first value seen for the code; may be empty.
  std::string unit;
  bool operator==(const ReadingsColumn&) const = default;
};

struct ReadingsRow {
  std::string date;
  // One per column: the value, the override, a text, or empty.
  std::vector<std::string> cells;
  std::vector<bool> overridden;
  std::string status;
  // The reading the row shows.
  json::DateTime timestamp;
  bool operator==(const ReadingsRow&) const = default;
};

// The formatted table of one device and period; every text is ready to show.
struct ReadingsData {
  std::vector<ReadingsColumn> columns;
  std::vector<ReadingsRow> rows;
  // One per column: a sum, an average, or "—".
  std::vector<std::string> totals;
  std::vector<std::string> total_labels;
  bool operator==(const ReadingsData&) const = default;
};

}  // namespace orvel_nuv::reports
