#pragma once

// The one resolver of a widget's colours in its current state. Each colour is, in order: the
// running transition of its property, the state style in force, the base style, the widget's own
// style field, else the widget's default. Widgets paint their boxes and marks with what it gives;
// a widget whose state changes its colours itself (a checked box) settles them first and lays the
// running transitions over its result.

#include "qelt2/core/color.h"
#include "qelt2/zss/paint_state.h"
#include "qelt2/zss/style_fields.h"

namespace qelt2::widgets {

// The defaults widgets fall back to when their style says nothing.
inline const Color DEFAULT_ACCENT = Color::from_hex("#3B82F6");
inline const Color DEFAULT_TEXT = Color::from_hex("#374151");
inline const Color DEFAULT_BORDER = Color::from_hex("#D1D5DB");
inline const Color DEFAULT_DIVIDER = Color::from_hex("#E5E7EB");
inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color TRANSPARENT{0, 0, 0, 0};

struct Look {
  Color fill{};
  Color border{};
  Color text{};
  Color accent{};
  bool operator==(const Look&) const = default;
};

struct LookDefaults {
  Color fill = WHITE;
  Color border = DEFAULT_BORDER;
  Color text = DEFAULT_TEXT;
  Color accent = DEFAULT_ACCENT;
};

Look resolve_look(const zss::StyleFields& fields, zss::InteractionState state, const LookDefaults& defaults = {});
// The same without running transitions: what the state settles on.
Look settled_look(const zss::StyleFields& fields, zss::InteractionState state, const LookDefaults& defaults = {});
// `look` with the running transitions of its colours laid over it.
Look with_running(const zss::StyleFields& fields, Look look);

// A focused input's border: the one its focus style gives, else its border mixed 70 % toward
// the accent (the accent itself over an invisible border).
Color focus_border(const zss::StyleFields& fields, const Look& look);

}  // namespace qelt2::widgets
