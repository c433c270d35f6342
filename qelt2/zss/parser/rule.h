#pragma once

#include <cstddef>

#include "qelt2/core/expected.h"
#include "qelt2/zss/parser/error.h"
#include "qelt2/zss/parser/utils.h"
#include "qelt2/zss/stylesheet.h"

namespace qelt2::zss {

// Rules nest at most this deep; a deeper one fails its outermost rule instead of the stack.
inline constexpr std::size_t kMaxRuleNesting = 32;

// One rule and the rules nested in it, appended to `sheet.rules` as each is completed: the
// declarations before a nested rule, the nested rule, then the declarations after it.
qelt2::expected<void, ParseError> parse_rule(ParseCursor& cursor, StyleSheet& sheet, const ComplexSelector* parent);

// As above; `closed` tells that the rule failed on its own selector after its closing `}` had
// been read, so that no recovery is needed.
qelt2::expected<void, ParseError> parse_rule(ParseCursor& cursor, StyleSheet& sheet, const ComplexSelector* parent,
                                             bool& closed);

}  // namespace qelt2::zss
