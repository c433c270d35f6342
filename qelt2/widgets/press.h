#pragma once

// The one press behaviour of every clickable widget: hover, a left press and its release,
// Enter and Space while focused, Escape dropping a held press, focus. Clicks and keys end in
// the same activation, which the widget then runs.

#include <optional>

#include "qelt2/core/geometry.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/zss/paint_state.h"

namespace qelt2::widgets {

// Whether a click activates when the button goes down (switches) or when it comes up inside.
enum class ActivateOn { Release, Press };

struct PressResult {
  bool handled = false;
  // The shown state changed: the widget asks for a repaint.
  bool changed = false;
  // Where the activation happened: the pointer, or the centre for a key.
  std::optional<Point> activated{};
};

class PressBehavior {
 public:
  explicit PressBehavior(ActivateOn when = ActivateOn::Release) : when_(when) {}

  PressResult handle(const widget::InputEvent& event, const Rect& bounds);
  // `handle`, and the hand cursor over the bounds and a repaint when anything changed.
  PressResult handle(const widget::InputEvent& event, const Rect& bounds, widget::EventCtx& ctx);

  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }
  bool focused() const { return focused_; }
  // Focus the keyboard brought or used: none after a pointer press, until the next key.
  bool focus_visible() const { return focused_ && focus_visible_; }
  zss::InteractionState state(bool selected = false) const {
    return {.hovered = hovered_, .pressed = pressed_, .focused = focused_, .selected = selected};
  }

 private:
  ActivateOn when_;
  bool hovered_ = false;
  bool pressed_ = false;
  bool focused_ = false;
  bool focus_visible_ = false;
};

Point centre(const Rect& r);

}  // namespace qelt2::widgets
