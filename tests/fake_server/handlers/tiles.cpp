#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fake_server/handlers/routes.h"
#include "tests/fake_server/replies.h"

namespace tests::fake_server::handlers {

namespace {

constexpr std::uint32_t SIDE = 256;
constexpr std::uint32_t GRID = 64;

// A plain street-map stand-in: a pale ground, faint grid lines and a darker tile edge, the
// ground a shade lighter on every other tile so that panning shows.
std::vector<std::uint8_t> tile_pixels(bool light) {
  std::vector<std::uint8_t> rgb(SIDE * SIDE * 3);
  const std::uint8_t ground = light ? 236 : 226;
  for (std::uint32_t y = 0; y < SIDE; ++y) {
    for (std::uint32_t x = 0; x < SIDE; ++x) {
      std::uint8_t v = ground;
      if (x % GRID == 0 || y % GRID == 0) v = ground - 18;
      if (x == 0 || y == 0) v = ground - 60;
      std::uint8_t* p = &rgb[(y * SIDE + x) * 3];
      p[0] = v;
      p[1] = static_cast<std::uint8_t>(v + 4 > 255 ? 255 : v + 4);
      p[2] = v;
    }
  }
  return rgb;
}

std::string encode_png(const std::vector<std::uint8_t>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = SIDE;
  image.height = SIDE;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return {};
  std::string body(size, '\0');
  if (!png_image_write_to_memory(&image, body.data(), &size, 0, rgb.data(), 0, nullptr)) return {};
  body.resize(size);
  return body;
}

const std::string& tile_body(bool light) {
  static const std::string bodies[2] = {encode_png(tile_pixels(false)), encode_png(tile_pixels(true))};
  return bodies[light ? 1 : 0];
}

// "/tiles/{z}/{x}/{y}.png": any tile, drawn the same at every zoom.
Response tile(Call& call) {
  const std::string& x = call.params.at(1);
  const std::string& y = call.params.at(2);
  const bool light = ((x.empty() ? 0 : x.back()) + (y.empty() ? 0 : y.front())) % 2 == 0;
  return {200, tile_body(light), "image/png"};
}

constexpr Route ROUTES[] = {
    {"GET", "/tiles/{z}/{x}/{y}", OPEN, tile},
};

}  // namespace

std::span<const Route> tile_routes() { return ROUTES; }

}  // namespace tests::fake_server::handlers
