/*
 * Lays out a trail of crumbs in one row, paints it and hands pointer, focus and accessibility work
 * to the shared `row_`. `measure` stores one rectangle per crumb, relative to the element's
 * origin, and notes whether the last one was cut. Painting, the focus overlay and event handling
 * all read those rectangles, so they depend on the latest `measure`. `actions` describes the
 * crumbs to `row_` through callbacks, which keeps clicking and accessibility on the same rules.
 */
#include "qelt2/widgets/navigation/breadcrumb.h"

#include <cmath>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/navigation/classed.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/one_line.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::navigation {
namespace {

namespace dl = render::display_list;

constexpr float kFontSize = 14;
constexpr float kIconScale = 1.15f;
constexpr float kIconGap = 4;
constexpr float kCharWidthPerPx = 9.5f / 14;
constexpr float kPadding = 6;
// Twice `kPadding`: painting puts the separator `kPadding` behind a crumb, which leaves the same 6
// before the next one.
constexpr float kSeparatorSpace = 12;
constexpr float kRowExtra = 8;

}  // namespace

std::unique_ptr<widget::Element> Breadcrumb::build() const {
  return classed(std::make_unique<BreadcrumbElement>(*this), class_list_);
}

void BreadcrumbElement::take(const Breadcrumb& widget) {
  items_ = widget.items;
  separator_ = widget.separator;
  separator_icon_ = widget.separator_icon;
  on_click_ = widget.on_click;
}

void BreadcrumbElement::update_from(const Breadcrumb& crumbs) {
  // Compared before `take` overwrites the old values. A new `on_click` alone does not count as a
  // resize, since it changes no width.
  const bool resized =
      crumbs.items != items_ || crumbs.separator != separator_ || crumbs.separator_icon != separator_icon_;
  take(crumbs);
  mark_updated(resized);
}

void BreadcrumbElement::attach(widget::tree::WidgetTree& tree) { text_measurer_ = tree.services().text_measurer; }

float BreadcrumbElement::font_size() const { return fields().font_size.value_or(kFontSize); }
float BreadcrumbElement::icon_size() const { return fields().icon_size.value_or(kIconScale * font_size()); }
float BreadcrumbElement::row_height() const { return std::fmax(font_size(), icon_size()) + kRowExtra; }

float BreadcrumbElement::text_width(std::string_view text, bool bold) const {
  const widgets::LabelFont font{.size = font_size(), .bold = bold, .family = fields().font_family};
  return widgets::label_width(text_measurer_, text, font, kCharWidthPerPx);
}

float BreadcrumbElement::separator_width() const {
  return separator_icon_ ? icon_size() : text_width(separator_, false);
}

// Must add up the same parts `paint_crumb` steps over: padding, icon, gap, label, padding. With
// default styles a 40 wide label with an icon takes 40 + 16.1 + 4 + 12 = 72.1.
float BreadcrumbElement::crumb_width(const Crumb& crumb) const {
  const auto weight = fields().font_weight;
  const float icon = crumb.icon ? icon_size() + fields().gap.value_or(kIconGap) : 0;
  return text_width(crumb.label, weight && *weight >= 700) + icon + 2 * kPadding;
}

widget::Element::Size BreadcrumbElement::measure(const Constraints& c) {
  const float rh = row_height();
  const float sw = separator_width();
  item_rects_.clear();
  float x = 0;
  for (const Crumb& crumb : items_) {
    // The rectangles so far tell whether this is the first crumb, which has no separator before
    // it.
    if (!item_rects_.empty()) x += sw + kSeparatorSpace;
    const float w = crumb_width(crumb);
    item_rects_.push_back({x, 0, w, rh});
    x += w;
  }
  // Where the trail is wider than its room, the current place gives up the difference and is
  // drawn cut with an ellipsis.
  last_cut_ = x > c.max_width && !item_rects_.empty();
  // A last crumb at 150, 80 wide, ends at 230; with room for 200 it shrinks to 50. If it starts
  // beyond the room its width stops at 0, and the clamp below still limits the reported size.
  if (last_cut_) {
    Rect& last = item_rects_.back();
    last.width = std::fmax(0.0f, last.width - (x - c.max_width));
    x = last.x + last.width;
  }
  return store_size({std::fmax(c.min_width, std::fmin(c.max_width, x)), std::fmin(c.max_height, rh)});
}

