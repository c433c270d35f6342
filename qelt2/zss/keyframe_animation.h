#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/animation/easing.h"
#include "qelt2/zss/stylesheet.h"
#include "qelt2/zss/visual_style.h"

namespace qelt2::zss {

class ComputedStyle;

enum class AnimationDirection : std::uint8_t { Normal = 0, Reverse = 1, Alternate = 2, AlternateReverse = 3 };
enum class FillMode : std::uint8_t { None = 0, Forwards = 1, Backwards = 2, Both = 3 };
enum class PlayState : std::uint8_t { Running = 0, Paused = 1 };

// The keywords, compared after ASCII lower-casing; anything else is unknown.
std::optional<AnimationDirection> parse_animation_direction(std::string_view text);
std::optional<FillMode> parse_fill_mode(std::string_view text);
std::optional<PlayState> parse_play_state(std::string_view text);

// One `@keyframes` block playing on one element. It owns a copy of the steps, so a later
// change of the sheet does not reach it.
struct Animation {
  std::string name;
  std::vector<KeyframeStep> steps;  // by offset
  animation::Easing timing_function;
  float duration = 1;          // seconds, never below 0.001
  float iteration_count = 1;   // +infinity for "infinite"
  float delay = 0;             // seconds, never below 0
  float elapsed = 0;           // seconds since creation
  PlayState play_state = PlayState::Running;
  AnimationDirection direction = AnimationDirection::Normal;
  FillMode fill_mode = FillMode::None;

  // From "animation" and its longhands; none without a name, for "none" or a name the sheet
  // has no keyframes for.
  static std::optional<Animation> update_from_style(const ComputedStyle& style, const StyleSheet& sheet);

  // The animated properties at `elapsed`; empty where the animation has no effect.
  VisualStyle progress() const;
  // Counts paused animations too; an infinite animation never finishes.
  bool is_running() const;
  // Moves time on unless paused.
  void advance(float dt);
};

}  // namespace qelt2::zss
