/*
 * Settles each colour first and then lays running transitions over it, so a colour in motion wins
 * over every style layer. One helper serves fill, border and text through a pointer to the style's
 * field. The accent stands apart: it comes from the widget's own field or the default, with no
 * state style and no transition.
 */
#include "qelt2/widgets/look.h"

#include <string_view>

#include "qelt2/widgets/chrome.h"
#include "qelt2/zss/transitions.h"

namespace qelt2::widgets {
namespace {

using ColorField = std::optional<Color> zss::VisualStyle::*;

Color settled(const zss::StyleFields& f, const zss::VisualStyle& shown, ColorField field,
              const std::optional<Color>& own, Color fallback) {
  if (shown.*field) return *(shown.*field);
  if (f.base_style && (*f.base_style).*field) return *((*f.base_style).*field);
  return own.value_or(fallback);
}

Color running(const zss::StyleFields& f, std::string_view property, Color settled) {
  return zss::Transitions::current_color(f.transitions.active, property).value_or(settled);
}

}  // namespace

Look resolve_look(const zss::StyleFields& f, zss::InteractionState state, const LookDefaults& d) {
  return with_running(f, settled_look(f, state, d));
}

Look settled_look(const zss::StyleFields& f, zss::InteractionState state, const LookDefaults& d) {
  const zss::VisualStyle& shown = state_style(f, state);
  return {.fill = settled(f, shown, &zss::VisualStyle::background, f.background, d.fill),
          .border = settled(f, shown, &zss::VisualStyle::border_color, f.border_color, d.border),
          .text = settled(f, shown, &zss::VisualStyle::color, f.color, d.text),
          .accent = f.accent_color.value_or(d.accent)};
}

Look with_running(const zss::StyleFields& f, Look look) {
  look.fill = running(f, "background-color", look.fill);
  look.border = running(f, "border-color", look.border);
  look.text = running(f, "color", look.text);
  return look;
}

Color focus_border(const zss::StyleFields& f, const Look& look) {
  // Returns the look's border and not the focus style's colour, so a border still in transition
  // shows its running value.
  if (f.focus_style && f.focus_style->border_color) return look.border;
  if (look.border.a < 0.01f) return look.accent;
  // An invisible accent lends only its alpha, so the border fades without shifting toward the
  // accent's hidden colour: opaque grey 0.5 stays 0.5 at alpha 0.3.
  const Color accent = look.accent.a < 0.001f ? Color{look.border.r, look.border.g, look.border.b, 0} : look.accent;
  const auto mix = [](float a, float b) { return a + (b - a) * 0.7f; };
  return {mix(look.border.r, accent.r), mix(look.border.g, accent.g), mix(look.border.b, accent.b),
          mix(look.border.a, accent.a)};
}

}  // namespace qelt2::widgets
