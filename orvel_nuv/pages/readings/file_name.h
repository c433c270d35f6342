#pragma once

#include <string>
#include <string_view>

#include "orvel_nuv/reports/export_format.h"

namespace orvel_nuv::pages::readings {

// "<device>_<period>.<extension>", every character of the device name that is neither a letter
// or digit (any script) nor "-" replaced by "_"; the period stays as it is.
std::string export_file_name(std::string_view device_name, std::string_view period, reports::ExportFormat format);

}  // namespace orvel_nuv::pages::readings
