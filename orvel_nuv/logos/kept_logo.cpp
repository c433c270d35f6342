/*
 * Packs a logo into a flat string of bytes, an eight-byte header and then the pixels unchanged,
 * and unpacks it again. The two directions must change together, or the program stops on or
 * misreads what the build wrote.
 */
#include "orvel_nuv/logos/kept_logo.h"

#include "qelt2/core/fatal.h"

namespace orvel_nuv::logos {

namespace {

constexpr std::size_t HEADER_BYTES = 8;

// Lowest byte first on any machine: 148 becomes 94 00 00 00 in hex.
void put(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(value >> shift & 0xff);
}

std::uint32_t get(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[static_cast<std::size_t>(i)];
  return value;
}

}  // namespace

std::string kept_logo_bytes(const RasterLogo& logo) {
  std::string out;
  put(out, logo.width);
  put(out, logo.height);
  out.append(logo.pixels.begin(), logo.pixels.end());
  return out;
}

RasterLogo kept_logo(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < HEADER_BYTES) qelt2::fatal("Ошибка создания Pixmap");
  const std::uint32_t width = get(bytes.first(4));
  const std::uint32_t height = get(bytes.subspan(4, 4));
  // Cannot wrap below zero, as shorter input has already stopped the program.
  const std::size_t pixel_bytes = bytes.size() - HEADER_BYTES;
  // The product is taken in 64 bits, where two 32-bit sizes cannot overflow, and the byte count is
  // divided instead of multiplying the product by four, which could.
  if (pixel_bytes % 4 != 0 || pixel_bytes / 4 != std::uint64_t{width} * height) qelt2::fatal("Ошибка создания Pixmap");
  return {{bytes.begin() + HEADER_BYTES, bytes.end()}, width, height};
}

}  // namespace orvel_nuv::logos
