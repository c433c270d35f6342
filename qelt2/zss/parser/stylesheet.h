#pragma once

#include "qelt2/zss/parser/utils.h"
#include "qelt2/zss/stylesheet.h"

namespace qelt2::zss {

// The whole sheet from the cursor on. Never fails: each broken block is recorded in `errors`
// with its line and skipped, and parsing goes on after it.
StyleSheet parse_stylesheet(ParseCursor& cursor);

}  // namespace qelt2::zss
