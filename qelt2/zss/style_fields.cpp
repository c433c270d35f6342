#include "qelt2/zss/style_fields.h"

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

#include "qelt2/core/log.h"
#include "qelt2/core/saturating.h"

namespace qelt2::zss {

namespace {

constexpr std::string_view kLogTarget = "qelt2::zss::fields";

constexpr std::string_view kKnownProperties[] = {
    "background", "background-color", "color", "border-color", "accent-color", "border-radius", "border-width",
    "border", "border-left-width", "border-top-width", "border-right-width", "border-bottom-width",
    "border-top-left-radius", "border-top-right-radius", "border-bottom-right-radius", "border-bottom-left-radius",
    "width", "height", "min-width", "max-width", "min-height", "max-height", "padding", "padding-left",
    "padding-right", "padding-top", "padding-bottom", "margin", "margin-left", "margin-top", "margin-right",
    "margin-bottom", "font-size", "font-weight", "font-family", "icon-size", "opacity", "cursor", "box-shadow",
    "overflow", "text-align", "text-vertical-align", "text-decoration", "letter-spacing", "text-transform",
    "text-shadow", "line-clamp", "gap", "transition", "transition-property", "transition-duration",
    "transition-timing-function", "animation", "animation-name", "animation-duration", "animation-timing-function",
    "animation-iteration-count", "animation-delay", "animation-direction", "animation-fill-mode",
    "animation-play-state", "filter", "backdrop-filter", "mix-blend-mode", "outline", "outline-width",
    "outline-color", "outline-offset", "gutter-color", "glow", "color-tint", "noise", "vignette", "flex-grow",
    "grid-color", "axis-color", "axis-font-size", "title-font-size", "legend-font-size", "tooltip-background",
    "tooltip-border-color", "label-color", "label-font-size", "value-font-size", "track-color", "needle-color",
    "point-size",
};

template <class E>
struct KeywordOf {
  std::string_view text;
  E value;
};

constexpr KeywordOf<BlendMode> kBlendModes[] = {
    {"multiply", BlendMode::Multiply},       {"screen", BlendMode::Screen},
    {"overlay", BlendMode::Overlay},         {"darken", BlendMode::Darken},
    {"lighten", BlendMode::Lighten},         {"color-dodge", BlendMode::ColorDodge},
    {"color-burn", BlendMode::ColorBurn},    {"soft-light", BlendMode::SoftLight},
    {"hard-light", BlendMode::HardLight},    {"difference", BlendMode::Difference},
    {"exclusion", BlendMode::Exclusion},
};
constexpr KeywordOf<TextTransform> kTextTransforms[] = {{"none", TextTransform::None},
                                                        {"uppercase", TextTransform::Uppercase},
                                                        {"lowercase", TextTransform::Lowercase},
                                                        {"capitalize", TextTransform::Capitalize}};

// A keyword sets the named value or, for any other text, unsets the field; other kinds leave it.
template <class E, std::size_t N>
void apply_keyword(std::optional<E>& field, const KeywordOf<E> (&table)[N], std::optional<std::string_view> text) {
  if (!text) return;
  field.reset();
  for (const auto& entry : table) {
    if (entry.text == *text) field = entry.value;
  }
}

template <class T>
void set_if(std::optional<T>& field, std::optional<T> value) {
  if (value) field = std::move(value);
}

std::optional<Color> linear(std::optional<Rgba8> color) {
  return color ? std::optional(srgb_to_linear(*color)) : std::nullopt;
}

std::optional<Color> color_value(const ComputedStyle& style, std::string_view name) {
  const StyleValue* value = style.get(name);
  const auto* color = value ? value->get_if<StyleValue::Color>() : nullptr;
  return color ? std::optional(srgb_to_linear(color->rgba)) : std::nullopt;
}

std::optional<float> unit_interval(std::optional<float> value) {
  return value ? std::optional(clamp_safe(*value, 0.0f, 1.0f)) : std::nullopt;
}

void apply_background(StyleFields& f, const ComputedStyle& style) {
  if (const Gradient* gradient = style.background_gradient()) {
    f.background_gradient = *gradient;
    f.background.reset();
  } else if (const auto color = style.background()) {
    f.background = srgb_to_linear(*color);
    f.background_gradient.reset();
  }
}

void apply_border_widths(StyleFields& f, const ComputedStyle& style) {
  constexpr std::string_view kSides[] = {"border-left-width", "border-top-width", "border-right-width",
                                         "border-bottom-width"};
  std::array<float, 4> widths{};
  std::size_t present = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    if (const auto width = style.number_or_px(kSides[i])) {
      widths[i] = *width;
      ++present;
    }
  }
  if (present == 0) return;
  f.border_widths = widths;
  if (present == 4 && widths[0] == widths[1] && widths[1] == widths[2] && widths[2] == widths[3]) {
    f.border_width = widths[0];
  }
}

void apply_effect_lists(StyleFields& f, const ComputedStyle& style) {
  for (auto [name, field] : {std::pair{"filter", &f.filter}, std::pair{"backdrop-filter", &f.backdrop_filter}}) {
    const auto text = style.keyword(name);
    if (!text) continue;
    auto effects = effects::parse_effects(*text);
    if (!effects.empty()) *field = std::move(effects);
  }
  // Split at commas outside parentheses, so an rgba() colour stays whole.
  if (const auto text = style.keyword("glow")) set_if(f.glow, Shadow::parse_list(*text));
}

void apply_text(StyleFields& f, const ComputedStyle& style) {
  set_if(f.text_align, style.text_align());
  set_if(f.text_decoration, style.text_decoration());
  set_if(f.letter_spacing, style.number_or_px("letter-spacing"));
  apply_keyword(f.text_transform, kTextTransforms, style.keyword("text-transform"));
  if (const auto text = style.keyword("text-shadow")) f.text_shadow = parse_text_shadow(*text);
}

const std::unordered_set<std::string_view>& known_properties() {
  static const std::unordered_set<std::string_view> names(std::begin(kKnownProperties), std::end(kKnownProperties));
  return names;
}

void warn_unknown_properties(const ComputedStyle& style) {
  static std::mutex mutex;
  static auto* warned = new std::unordered_set<std::string>();  // outlives detached threads
  for (const auto& [name, value] : style.values()) {
    if (name.starts_with("--") || is_known_property(name)) continue;
    bool first;
    {
      std::lock_guard lock(mutex);
      first = warned->insert(name).second;
    }
    if (first) log::logger(kLogTarget).warn("[ZSS] Свойство '{}' не поддерживается и будет проигнорировано", name);
  }
}

}  // namespace

