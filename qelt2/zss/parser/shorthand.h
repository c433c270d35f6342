#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/zss/stylesheet.h"

namespace qelt2::zss {

// Inserts one declaration; `margin`, `padding`, `border-width`, `border-radius` and `border`
// are replaced by what they expand to, or kept as written when they cannot be expanded.
void add_declaration(Declarations& declarations, std::string name, StyleValue value);

// The four side values of a one-to-four value shorthand, in CSS order (top, right, bottom, left).
std::optional<std::array<StyleValue, 4>> expand_box_shorthand(const StyleValue& value);

// Words at white space outside parentheses, trimmed, empty ones dropped.
std::vector<std::string_view> split_value_words(std::string_view text);

}  // namespace qelt2::zss
