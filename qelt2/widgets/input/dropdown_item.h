#pragma once

#include <optional>
#include <string>

namespace qelt2::widgets::input {

// One choice of a drop-down list: what it stands for, what it shows, an optional icon glyph
// drawn before the label, and whether it can be picked.
struct DropdownItem {
  std::string value;
  std::string label;
  std::optional<std::string> icon;
  bool disabled = false;

  bool operator==(const DropdownItem&) const = default;
};

}  // namespace qelt2::widgets::input
