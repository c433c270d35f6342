#pragma once

// The one painter of a widget's box from its style: shadows, glows, effect regions,
// background, tint, borders, outline (the focus ring) and opacity. Widgets paint their own
// marks between `paint_chrome` and `paint_chrome_overlay`; the children come there too.

#include <array>
#include <optional>

#include "qelt2/core/geometry.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/paint_state.h"
#include "qelt2/zss/style_fields.h"

namespace qelt2::widgets {

namespace dl = render::display_list;

struct SideBorder {
  float width = 0;
  Color color{};
  bool operator==(const SideBorder&) const = default;
};

// The uniform border and the four sides (left, top, right, bottom). Sides that all repeat the
// uniform border are dropped, so it is drawn once.
struct Borders {
  std::optional<dl::Border> uniform;
  std::array<std::optional<SideBorder>, 4> sides{};
  bool any_side() const { return sides[0] || sides[1] || sides[2] || sides[3]; }
  bool operator==(const Borders&) const = default;
};

Borders resolve_borders(const zss::ComputedStyle& style, const zss::StyleFields& fields);

// The four corners from the style; a percentage is of the smaller side, square corners when
// the top-left radius is unset.
dl::CornerRadii resolve_radii(const zss::StyleFields& fields, float width, float height);

// The style of the first state that holds and has one (pressed, selected, focused, hovered),
// else the base style, else an all-unset style.
const zss::VisualStyle& state_style(const zss::StyleFields& fields, zss::InteractionState state);

struct DropShadow {
  Color color{};
  float dx = 0;
  float dy = 0;
  float blur = 0;
};

// A box whose look the widget resolved itself (its defaults, its state colours): the drop
// shadow, then the fill with the border in one command.
struct BoxLook {
  Color fill{};
  dl::CornerRadii radii{};
  std::optional<dl::Border> border{};
  std::optional<DropShadow> shadow{};
};

// The one painter of such a box; the plain box of `paint_chrome` is one too.
void paint_box(dl::DisplayList& list, const Rect& rect, const BoxLook& look);

// The scopes `paint_chrome` opened, which `paint_chrome_overlay` closes.
struct ChromeScopes {
  bool plain = false;
  bool transform = false;
  bool opacity = false;
  bool filter = false;
  bool backdrop = false;
};

// What is drawn below the content. A box with nothing but a background is one command.
// `colour_alpha` scales the alpha of the background and border colours (a dimmed control's
// look); shadows and glows keep theirs.
ChromeScopes paint_chrome(dl::DisplayList& list, const Rect& rect, const zss::StyleFields& fields,
                          const Borders& borders, zss::InteractionState state, float colour_alpha = 1);
// What is drawn over the content, then the scopes closed in reverse order.
void paint_chrome_overlay(dl::DisplayList& list, const Rect& rect, const zss::StyleFields& fields,
                          const Borders& borders, zss::InteractionState state, const ChromeScopes& scopes,
                          float colour_alpha = 1);

// Only the outline in force, for a widget that draws no box of its own.
void paint_outline(dl::DisplayList& list, const Rect& rect, const zss::StyleFields& fields, zss::InteractionState state);

}  // namespace qelt2::widgets
