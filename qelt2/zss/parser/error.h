#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>

namespace qelt2::zss {

// Why one construct of a style sheet failed; the last field of each is the line.
struct ParseError {
  struct UnexpectedToken {
    std::string message;
    std::size_t line = 0;
    bool operator==(const UnexpectedToken&) const = default;
  };
  struct UnclosedBlock {
    std::string name;
    std::size_t line = 0;
    bool operator==(const UnclosedBlock&) const = default;
  };
  struct InvalidProperty {
    std::string message;
    std::size_t line = 0;
    bool operator==(const InvalidProperty&) const = default;
  };
  struct InvalidValue {
    std::string value;
    std::string message;
    std::size_t line = 0;
    bool operator==(const InvalidValue&) const = default;
  };
  // Kept for completeness of the error set: a missing ';' is accepted.
  struct MissingSemicolon {
    std::size_t line = 0;
    bool operator==(const MissingSemicolon&) const = default;
  };
  struct EmptySelector {
    std::size_t line = 0;
    bool operator==(const EmptySelector&) const = default;
  };
  struct InvalidSelector {
    std::string selector;
    std::size_t line = 0;
    bool operator==(const InvalidSelector&) const = default;
  };

  using Kind = std::variant<UnexpectedToken, UnclosedBlock, InvalidProperty, InvalidValue, MissingSemicolon,
                            EmptySelector, InvalidSelector>;
  Kind kind;

  ParseError() : kind(UnexpectedToken{}) {}
  template <typename T>
    requires std::is_constructible_v<Kind, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, ParseError>)
  ParseError(T&& error) : kind(std::forward<T>(error)) {}

  bool operator==(const ParseError&) const = default;
};

// The variant name and its fields: `UnexpectedToken("Expected ':', got Some('x')", 3)`.
std::string debug_text(const ParseError& error);

}  // namespace qelt2::zss
