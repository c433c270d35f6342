#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "qelt2/render/display_list/layer_effect.h"

namespace qelt2::effects {

// One function of a "filter" or "backdrop-filter" text, such as `blur(4px)`. Colours are
// r, g, b in 0..1 as written (no sRGB decoding); angles are kept in radians.
struct Effect {
  static constexpr std::uint32_t INVALID = 31;

  std::uint32_t kind = INVALID;
  std::array<float, 6> p{};
  bool operator==(const Effect&) const = default;

  // One call such as "duotone(#000000, #ffffff)"; kind INVALID when it does not read.
  static Effect parse(std::string_view text);
  // Parameters interpolated with t unclamped; kinds that differ give INVALID.
  static Effect lerp(const Effect& a, const Effect& b, float t);
  // Position by position; an effect missing on one side fades from or to its neutral values.
  static std::vector<Effect> lerp_list(const std::vector<Effect>& a, const std::vector<Effect>& b, float t);
  // Same kinds and equal used parameters, position by position.
  static bool list_eq(const std::vector<Effect>& a, const std::vector<Effect>& b);
  // The renderer's form of the effect.
  static render::display_list::LayerEffect to_post_process(const Effect& effect);
  // The renderer's effect of one region applying the list in order: no-ops dropped, one left
  // as itself, more as a list, none left as kind NONE.
  static render::display_list::LayerEffect region_of(const std::vector<Effect>& effects);
  // The list's post-process effects in order, no-ops dropped.
  static std::vector<render::display_list::LayerEffect> post_process_chain(const std::vector<Effect>& effects);
  // One region's effect for a chain: one left as itself, more as a list, none as kind NONE.
  static render::display_list::LayerEffect region_of_chain(std::vector<render::display_list::LayerEffect> chain);
};

// The functions of a filter text in order; calls that do not read are skipped.
std::vector<Effect> parse_effects(std::string_view text);

// "50%" gives 0.5; a trailing "px" or "deg" is dropped.
std::optional<float> parse_number_or_percent(std::string_view text);

// "#rrggbb" (extra characters ignored) as three fractions.
std::optional<std::array<float, 3>> parse_effect_color(std::string_view text);

}  // namespace qelt2::effects
