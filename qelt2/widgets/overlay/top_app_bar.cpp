/*
 * Builds the bar's row of children and lays out, measures and paints the bar around them. Style
 * values take precedence over the widget's height and gap, and are looked up again at each use
 * through fields(). Background, elevation and shadow colour are instead copied by read_style() and
 * stay until another style sets them. Painting goes from the box to the bottom line to the shadow.
 */
#include "qelt2/widgets/overlay/top_app_bar.h"

#include <cmath>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::overlay {
namespace {

namespace dl = render::display_list;

// Takes a bare number or a px length; any other unit counts as unset, so the caller keeps its
// former value.
std::optional<float> number_or_px(const zss::StyleValue* value) {
  if (!value) return std::nullopt;
  if (const auto* n = value->get_if<zss::StyleValue::Number>()) return n->value;
  const auto* l = value->get_if<zss::StyleValue::Length>();
  if (l && l->unit == zss::LengthUnit::Px) return l->value;
  return std::nullopt;
}

}  // namespace

TopAppBar::TopAppBar(std::string title)
    : title_(styled(basic::Text(std::move(title))).class_("title")),
      spacer_(styled(containers::DecoratedBox()).style("flex-grow", zss::StyleValue::Number{1})) {}

std::unique_ptr<widget::Element> TopAppBar::build() const {
  auto element = std::make_unique<TopAppBarElement>(*this);
  if (!class_list_.empty()) element->set_classes(class_list_);
  if (!inline_style_.empty()) element->set_inline_style(inline_style_);
  return element;
}

void TopAppBar::mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const {
  widget::mount_widgets(tree, id, children());
}

// The order here is the order in the row. The pointers are borrowed from this bar and hold only as
// long as it lives unchanged.
std::vector<const widget::Widget*> TopAppBar::children() const {
  std::vector<const widget::Widget*> out;
  if (leading_) out.push_back(leading_.get());
  out.push_back(&title_);
  out.push_back(&spacer_);
  for (const WidgetPtr& action : actions_) out.push_back(action.get());
  return out;
}

void TopAppBarElement::update_from(const TopAppBar& bar) {
  const bool resized = bar.height != height_;
  // Taken before gap_ changes. Where the style sets a gap, a new widget gap leaves the hint equal.
  const auto hint = layout_hint();
  height_ = bar.height;
  gap_ = bar.gap;
  mark_updated(resized || layout_hint() != hint);
}

void TopAppBarElement::read_style(const zss::ComputedStyle& style) {
  if (const auto background = style.background()) background_ = srgb_to_linear(*background);
  if (const auto elevation = number_or_px(style.get("elevation"))) elevation_ = *elevation;
  if (const zss::StyleValue* shadow = style.get("shadow-color")) {
    if (const auto* c = shadow->get_if<zss::StyleValue::Color>()) shadow_color_ = srgb_to_linear(c->rgba);
  }
}

widget::tree::layout::LayoutHint TopAppBarElement::layout_hint() const {
  const zss::StyleFields& f = fields();
  return widget::tree::layout::hint::Row{.gap = f.gap.value_or(gap_),
                                         .offset_x = 0,
                                         .cross_align = widget::tree::layout::CrossAlign::Center,
                                         .main_align = widget::tree::layout::MainAlign::Start,
                                         .padding_left = f.padding_left.value_or(0),
                                         .padding_top = f.padding_top.value_or(0),
                                         .padding_right = f.padding_right.value_or(0),
                                         .padding_bottom = f.padding_bottom.value_or(0)};
}

widget::tree::layout::SizeRequest TopAppBarElement::size_request(float, float) const {
  const SizeSpec h = height();
  // A percentage has no maximum to resolve against here and is reported as 0; measure() resolves
  // it.
  return {std::nullopt, h.kind == SizeSpec::Kind::Px ? h.value : 0.0f};
}

widget::Element::Size TopAppBarElement::measure(const Constraints& c) {
  const float resolved = resolve_size(height(), c.max_height).value_or(c.max_height);
  // The height never exceeds the maximum: 10% of 400 gives 40, and 56px under a maximum of 40 also
  // gives 40. A NaN result falls back to the maximum.
  return store_size({c.max_width, std::isnan(resolved) ? c.max_height : std::fmin(resolved, c.max_height)});
}

void TopAppBarElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  paint_box(list, b, {.fill = background_.value_or(f.background.value_or(Color::from_hex("#1976D2")))});
  if (f.border_width && *f.border_width > 0) {
    const float bw = *f.border_width;
    // The line lies inside the bar: at height 56 and width 1 it starts at y = 55.
    list.push_rounded_rect({b.x, b.y + b.height - bw, b.width, bw}, color_or(f.border_color, "#E0E0E0"), {});
  }
  if (elevation_ <= 0) return;
  list.push_layer_local();
  // Keeps the shadow to the strip below the bar. Its height is offset plus blur, 0.5 + 2 times the
  // elevation: elevation 4 gives offset 2, blur 8 and a strip of 10.
  list.push_clip({b.x, b.y + b.height, b.width, 2.5f * elevation_});
  list.push_box_shadow(b, shadow_color_, {}, 0, 0.5f * elevation_, 2 * elevation_, false);
  list.pop_clip();
  list.pop_layer();
}

}  // namespace qelt2::widgets::overlay
