/*
 * Turns the properties of a computed style into the typed fields that paint and layout read. One
 * table, `kProperties`, ties each property name to the step that writes its fields and to its
 * flags; the step list, the step bits and the inherited names are all derived from it at compile
 * time. The first application of a style runs its steps on blank fields and keeps the result, with
 * a mask of the steps, on the style. Applications then copy from that result, except for steps
 * that may unset a field, which run again on the target.
 */
#include "qelt2/zss/style_fields.h"

#include <array>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "qelt2/core/keyword_table.h"
#include "qelt2/core/log.h"
#include "qelt2/core/saturating.h"
#include "qelt2/zss/inherited_properties.h"

namespace qelt2::zss {

namespace {

constexpr std::string_view kLogTarget = "qelt2::zss::fields";

// There is no entry for normal blending: "normal", like any text not listed, unsets the field, and
// unset means normal.
constexpr KeywordOf<BlendMode> kBlendModes[] = {
    {"multiply", BlendMode::Multiply},       {"screen", BlendMode::Screen},
    {"overlay", BlendMode::Overlay},         {"darken", BlendMode::Darken},
    {"lighten", BlendMode::Lighten},         {"color-dodge", BlendMode::ColorDodge},
    {"color-burn", BlendMode::ColorBurn},    {"soft-light", BlendMode::SoftLight},
    {"hard-light", BlendMode::HardLight},    {"difference", BlendMode::Difference},
    {"exclusion", BlendMode::Exclusion},
};
// "none" is an entry of its own, so it sets the field to `None`, whereas an unlisted text leaves
// the field unset.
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
  // An absent value leaves what an earlier style wrote, so styles applied one after another to the
  // same fields layer up.
  if (value) field = std::move(value);
}

// A text that yields effects replaces the list; one that yields none leaves it.
void set_effects(std::optional<std::vector<effects::Effect>>& field, std::optional<std::string_view> text) {
  if (!text) return;
  auto effects = effects::parse_effects(*text);
  if (!effects.empty()) field = std::move(effects);
}

// Computed colours are sRGB bytes, while the fields hold linear light.
std::optional<Color> linear(std::optional<Rgba8> color) {
  return color ? std::optional(srgb_to_linear(*color)) : std::nullopt;
}

// For colour properties read by name. A missing property and a value of another kind, such as a
// keyword, both give nothing, so the field stays as it was.
std::optional<Color> color_value(const ComputedStyle& style, std::string_view name) {
  const StyleValue* value = style.get(name);
  const auto* color = value ? value->get_if<StyleValue::Color>() : nullptr;
  return color ? std::optional(srgb_to_linear(color->rgba)) : std::nullopt;
}

// Out-of-range numbers are pulled in, not dropped: 1.5 gives 1.
std::optional<float> unit_interval(std::optional<float> value) {
  return value ? std::optional(clamp_safe(*value, 0.0f, 1.0f)) : std::nullopt;
}

// A gradient wins over a plain colour. Whichever is written unsets the other, so the fields never
// keep a colour from one style beside a gradient from another; a style with neither leaves both
// alone.
void apply_background(StyleFields& f, const ComputedStyle& style) {
  if (const Gradient* gradient = style.background_gradient()) {
    f.background_gradient = *gradient;
    f.background.reset();
  } else if (const auto color = style.background()) {
    f.background = srgb_to_linear(*color);
    f.background_gradient.reset();
  }
}

// The sides are read in the order `border_widths` stores them: left, top, right, bottom. Sides the
// style lacks count as 0 once at least one is present: a lone left width of 2 gives {2, 0, 0, 0}
// and does not write `border_width`, which needs four present and equal sides.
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
  // With no side present the fields are left alone instead of being set to four zeros.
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
// The two ways to run one group of fields. `apply` reads the style itself; `copy` repeats the
// effect from fields that `apply` has already filled, without reading the style's values again.
// For a target with any earlier content both must leave the same result.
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
  // With neither set the step wrote nothing, so the target keeps its pair. Otherwise both are
  // assigned, including the unset one, which clears what an earlier style left there; copying only
  // set fields would leave a colour and a gradient side by side.
  if (applied.*A || applied.*B) {
    f.*A = applied.*A;
    f.*B = applied.*B;
  }
}

using F = StyleFields;

