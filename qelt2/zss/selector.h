#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace qelt2::zss {

// How a compound relates to the one before it; `None` only marks a nested selector that
// attaches to its parent without a combinator of its own.
enum class Combinator : std::uint8_t { Descendant = 0, Child = 1, Adjacent = 2, Sibling = 3, None = 4 };

// The part of a selector between two combinators.
struct CompoundSelector {
  struct Class {
    std::string name;
    bool operator==(const Class&) const = default;
  };
  struct Type {
    std::string name;
    bool operator==(const Type&) const = default;
  };
  struct Universal {
    bool operator==(const Universal&) const = default;
  };
  struct Id {
    std::string name;
    bool operator==(const Id&) const = default;
  };
  // Two or more parts written together, such as `Button.primary#save`.
  struct Compound {
    std::vector<std::string> classes;
    std::optional<std::string> type_name;
    std::optional<std::string> id;
    bool operator==(const Compound&) const = default;
  };

  using Kind = std::variant<Class, Type, Universal, Id, Compound>;
  Kind kind;

  template <typename T>
    requires std::is_constructible_v<Kind, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, CompoundSelector>)
  CompoundSelector(T&& value) : kind(std::forward<T>(value)) {}

  // Adds one more part: classes accumulate in order, a later type or id replaces an earlier one.
  static CompoundSelector merge(const CompoundSelector& compound, const CompoundSelector& part);

  bool operator==(const CompoundSelector&) const = default;
};

struct ComplexSelector {
  std::vector<CompoundSelector> compounds;
  std::vector<Combinator> combinators;  // the one before compound k + 1 is at k
  std::optional<std::string> pseudo;    // the state of the whole selector, without the colon
  Combinator nest = Combinator::None;
  bool operator==(const ComplexSelector&) const = default;
};

// The selector of one rule, in the simplest form that describes it.
struct Selector {
  struct Class {
    std::string name;
    bool operator==(const Class&) const = default;
  };
  struct ClassPseudo {
    std::string name;
    std::string pseudo;
    bool operator==(const ClassPseudo&) const = default;
  };
  struct Type {
    std::string name;
    bool operator==(const Type&) const = default;
  };
  struct TypePseudo {
    std::string name;
    std::string pseudo;
    bool operator==(const TypePseudo&) const = default;
  };
  struct Universal {
    bool operator==(const Universal&) const = default;
  };
  struct Id {
    std::string name;
    bool operator==(const Id&) const = default;
  };
  struct Complex {
    ComplexSelector selector;
    bool operator==(const Complex&) const = default;
  };
  struct List {
    std::vector<ComplexSelector> selectors;
    bool operator==(const List&) const = default;
  };

  using Kind = std::variant<Class, ClassPseudo, Type, TypePseudo, Universal, Id, Complex, List>;
  Kind kind;

  template <typename T>
    requires std::is_constructible_v<Kind, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, Selector>)
  Selector(T&& value) : kind(std::forward<T>(value)) {}

  bool operator==(const Selector&) const = default;
};

}  // namespace qelt2::zss
