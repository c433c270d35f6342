/*
 * An element added here receives its style through reset_style, apply_style, apply_effects and
 * apply_animation, which all work on one set of style fields. Hover changes act on the same
 * fields, and ticks move their animation and transitions on, so the background to paint follows
 * from both. Copies of the last style and some state variants, with call counts, stay behind for
 * tests to compare.
 */
#pragma once

// A tree of plain styled elements for the style pass's tests: each element has a type name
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
#include "qelt2/zss/style_fields.h"
#include "qelt2/zss/testing/sheets.h"

namespace qelt2::widget::tree::testing {

using zss::testing::engine_from;
using zss::testing::selector_of;
using zss::testing::style_of;

class StyledElement : public ElementBase {
 public:
  StyledElement(std::string type, std::vector<std::string> classes) : type_(std::move(type)) {
    set_classes(std::move(classes));
  }

  void update(const Widget&, UpdateCtx&) override {}
  Size measure(const Constraints& c) override { return store_size({c.min_width, c.min_height}); }
  std::string_view type_name() const override { return type_; }

  // last_style and the state variants are left as they were; only the fields are cleared.
  void reset_style() override {
    fields.reset();
    ++resets;
  }
  void apply_style(const zss::ComputedStyle& style) override {
    zss::apply_zss_fields(fields, style);
    last_style = style;
    ++applies;
  }
  void apply_effects(const zss::ComputedStyle& style, const StateStyles& states) override {
    zss::apply_effect_fields(fields, style, states.hover, states.pressed, states.focus, states.selected);
    // Each variant is copied, and a missing one clears the copy from an earlier pass.
    hover = states.hover ? std::optional(*states.hover) : std::nullopt;
    pressed = states.pressed ? std::optional(*states.pressed) : std::nullopt;
    checked = states.checked ? std::optional(*states.checked) : std::nullopt;
  }
  void apply_animation(const zss::ComputedStyle& style, const zss::StyleSheet& sheet) override {
    zss::ElementAnimation::update(fields, style, sheet);
  }
  bool tick(std::chrono::nanoseconds elapsed) override {
    // The fields take seconds as a float: 16 ms becomes 0.016.
    const float dt = std::chrono::duration<float>(elapsed).count();
    if (fields.animation) fields.animation->advance(dt);
    return fields.transitions.tick(dt);
  }

  void set_hovered(bool hovered) {
    hovered_ = hovered;
    // Only hovered is named, so the other interaction flags get their defaults on each call.
    zss::set_interaction_state(fields, {.hovered = hovered});
  }

  // The background to paint now: a running transition's, else the current state's.
  std::optional<Color> painted_background() const {
    // A running transition goes first, since the state's colour is already the end value while the
    // fade is still under way.
    if (const auto color = zss::Transitions::current_color(fields.transitions.active, "background-color")) return color;
    // A hovered element without a hover style falls back to its base; with neither there is no
    // colour.
    const auto& state = hovered_ && fields.hover_style ? fields.hover_style : fields.base_style;
    return state ? state->background : std::nullopt;
  }

  zss::StyleFields fields;
  zss::ComputedStyle last_style;
  std::optional<zss::ComputedStyle> hover;
  std::optional<zss::ComputedStyle> pressed;
  std::optional<zss::ComputedStyle> checked;
  int resets = 0;
  int applies = 0;

 private:
  std::string type_;
  bool hovered_ = false;
};

inline NodeId add(WidgetTree& tree, std::optional<NodeId> parent,
                                std::string type, std::vector<std::string> classes = {},
                                InlineStyle inline_style = {}) {
  return tree.insert(std::make_unique<StyledElement>(std::move(type), std::move(classes)), parent,
                     typeid(StyledElement), std::move(inline_style));
}

// The id must name an element in the tree, and one of another type throws std::bad_cast.
inline StyledElement& styled(WidgetTree& tree, NodeId id) {
  return dynamic_cast<StyledElement&>(*tree.element(id));
}

}  // namespace qelt2::widget::tree::testing
