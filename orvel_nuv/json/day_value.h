#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "orvel_nuv/json/codec.h"

namespace orvel_nuv::json {

// The hours or records of each day of a month: an object whose keys are day numbers in decimal
// text and whose values are a list of numbers, or a count n standing for 0, 1, ..., n - 1.
using DayMap = std::map<std::uint32_t, std::vector<std::uint32_t>>;

// A count above this is refused rather than spelled out as a list.
inline constexpr std::uint32_t MAX_DAY_COUNT = 86400;

struct DaysCodec {
  static Result<void> read(Reader& r, DayMap& out);
  static Result<void> read(const Value& v, DayMap& out);
};

}  // namespace orvel_nuv::json
