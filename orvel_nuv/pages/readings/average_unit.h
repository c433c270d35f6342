#pragma once

#include <string_view>

namespace orvel_nuv::pages::readings {

// True for a unit of temperature or pressure, whose column totals as an average. A marker counts
// only as a whole token of the unit (no letter or digit right before or after it), so "°C" and
// "t, °C" average while "Gcal" and "кВт·ч" sum.
bool is_averaged_unit(std::string_view unit);

}  // namespace orvel_nuv::pages::readings
