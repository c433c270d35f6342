#pragma once

#include "qelt2/core/expected.h"
#include "qelt2/zss/parser/error.h"
#include "qelt2/zss/parser/utils.h"
#include "qelt2/zss/stylesheet.h"

namespace qelt2::zss {

// A `:root { --name: value; ... }` block into `sheet.variables`; each variable is stored as
// it is read, so those before an error are kept.
qelt2::expected<void, ParseError> parse_root(ParseCursor& cursor, StyleSheet& sheet);

}  // namespace qelt2::zss
