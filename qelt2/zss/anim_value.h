#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "qelt2/core/color.h"
#include "qelt2/core/shadow.h"
#include "qelt2/effects/effect.h"
#include "qelt2/zss/value.h"

namespace qelt2::zss {

// One value a transition or keyframe animation can interpolate.
struct AnimValue {
  struct Number {
    float value = 0;
    bool operator==(const Number&) const = default;
  };
  struct Shadows {
    std::vector<Shadow> list;
    bool operator==(const Shadows&) const = default;
  };
  struct Filters {
    std::vector<effects::Effect> list;
    bool operator==(const Filters&) const = default;
  };
  struct None {
    bool operator==(const None&) const = default;
  };

  using Kind = std::variant<Color, Number, Shadows, Filters, None>;
  Kind kind = None{};

  AnimValue() = default;
  template <typename T>
    requires std::is_constructible_v<Kind, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, AnimValue>)
  AnimValue(T&& value) : kind(std::forward<T>(value)) {}

  template <typename T>
  const T* get_if() const {
    return std::get_if<T>(&kind);
  }
  bool is_none() const { return std::holds_alternative<None>(kind); }

  // The animatable reading of a declaration; keyword texts read by the property's kind.
  static AnimValue from_style_value(const StyleValue& value, std::string_view property);
  // Numbers unclamped; colours with t clamped, keeping the visible side's hue; lists by their
  // own rules; any other pair gives b.
  static AnimValue lerp(const AnimValue& a, const AnimValue& b, float t);
  // Same kind and equal; filter lists compare only the parameters each kind uses.
  static bool same(const AnimValue& a, const AnimValue& b);

  bool operator==(const AnimValue&) const = default;
};

}  // namespace qelt2::zss
