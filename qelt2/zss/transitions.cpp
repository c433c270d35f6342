/*
 * Turns a style's transition declarations into specs and moves properties from their shown to
 * their target values over time. from_style fills `specs`; update compares two visual styles and
 * starts, redirects or ends entries of `active`; tick ages those entries, and the current_
 * functions sample them. A property without a matching spec starts nothing, so the specs must be
 * in place before update runs. The samplers return nothing for a property that isn't running,
 * which leaves the resting value to the caller.
 */
#include "qelt2/zss/transitions.h"

#include <algorithm>
#include <unordered_set>

#include "qelt2/core/split.h"
#include "qelt2/zss/anim_property.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/parser/duration.h"
#include "qelt2/zss/parser/utils.h"

namespace qelt2::zss {

namespace {

bool is_comma(char c) { return c == ','; }
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads by position: property, duration, easing, delay. "color 300ms ease-in 100ms" gives 0.3 s,
// ease-in and 0.1 s. `words` must not be empty; missing words keep the spec's defaults, and an
// unreadable time falls back to the same default.
TransitionSpec spec_from_words(const std::vector<std::string_view>& words) {
  TransitionSpec spec{std::string(words[0])};
  if (words.size() > 1) spec.duration = parse_duration(words[1]).value_or(0.2f);
  if (words.size() > 2) spec.easing = animation::Easing::parse(words[2]);
  if (words.size() > 3) spec.delay = parse_duration(words[3]).value_or(0.0f);
  return spec;
}

// What a side without a value starts or ends at; None for properties of no animatable kind.
AnimValue default_value(std::string_view property) {
  switch (anim_property_id(property)) {
    // Without a declared opacity an element is opaque, so a style that adds 0.5 fades down from 1
    // and not up from 0.
    case AnimKind::Scalar: return AnimValue::Number{property == "opacity" ? 1.0f : 0.0f};
    case AnimKind::Color: return Color{0, 0, 0, 0};
    case AnimKind::Shadow: return AnimValue::Shadows{};
    case AnimKind::Filter: return AnimValue::Filters{};
    case AnimKind::None: return {};
  }
  // Satisfies the compiler for values outside the enumerators; the cases above all return.
  return {};
}

// The pointer leads into `active` and is invalid once an entry is added or erased.
const Transition* running(const std::vector<Transition>& active, std::string_view property) {
  const auto it = std::find_if(active.begin(), active.end(), [&](const Transition& t) { return t.property == property; });
  return it == active.end() ? nullptr : &*it;
}

// `storage` belongs to the caller because the returned pointer leads into it. Null means either
// that the property isn't running or that its value is of another kind than T.
template <class T>
const T* current_as(const std::vector<Transition>& active, std::string_view property, AnimValue& storage) {
  const Transition* transition = running(active, property);
  if (!transition) return nullptr;
  storage = transition->current();
  return storage.get_if<T>();
}

VisualStyle only(std::string_view property, AnimValue value) {
  VisualStyle style;
  style.apply_value(property, std::move(value));
  return style;
}

}  // namespace

AnimValue Transition::current() const {
  // Goes through lerp instead of returning `from`, so the held value has the same form as the
  // later ones: from transparent black to blue it is {0, 0, 1, 0}.
  if (delay > elapsed) return AnimValue::lerp(from, to, 0);
  // With a delay of 0.1 and a duration of 0.4, an elapsed time of 0.2 gives (0.2 - 0.1) / 0.4 =
  // 0.25. The test on duration keeps a zero from being divided by.
  const float p = duration > 0 ? std::clamp((elapsed - delay) / duration, 0.0f, 1.0f) : 1.0f;
  return AnimValue::lerp(from, to, easing.apply(p));
}

Transitions Transitions::from_style(const ComputedStyle& style) {
  Transitions out;
  // The shorthand wins outright: once it is present, the longhands below aren't read.
  if (const auto shorthand = style.keyword("transition")) {
    // A cubic-bezier(...) easing holds commas and blanks of its own.
    for (std::string_view piece : split_outside_brackets(*shorthand, is_comma, "(", ")")) {
      const auto words = split_nonempty_outside_brackets(piece, is_blank, "(", ")");
      // A doubled or trailing comma can yield a piece without words, and spec_from_words reads the
      // first word unchecked.
      if (!words.empty()) out.specs.push_back(spec_from_words(words));
    }
    return out;
  }
  // The duration decides whether the longhands count; a property or timing function alone yields
  // no spec. 150 ms is stored as 0.15.
  if (const auto ms = style.transition_duration()) {
    TransitionSpec spec{std::string(style.transition_property().value_or("all"))};
    if (const auto easing = style.transition_timing_function()) spec.easing = animation::Easing::parse(*easing);
    spec.duration = static_cast<float>(*ms) / 1000.0f;
    out.specs.push_back(std::move(spec));
  }
  return out;
}

// An exact name comes first, then the other background name, then "all". With "background 1s, all
// 2s", background-color gets 1 s. Among specs of the same name the first wins. The result points
// into `specs`, or is null.
const TransitionSpec* Transitions::spec_for(std::string_view property) const {
  const auto named = [&](std::string_view name) -> const TransitionSpec* {
    const auto it = std::find_if(specs.begin(), specs.end(), [&](const TransitionSpec& s) { return s.property == name; });
    return it == specs.end() ? nullptr : &*it;
  };
  if (const auto* spec = named(property)) return spec;
  if (property == "background") {
    if (const auto* spec = named("background-color")) return spec;
  }
  if (property == "background-color") {
    if (const auto* spec = named("background")) return spec;
  }
  return named("all");
}

void Transitions::update(const VisualStyle& shown, const VisualStyle& target) {
  // Names from both styles, each once, so a property present on one side is handled too. A second
  // visit would replace the transition the first had just started.
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const auto* style : {&shown, &target}) {
    for (auto& [name, value] : style->entries()) {
      if (seen.insert(name).second) names.push_back(name);
    }
  }
  for (const std::string& name : names) {
    const TransitionSpec* spec = spec_for(name);
    if (!spec) continue;
    AnimValue from = shown.get(name);
    AnimValue to = target.get(name);
    if (from.is_none()) from = default_value(name);
    if (to.is_none()) to = default_value(name);
    // Still empty after the defaults means the property is of no animatable kind, so no transition
    // starts.
    if (from.is_none() || to.is_none()) continue;
    const auto it = std::find_if(active.begin(), active.end(), [&](const Transition& t) { return t.property == name; });
    if (AnimValue::same(from, to)) {
      if (it != active.end()) active.erase(it);
      continue;
    }
    if (it != active.end()) {
      // The value reached replaces the shown style's, which keeps a reversal halfway from jumping.
      // It must be read before erase invalidates `it`.
      from = it->current();
      active.erase(it);
    }
    // Elapsed time starts at 0, so a retarget waits out the delay again. The timing is copied from
    // the spec, and later changes to the spec don't reach this transition.
    active.push_back({name, std::move(from), std::move(to), spec->easing, spec->duration, 0, spec->delay});
  }
}

