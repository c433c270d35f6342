/*
 * Renders a parse error as text by visiting its variant, so the overload for the held alternative
 * picks the name and fields to print.
 */
#include "qelt2/zss/parser/error.h"

#include <fmt/format.h>

#include "qelt2/core/debug_text.h"

namespace qelt2::zss {

namespace {

// std::visit needs an overload for each alternative of ParseError::Kind, so a new error struct
// must get one here or the build fails. Strings go through debug_str and lines print bare, as in
// UnclosedBlock("root", 7).
struct DebugText {
  std::string operator()(const ParseError::UnexpectedToken& e) const {
    return fmt::format("UnexpectedToken({}, {})", debug_str(e.message), e.line);
  }
  std::string operator()(const ParseError::UnclosedBlock& e) const {
    return fmt::format("UnclosedBlock({}, {})", debug_str(e.name), e.line);
  }
  std::string operator()(const ParseError::InvalidProperty& e) const {
    return fmt::format("InvalidProperty({}, {})", debug_str(e.message), e.line);
  }
  std::string operator()(const ParseError::InvalidValue& e) const {
    return fmt::format("InvalidValue({}, {}, {})", debug_str(e.value), debug_str(e.message), e.line);
  }
  std::string operator()(const ParseError::MissingSemicolon& e) const {
    return fmt::format("MissingSemicolon({})", e.line);
  }
  std::string operator()(const ParseError::EmptySelector& e) const { return fmt::format("EmptySelector({})", e.line); }
  std::string operator()(const ParseError::InvalidSelector& e) const {
    return fmt::format("InvalidSelector({}, {})", debug_str(e.selector), e.line);
  }
};

}  // namespace

std::string debug_text(const ParseError& error) { return std::visit(DebugText{}, error.kind); }

}  // namespace qelt2::zss
