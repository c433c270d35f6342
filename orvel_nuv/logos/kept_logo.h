#pragma once

// A rasterised logo as the program keeps it: its width and height as 32-bit little-endian
// numbers, then its pixels. The build rasterises the logo documents into this form, so the
// program needs no SVG library to show them.

#include <cstdint>
#include <span>
#include <string>

#include "orvel_nuv/logos/raster_logo.h"

namespace orvel_nuv::logos {

std::string kept_logo_bytes(const RasterLogo& logo);

// The logo of `bytes`; bytes of another length than their size says stop the program, whose
// build made them.
RasterLogo kept_logo(std::span<const std::uint8_t> bytes);

}  // namespace orvel_nuv::logos
