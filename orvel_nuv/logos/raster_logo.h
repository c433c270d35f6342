#pragma once

// A logo document turned into an RGBA image of the height every view shows it at.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orvel_nuv::logos {

inline constexpr std::uint32_t LOGO_HEIGHT = 72;

struct RasterLogo {
  // width × height × 4 bytes: RGBA, rows top to bottom, straight (not premultiplied) alpha.
  std::vector<std::uint8_t> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Scales the document to LOGO_HEIGHT, keeping its proportions (the width rounded up). The
// documents are part of the program: one that does not parse or render stops it.
RasterLogo svg_logo_pixmap(std::string_view svg);

// Premultiplied RGBA to straight alpha, in place; fully transparent pixels keep their bytes.
void unpremultiply(std::span<std::uint8_t> rgba);

}  // namespace orvel_nuv::logos
