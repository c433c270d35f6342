/*
 * Writes and reads 8-bit RGBA images as PNG files through libpng's simplified API, reporting
 * failure by return value.
 */
#include "qelt2/gpu/rgba_png.h"

#include <png.h>

namespace qelt2::gpu {

bool write_png(const std::string& path, const RgbaImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGBA;
  // libpng is given no buffer length, so a short vector would be read past its end.
  if (image.pixels.size() != std::size_t{image.width} * image.height * 4) return false;
  return png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
}

std::optional<RgbaImage> read_png(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  png.format = PNG_FORMAT_RGBA;
  // The format must be set first, as PNG_IMAGE_SIZE works out the bytes from it.
  RgbaImage image{png.width, png.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(png))};
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace qelt2::gpu
