#pragma once

#include <string_view>

#include "qelt2/core/expected.h"
#include "qelt2/zss/parser/error.h"
#include "qelt2/zss/parser/utils.h"
#include "qelt2/zss/value.h"

namespace qelt2::zss {

// One declaration value: a whole `var(--name)`, or the text up to the `;` or `}` that ends it
// outside brackets (left unconsumed), classified.
qelt2::expected<StyleValue, ParseError> parse_value(ParseCursor& cursor);

// The rest of a declaration after its name: white space, `:`, the value and an optional `;`.
// `missing_colon` makes the error when no `:` follows the name.
qelt2::expected<StyleValue, ParseError> parse_declaration_value(ParseCursor& cursor,
                                                                ParseError (*missing_colon)(const ParseCursor&));

// The error of a rule or `:root` block when a name is not followed by `:`.
ParseError expected_colon(const ParseCursor& cursor);

// The reading of a trimmed value text: keywords, gradient, colour function, colour, length,
// number, else the text itself as a `Keyword`.
StyleValue classify_value(std::string_view text);

}  // namespace qelt2::zss
