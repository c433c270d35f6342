#pragma once

// What the window-level overlays (dialog, floating window, portal) share: an open flag the
// page owns, the overlay region registered while open, and closing by themselves.

#include <optional>

#include "qelt2/signal/signal.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widgets/callback.h"
#include "qelt2/widgets/size_request.h"
#include "qelt2/widgets/styled_element.h"

namespace qelt2::widgets::overlay {

// The style's "width" when it sets one, else the widget's own.
inline SizeSpec box_width(const zss::StyleFields& fields, SizeSpec own) {
  return fields.width ? SizeSpec::from_style(*fields.width) : own;
}

class OverlayElement : public StyledElementBase {
 public:
  OverlayElement(signal::Signal<bool> open, Callback<> on_close);
  ~OverlayElement() override;

  void attach(widget::tree::WidgetTree& tree) override;
  bool is_open() const { return open_.get_untracked(); }
  // The open flag decides the overlay (and a floating window's visibility).
  bool polled_by_layout() const override { return true; }
  bool registered() const { return registered_; }

 protected:
  // Takes the flag and the callback of a newer widget value.
  void take_open(const signal::Signal<bool>& open, Callback<> on_close);
  // The first step of every event: while closed, drops a registered region (false); while
  // open, registers `region` on the first event (true).
  bool sync_region(widget::EventCtx& ctx, const Rect& region, bool modal);
  // Replaces the registered region, for an overlay that moved or grew.
  void move_region(widget::EventCtx& ctx, const Rect& region, bool modal);
  // Sets the flag false, drops the region and runs on_close.
  void close(widget::EventCtx& ctx);
  // Watches the flag and what read_watched reads again, after one of them was replaced.
  void rewatch();
  // Further signals whose change re-lays the overlay out, read inside the watching effect.
  virtual void read_watched() const {}

 private:
  // Opening and closing by the page re-lay the overlay out.
  void watch_open();

  signal::Signal<bool> open_;
  Callback<> on_close_;
  bool attached_ = false;
  bool registered_ = false;
};

}  // namespace qelt2::widgets::overlay
