/*
 * Turns a node's map of property names to values into typed readings such as colours, sizes,
 * keywords and durations. Getters look a name up with `get`, then pass the value through a small
 * converter that accepts certain value kinds and gives nullopt for the rest, so an unreadable
 * value looks the same as a missing one to most callers. Nothing a getter computes is stored; each
 * call reads the map again. Writes go through `insert` and `set`, which first drop the records
 * other steps derived from the old values.
 */
#include "qelt2/zss/computed_style.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/keyword_table.h"
#include "qelt2/core/number_parse.h"
#include "qelt2/core/saturating.h"
#include "qelt2/core/split.h"
#include "qelt2/zss/parser/utils.h"

namespace qelt2::zss {

namespace {

// Absent text passes straight through as absent, so a getter can hand over the result of `keyword`
// without testing it first.
template <class E, std::size_t N>
std::optional<E> lookup(const KeywordOf<E> (&table)[N], std::optional<std::string_view> text) {
  return text ? lookup_keyword(table, *text) : std::nullopt;
}


constexpr KeywordOf<CursorIcon> kCursors[] = {
    {"auto", CursorIcon::Default},         {"default", CursorIcon::Default},
    {"pointer", CursorIcon::Pointer},      {"text", CursorIcon::Text},
    {"grab", CursorIcon::Grab},            {"grabbing", CursorIcon::Grabbing},
    {"move", CursorIcon::Move},            {"not-allowed", CursorIcon::NotAllowed},
    {"crosshair", CursorIcon::Crosshair},  {"col-resize", CursorIcon::ColResize},
    {"row-resize", CursorIcon::RowResize},
};
constexpr KeywordOf<TextDecoration> kDecorations[] = {
    {"none", TextDecoration::None}, {"underline", TextDecoration::Underline}, {"line-through", TextDecoration::LineThrough}};
constexpr KeywordOf<Overflow> kOverflows[] = {
    {"visible", Overflow::Visible}, {"hidden", Overflow::Hidden}, {"scroll", Overflow::Scroll}};
constexpr KeywordOf<TextAlign> kHorizontal[] = {
    {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
constexpr KeywordOf<TextVerticalAlign> kVertical[] = {
    {"top", TextVerticalAlign::Top}, {"center", TextVerticalAlign::Center}, {"bottom", TextVerticalAlign::Bottom}};
// "bolder" and "lighter" are fixed weights here, not steps relative to the parent's weight.
constexpr KeywordOf<std::uint16_t> kWeights[] = {
    {"bold", 700}, {"normal", 400}, {"bolder", 800}, {"lighter", 300}};

// Clamps to the 32-bit range and drops any fraction of a millisecond.
std::uint32_t to_ms(float value) { return saturating_cast<std::uint32_t>(value); }

std::optional<Rgba8> color_of(const StyleValue* value) {
  if (!value) return std::nullopt;
  if (const auto* color = value->get_if<StyleValue::Color>()) return color->rgba;
  return std::nullopt;
}

// A bare number counts as pixels, so a Number of 12 gives 12 Px. Lengths in units other than Px
// and Percent are absent, which keeps the promise `StyleSize` makes to its users.
std::optional<StyleSize> size_of(const StyleValue* value) {
  if (!value) return std::nullopt;
  if (const auto* number = value->get_if<StyleValue::Number>()) return StyleSize{number->value, LengthUnit::Px};
  const auto* length = value->get_if<StyleValue::Length>();
  if (length && (length->unit == LengthUnit::Px || length->unit == LengthUnit::Percent)) {
    return StyleSize{length->value, length->unit};
  }
  return std::nullopt;
}

// Numbers are already milliseconds: 200 means 200 ms, not seconds. Durations with a unit arrive as
// keyword text and are parsed on each call.
std::optional<std::uint32_t> duration_of(const StyleValue* value) {
  if (!value) return std::nullopt;
  if (const auto* number = value->get_if<StyleValue::Number>()) return to_ms(number->value);
  if (const auto* keyword = value->get_if<StyleValue::Keyword>()) return parse_duration_ms(keyword->text);
  return std::nullopt;
}

// Removes every leading and trailing `c`, not just one pair. The result is a view into the
// caller's text and lives only as long as that text does.
std::string_view strip_all(std::string_view text, char c) {
  while (text.starts_with(c)) text.remove_prefix(1);
  while (text.ends_with(c)) text.remove_suffix(1);
  return text;
}

}  // namespace

// The "ms" test must come before the "s" test, because "150ms" also ends in 's' and would
// otherwise be read as the seconds value "150m". Seconds are parsed as a float and scaled, so
// "1.5s" gives 1500, while the "ms" and bare forms go through the integer parser.
std::optional<std::uint32_t> parse_duration_ms(std::string_view text) {
  if (text.ends_with("ms")) {
    const auto ms = parse_int<std::uint32_t>(text.substr(0, text.size() - 2));
    return ms ? std::optional(*ms) : std::nullopt;
  }
  if (text.ends_with('s')) {
    while (text.ends_with('s')) text.remove_suffix(1);
    const auto seconds = parse_f32(text);
    return seconds ? std::optional(to_ms(*seconds * 1000.0f)) : std::nullopt;
  }
  const auto ms = parse_int<std::uint32_t>(text);
  return ms ? std::optional(*ms) : std::nullopt;
}

// The map's transparent hash and comparison let a string_view be looked up without building a
// string. The pointer aims into the map: adding other names leaves it valid, but writing the same
// name changes the value it shows.
const StyleValue* ComputedStyle::get(std::string_view name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

// Has to run on every change to `values_`, or the effect and field steps would go on reading the
// old style. Only this object's pointers are reset; copies that share the records keep them, and
// their own values have not changed.
void ComputedStyle::drop_derived() {
  effect_inputs_.reset();
  applied_fields_.reset();
}

// Returns the value that was replaced, or nullopt when the name is new.
std::optional<StyleValue> ComputedStyle::insert(std::string name, StyleValue value) {
  drop_derived();
  auto [it, inserted] = values_.try_emplace(std::move(name), std::move(value));
  if (inserted) return std::nullopt;
  // `try_emplace` leaves its arguments untouched when the key exists, so `value` still holds the
  // new value here. After the swap it holds the old one, which is returned.
  std::swap(it->second, value);
  return value;
}

// The derived records are dropped even when the new value equals the old one.
void ComputedStyle::set(std::string_view name, StyleValue value) {
  drop_derived();
  // Found first, so replacing a value makes no key.
  if (const auto it = values_.find(name); it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(name), std::move(value));
  }
}

ComputedStyle ComputedStyle::set_color(float r, float g, float b, float a) {
  const auto byte = [](float channel) { return saturating_cast<std::uint8_t>(channel * 255.0f); };
  ComputedStyle style;
  style.set("color", StyleValue::Color{{byte(r), byte(g), byte(b), byte(a)}});
  return style;
}

// The view points into the stored value, so it must not outlive the style or a later write to the
// same property.
std::optional<std::string_view> ComputedStyle::keyword(std::string_view name) const {
  const StyleValue* value = get(name);
  if (!value) return std::nullopt;
  if (const auto* keyword = value->get_if<StyleValue::Keyword>()) return std::string_view(keyword->text);
  return std::nullopt;
}

// A percentage is absent rather than converted, since the style does not hold the size it would be
// a share of.
std::optional<float> ComputedStyle::number_or_px(std::string_view name) const {
  const StyleValue* value = get(name);
  if (!value) return std::nullopt;
  if (const auto* number = value->get_if<StyleValue::Number>()) return number->value;
  const auto* length = value->get_if<StyleValue::Length>();
  if (length && length->unit == LengthUnit::Px) return length->value;
  return std::nullopt;
}

std::optional<Rgba8> ComputedStyle::color() const { return color_of(get("color")); }

std::optional<Rgba8> ComputedStyle::color_named(std::string_view name) const { return color_of(get(name)); }

// "background" wins by being present, not by being a colour. If it holds a gradient, the result is
// absent and "background-color" is not consulted.
std::optional<Rgba8> ComputedStyle::background() const {
  const StyleValue* value = get("background");
  return color_of(value ? value : get("background-color"));
}

// The first of the three names that is present decides, whatever its kind: a plain colour in
// "background" gives nullptr even if "background-color" holds a gradient.
const Gradient* ComputedStyle::background_gradient() const {
  for (std::string_view name : {"background-gradient", "background", "background-color"}) {
    if (const StyleValue* value = get(name)) {
      const auto* gradient = value->get_if<StyleValue::Gradient>();
      return gradient ? &gradient->gradient : nullptr;
    }
  }
  return nullptr;
}

std::optional<Rgba8> ComputedStyle::accent_color() const { return color_of(get("accent-color")); }
std::optional<Rgba8> ComputedStyle::border_color() const { return color_of(get("border-color")); }
std::optional<StyleSize> ComputedStyle::width() const { return size_of(get("width")); }
std::optional<StyleSize> ComputedStyle::height() const { return size_of(get("height")); }
std::optional<StyleSize> ComputedStyle::min_width() const { return size_of(get("min-width")); }
std::optional<StyleSize> ComputedStyle::max_width() const { return size_of(get("max-width")); }
std::optional<StyleSize> ComputedStyle::min_height() const { return size_of(get("min-height")); }
std::optional<StyleSize> ComputedStyle::max_height() const { return size_of(get("max-height")); }

// Corners without a readable size stay at 0 px, so a lone top-left radius of 8 gives 8, 0, 0, 0.
// Absent only when no corner can be read.
std::optional<std::array<StyleSize, 4>> ComputedStyle::border_radius() const {
  constexpr std::string_view kCorners[] = {"border-top-left-radius", "border-top-right-radius",
                                           "border-bottom-right-radius", "border-bottom-left-radius"};
  std::array<StyleSize, 4> radii{};
  bool any = false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (const auto size = size_of(get(kCorners[i]))) {
      radii[i] = *size;
      any = true;
    }
  }
  return any ? std::optional(radii) : std::nullopt;
}

namespace {
// This order fixes the index of each edge in `margin_edges`. It starts at the left, unlike the CSS
// shorthand, which starts at the top.
constexpr std::string_view kMarginSides[] = {"margin-left", "margin-top", "margin-right", "margin-bottom"};
}  // namespace

// Tests presence alone, which separates a margin set to 0 from no margin at all. A side in percent
// also counts, though `margin_edges` reads it as 0.
bool ComputedStyle::margin() const {
  return std::any_of(std::begin(kMarginSides), std::end(kMarginSides), [&](std::string_view side) { return get(side); });
}

std::array<float, 4> ComputedStyle::margin_edges() const {
  std::array<float, 4> edges{};
  for (std::size_t i = 0; i < 4; ++i) edges[i] = number_or_px(kMarginSides[i]).value_or(0.0f);
  return edges;
}

float ComputedStyle::padding_top() const { return number_or_px("padding-top").value_or(0.0f); }
// Falls back to 16 when the size is unset and also when it is neither a number nor a px length.
float ComputedStyle::font_size() const { return number_or_px("font-size").value_or(16.0f); }

// Double quotes come off first, then single ones, and the result is still a view into the stored
// text.
std::optional<std::string_view> ComputedStyle::font_family() const {
  const auto text = keyword("font-family");
  if (!text) return std::nullopt;
  return strip_all(strip_all(*text, '"'), '\'');
}

// Tries a number, then a named weight, then digits held as text, so "bold" gives 700 and the text
// "600" gives 600. Numbers are clamped only to the 16-bit range.
std::optional<std::uint16_t> ComputedStyle::font_weight() const {
  const StyleValue* value = get("font-weight");
  if (!value) return std::nullopt;
  if (const auto* number = value->get_if<StyleValue::Number>()) return saturating_cast<std::uint16_t>(number->value);
  const auto* keyword = value->get_if<StyleValue::Keyword>();
  if (!keyword) return std::nullopt;
  if (const auto named = lookup(kWeights, std::string_view(keyword->text))) return named;
  const auto parsed = parse_int<std::uint16_t>(keyword->text);
  return parsed ? std::optional(*parsed) : std::nullopt;
}

// One axis is enough: the other takes its default, left or vertically centred. With "text-align"
// set to "right" alone, the result is right and centre.
std::optional<TextAlignment> ComputedStyle::text_align() const {
  const auto horizontal = lookup(kHorizontal, keyword("text-align"));
  const auto vertical = lookup(kVertical, keyword("text-vertical-align"));
  if (!horizontal && !vertical) return std::nullopt;
  return TextAlignment{horizontal.value_or(TextAlign::Left), vertical.value_or(TextVerticalAlign::Center)};
}

std::optional<TextDecoration> ComputedStyle::text_decoration() const {
  return lookup(kDecorations, keyword("text-decoration"));
}
std::optional<CursorIcon> ComputedStyle::cursor() const { return lookup(kCursors, keyword("cursor")); }
std::optional<Overflow> ComputedStyle::overflow() const { return lookup(kOverflows, keyword("overflow")); }

// Accepts a number or keyword text that parses as one, then clamps, so 1.5 gives 1. Other text is
// absent, which leaves the default to the caller.
std::optional<float> ComputedStyle::opacity() const {
  const StyleValue* value = get("opacity");
  if (!value) return std::nullopt;
  std::optional<float> number;
  if (const auto* n = value->get_if<StyleValue::Number>()) number = n->value;
  if (const auto* keyword = value->get_if<StyleValue::Keyword>()) {
    if (const auto parsed = parse_f32(keyword->text)) number = *parsed;
  }
  if (!number) return std::nullopt;
  return clamp_safe(*number, 0.0f, 1.0f);
}

// Negative factors become 0, and `fmax` also turns a NaN into 0. An unset property stays absent,
// so callers can tell it from an explicit 0.
std::optional<float> ComputedStyle::flex_grow() const {
  const auto grow = number_or_px("flex-grow");
  return grow ? std::optional(std::fmax(*grow, 0.0f)) : std::nullopt;
}

std::optional<std::vector<Shadow>> ComputedStyle::box_shadow() const {
  const auto text = keyword("box-shadow");
  return text ? Shadow::parse_list(*text) : std::nullopt;
}

std::optional<std::string_view> ComputedStyle::animation_name() const { return keyword("animation-name"); }
std::optional<std::string_view> ComputedStyle::animation_timing_function() const {
  return keyword("animation-timing-function");
}
std::optional<std::string_view> ComputedStyle::animation_iteration_count() const {
  return keyword("animation-iteration-count");
}
std::optional<std::string_view> ComputedStyle::animation_direction() const { return keyword("animation-direction"); }
std::optional<std::string_view> ComputedStyle::animation_fill_mode() const { return keyword("animation-fill-mode"); }
std::optional<std::string_view> ComputedStyle::animation_play_state() const {
  return keyword("animation-play-state");
}
std::optional<std::uint32_t> ComputedStyle::animation_duration() const { return duration_of(get("animation-duration")); }
std::optional<std::uint32_t> ComputedStyle::animation_delay() const { return duration_of(get("animation-delay")); }

namespace {

// Words of the "transition" shorthand are taken by position: in "opacity 0.3s ease", index 0 is
// the property, 1 the duration and 2 the timing function. An index past the last word is absent.
std::optional<std::string_view> shorthand_word(const ComputedStyle& style, std::size_t index) {
  const auto text = style.keyword("transition");
  if (!text) return std::nullopt;
  const auto words = split_whitespace(*text);
  if (index >= words.size()) return std::nullopt;
  return words[index];
}

}  // namespace

std::optional<std::string_view> ComputedStyle::transition_property() const {
  if (const auto longhand = keyword("transition-property")) return longhand;
  return shorthand_word(*this, 0);
}

// The longhand wins only if it reads as a duration; otherwise the second shorthand word is tried.
// With "opacity 0.3s ease" and no longhand, the result is 300.
std::optional<std::uint32_t> ComputedStyle::transition_duration() const {
  if (const auto longhand = duration_of(get("transition-duration"))) return longhand;
  const auto word = shorthand_word(*this, 1);
  return word ? parse_duration_ms(*word) : std::nullopt;
}

std::optional<std::string_view> ComputedStyle::transition_timing_function() const {
  if (const auto longhand = keyword("transition-timing-function")) return longhand;
  return shorthand_word(*this, 2);
}

}  // namespace qelt2::zss
