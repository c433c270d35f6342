#include "orvel_nuv/logos/logo_image.h"

#include <memory>
#include <string>
#include <vector>

#include "orvel_nuv/logos/logos.h"

namespace orvel_nuv::logos {
namespace {

// One shared copy of each pixmap, so views rebuilt on every change copy no pixels.
const qelt2::gpu::SharedBytes& shared_pixels(const RasterLogo& logo) {
  static const auto orvel = std::make_shared<const std::vector<std::uint8_t>>(ORVEL_LOGO().pixels);
  static const auto ubo = std::make_shared<const std::vector<std::uint8_t>>(UBO_LOGO().pixels);
  return &logo == &ORVEL_LOGO() ? orvel : ubo;
}

}  // namespace

qelt2::gpu::ImageSource logo_image_source(std::string_view key_prefix, std::string_view variant) {
  const RasterLogo& logo = logo_for_variant(variant);
  return qelt2::gpu::ImageSource::Rgba{std::string(key_prefix) + std::string(variant), shared_pixels(logo),
                                       logo.width, logo.height};
}

}  // namespace orvel_nuv::logos
