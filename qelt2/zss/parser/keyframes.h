#pragma once

#include "qelt2/core/expected.h"
#include "qelt2/zss/parser/error.h"
#include "qelt2/zss/parser/utils.h"
#include "qelt2/zss/stylesheet.h"

namespace qelt2::zss {

// An `@keyframes name { from {...} 50% {...} to {...} }` block into `sheet.keyframes`, its steps
// sorted by offset; a failing block stores nothing.
qelt2::expected<void, ParseError> parse_keyframes(ParseCursor& cursor, StyleSheet& sheet);

}  // namespace qelt2::zss
