#pragma once

// The press behaviour of a widget made of several pressable parts (a dialog's buttons, a
// list's rows): one press state for the part the pointer went down on, so a release, a drag off
// or Escape acts on that part only.

#include <cstddef>
#include <optional>
#include <span>

#include "qelt2/core/geometry.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/press.h"

namespace qelt2::widgets {

struct PartPressResult {
  PressResult press;
  // The part that was activated.
  std::optional<std::size_t> part;
};

class PartPress {
 public:
  explicit PartPress(ActivateOn when = ActivateOn::Release) : press_(when) {}

  // `parts` are the parts' rectangles, in the coordinates of the events.
  PartPressResult handle(const widget::InputEvent& event, std::span<const Rect> parts, widget::EventCtx& ctx);

  std::optional<std::size_t> hovered() const { return hovered_; }
  std::optional<std::size_t> pressed() const { return press_.pressed() ? held_ : std::nullopt; }
  void clear_hover() { hovered_.reset(); }

 private:
  PressBehavior press_;
  std::optional<std::size_t> hovered_;
  std::optional<std::size_t> held_;
};

std::optional<std::size_t> part_at(std::span<const Rect> parts, Point point);

}  // namespace qelt2::widgets
