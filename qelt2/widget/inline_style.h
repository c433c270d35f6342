#pragma once

#include <string>
#include <utility>
#include <vector>

#include "qelt2/zss/value.h"

namespace qelt2::widget {

// Declarations that apply to one node only, in the order they were written.
using StyleDeclaration = std::pair<std::string, zss::StyleValue>;
using InlineStyle = std::vector<StyleDeclaration>;

// Equal when, position by position, the names and the values are equal.
bool same_declarations(const InlineStyle& a, const InlineStyle& b);

}  // namespace qelt2::widget
