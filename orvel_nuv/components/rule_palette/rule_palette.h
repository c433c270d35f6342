#pragma once

// The six colours a polling rule is drawn in, with the classes that draw each of them.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvel_nuv::components::rule_palette {

struct BarColor {
  // The text a rule stores as its colour.
  std::string_view value;
  std::string_view label;
  std::string_view bar_class;
  std::string_view dot_class;
  std::string_view week_class;
};

inline constexpr std::array<BarColor, 6> BAR_COLORS{{
    {"#00B4D8", "Голубой", "gantt-bar-c0", "gantt-dot-c0", "gantt-week-bg-c0"},
    {"#23A55A", "Зелёный", "gantt-bar-c1", "gantt-dot-c1", "gantt-week-bg-c1"},
    {"#F0B232", "Жёлтый", "gantt-bar-c2", "gantt-dot-c2", "gantt-week-bg-c2"},
    {"#F23F42", "Красный", "gantt-bar-c3", "gantt-dot-c3", "gantt-week-bg-c3"},
    {"#9B59B6", "Фиолетовый", "gantt-bar-c4", "gantt-dot-c4", "gantt-week-bg-c4"},
    {"#E67E22", "Оранжевый", "gantt-bar-c5", "gantt-dot-c5", "gantt-week-bg-c5"},
}};

// The palette entry of a stored colour (compared byte for byte); a colour outside the palette,
// or none, takes the entry of `fallback` (taken modulo the palette's size).
const BarColor& bar_color(const std::optional<std::string>& color, std::size_t fallback);

}  // namespace orvel_nuv::components::rule_palette