// One step per field or group of fields; a step runs only when the style holds one of the
// properties it writes, once however many of them it holds.
constexpr Step kBackground{apply_background, copy_pair<&F::background_gradient, &F::background>};
// The pattern for most steps below: a lambda without captures, which converts to the plain
// function pointer in `Step`, paired with a copy that names the same fields. A field written by
// the lambda but left out of the copy would be lost, since targets receive it only through the
// copy.
constexpr Step kColor{[](F& f, const ComputedStyle& s) { set_if(f.color, linear(s.color())); }, copy_set<&F::color>};
constexpr Step kBorderColor{[](F& f, const ComputedStyle& s) { set_if(f.border_color, linear(s.border_color())); },
                            copy_set<&F::border_color>};
constexpr Step kAccentColor{[](F& f, const ComputedStyle& s) { set_if(f.accent_color, linear(s.accent_color())); },
                            copy_set<&F::accent_color>};
// The four corner properties share this step, because one accessor yields all corners together.
constexpr Step kRadii{[](F& f, const ComputedStyle& s) { set_if(f.corner_radii, s.border_radius()); },
                      copy_set<&F::corner_radii>};
// The fields are copied one by one, not as a pair: with uneven sides only `border_widths` was
// written, and `border_width` in the target must be left alone, just as `apply_border_widths`
// leaves it.
constexpr Step kBorderWidths{apply_border_widths, copy_set<&F::border_widths, &F::border_width>};
constexpr Step kWidth{[](F& f, const ComputedStyle& s) { set_if(f.width, s.width()); }, copy_set<&F::width>};
constexpr Step kHeight{[](F& f, const ComputedStyle& s) { set_if(f.height, s.height()); }, copy_set<&F::height>};
constexpr Step kMinWidth{[](F& f, const ComputedStyle& s) { set_if(f.min_width, s.min_width()); },
                         copy_set<&F::min_width>};
constexpr Step kMaxWidth{[](F& f, const ComputedStyle& s) { set_if(f.max_width, s.max_width()); },
                         copy_set<&F::max_width>};
constexpr Step kMinHeight{[](F& f, const ComputedStyle& s) { set_if(f.min_height, s.min_height()); },
                          copy_set<&F::min_height>};
constexpr Step kMaxHeight{[](F& f, const ComputedStyle& s) { set_if(f.max_height, s.max_height()); },
                          copy_set<&F::max_height>};
constexpr Step kFontSize{[](F& f, const ComputedStyle& s) { set_if(f.font_size, s.number_or_px("font-size")); },
                         copy_set<&F::font_size>};
constexpr Step kFontWeight{[](F& f, const ComputedStyle& s) { set_if(f.font_weight, s.font_weight()); },
                           copy_set<&F::font_weight>};
// The field holds its own string, so it does not depend on the style's text.
constexpr Step kFontFamily{[](F& f, const ComputedStyle& s) {
                             if (const auto family = s.font_family()) f.font_family = std::string(*family);
                           },
                           copy_set<&F::font_family>};
constexpr Step kIconSize{[](F& f, const ComputedStyle& s) { set_if(f.icon_size, s.number_or_px("icon-size")); },
                         copy_set<&F::icon_size>};
constexpr Step kOpacity{[](F& f, const ComputedStyle& s) { set_if(f.opacity, s.opacity()); }, copy_set<&F::opacity>};
constexpr Step kCursor{[](F& f, const ComputedStyle& s) { set_if(f.cursor, s.cursor()); }, copy_set<&F::cursor>};
constexpr Step kBoxShadow{[](F& f, const ComputedStyle& s) { set_if(f.box_shadow, s.box_shadow()); },
                          copy_set<&F::box_shadow>};
constexpr Step kOverflow{[](F& f, const ComputedStyle& s) { set_if(f.overflow, s.overflow()); },
                         copy_set<&F::overflow>};
constexpr Step kFilter{[](F& f, const ComputedStyle& s) { set_effects(f.filter, s.keyword("filter")); },
                       copy_set<&F::filter>};
constexpr Step kBackdropFilter{
    [](F& f, const ComputedStyle& s) { set_effects(f.backdrop_filter, s.keyword("backdrop-filter")); },
    copy_set<&F::backdrop_filter>};
constexpr Step kOutlineWidth{
    [](F& f, const ComputedStyle& s) { set_if(f.outline_width, s.number_or_px("outline-width")); },
    copy_set<&F::outline_width>};
constexpr Step kOutlineColor{[](F& f, const ComputedStyle& s) { set_if(f.outline_color, color_value(s, "outline-color")); },
                             copy_set<&F::outline_color>};
constexpr Step kOutlineOffset{
    [](F& f, const ComputedStyle& s) { set_if(f.outline_offset, s.number_or_px("outline-offset")); },
    copy_set<&F::outline_offset>};
constexpr Step kGutterColor{[](F& f, const ComputedStyle& s) { set_if(f.gutter_color, color_value(s, "gutter-color")); },
                            copy_set<&F::gutter_color>};
