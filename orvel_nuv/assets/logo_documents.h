#pragma once

// The two brand logos as SVG documents, compiled into the tests that check what the build made
// of them.

#include <cstdint>
#include <span>

namespace orvel_nuv::assets {

extern const std::span<const std::uint8_t> ORVEL_LOGO_SVG;
extern const std::span<const std::uint8_t> UBO_LOGO_SVG;

}  // namespace orvel_nuv::assets
