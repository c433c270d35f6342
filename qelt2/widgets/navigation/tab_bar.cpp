/*
 * Sizes the strip, paints its background and bottom rule, and leaves placing the tabs to the
 * layout through a hint. The style must be read before the hint is asked for, as it decides
 * whether tabs share the width.
 */
#include "qelt2/widgets/navigation/tab_bar.h"

#include "qelt2/core/ascii.h"
#include "qelt2/core/unicode.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/navigation/classed.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::navigation {
namespace {

constexpr float kHeight = 44;

}  // namespace

std::unique_ptr<widget::Element> TabBar::build() const {
  return classed(std::make_unique<TabBarElement>(), class_list_);
}

void TabBarElement::update_from(const TabBar&) {
  // No field of its own sizes it; a changed tab marks itself, and the tree marks a new tab list.
  mark_updated(false);
}

void TabBarElement::read_style(const zss::ComputedStyle& style) {
  const auto fill = style.keyword("--tab-fill");
  // Spaces around the word and its case don't matter; a missing keyword or another word gives
  // natural widths.
  equal_width_ = fill && ascii_lower(unicode::trim(*fill)) == "equal";
}

widget::Element::Size TabBarElement::measure(const Constraints& c) {
  // Takes the full width offered; without a styled height it is 44 high.
  return store_size({c.max_width, resolve_length(fields().height, c.max_height).value_or(kHeight)});
}

widget::tree::layout::LayoutHint TabBarElement::layout_hint() const {
  return widget::tree::layout::hint::TabBar{.equal_width = equal_width_, .gap = 0};
}

void TabBarElement::paint(render::display_list::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  if (f.background) paint_box(list, b, {.fill = *f.background});
  // Lies inside the bounds: at height 44 the rule covers y 43 to 44.
  if (f.border_color) list.push_rounded_rect({b.x, b.y + b.height - 1, b.width, 1}, *f.border_color, {});
}

std::optional<widget::A11yInfo> TabBarElement::accessibility() const {
  return widget::A11yInfo{.role = widget::A11yRole::TabList};
}

}  // namespace qelt2::widgets::navigation
