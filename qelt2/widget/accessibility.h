#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qelt2::widget {

// Values below 21 are exposed roles; from 21 on the element is not exposed.
enum class A11yRole : std::uint8_t {
  Root = 1,
  Group = 2,
  Button = 3,
  CheckBox = 4,
  RadioGroup = 5,
  TextInput = 6,
  SpinButton = 7,
  ScrollArea = 8,
  ProgressIndicator = 9,
  ComboBox = 10,
  List = 11,
  Menu = 12,
  TabList = 15,
  Label = 16,
  Image = 20,
  Decoration = 22,
};

// What an element tells assistive technology about itself.
struct A11yInfo {
  std::optional<std::string> name{};
  std::optional<std::string> description{};
  std::optional<std::string> value{};
  std::optional<std::string> placeholder{};
  A11yRole role = A11yRole::Group;
  bool disabled = false;
  bool focused = false;
  bool hidden = false;
  bool pressed = false;
  bool selected = false;
  std::optional<bool> checked{};
  std::optional<bool> expanded{};
  bool operator==(const A11yInfo&) const = default;
};

}  // namespace qelt2::widget