bool is_known_property(std::string_view name) { return known_properties().contains(name); }

void StyleFields::reset() {
  StyleFields fresh;
  fresh.transitions = std::move(transitions);
  fresh.base_style = std::move(base_style);
  fresh.hover_style = std::move(hover_style);
  fresh.pressed_style = std::move(pressed_style);
  fresh.focus_style = std::move(focus_style);
  fresh.selected_style = std::move(selected_style);
  *this = std::move(fresh);
}

void apply_zss_fields(StyleFields& f, const ComputedStyle& style) {
  apply_background(f, style);
  set_if(f.color, linear(style.color()));
  set_if(f.border_color, linear(style.border_color()));
  set_if(f.accent_color, linear(style.accent_color()));
  set_if(f.corner_radii, style.border_radius());
  apply_border_widths(f, style);
  set_if(f.width, style.width());
  set_if(f.height, style.height());
  set_if(f.min_width, style.min_width());
  set_if(f.max_width, style.max_width());
  set_if(f.min_height, style.min_height());
  set_if(f.max_height, style.max_height());
  f.padding_left = style.number_or_px("padding-left");
  f.padding_right = style.number_or_px("padding-right");
  f.padding_top = style.number_or_px("padding-top");
  f.padding_bottom = style.number_or_px("padding-bottom");
  set_if(f.font_size, style.number_or_px("font-size"));
  set_if(f.font_weight, style.font_weight());
  if (const auto family = style.font_family()) f.font_family = std::string(*family);
  set_if(f.icon_size, style.number_or_px("icon-size"));
  set_if(f.opacity, style.opacity());
  set_if(f.cursor, style.cursor());
  set_if(f.box_shadow, style.box_shadow());
  set_if(f.overflow, style.overflow());
  set_if(f.outline_width, style.number_or_px("outline-width"));
  set_if(f.outline_color, color_value(style, "outline-color"));
  set_if(f.outline_offset, style.number_or_px("outline-offset"));
  set_if(f.gutter_color, color_value(style, "gutter-color"));
  apply_effect_lists(f, style);
  set_if(f.color_tint, color_value(style, "color-tint"));
  set_if(f.noise, unit_interval(style.number_or_px("noise")));
  set_if(f.vignette, unit_interval(style.number_or_px("vignette")));
  apply_keyword(f.mix_blend_mode, kBlendModes, style.keyword("mix-blend-mode"));
  apply_text(f, style);
  set_if(f.gap, style.number_or_px("gap"));
  set_if(f.flex_grow, style.flex_grow());
  if (const auto name = style.animation_name()) f.animation_name = std::string(*name);
  warn_unknown_properties(style);
}

}  // namespace qelt2::zss
