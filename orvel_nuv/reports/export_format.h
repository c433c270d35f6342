#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvel_nuv::reports {

enum class ExportFormat : std::uint8_t { Excel = 0, Pdf = 1, Csv = 2 };

constexpr std::string_view file_extension(ExportFormat format) {
  constexpr std::array<std::string_view, 3> EXTENSIONS{"xlsx", "pdf", "csv"};
  return EXTENSIONS[static_cast<std::size_t>(format)];
}

// The translation key of the format's export button, which also titles its save dialog.
constexpr std::string_view export_text_key(ExportFormat format) {
  constexpr std::array<std::string_view, 3> KEYS{"readings.export_excel", "readings.export_pdf", "readings.export_csv"};
  return KEYS[static_cast<std::size_t>(format)];
}

}  // namespace orvel_nuv::reports