// Split at commas outside parentheses, so an rgba() colour stays whole.
constexpr Step kGlow{[](F& f, const ComputedStyle& s) {
                       if (const auto text = s.keyword("glow")) set_if(f.glow, Shadow::parse_list(*text));
                     },
                     copy_set<&F::glow>};
constexpr Step kColorTint{[](F& f, const ComputedStyle& s) { set_if(f.color_tint, color_value(s, "color-tint")); },
                          copy_set<&F::color_tint>};
constexpr Step kNoise{[](F& f, const ComputedStyle& s) { set_if(f.noise, unit_interval(s.number_or_px("noise"))); },
                      copy_set<&F::noise>};
constexpr Step kVignette{
    [](F& f, const ComputedStyle& s) { set_if(f.vignette, unit_interval(s.number_or_px("vignette"))); },
    copy_set<&F::vignette>};
// No copy function, because in the kept fields an unset value could mean either that the step
// cleared the field or that it left it alone. Only running the step on the target tells the two
// apart: "normal" must clear a "multiply" set by an earlier style.
constexpr Step kBlendMode{
    [](F& f, const ComputedStyle& s) { apply_keyword(f.mix_blend_mode, kBlendModes, s.keyword("mix-blend-mode")); },
    nullptr};
constexpr Step kTextAlign{[](F& f, const ComputedStyle& s) { set_if(f.text_align, s.text_align()); },
                          copy_set<&F::text_align>};
constexpr Step kTextDecoration{[](F& f, const ComputedStyle& s) { set_if(f.text_decoration, s.text_decoration()); },
                               copy_set<&F::text_decoration>};
constexpr Step kLetterSpacing{
    [](F& f, const ComputedStyle& s) { set_if(f.letter_spacing, s.number_or_px("letter-spacing")); },
    copy_set<&F::letter_spacing>};
constexpr Step kTextTransform{
    [](F& f, const ComputedStyle& s) { apply_keyword(f.text_transform, kTextTransforms, s.keyword("text-transform")); },
    nullptr};
// The parse result is assigned unchecked, so a text that yields no shadow clears the field; this
// step too has to run again on each target.
constexpr Step kTextShadow{[](F& f, const ComputedStyle& s) {
                             if (const auto text = s.keyword("text-shadow")) f.text_shadow = parse_text_shadow(*text);
                           },
                           nullptr};
constexpr Step kGap{[](F& f, const ComputedStyle& s) { set_if(f.gap, s.number_or_px("gap")); }, copy_set<&F::gap>};
constexpr Step kFlexGrow{[](F& f, const ComputedStyle& s) { set_if(f.flex_grow, s.flex_grow()); },
                         copy_set<&F::flex_grow>};
constexpr Step kAnimationName{[](F& f, const ComputedStyle& s) {
                                if (const auto name = s.animation_name()) f.animation_name = std::string(*name);
                              },
                              copy_set<&F::animation_name>};

// What a property name means: the step that writes its fields (none where widgets or the
// engine read it themselves), whether children inherit it, and whether a sheet may declare it.
struct Property {
  std::string_view name;
  // Null for a name that no step here reads; it then adds no bit to the step mask.
  const Step* step = nullptr;
  bool inherited = false;
  // False keeps the entry usable here while `is_known_property` denies the name:
  // "background-gradient" still runs its step and "line-height" is still inherited, yet both are
  // reported when a style holds them.
  bool known = true;
};

constexpr bool kInherits = true;

