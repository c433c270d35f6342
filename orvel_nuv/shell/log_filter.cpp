/*
 * Builds the log filter by copying the environment's directives, except those for the
 * application's own target, and appending a fixed one for it.
 */
#include "orvel_nuv/shell/log_filter.h"

#include "qelt2/core/split.h"
#include "qelt2/core/unicode.h"

namespace orvel_nuv::shell {

namespace {

constexpr std::string_view APP_TARGET = "orvel_nuv";

bool is_comma(char c) { return c == ','; }

// Without an equals sign the whole directive counts as the target, so a bare "orvel_nuv" is
// dropped too.
std::string_view directive_target(std::string_view directive) {
  return qelt2::unicode::trim(directive.substr(0, directive.find('=')));
}

}  // namespace

std::string app_log_filter(std::string_view from_environment) {
  std::string filter;
  for (std::string_view directive : qelt2::split_nonempty_outside_brackets(from_environment, is_comma, "", "")) {
    if (directive_target(directive) == APP_TARGET) continue;
    filter.append(directive).append(",");
  }
  return filter.append(APP_TARGET).append("=info");
}

}  // namespace orvel_nuv::shell
