#pragma once

#include <string>
#include <string_view>

#include "qelt2/zss/selector.h"

namespace qelt2::zss {

// A nested rule's selector under its parent: `&:hover` in `Button` is `Button:hover`,
// `.icon` in `.card` is `.card .icon`, `> Text` in `Card` is `Card > Text`.
ComplexSelector nest_selector(const ComplexSelector& parent, const ComplexSelector& nested);

// The text people see for a rule: its own trimmed text, or, nested, composed with the parent.
std::string rule_selector_text(std::string_view own_text, const ComplexSelector* parent);

}  // namespace qelt2::zss
