#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "qelt2/core/expected.h"
#include "qelt2/zss/parser/error.h"
#include "qelt2/zss/selector.h"

namespace qelt2::zss {

// The selectors of a comma-separated list; `line` only goes into errors.
qelt2::expected<std::vector<ComplexSelector>, ParseError> parse_selector(std::string_view text, std::size_t line);

// Nests each selector under `parent` when there is one, then picks the simplest form.
Selector rule_selector(std::vector<ComplexSelector> selectors, const ComplexSelector* parent);
// `parse_selector`, then `rule_selector`.
qelt2::expected<Selector, ParseError> parse_rule_selector(std::string_view text, const ComplexSelector* parent,
                                                          std::size_t line);

Selector simplify_selector(ComplexSelector selector);

// Pieces between commas outside parentheses and brackets, trimmed, empty ones dropped.
std::vector<std::string_view> split_top_level_commas(std::string_view text);

}  // namespace qelt2::zss
