#pragma once

#include <string>
#include <string_view>

namespace qelt2 {

// Lower-cases A-Z only; every other byte is kept.
std::string ascii_lower(std::string_view text);

}  // namespace qelt2
