#pragma once

#include <cstdint>
#include <vector>

namespace qelt2::render::display_list {

// The filter value of an effect region: a kind and up to seven arguments, or, for the list
// kind, the effects applied in order.
struct LayerEffect {
  static constexpr std::uint8_t NONE = 0;
  static constexpr std::uint8_t BLUR = 1;
  static constexpr std::uint8_t BACKDROP_BLUR = 2;
  static constexpr std::uint8_t DIRECTIONAL_BLUR = 26;
  static constexpr std::uint8_t GLOW = 33;
  static constexpr std::uint8_t LIST = 35;

  std::uint8_t kind = NONE;
  float a1 = 0;
  float a2 = 0;
  float a3 = 0;
  float a4 = 0;
  float a5 = 0;
  float a6 = 0;
  float a7 = 0;
  std::vector<LayerEffect> list{};
  bool operator==(const LayerEffect&) const = default;

  // True when applying the effect would change nothing, so no region needs opening.
  bool is_noop() const;
};

}  // namespace qelt2::render::display_list
