#include "orvel_nuv/logos/logos.h"

#include <span>

#include "orvel_nuv/assets/logo_documents.h"

namespace orvel_nuv::logos {

namespace {

std::string_view text_of(std::span<const std::uint8_t> document) {
  return {reinterpret_cast<const char*>(document.data()), document.size()};
}

}  // namespace

const RasterLogo& ORVEL_LOGO() {
  static const RasterLogo logo = svg_logo_pixmap(text_of(assets::ORVEL_LOGO_SVG));
  return logo;
}

const RasterLogo& UBO_LOGO() {
  static const RasterLogo logo = svg_logo_pixmap(text_of(assets::UBO_LOGO_SVG));
  return logo;
}

const RasterLogo& logo_for_variant(std::string_view variant) { return variant == "orvel" ? ORVEL_LOGO() : UBO_LOGO(); }

}  // namespace orvel_nuv::logos
