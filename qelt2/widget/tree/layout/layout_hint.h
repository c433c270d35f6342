#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace qelt2::widget::tree::layout {

enum class MainAlign : std::uint8_t { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
enum class CrossAlign : std::uint8_t { Start, End, Center, Stretch, Baseline };

namespace hint {
struct Center {
  bool operator==(const Center&) const = default;
};
struct Column {
  float gap = 0;
  CrossAlign cross_align = CrossAlign::Start;
  MainAlign main_align = MainAlign::Start;
  float padding_left = 0;
  float padding_top = 0;
  float padding_right = 0;
  float padding_bottom = 0;
  bool expand = false;
  bool operator==(const Column&) const = default;
};
struct Row {
  float gap = 0;
  float offset_x = 0;
  CrossAlign cross_align = CrossAlign::Start;
  MainAlign main_align = MainAlign::Start;
  float padding_left = 0;
  float padding_top = 0;
  float padding_right = 0;
  float padding_bottom = 0;
  bool operator==(const Row&) const = default;
};
struct Stack {
  bool operator==(const Stack&) const = default;
};
struct Padding {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  bool operator==(const Padding&) const = default;
};
struct Grid {
  std::uint64_t columns = 1;
  float row_gap = 0;
  float col_gap = 0;
  bool masonry = false;
  bool operator==(const Grid&) const = default;
};
struct Scroll {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  bool unbounded_width = false;
  bool unbounded_height = false;
  bool operator==(const Scroll&) const = default;
};
struct HorizontalPages {
  bool operator==(const HorizontalPages&) const = default;
};
struct Split {
  bool horizontal = false;
  float ratio = 0.5f;
  float divider = 0;
  bool operator==(const Split&) const = default;
};
struct AnimatedSize {
  bool operator==(const AnimatedSize&) const = default;
};
struct Container {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  bool operator==(const Container&) const = default;
};
struct Loose {
  bool operator==(const Loose&) const = default;
};
struct Portal {
  std::uint8_t anchor = 0;
  float margin_a = 0;
  float margin_b = 0;
  bool operator==(const Portal&) const = default;
};
struct FloatingWindow {
  float x = 0;
  float y = 0;
  bool operator==(const FloatingWindow&) const = default;
};
struct Flex {
  float col_gap = 0;
  float row_gap = 0;
  MainAlign justify = MainAlign::Start;
  CrossAlign align_items = CrossAlign::Start;
  bool operator==(const Flex&) const = default;
};
struct Tooltip {
  std::uint8_t position = 0;
  float gap = 0;
  float padding_l = 0;
  float padding_t = 0;
  float padding_r = 0;
  float padding_b = 0;
  bool operator==(const Tooltip&) const = default;
};
struct TabBar {
  bool equal_width = false;
  float gap = 0;
  bool operator==(const TabBar&) const = default;
};
}  // namespace hint

// The layout kind a node applies to its children, with its parameters; copied into the node.
// The variant index is the kind's tag.
using LayoutHint = std::variant<hint::Center, hint::Column, hint::Row, hint::Stack, hint::Padding, hint::Grid,
                                hint::Scroll, hint::HorizontalPages, hint::Split, hint::AnimatedSize, hint::Container,
                                hint::Loose, hint::Portal, hint::FloatingWindow, hint::Flex, hint::Tooltip,
                                hint::TabBar>;

// "Row { gap: 8.0, ... }", or the bare name of a kind without fields; for the layout log and
// the developer tools.
std::string hint_text(const LayoutHint& hint);

// The hint with every length that is not finite set to 0 and the split ratio held in [0, 1]:
// hints come from styles, and layout must not turn a bad value into a NaN size.
LayoutHint sanitized(const LayoutHint& hint);

}  // namespace qelt2::widget::tree::layout
