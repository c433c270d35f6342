#include "qelt2/widgets/popup/popup_panel.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/signal/effect.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/popup/placement.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::popup {
namespace {

namespace dl = render::display_list;
using widget::InputEvent;

constexpr float kRadius = 8;

float finite_or_zero(float v) { return std::isfinite(v) ? v : 0; }

// The style's four corners in pixels (a percentage counts as 0), else 8 on each.
dl::CornerRadii panel_radii(const zss::StyleFields& f) {
  if (!f.corner_radii) return dl::CornerRadii::all(kRadius);
  const auto px = [](const zss::StyleSize& s) { return s.unit == zss::LengthUnit::Px ? s.value : 0.0f; };
  const auto& r = *f.corner_radii;
  return {px(r[0]), px(r[1]), px(r[2]), px(r[3])};
}

}  // namespace

Rect panel_rect(const Rect& anchor, Size content, Size viewport, float min_width, float max_height,
                PanelPlacement placement) {
  const float w = std::fmax(content.width, min_width);
  float x = anchor.x;
  float y = placement == PanelPlacement::Over ? anchor.y : anchor.y + anchor.height;
  if (placement == PanelPlacement::BelowEnd) x = anchor.x + anchor.width - w;
  if (viewport.width > 0) x = std::fmin(std::fmax(x, 0.0f), std::fmax(viewport.width - w, 0.0f));
  if (viewport.height > 0) {
    const float shown = std::fmin(content.height, max_height);
    if (y + shown > viewport.height && anchor.y - shown >= 0) y = anchor.y - shown;
  }
  y = std::fmax(y, 0.0f);
  const float h = std::fmin(std::fmin(content.height, max_height), std::fmax(0.0f, viewport.height - y));
  return {x, y, w, h};
}

std::unique_ptr<widget::Element> PopupPanel::build() const { return std::make_unique<PopupPanelElement>(*this); }

PopupPanelElement::~PopupPanelElement() {
  if (attached_) signal::dispose_scope(id());
}

void PopupPanelElement::take(const PopupPanel& widget) {
  open_ = widget.open;
  anchor_ = widget.anchor;
  on_close_ = widget.on_close;
  min_width_ = widget.min_width;
  max_height_ = widget.max_height;
  placement_ = widget.placement;
}

void PopupPanelElement::update_from(const PopupPanel& panel) {
  const bool rewatch = panel.open.id() != open_.id() || panel.anchor.id() != anchor_.id();
  const bool resized =
      rewatch || panel.min_width != min_width_ || panel.max_height != max_height_ || panel.placement != placement_;
  take(panel);
  if (rewatch && attached_) watch_signals();
  mark_updated(resized);
}

void PopupPanelElement::attach(widget::tree::WidgetTree&) {
  attached_ = true;
  watch_signals();
}

void PopupPanelElement::watch_signals() {
  signal::with_owner(id(), [this] {
    signal::create_effect([this, open = open_, anchor = anchor_] {
      (void)open.get();
      (void)anchor.get();
      mark_dirty(widget::DIRTY_LAYOUT | widget::DIRTY_PAINT);
    });
  });
}

widget::Element::Size PopupPanelElement::measure(const Constraints& c) {
  store_size({finite_or_zero(c.max_width), finite_or_zero(c.max_height)});
  return {};
}

Rect PopupPanelElement::panel() const {
  return panel_rect(anchor_.get_untracked(), content_, viewport_, min_width_, max_height_, placement_);
}

widget::tree::layout::LayoutHint PopupPanelElement::layout_hint() const {
  const Rect p = panel();
  return widget::tree::layout::hint::FloatingWindow{p.x, p.y};
}

widget::tree::layout::SizeRequest PopupPanelElement::size_request(float, float) const {
  return {min_width_, max_height_};
}

// Taken from the signal at every layout, so a panel the application closed lets the next
// press through, and an Escape before any pointer event still reaches it.
std::optional<widget::tree::OverlayPlacement> PopupPanelElement::overlay_placement() const {
  region_reported_ = is_open() && viewport_.width > 0 && viewport_.height > 0;
  if (!region_reported_) return std::nullopt;
  return widget::tree::OverlayPlacement{{0, 0, viewport_.width, viewport_.height}, true};
}

bool PopupPanelElement::hit_test(float, float) const { return is_open(); }

void PopupPanelElement::close(widget::EventCtx& ctx) {
  open_.set_anywhere(false);
  ctx.remove_overlay = true;
  region_reported_ = false;
  on_close_();
  ctx.dirty |= widget::DIRTY_LAYOUT | widget::DIRTY_PAINT;
}

bool PopupPanelElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (!is_open()) {
    // Closed by the application since the last layout: the region goes now.
    if (region_reported_) {
      region_reported_ = false;
      ctx.remove_overlay = true;
      ctx.dirty |= widget::DIRTY_LAYOUT | widget::DIRTY_PAINT;
    }
    return false;
  }
  if (const auto* key = event.as<InputEvent::KeyDown>()) {
    if (key->key.code != widget::KeyCode::Escape) return false;
    close(ctx);
    return true;
  }
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    if (down->button == widget::MouseButtonKind::Left && contains(panel(), down->position)) return false;
    close(ctx);
    return true;
  }
  return false;
}

void PopupPanelElement::paint(dl::DisplayList& list, const Rect&) {
  painted_open_ = is_open();
  if (!painted_open_) {
    list.push_clip({0, 0, 0, 0});
    return;
  }
  list.push_layer_local();
  const zss::StyleFields& f = fields();
  const Rect p = panel();
  const dl::CornerRadii radii = panel_radii(f);
  paint_box(list, p,
            {.fill = f.background.value_or(Color{1, 1, 1, 1}),
             .radii = radii,
             .border = dl::Border{f.border_color.value_or(DEFAULT_DIVIDER), 1},
             .shadow = DropShadow{.color = {0, 0, 0, 0.15f}, .dy = 4, .blur = 16}});
  list.push_clip(p);
}

void PopupPanelElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  list.pop_clip();
  if (painted_open_) list.pop_layer();
}

std::optional<widget::A11yInfo> PopupPanelElement::accessibility() const {
  return widget::A11yInfo{.role = widget::A11yRole::Group, .hidden = !is_open()};
}

}  // namespace qelt2::widgets::popup