// update visits just the names found in the two styles, so running transitions of other properties
// are left alone.
void Transitions::update_filter(const std::vector<effects::Effect>& from, const std::vector<effects::Effect>& to) {
  const auto side = [](const std::vector<effects::Effect>& list) {
    // An empty list becomes a style without the entry, and default_value then supplies the empty
    // side.
    return list.empty() ? VisualStyle{} : only("filter", AnimValue::Filters{list});
  };
  update(side(from), side(to));
}

void Transitions::update_shadows(std::string_view property, const std::vector<Shadow>& from,
                                 const std::vector<Shadow>& to) {
  const auto side = [&](const std::vector<Shadow>& list) {
    return list.empty() ? VisualStyle{} : only(property, AnimValue::Shadows{list});
  };
  update(side(from), side(to));
}

bool Transitions::tick(float dt) {
  // Ageing comes before dropping, so a step past the end finishes the transition in the same tick.
  // A 0.1 s delay with a 0.3 s duration ends at 0.4 s.
  for (Transition& transition : active) transition.elapsed += dt;
  std::erase_if(active, [](const Transition& t) { return t.elapsed >= t.delay + t.duration; });
  return !active.empty();
}

std::optional<Color> Transitions::current_color(const std::vector<Transition>& active, std::string_view property) {
  AnimValue value;
  const auto* color = current_as<Color>(active, property, value);
  return color ? std::optional(*color) : std::nullopt;
}

std::optional<float> Transitions::current_number(const std::vector<Transition>& active, std::string_view property) {
  AnimValue value;
  const auto* number = current_as<AnimValue::Number>(active, property, value);
  return number ? std::optional(number->value) : std::nullopt;
}

std::optional<std::vector<Shadow>> Transitions::current_box_shadow(const std::vector<Transition>& active) {
  AnimValue value;
  const auto* shadows = current_as<AnimValue::Shadows>(active, "box-shadow", value);
  // Copied out because `shadows` points into the local `value`.
  return shadows ? std::optional(shadows->list) : std::nullopt;
}

std::optional<std::vector<Shadow>> Transitions::current_glow(const std::vector<Transition>& active) {
  AnimValue value;
  const auto* shadows = current_as<AnimValue::Shadows>(active, "glow", value);
  return shadows ? std::optional(shadows->list) : std::nullopt;
}

std::optional<std::vector<effects::Effect>> Transitions::current_filter(const std::vector<Transition>& active) {
  AnimValue value;
  const auto* filters = current_as<AnimValue::Filters>(active, "filter", value);
  return filters ? std::optional(filters->list) : std::nullopt;
}

}  // namespace qelt2::zss
