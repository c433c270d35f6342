/*
 * The style hooks write into one StyleFields value, which set_hovered and painted_background then
 * work on, so a test can run a style pass, hover an element, tick the clock and look at the
 * resulting colour. Elements enter a WidgetTree through add, whose id styled() turns back into the
 * element. The text helpers build engines, selectors and computed styles from sheet source.
 */
#pragma once

// A tree of plain styled elements for the style engine's tests: each element has a type name
// and classes of its own, applies its style fields as the toolkit's defaults do, and records
// what the style pass handed it.

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "qelt2/widget/element_base.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/element_animation.h"
#include "qelt2/zss/paint_state.h"
#include "qelt2/zss/parser/stylesheet.h"
#include "qelt2/zss/style_engine.h"

namespace qelt2::zss::testing {

class StyledElement : public widget::ElementBase {
 public:
  StyledElement(std::string type, std::vector<std::string> classes) : type_(std::move(type)) {
    set_classes(std::move(classes));
  }

  void update(const widget::Widget&, widget::UpdateCtx&) override {}
  // Takes the smallest size the constraints allow, since there is no content to measure.
  Size measure(const Constraints& c) override { return store_size({c.min_width, c.min_height}); }
  std::string_view type_name() const override { return type_; }

  void reset_style() override {
    fields.reset();
    ++resets;
  }
  void apply_style(const ComputedStyle& style) override {
    apply_zss_fields(fields, style);
    last_style = style;
    ++applies;
  }
  void apply_effects(const ComputedStyle& style, const widget::StateStyles& states) override {
    apply_effect_fields(fields, style, states.hover, states.pressed, states.focus, states.selected);
    // The variants arrive as pointers, so they are copied to remain readable after the call. A
    // null one empties the record, which removes a variant kept from an earlier pass.
    hover = states.hover ? std::optional(*states.hover) : std::nullopt;
    pressed = states.pressed ? std::optional(*states.pressed) : std::nullopt;
    checked = states.checked ? std::optional(*states.checked) : std::nullopt;
  }
  void apply_animation(const ComputedStyle& style, const StyleSheet& sheet) override {
    ElementAnimation::update(fields, style, sheet);
  }
  bool tick(std::chrono::nanoseconds elapsed) override {
    // Transitions and animations count in float seconds: 250 ms becomes 0.25. The return value
    // reports on transitions alone.
    const float dt = std::chrono::duration<float>(elapsed).count();
    if (fields.animation) fields.animation->advance(dt);
    return fields.transitions.tick(dt);
  }

  void set_hovered(bool hovered) {
    // Remembered here as well because painted_background has to choose between the hover and the
    // base style.
    hovered_ = hovered;
    set_interaction_state(fields, {.hovered = hovered});
  }

  // The background to paint now: a running transition's, else the current state's.
  std::optional<Color> painted_background() const {
    // A running transition comes first, or the colour would jump to its end value as soon as the
    // state changes.
    if (const auto color = Transitions::current_color(fields.transitions.active, "background-color")) return color;
    // A hovered element without a hover style falls back to the base style; with neither there is
    // no background.
    const auto& state = hovered_ && fields.hover_style ? fields.hover_style : fields.base_style;
    return state ? state->background : std::nullopt;
  }

  StyleFields fields;
  ComputedStyle last_style;
  std::optional<ComputedStyle> hover;
  std::optional<ComputedStyle> pressed;
  std::optional<ComputedStyle> checked;
  int resets = 0;
  int applies = 0;

 private:
  std::string type_;
  bool hovered_ = false;
};

inline StyleEngine engine_from(std::string_view text) {
  ParseCursor cursor{text};
  StyleEngine engine;
  engine.replace_sheet(parse_stylesheet(cursor));
  return engine;
}

inline Selector selector_of(std::string_view rule_text) {
  // The dummy declaration makes the selector a complete rule to parse. The selector is returned by
  // value because the engine holding it is a temporary.
  return engine_from(std::string(rule_text) + " { x: 1; }").rules().at(0).selector;
}

inline NodeId add(widget::tree::WidgetTree& tree, std::optional<NodeId> parent,
                                std::string type, std::vector<std::string> classes = {},
                                widget::InlineStyle inline_style = {}) {
  return tree.insert(std::make_unique<StyledElement>(std::move(type), std::move(classes)), parent,
                     typeid(StyledElement), std::move(inline_style));
}

inline StyledElement& styled(widget::tree::WidgetTree& tree, NodeId id) {
  // The reference cast throws std::bad_cast if the element is of another type, so a wrong id can't
  // pass unnoticed as a StyledElement.
  return dynamic_cast<StyledElement&>(*tree.element(id));
}

}  // namespace qelt2::zss::testing

namespace qelt2::zss::testing {

// The declarations of "x { <declarations> }" as a computed style, variables unresolved.
inline ComputedStyle style_of(std::string_view declarations) {
  // Named so that the rules outlive the loop below; iterating over a temporary engine's rules
  // could leave the loop with dangling references.
  const StyleEngine engine = engine_from("x { " + std::string(declarations) + " }");
  ComputedStyle style;
  for (const auto& [name, value] : engine.rules().at(0).declarations) style.set(name, value);
  return style;
}

}  // namespace qelt2::zss::testing
