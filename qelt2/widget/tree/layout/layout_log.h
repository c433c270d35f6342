#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qelt2::widget::tree::layout {

// True when QELT_LAYOUT_LOG is set to valid text (the empty text included). A tree reads it once.
bool layout_log_switch();

// One line on standard error, indented by two blanks per depth; dropped when the variable has
// been removed since.
void layout_log(std::uint64_t depth, std::string_view message);

// A length in the log: exactly one decimal, "inf" when unbounded.
std::string log_length(float value);

}  // namespace qelt2::widget::tree::layout
