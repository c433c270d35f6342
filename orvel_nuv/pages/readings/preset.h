#pragma once

#include <cstdint>
#include <string_view>

namespace orvel_nuv::pages::readings {

// The period the readings page shows; custom keeps the dates picked by hand.
enum class ReadingsPreset : std::uint8_t { Day = 0, Week = 1, Month = 2, Quarter = 3, Year = 4, Custom = 5 };

// The name saved in the configuration ("day" … "custom").
std::string_view saved_name(ReadingsPreset preset);
// Exact, case-sensitive; any other text, "month" included, gives month.
ReadingsPreset parse_saved_preset(std::string_view name);

}  // namespace orvel_nuv::pages::readings
