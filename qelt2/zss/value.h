#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "qelt2/core/color.h"
#include "qelt2/core/gradient.h"

namespace qelt2::zss {

enum class LengthUnit : std::uint8_t { Px = 0, Percent = 1, Em = 2, Rem = 3, Vw = 4, Vh = 5 };

// One declaration value of a style sheet.
struct StyleValue {
  struct Color {
    Rgba8 rgba;
    bool operator==(const Color&) const = default;
  };
  struct Length {
    float value = 0;
    LengthUnit unit = LengthUnit::Px;
    bool operator==(const Length&) const = default;
  };
  // Any text that fits no other reading, kept whole and trimmed.
  struct Keyword {
    std::string text;
    bool operator==(const Keyword&) const = default;
  };
  struct Number {
    float value = 0;
    bool operator==(const Number&) const = default;
  };
  // A reference to a custom property; the name keeps its leading "--".
  struct Var {
    std::string name;
    bool operator==(const Var&) const = default;
  };
  struct List {
    std::vector<StyleValue> items;
    bool operator==(const List&) const = default;
  };
  struct Gradient {
    qelt2::Gradient gradient;
    bool operator==(const Gradient&) const = default;
  };
  struct Inherit {
    bool operator==(const Inherit&) const = default;
  };
  struct Initial {
    bool operator==(const Initial&) const = default;
  };
  struct Unset {
    bool operator==(const Unset&) const = default;
  };
  // A `var()` whose variable does not exist.
  struct Unresolved {
    bool operator==(const Unresolved&) const = default;
  };

  using Kind = std::variant<Color, Length, Keyword, Number, Var, List, Gradient, Inherit, Initial, Unset, Unresolved>;

  Kind kind = Unresolved{};

  StyleValue() = default;
  template <typename T>
    requires std::is_constructible_v<Kind, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, StyleValue>)
  StyleValue(T&& value) : kind(std::forward<T>(value)) {}

  template <typename T>
  const T* get_if() const {
    return std::get_if<T>(&kind);
  }

  bool operator==(const StyleValue&) const = default;
};

}  // namespace qelt2::zss
