#pragma once

// A picker's field as a press target: a press on it, or Enter or Space while it has the focus,
// opens and closes its pop-up, through the one press behaviour.

#include <functional>
#include <optional>

#include "qelt2/core/geometry.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/press.h"

namespace qelt2::widgets::pickers {

// Whether the event was handled when it was the field's; none when it is the pop-up's to take.
std::optional<bool> handle_field_press(widgets::PressBehavior& press, const widget::InputEvent& event, const Rect& field,
                                       widget::EventCtx& ctx, const std::function<void()>& toggle);

}  // namespace qelt2::widgets::pickers
