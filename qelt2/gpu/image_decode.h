#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qelt2/core/expected.h"

namespace qelt2::gpu {

// Neither side of a decoded image may exceed this; larger images are refused from their
// header, before any pixel is decoded.
inline constexpr std::uint32_t MAX_IMAGE_DIMENSION = 8192;

// The pixel buffers that decoding one image holds at once stay within this: one image of the
// largest size. Data too short for the pixels that its header claims is refused before any
// buffer is made, and a JPEG may have at most `MAX_JPEG_SCANS` scans.
inline constexpr std::size_t MAX_DECODE_BYTES = std::size_t{MAX_IMAGE_DIMENSION} * MAX_IMAGE_DIMENSION * 4;
inline constexpr int MAX_JPEG_SCANS = 64;

struct DecodedImage {
  std::vector<std::uint8_t> rgba;  // straight RGBA8, rows top to bottom, width × 4 bytes each
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Decodes PNG, JPEG, GIF (its first frame) or WebP, told apart by their content, to RGBA8.
// An image with a side above `max_side` is refused from its header. The error is a short
// description of what was wrong.
qelt2::expected<DecodedImage, std::string> decode_image(std::span<const std::uint8_t> bytes,
                                                        std::uint32_t max_side = MAX_IMAGE_DIMENSION);

}  // namespace qelt2::gpu