// Names must be unique, since `name_table` keeps the first entry of a name. Properties that feed
// the same fields point to the same step. The order of the rows fixes the order in which steps run
// and the bit each one gets, so moving a row may renumber the bits; nothing else has to be edited,
// because they are derived from this table.
constexpr Property kProperties[] = {
    {"background", &kBackground}, {"background-color", &kBackground},
    {"background-gradient", &kBackground, false, false},
    {"color", &kColor, kInherits}, {"border-color", &kBorderColor}, {"accent-color", &kAccentColor},
    {"border-radius"}, {"border-top-left-radius", &kRadii}, {"border-top-right-radius", &kRadii},
    {"border-bottom-right-radius", &kRadii}, {"border-bottom-left-radius", &kRadii},
    {"border-width"}, {"border"},
    {"border-left-width", &kBorderWidths}, {"border-top-width", &kBorderWidths},
    {"border-right-width", &kBorderWidths}, {"border-bottom-width", &kBorderWidths},
    {"border-left-color"}, {"border-top-color"}, {"border-right-color"}, {"border-bottom-color"},
    {"width", &kWidth}, {"height", &kHeight}, {"min-width", &kMinWidth}, {"max-width", &kMaxWidth},
    {"min-height", &kMinHeight}, {"max-height", &kMaxHeight},
    {"padding"}, {"padding-left"}, {"padding-right"}, {"padding-top"}, {"padding-bottom"},
    {"margin"}, {"margin-left"}, {"margin-top"}, {"margin-right"}, {"margin-bottom"},
    {"font-size", &kFontSize, kInherits}, {"font-weight", &kFontWeight, kInherits},
    {"font-family", &kFontFamily, kInherits}, {"line-height", nullptr, kInherits, false},
    {"icon-size", &kIconSize}, {"opacity", &kOpacity}, {"cursor", &kCursor, kInherits},
    {"box-shadow", &kBoxShadow}, {"overflow", &kOverflow},
    {"text-align", &kTextAlign, kInherits}, {"text-vertical-align", &kTextAlign, kInherits},
    {"text-decoration", &kTextDecoration, kInherits}, {"letter-spacing", &kLetterSpacing, kInherits},
    {"text-transform", &kTextTransform, kInherits}, {"text-shadow", &kTextShadow, kInherits},
    {"text-overflow"}, {"line-clamp"}, {"gap", &kGap},
    {"transition"}, {"transition-property"}, {"transition-duration"}, {"transition-timing-function"},
    {"animation"}, {"animation-name", &kAnimationName}, {"animation-duration"}, {"animation-timing-function"},
    {"animation-iteration-count"}, {"animation-delay"}, {"animation-direction"}, {"animation-fill-mode"},
    {"animation-play-state"},
    {"filter", &kFilter}, {"backdrop-filter", &kBackdropFilter}, {"mix-blend-mode", &kBlendMode},
    {"outline"}, {"outline-width", &kOutlineWidth}, {"outline-color", &kOutlineColor},
    {"outline-offset", &kOutlineOffset}, {"gutter-color", &kGutterColor}, {"glow", &kGlow},
    {"color-tint", &kColorTint}, {"noise", &kNoise}, {"vignette", &kVignette}, {"flex-grow", &kFlexGrow},
    {"grid-color"}, {"axis-color"}, {"axis-font-size"}, {"title-font-size"}, {"legend-font-size"},
    {"tooltip-background"}, {"tooltip-border-color"}, {"label-color"}, {"label-font-size"}, {"value-font-size"},
    {"track-color"}, {"needle-color"}, {"point-size"}, {"segment-padding"}, {"scrollbar-width"},
    {"header-bg"}, {"header-color"}, {"header-font-size"}, {"header-padding"}, {"row-hover-bg"},
    {"row-selected-bg"}, {"row-striped-bg"}, {"row-padding"}, {"cell-font-size"}, {"cell-padding"},
    {"grid-alpha"},
};

// The distinct steps in the order of their first property: the order they run in.
constexpr std::size_t kStepCount = [] {
  std::size_t count = 0;
  for (std::size_t i = 0; i < std::size(kProperties); ++i) {
    bool first = kProperties[i].step != nullptr;
    // A row counts only when no earlier row has the same step: "background" and "background-color"
    // share one and add 1 together.
    for (std::size_t j = 0; j < i && first; ++j) first = kProperties[j].step != kProperties[i].step;
    if (first) ++count;
  }
  return count;
}();
// The steps that ran are kept in a 64-bit mask, one bit for each.
static_assert(kStepCount <= 64);

constexpr std::array<const Step*, kStepCount> kSteps = [] {
  std::array<const Step*, kStepCount> steps{};
  std::size_t count = 0;
  for (const Property& property : kProperties) {
    if (!property.step) continue;
    bool seen = false;
    for (std::size_t j = 0; j < count; ++j) seen = seen || steps[j] == property.step;
    // Keeps the first appearance of each step, the same rule `kStepCount` uses, so the array is
    // filled exactly with no null left at its end.
    if (!seen) steps[count++] = property.step;
  }
  return steps;
}();

// A step's bit is its position in `kSteps`: `kBackground` is at 0 and gives 1, `kColor` at 1 gives
// 2. A null step matches no entry and gives 0, so callers can add the result to a mask without
// checking for it.
constexpr std::uint64_t step_bit(const Step* step) {
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    if (kSteps[i] == step) return std::uint64_t{1} << i;
  }
  return 0;
}

// Counted in a pass of its own because the array below needs its size as a constant before it can
// be filled.
constexpr std::size_t kInheritedCount = [] {
  std::size_t count = 0;
  for (const Property& property : kProperties) count += property.inherited ? 1 : 0;
  return count;
}();

