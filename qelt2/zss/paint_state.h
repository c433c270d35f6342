#pragma once

#include <optional>

#include "qelt2/zss/style_fields.h"

namespace qelt2::zss {

// The interaction flags a widget keeps; the first set one with a style of its own decides
// what the widget shows: pressed, selected, focused, hovered, else the base style.
struct InteractionState {
  bool hovered = false;
  bool pressed = false;
  bool focused = false;
  bool selected = false;
};

// Once per restyle: the transition specs (dropping running transitions), the snapshots of the
// base and state styles, the base and hover effect lists, and whether anything can animate.
void apply_effect_fields(StyleFields& fields, const ComputedStyle& base, const ComputedStyle* hover,
                         const ComputedStyle* pressed, const ComputedStyle* focus, const ComputedStyle* selected);

// On a change of the flags: transitions from what is drawn now toward the state's style.
void set_interaction_state(StyleFields& fields, InteractionState state);

// The two-state form (a toggle): toward the on-style while on, back to the base style when off.
void apply_paint_state(StyleFields& fields, bool on, const std::optional<VisualStyle>& on_style);

}  // namespace qelt2::zss
