/*
 * Converts style values into interpolatable ones, blends two of them and compares them. Typed
 * colours, pixel lengths and numbers convert directly; keyword text is parsed by the kind of its
 * property. Whatever cannot be converted becomes the empty value, which `lerp` and `same` must
 * then cope with.
 */
#include "qelt2/zss/anim_value.h"

#include "qelt2/core/number_parse.h"
#include "qelt2/zss/anim_property.h"
#include "qelt2/zss/parser/color.h"
#include "qelt2/zss/parser/utils.h"

namespace qelt2::zss {

namespace {

// Removes every repetition, so `12pxpx` becomes `12`. The suffix must not be empty, or the loop
// would not end.
std::string_view strip_all(std::string_view text, std::string_view suffix) {
  while (text.ends_with(suffix)) text.remove_suffix(suffix.size());
  return text;
}

AnimValue from_keyword(std::string_view text, std::string_view property) {
  switch (anim_property_id(property)) {
    case AnimKind::Color:
      if (const auto color = parse_color(text)) return srgb_to_linear(*color);
      return {};
    case AnimKind::Scalar:
      // `px` goes first, then `%`; the unit is not kept, so `50%` and `50px` both give 50.
      if (const auto number = parse_finite_f32(strip_all(strip_all(text, "px"), "%"))) return AnimValue::Number{*number};
      return {};
    case AnimKind::Shadow:
      if (auto shadows = Shadow::parse_list(text)) return AnimValue::Shadows{std::move(*shadows)};
      return {};
    case AnimKind::Filter: {
      auto effects = effects::parse_effects(text);
      // An empty list counts as no value.
      if (effects.empty()) return {};
      return AnimValue::Filters{std::move(effects)};
    }
    case AnimKind::None: return {};
  }
  return {};
}

}  // namespace

AnimValue AnimValue::from_style_value(const StyleValue& value, std::string_view property) {
  if (const auto* color = value.get_if<StyleValue::Color>()) return srgb_to_linear(color->rgba);
  if (const auto* length = value.get_if<StyleValue::Length>()) {
    // Lengths in other units give no value here.
    return length->unit == LengthUnit::Px ? AnimValue(Number{length->value}) : AnimValue();
  }
  if (const auto* number = value.get_if<StyleValue::Number>()) return Number{number->value};
  if (const auto* keyword = value.get_if<StyleValue::Keyword>()) return from_keyword(keyword->text, property);
  return {};
}

// Numbers 10 and 20 at t 0.25 give 12.5. Two values of different kinds cannot be blended, so the
// result is `b` whatever t is.
AnimValue AnimValue::lerp(const AnimValue& a, const AnimValue& b, float t) {
  if (const auto* x = a.get_if<Number>(); x && b.get_if<Number>()) {
    return Number{x->value + (b.get_if<Number>()->value - x->value) * t};
  }
  if (const auto* x = a.get_if<Color>(); x && b.get_if<Color>()) return lerp_color(*x, *b.get_if<Color>(), t);
  if (const auto* x = a.get_if<Shadows>(); x && b.get_if<Shadows>()) {
    return Shadows{Shadow::lerp_list(x->list, b.get_if<Shadows>()->list, t)};
  }
  if (const auto* x = a.get_if<Filters>(); x && b.get_if<Filters>()) {
    return Filters{effects::Effect::lerp_list(x->list, b.get_if<Filters>()->list, t)};
  }
  return b;
}

// Filter lists have their own comparison. Two empty values are not the same.
bool AnimValue::same(const AnimValue& a, const AnimValue& b) {
  const auto* x = a.get_if<Filters>();
  const auto* y = b.get_if<Filters>();
  if (x && y) return effects::Effect::list_eq(x->list, y->list);
  return !a.is_none() && a == b;
}

}  // namespace qelt2::zss
