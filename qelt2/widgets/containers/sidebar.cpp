#include "qelt2/widgets/containers/sidebar.h"

#include <cmath>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::containers {
namespace {

namespace layout = widget::tree::layout;

constexpr float kDefaultWidth = 240;
constexpr float kUnboundedHeight = 400;

}  // namespace

std::unique_ptr<widget::Element> Sidebar::build() const {
  auto element = std::make_unique<SidebarElement>();
  element->set_classes(class_list_);
  return element;
}

std::vector<const widget::Widget*> Sidebar::children() const {
  std::vector<const widget::Widget*> out = header_.pointers();
  for (const widget::Widget* item : items_.pointers()) out.push_back(item);
  for (const widget::Widget* footer : footer_.pointers()) out.push_back(footer);
  return out;
}

void SidebarElement::update_from(const Sidebar&) {
  // No field of its own sizes it; a changed child marks itself, and the tree marks a new child list.
  mark_updated(false);
}

void SidebarElement::set_classes(std::vector<std::string> classes) {
  StyledElementBase::set_classes(std::move(classes));
  mark_dirty(widget::DIRTY_LAYOUT);
}

widget::Element::Size SidebarElement::measure(const Constraints& c) {
  const float width =
      std::fmin(resolve_length(fields().width, c.max_width).value_or(kDefaultWidth), c.max_width);
  return store_size({width, std::isfinite(c.max_height) ? c.max_height : kUnboundedHeight});
}

void SidebarElement::paint(render::display_list::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const zss::StyleFields& f = fields();
  if (f.background) paint_box(list, b, {.fill = *f.background});
  if (f.border_color) {
    const float w = f.border_width.value_or(1);
    list.push_rounded_rect({b.x + b.width - w, b.y, w, b.height}, *f.border_color, {});
  }
}

layout::LayoutHint SidebarElement::layout_hint() const {
  const zss::StyleFields& f = fields();
  return layout::hint::Column{f.gap.value_or(0),          layout::CrossAlign::Stretch,    layout::MainAlign::Start,
                              f.padding_left.value_or(0), f.padding_top.value_or(0),      f.padding_right.value_or(0),
                              f.padding_bottom.value_or(0), false};
}

// All the height the parent has; nothing when that is unbounded, so no infinite size is asked for.
// Unstyled, the default width is asked for, or a column would be as narrow as its entries.
layout::SizeRequest SidebarElement::size_request(float available_width, float available_height) const {
  std::optional<float> width = std::fmin(available_width, kDefaultWidth);
  if (const auto& styled = fields().width) width = styled->unit == zss::LengthUnit::Px ? styled->value : 0.0f;
  std::optional<float> height;
  if (std::isfinite(available_height)) height = available_height;
  return {width, height};
}

}  // namespace qelt2::widgets::containers
