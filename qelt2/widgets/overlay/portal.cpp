/*
 * Places a portal's content against the window and opens, paints and closes it there. The viewport
 * and content sizes handed in by layout feed content_rect(), from which the overlay region and the
 * outside-press test both derive. Painting is a pair: paint() opens a layer or a clip and
 * paint_overlay() pops the same one. Events go through sync_region() first, so a closed portal
 * reacts to none.
 */
#include "qelt2/widgets/overlay/portal.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/popup/placement.h"

namespace qelt2::widgets::overlay {
namespace {

using widget::InputEvent;

float finite_or_zero(float v) { return std::isfinite(v) ? v : 0; }

}  // namespace

std::unique_ptr<widget::Element> Portal::build() const { return std::make_unique<PortalElement>(*this); }

// Nothing is clamped, so content larger than the viewport gets a negative origin. With 380 × 200
// content in 1000 × 700 and margins 16 and 24, BottomRight gives x = 1000 - 380 - 24 = 596 and y =
// 700 - 200 - 16 = 484.
Rect portal_content_rect(PortalAnchor anchor, float ma, float mb, Size c, Size v) {
  switch (anchor) {
    case PortalAnchor::BottomRight: return {v.width - c.width - mb, v.height - c.height - ma, c.width, c.height};
    case PortalAnchor::TopRight: return {v.width - c.width - mb, ma, c.width, c.height};
    case PortalAnchor::BottomLeft: return {mb, v.height - c.height - ma, c.width, c.height};
    case PortalAnchor::Center: break;
  }
  return {(v.width - c.width) / 2, (v.height - c.height) / 2, c.width, c.height};
}

PortalElement::PortalElement(const Portal& widget) : TypedElement(widget.open, widget.on_close) { take(widget); }

void PortalElement::take(const Portal& widget) {
  backdrop_color_ = widget.backdrop_color;
  width_ = widget.width;
  backdrop_ = widget.backdrop;
  margin_a_ = widget.margin_a;
  margin_b_ = widget.margin_b;
  anchor_ = widget.anchor;
  modal_ = widget.modal;
}

void PortalElement::update_from(const Portal& portal) {
  take(portal);
  take_open(portal.open, portal.on_close);
  mark_dirty(widget::DIRTY_PAINT);
}

// Stores the finite maximum as the element's own size but returns a default one; an infinite
// maximum is stored as 0.
widget::Element::Size PortalElement::measure(const Constraints& c) {
  store_size({finite_or_zero(c.max_width), finite_or_zero(c.max_height)});
  return {};
}

std::optional<float> PortalElement::content_width() const {
  return resolve_size(box_width(fields(), width_), viewport_.width);
}

Rect PortalElement::content_rect() const {
  // A width from the style or the widget wins over the laid-out one; the height is always the
  // laid-out one.
  const Size content{content_width().value_or(content_.width), content_.height};
  const bool center = anchor_ == PortalAnchor::Center;
  return portal_content_rect(anchor_, center ? 0 : margin_a_, center ? 0 : margin_b_, content, viewport_);
}

Rect PortalElement::region() const { return modal_ ? Rect{0, 0, viewport_.width, viewport_.height} : content_rect(); }

widget::tree::layout::LayoutHint PortalElement::layout_hint() const {
  const bool center = anchor_ == PortalAnchor::Center;
  return widget::tree::layout::hint::Portal{static_cast<std::uint8_t>(anchor_), center ? 0 : margin_a_,
                                            center ? 0 : margin_b_};
}

widget::tree::layout::SizeRequest PortalElement::size_request(float, float) const { return {content_width(), {}}; }

std::optional<widget::tree::OverlayPlacement> PortalElement::overlay_placement() const {
  if (!is_open()) return std::nullopt;
  return widget::tree::OverlayPlacement{region(), modal_};
}

// The local layer keeps the content clear of the ancestors' transforms and scroll offsets.
void PortalElement::paint(render::display_list::DisplayList& list, const Rect&) {
  // Remembered because the flag may change before paint_overlay(), which has to pop what was
  // pushed here.
  painted_open_ = is_open();
  if (!painted_open_) {
    // The empty clip hides whatever is painted until paint_overlay() pops it.
    list.push_clip({0, 0, 0, 0});
    return;
  }
  list.push_layer_local();
  viewport_ = {list.viewport_width(), list.viewport_height()};
  if (backdrop_) list.push_rounded_rect({0, 0, viewport_.width, viewport_.height}, backdrop_color_, {});
}

void PortalElement::paint_overlay(render::display_list::DisplayList& list, const Rect&) {
  if (painted_open_) {
    list.pop_layer();
  } else {
    list.pop_clip();
  }
}

bool PortalElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  // Also drops the region when the page closed the portal through its signal, as that path never
  // runs close().
  if (!sync_region(ctx, region(), modal_)) return false;
  if (const auto* key = event.as<InputEvent::KeyDown>()) {
    if (key->key.code != widget::KeyCode::Escape) return false;
    close(ctx);
    return true;
  }
  const auto* down = event.as<InputEvent::MouseDown>();
  if (!down || down->button != widget::MouseButtonKind::Left || !modal_) return false;
  // A press on the content is left unhandled and the portal stays open.
  if (contains(content_rect(), down->position)) return false;
  close(ctx);
  return true;
}

std::optional<widget::A11yInfo> PortalElement::accessibility() const {
  return widget::A11yInfo{.role = widget::A11yRole::Group, .hidden = !is_open()};
}

}  // namespace qelt2::widgets::overlay
