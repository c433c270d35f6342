#pragma once

#include <string>

namespace orvel_nuv::reports {

// The texts that head every export and printout of the page.
struct ReadingsReportInfo {
  std::string title;
  std::string device_name;
  std::string serial_number;
  std::string period;
  std::string mode_label;
  bool operator==(const ReadingsReportInfo&) const = default;
};

}  // namespace orvel_nuv::reports
