#pragma once

// The A4 sheets of a table, as printed and previewed.

#include <cstddef>

namespace orvel_nuv::reports {

// The data rows one sheet holds.
inline constexpr std::size_t ROWS_PER_A4_PAGE = 20;

}  // namespace orvel_nuv::reports
