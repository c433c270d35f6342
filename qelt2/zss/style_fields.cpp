#include "qelt2/zss/style_fields.h"

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

#include "qelt2/core/keyword_table.h"
#include "qelt2/core/log.h"
#include "qelt2/core/saturating.h"

namespace qelt2::zss {

namespace {

constexpr std::string_view kLogTarget = "qelt2::zss::fields";

constexpr std::string_view kKnownProperties[] = {
    "background", "background-color", "color", "border-color", "accent-color", "border-radius", "border-width",
    "border", "border-left-width", "border-top-width", "border-right-width", "border-bottom-width",
    "border-left-color", "border-top-color", "border-right-color", "border-bottom-color",
    "border-top-left-radius", "border-top-right-radius", "border-bottom-right-radius", "border-bottom-left-radius",
    "width", "height", "min-width", "max-width", "min-height", "max-height", "padding", "padding-left",
    "padding-right", "padding-top", "padding-bottom", "margin", "margin-left", "margin-top", "margin-right",
    "margin-bottom", "font-size", "font-weight", "font-family", "icon-size", "opacity", "cursor", "box-shadow",
    "overflow", "text-align", "text-vertical-align", "text-decoration", "letter-spacing", "text-transform",
    "text-shadow", "text-overflow", "line-clamp", "gap", "transition", "transition-property", "transition-duration",
    "transition-timing-function", "animation", "animation-name", "animation-duration", "animation-timing-function",
    "animation-iteration-count", "animation-delay", "animation-direction", "animation-fill-mode",
    "animation-play-state", "filter", "backdrop-filter", "mix-blend-mode", "outline", "outline-width",
    "outline-color", "outline-offset", "gutter-color", "glow", "color-tint", "noise", "vignette", "flex-grow",
    "grid-color", "axis-color", "axis-font-size", "title-font-size", "legend-font-size", "tooltip-background",
    "tooltip-border-color", "label-color", "label-font-size", "value-font-size", "track-color", "needle-color",
    "point-size", "segment-padding", "scrollbar-width", "header-bg", "header-color", "header-font-size",
    "header-padding", "row-hover-bg", "row-selected-bg", "row-striped-bg", "row-padding", "cell-font-size",
    "cell-padding", "grid-alpha",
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
  if (text) field = lookup_keyword(table, *text);
}

template <class T>
void set_if(std::optional<T>& field, std::optional<T> value) {
  if (value) field = std::move(value);
}

// A text that yields effects replaces the list; one that yields none leaves it.
void set_effects(std::optional<std::vector<effects::Effect>>& field, std::optional<std::string_view> text) {
  if (!text) return;
  auto effects = effects::parse_effects(*text);
  if (!effects.empty()) field = std::move(effects);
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

using Apply = void (*)(StyleFields&, const ComputedStyle&);
// Writes what the step wrote into fresh fields; null where a step may unset its field, so it
// is run again instead.
using Copy = void (*)(StyleFields&, const StyleFields&);
struct Step {
  Apply apply;
  Copy copy;
};

// Set fields only: the step leaves a field it does not set.
template <auto... Members>
void copy_set(StyleFields& f, const StyleFields& applied) {
  ((applied.*Members ? void(f.*Members = applied.*Members) : void()), ...);
}

// Both fields written together, one of them unset, when either is set.
template <auto A, auto B>
void copy_pair(StyleFields& f, const StyleFields& applied) {
  if (applied.*A || applied.*B) {
    f.*A = applied.*A;
    f.*B = applied.*B;
  }
}

using F = StyleFields;

// One step per field or group of fields, in the order they are applied; a step runs only when
// the style holds one of its property names.
constexpr Step kSteps[] = {
    {apply_background, copy_pair<&F::background_gradient, &F::background>},
    {[](F& f, const ComputedStyle& s) { set_if(f.color, linear(s.color())); }, copy_set<&F::color>},
    {[](F& f, const ComputedStyle& s) { set_if(f.border_color, linear(s.border_color())); }, copy_set<&F::border_color>},
    {[](F& f, const ComputedStyle& s) { set_if(f.accent_color, linear(s.accent_color())); }, copy_set<&F::accent_color>},
    {[](F& f, const ComputedStyle& s) { set_if(f.corner_radii, s.border_radius()); }, copy_set<&F::corner_radii>},
    {apply_border_widths, copy_set<&F::border_widths, &F::border_width>},
    {[](F& f, const ComputedStyle& s) { set_if(f.width, s.width()); }, copy_set<&F::width>},
    {[](F& f, const ComputedStyle& s) { set_if(f.height, s.height()); }, copy_set<&F::height>},
    {[](F& f, const ComputedStyle& s) { set_if(f.min_width, s.min_width()); }, copy_set<&F::min_width>},
    {[](F& f, const ComputedStyle& s) { set_if(f.max_width, s.max_width()); }, copy_set<&F::max_width>},
    {[](F& f, const ComputedStyle& s) { set_if(f.min_height, s.min_height()); }, copy_set<&F::min_height>},
    {[](F& f, const ComputedStyle& s) { set_if(f.max_height, s.max_height()); }, copy_set<&F::max_height>},
    {[](F& f, const ComputedStyle& s) { set_if(f.font_size, s.number_or_px("font-size")); }, copy_set<&F::font_size>},
    {[](F& f, const ComputedStyle& s) { set_if(f.font_weight, s.font_weight()); }, copy_set<&F::font_weight>},
    {[](F& f, const ComputedStyle& s) {
       if (const auto family = s.font_family()) f.font_family = std::string(*family);
     },
     copy_set<&F::font_family>},
    {[](F& f, const ComputedStyle& s) { set_if(f.icon_size, s.number_or_px("icon-size")); }, copy_set<&F::icon_size>},
    {[](F& f, const ComputedStyle& s) { set_if(f.opacity, s.opacity()); }, copy_set<&F::opacity>},
    {[](F& f, const ComputedStyle& s) { set_if(f.cursor, s.cursor()); }, copy_set<&F::cursor>},
    {[](F& f, const ComputedStyle& s) { set_if(f.box_shadow, s.box_shadow()); }, copy_set<&F::box_shadow>},
    {[](F& f, const ComputedStyle& s) { set_if(f.overflow, s.overflow()); }, copy_set<&F::overflow>},
    {[](F& f, const ComputedStyle& s) { set_effects(f.filter, s.keyword("filter")); }, copy_set<&F::filter>},
    {[](F& f, const ComputedStyle& s) { set_effects(f.backdrop_filter, s.keyword("backdrop-filter")); },
     copy_set<&F::backdrop_filter>},
    {[](F& f, const ComputedStyle& s) { set_if(f.outline_width, s.number_or_px("outline-width")); },
     copy_set<&F::outline_width>},
    {[](F& f, const ComputedStyle& s) { set_if(f.outline_color, color_value(s, "outline-color")); },
     copy_set<&F::outline_color>},
    {[](F& f, const ComputedStyle& s) { set_if(f.outline_offset, s.number_or_px("outline-offset")); },
     copy_set<&F::outline_offset>},
    {[](F& f, const ComputedStyle& s) { set_if(f.gutter_color, color_value(s, "gutter-color")); },
     copy_set<&F::gutter_color>},
    // Split at commas outside parentheses, so an rgba() colour stays whole.
    {[](F& f, const ComputedStyle& s) {
       if (const auto text = s.keyword("glow")) set_if(f.glow, Shadow::parse_list(*text));
     },
     copy_set<&F::glow>},
    {[](F& f, const ComputedStyle& s) { set_if(f.color_tint, color_value(s, "color-tint")); }, copy_set<&F::color_tint>},
    {[](F& f, const ComputedStyle& s) { set_if(f.noise, unit_interval(s.number_or_px("noise"))); }, copy_set<&F::noise>},
    {[](F& f, const ComputedStyle& s) { set_if(f.vignette, unit_interval(s.number_or_px("vignette"))); },
     copy_set<&F::vignette>},
    {[](F& f, const ComputedStyle& s) { apply_keyword(f.mix_blend_mode, kBlendModes, s.keyword("mix-blend-mode")); },
     nullptr},
    {[](F& f, const ComputedStyle& s) { set_if(f.text_align, s.text_align()); }, copy_set<&F::text_align>},
    {[](F& f, const ComputedStyle& s) { set_if(f.text_decoration, s.text_decoration()); },
     copy_set<&F::text_decoration>},
    {[](F& f, const ComputedStyle& s) { set_if(f.letter_spacing, s.number_or_px("letter-spacing")); },
     copy_set<&F::letter_spacing>},
    {[](F& f, const ComputedStyle& s) { apply_keyword(f.text_transform, kTextTransforms, s.keyword("text-transform")); },
     nullptr},
    {[](F& f, const ComputedStyle& s) {
       if (const auto text = s.keyword("text-shadow")) f.text_shadow = parse_text_shadow(*text);
     },
     nullptr},
    {[](F& f, const ComputedStyle& s) { set_if(f.gap, s.number_or_px("gap")); }, copy_set<&F::gap>},
    {[](F& f, const ComputedStyle& s) { set_if(f.flex_grow, s.flex_grow()); }, copy_set<&F::flex_grow>},
    {[](F& f, const ComputedStyle& s) {
       if (const auto name = s.animation_name()) f.animation_name = std::string(*name);
     },
     copy_set<&F::animation_name>},
};

// The property names each step reads, by step index.
constexpr std::pair<std::string_view, std::uint8_t> kStepNames[] = {
    {"background-gradient", 0}, {"background", 0}, {"background-color", 0}, {"color", 1}, {"border-color", 2},
    {"accent-color", 3}, {"border-top-left-radius", 4}, {"border-top-right-radius", 4},
    {"border-bottom-right-radius", 4}, {"border-bottom-left-radius", 4}, {"border-left-width", 5},
    {"border-top-width", 5}, {"border-right-width", 5}, {"border-bottom-width", 5}, {"width", 6}, {"height", 7},
    {"min-width", 8}, {"max-width", 9}, {"min-height", 10}, {"max-height", 11}, {"font-size", 12},
    {"font-weight", 13}, {"font-family", 14}, {"icon-size", 15}, {"opacity", 16}, {"cursor", 17},
    {"box-shadow", 18}, {"overflow", 19}, {"filter", 20}, {"backdrop-filter", 21}, {"outline-width", 22},
    {"outline-color", 23}, {"outline-offset", 24}, {"gutter-color", 25}, {"glow", 26}, {"color-tint", 27},
    {"noise", 28}, {"vignette", 29}, {"mix-blend-mode", 30}, {"text-align", 31}, {"text-vertical-align", 31},
    {"text-decoration", 32}, {"letter-spacing", 33}, {"text-transform", 34}, {"text-shadow", 35}, {"gap", 36},
    {"flex-grow", 37}, {"animation-name", 38},
};
static_assert(std::size(kSteps) <= 64);

// What a property name means here: the steps that read it and whether it is a known property.
struct NameInfo {
  std::uint64_t steps = 0;
  bool known = false;
};

const std::unordered_map<std::string_view, NameInfo>& name_table() {
  static const auto table = [] {
    std::unordered_map<std::string_view, NameInfo> names;
    for (std::string_view name : kKnownProperties) names[name].known = true;
    for (const auto& [name, step] : kStepNames) names[name].steps |= std::uint64_t{1} << step;
    return names;
  }();
  return table;
}

void warn_unknown_property(const std::string& name) {
  static std::mutex mutex;
  static auto* warned = new std::unordered_set<std::string>();  // outlives detached threads
  bool first;
  {
    std::lock_guard lock(mutex);
    first = warned->insert(name).second;
  }
  if (first) log::logger(kLogTarget).warn("[ZSS] Свойство '{}' не поддерживается и будет проигнорировано", name);
}

// Writes the fields the style sets and returns the steps that ran.
std::uint64_t apply_steps(StyleFields& f, const ComputedStyle& style) {
  const auto& names = name_table();
  std::uint64_t steps = 0;
  for (const auto& [name, value] : style.values()) {
    const auto it = names.find(name);
    if (it != names.end()) steps |= it->second.steps;
    if ((it == names.end() || !it->second.known) && !name.starts_with("--")) warn_unknown_property(name);
  }
  // The padding sides are always written: an absent side unsets its field.
  f.padding_left = style.number_or_px("padding-left");
  f.padding_right = style.number_or_px("padding-right");
  f.padding_top = style.number_or_px("padding-top");
  f.padding_bottom = style.number_or_px("padding-bottom");
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    if (steps & (std::uint64_t{1} << i)) kSteps[i].apply(f, style);
  }
  return steps;
}

}  // namespace

bool is_known_property(std::string_view name) {
  const auto& names = name_table();
  const auto it = names.find(name);
  return it != names.end() && it->second.known;
}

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

// The fields a style writes into fresh fields, and the steps that wrote them.
struct AppliedFields {
  StyleFields fields;
  std::uint64_t steps = 0;

  // Made on the style's first application and shared by its copies.
  static const AppliedFields& of(const ComputedStyle& style) {
    if (!style.applied_fields_) {
      auto applied = std::make_shared<AppliedFields>();
      applied->steps = apply_steps(applied->fields, style);
      style.applied_fields_ = std::move(applied);
    }
    return *style.applied_fields_;
  }
};

void apply_zss_fields(StyleFields& f, const ComputedStyle& style) {
  const AppliedFields& applied = AppliedFields::of(style);
  f.padding_left = applied.fields.padding_left;
  f.padding_right = applied.fields.padding_right;
  f.padding_top = applied.fields.padding_top;
  f.padding_bottom = applied.fields.padding_bottom;
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    if (!(applied.steps & (std::uint64_t{1} << i))) continue;
    if (kSteps[i].copy) {
      kSteps[i].copy(f, applied.fields);
    } else {
      kSteps[i].apply(f, style);
    }
  }
}

}  // namespace qelt2::zss
