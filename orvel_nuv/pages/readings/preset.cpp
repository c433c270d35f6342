/*
 * Converts presets to their saved names and back through one table, so both directions agree.
 */
#include "orvel_nuv/pages/readings/preset.h"

#include <array>

namespace orvel_nuv::pages::readings {

namespace {

// Indexed by the enum's value, so the order must match: Quarter is 3 and gives "quarter".
constexpr std::array<std::string_view, 6> SAVED_NAMES{"day", "week", "month", "quarter", "year", "custom"};

}  // namespace

std::string_view saved_name(ReadingsPreset preset) { return SAVED_NAMES[static_cast<std::size_t>(preset)]; }

ReadingsPreset parse_saved_preset(std::string_view name) {
  for (std::size_t i = 0; i < SAVED_NAMES.size(); ++i)
    if (SAVED_NAMES[i] == name) return static_cast<ReadingsPreset>(i);
  return ReadingsPreset::Month;
}

}  // namespace orvel_nuv::pages::readings
