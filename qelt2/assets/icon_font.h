#pragma once

// The icon font ("Material Icons"), compiled into the toolkit.

#include <cstdint>
#include <span>

namespace qelt2::assets {

extern const std::span<const std::uint8_t> MATERIAL_ICONS_FONT;

}  // namespace qelt2::assets
