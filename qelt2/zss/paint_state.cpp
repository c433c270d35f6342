/*
 * Drives the animated paint of a widget through its interaction states, with StyleFields as the
 * shared state. A restyle first goes through apply_effect_fields, which stores style snapshots and
 * effect lists and decides whether the widget takes part at all. Later flag changes go to
 * set_interaction_state, or to apply_paint_state for a two-state widget. Both return early without
 * that flag or without transition specs, and otherwise work out what is drawn now and hand it with
 * the new target to the transitions.
 */
#include "qelt2/zss/paint_state.h"

#include <algorithm>

#include "qelt2/zss/effect_inputs.h"

namespace qelt2::zss {

namespace {

// A missing state style becomes a null snapshot, which target_style reads as "this state has no
// style of its own".
std::shared_ptr<const VisualStyle> snapshot(const ComputedStyle* style) {
  return style ? EffectInputs::visual_of(*style) : nullptr;
}

// The member pointer selects the effect list to fetch. The value is returned by copy, so it does
// not depend on how long the inputs object lives.
template <class T>
std::optional<T> input(const ComputedStyle* style, std::optional<T> EffectInputs::*member) {
  return style ? EffectInputs::of(*style).get()->*member : std::nullopt;
}

bool has_paint_colors(const std::shared_ptr<const VisualStyle>& style) {
  return style && (style->background || style->color || style->border_color);
}

// A hover style that does not set the value counts as no difference; one that sets it where the
// base does not counts as a difference.
template <class T>
bool hover_differs(const std::optional<T>& hover, const std::optional<T>& base) {
  return hover && (!base || !(*hover == *base));
}

bool filter_hover_differs(const StyleFields& f) {
  return f.filter_hover && (!f.filter_base || !effects::Effect::list_eq(*f.filter_hover, *f.filter_base));
}

// Returns a reference without copying. The fallback is one static empty object per type, so it
// stays valid after the call, while the other branch is valid only as long as `value` is.
template <class T>
const T& or_empty(const std::optional<T>& value) {
  static const T empty{};
  return value ? *value : empty;
}

// A set flag without a style falls through to the next one: pressed and hovered with no pressed
// style shows the hover style. The reference points into the snapshots held by `f`, so it must not
// be kept across a restyle.
const VisualStyle& target_style(const StyleFields& f, InteractionState state) {
  static const VisualStyle empty;
  if (state.pressed && f.pressed_style) return *f.pressed_style;
  if (state.selected && f.selected_style) return *f.selected_style;
  if (state.focused && f.focus_style) return *f.focus_style;
  if (state.hovered && f.hover_style) return *f.hover_style;
  return f.base_style ? *f.base_style : empty;
}

// The base style's properties as they are drawn at this moment.
VisualStyle shown_style(const StyleFields& f) {
  VisualStyle shown;
  if (!f.base_style) return shown;
  for (auto& entry : f.base_style->entries()) {
    const auto it = std::find_if(f.transitions.active.begin(), f.transitions.active.end(),
                                 [&](const Transition& t) { return t.property == entry.first; });
    shown.apply_value(entry.first, it != f.transitions.active.end() ? it->current() : std::move(entry.second));
  }
  return shown;
}

// Starts from the running value if there is one, else from the base list. A hover style without
// its own list keeps the base list as the target.
void transition_shadows(StyleFields& f, std::string_view property, const std::optional<std::vector<Shadow>>& current,
                        const std::optional<std::vector<Shadow>>& base, const std::optional<std::vector<Shadow>>& hover,
                        bool hovered) {
  const std::vector<Shadow>& from = current ? *current : or_empty(base);
  const std::vector<Shadow>& to = hovered && hover ? *hover : or_empty(base);
  f.transitions.update_shadows(property, from, to);
}

}  // namespace

void apply_effect_fields(StyleFields& f, const ComputedStyle& base, const ComputedStyle* hover,
                         const ComputedStyle* pressed, const ComputedStyle* focus, const ComputedStyle* selected) {
  // The empty second member drops the running transitions.
  f.transitions = Transitions{EffectInputs::of(base)->transition_specs, {}};
  f.base_style = snapshot(&base);
  f.hover_style = snapshot(hover);
  f.pressed_style = snapshot(pressed);
  f.focus_style = snapshot(focus);
  f.selected_style = snapshot(selected);
  // Colours enable painting merely by being present in some style, whereas the effect lists below
  // do so only when hover differs from the base. That second step reads the filter, shadow and
  // glow fields, so they have to be assigned before it.
  f.paint_state_enabled = has_paint_colors(f.base_style) || has_paint_colors(f.hover_style) ||
                          has_paint_colors(f.pressed_style) || has_paint_colors(f.focus_style) ||
                          has_paint_colors(f.selected_style);
  f.filter_base = input(&base, &EffectInputs::filter);
  f.filter_hover = input(hover, &EffectInputs::filter);
  f.box_shadow_base = input(&base, &EffectInputs::box_shadow);
  f.box_shadow_hover = input(hover, &EffectInputs::box_shadow);
  f.glow_base = input(&base, &EffectInputs::glow);
  f.glow_hover = input(hover, &EffectInputs::glow);
  f.paint_state_enabled = f.paint_state_enabled || filter_hover_differs(f) ||
                          hover_differs(f.box_shadow_hover, f.box_shadow_base) ||
                          hover_differs(f.glow_hover, f.glow_base);
}

void set_interaction_state(StyleFields& f, InteractionState state) {
  if (!f.paint_state_enabled || f.transitions.specs.empty()) return;
  // Taken as a separate value before the erase below, because it reads the current values out of
  // the active transitions.
  const VisualStyle shown = shown_style(f);
  const VisualStyle& target = target_style(f, state);
  // A property neither style has any more ends at once instead of fading on toward a state left.
  std::erase_if(f.transitions.active, [&](const Transition& t) {
    return shown.get(t.property).is_none() && target.get(t.property).is_none();
  });
  f.transitions.update(shown, target);
  // Only hover has a filter list of its own here. For other states the target is the base list,
  // and their filters travel in the visual style passed to update above.
  const auto& filter_to = state.hovered && f.filter_hover ? *f.filter_hover : or_empty(f.filter_base);
  f.transitions.update_filter(or_empty(f.filter_base), filter_to);
  transition_shadows(f, "box-shadow", Transitions::current_box_shadow(f.transitions.active), f.box_shadow_base,
                     f.box_shadow_hover, state.hovered);
  transition_shadows(f, "glow", Transitions::current_glow(f.transitions.active), f.glow_base, f.glow_hover,
                     state.hovered);
}

// Builds the drawn style from a fixed set of colours and numbers, preferring a running value over
// the base. Unlike shown_style, it also picks up a running property that the base lacks, so
// switching back starts from the value reached. Filters, shadows and glow are not handled here.
void apply_paint_state(StyleFields& f, bool on, const std::optional<VisualStyle>& on_style) {
  if (!f.paint_state_enabled || f.transitions.specs.empty() || !f.base_style) return;
  const auto& active = f.transitions.active;
  const VisualStyle& base = *f.base_style;
  VisualStyle shown;
  const std::pair<std::string_view, const std::optional<Color>*> colors[] = {
      {"background-color", &base.background},
      {"color", &base.color},
      {"border-color", &base.border_color},
      {"outline-color", &base.outline_color}};
  for (const auto& [name, field] : colors) {
    const auto value = Transitions::current_color(active, name);
    // A property with neither a running value nor a base value stays unset; dereferencing `*field`
    // is valid because the condition has established one of the two.
    if (value || *field) shown.apply_value(name, value ? *value : **field);
  }
  const std::pair<std::string_view, const std::optional<float>*> numbers[] = {
      {"opacity", &base.opacity}, {"outline-width", &base.outline_width}, {"border-width", &base.border_width}};
  for (const auto& [name, field] : numbers) {
    const auto value = Transitions::current_number(active, name);
    if (value || *field) shown.apply_value(name, AnimValue::Number{value ? *value : **field});
  }
  // While on without an on-style, the target is still the base style.
  f.transitions.update(shown, on && on_style ? *on_style : base);
}

}  // namespace qelt2::zss
