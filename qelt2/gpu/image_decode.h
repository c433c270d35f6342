#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qelt2/core/expected.h"

namespace qelt2::gpu {

// Neither side of a decoded image may exceed this; larger images are refused from their
// header, before any pixel is decoded.
inline constexpr std::uint32_t MAX_IMAGE_DIMENSION = 8192;

struct DecodedImage {
  std::vector<std::uint8_t> rgba;  // straight RGBA8, rows top to bottom, width × 4 bytes each
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Decodes PNG, JPEG, GIF (its first frame) or WebP, told apart by their content, to RGBA8.
// The error is a short description of what was wrong.
qelt2::expected<DecodedImage, std::string> decode_image(std::span<const std::uint8_t> bytes);

}  // namespace qelt2::gpu
