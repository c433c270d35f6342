/*
 * Unpacks the two embedded images on first use and picks between them by name.
 */
#include "orvel_nuv/logos/logos.h"

#include "orvel_nuv/assets/kept_logos.h"
#include "orvel_nuv/logos/kept_logo.h"

namespace orvel_nuv::logos {

const RasterLogo& ORVEL_LOGO() {
  // Initialised once even when threads race here, so callers may compare addresses.
  static const RasterLogo logo = kept_logo(assets::ORVEL_LOGO_IMAGE);
  return logo;
}

const RasterLogo& UBO_LOGO() {
  static const RasterLogo logo = kept_logo(assets::UBO_LOGO_IMAGE);
  return logo;
}

const RasterLogo& logo_for_variant(std::string_view variant) { return variant == "orvel" ? ORVEL_LOGO() : UBO_LOGO(); }

}  // namespace orvel_nuv::logos