void BreadcrumbElement::paint(dl::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  // Both lengths are checked because `take` replaces the items while the rectangles stay as they
  // were until the next `measure`.
  for (std::size_t i = 0; i < items_.size() && i < item_rects_.size(); ++i) {
    const Rect& r = item_rects_[i];
    paint_crumb(list, i, {b.x + r.x, b.y, r.width, r.height});
  }
}

void BreadcrumbElement::paint_crumb(dl::DisplayList& list, std::size_t i, const Rect& rect) const {
  const zss::StyleFields& f = fields();
  const Crumb& crumb = items_[i];
  const bool last = i + 1 == items_.size();
  const float fs = font_size();
  const float is = icon_size();
  const std::uint16_t weight = f.font_weight.value_or(400);
  // The current place gets the full text colour; the crumbs before it use the same colour at 60 %,
  // or a grey when none is set.
  Color text = last ? color_or(f.color, "#111827")
                    : (f.color ? widgets::with_alpha(*f.color, 0.6f) : Color::from_hex("#6B7280"));
  // The last crumb leads nowhere, so it shows no hover. The background is pushed before icon and
  // text so that it lies beneath them.
  if (hovered_index() == i && !last) {
    list.push_rounded_rect(rect, color_or(f.background, "#F3F4F6"), dl::CornerRadii::all(4));
    text = f.accent_color.value_or(DEFAULT_ACCENT);
  }
  float tx = rect.x + kPadding;
  if (crumb.icon) {
    list.push_text_centered(*crumb.icon, {tx, rect.y, is, rect.height}, text, is);
    tx += is + f.gap.value_or(kIconGap);
  }
  // The current place is at least semi-bold: 400 becomes 600, while 700 stays.
  const std::uint16_t label_weight = last ? std::max<std::uint16_t>(weight, 600) : weight;
  // What remains between the icon, if any, and the right padding: a 100 wide crumb without an icon
  // leaves 88.
  const Rect label{tx, rect.y, rect.x + rect.width - kPadding - tx, rect.height};
  if (last && last_cut_) {
    widgets::push_one_line(list, crumb.label, label, text, {.size = fs, .weight = label_weight, .family = f.font_family},
                           text_measurer_);
    return;
  }
  list.push_text_styled(crumb.label, label, text, dl::ALIGN_LEFT_MIDDLE, fs, label_weight, dl::TextDecoration::None,
                        f.font_family);
  if (last) return;
  const Color separator = f.border_color ? widgets::with_alpha(*f.border_color, 0.7f) : Color::from_hex("#9CA3AF");
  // Lies outside `rect`, in the space `measure` left between this crumb and the next.
  const Rect box{rect.x + rect.width + kPadding, rect.y, separator_width(), rect.height};
  if (separator_icon_) {
    list.push_text_centered(*separator_icon_, box, separator, is);
  } else {
    list.push_text_styled(separator_, box, separator, dl::ALIGN_LEFT_MIDDLE, fs, weight, dl::TextDecoration::None,
                          f.font_family);
  }
}

ItemActions BreadcrumbElement::actions() const {
  // Every crumb but the last, the current place, leads somewhere.
  const auto clickable = [this](std::size_t i) { return i + 1 < items_.size(); };
  // The callbacks capture `this`, so they must not outlive the element. `label` indexes the items
  // unchecked and needs an index below `count`.
  return {.count = items_.size(),
          .clickable = clickable,
          .press =
              [this, clickable](std::size_t i) {
                // Pressing the current place calls no handler, yet still returns true like the
                // other crumbs.
                if (clickable(i)) on_click_(i);
                return true;
              },
          .label = [this](std::size_t i) { return items_[i].label; }};
}

void BreadcrumbElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  row_.paint_focus(list, bounds(), item_rects_, fields(), actions());
}

bool BreadcrumbElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  // Bounds go along because the rectangles are relative to the element, as in `paint`.
  return row_.handle_event(event, ctx, bounds(), item_rects_, actions());
}

std::optional<widget::A11yInfo> BreadcrumbElement::accessibility() const { return row_.accessibility(actions()); }

}  // namespace qelt2::widgets::navigation
