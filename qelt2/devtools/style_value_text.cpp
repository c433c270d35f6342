/*
 * Turns a parsed style value into display text and picks the colour to draw it in. Both entry
 * points branch on the alternative held in the value's kind: the text one visits the variant, the
 * colour one probes it with get_if. List values recurse through the text function, and gradients
 * go to a helper that summarises them. No state is kept between calls.
 */
#include "qelt2/devtools/style_value_text.h"

#include <fmt/format.h>

#include <array>
#include <type_traits>

#include "qelt2/core/number_format.h"
#include "qelt2/devtools/colors.h"

namespace qelt2::devtools {
namespace {

using zss::StyleValue;

// Indexed by the numeric value of a length's unit, so the order here must follow that enum. The
// lookup uses at(), which throws for a value past the last entry.
constexpr std::array<std::string_view, 6> UNITS{"px", "%", "em", "rem", "vw", "vh"};

std::string gradient_text(const Gradient& gradient) {
  return std::visit(
      [](const auto& g) {
        using G = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<G, LinearGradient>) {
          return fmt::format("linear-gradient({}deg, {} stops)", display_f32(g.angle), g.stops.size());
        } else if constexpr (std::is_same_v<G, RadialGradient>) {
          return fmt::format("radial-gradient({} stops)", g.stops.size());
        } else {
          return fmt::format("conic-gradient({} stops)", g.stops.size());
        }
      },
      static_cast<const Gradient::variant&>(gradient));
}

}  // namespace

std::string format_style_value(const StyleValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, StyleValue::Color>) {
          std::string out = fmt::format("#{:02X}{:02X}{:02X}", v.rgba.r, v.rgba.g, v.rgba.b);
          // Alpha is written only when it is not 255: 255, 136, 0 gives "#FF8800" when opaque and
          // "#FF880080" with alpha 128.
          if (v.rgba.a != 255) out += fmt::format("{:02X}", v.rgba.a);
          return out;
        } else if constexpr (std::is_same_v<V, StyleValue::Length>) {
          return display_f32(v.value) + std::string(UNITS.at(static_cast<std::size_t>(v.unit)));
        } else if constexpr (std::is_same_v<V, StyleValue::Keyword>) {
          return v.text;
        } else if constexpr (std::is_same_v<V, StyleValue::Number>) {
          return display_f32(v.value);
        } else if constexpr (std::is_same_v<V, StyleValue::Var>) {
          // The stored name may or may not carry its dashes; dropping them first makes "--bg" and
          // "bg" both print as "var(--bg)".
          const std::string_view name = std::string_view(v.name).starts_with("--") ? std::string_view(v.name).substr(2)
                                                                                   : std::string_view(v.name);
          return fmt::format("var(--{})", name);
        } else if constexpr (std::is_same_v<V, StyleValue::List>) {
          std::string out;
          for (std::size_t i = 0; i < v.items.size(); ++i) {
            if (i > 0) out += ", ";
            // A nested list is joined with the same separator, so its nesting does not show in the
            // text.
            out += format_style_value(v.items[i]);
          }
          return out;
        } else if constexpr (std::is_same_v<V, StyleValue::Gradient>) {
          return gradient_text(v.gradient);
        } else if constexpr (std::is_same_v<V, StyleValue::Inherit>) {
          return "inherit";
        } else if constexpr (std::is_same_v<V, StyleValue::Initial>) {
          return "initial";
        } else if constexpr (std::is_same_v<V, StyleValue::Unset>) {
          return "unset";
        } else {
          // Catches every alternative not tested above, so a new one would compile and print
          // "none" until it gets its own branch.
          return "none";
        }
      },
      value.kind);
}

Color style_value_color(const StyleValue& value) {
  if (value.get_if<StyleValue::Color>()) return colors::WARM;
  if (value.get_if<StyleValue::Length>() || value.get_if<StyleValue::Number>()) return colors::GREEN_GREY;
  if (value.get_if<StyleValue::Var>()) return colors::SELECTOR_BLUE;
  // A keyword whose text starts with a double quote shares the colour of colour values; other
  // keywords fall through to the light text colour.
  if (const auto* keyword = value.get_if<StyleValue::Keyword>(); keyword && keyword->text.starts_with('"')) {
    return colors::WARM;
  }
  return colors::TEXT_LIGHT;
}

}  // namespace qelt2::devtools
