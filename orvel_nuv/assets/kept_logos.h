#pragma once

// The two brand logos as the build rasterised them (see logos/kept_logo.h).

#include <cstdint>
#include <span>

namespace orvel_nuv::assets {

extern const std::span<const std::uint8_t> ORVEL_LOGO_IMAGE;
extern const std::span<const std::uint8_t> UBO_LOGO_IMAGE;

}  // namespace orvel_nuv::assets
