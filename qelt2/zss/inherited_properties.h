#pragma once

// The properties a node takes from its parent when its own rules leave them out, as the
// property table of the style fields marks them.

#include <span>
#include <string_view>

namespace qelt2::zss {

bool is_inherited_property(std::string_view name);

// In the order of the property table.
std::span<const std::string_view> inherited_properties();

}  // namespace qelt2::zss
