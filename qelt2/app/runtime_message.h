#pragma once

#include <string_view>

namespace qelt2::app {

// Start-up messages from before or outside the logger: "[qelt2] {text}" and a line break on
// standard error.
void print_runtime_message(std::string_view text);

// The same form on standard output, for an outcome that is no fault.
void print_runtime_notice(std::string_view text);

}  // namespace qelt2::app
