#include "orvel_nuv/style/builtin_sheet.h"

#include <cstdint>
#include <span>

#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_zss.h"

namespace orvel_nuv::style {

extern const std::span<const std::uint8_t> BUILTIN_SHEET_ZSS;

std::string builtin_stylesheet() {
  // The palette comes from the themes code so that the two never drift apart.
  std::string sheet = theme_data::colors_root_block(theme_data::DARK_COLORS);
  sheet += "\n\n";
  sheet.append(reinterpret_cast<const char*>(BUILTIN_SHEET_ZSS.data()), BUILTIN_SHEET_ZSS.size());
  return sheet;
}

}  // namespace orvel_nuv::style
