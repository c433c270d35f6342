#pragma once

// The faces of the PDF report (regular and bold), compiled into the application so that every
// report embeds the same fonts whatever the machine has installed.

#include <cstdint>
#include <span>

namespace orvel_nuv::assets {

extern const std::span<const std::uint8_t> REPORT_FONT_REGULAR;
extern const std::span<const std::uint8_t> REPORT_FONT_BOLD;

}  // namespace orvel_nuv::assets