constexpr std::array<std::string_view, kInheritedCount> kInherited = [] {
  std::array<std::string_view, kInheritedCount> names{};
  std::size_t count = 0;
  for (const Property& property : kProperties) {
    if (property.inherited) names[count++] = property.name;
  }
  return names;
}();

// Built on the first call, which the language makes safe between threads for a local static. The
// keys and the pointers refer to `kProperties`, which lives as long as the program, so nothing is
// copied.
const std::unordered_map<std::string_view, const Property*>& name_table() {
  static const auto table = [] {
    std::unordered_map<std::string_view, const Property*> names;
    for (const Property& property : kProperties) names.emplace(property.name, &property);
    return names;
  }();
  return table;
}

void warn_unknown_property(const std::string& name) {
  static std::mutex mutex;
  static auto* warned = new std::unordered_set<std::string>();  // outlives detached threads
  bool first;
  {
    // The lock covers only the insertion. The message is written after it is released, so a slow
    // log does not hold up other threads.
    std::lock_guard lock(mutex);
    // `second` is true only for a name not seen before, which picks a single caller to report it
    // even when several threads meet the name at once.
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
    // Collects bits first and runs nothing yet: a style with four border widths sets the same bit
    // four times, and the step runs once.
    if (it != names.end()) steps |= step_bit(it->second->step);
    // Apart from the check on the step: a name in the table but not known is reported and still
    // applied. Custom properties are variables a sheet may name freely, so they are passed over.
    if ((it == names.end() || !it->second->known) && !name.starts_with("--")) warn_unknown_property(name);
  }
  // The padding sides are always written: an absent side unsets its field.
  f.padding_left = style.number_or_px("padding-left");
  f.padding_right = style.number_or_px("padding-right");
  f.padding_top = style.number_or_px("padding-top");
  f.padding_bottom = style.number_or_px("padding-bottom");
  // Steps run in table order, whatever order the style lists its properties in, so the outcome
  // does not depend on that order.
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    if (steps & (std::uint64_t{1} << i)) kSteps[i]->apply(f, style);
  }
  return steps;
}

}  // namespace

// Stricter than being in the table: "background-gradient" has an entry but gives false. Custom
// properties give false as well.
bool is_known_property(std::string_view name) {
  const auto& names = name_table();
  const auto it = names.find(name);
  return it != names.end() && it->second->known;
}

// Does not ask whether the name is known, so "line-height" counts as inherited.
bool is_inherited_property(std::string_view name) {
  const auto& names = name_table();
  const auto it = names.find(name);
  return it != names.end() && it->second->inherited;
}

// The span covers a constant array with static storage, so callers may keep it. The names come in
// table order.
std::span<const std::string_view> inherited_properties() { return kInherited; }

// Moves the survivors into blank fields and then takes those over whole. A field added to the
// struct is therefore reset without any change here, while one that should survive must be moved
// across as these are.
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
  // Needed beside the fields: it records which steps ran, including those whose result in the
  // fields is unset.
  std::uint64_t steps = 0;

  // Made on the style's first application and shared by its copies.
  static const AppliedFields& of(const ComputedStyle& style) {
    // A result already present is taken as matching the style; it is made only while the pointer
    // is null, and the style's values are not compared with it.
    if (!style.applied_fields_) {
      auto applied = std::make_shared<AppliedFields>();
      applied->steps = apply_steps(applied->fields, style);
      // Stored only once it is complete, so the style never points to half-filled fields. The
      // pointer belongs to the style, and the returned reference relies on the style keeping it.
      style.applied_fields_ = std::move(applied);
    }
    return *style.applied_fields_;
  }
};

// Layers the style over what the fields already hold, apart from the padding, which is replaced as
// a whole: a style with only a left padding of 4, applied over fields with a top padding of 8 and
// a colour, unsets the top padding and keeps the colour.
void apply_zss_fields(StyleFields& f, const ComputedStyle& style) {
  const AppliedFields& applied = AppliedFields::of(style);
  f.padding_left = applied.fields.padding_left;
  f.padding_right = applied.fields.padding_right;
  f.padding_top = applied.fields.padding_top;
  f.padding_bottom = applied.fields.padding_bottom;
  // Bit i means `kSteps[i]`, the numbering `apply_steps` used, so the steps take effect here in
  // the same order as there.
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    if (!(applied.steps & (std::uint64_t{1} << i))) continue;
    if (kSteps[i]->copy) {
      kSteps[i]->copy(f, applied.fields);
    } else {
      // Reads the style again and writes straight to the target, so that clearing a field reaches
      // it.
      kSteps[i]->apply(f, style);
    }
  }
}

}  // namespace qelt2::zss
