#pragma once

// The two brand logos, rasterised by the build, unpacked once per process on first use and shared
// by every view.

#include <string_view>

#include "orvel_nuv/logos/raster_logo.h"

namespace orvel_nuv::logos {

const RasterLogo& ORVEL_LOGO();
const RasterLogo& UBO_LOGO();

// The orvel logo for exactly "orvel", the ubo logo for any other variant text.
const RasterLogo& logo_for_variant(std::string_view variant);

}  // namespace orvel_nuv::logos
