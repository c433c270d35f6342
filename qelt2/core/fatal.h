#pragma once

#include <string_view>

namespace qelt2 {

// Stops the program on a broken invariant: logs the exact message, then aborts.
[[noreturn]] void fatal(std::string_view message);

}  // namespace qelt2
