#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/animation/easing.h"
#include "qelt2/zss/anim_value.h"
#include "qelt2/zss/visual_style.h"

namespace qelt2::zss {

class ComputedStyle;

// The curve used wherever a transition names none.
inline constexpr animation::Easing kDefaultTransitionEasing = animation::Easing::cubic_bezier(0.25f, 0.1f, 0.25f, 1);

// One entry of "transition"; "all" covers every property without a spec of its own.
struct TransitionSpec {
  std::string property;
  animation::Easing easing = kDefaultTransitionEasing;
  float duration = 0.2f;  // seconds
  float delay = 0;        // seconds
  bool operator==(const TransitionSpec&) const = default;
};

// One running transition of one property.
struct Transition {
  std::string property;
  AnimValue from;
  AnimValue to;
  animation::Easing easing = kDefaultTransitionEasing;
  float duration = 0;
  float elapsed = 0;
  float delay = 0;

  // Held at `from` during the delay, then along the curve; a zero duration shows `to`.
  AnimValue current() const;
};

// A node's transition specs and its running transitions, at most one per property.
struct Transitions {
  std::vector<TransitionSpec> specs;
  std::vector<Transition> active;

  // The specs of "transition" (or its longhands); nothing running.
  static Transitions from_style(const ComputedStyle& style);

  // Starts, retargets or ends the transition of every property of either style. A retarget
  // starts from the value reached; equal values end the property's transition.
  void update(const VisualStyle& shown, const VisualStyle& target);
  void update_filter(const std::vector<effects::Effect>& from, const std::vector<effects::Effect>& to);
  void update_shadows(std::string_view property, const std::vector<Shadow>& from, const std::vector<Shadow>& to);

  // Advances every transition by dt seconds and drops the finished; true while any runs.
  bool tick(float dt);

  const TransitionSpec* spec_for(std::string_view property) const;

  static std::optional<Color> current_color(const std::vector<Transition>& active, std::string_view property);
  static std::optional<float> current_number(const std::vector<Transition>& active, std::string_view property);
  static std::optional<std::vector<Shadow>> current_box_shadow(const std::vector<Transition>& active);
  static std::optional<std::vector<Shadow>> current_glow(const std::vector<Transition>& active);
  static std::optional<std::vector<effects::Effect>> current_filter(const std::vector<Transition>& active);
};

}  // namespace qelt2::zss
