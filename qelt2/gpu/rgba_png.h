#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qelt2::gpu {

// Tightly packed 8-bit RGBA rows, top row first.
struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

bool write_png(const std::string& path, const RgbaImage& image);
std::optional<RgbaImage> read_png(const std::string& path);

}  // namespace qelt2::gpu
