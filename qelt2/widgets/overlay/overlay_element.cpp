/*
 * Keeps an overlay's open flag, its redraw and its window-level region in step. An effect owned by
 * the element's node marks it dirty when the flag changes, while events register or drop the
 * region by writing requests into the EventCtx. registered_ remembers the last request, so each
 * one is made once per opening.
 */
#include "qelt2/widgets/overlay/overlay_element.h"

#include "qelt2/signal/effect.h"

namespace qelt2::widgets::overlay {

OverlayElement::OverlayElement(signal::Signal<bool> open, Callback<> on_close)
    : open_(std::move(open)), on_close_(std::move(on_close)) {}

OverlayElement::~OverlayElement() {
  // The effect captures this and must not outlive the element.
  if (attached_) signal::dispose_scope(id());
}

void OverlayElement::attach(widget::tree::WidgetTree&) {
  attached_ = true;
  watch_open();
}

void OverlayElement::watch_open() {
  signal::with_owner(id(), [this] {
    signal::create_effect([this, open = open_] {
      (void)open.get();
      read_watched();
      mark_dirty(widget::DIRTY_LAYOUT | widget::DIRTY_PAINT);
    });
  });
}

void OverlayElement::take_open(const signal::Signal<bool>& open, Callback<> on_close) {
  // Compared before the assignment below, which would make the ids equal.
  const bool replaced = open.id() != open_.id();
  open_ = open;
  on_close_ = std::move(on_close);
  if (replaced) rewatch();
}

void OverlayElement::rewatch() {
  if (!attached_) return;
  // The old effect still holds the replaced signal; without this both would run.
  signal::dispose_scope(id());
  watch_open();
}

bool OverlayElement::sync_region(widget::EventCtx& ctx, const Rect& region, bool modal) {
  if (!is_open()) {
    if (registered_) {
      registered_ = false;
      ctx.remove_overlay = true;
    }
    return false;
  }
  if (!registered_) {
    move_region(ctx, region, modal);
    ctx.dirty |= widget::DIRTY_LAYOUT | widget::DIRTY_PAINT;
  }
  return true;
}

void OverlayElement::move_region(widget::EventCtx& ctx, const Rect& region, bool modal) {
  ctx.overlay = widget::EventCtx::OverlayRequest{region, modal};
  registered_ = true;
  ctx.repaint = true;
}

void OverlayElement::close(widget::EventCtx& ctx) {
  open_.set_anywhere(false);
  if (registered_) {
    registered_ = false;
    ctx.remove_overlay = true;
    // sync_region() may have asked for the region during this same event, and that request must
    // not survive the close.
    ctx.overlay.reset();
  }
  on_close_();
  ctx.repaint = true;
  ctx.dirty |= widget::DIRTY_LAYOUT | widget::DIRTY_PAINT;
}

}  // namespace qelt2::widgets::overlay
